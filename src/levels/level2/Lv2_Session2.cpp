/*
 * Runs the painting scene as a chain in which each step starts from the completion callback of the
 * one before: Setup sends the brush to the milk, Dip and Bob play the dipping, HandOver sends the
 * car off and StartPainting attaches the pointer handlers. From then on the child's presses, drags
 * and releases drive the code, and a release either leaves painting open or calls Finish. The
 * handlers share the flags painting and isDone, read together through Painting(). Setup has to
 * come first, because it creates rectDetect and tutorial, which the later steps use without a null
 * check.
 */
#include "src/levels/level2/Lv2_Session2.h"

#include <iterator>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/reflect/Reflector.h"
#include "engine/render/Camera.h"
#include "engine/resource/AssetFaults.h"
#include "engine/tween/Tweens.h"
#include "src/common/Master.h"
#include "src/common/PointerWorld.h"
#include "src/common/TweenManager.h"
#include "src/core/save/LocalDataManager.h"
#include "src/gameplay/AuthoredCounts.h"
#include "src/levels/level2/Lv2_Gameplay.h"
#include "src/levels/level2/Lv2_MilkCar.h"
#include "src/levels/level2/Lv2_Show.h"
#include "src/levels/level2/Lv2_Windmill.h"

namespace Level2 {

namespace {

using Type = engine::EventTriggerType;
using Zav::Common::Master;

// Used twice: before the brush sets out in Setup and before it leaves in Finish.
constexpr float kStartDelay = 0.5f;
constexpr float kHandOverSeconds = 1;
// The dip's bob: how far and how long each stroke takes.
constexpr float kBob = 15;
// The number of entries is also the number of strokes, so it must match the list of heights in
// Bob. The four add up to 1.2 seconds.
constexpr float kBobSeconds[] = {0.2f, 0.4f, 0.4f, 0.2f};

// Paint drops in the milk's colour.
void Tint(const std::shared_ptr<ParticleSystemCallMaster::Par>& effect, engine::Color colour) {
    // Callers pass the result of PlayParticle straight in, so an effect that could not be made
    // ends here.
    if (!effect || !effect->obj) return;
    std::vector<engine::ParticleSystem*> systems;
    effect->obj->GetComponentsInChildren(systems, true);
    for (engine::ParticleSystem* system : systems) system->StartColor() = engine::ColorRange(colour);
}

}  // namespace

void Lv2_Session2::Reflect(engine::Reflector& r) {
    r.Field("session2", session2);
    r.Field("scratchManager", scratchManager, engine::FieldFlags::Required);
    r.Field("paintedBody", paintedBody, engine::FieldFlags::Required);
    r.Field("defaultBody", defaultBody);
    r.Field("paintBrush", paintBrush, engine::FieldFlags::Required);
    r.Field("paintBrushImage", paintBrushImage, engine::FieldFlags::Required);
    r.Field("paintColorHead", paintColorHead);
    r.Field("paintBrushPoint", paintBrushPoint, engine::FieldFlags::Required);
    r.Field("frameImage", frameImage);
    r.Field("paintPos", paintPos, engine::FieldFlags::Required);
    r.Field("gameplay", gameplay);
}

// Places are fetched by fixed index, 0 to 3, so the child count is checked against kBrushPlaces.
void Lv2_Session2::Validate(engine::AssetFaults& faults) const {
    CheckChildCount(faults, "paintPos", kBrushPlaces, "brush place", paintPos.Get());
}

// The brush's tweens carry callbacks that hold this object, so they are killed before it goes
// away.
void Lv2_Session2::OnDestroy() {
    engine::Tweens* tweens = engine::Tweens::Current();
    if (tweens && paintBrush) tweens->Kill(paintBrush.Get());
}

// Puts every flag and picture back to the state before the dip, so a second call starts the scene
// afresh. The detector and the tutorial are made before the check for a missing brush, because
// that path goes straight to Finish, which stops the tutorial.
void Lv2_Session2::Setup() {
    if (session2) session2->SetActive(true);
    isDone = false;
    painting = false;
    if (scratchManager) {
        scratchManager->SetCamera(engine::Camera::Main());
        // Strokes reach the surface only through OnDrag, which passes the position of the brush's
        // tip, so its own input is switched off.
        scratchManager->SetInputEnabled(false);
        scratchManager->Clear();
    }
    SetActive(paintedBody.Get(), false);
    if (defaultBody) defaultBody->SetActive(false);
    SetActive(frameImage.Get(), false);
    SetActive(paintColorHead.Get(), false);
    if (Lv2_MilkCar* car = gameplay ? gameplay->milkCar.Get() : nullptr) car->ShowFrontLayer(true, true);
    rectDetect = std::make_unique<RectDetect>(paintedBody ? paintedBody->GetGameObject()->GetRectTransform() : nullptr,
                                              paintBrushPoint.Get(), this);
    // The drip follows the tip: entering the body's rect starts it and leaving the rect ends it.
    rectDetect->OnStartInRect = [this] { ShowPaint(true); };
    rectDetect->OnEndInRect = [this] { ShowPaint(false); };
    tutorial = std::make_unique<Tutorial::TutorialBlink>(this, paintBrush.Get(), GameplayBase::delayTimeTutorial,
                                                         Tutorial::TutorialBlink::Type::Scale);
    // Children are numbered without gaps, so if place 3 exists, places 0 to 2 do too. That is why
    // the later steps use Place(0), Place(1) and Place(2) without a check.
    if (!paintBrush || !paintBrushImage || !Place(kBrushPlaces - 1)) {
        engine::Log::Warning("Lv2_Session2: the brush or its places are missing; the body is shown painted");
        return Finish();
    }
    // The brush keeps this quarter turn through the dip; HandOver turns it back to 0.
    paintBrush->SetLocalEulerAngles({0, 0, 90});
    paintBrush->SetPosition(Place(0)->Position());
    TweenManager::TweenMoveVelocity(paintBrush.Get(), Place(1)->Position(), kBrushVelocity, false)
        .SetDelay(kStartDelay)
        .OnComplete([this] { Dip(); });
}

void Lv2_Session2::Dip() {
    Lv2_MilkCar* car = gameplay ? gameplay->milkCar.Get() : nullptr;
    if (car && car->waterPos.size() > 1 && car->waterPos[1])
        Tint(ParticleSystemCallMaster::PlayParticle(car->waterPos[1].Get(), "Water drop"), PaintColour());
    const Lv2_SourcesSO::SpriteList* heads =
        gameplay && gameplay->sources ? &gameplay->sources->paintHeadColor : nullptr;
    // A colour with no matching sprite leaves the head hidden, as Setup left it. With three
    // sprites, colours 0 to 2 show a head and colour 3 shows none.
    if (paintColorHead && heads && BodyColor() < int(heads->size())) {
        paintColorHead->GetGameObject()->SetActive(true);
        paintColorHead->SetSprite((*heads)[size_t(BodyColor())]);
    }
    // The height is read once here and handed through all strokes, so the bob is measured from one
    // fixed level and does not drift.
    Bob(0, paintBrush->AnchoredPosition().y);
}

// Each stroke's completion calls Bob with the next index, and index 4 goes on to HandOver. From y
// = 100 the brush goes to 115, 85, 115 and back to 100. The strokes are 15, 30, 30 and 15 long
// over 0.2, 0.4, 0.4 and 0.2 seconds, so the average speed is the same 75 units per second in
// each.
void Lv2_Session2::Bob(int stroke, float y) {
    if (stroke >= int(std::size(kBobSeconds))) return HandOver();
    const float to[] = {y + kBob, y - kBob, y + kBob, y};
    TweenManager::TweenMoveAnchorTimeY(paintBrush.Get(), to[stroke], kBobSeconds[stroke]).OnComplete([this, stroke, y] {
        Bob(stroke + 1, y);
    });
}

// The turn and the move run side by side for the same second; only the move carries the
// completion, so the next step starts once.
void Lv2_Session2::HandOver() {
    TweenManager::TweenRotate(paintBrush.Get(), {0, 0, 0}, kHandOverSeconds);
    TweenManager::TweenMoveTime(paintBrush.Get(), Place(2)->Position(), kHandOverSeconds, false)
        .SetEase(engine::Ease::OutBack)
        .OnComplete([this] {
            Lv2_MilkCar* car = gameplay ? gameplay->milkCar.Get() : nullptr;
            if (!car) return StartPainting();
            // Painting opens from the car's own callback, so the child cannot paint until the car
            // reports back.
            car->GoOut([this] { StartPainting(); });
        });
}

void Lv2_Session2::StartPainting() {
    painting = true;
    if (frameImage) {
        frameImage->GetGameObject()->SetActive(true);
        frameImage->SetColor(PaintColour());
    }
    const Lv2_SourcesSO::SpriteList* bodies = gameplay && gameplay->sources ? &gameplay->sources->houseColor : nullptr;
    if (paintedBody && bodies && BodyColor() < int(bodies->size())) {
        paintedBody->GetGameObject()->SetActive(true);
        paintedBody->SetSprite((*bodies)[size_t(BodyColor())]);
    }
    if (defaultBody) defaultBody->SetActive(true);
    engine::EventTrigger* handle = paintBrushImage->GetGameObject()->GetComponent<engine::EventTrigger>();
    // Old listeners are removed before new ones are added; otherwise running Setup again would
    // make one press call the handlers twice.
    for (Type type : {Type::PointerDown, Type::PointerUp, Type::Drag})
        Master::RemoveAllEventTriggerListener(handle, type);
    Master::AddEventTriggerListener(handle, Type::PointerDown, this, &Lv2_Session2::OnDown);
    Master::AddEventTriggerListener(handle, Type::Drag, this, &Lv2_Session2::OnDrag);
    Master::AddEventTriggerListener(handle, Type::PointerUp, this, &Lv2_Session2::OnUp);
    tutorial->StartTutorial();
}

// Both flags are needed: painting stays true after Finish and is cleared only by the next Setup,
// while isDone closes the handlers in between.
bool Lv2_Session2::Painting() const { return painting && !isDone; }

void Lv2_Session2::OnDown(engine::PointerEventData& e) {
    if (!Painting()) return;
    rectDetect->StartCheck();
    tutorial->StopTutorial();
    std::optional<glm::vec2> pointer = Zav::ActionLib::PointerWorld(e);
    glm::vec3 brush = paintBrush->Position();
    // Remembers how far the brush's origin lies from the finger, so the brush does not jump when
    // taken hold of. With the brush at (3, 2) and the finger at (2.5, 1) the offset is (0.5, 1),
    // and a drag to (4, 4) puts the brush at (4.5, 5).
    deltaVt = pointer ? glm::vec3(glm::vec2(brush) - *pointer, 0) : glm::vec3(0);
}

void Lv2_Session2::OnDrag(engine::PointerEventData& e) {
    if (!Painting()) return;
    std::optional<glm::vec2> pointer = Zav::ActionLib::PointerWorld(e);
    if (!pointer) return;
    glm::vec3 brush = paintBrush->Position();
    // The brush keeps its own depth, and it is moved before its tip is read for the stroke.
    paintBrush->SetPosition({pointer->x + deltaVt.x, pointer->y + deltaVt.y, brush.z});
    // The paint goes where the brush's tip is, not where the finger holds the brush.
    if (scratchManager) scratchManager->StrokeAtWorld(paintBrushPoint->Position());
}

// Coverage is tested only here, so passing the limit in the middle of a drag does not end the
// scene until the finger lifts. The brush goes back to its rest place on each release, whether or
// not the body is done.
void Lv2_Session2::OnUp(engine::PointerEventData&) {
    if (!Painting()) return;
    rectDetect->EndCheck();
    // Ends the drip even if the tip was still over the body at release.
    ShowPaint(false);
    if (scratchManager) scratchManager->EndStroke();
    tutorial->StartTutorial();
    paintBrush->SetPosition(Place(2)->Position());
    // The comparison is strict: exactly 0.9 keeps painting open.
    if (Covered() > kDoneFraction) Finish();
}

// Reached from a release or directly from Setup when the brush cannot be used, so it relies on
// nothing that StartPainting sets up.
void Lv2_Session2::Finish() {
    tutorial->StopTutorial();
    isDone = true;
    if (scratchManager) scratchManager->SetInputEnabled(false);
    if (defaultBody) defaultBody->SetActive(false);
    SetActive(frameImage.Get(), false);
    if (Lv2_Windmill* windmill = gameplay ? gameplay->windmill.Get() : nullptr) {
        windmill->ShowPaintedColor(BodyColor());
        Cheer(windmill->bodyImage ? windmill->bodyImage->GetTransform() : nullptr);
    }
    // One ending for both ways out: at once when there is no brush or no exit place, otherwise
    // after the brush has left. OnComplete comes last, after the session object is hidden.
    auto done = [this] {
        if (session2) session2->SetActive(false);
        if (OnComplete) OnComplete();
    };
    if (!paintBrush || !Place(3)) return done();
    TweenManager::TweenMoveVelocity(paintBrush.Get(), Place(3)->Position(), kBrushVelocity, false)
        .SetDelay(kStartDelay)
        .OnComplete(std::move(done));
}

// The old effect is always dropped first, so two entries in a row never leave two drips. An empty
// waterPaint means no drip, which is what Dripping() reports.
void Lv2_Session2::ShowPaint(bool inside) {
    ParticleSystemCallMaster::RemoveParticle(waterPaint);
    waterPaint.reset();
    if (!inside || !Painting()) return;
    waterPaint = ParticleSystemCallMaster::PlayParticle(paintBrushPoint.Get(), "Water paint");
    if (waterPaint && waterPaint->obj) waterPaint->obj->GetTransform()->SetLocalScale({1, 1, 1});
    Tint(waterPaint, PaintColour());
}

// White stands in for an index outside the list: with four colours, -1 and 4 both give white.
engine::Color Lv2_Session2::PaintColour() const {
    int k = BodyColor();
    if (!gameplay || k < 0 || k >= int(gameplay->colors.size())) return engine::Color::White();
    return gameplay->colors[size_t(k)];
}

engine::Transform* Lv2_Session2::Place(int i) const {
    return paintPos && i < paintPos->ChildCount() ? paintPos->GetChild(i) : nullptr;
}

// Read from the saved data on each call, not cached. Without saved data the index is 0, so
// PaintColour then gives the first colour, not white, if the gameplay has one.
int Lv2_Session2::BodyColor() const {
    LocalDataManager* data = LocalDataManager::Instance();
    return data ? data->userData.level2.bodyColor : 0;
}

}  // namespace Level2
