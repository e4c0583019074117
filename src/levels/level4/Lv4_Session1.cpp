/*
 * Runs the mixing and plastering steps as a chain in which each movement's completion callback
 * starts the next step. Setup begins the chain, the pop-up steps follow from OpenPopUp to
 * ClosePopUp, and StartPlastering then opens a loop of StartPart, Scoop, ShovelDrag and ShovelUp
 * that repeats until w_currentOrder reaches kParts. Pointer events on the plastering shovel are
 * filtered by w_currentShovelState, which tells what the shovel is waiting for, and by
 * shovelMoving_, which is set while a tween owns it. Tween callbacks go through Guard, which ties
 * them to the current run_, so calling Setup again silences whatever the earlier run still had
 * pending.
 */
#include "src/levels/level4/Lv4_Session1.h"

#include <algorithm>
#include <utility>

#include "engine/reflect/Reflector.h"
#include "engine/resource/AssetFaults.h"
#include "src/gameplay/AuthoredCounts.h"
#include "engine/tween/Tweens.h"
#include "src/audio/AudioPlayer.h"
#include "src/audio/SoundPlayer.h"
#include "src/common/AnimationSheetManager.h"
#include "src/common/DelayCallMaster.h"
#include "src/common/Master.h"
#include "src/common/ParticleSystemCallMaster.h"
#include "src/common/PointerWorld.h"
#include "src/common/TweenManager.h"
#include "src/gameplay/ChildActivation.h"
#include "src/levels/level4/Lv4_Gameplay.h"
#include "src/levels/level4/Lv4_Session0.h"
#include "src/ui/TutorialManager.h"

