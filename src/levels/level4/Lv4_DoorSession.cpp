/*
 * Runs one door's style choice by filling in the settings of a shared StyleChoiceSession and
 * handing them over. Setup supplies the option list, the outline and two callbacks; from then on
 * the choice drives the session. A drop goes first into the save record, then onto the egg house.
 */
#include "src/levels/level4/Lv4_DoorSession.h"

#include "engine/reflect/Reflector.h"
#include "src/levels/level4/Lv4_EggHouse.h"
#include "src/levels/level4/Lv4_Gameplay.h"

namespace Level4 {

void Lv4_DoorSession::Reflect(engine::Reflector& r) {
    r.Field("door", door);
    r.Field("root", root);
    r.Field("houseDashedLine", houseDashedLine);
    r.Field("styleHouseList", styleHouseList);
    r.Field("styleHouseObjs", styleHouseObjs);
    r.Field("gameplay", gameplay);
}

void Lv4_DoorSession::Setup() {
    if (!gameplay) return;
    StyleChoiceSession::Settings style = gameplay->Choice(styleHouseList, styleHouseObjs, &Lv4_SourcesSO::doorSprite);
    style.root = root;
    style.frames = {houseDashedLine};
    if (gameplay->sources) style.outlines = gameplay->sources->doorDashedLineSprite;
    style.dragScale = kDragScale;
    style.onCompletable = [this] {
        if (OnCompletable) OnCompletable();
    };
    style.onPlaced = [this](const StyleChoiceSession::Drop& drop) {
        // The record is written before the house is looked up, so the choice is kept even when
        // there is no house to show it.
        if (UserData::Level4* record = Lv4_Gameplay::Record(); record && door >= 0 && door < 3)
            record->doorType[size_t(door)] = drop.option;
        Lv4_EggHouse* house = gameplay ? gameplay->eggHouse.Get() : nullptr;
        if (!house) return;
        house->SetupDoor(door, drop.option, true);
        // A second drop changes the picture but leaves the ladder alone, or its rungs would pop in
        // again.
        if (drop.first) house->SetLadder(door, true);
    };
    choice_.Start(*gameplay, std::move(style));
}

void Lv4_DoorSession::Close() { choice_.Close(StyleChoiceSession::Closing::AtOnce); }

}  // namespace Level4
