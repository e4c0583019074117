/*
 * Runs the scooping as two linked cycles, one for the shovel and one for the cart, each a chain of
 * tweens whose end starts the next step. For the shovel, a scoop passes through Press, DragTo,
 * Release, Unload and Unloaded, and currentShovelState decides which pointer events have an
 * effect. The cart alternates between CartToStop and CartFull. The cycles meet in cartAtStop,
 * which Release checks before accepting a scoop, and in currentStep, the number of scoops accepted
 * so far, which also picks the dig spot and the cart's stop.
 */
#include "src/levels/level1/Lv1_Session2.h"

#include <utility>

#include <glm/geometric.hpp>

#include "engine/core/Log.h"
#include "engine/reflect/Reflector.h"
#include "engine/resource/AssetFaults.h"
#include "src/audio/AudioPlayer.h"
#include "src/audio/SoundPlayer.h"
#include "src/common/Master.h"
#include "src/common/ParticleSystemCallMaster.h"
#include "src/common/PointerWorld.h"
#include "src/common/TweenManager.h"
#include "src/gameplay/AuthoredCounts.h"
#include "src/gameplay/ChildActivation.h"
#include "src/gameplay/GameplayManager.h"
#include "src/gameplay/tools/ShovelControl.h"
#include "src/gameplay/tools/TrolleyCartControl.h"
#include "src/levels/level1/ChildAt.h"
#include "src/levels/level1/Lv1_Gameplay.h"
#include "src/levels/level1/Lv1_Watermelon.h"

