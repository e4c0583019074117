/*
 * Turns pointer strokes on the line's touch area into knife movement and a filling line, then
 * sends the two halves flying apart once the line is full. Setup resets the scene and registers
 * the listeners, which feed Press, BeginDrag, DragTo, EndDrag and Release. A stroke measures its
 * own progress in delta, counted from startPos, and Release stores the reached fill in currentFill
 * so that the next stroke adds to it. After isCompleteCut is set, further strokes change nothing.
 * OnCutComplete fires at that moment, OnComplete only when the halves have landed.
 */
#include "src/levels/level1/Lv1_Session1.h"

#include "engine/core/Log.h"
#include "engine/reflect/Reflector.h"
#include "src/audio/AudioPlayer.h"
#include "src/audio/SoundPlayer.h"
#include "src/common/Master.h"
#include "src/common/PointerWorld.h"
#include "src/common/TweenManager.h"
#include "src/levels/level1/ChildAt.h"
#include "src/ui/TutorialManager.h"

namespace Level1 {

namespace {

using engine::EventTriggerType;
using Zav::Common::Master;

Tutorial::TutorialManager* Hand() { return Tutorial::TutorialManager::Instance(); }

// Calls handle with the pointer in world units, when there is a camera to place it.
template <class Handler>
Master::TriggerCallback AtPointer(Handler handle) {
    // The callback keeps its own copy of handle, because it is called long after AtPointer has
    // returned.
    return [handle](engine::PointerEventData& data) {
        if (auto at = Zav::ActionLib::PointerWorld(data)) handle(*at);
    };
}

// A half's flight from child 0 to child 1 of its marks, turning from start to upright.
engine::Tween Fly(engine::RectTransform* half, const engine::Transform* marks, float start, engine::RotateMode mode) {
    engine::Transform* from = ChildAt(marks, 0);
    engine::Transform* to = ChildAt(marks, 1);
    // With a half or a mark missing nothing moves, and the empty tween tells the caller there is
    // no end to wait for.
    if (!half || !from || !to) return {};
    // Move and turn share animTime, so the end of the returned turn also stands for the end of the
    // move.
    TweenManager::TweenMoveTime(half, from->Position(), to->Position(), Lv1_Session1::animTime, false);
    return TweenManager::TweenRotate(half, {0, 0, start}, {0, 0, 0}, Lv1_Session1::animTime, mode);
}

}  // namespace

void Lv1_Session1::Reflect(engine::Reflector& r) {
    r.Field("session1", session1, engine::FieldFlags::Required);
    r.Field("piece0", piece0, engine::FieldFlags::Required);
    r.Field("piece1", piece1, engine::FieldFlags::Required);
    r.Field("posP0", posP0, engine::FieldFlags::Required);
    r.Field("posP1", posP1, engine::FieldFlags::Required);
    r.Field("line", line, engine::FieldFlags::Required);
    r.Field("mainLine", mainLine, engine::FieldFlags::Required);
    r.Field("arrow", arrow, engine::FieldFlags::Required);
    r.Field("pointer", pointer, engine::FieldFlags::Required);
}

void Lv1_Session1::OnDestroy() { ParticleSystemCallMaster::RemoveParticle(cutPar); }

bool Lv1_Session1::Setup() {
    if (!session1 || !line || !mainLine || !pointer) {
        engine::Log::Warning("Lv1_Session1: the line or the knife is missing; the cut is skipped");
        return false;
    }
    session1->SetActive(true);
    if (piece0) piece0->GetGameObject()->SetActive(false);
    if (piece1) piece1->GetGameObject()->SetActive(false);
    if (line) line->GetGameObject()->SetActive(true);
    if (arrow) arrow->SetActive(true);
    if (mainLine) mainLine->SetFillAmount(0);
    currentFill = 0;
    isCompleteCut = false;
    Listen();
    ShowHand(0);
    return true;
}

void Lv1_Session1::Listen() {
    engine::EventTrigger* area = line.Get();
    // Clearing these event types first lets Setup run again without leaving two copies of each
    // handler on the line.
    for (auto type : {EventTriggerType::PointerDown, EventTriggerType::PointerUp, EventTriggerType::BeginDrag,
                      EventTriggerType::EndDrag, EventTriggerType::Drag})
        Master::RemoveAllEventTriggerListener(area, type);
    Master::AddEventTriggerListener(area, EventTriggerType::PointerDown,
                                    AtPointer([this](glm::vec2 at) { Press(at); }));
    Master::AddEventTriggerListener(area, EventTriggerType::BeginDrag,
                                    AtPointer([this](glm::vec2 at) { BeginDrag(at); }));
    Master::AddEventTriggerListener(area, EventTriggerType::Drag, AtPointer([this](glm::vec2 at) { DragTo(at); }));
    Master::AddEventTriggerListener(area, EventTriggerType::EndDrag, [this](engine::PointerEventData&) { EndDrag(); });
    Master::AddEventTriggerListener(area, EventTriggerType::PointerUp,
                                    [this](engine::PointerEventData&) { Release(); });
}

// The first glide plays at once; after each glide the next waits for a pause of the child's.
void Lv1_Session1::ShowHand(float delay) {
    Tutorial::TutorialManager* hand = Hand();
    if (!hand || !line) return;
    float x = line->GetTransform()->Position().x;
    glm::vec3 top{x, kHandTop, 0};
    glm::vec3 bottom{x, kHandBottom, 0};
    // A positive delay leaves the waiting to the hand manager; zero plays now and asks for a
    // callback, which comes back here with 4.
    if (delay > 0) return hand->StartPointer(top, bottom, delay);
    // The callback tests the Ref instead of relying on this, as the session may be gone by the
    // time the glide ends. The isCompleteCut test keeps a late callback from bringing the hand
    // back after the cut.
    engine::Ref<Lv1_Session1> self = this;
    hand->StartPointer(top, bottom, [self] {
        if (self && !self->isCompleteCut) self->ShowHand(4);
    });
}

void Lv1_Session1::Press(glm::vec2 at) {
    if (Tutorial::TutorialManager* hand = Hand()) hand->StopPointer();
    if (isCompleteCut) return;
    // Progress counts from where the finger goes down, so a stroke may begin anywhere on the touch
    // area. Only delta is zeroed; currentFill still holds the earlier strokes.
    startPos = at.y;
    delta = 0;
}

void Lv1_Session1::BeginDrag(glm::vec2 at) {
    if (isCompleteCut) return;
    MoveKnife(at);
    // An effect left from an earlier stroke is removed before its handle is overwritten, since
    // afterwards nothing here could reach it.
    ParticleSystemCallMaster::RemoveParticle(cutPar);
    if (pointer) cutPar = ParticleSystemCallMaster::PlayParticle(pointer.Get(), "Watermelon cut");
}

void Lv1_Session1::DragTo(glm::vec2 at) {
    if (isCompleteCut || !mainLine) return;
    MoveKnife(at);
    // World y grows upwards, so a downward stroke gives a positive value. Pressed at y 4 with the
    // knife now at 0.275, it is 3.725 / 7.45 = 0.5; with 0.3 kept from before, the line shows 0.8.
    float progress = (startPos - currentPos) / kStrokeLength;
    // Moving back up never removes what is traced.
    if (progress > delta) delta = progress;
    mainLine->SetFillAmount(delta + currentFill);
}

void Lv1_Session1::MoveKnife(glm::vec2 to) {
    if (!pointer) return;
    float z = pointer->Position().z;
    pointer->SetPosition({to, z});
    // DragTo reads currentPos right after this, so the knife has to move before progress is worked
    // out.
    currentPos = pointer->Position().y;
}

// Release calls this too when the cut is finished, so it must cope with running twice; the cleared
// handle marks that no effect is left.
void Lv1_Session1::EndDrag() {
    ParticleSystemCallMaster::RemoveParticle(cutPar);
    cutPar = nullptr;
}

void Lv1_Session1::Release() {
    if (isCompleteCut || !mainLine) return;
    // The fill is read back from the image and becomes the base of the next stroke: strokes of 0.4
    // and 0.35 leave 0.75. Anything other than exactly 1 keeps the cut open and brings the hand
    // back after a pause.
    currentFill = mainLine->FillAmount();
    if (currentFill != 1) return ShowHand(4);
    // Set before the callbacks below, so whatever they trigger already sees the cut as done.
    // OnCutComplete runs while the line still shows and the halves are hidden.
    isCompleteCut = true;
    EndDrag();
    if (Tutorial::TutorialManager* hand = Hand()) hand->StopPointer();
    if (OnCutComplete) OnCutComplete();
    FlyApart();
}

void Lv1_Session1::FlyApart() {
    if (SoundPlayer* sounds = AudioPlayer::SoundGlobalI()) sounds->PlaySuccessSound();
    if (line) line->GetGameObject()->SetActive(false);
    if (arrow) arrow->SetActive(false);
    if (piece0) piece0->GetGameObject()->SetActive(true);
    if (piece1) piece1->GetGameObject()->SetActive(true);
    Fly(piece0.Get(), posP0.Get(), kLeftHalfStart, engine::RotateMode::Fast);
    engine::Tween last = Fly(piece1.Get(), posP1.Get(), kRightHalfStart, engine::RotateMode::FastBeyond360);
    auto landed = [this] {
        if (session1) session1->SetActive(false);
        if (piece0) piece0->GetGameObject()->SetActive(false);
        if (piece1) piece1->GetGameObject()->SetActive(false);
        if (OnComplete) OnComplete();
    };
    // Only the second half's flight is waited for, as both last equally long. If it could not
    // start, landed runs at once and the level still moves on.
    if (!last.IsActive()) return landed();
    last.OnComplete(landed);
}

}  // namespace Level1
