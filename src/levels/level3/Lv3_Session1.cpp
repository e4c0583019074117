/*
 * Plays the cream making and spreading between the two rows of bricks. First a bucket slides in
 * and opens a close-up, where cones are tipped into it one by one (OfferCone, OnConeUp, Tip) and
 * the content is stirred by stir_. When the panel closes, StartSpreading brings a trowel that is
 * dipped, dragged to a brick and emptied, until w_shovel_IsDone is set for each brick. Steps are
 * chained through tween callbacks; coneTouchable_, trowelTouchable_ and w_currentShovelState keep
 * the child's touches out while a chain runs. OnComplete then gives control back to the brick
 * laying.
 */
#include "src/levels/level3/Lv3_Session1.h"

#include <utility>

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

#include "engine/reflect/Reflector.h"
#include "engine/resource/AssetFaults.h"
#include "engine/tween/Tweens.h"
#include "src/audio/AudioPlayer.h"
#include "src/audio/SoundPlayer.h"
#include "src/common/AnimationSheetManager.h"
#include "src/common/Master.h"
#include "src/common/ParticleSystemCallMaster.h"
#include "src/common/PointerWorld.h"
#include "src/common/TweenManager.h"
#include "src/gameplay/AuthoredCounts.h"
#include "src/gameplay/ChildActivation.h"
#include "src/gameplay/GameplayManager.h"
#include "src/levels/level3/Level3Support.h"
#include "src/levels/level3/Lv3_Brick.h"
#include "src/levels/level3/Lv3_Gameplay.h"
#include "src/levels/level3/Lv3_IceHouse.h"
#include "src/ui/TutorialManager.h"