namespace Level1 {

namespace {

using engine::EventTriggerType;
using Zav::Common::Master;

SoundPlayer* Sounds() { return AudioPlayer::SoundGlobalI(); }

// A move in world space at speed units per second.
engine::Tween MoveTo(engine::Transform* what, const engine::Transform* to, float speed) {
    if (!what || !to) return {};
    return TweenManager::TweenMoveVelocity(what, to->Position(), speed, false);
}

// Runs then when the tween ends, or at once when there is none.
void Then(engine::Tween tween, std::function<void()> then) {
    // Steps are chained through here, so a move that could not start must still run its follow-up,
    // or the session would halt.
    if (!tween.IsActive()) return then();
    tween.OnComplete(std::move(then));
}

}  // namespace

void Lv1_Session2::Reflect(engine::Reflector& r) {
    r.Field("session2", session2, engine::FieldFlags::Required);
    r.Field("trolleyCartControl", trolleyCartControl, engine::FieldFlags::Required);
    r.Field("trolleyStartPos", trolleyStartPos, engine::FieldFlags::Required);
    r.Field("trolleyPos", trolleyPos, engine::FieldFlags::Required);
    r.Field("shovelControl", shovelControl, engine::FieldFlags::Required);
    r.Field("shovelStartPos", shovelStartPos, engine::FieldFlags::Required);
    r.Field("shovelPos", shovelPos, engine::FieldFlags::Required);
    r.Field("digMarks", digMarks);
    r.Field("gameplay", gameplay);
}

void Lv1_Session2::Validate(engine::AssetFaults& faults) const {
    // More than six spots are accepted, since currentStep picks only children 0 to 5 as dig spots.
    if (!shovelPos || shovelPos->ChildCount() < kScoops)
        faults.Report("shovelPos", "the scoops need " + std::to_string(kScoops) + " dig spots");
    CheckChildCount(faults, "trolleyPos", 2, "cart stop", trolleyPos.Get());
    if (digMarks) CheckChildCount(faults, "digMarks", kScoops, "scoop", digMarks.Get());
}

void Lv1_Session2::OnDestroy() { StopHint(); }

bool Lv1_Session2::Setup() {
    // Asking for the last child needed covers the ones before it: child 1 stands for both cart
    // stops, child 5 for all six dig spots.
    if (!session2 || !Shovel() || !Cart() || !trolleyStartPos || !shovelStartPos || !ChildAt(trolleyPos.Get(), 1) ||
        !ChildAt(shovelPos.Get(), kScoops - 1)) {
        engine::Log::Warning("Lv1_Session2: the shovel, the cart or their places are missing; the scooping is skipped");
        return false;
    }
    session2->SetActive(true);
    TrolleyCartControl* cart = trolleyCartControl.Get();
    cart->ResetCart();
    Cart()->SetPosition(trolleyStartPos->Position());
    cart->OnFull = [this] { CartFull(); };
    // Stays false until CartToStop's ride has ended, so a scoop cannot be dropped on a cart that
    // is still coming.
    cartAtStop = false;
    shovelControl->SetDefault();
    Shovel()->SetPosition(shovelStartPos->Position());
    Listen();
    currentStep = 0;
    currentShovelState = ShovelState::None;
    ShowMark(false);
    // The cart sets off only once the shovel has arrived. The child may already dig while it rolls
    // in, and Release turns down a drop made too early.
    ShovelToSpot([this] {
        WaitAtSpot();
        CartToStop();
    });
    Hint(Shovel());
    return true;
}

void Lv1_Session2::Listen() {
    engine::EventTrigger* area = shovelControl->eventTrigger.Get();
    // The old listeners go first, so a repeated Setup does not make one press count twice.
    for (auto type : {EventTriggerType::PointerDown, EventTriggerType::PointerUp, EventTriggerType::Drag})
        Master::RemoveAllEventTriggerListener(area, type);
    Master::AddEventTriggerListener(area, EventTriggerType::PointerDown, [this](engine::PointerEventData& data) {
        if (auto at = Zav::ActionLib::PointerWorld(data)) Press(*at);
    });
    Master::AddEventTriggerListener(area, EventTriggerType::Drag, [this](engine::PointerEventData& data) {
        if (auto at = Zav::ActionLib::PointerWorld(data)) DragTo(*at);
    });
    Master::AddEventTriggerListener(area, EventTriggerType::PointerUp,
                                    [this](engine::PointerEventData&) { Release(); });
}

engine::Transform* Lv1_Session2::Shovel() const { return shovelControl ? shovelControl->GetTransform() : nullptr; }

engine::Transform* Lv1_Session2::Cart() const {
    return trolleyCartControl ? trolleyCartControl->GetTransform() : nullptr;
}

void Lv1_Session2::ShovelToSpot(std::function<void()> then) {
    engine::Tween move = MoveTo(Shovel(), ChildAt(shovelPos.Get(), currentStep), shovelV);
    if (move.IsActive()) move.SetEase(engine::Ease::OutBack);
    Then(move, std::move(then));
}

// From here a press digs. Until the shovel has arrived the state is None, and a press only plays
// its sound and records the grip offset.
void Lv1_Session2::WaitAtSpot() {
    currentShovelState = ShovelState::Down;
    ShowMark(true);
    Hint(Shovel());
}

// Hiding all marks first means no earlier mark has to be remembered; currentStep names the one to
// show.
void Lv1_Session2::ShowMark(bool show) {
    DeactivateChildren(digMarks.Get());
    if (show) SetChildActive(digMarks.Get(), currentStep, true);
}

void Lv1_Session2::CartToStop() {
    // With two scoops a trip, the cart sets out at steps 0, 2 and 4, so the first two trips go to
    // child 0 and the third to child 1. The step cannot change while the cart is away, because
    // Release needs cartAtStop to accept a scoop.
    engine::Tween move = MoveTo(Cart(), ChildAt(trolleyPos.Get(), currentStep <= 3 ? 0 : 1), kCartV);
    if (move.IsActive()) move.SetEase(engine::Ease::OutBack);
    Then(move, [this] { cartAtStop = true; });
}

void Lv1_Session2::Press(glm::vec2 at) {
    if (SoundPlayer* sounds = Sounds()) sounds->PlayNotiSound();
    if (currentShovelState == ShovelState::Down) {
        // Leaving Down before the animation starts keeps a second press from digging the same spot
        // again.
        currentShovelState = ShovelState::None;
        StopHint();
        ShowMark(false);
        int scoop = currentStep;
        shovelControl->PlayAnim0(
            [this, scoop] {
                if (shovelControl->pieceImage)
                    ParticleSystemCallMaster::PlayParticle(shovelControl->pieceImage.Get(), "Watermelon xuc");
                if (SoundPlayer* sounds = Sounds()) sounds->Blood();
                if (gameplay && gameplay->watermelon) gameplay->watermelon->ShowCut(scoop);
            },
            [this] {
                // Dragging opens only when the digging animation ends. A finger still held down
                // from the press can then carry on straight into the drag.
                currentShovelState = ShovelState::Drag;
                Hint(Cart());
            });
    }
    // Taken on every press, whatever the state, so the shovel keeps its distance from the finger
    // instead of jumping to it. With the shovel at x 2 and the finger at 1.5 the offset is 0.5,
    // and a finger at 3 puts the shovel at 3.5.
    glm::vec3 shovel = Shovel()->Position();
    deltaVt = {shovel.x - at.x, shovel.y - at.y, 0};
}

void Lv1_Session2::DragTo(glm::vec2 at) {
    if (currentShovelState != ShovelState::Drag) return;
    float z = Shovel()->Position().z;
    Shovel()->SetPosition({at.x + deltaVt.x, at.y + deltaVt.y, z});
}

void Lv1_Session2::Release() {
    if (currentShovelState != ShovelState::Drag) return;
    StopHint();
    glm::vec3 shovel = Shovel()->Position();
    glm::vec3 cart = Cart()->Position();
    // The reach is given in canvas units but the positions are in world units: at a canvas scale
    // of 0.01, for example, 800 becomes 8. Depth is left out of the distance, and a drop exactly
    // at the limit counts.
    float reach = kCartReach * GameplayManager::CanvasScale();
    // A cart on its way home or back is not there to take the scoop.
    if (cartAtStop && glm::length(glm::vec2(shovel - cart)) <= reach) return Unload();
    if (SoundPlayer* sounds = Sounds()) sounds->PlayFailSound();
    // The state stays Drag and currentStep is unchanged, so the child carries the same scoop again
    // without digging anew.
    ShovelToSpot([this] { Hint(Cart()); });
}

void Lv1_Session2::Unload() {
    // The scoop counts from here, before it lands, so that CartFull's test against kScoops
    // includes it. State None then shuts out dragging while the shovel unloads.
    ++currentStep;
    currentShovelState = ShovelState::None;
    TrolleyCartControl* cart = trolleyCartControl.Get();
    Then(MoveTo(Shovel(), cart->GetCurrentPos(), shovelV), [this, cart] {
        cart->ShowCanvas(true);
        // Looked up once and used for both the flight and the star, so the two agree on the place;
        // without a landing place the piece flies to the cart itself.
        engine::RectTransform* landing = cart->GetPiecePos();
        glm::vec3 to = landing ? landing->Position() : Cart()->Position();
        shovelControl->PlayAnim1(
            to,
            [cart, landing] {
                if (SoundPlayer* sounds = Sounds()) sounds->PlaySuccessSound();
                cart->ShowCanvas(false);
                cart->ShowPiece();
                if (landing) ParticleSystemCallMaster::PlayParticle(landing, "Big star up");
            },
            [this] { Unloaded(); });
    });
}

void Lv1_Session2::Unloaded() {
    shovelControl->SetDefault();
    // Steps 1 to 5 lead to the next dig spot. At 6 the shovel goes home, and the session ends with
    // that ride without waiting for the cart's.
    if (currentStep < kScoops) return ShovelToSpot([this] { WaitAtSpot(); });
    Then(MoveTo(Shovel(), shovelStartPos.Get(), shovelV), [this] {
        session2->SetActive(false);
        if (OnComplete) OnComplete();
    });
}

void Lv1_Session2::CartFull() {
    // Cleared before the ride begins, so a scoop let go near the departing cart is refused.
    cartAtStop = false;
    Then(MoveTo(Cart(), trolleyStartPos.Get(), kCartV), [this] {
        // After the sixth scoop the cart stays at its start place; after the second and fourth it
        // is emptied there and sent out again.
        if (currentStep >= kScoops) return;
        trolleyCartControl->ResetCart();
        CartToStop();
    });
}

void Lv1_Session2::Hint(engine::Transform* on) {
    // The running blink is stopped before a new one is made, so at most one hint is active, on the
    // shovel or on the cart.
    StopHint();
    if (!on) return;
    tutorial = std::make_unique<Tutorial::TutorialBlink>(this, on, 4.f, Tutorial::TutorialBlink::Type::Scale);
    tutorial->StartTutorial();
}

void Lv1_Session2::StopHint() {
    if (tutorial) tutorial->StopTutorial();
    tutorial.reset();
}

}  // namespace Level1
