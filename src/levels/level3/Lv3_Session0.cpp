/*
 * Lets the child lay seven bricks through one StyleChoiceSession that is interrupted after the
 * first row. Setup starts it; each drop reaches Placed, which saves the style and updates the
 * house. Brick 3 closes the list and fires OnComplete0, SetupPhase1 later resumes the same choice
 * at the second row, and the last brick fires OnComplete1.
 */
#include "src/levels/level3/Lv3_Session0.h"

#include <utility>

#include "engine/reflect/Reflector.h"
#include "engine/resource/AssetFaults.h"
#include "src/common/ParticleSystemCallMaster.h"
#include "src/core/save/LocalDataManager.h"
#include "src/gameplay/AuthoredCounts.h"
#include "src/gameplay/GameplayBase.h"
#include "src/levels/level3/Level3Support.h"
#include "src/levels/level3/Lv3_Brick.h"
#include "src/levels/level3/Lv3_Gameplay.h"
#include "src/levels/level3/Lv3_IceHouse.h"
#include "src/ui/TutorialManager.h"

namespace Level3 {

void Lv3_Session0::Reflect(engine::Reflector& r) {
    r.Field("session0", session0, engine::FieldFlags::Required);
    r.Field("dashedLine", dashedLine, engine::FieldFlags::Required);
    r.Field("styleCreamList", styleCreamList, engine::FieldFlags::Required);
    r.Field("styleCreamObjs", styleCreamObjs);
    r.Field("gameplay", gameplay, engine::FieldFlags::Required);
    r.Field("dragScale", dragScale);
}

void Lv3_Session0::Validate(engine::AssetFaults& faults) const {
    // Outline i stands for brick i, so there must be one child per brick laid.
    CheckChildCount(faults, "dashedLine", kBricks, "brick", dashedLine.Get());
}

void Lv3_Session0::Setup() {
    Lv3_Gameplay* script = gameplay.Get();
    if (!script || !dashedLine) return;
    if (Lv3_IceHouse* house = script->iceHouse.Get()) house->SetupBricks();
    StyleChoiceSession::Settings bricks;
    bricks.root = session0;
    // An unset outline still adds a null entry, so later frames keep their numbers and drop.frame
    // stays equal to the brick's order.
    for (engine::Ref<engine::Transform>& outline : ChildrenOf(dashedLine.Get()))
        bricks.frames.emplace_back(outline ? outline->GetGameObject()->GetRectTransform() : nullptr);
    bricks.list = styleCreamList;
    bricks.options = styleCreamObjs;
    if (script->sources) bricks.pictures = script->sources->ice_Cream;
    bricks.dragScale = dragScale;
    bricks.onPlaced = [this](const StyleChoiceSession::Drop& drop) { Placed(drop); };
    bricks.onFilled = [this] {
        // The session object is hidden only once the list has closed, so that the closing can be
        // seen.
        EndRow([this] {
            if (session0) session0->SetActive(false);
            if (OnComplete1) OnComplete1();
        });
    };
    choice_.Start(*script, std::move(bricks));
}

// Resume, not Start: the frames already filled in the first row must stay filled.
void Lv3_Session0::SetupPhase1() { choice_.Resume(); }

void Lv3_Session0::Placed(const StyleChoiceSession::Drop& drop) {
    int brick = drop.frame;
    if (UserData::Level3* record = Record()) record->brickType[size_t(brick)] = drop.option;
    Lv3_IceHouse* house = gameplay ? gameplay->iceHouse.Get() : nullptr;
    if (!house) return;
    // Bricks 0 to 3 sit flat; 4 to 6 lie on fresh cream and are shown raised.
    if (brick < kFirstRow) {
        house->SetNormalBrick(brick, drop.option);
    } else {
        house->SetBrickLayer1(brick, drop.option);
    }
    if (Lv3_Brick* laid = house->Brick(brick))
        ParticleSystemCallMaster::PlayParticle(laid->GetTransform(), "Big star up");
    // Only brick 3 gets past this line. Brick 6 ends its row through onFilled instead.
    if (brick != kFirstRow - 1) return;
    // The first row waits for its cream: the list locks and closes, the session stays.
    EndRow(OnComplete0);
}

// The list is locked before it starts to close, so no further brick can be dragged out meanwhile.
// onClosed runs after the closing.
void Lv3_Session0::EndRow(std::function<void()> onClosed) {
    if (const auto& drag = choice_.Drag()) drag->isLock = true;
    if (Tutorial::TutorialManager* hints = Tutorial::TutorialManager::Instance()) hints->StopPointer();
    if (styleCreamList) GameplayBase::CloseList(styleCreamList->GetTransform(), std::move(onClosed));
}

}  // namespace Level3