namespace Level3 {

namespace {

using Type = engine::EventTriggerType;
using Zav::Common::Master;

// The places of the trowel.
enum TrowelPlace { kTrowelOff = 0, kTrowelRest = 1, kTrowelDip = 2, kTrowelLifted = 3 };
// The places of the cone: off, waiting, then tipping scoop k at kConeTip + k.
constexpr int kConeOff = 0;
constexpr int kConeWait = 1;
// Scoop 2, for example, tips over child 4, so the holder needs kConeTip + kScoops children.
constexpr int kConeTip = 2;


// Empty when the event gives no world position; each caller then leaves its piece where it is or
// counts the drop as a miss. Depth is set to 0, as callers supply their own.
std::optional<glm::vec3> Pointer(const engine::PointerEventData& e) {
    auto at = Zav::ActionLib::PointerWorld(e);
    if (!at) return std::nullopt;
    return glm::vec3(*at, 0);
}

// Places transform at the pointer plus offset, keeping its depth.
void Follow(engine::Transform* transform, const engine::PointerEventData& e, glm::vec3 offset) {
    auto at = Pointer(e);
    if (!transform || !at) return;
    glm::vec3 to = *at + offset;
    to.z = transform->Position().z;
    transform->SetPosition(to);
}

// Keeps the grabbed point under the finger. With the piece at x 5 and the pointer at x 3 the
// offset is 2, so a drag to x 7 puts the piece at 9 instead of jumping its centre to the finger.
// The z part is dropped because Follow keeps the piece's own depth.
glm::vec3 OffsetOf(const engine::Transform* transform, const engine::PointerEventData& e) {
    auto at = Pointer(e);
    if (!transform || !at) return glm::vec3(0);
    glm::vec3 offset = transform->Position() - *at;
    offset.z = 0;
    return offset;
}

void SetRaycast(engine::GameObject* obj, bool on) {
    if (!obj) return;
    if (auto* image = obj->GetComponent<engine::Image>()) image->SetRaycastTarget(on);
}

template <class C>
void Listen(engine::EventTrigger* trigger, Type type, C* object, void (C::*method)(engine::PointerEventData&)) {
    // Earlier listeners of this type are removed first, so setting the session up again does not
    // make one touch call the handler twice. This also removes listeners that others put on the
    // same trigger and type.
    Master::RemoveAllEventTriggerListener(trigger, type);
    Master::AddEventTriggerListener(trigger, type, object, method);
}

}  // namespace

namespace {

// The bucket has been seen mixed by the time the stirring is done: the close-up flies out at once.
CloseUpPanel::Settings PanelSettings() {
    CloseUpPanel::Settings settings;
    settings.endWait = 0;
    return settings;
}

}  // namespace

Lv3_Session1::Lv3_Session1() : panel_(*this, PanelSettings()), stir_(*this) {}

void Lv3_Session1::Reflect(engine::Reflector& r) {
    using engine::FieldFlags;
    r.Field("session1", session1, FieldFlags::Required);
    r.Field("dashline", dashline, FieldFlags::Required);
    r.Field("w_bucketObj", w_bucketObj, FieldFlags::Required);
    r.Field("w_bucketEffect", w_bucketEffect);
    r.Field("w_bucketPos", w_bucketPos, FieldFlags::Required);
    r.Field("w_shovel", w_shovel, FieldFlags::Required);
    r.Field("w_shovelPos", w_shovelPos, FieldFlags::Required);
    r.Field("w_creamOnShovel", w_creamOnShovel, FieldFlags::Required);
    r.Field("w_creamOnShovelPos", w_creamOnShovelPos, FieldFlags::Required);
    r.Field("w_mixedCream", w_mixedCream, FieldFlags::Required);
    r.Field("frameBg", frameBg, FieldFlags::Required);
    r.Field("m_bucketDetect", m_bucketDetect, FieldFlags::Required);
    r.Field("m_ice_creamInBucket", m_ice_creamInBucket, FieldFlags::Required);
    r.Field("m_ice_creamCone", m_ice_creamCone, FieldFlags::Required);
    r.Field("m_ice_creamConeHead", m_ice_creamConeHead, FieldFlags::Required);
    r.Field("m_ice_creamPos", m_ice_creamPos, FieldFlags::Required);
    r.Field("m_mixAnimImage", m_mixAnimImage, FieldFlags::Required);
    r.Field("m_effectMixImage", m_effectMixImage, FieldFlags::Required);
    r.Field("m_shovel", m_shovel, FieldFlags::Required);
    r.Field("m_shovelDetect", m_shovelDetect, FieldFlags::Required);
    r.Field("m_shovelPar", m_shovelPar);
    r.Field("m_shovelPos", m_shovelPos, FieldFlags::Required);
    r.Field("m_shovel_TutorialPos", m_shovel_TutorialPos, FieldFlags::Required);
    r.Field("gameplay", gameplay, FieldFlags::Required);
    r.Field("reach", reach);
}

void Lv3_Session1::Validate(engine::AssetFaults& faults) const {
    CheckChildCount(faults, "dashline", kBricks, "brick", dashline.Get());
    CheckChildCount(faults, "w_bucketPos", 2, "bucket place", w_bucketPos.Get());
    // One child per TrowelPlace value, 0 to 3.
    CheckChildCount(faults, "w_shovelPos", 4, "trowel place", w_shovelPos.Get());
    CheckChildCount(faults, "w_creamOnShovelPos", 2, "cream place", w_creamOnShovelPos.Get());
    CheckChildCount(faults, "m_ice_creamInBucket", kScoops, "scoop", m_ice_creamInBucket.Get());
    // Off, waiting, and one tipping place per scoop.
    CheckChildCount(faults, "m_ice_creamPos", kConeTip + kScoops, "cone place", m_ice_creamPos.Get());
    CheckChildCount(faults, "m_shovelPos", 2, "shovel place", m_shovelPos.Get());
    if (const auto& sources = gameplay ? gameplay->sources : nullptr) {
        CheckCount(faults, "gameplay", kScoops, "cone", sources->ice_CreamConeHead.size(), "scoop picture");
        // Picture 0 is the shovel as it slides in, picture 1 the one used for stirring.
        CheckCount(faults, "gameplay", 2, "shovel look", sources->shovelSp.size(), "shovel picture");
    }
    StirSequence::Pieces stirred;
    // Only the hint ends are filled in here; the other pieces are assembled in BringStirShovel
    // during play.
    stirred.hintEnds = m_shovel_TutorialPos;
    StirSequence::Check(stirred, faults);
}

// Null for an unset holder or an index out of range. Many callers use the result directly and so
// depend on the child counts checked in Validate.
engine::Transform* Lv3_Session1::Child(const engine::Ref<engine::Transform>& holder, int i) const {
    return holder && i >= 0 && i < holder->ChildCount() ? holder->GetChild(i) : nullptr;
}

void Lv3_Session1::Setup() {
    // Nothing below runs unless Playable agrees; it is also given OnComplete.
    if (!Playable(*this, OnComplete)) return;
    SetActive(session1.Get(), true);
    SetActive(w_bucketObj.Get(), true);
    SetActive(w_shovel.Get(), false);
    SetActive(w_mixedCream.Get(), false);
    SetActive(frameBg.Get(), false);
    // Progress from an earlier run is cleared here: the scoop count, the bricks done and the
    // trowel state.
    currentOrder = 0;
    w_shovel_IsDone = {};
    w_currentShovelState = ShovelState::None;
    ShowOutlines(false);
    engine::Transform* bucket = w_bucketObj->GetTransform();
    // The panel opens from the bucket's own place, so it waits until the bucket has arrived.
    TweenManager::TweenMoveVelocity(bucket, Child(w_bucketPos, 0)->Position(), Child(w_bucketPos, 1)->Position(),
                                    kSlowVelocity, false)
        .SetEase(engine::Ease::OutBack)
        .OnComplete([this] { OpenPanel(); });
}

void Lv3_Session1::OpenPanel() {
    // Puts the close-up back to its start: shovel at its off place, no scoops, no cone, no mix
    // pictures. The cone stays untouchable until OfferCone.
    auto reset = [this] {
        SetActive(m_shovel.Get(), false);
        m_shovel->GetTransform()->SetPosition(Child(m_shovelPos, 0)->Position());
        // The scoops are hidden one by one while their holder is switched on, so Tip only needs to
        // activate the child for its scoop.
        DeactivateChildren(m_ice_creamInBucket.Get());
        SetActive(m_ice_creamInBucket.Get(), true);
        SetActive(m_ice_creamCone.Get(), false);
        SetConeTouchable(false);
        SetActive(m_mixAnimImage.Get(), false);
        SetActive(m_effectMixImage.Get(), false);
        engine::EventTrigger* cone = m_ice_creamCone.Get();
        Listen(cone, Type::PointerDown, this, &Lv3_Session1::OnConeDown);
        Listen(cone, Type::PointerUp, this, &Lv3_Session1::OnConeUp);
        Listen(cone, Type::Drag, this, &Lv3_Session1::OnConeDrag);
    };
    panel_.OpenFrom(w_bucketObj->GetTransform(), frameBg.Get(), {}, reset, [this] {
        if (panel_.Hint()) panel_.Hint()->StopTutorial();
        // The bucket's area is taken before the first cone is offered, because OnConeUp tests
        // drops against it.
        bucketRect.ChangeRect(m_bucketDetect.Get());
        OfferCone();
    });
}

// Brings in the cone for scoop currentOrder. It is called once by the panel and again by Tip for
// each further scoop, so it also undoes what Tip did: the head is shown again and the cone turned
// back to kConeAngle.
void Lv3_Session1::OfferCone() {
    const auto& sources = gameplay->sources;
    // With too few pictures the head keeps the sprite it had.
    if (sources && currentOrder < int(sources->ice_CreamConeHead.size()))
        m_ice_creamConeHead->SetSprite(sources->ice_CreamConeHead[size_t(currentOrder)]);
    SetActive(m_ice_creamConeHead.Get(), true);
    SetActive(m_ice_creamCone.Get(), true);
    engine::Transform* cone = m_ice_creamCone->GetTransform();
    cone->SetLocalEulerAngles({0, 0, kConeAngle});
    ConeHint();
    // Touchable before it has finished sliding in: the child may catch the cone on its way, and
    // OnConeDown stops the slide.
    SetConeTouchable(true);
    TweenManager::TweenMoveVelocity(cone, Child(m_ice_creamPos, kConeOff)->Position(),
                                    Child(m_ice_creamPos, kConeWait)->Position(), kOfferVelocity, false)
        .SetEase(engine::Ease::OutBack);
}

void Lv3_Session1::ConeHint() {
    if (Tutorial::TutorialManager* hints = Tutorial::TutorialManager::Instance())
        hints->StartPointer(Child(m_ice_creamPos, kConeWait)->Position(), m_bucketDetect->Position(), 4);
}

// Two guards set together. The raycast targets decide whether the pointer can hit cone and head,
// and coneTouchable_ makes the handlers ignore events that still arrive.
void Lv3_Session1::SetConeTouchable(bool touchable) {
    coneTouchable_ = touchable;
    SetRaycast(m_ice_creamCone ? m_ice_creamCone->GetGameObject() : nullptr, touchable);
    SetRaycast(m_ice_creamConeHead ? m_ice_creamConeHead->GetGameObject() : nullptr, touchable);
}

void Lv3_Session1::OnConeDown(engine::PointerEventData& e) {
    if (!coneTouchable_) return;
    if (SoundPlayer* sound = AudioPlayer::SoundGlobalI()) sound->PlayNotiSound();
    if (Tutorial::TutorialManager* hints = Tutorial::TutorialManager::Instance()) hints->StopPointer();
    engine::Transform* cone = m_ice_creamCone->GetTransform();
    // The slide has to stop before the offset is measured, or it would go on moving the cone
    // against the drag.
    KillTweensOf(cone);
    m_ice_creamDeltaVt = OffsetOf(cone, e);
}

void Lv3_Session1::OnConeDrag(engine::PointerEventData& e) {
    if (coneTouchable_) Follow(m_ice_creamCone->GetTransform(), e, m_ice_creamDeltaVt);
}

void Lv3_Session1::OnConeUp(engine::PointerEventData& e) {
    if (!coneTouchable_) return;
    // Locked before the drop is judged. After a miss the cone unlocks when it is back at its
    // waiting place; after a hit it stays locked until OfferCone.
    SetConeTouchable(false);
    auto at = Pointer(e);
    // The pointer must be inside the bucket, not the cone's centre. The cone's own z is used,
    // since Pointer gives 0.
    if (at && bucketRect.CheckIn(glm::vec3(glm::vec2(*at), m_ice_creamCone->GetTransform()->Position().z)))
        return Tip();
    if (SoundPlayer* sound = AudioPlayer::SoundGlobalI()) sound->PlayFailSound();
    TweenManager::TweenMoveVelocity(m_ice_creamCone->GetTransform(), Child(m_ice_creamPos, kConeWait)->Position(),
                                    kVelocity, false)
        .SetEase(engine::Ease::OutBack)
        .OnComplete([this] {
            SetConeTouchable(true);
            ConeHint();
        });
}

// A chain in which each step starts when the one before ends: move over the bucket, tilt, let the
// scoop fall while the cone leaves, then offer the next cone or bring the shovel.
void Lv3_Session1::Tip() {
    engine::Transform* cone = m_ice_creamCone->GetTransform();
    // One number for the whole chain; currentOrder itself rises only after the cone has left.
    int scoop = currentOrder;
    TweenManager::TweenMoveVelocity(cone, Child(m_ice_creamPos, kConeTip + scoop)->Position(), kVelocity, false)
        .OnComplete([this, cone, scoop] {
            TweenManager::TweenRotate(cone, {0, 0, kTipAngle}, kTipTime).OnComplete([this, cone, scoop] {
                SetActive(m_ice_creamConeHead.Get(), false);
                engine::Transform* lying = Child(m_ice_creamInBucket, scoop);
                if (lying) {
                    // The resting place is read before the tween moves the scoop to the cone's
                    // head, from where it falls back to that place. Read later, it would give the
                    // head's position.
                    glm::vec3 place = lying->Position();
                    lying->GetGameObject()->SetActive(true);
                    TweenManager::TweenMoveVelocity(lying, m_ice_creamConeHead->GetTransform()->Position(), place,
                                                    kScoopVelocity, false)
                        .OnComplete([landed = engine::Ref<engine::Transform>(lying)] {
                            // The landing is not waited for by the chain, so the scoop is held by
                            // a Ref and checked.
                            if (landed) ParticleSystemCallMaster::PlayParticle(landed.Get(), "Big star up");
                        });
                }
                if (SoundPlayer* sound = AudioPlayer::SoundGlobalI()) sound->PlaySuccessSound();
                TweenManager::TweenMoveVelocity(cone, Child(m_ice_creamPos, kConeOff)->Position(), kVelocity, false)
                    .OnComplete([this] {
                        // Counted only once the cone is out of sight, because OfferCone picks the
                        // next head picture by this number.
                        ++currentOrder;
                        if (currentOrder < kScoops) return OfferCone();
                        SetActive(m_ice_creamCone.Get(), false);
                        BringStirShovel();
                    });
            });
        });
}

// Slides the stirring shovel in and loads stir_ with its pieces, but does not start it: StirReady
// does so on arrival.
void Lv3_Session1::BringStirShovel() {
    engine::GameObject* shovel = m_shovel->GetGameObject();
    shovel->SetActive(true);
    SetChildActive(shovel->GetTransform(), 0, false);
    if (m_shovelPar) m_shovelPar->Stop();
    const auto& sources = gameplay->sources;
    auto* image = shovel->GetComponent<engine::Image>();
    if (image && sources && sources->shovelSp.size() >= 2) image->SetSprite(sources->shovelSp[0]);
    // First among its siblings while it slides in; StirReady moves it to last for the stirring.
    shovel->GetTransform()->SetAsFirstSibling();
    StirSequence::Pieces pieces;
    pieces.shovel = m_shovel;
    pieces.area = m_shovelDetect;
    pieces.hintEnds = m_shovel_TutorialPos;
    pieces.particle = m_shovelPar;
    pieces.mixedAt = m_bucketDetect;
    // Without sources the stirring runs with no animations listed.
    if (sources) {
        pieces.animations = {{m_mixAnimImage, sources->bucketMix, 5}, {m_effectMixImage, sources->bucketMixEffect, 5}};
    }
    stir_.Reset(std::move(pieces));
    // Set before the slide starts, so it is in place by the time stir_.Start is called.
    stir_.OnDone = [this] { ClosePanel(); };
    TweenManager::TweenMoveVelocity(shovel->GetTransform(), Child(m_shovelPos, 1)->Position(), kVelocity, false)
        .OnComplete([this] { StirReady(); });
}

// Swaps the separate scoops for the mix picture under the shovel and then hands the touches to
// stir_.
void Lv3_Session1::StirReady() {
    const auto& sources = gameplay->sources;
    engine::GameObject* shovel = m_shovel->GetGameObject();
    // The first frame is set before the image is shown, so a picture from an earlier run does not
    // flash up.
    if (sources) m_mixAnimImage->SetSprite(sources->firstBucketMix);
    SetChildActive(shovel->GetTransform(), 0, true);
    SetActive(m_mixAnimImage.Get(), true);
    SetActive(m_effectMixImage.Get(), true);
    SetActive(m_ice_creamInBucket.Get(), false);
    auto* image = shovel->GetComponent<engine::Image>();
    if (image && sources && sources->shovelSp.size() >= 2) image->SetSprite(sources->shovelSp[1]);
    shovel->GetTransform()->SetAsLastSibling();
    stir_.Start();
}

void Lv3_Session1::ClosePanel() {
    if (Tutorial::TutorialManager* hints = Tutorial::TutorialManager::Instance()) hints->StopPointer();
    // Spreading begins from the callback, after the close-up is gone, since the trowel works in
    // the scene behind it.
    panel_.Close([this] { StartSpreading(); });
}

void Lv3_Session1::StartSpreading() {
    engine::Transform* trowel = w_shovel->GetTransform();
    // A fresh blink for each run; assigning it destroys one left from before.
    w_shovel_Tutorial =
        std::make_unique<Tutorial::TutorialBlink>(this, trowel, 4.f, Tutorial::TutorialBlink::Type::Scale);
    w_shovel_IsDone = {};
    SetActive(w_mixedCream.Get(), true);
    TweenManager::TweenChangeAlphaImage(w_mixedCream.Get(), 0, 1, 0.5f);
    SetActive(w_shovel.Get(), true);
    SetActive(w_creamOnShovel.Get(), false);
    trowel->SetLocalEulerAngles({0, 0, 0});
    // Locked until the trowel has arrived. Only then does the state become Down, the one in which
    // a press scoops cream.
    trowelTouchable_ = false;
    engine::EventTrigger* trigger = w_shovel.Get();
    Listen(trigger, Type::PointerDown, this, &Lv3_Session1::OnTrowelDown);
    Listen(trigger, Type::PointerUp, this, &Lv3_Session1::OnTrowelUp);
    Listen(trigger, Type::Drag, this, &Lv3_Session1::OnTrowelDrag);
    TweenManager::TweenMoveVelocity(trowel, Child(w_shovelPos, kTrowelOff)->Position(),
                                    Child(w_shovelPos, kTrowelRest)->Position(), kOfferVelocity, false)
        .SetEase(engine::Ease::OutBack)
        .OnComplete([this] {
            w_shovel_Tutorial->StartTutorial();
            trowelTouchable_ = true;
            w_currentShovelState = ShovelState::Down;
        });
}

// The state decides what a press means. In Down it starts a scoop, in Drag it only takes hold of
// the loaded trowel, and in None it has no effect but the sound, the end of the blink and a new
// offset.
void Lv3_Session1::OnTrowelDown(engine::PointerEventData& e) {
    if (!trowelTouchable_) return;
    if (SoundPlayer* sound = AudioPlayer::SoundGlobalI()) sound->PlayNotiSound();
    if (w_shovel_Tutorial) w_shovel_Tutorial->StopTutorial();
    if (w_currentShovelState == ShovelState::Down) {
        // Set before Scoop, so a second press during the dip does not start another one.
        w_currentShovelState = ShovelState::None;
        Scoop();
    }
    // Measured on every press, also the scooping one: if the finger stays down, the drag takes
    // over with this offset as soon as the state turns to Drag.
    w_shovelDeltaVt = OffsetOf(w_shovel->GetTransform(), e);
}

// Dips the trowel into the bucket, loads it and lifts it. The state stays None throughout and
// becomes Drag only at the end, so drags in between do nothing.
void Lv3_Session1::Scoop() {
    engine::Transform* trowel = w_shovel->GetTransform();
    // Moved down in the sibling order for the dip and made last again once lifted.
    trowel->SetSiblingIndex(1);
    TweenManager::TweenMoveVelocity(trowel, Child(w_shovelPos, kTrowelRest)->Position(),
                                    Child(w_shovelPos, kTrowelDip)->Position(), kSlowVelocity, false)
        .OnComplete([this, trowel] {
            if (w_bucketEffect) w_bucketEffect->Play();
            SetActive(w_creamOnShovel.Get(), true);
            w_creamOnShovel->GetTransform()->SetPosition(Child(w_creamOnShovelPos, 0)->Position());
            const auto& sources = gameplay->sources;
            // The first throwing frame, so the animation in Throw continues from the picture
            // already on the trowel.
            if (sources && !sources->creamThrowAnim.empty())
                w_creamOnShovel->SetSprite(sources->creamThrowAnim.front());
            // Lift and turn run side by side for the same kLiftTime, so the callback on the turn
            // serves for both.
            TweenManager::TweenMoveTime(trowel, Child(w_shovelPos, kTrowelLifted)->Position(), kLiftTime, false);
            TweenManager::TweenRotate(trowel, {0, 0, 0}, {0, 0, kTrowelAngle}, kLiftTime).OnComplete([this, trowel] {
                trowel->SetAsLastSibling();
                if (w_shovel_Tutorial) w_shovel_Tutorial->StartTutorial();
                w_currentShovelState = ShovelState::Drag;
            });
        });
}

void Lv3_Session1::OnTrowelDrag(engine::PointerEventData& e) {
    if (!trowelTouchable_ || w_currentShovelState != ShovelState::Drag) return;
    Follow(w_shovel->GetTransform(), e, w_shovelDeltaVt);
    // Outlines appear with the first drag, and only for bricks that still lack cream.
    ShowOutlines(true);
}

// Finds the brick for a drop, or -1. The first open outline within reach wins, not the nearest: if
// 1 and 2 both qualify, the result is 1. Depth is ignored.
int Lv3_Session1::TargetBrick(glm::vec3 at) const {
    // Reach is scaled with the canvas: a reach of 50 at scale 0.5 accepts distances up to and
    // including 25.
    float within = reach * GameplayManager::CanvasScale();
    for (int i = 0; i < kBricks; ++i) {
        engine::Transform* outline = Child(dashline, i);
        if (w_shovel_IsDone[size_t(i)] || !outline) continue;
        if (glm::distance(glm::vec2(outline->Position()), glm::vec2(at)) <= within) return i;
    }
    return -1;
}

void Lv3_Session1::OnTrowelUp(engine::PointerEventData& e) {
    if (!trowelTouchable_ || w_currentShovelState != ShovelState::Drag) return;
    auto at = Pointer(e);
    // A drop without a pointer position counts as a miss.
    int brick = at ? TargetBrick(*at) : -1;
    ShowOutlines(false);
    if (brick >= 0) {
        // With the state at None, touches cannot move the trowel until Thrown has brought it back.
        w_currentShovelState = ShovelState::None;
        // Marked before the throw, so this brick is no longer a target and its outline does not
        // come back.
        w_shovel_IsDone[size_t(brick)] = true;
        return Throw(brick);
    }
    if (SoundPlayer* sound = AudioPlayer::SoundGlobalI()) sound->PlayFailSound();
    // A miss keeps the state at Drag: the trowel is still loaded, so it returns to the lifted
    // place, not to the bucket.
    TrowelTo(kTrowelLifted, [this] {
        if (w_shovel_Tutorial) w_shovel_Tutorial->StartTutorial();
    });
}

void Lv3_Session1::Throw(int brick) {
    Lv3_IceHouse* house = gameplay->iceHouse.Get();
    Lv3_Brick* target = house ? house->Brick(brick) : nullptr;
    engine::Transform* trowel = w_shovel->GetTransform();
    // If the brick or its shovelPos is not set, the trowel stays where it was dropped, and the
    // chain still runs to its end.
    glm::vec3 to = target && target->shovelPos ? target->shovelPos->Position() : trowel->Position();
    TweenManager::TweenMoveTime(trowel, to, kThrowTime, false).OnComplete([this, trowel, brick] {
        // Scoop left the trowel tilted at kTrowelAngle; it is levelled before the cream slides
        // off.
        TweenManager::TweenRotate(trowel, {0, 0, 0}, kLevelTime).OnComplete([this, brick] {
            const auto& sources = gameplay->sources;
            if (sources)
                AnimationSheet::AnimationSheetManager::PlayAnimationTime(w_creamOnShovel.Get(), sources->creamThrowAnim,
                                                                         kThrowTime, this, nullptr, nullptr, false, 1);
            // The slide takes kThrowTime, like the frame animation, and it alone leads on to
            // Thrown. So the chain also continues when there are no sources to animate.
            TweenManager::TweenMoveTime(w_creamOnShovel->GetTransform(), Child(w_creamOnShovelPos, 0)->Position(),
                                        Child(w_creamOnShovelPos, 1)->Position(), kThrowTime, false)
                .OnComplete([this, brick] { Thrown(brick); });
        });
    });
}

void Lv3_Session1::Thrown(int brick) {
    // The trowel's cream goes as SetCream shows the cream on the brick, so only one of them is
    // seen.
    SetActive(w_creamOnShovel.Get(), false);
    if (SoundPlayer* sound = AudioPlayer::SoundGlobalI()) sound->PlaySuccessSound();
    Lv3_IceHouse* house = gameplay->iceHouse.Get();
    if (house) house->SetCream(brick);
    if (Lv3_Brick* target = house ? house->Brick(brick) : nullptr; target && target->cream1Pos)
        ParticleSystemCallMaster::PlayParticle(target->cream1Pos.Get(), "Cement");
    bool all = true;
    for (bool done : w_shovel_IsDone) all = all && done;
    if (!all) {
        return TrowelTo(kTrowelRest, [this] {
            if (w_shovel_Tutorial) w_shovel_Tutorial->StartTutorial();
            // Only on arrival at the rest place, where the next dip starts. Until then the state
            // is None and a press does not scoop.
            w_currentShovelState = ShovelState::Down;
        });
    }
    // All bricks are done: the trowel takes no more touches while it and the bucket leave.
    trowelTouchable_ = false;
    TweenManager::TweenMoveVelocity(w_bucketObj->GetTransform(), Child(w_bucketPos, 0)->Position(), kVelocity, false);
    // The end of the session hangs on the trowel's exit alone; the bucket's move has no callback.
    TweenManager::TweenMoveVelocity(w_shovel->GetTransform(), Child(w_shovelPos, kTrowelOff)->Position(), kVelocity,
                                    false)
        .OnComplete([this] {
            if (w_shovel_Tutorial) w_shovel_Tutorial->StopTutorial();
            SetActive(session1.Get(), false);
            // Called last, with the session already hidden, because the listener resumes the brick
            // list.
            if (OnComplete) OnComplete();
        });
}

// Moves from wherever the trowel is now, so it serves both after a miss and after a throw.
// onArrived may change the state, so touches follow the old state until then.
void Lv3_Session1::TrowelTo(int place, std::function<void()> onArrived) {
    TweenManager::TweenMoveVelocity(w_shovel->GetTransform(), Child(w_shovelPos, place)->Position(), kVelocity, false)
        .SetEase(engine::Ease::OutBack)
        .OnComplete(std::move(onArrived));
}

void Lv3_Session1::ShowOutlines(bool show) {
    // With show false all outlines go off; with true, those of finished bricks stay hidden.
    for (int i = 0; i < kBricks; ++i) SetChildActive(dashline.Get(), i, show && !w_shovel_IsDone[size_t(i)]);
}

}  // namespace Level3
