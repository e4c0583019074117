/*
 * Hands the hammering to a NailSequence and turns its reports into changes on the ice house. Setup
 * gathers the scene's pieces, connects two callbacks and starts the sequence. A strike arrives in
 * Strike as a brick index and presses cream and brick in the house. The end arrives in Done, which
 * sends the hammer home, gives the house its turn and only then hides the session and calls
 * OnComplete.
 */
#include "src/levels/level3/Lv3_Session2.h"

#include <utility>

#include "engine/reflect/Reflector.h"
#include "engine/resource/AssetFaults.h"
#include "src/common/TweenManager.h"
#include "src/gameplay/AuthoredCounts.h"
#include "src/gameplay/tools/HammerControl.h"
#include "src/levels/level3/Level3Support.h"
#include "src/levels/level3/Lv3_Brick.h"
#include "src/levels/level3/Lv3_Gameplay.h"
#include "src/levels/level3/Lv3_IceHouse.h"

namespace Level3 {

namespace {

// World units per second of the hammer going home.
constexpr float kHomeVelocity = 20;

NailSequence::Settings BrickStrikeSettings() {
    NailSequence::Settings settings;
    settings.tapEvent = engine::EventTriggerType::PointerClick;
    return settings;
}

}  // namespace

Lv3_Session2::Lv3_Session2() : strikes_(*this, BrickStrikeSettings()) {}

void Lv3_Session2::Reflect(engine::Reflector& r) {
    using engine::FieldFlags;
    r.Field("session2", session2, FieldFlags::Required);
    r.Field("hammer", hammer, FieldFlags::Required);
    r.Field("eventTriggerArea", eventTriggerArea, FieldFlags::Required);
    r.Field("startPos", startPos, FieldFlags::Required);
    r.Field("strikePos", strikePos, FieldFlags::Required);
    r.Field("gameplay", gameplay, FieldFlags::Required);
}

void Lv3_Session2::Validate(engine::AssetFaults& faults) const {
    CheckChildCount(faults, "strikePos", kBricks, "brick", strikePos.Get());
}

// The hint must exist before the pieces are filled, because they take its raw pointer while this
// class keeps ownership. The callbacks are set before Start so that no report goes unheard.
void Lv3_Session2::Setup() {
    if (!Playable(*this, OnComplete)) return;
    SetActive(session2.Get(), true);
    hammer_Tutorial = std::make_unique<Tutorial::TutorialBlink>(this, hammer->GetTransform(), 4.f,
                                                                Tutorial::TutorialBlink::Type::Scale);
    NailSequence::Pieces pieces;
    pieces.area = eventTriggerArea;
    pieces.hammer = hammer;
    pieces.hammerStart = startPos;
    pieces.places = ChildrenOf(strikePos.Get());
    pieces.hint = hammer_Tutorial.get();
    strikes_.Reset(std::move(pieces));
    strikes_.OnStrike = [this](int brick, int) { Strike(brick); };
    strikes_.OnDone = [this] { Done(); };
    strikes_.Start();
    // A child who waits sees the hammer pulse; every tap starts the wait again.
    hammer_Tutorial->StartTutorial();
}

// The index counts from 0 within the second row, and kFirstBrick turns it into a house index: 0
// presses the cream of bricks 0 and 1 and pushes down brick 4. The -1 in kPressed goes to Brick
// untested, so the loop relies on getting null for it.
void Lv3_Session2::Strike(int brick) {
    Lv3_IceHouse* house = gameplay->iceHouse.Get();
    if (!house || brick < 0 || brick >= kBricks) return;
    for (int pressed : kPressed[brick]) {
        Lv3_Brick* below = house->Brick(pressed);
        if (!below || !house->sources) continue;
        below->SetCreamSprite(house->sources->creamLastFrame);
        below->BePushCreamDown();
    }
    if (Lv3_Brick* hammered = house->Brick(kFirstBrick + brick)) hammered->BePushDown();
}

void Lv3_Session2::Done() {
    if (hammer_Tutorial) hammer_Tutorial->StopTutorial();
    TweenManager::TweenMoveVelocity(hammer->GetTransform(), startPos->Position(), kHomeVelocity, false)
        .OnComplete([this] {
            Lv3_IceHouse* house = gameplay->iceHouse.Get();
            // Both ways out share this: without a house it runs at once, so the level still moves
            // on.
            auto finish = [this] {
                SetActive(session2.Get(), false);
                if (OnComplete) OnComplete();
            };
            if (!house) return finish();
            house->SetAutoBrick(finish);
        });
}

}  // namespace Level3
