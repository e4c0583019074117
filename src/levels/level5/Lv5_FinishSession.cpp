/*
 * Runs the choice of a head, fin or tail for the can. Setup fills the settings of a shared style
 * choice, moves the can aside if there is a place for it, and starts the choice. Each drop comes
 * back through Placed, which updates the record and the can. Close reverses the move and ends the
 * choice, so it relies on the start position that Setup stored.
 */
#include "src/levels/level5/Lv5_FinishSession.h"

#include "engine/reflect/Reflector.h"
#include "engine/tween/Tweens.h"
#include "src/audio/AudioPlayer.h"
#include "src/audio/SoundPlayer.h"
#include "src/common/TweenManager.h"
#include "src/levels/level5/Lv5_CanHouse.h"
#include "src/levels/level5/Lv5_Gameplay.h"

namespace Level5 {

void Lv5_FinishSession::Reflect(engine::Reflector& r) {
    r.Field("part", part);
    r.Field("root", root);
    r.Field("houseDashedLine", houseDashedLine);
    r.Field("styleList", styleList);
    r.Field("styleObjs", styleObjs);
    r.Field("houseMovePos", houseMovePos);
    r.Field("gameplay", gameplay);
}

void Lv5_FinishSession::OnDestroy() {
    // The can is reached through gameplay and is not the session's own, so a move still running on
    // it is ended here.
    if (engine::Tweens* tweens = engine::Tweens::Current(); tweens && House()) tweens->Kill(House());
}

void Lv5_FinishSession::Setup() {
    if (!gameplay) return;
    // The order must match Part, which is used as the index: Part::Fin is 1 and picks finSprite.
    constexpr Lv5_SourcesSO::Sprites Lv5_SourcesSO::*kPictures[] = {
        &Lv5_SourcesSO::headSprite, &Lv5_SourcesSO::finSprite, &Lv5_SourcesSO::tailSprite};
    StyleChoiceSession::Settings style = gameplay->Choice(styleList, styleObjs, kPictures[int(part)]);
    style.root = root;
    style.frames = {houseDashedLine};
    style.dragScale = kDragScale;
    style.onCompletable = [this] {
        if (OnCompletable) OnCompletable();
    };
    style.onPlaced = [this](const StyleChoiceSession::Drop& drop) { Placed(drop.option); };
    if (engine::Transform* house = House(); house && houseMovePos) {
        // Taken before the move starts, as Close sends the can back to this position. Close checks
        // the same houseMovePos, so a can that never moved is not sent anywhere.
        houseStartPos_ = house->Position();
        TweenManager::TweenMoveTime(house, houseMovePos->Position(), kMoveSeconds, false);
    }
    choice_.Start(*gameplay, std::move(style));
}

// Runs again for a later drop, which overwrites the earlier choice. The record and the can are
// handled apart, so the part still shows when there is no record.
void Lv5_FinishSession::Placed(int style) {
    UserData::Level5* record = Lv5_Gameplay::Record();
    Lv5_CanHouse* house = gameplay ? gameplay->canHouse.Get() : nullptr;
    switch (part) {
        case Part::Head:
            if (record) record->headType = style;
            if (house) house->SetupHead(style, true);
            return;
        case Part::Fin:
            if (record) record->finType = style;
            if (house) house->SetupFin(style, true);
            return;
        case Part::Tail:
            if (record) record->tailType = style;
            if (house) house->SetupTail(style, true);
            return;
    }
}

void Lv5_FinishSession::Close(std::function<void()> onComplete) {
    if (SoundPlayer* sounds = AudioPlayer::SoundGlobalI()) sounds->PlaySuccessSound();
    if (engine::Transform* house = House(); house && houseMovePos)
        TweenManager::TweenMoveTime(house, houseStartPos_, kMoveSeconds, false);
    // The list starts closing while the can moves back, and onComplete is handed to the list's
    // closing.
    choice_.Close(StyleChoiceSession::Closing::Animated, std::move(onComplete));
}

engine::Transform* Lv5_FinishSession::House() const {
    Lv5_CanHouse* house = gameplay ? gameplay->canHouse.Get() : nullptr;
    return house ? house->GetTransform() : nullptr;
}

}  // namespace Level5
