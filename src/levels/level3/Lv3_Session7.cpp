/*
 * Lets the finger saw a round hole in the ice, one quarter after another. Setup fades in the
 * outline, brings the saw to its start and only then allows sawing. OnDrag takes the finger's x,
 * moves the saw if it goes the right way, lets UpdatePos derive height, look and fill from it, and
 * then has Bookkeep change direction or quarter. isLeft and quarterOrder are the state these
 * methods share. When the last quarter closes, Finish sends the saw away, shrinks and fades the
 * disc, and reports completion.
 */
#include "src/levels/level3/Lv3_Session7.h"

#include <algorithm>
#include <cmath>

#include <glm/vec2.hpp>

#include "engine/math/SignedAngle.h"
#include "engine/reflect/Reflector.h"
#include "engine/resource/AssetFaults.h"
#include "src/audio/AudioPlayer.h"
#include "src/audio/SoundPlayer.h"
#include "src/common/Master.h"
#include "src/common/ParticleSystemCallMaster.h"
#include "src/common/PointerWorld.h"
#include "src/common/TweenManager.h"
#include "src/gameplay/AuthoredCounts.h"
#include "src/levels/level3/Level3Support.h"
#include "src/levels/level3/Lv3_Gameplay.h"
#include "src/ui/TutorialManager.h"