namespace Level4 {

namespace {

using Type = engine::EventTriggerType;
using Zav::Common::DelayCallMaster;
using Zav::Common::Master;

// Speed for the moves made by velocity, whose duration therefore depends on the distance. The dip
// into the bucket uses kScoopSpeed instead, half as fast.
constexpr float kSpeed = 20;
constexpr float kScoopSpeed = 10;
constexpr float kPopUpSeconds = 0.5f;
// Alpha of the cement picture from Setup until the water lands, when Pour fades it to 1.
constexpr float kUnmixedAlpha = 0.5f;
constexpr float kFadeSeconds = 0.7f;
constexpr float kTipAngle = 55;
constexpr float kTipSeconds = 0.5f;
// Shared by the sinking water and the growing stream in Pour, so both start together, halfway
// through the 0.5 second tip.
constexpr float kPourDelay = 0.25f;
constexpr float kWaterDrop = -40;
constexpr float kWaterDropSeconds = 1;
constexpr float kStreamScale = 1.4f;
constexpr float kStreamSeconds = 0.7f;
constexpr float kStreamEndDelay = 0.5f;
constexpr float kStreamEndSeconds = 0.5f;
constexpr float kSplashFps = 7;
constexpr float kScoopSeconds = 0.3f;
constexpr float kScoopAngle = -60;
// The load left on the shovel never shrinks below this share while the part is bare.
constexpr float kLoadFloor = 0.2f;
constexpr float kShovelHintDelay = 4;
constexpr float kCompleteDelay = 1.5f;

// The instance can be null, so callers test the result before using it.
Tutorial::TutorialManager* Hints() { return Tutorial::TutorialManager::Instance(); }

}  // namespace

// Only the authored references are registered. The order, the state, the flags and the run number
// stay out, since Setup gives them their starting values.
void Lv4_Session1::Reflect(engine::Reflector& r) {
    r.Field("session1", session1);
    r.Field("w_bucketObjTrans", w_bucketObjTrans);
    r.Field("w_cementInBucketImage", w_cementInBucketImage);
    r.Field("w_bucketEffectPar", w_bucketEffectPar);
    r.Field("w_shovelTrans", w_shovelTrans);
    r.Field("w_cementOnShovel", w_cementOnShovel);
    r.Field("w_shovelTip", w_shovelTip);
    r.Field("scratchManager", scratchManager);
    r.Field("w_bucketPos", w_bucketPos);
    r.Field("w_shovelPos", w_shovelPos);
    r.Field("frameBg", frameBg);
    r.Field("m_cementBucket", m_cementBucket);
    r.Field("m_cementImage", m_cementImage);
    r.Field("m_lastCementImage", m_lastCementImage);
    r.Field("m_rotateEffectImage", m_rotateEffectImage);
    r.Field("m_cementBucketDetectArea", m_cementBucketDetectArea);
    r.Field("m_waterBucketObjTrans", m_waterBucketObjTrans);
    r.Field("m_waterInBucket0", m_waterInBucket0);
    r.Field("m_waterBucketPos", m_waterBucketPos);
    r.Field("m_waterInBucket1", m_waterInBucket1);
    r.Field("m_waterInBucketEffectImage", m_waterInBucketEffectImage);
    r.Field("m_shovelDetectArea", m_shovelDetectArea);
    r.Field("m_shovelTrans", m_shovelTrans);
    r.Field("m_shovelEffectParticle", m_shovelEffectParticle);
    r.Field("m_shovelPos", m_shovelPos);
    r.Field("m_shovelTutorialPos", m_shovelTutorialPos);
    r.Field("gameplay", gameplay);
    r.Field("session0", session0);
}

// The counts follow from the indexes passed to Child: places 0 to 3 of the plastering shovel need
// four children, and places 0 to 2 of the water bucket need three. A new place used in code needs
// its count raised here too.
void Lv4_Session1::Validate(engine::AssetFaults& faults) const {
    CheckCount(faults, "scratchManager", kParts, "plaster part", scratchManager.size(), "surface");
    CheckChildCount(faults, "w_bucketPos", 2, "bucket place", w_bucketPos.Get());
    CheckChildCount(faults, "w_shovelPos", 4, "shovel place", w_shovelPos.Get());
    CheckChildCount(faults, "m_waterBucketPos", 3, "water bucket place", m_waterBucketPos.Get());
    CheckChildCount(faults, "m_shovelPos", 2, "stirring shovel place", m_shovelPos.Get());
    CheckChildCount(faults, "m_shovelTutorialPos", 2, "hint end", m_shovelTutorialPos.Get());
}

// The surface holds a listener that captures this object, so it has to be removed before the
// object goes. The blink hint was also built with a pointer to this session.
void Lv4_Session1::OnDestroy() {
    Unsubscribe();
    w_shovel_Tutorial.reset();
}

// Puts everything back to the start and sends the cement bucket in; it can be called again for a
// new run. Raising run_ comes first, so callbacks wrapped during the previous run no longer pass
// Guard while the state is being reset.
void Lv4_Session1::Setup() {
    ++run_;
    plastering_ = false;
    shovelMoving_ = false;
    w_currentOrder = 0;
    w_currentShovelState = ShovelState::None;
    // Dropping the old controller makes WaterDrag() null again until the bucket has arrived in
    // this run.
    waterDrag_.reset();
    Unsubscribe();
    if (session1) session1->SetActive(true);
    SetActive(frameBg.Get(), false);
    if (m_cementImage && gameplay && gameplay->sources && !gameplay->sources->mixCement2.empty())
        m_cementImage->SetSprite(gameplay->sources->mixCement2.front());
    if (m_cementImage) Master::ChangeAlpha(m_cementImage.Get(), kUnmixedAlpha);
    if (m_lastCementImage) Master::ChangeAlpha(m_lastCementImage.Get(), 0);
    SetActive(m_rotateEffectImage.Get(), false);
    SetActive(m_waterBucketObjTrans.Get(), false);
    // The shovel is placed at its starting point while hidden, so that BringStirShovel can later
    // move it from there without giving a start position.
    if (engine::Transform* start = Child(m_shovelPos, 0); start && m_shovelTrans) {
        m_shovelTrans->SetPosition(start->Position());
        SetActive(m_shovelTrans.Get(), false);
    }
    if (engine::Transform* off = Child(w_shovelPos, 0); off && w_shovelTrans) {
        w_shovelTrans->SetPosition(off->Position());
        SetActive(w_shovelTrans.Get(), false);
    }
    // Zero scale is how an empty shovel is shown; Scoop sets it to 1 and Progress shrinks it.
    if (w_cementOnShovel) w_cementOnShovel->SetLocalScale({0, 0, 0});
    for (const auto& surface : scratchManager) {
        if (!surface) continue;
        SetActive(surface.Get(), false);
        // The shovel owns the pointer; a part takes only the strokes at its blade.
        surface->SetInputEnabled(false);
    }
    engine::Transform* from = Child(w_bucketPos, 0);
    engine::Transform* to = Child(w_bucketPos, 1);
    // Missing scene pieces skip the animation but not the step. The same pattern is used by the
    // pop-up steps below, which go straight on to a later step when they lack something.
    if (!w_bucketObjTrans || !from || !to) return OpenPopUp();
    TweenManager::TweenMoveVelocity(w_bucketObjTrans.Get(), from->Position(), to->Position(), kSpeed, false)
        .SetEase(engine::Ease::OutBack)
        .OnComplete(Guard([this] { OpenPopUp(); }));
}

// Grows the pop-up out of the cement bucket: it starts at the bucket's position with zero scale,
// while moving to the centre. Both tweens last kPopUpSeconds, so waiting for the scale alone is
// enough before the water is brought. Without a frame the mixing is left out altogether.
void Lv4_Session1::OpenPopUp() {
    engine::RectTransform* frame = frameBg.Get();
    if (!frame) return StartPlastering();
    frame->GetGameObject()->SetActive(true);
    if (w_bucketObjTrans) frame->SetPosition(w_bucketObjTrans->Position());
    TweenManager::TweenMoveTime(frame, {0, 0, 0}, kPopUpSeconds);
    TweenManager::TweenScaleTime(frame, {0, 0, 0}, {1, 1, 1}, kPopUpSeconds).OnComplete(Guard([this] { BringWater(); }));
}

void Lv4_Session1::BringWater() {
    engine::RectTransform* bucket = m_waterBucketObjTrans.Get();
    engine::Transform* from = Child(m_waterBucketPos, 0);
    engine::Transform* rest = Child(m_waterBucketPos, 1);
    if (!bucket || !from || !rest) return BringStirShovel();
    bucket->GetGameObject()->SetActive(true);
    // Pour leaves the bucket tipped by kTipAngle when it goes off, so a new run has to set it
    // upright.
    bucket->SetLocalEulerAngles({0, 0, 0});
    SetActive(m_waterInBucket0.Get(), true);
    SetActive(m_waterInBucket1.Get(), false);
    TweenManager::TweenMoveVelocity(bucket, from->Position(), rest->Position(), kSpeed, false)
        .SetEase(engine::Ease::OutBack)
        .OnComplete(Guard([this, bucket] {
            // The drag controller is created only on arrival, so the child cannot take the bucket
            // while the tween is still moving it.
            auto* trigger = bucket->GetComponent<engine::EventTrigger>();
            glm::vec2 place = m_cementBucketDetectArea ? glm::vec2(m_cementBucketDetectArea->Position()) : glm::vec2(0);
            // A missed drop puts the bucket back at its rest place at once, ready to be taken again.
            waterDrag_ = std::make_shared<DragTo>(std::vector<engine::EventTrigger*>{trigger},
                                                  m_cementBucketDetectArea.Get(), std::vector<glm::vec2>{place});
            waterDrag_->isResetPos = false;
            waterDrag_->OnPointerDown = [](int) {
                if (Tutorial::TutorialManager* hints = Hints()) hints->StopPointer();
            };
            waterDrag_->OnPointerUp = [this](int, bool inside, int) { WaterReleased(inside); };
            // Nothing has been dropped yet; the path of a missed drop is used because it also
            // starts the pointer hint from the bucket to the drop area.
            WaterReleased(false);
        }));
}

// Decides what a release of the water bucket leads to: inside the area it pours, otherwise the
// bucket gets its normal scale back and the hint is started again. The hint was stopped when the
// bucket was pressed.
void Lv4_Session1::WaterReleased(bool inside) {
    if (inside) return Pour();
    // The fail sound and the return to rest are the controller's.
    if (m_waterBucketObjTrans) m_waterBucketObjTrans->SetLocalScale({1, 1, 1});
    if (Tutorial::TutorialManager* hints = Hints(); hints && m_waterBucketObjTrans && m_cementBucketDetectArea)
        hints->StartPointer(m_waterBucketObjTrans->Position(), m_cementBucketDetectArea->Position(),
                            GameplayBase::delayTimeTutorial);
}

void Lv4_Session1::Pour() {
    // Locking comes before the tweens, because from here on they move the bucket and not the
    // finger. WaterReleased reaches this only through the controller, so waterDrag_ is set.
    waterDrag_->isLock = true;
    if (m_cementBucket) ParticleSystemCallMaster::PlayParticle(m_cementBucket.Get(), "Big star up");
    engine::RectTransform* bucket = m_waterBucketObjTrans.Get();
    bucket->SetLocalScale({1, 1, 1});
    engine::Transform* pouring = Child(m_waterBucketPos, 2);
    engine::RectTransform* stream = m_waterInBucket1.Get();
    if (!pouring || !stream) return BringStirShovel();
    stream->GetGameObject()->SetActive(true);
    // With the pivot in the upper right corner the stream grows from the bucket's side downwards.
    Master::SetPivot(stream, {1, 1});
    stream->SetLocalScale({0, 0, 0});
    TweenManager::TweenMoveVelocity(bucket, pouring->Position(), kSpeed, false).OnComplete(Guard([this, bucket, stream] {
        TweenManager::TweenRotate(bucket, {0, 0, kTipAngle}, kTipSeconds);
        if (m_waterInBucket0)
            TweenManager::TweenMoveAnchorTime(m_waterInBucket0.Get(), {0, kWaterDrop}, kWaterDropSeconds).SetDelay(kPourDelay);
        TweenManager::TweenScale(stream, kStreamScale, kStreamSeconds)
            .SetDelay(kPourDelay)
            .OnComplete(Guard([this, bucket, stream] {
                // The handle is captured by value in the next callback, which needs it to stop
                // this animation after the stream has run out.
                engine::RoutineHandle splash;
                SetActive(m_waterInBucketEffectImage.Get(), true);
                if (m_waterInBucketEffectImage && gameplay && gameplay->sources)
                    splash = AnimationSheet::AnimationSheetManager::PlayAnimationFPS(
                        m_waterInBucketEffectImage.Get(), gameplay->sources->waveSprite, kSplashFps, this);
                if (m_cementImage) TweenManager::TweenChangeAlphaImage(m_cementImage.Get(), 1, kFadeSeconds);
                // Moving the pivot to the opposite corner makes the stream shrink towards its
                // lower end, as if the last water were falling, instead of drawing back up.
                Master::SetPivot(stream, {0, 0});
                TweenManager::TweenScale(stream, 0, kStreamEndSeconds)
                    .SetDelay(kStreamEndDelay)
                    .OnComplete(Guard([this, bucket, splash] {
                        AnimationSheet::AnimationSheetManager::StopAnimation(this, splash);
                        SetActive(m_waterInBucketEffectImage.Get(), false);
                        engine::Transform* off = Child(m_waterBucketPos, 0);
                        if (!off) return BringStirShovel();
                        TweenManager::TweenMoveVelocity(bucket, off->Position(), kSpeed, false)
                            .OnComplete(Guard([this, bucket] {
                                bucket->GetGameObject()->SetActive(false);
                                BringStirShovel();
                            }));
                    }));
            }));
    }));
}

// The shovel comes in behind its siblings with the first sprite. StartStirring then swaps to the
// second sprite and puts it in front, where it can be stirred.
void Lv4_Session1::BringStirShovel() {
    engine::RectTransform* shovel = m_shovelTrans.Get();
    engine::Transform* place = Child(m_shovelPos, 1);
    if (!shovel || !place) return ClosePopUp();
    shovel->GetGameObject()->SetActive(true);
    if (m_shovelEffectParticle) m_shovelEffectParticle->Stop();
    const auto* sprites = gameplay && gameplay->sources ? &gameplay->sources->shovelSprite : nullptr;
    auto* picture = shovel->GetComponent<engine::Image>();
    if (picture && sprites && !sprites->empty()) picture->SetSprite(sprites->front());
    shovel->SetAsFirstSibling();
    TweenManager::TweenMoveVelocity(shovel, place->Position(), kSpeed, false).OnComplete(Guard([this] { StartStirring(); }));
}

// Hands the scene pieces to the stirring sequence, which from then on reports through its two
// callbacks. The shovel is used without a test because BringStirShovel, the only caller, has
// already made sure it exists.
void Lv4_Session1::StartStirring() {
    engine::RectTransform* shovel = m_shovelTrans.Get();
    const auto* sources = gameplay ? gameplay->sources.get() : nullptr;
    auto* picture = shovel->GetComponent<engine::Image>();
    if (picture && sources && sources->shovelSprite.size() > 1) picture->SetSprite(sources->shovelSprite[1]);
    shovel->SetAsLastSibling();
    SetActive(m_rotateEffectImage.Get(), true);
    StirSequence::Pieces pieces;
    pieces.shovel = shovel->GetComponent<engine::EventTrigger>();
    pieces.area = m_shovelDetectArea;
    pieces.hintEnds = m_shovelTutorialPos;
    if (sources) {
        pieces.animations = {{m_cementImage, sources->mixCement2, 6}, {m_rotateEffectImage, sources->mixCement1, 5}};
    }
    pieces.particle = m_shovelEffectParticle;
    pieces.mixedAt = m_cementBucket;
    // Both callbacks are set before Reset and Start, so nothing the sequence reports after
    // starting can be missed.
    stir_.OnMixed = Guard([this] { Mixed(); });
    stir_.OnDone = Guard([this] { ClosePopUp(); });
    stir_.Reset(std::move(pieces));
    stir_.Start();
}

// Besides fading in the mixed picture in the pop-up, this changes the bucket beside the egg, so
// the plastering shovel later scoops from cement that looks mixed.
void Lv4_Session1::Mixed() {
    if (m_lastCementImage) TweenManager::TweenChangeAlphaImage(m_lastCementImage.Get(), 1, kFadeSeconds);
    if (w_cementInBucketImage && gameplay && gameplay->sources)
        w_cementInBucketImage->SetSprite(gameplay->sources->lastCementSprite);
}

// Reverses OpenPopUp by shrinking the frame back into the cement bucket. The frame is hidden only
// once the tween has ended, and plastering starts after that. The hint is stopped first because
// this is also reached when the stirring was skipped.
void Lv4_Session1::ClosePopUp() {
    if (Tutorial::TutorialManager* hints = Hints()) hints->StopPointer();
    engine::RectTransform* frame = frameBg.Get();
    if (!frame) return StartPlastering();
    if (w_bucketObjTrans) TweenManager::TweenMoveTime(frame, w_bucketObjTrans->Position(), kPopUpSeconds, false);
    TweenManager::TweenScaleTime(frame, {1, 1, 0}, {0, 0, 0}, kPopUpSeconds).OnComplete(Guard([this] {
        SetActive(frameBg.Get(), false);
        StartPlastering();
    }));
}

// Wires the shovel to the pointer and brings it to its rest place, where the first part begins.
// Without a shovel the session stops here.
void Lv4_Session1::StartPlastering() {
    engine::RectTransform* shovel = w_shovelTrans.Get();
    if (!shovel) return;
    w_shovel_Tutorial = std::make_unique<Tutorial::TutorialBlink>(this, shovel, kShovelHintDelay,
                                                                  Tutorial::TutorialBlink::Type::Scale);
    w_currentOrder = 0;
    shovel->GetGameObject()->SetActive(true);
    if (auto* trigger = shovel->GetComponent<engine::EventTrigger>()) {
        // Each run passes through here, so old listeners are removed first; otherwise a second run
        // would call ShovelDown twice for one press. This clears every listener of these three
        // types on the trigger, not just the ones added below.
        Master::RemoveAllEventTriggerListener(trigger, Type::PointerDown);
        Master::RemoveAllEventTriggerListener(trigger, Type::PointerUp);
        Master::RemoveAllEventTriggerListener(trigger, Type::Drag);
        Master::AddEventTriggerListener(trigger, Type::PointerDown, [this](engine::PointerEventData& e) { ShovelDown(e); });
        Master::AddEventTriggerListener(trigger, Type::Drag, [this](engine::PointerEventData& e) { ShovelDrag(e); });
        Master::AddEventTriggerListener(trigger, Type::PointerUp, [this](engine::PointerEventData&) { ShovelUp(); });
    }
    // ShovelReady() still stays false until the shovel has arrived, because MoveShovel sets
    // shovelMoving_.
    plastering_ = true;
    MoveShovel(1, [this] { StartPart(); });
}

// Prepares part w_currentOrder and waits for a tap: the shovel is empty, the state is Down, and
// only the next press can lead to Scoop. It runs once the shovel is at rest, at the start and
// after each finished part but the last.
void Lv4_Session1::StartPart() {
    if (w_shovel_Tutorial) w_shovel_Tutorial->StartTutorial();
    if (w_cementOnShovel) w_cementOnShovel->SetLocalScale({0, 0, 0});
    w_currentShovelState = ShovelState::Down;
    if (session0) session0->ShowDashedLine(w_currentOrder);
    engine::ScratchSurface* surface = Surface(w_currentOrder);
    if (!surface) return;
    // Removing the previous listener first keeps listened_ and progressToken_ a matching pair,
    // which Unsubscribe depends on.
    Unsubscribe();
    listened_ = surface;
    progressToken_ = surface->OnErasedFractionChanged().AddListener([this](float erased) { Progress(erased); });
    surface->GetGameObject()->SetActive(true);
    surface->SetEnabled(false);
    // The surface has its size only once the frame has laid it out.
    StartRoutine(DelayCallMaster::WaitForFrame(Guard([ref = engine::Ref<engine::ScratchSurface>(surface)] {
        if (!ref) return;
        ref->SetEnabled(true);
        ref->Fill();
        ref->SetMode(engine::ScratchSurface::Mode::Restore);
    })));
}

// Sizes the load by the share still bare plus kLoadFloor, capped at 1. With 0.9 bare the sum is
// 1.1 and the load stays full; with 0.5 bare it is 0.7. The state test ignores changes reported
// while the surface is being filled, when the state is Down and the shovel must look empty.
void Lv4_Session1::Progress(float erased) {
    if (w_currentShovelState != ShovelState::Drag || !w_cementOnShovel) return;
    float load = std::clamp(erased + kLoadFloor, 0.f, 1.f);
    w_cementOnShovel->SetLocalScale({load, load, load});
}

// A press does one of two things: in state Down it starts the scoop, and in state Drag it only
// takes hold of the shovel for plastering. Presses during a movement are dropped.
void Lv4_Session1::ShovelDown(engine::PointerEventData& eventData) {
    if (!plastering_ || shovelMoving_) return;
    if (SoundPlayer* sounds = AudioPlayer::SoundGlobalI()) sounds->PlayNotiSound();
    if (w_shovel_Tutorial) w_shovel_Tutorial->StopTutorial();
    // The offset keeps the shovel from jumping to the finger. With the shovel at (3, 1) and the
    // finger at (2, 0.5) it is (1, 0.5), so moving the finger to (4, 2) puts the shovel at (5,
    // 2.5). It is taken before the state test, so a finger held through the scoop can go on
    // dragging. Using the shovel's own z makes the z offset zero.
    if (auto pointer = Zav::ActionLib::PointerWorld(eventData))
        w_shovelDeltaVt = w_shovelTrans->Position() - glm::vec3(*pointer, w_shovelTrans->Position().z);
    if (w_currentShovelState != ShovelState::Down) return;
    // None marks the scoop as under way, so neither a press nor a drag is acted on until the lift
    // has finished.
    w_currentShovelState = ShovelState::None;
    Scoop();
}

// Dips the shovel into the bucket, fills it there and lifts it to its carrying place, after which
// it can be dragged.
void Lv4_Session1::Scoop() {
    engine::RectTransform* shovel = w_shovelTrans.Get();
    // Index 1 draws the shovel beneath the later siblings while it dips; it returns to the front
    // after the lift.
    if (shovel->Parent()) shovel->SetSiblingIndex(1);
    MoveShovel(2, [this, shovel] {
        if (w_bucketEffectPar) w_bucketEffectPar->Play();
        if (w_cementOnShovel) w_cementOnShovel->SetLocalScale({1, 1, 1});
        engine::Transform* carry = Child(w_shovelPos, 3);
        if (!carry) return;
        // MoveShovel cleared this flag just before calling back, so it is set again for the lift,
        // which runs on its own tweens.
        shovelMoving_ = true;
        // The tilt stays while the part is plastered and is undone in ShovelUp before the next
        // part.
        TweenManager::TweenRotate(shovel, {0, 0, 0}, {0, 0, kScoopAngle}, kScoopSeconds);
        TweenManager::TweenMoveTime(shovel, carry->Position(), kScoopSeconds, false).OnComplete(Guard([this, shovel] {
            shovelMoving_ = false;
            shovel->SetAsLastSibling();
            if (w_shovel_Tutorial) w_shovel_Tutorial->StartTutorial();
            w_currentShovelState = ShovelState::Drag;
        }));
    });
}

// Follows the finger and plasters under the blade. The shovel is moved before the stroke, so the
// stroke lands at the new position of the tip and not the one from the previous event. If no tip
// is assigned, the shovel's own position is used.
void Lv4_Session1::ShovelDrag(engine::PointerEventData& eventData) {
    if (w_currentShovelState != ShovelState::Drag || shovelMoving_) return;
    auto pointer = Zav::ActionLib::PointerWorld(eventData);
    if (!pointer) return;
    engine::RectTransform* shovel = w_shovelTrans.Get();
    shovel->SetPosition({pointer->x + w_shovelDeltaVt.x, pointer->y + w_shovelDeltaVt.y, shovel->Position().z});
    if (engine::ScratchSurface* surface = Surface(w_currentOrder))
        surface->StrokeAtWorld(w_shovelTip ? w_shovelTip->Position() : shovel->Position());
}

// Judges the part when the finger lifts. There are three outcomes: all parts done, so shovel and
// bucket leave; part not done, so the shovel returns to its carrying place with the state still
// Drag; or part done, so the shovel goes to rest for the next one.
void Lv4_Session1::ShovelUp() {
    if (w_currentShovelState != ShovelState::Drag || shovelMoving_) return;
    engine::ScratchSurface* surface = Surface(w_currentOrder);
    if (surface) surface->EndStroke();
    // Strokes lower the erased fraction, so less is better: at 0.29 bare the part is done, at
    // exactly 0.3 it is not. The stroke is ended before the fraction is read. A missing surface
    // counts as not done.
    bool done = surface && surface->ErasedFraction() < kDoneBare;
    if (done) PartEnded();
    // PartEnded has already raised the order, so after the third part it is 3 and equals kParts.
    if (w_currentOrder >= kParts) {
        plastering_ = false;
        engine::Transform* bucketOff = Child(w_bucketPos, 0);
        if (bucketOff && w_bucketObjTrans)
            TweenManager::TweenMoveVelocity(w_bucketObjTrans.Get(), bucketOff->Position(), kSpeed, false);
        MoveShovel(0, [this] {
            if (!scratchManager.empty() && scratchManager.front())
                ParticleSystemCallMaster::PlayParticle(scratchManager.front()->GetTransform()->Parent(), "Big star bling",
                                                       {0.5f, 0.5f}, {0, 0});
            // The wait runs on the gameplay script and not on this session, so OnComplete is
            // reported only when gameplay is assigned. Guard still cancels it if the session is
            // destroyed or set up again during the delay.
            if (Lv4_Gameplay* script = gameplay.Get())
                script->StartRoutine(DelayCallMaster::WaitAndDoIE(kCompleteDelay, Guard([this] {
                    if (OnComplete) OnComplete();
                })));
        });
        return;
    }
    // No new scoop is needed here: the load keeps its size, and the next press takes the shovel up
    // again.
    if (!done) {
        MoveShovel(3, [this] {
            if (w_shovel_Tutorial) w_shovel_Tutorial->StartTutorial();
        });
        return;
    }
    w_shovelTrans->SetLocalEulerAngles({0, 0, 0});
    MoveShovel(1, [this] { StartPart(); });
}

// Closes the current part and advances the order. It must run in state Drag with w_currentOrder
// still naming the finished part, since the surface is looked up before the increment. Because the
// state is still Drag when Clear is called, a change reported then would resize the load if the
// listener were still attached.
void Lv4_Session1::PartEnded() {
    if (w_shovel_Tutorial) w_shovel_Tutorial->StopTutorial();
    // The finished part hears no more of its surface, so a later stroke there changes nothing here.
    Unsubscribe();
    if (engine::ScratchSurface* surface = Surface(w_currentOrder)) {
        surface->Clear();
        ParticleSystemCallMaster::PlayParticle(surface->GetTransform(), "Big star up");
    }
    if (SoundPlayer* sounds = AudioPlayer::SoundGlobalI()) sounds->PlaySuccessSound();
    w_currentShovelState = ShovelState::None;
    ++w_currentOrder;
}

// The flag is cleared before arrived runs, so the callback may start another move at once. If the
// place or the shovel is missing, nothing moves and arrived is not called.
void Lv4_Session1::MoveShovel(int place, std::function<void()> arrived) {
    engine::Transform* to = Child(w_shovelPos, place);
    engine::RectTransform* shovel = w_shovelTrans.Get();
    if (!to || !shovel) return;
    shovelMoving_ = true;
    // Place 2 is approached slowly and without easing; places 1 and 3 overshoot a little and
    // settle; place 0 is left for at full speed.
    float speed = place == 2 ? kScoopSpeed : kSpeed;
    auto tween = TweenManager::TweenMoveVelocity(shovel, to->Position(), speed, false);
    if (place == 1 || place == 3) tween.SetEase(engine::Ease::OutBack);
    tween.OnComplete(Guard([this, arrived = std::move(arrived)] {
        shovelMoving_ = false;
        if (arrived) arrived();
    }));
}

// Can be called repeatedly: after the first call listened_ is null and nothing is removed twice.
// If the surface has been destroyed in the meantime, only the stored token is dropped.
void Lv4_Session1::Unsubscribe() {
    if (listened_) listened_->OnErasedFractionChanged().RemoveListener(progressToken_);
    listened_ = nullptr;
    progressToken_ = {};
}

// Only hides the session. It does not raise run_, so pending callbacks still count as current
// until Setup is called again.
void Lv4_Session1::CloseSession() {
    if (session1) session1->SetActive(false);
}

// Gives null for an index outside the list, such as CurrentOrder() after the last part, so callers
// must test the result.
engine::ScratchSurface* Lv4_Session1::Surface(int part) const {
    return part >= 0 && part < int(scratchManager.size()) ? scratchManager[size_t(part)].Get() : nullptr;
}

// Gives null for a missing parent or an index out of range, which lets each step choose its own
// fallback.
engine::Transform* Lv4_Session1::Child(const engine::Ref<engine::Transform>& parent, int index) const {
    return parent && index >= 0 && index < parent->ChildCount() ? parent->GetChild(index) : nullptr;
}

// Wraps a callback so that it runs only if this object still exists and no new Setup has happened
// since the wrapping. A callback wrapped in run 1 is skipped once run_ is 2. The run number is
// copied at wrapping time, and any new delayed step that captures this should be wrapped the same
// way.
std::function<void()> Lv4_Session1::Guard(std::function<void()> f) {
    return [self = engine::Ref<Lv4_Session1>(this), run = run_, f = std::move(f)] {
        if (self && self->run_ == run) f();
    };
}

}  // namespace Level4
