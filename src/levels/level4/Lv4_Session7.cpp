/*
 * Runs the step in which a bottom is dragged onto its outline under the egg. Setup hands the
 * option list, the outline and two callbacks to choice_, which reports back as drops land. Nothing
 * here ends the step by itself, so the owner has to call Close, whose callback travels on to
 * choice_.
 */
#include "src/levels/level4/Lv4_Session7.h"

#include "engine/reflect/Reflector.h"
#include "src/levels/level4/Lv4_EggHouse.h"
#include "src/levels/level4/Lv4_Gameplay.h"

namespace Level4 {

void Lv4_Session7::Reflect(engine::Reflector& r) {
    r.Field("session7", session7);
    r.Field("bottomDashedLine", bottomDashedLine);
    r.Field("styleBottomList", styleBottomList);
    r.Field("styleBottomObjs", styleBottomObjs);
    r.Field("gameplay", gameplay);
}

void Lv4_Session7::Setup() {
    if (!gameplay) return;
    // The options show the front layer: the back one alone is a flat disc a child cannot tell apart.
    StyleChoiceSession::Settings bottom =
        gameplay->Choice(styleBottomList, styleBottomObjs, &Lv4_SourcesSO::bottomFontSprite);
    bottom.root = session7;
    bottom.frames = {bottomDashedLine};
    bottom.dragScale = kDragScale;
    bottom.onCompletable = [this] {
        if (OnCompletable) OnCompletable();
    };
    bottom.onPlaced = [this](const StyleChoiceSession::Drop& drop) {
        // Saved before the house is looked up, so the choice is kept even when there is no house
        // to show it.
        if (UserData::Level4* record = Lv4_Gameplay::Record()) record->bottomType = drop.option;
        Lv4_EggHouse* house = gameplay ? gameplay->eggHouse.Get() : nullptr;
        if (!house) return;
        house->SetBottom(drop.option, true);
        if (drop.first) house->ShowShadow();
    };
    choice_.Start(*gameplay, std::move(bottom));
}

void Lv4_Session7::Close(std::function<void()> onComplete) {
    choice_.Close(StyleChoiceSession::Closing::Animated, std::move(onComplete));
}

}  // namespace Level4