namespace Level3 {

namespace {

using Type = engine::EventTriggerType;
using Zav::Common::Master;

// The values are child indices of sawPos, which is why Validate expects four children there.
enum SawPlace { kOff = 0, kStart = 1, kHintLeft = 2, kHintRight = 3 };

// Where the saw's angle is measured from, quarter by quarter.
constexpr glm::vec2 kReference[Lv3_Session7::kQuarters] = {{0, -1}, {-1, 0}, {0, 1}, {1, 0}};

constexpr float kSawVelocity = 20;
constexpr float kCircleFadeIn = 0.5f;
// The sawn disc shrinking and fading.
constexpr float kShrinkTime = 1.5f;
constexpr float kDiscFadeTime = 2;
// The saw's shake while held: seconds, strength, vibrato, randomness.
constexpr float kShakeTime = 0.5f;
constexpr float kShakeStrength = 15;
constexpr int kShakeVibrato = 30;
constexpr float kShakeRandomness = 180;


}  // namespace

void Lv3_Session7::Reflect(engine::Reflector& r) {
    using engine::FieldFlags;
    r.Field("session7", session7, FieldFlags::Required);
    r.Field("dashedLine", dashedLine, FieldFlags::Required);
    r.Field("waterHole", waterHole, FieldFlags::Required);
    r.Field("iceImage", iceImage, FieldFlags::Required);
    r.Field("sawTrans", sawTrans, FieldFlags::Required);
    r.Field("sawImage", sawImage, FieldFlags::Required);
    r.Field("sawEffect", sawEffect);
    r.Field("sawPos", sawPos, FieldFlags::Required);
    r.Field("path", path);
    r.Field("gameplay", gameplay, FieldFlags::Required);
}

void Lv3_Session7::Validate(engine::AssetFaults& faults) const {
    CheckChildCount(faults, "sawPos", 4, "saw place", sawPos.Get());
    const auto& sources = gameplay ? gameplay->sources : nullptr;
    if (sources) CheckCount(faults, "gameplay", 2, "saw look", sources->sawImage.size(), "saw picture");
}

// The angle is measured from the quarter's reference direction, and -90 degrees adds a quarter of
// the circle: in quarter 2 that is 0.25 + 0.5 = 0.75. The 50 units put the measured point ahead of
// the saw in its direction of travel, so at x -525 going left it is -575. The clamps keep the
// table index valid and the fill between 0 and 1.
float Lv3_Session7::HoleFill(float x, float y, bool left, int quarter) {
    glm::vec2 v(left ? x - 50 : x + 50, y);
    float angle = engine::SignedAngle(kReference[std::clamp(quarter, 0, kQuarters - 1)], v);
    return std::clamp(angle / -90 * 0.25f + 0.25f * float(quarter), 0.f, 1.f);
}

float Lv3_Session7::SawX() const { return sawTrans ? sawTrans->AnchoredPosition().x : 0; }

void Lv3_Session7::Setup() {
    if (!Playable(*this, OnComplete)) return;
    SetActive(session7.Get(), true);
    waterHole->SetFillAmount(0);
    SetActive(iceImage.Get(), false);
    SetActive(sawTrans.Get(), false);
    // The ice lies over the saw's far half: it must never take the finger that lifts off the saw.
    iceImage->SetRaycastTarget(false);
    dashedLine->SetFillAmount(1);
    SetActive(dashedLine.Get(), true);
    // Stays false until the saw has arrived, so a press or drag during the fade or the drive
    // cannot move it.
    sawable_ = false;
    // The rest place is noted before a press of this round can shake the blade, since StopShake
    // puts the blade back to it.
    if (engine::RectTransform* blade = sawImage->GetGameObject()->GetRectTransform())
        bladeRest_ = blade->AnchoredPosition();
    TweenManager::TweenChangeAlphaImage(dashedLine.Get(), 0, 1, kCircleFadeIn).OnComplete([this] {
        SetActive(iceImage.Get(), true);
        SetActive(sawTrans.Get(), true);
        TweenManager::TweenMoveVelocity(sawTrans.Get(), sawPos->GetChild(kOff)->Position(),
                                        sawPos->GetChild(kStart)->Position(), kSawVelocity, false)
            .OnComplete([this] {
                sawable_ = true;
                Hint();
            });
    });
    // As the last sibling the saw is drawn over the ice for the near half. Bookkeep puts it first
    // for the far half and last again for the final quarter.
    sawTrans->SetAsLastSibling();
    engine::EventTrigger* saw = sawImage.Get();
    // Earlier listeners are removed first, so running Setup again does not handle one event twice.
    Master::RemoveAllEventTriggerListener(saw, Type::PointerDown);
    Master::AddEventTriggerListener(saw, Type::PointerDown, this, &Lv3_Session7::OnPress);
    Master::RemoveAllEventTriggerListener(saw, Type::PointerUp);
    Master::AddEventTriggerListener(saw, Type::PointerUp, this, &Lv3_Session7::OnRelease);
    Master::RemoveAllEventTriggerListener(saw, Type::Drag);
    Master::AddEventTriggerListener(saw, Type::Drag, this, &Lv3_Session7::OnDrag);
    quarterOrder = 0;
    isLeft = true;
    isDone = false;
}

void Lv3_Session7::Hint() {
    if (Tutorial::TutorialManager* hints = Tutorial::TutorialManager::Instance())
        hints->StartPointer(sawTrans->Position(), sawPos->GetChild(isLeft ? kHintLeft : kHintRight)->Position(), 4);
}

void Lv3_Session7::OnPress(engine::PointerEventData& e) {
    if (Tutorial::TutorialManager* hints = Tutorial::TutorialManager::Instance()) hints->StopPointer();
    if (SoundPlayer* sound = AudioPlayer::SoundGlobalI()) sound->PlayBtnClickSound();
    auto at = Zav::ActionLib::PointerWorld(e);
    if (!sawable_ || isDone || !at) return;
    // The shake loops without end, so it lasts until StopShake kills it on release or at the
    // finish.
    TweenManager::TweenShake(sawImage->GetTransform(), kShakeTime, kShakeStrength, kShakeVibrato, kShakeRandomness,
                             true, true)
        .SetLoops(-1, engine::LoopType::Yoyo);
    if (sawEffect) sawEffect->Play();
    // Keeping the distance from finger to saw stops the saw from jumping to the finger. With the
    // saw at 2 and the finger at 3 it is -1, so a finger at 1 asks for the saw at 0.
    deltaX = sawTrans->Position().x - at->x;
    currentPointerX = at->x;
}

void Lv3_Session7::OnRelease(engine::PointerEventData&) {
    StopShake();
    if (sawable_ && !isDone) Hint();
}

void Lv3_Session7::StopShake() {
    KillTweensOf(sawImage->GetTransform());
    // A shake killed midway leaves the blade off its place, and without this the offset would
    // remain.
    if (engine::RectTransform* blade = sawImage->GetGameObject()->GetRectTransform())
        blade->SetAnchoredPosition(bladeRest_);
    if (sawEffect) sawEffect->Stop();
}

void Lv3_Session7::OnDrag(engine::PointerEventData& e) {
    auto at = Zav::ActionLib::PointerWorld(e);
    if (!sawable_ || isDone || !at) return;
    float px = at->x;
    float wanted = px + deltaX;
    float sawX = sawTrans->Position().x;
    // The saw goes only the way it is meant to, and never off the circle.
    bool forward = isLeft ? (px < currentPointerX && sawX > wanted) : (px > currentPointerX && sawX < wanted);
    // Updated for a backward move too, so direction is judged from one event to the next. A finger
    // that went back must also pass the saw's own place again, by the wanted position, before the
    // saw follows.
    currentPointerX = px;
    if (forward) {
        glm::vec3 pos = sawTrans->Position();
        sawTrans->SetPosition({wanted, pos.y, pos.z});
        glm::vec2 anchored = sawTrans->AnchoredPosition();
        // The move is made in world units but the circle is measured in anchored ones, so the
        // limit of 525 is applied after converting.
        sawTrans->SetAnchoredPosition({std::clamp(anchored.x, -kTurnX, kTurnX), anchored.y});
        // Height and fill use the direction and quarter in which the move was made, so this must
        // run before Bookkeep changes them.
        UpdatePos();
    }
    Bookkeep(SawX());
}

// Quarter 0 runs left to -525, quarter 1 right to 0, quarter 2 right to 525, and quarter 3 left to
// 0, where the circle closes.
void Lv3_Session7::Bookkeep(float x) {
    if (isLeft) {
        if (quarterOrder == 3 && x <= 0) return Finish();
        if (x > -kTurnX) return;
        isLeft = false;
        if (quarterOrder != 0) return;
        quarterOrder = 1;
        sawTrans->SetAsFirstSibling();
        return;
    }
    // There is no return here, so one long drag from quarter 1 straight to 525 passes through
    // quarter 2 and reaches quarter 3 in the same call.
    if (quarterOrder == 1 && x >= 0) quarterOrder = 2;
    if (x < kTurnX) return;
    isLeft = true;
    if (quarterOrder != 2) return;
    quarterOrder = 3;
    sawTrans->SetAsLastSibling();
}

void Lv3_Session7::UpdatePos() {
    float x = SawX();
    // The curve works in hundreds: x -300 is looked up at -3, and a result of 4 becomes y -400
    // going left or 400 going right.
    float y = path.Evaluate(x / 100) * (isLeft ? -100.f : 100.f);
    sawTrans->SetAnchoredPosition({x, y});
    const auto& sources = gameplay->sources;
    bool side = std::abs(x) > kSideX;
    if (auto* image = sawImage->GetGameObject()->GetComponent<engine::Image>();
        image && sources && sources->sawImage.size() >= 2)
        image->SetSprite(sources->sawImage[side ? 1 : 0]);
    // The saw narrows as it nears the side: full width at x 0, 0.7 at 300 and 0.5 at 500. Beyond
    // 500 the side picture takes over at full scale.
    sawTrans->SetLocalScale(side ? glm::vec3(1) : glm::vec3(1 - 0.001f * std::abs(x), 1, 1));
    float fill = HoleFill(x, y, isLeft, quarterOrder);
    waterHole->SetFillAmount(fill);
    dashedLine->SetFillAmount(1 - fill);
}

void Lv3_Session7::Finish() {
    // Set first, so drags that still arrive are ignored and the release brings no hint.
    isDone = true;
    StopShake();
    waterHole->SetFillAmount(1);
    dashedLine->SetFillAmount(0);
    if (SoundPlayer* sound = AudioPlayer::SoundGlobalI()) sound->PlaySuccessSound();
    ParticleSystemCallMaster::PlayParticle(waterHole->GetTransform(), "Big star bling", {0.5f, 0.5f}, {0, 0});
    TweenManager::TweenMoveVelocity(sawTrans.Get(), sawPos->GetChild(kOff)->Position(), kSawVelocity, false)
        .OnComplete([this] {
            TweenManager::TweenScaleTime(iceImage->GetTransform(), glm::vec3(0.5f), kShrinkTime);
            // Completion hangs on the fade, which at 2 seconds outlasts the shrinking of 1.5, so
            // both have ended by then.
            TweenManager::TweenChangeAlphaImage(iceImage.Get(), 1, 0, kDiscFadeTime).OnComplete([this] {
                if (OnComplete) OnComplete();
            });
        });
}

}  // namespace Level3
