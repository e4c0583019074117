/*
 * Sets up the screwing close-up and leaves the turning itself to HoldSequence. Init checks the
 * parts, then gives OpenPanel two callbacks: ResetGame prepares the board and screws.Start begins
 * play. Pieces gathers the scene references for both the count check and the reset. When the
 * sequence is done, its OnDone leads to Finish.
 */
#include "src/levels/level0/Lv0_Minigame0.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/reflect/Reflector.h"
#include "engine/resource/AssetFaults.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "src/core/save/LocalDataManager.h"
#include "src/gameplay/AuthoredCounts.h"
#include "src/gameplay/tools/ScrewControl.h"
#include "src/gameplay/tools/WrenchControl.h"
#include "src/levels/level0/Lv0_Gameplay.h"

namespace Level0 {

void Lv0_Minigame0::Reflect(engine::Reflector& r) {
    ReflectPanel(r);
    r.Field("door", door, engine::FieldFlags::Required);
    r.Field("screwsControl", screwsControl, engine::FieldFlags::Required);
    r.Field("screwPos", screwPos, engine::FieldFlags::Required);
    r.Field("screwlBgTrans", screwlBgTrans, engine::FieldFlags::Required);
    r.Field("wrenchControl", wrenchControl, engine::FieldFlags::Required);
    r.Field("wrenchStartPos", wrenchStartPos, engine::FieldFlags::Required);
    r.Field("gameplay", gameplay);
}

void Lv0_Minigame0::Validate(engine::AssetFaults& faults) const { HoldSequence::Check(Pieces(), faults); }

void Lv0_Minigame0::Init() {
    // These parts are used without further tests in the callbacks, so Init gives up early. The
    // door picture is not among them, as ShowDoor copes without it.
    if (!objTrans || !wrenchControl || !screwPos || !eventTrigger) {
        engine::Log::Warning("Lv0_Minigame0: the panel, the wrench, the screw places or the touch area is missing");
        return;
    }
    engine::ValidateComponent(*this);
    OpenPanel(
        wrenchControl->GetTransform(), [this] { ResetGame(); }, [this] { screws.Start(); });
}

void Lv0_Minigame0::ResetGame() {
    ShowDoor();
    wrenchControl->GetGameObject()->SetActive(false);
    screws.Reset(Pieces());
    // The wrench is shown and put back at its reset position before it moves, so each trip starts
    // from there. Only x and y of the target are used, and arrived is passed on to the move.
    screws.BringTool = [this](glm::vec3 at, std::function<void()> arrived) {
        wrenchControl->GetGameObject()->SetActive(true);
        wrenchControl->ResetPos();
        wrenchControl->MoveTo({at.x, at.y}, std::move(arrived));
    };
    screws.OnDone = [this] { Finish(); };
}

// Also called from Validate, possibly before Init has checked anything, so it only collects
// references and changes nothing.
HoldSequence::Pieces Lv0_Minigame0::Pieces() const {
    HoldSequence::Pieces pieces;
    pieces.area = eventTrigger;
    pieces.tool = HoldDriven::Of(wrenchControl.Get());
    pieces.toolStart = wrenchStartPos;
    for (const auto& screw : screwsControl) pieces.screws.push_back(HoldDriven::Of(screw.Get()));
    pieces.places = ChildrenOf(screwPos.Get());
    pieces.markers = screwlBgTrans;
    pieces.hint = closeUp.Hint();
    return pieces;
}

void Lv0_Minigame0::ShowDoor() {
    if (!door || !gameplay || !gameplay->sources) {
        engine::Log::Warning("Lv0_Minigame0: no door picture source; the close-up keeps its picture");
        return;
    }
    const auto& doors = gameplay->sources->doorMiniGame0;
    int style = LocalDataManager::Instance()->userData.level0.doorStyle;
    // With three close-ups, styles 0 to 2 are valid. Any other value keeps the picture already on
    // the door.
    if (style < 0 || style >= int(doors.size())) {
        engine::Log::Warning("Lv0_Minigame0: no close-up for door style {}", style);
        return;
    }
    door->SetSprite(doors[size_t(style)]);
}

}  // namespace Level0
