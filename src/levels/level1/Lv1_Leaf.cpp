/*
 * Turns pointer events on a leaf's picture into a small state machine. Press records where the
 * finger took hold, DragTo compares the finger with that start to get the turn and the stretch,
 * and UpdateStretch picks the state and scale from the stretch. Past maxR the leaf is torn off and
 * follows the finger until Release fades it and reports OnComplete. Setup must run first to attach
 * the listeners and make the leaf pullable. The two static listeners are shared by all leaves, so
 * they have one owner at a time.
 */
#include "src/levels/level1/Lv1_Leaf.h"

#include <utility>

#include <glm/geometric.hpp>

#include "engine/math/SignedAngle.h"
#include "engine/reflect/Reflector.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "src/audio/AudioPlayer.h"
#include "src/audio/SoundPlayer.h"
#include "src/common/Master.h"
#include "src/common/ParticleSystemCallMaster.h"
#include "src/common/PointerWorld.h"
#include "src/common/TweenManager.h"

namespace Level1 {

std::function<void(Lv1_Leaf*)> Lv1_Leaf::PointerDownListener;
std::function<void(Lv1_Leaf*)> Lv1_Leaf::PointerUpListener;

namespace {

using engine::EventTriggerType;
using Zav::Common::Master;

glm::vec2 XY(glm::vec3 v) { return {v.x, v.y}; }

}  // namespace

void Lv1_Leaf::Reflect(engine::Reflector& r) { r.Field("image", image, engine::FieldFlags::Required); }

void Lv1_Leaf::OnDestroy() {
    // Picture() reads through image without a check, so image is tested first here and in the
    // other entry points.
    if (engine::Tweens* tweens = engine::Tweens::Current(); tweens && image) tweens->Kill(Picture());
}

void Lv1_Leaf::Setup(std::shared_ptr<engine::Sprite> sp) {
    if (!image) return;
    if (auto* picture = image->GetGameObject()->GetComponent<engine::Image>()) {
        picture->SetSprite(std::move(sp));
        picture->SetNativeSize();
        // Release fades a torn leaf to alpha 0, so a leaf set up again has to be made opaque.
        engine::Color color = picture->GetColor();
        color.a = 1;
        picture->SetColor(color);
    }
    Picture()->SetLocalScale({1, 1, 1});
    // Old listeners go first; otherwise a second Setup would make each event call its handler
    // twice.
    for (auto type : {EventTriggerType::PointerDown, EventTriggerType::PointerUp, EventTriggerType::Drag})
        Master::RemoveAllEventTriggerListener(image.Get(), type);
    Master::AddEventTriggerListener(image.Get(), EventTriggerType::PointerDown, this, &Lv1_Leaf::OnPointerDown);
    Master::AddEventTriggerListener(image.Get(), EventTriggerType::PointerUp, this, &Lv1_Leaf::OnPointerUp);
    Master::AddEventTriggerListener(image.Get(), EventTriggerType::Drag, this, &Lv1_Leaf::OnDrag);
    currentState = State::Normal;
}

void Lv1_Leaf::OnPointerDown(engine::PointerEventData& data) {
    if (auto pointer = Zav::ActionLib::PointerWorld(data)) Press(*pointer);
}

void Lv1_Leaf::OnDrag(engine::PointerEventData& data) {
    if (auto pointer = Zav::ActionLib::PointerWorld(data)) DragTo(*pointer);
}

void Lv1_Leaf::OnPointerUp(engine::PointerEventData&) { Release(); }

void Lv1_Leaf::Press(glm::vec2 pointer) {
    if (!image || currentState == State::Die || currentState == State::None) return;
    if (SoundPlayer* sounds = AudioPlayer::SoundGlobalI()) sounds->PlayPopUp();
    // Measured from the picture's position, which stays put until the leaf is torn off, so the
    // offset gives both the direction and the length of the pull.
    glm::vec2 offset = pointer - XY(Picture()->Position());
    startPos = {offset, 0};
    startEuler = Picture()->LocalEulerAngles().z;
    startR = glm::length(offset);
    // Cleared before UpdateStretch, which would otherwise judge the new press by the stretch left
    // from the last pull.
    currentDeltaR = 0;
    UpdateStretch(pointer);
    if (PointerDownListener) PointerDownListener(this);
}

void Lv1_Leaf::DragTo(glm::vec2 pointer) {
    if (!image || currentState == State::None) return;
    if (currentState != State::Die) {
        glm::vec2 offset = pointer - XY(Picture()->Position());
        currentPos = {offset, 0};
        currentDeltaR = glm::length(offset) - startR;
        glm::vec3 euler = Picture()->LocalEulerAngles();
        // The turn is added to the angle at the press, not to the current one, so it doesn't build
        // up over drag events: from 30 degrees, a signed angle of 20 gives 50 however many events
        // it took.
        euler.z = startEuler + engine::SignedAngle(XY(startPos), offset);
        Picture()->SetLocalEulerAngles(euler);
    }
    UpdateStretch(pointer);
}

void Lv1_Leaf::UpdateStretch(glm::vec2 pointer) {
    if (currentState == State::Die) {
        glm::vec3 at = Picture()->Position();
        // Only x and y follow the finger; z is kept.
        Picture()->SetPosition({pointer, at.z});
        return;
    }
    // Stretch is the distance gained since the press. Held 0.5 from the picture's position, a
    // finger at 2.1 gives 1.6 and the Pulling look, and at 3.1 it gives 2.6 and tears the leaf.
    // Exactly 2.5 doesn't tear it yet.
    if (currentDeltaR > maxR) return TearOff();
    if (currentDeltaR > pullingRange) {
        // Drag events keep coming, so the scaling starts only on entering a state and isn't
        // restarted by each event. Easing back to 1.5 or less returns the leaf to Select.
        if (currentState == State::Pulling) return;
        currentState = State::Pulling;
        ScaleTo({0.6f, 1.25f, 1}, 0.03f, false);
        return;
    }
    if (currentState == State::Select) return;
    currentState = State::Select;
    ScaleTo({0.8f, 1.1f, 1}, 0.05f, false);
}

void Lv1_Leaf::TearOff() {
    // From here UpdateStretch moves the picture instead of stretching it, starting with the next
    // drag event.
    currentState = State::Die;
    ParticleSystemCallMaster::PlayParticle(Picture(), "Leaf eff");
    if (SoundPlayer* sounds = AudioPlayer::SoundGlobalI()) sounds->PlayNotiSound();
    ScaleTo({1, 1, 1}, 0.05f, true);
}

void Lv1_Leaf::Release() {
    if (!image || currentState == State::None) return;
    if (currentState == State::Die) {
        if (auto* picture = image->GetGameObject()->GetComponent<engine::Image>())
            TweenManager::TweenChangeAlphaImage(picture, 1, 0, 0.2f);
        // Set before the callbacks, so they already see this leaf as gone, and further presses,
        // drags and releases are ignored.
        currentState = State::None;
        if (OnComplete) OnComplete();
    } else {
        currentState = State::Normal;
        ScaleTo({1, 1, 1}, 0.05f, true);
    }
    // Comes after OnComplete, which may clear this listener; it is therefore tested only now.
    if (PointerUpListener) PointerUpListener(this);
}

void Lv1_Leaf::ScaleTo(glm::vec3 scale, float seconds, bool outBack) {
    engine::Transform* picture = Picture();
    if (engine::Tweens* tweens = engine::Tweens::Current()) tweens->Kill(picture);
    engine::Tween tween = TweenManager::TweenScaleTime(picture, scale, seconds);
    if (outBack) tween.SetEase(engine::Ease::OutBack);
}

engine::Transform* Lv1_Leaf::Picture() const { return image->GetTransform(); }

}  // namespace Level1
