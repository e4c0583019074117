/*
 * Runs the level as eight sessions, most of which fill in settings for the shared choice_ or open
 * a mini-game dialog. A drop comes back through onPlaced, which writes it to the save record and
 * then shows it on the house; either may be missing without stopping the other. InvokeNextSession
 * hands control back to levelControl when a style list has closed, a mini-game has ended or the
 * last session is done. Session6 is played before Session5, and the lists they hide depend on that
 * order.
 */
#include "src/levels/level0/Lv0_Gameplay.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/reflect/Reflector.h"
#include "src/core/save/LocalDataManager.h"
#include "src/gameplay/LevelGameplayBase.h"
#include "src/levels/level0/Lv0_House.h"
#include "src/levels/level0/Lv0_MinigameDialog.h"
#include "src/services/AdsManager.h"

namespace Level0 {

namespace {

// Door options are drawn small in the list and grow to the door's size while dragged.
constexpr float kDoorDragScale = 1.42f;

// Looked up afresh for each use, and null without a LocalDataManager, so callers test it every
// time. The pointer leads into the manager's own data, so a write through it changes the record
// directly.
UserData::Level0* Record() {
    LocalDataManager* data = LocalDataManager::Instance();
    if (!data) engine::Log::Warning("Lv0_Gameplay: no save record; the choice is not kept");
    return data ? &data->userData.level0 : nullptr;
}

void SetActive(engine::GameObject* obj, bool active) {
    if (obj) obj->SetActive(active);
}

using SpriteList = std::vector<std::shared_ptr<engine::Sprite>>;
using Drop = StyleChoiceSession::Drop;

// The member pointer picks which list of the asset to read. Without the asset it returns a static
// empty list, because the result is a reference and must outlive the call.
const SpriteList& Sprites(const std::shared_ptr<Lv0_SourcesSO>& sources, SpriteList Lv0_SourcesSO::*list) {
    static const SpriteList none;
    return sources ? (*sources).*list : none;
}

}  // namespace

void Lv0_Gameplay::Reflect(engine::Reflector& r) {
    GameplayBase::Reflect(r);
    r.Field("doorFrame", doorFrame);
    r.Field("window0Frame", window0Frame);
    r.Field("decorFrame", decorFrame);
    r.Field("treeFrame", treeFrame);
    r.Field("treeDashedLine", treeDashedLine);
    r.Field("styleDoorList", styleDoorList);
    r.Field("styleDoorObjs", styleDoorObjs);
    r.Field("styleWindowList", styleWindowList);
    r.Field("styleWindowObjs", styleWindowObjs);
    r.Field("flowerList", flowerList);
    r.Field("flowerObjs", flowerObjs);
    r.Field("mushroomList", mushroomList);
    r.Field("mushroomObjs", mushroomObjs);
    r.Field("decorList", decorList);
    r.Field("decorObjs", decorObjs);
    r.Field("dialogMiniGames", dialogMiniGames);
    r.Field("sources", sources);
    r.Field("house", house);
}

// The dashes start hidden; Garden later passes them to the choice as its guide.
void Lv0_Gameplay::Awake() { SetActive(treeDashedLine.Get(), false); }

void Lv0_Gameplay::Session1() {
    if (Zav::AdMediation::AdsManager* ads = Zav::AdMediation::AdsManager::Instance()) ads->ShowBanner();
    if (house) house->SetNormal();
    StyleChoiceSession::Settings door = Style(doorFrame, styleDoorList, styleDoorObjs,
                                              Sprites(sources, &Lv0_SourcesSO::doorSprites),
                                              Sprites(sources, &Lv0_SourcesSO::doorFrameSprites));
    door.dragScale = kDoorDragScale;
    // A door is a single value, so dropping another style overwrites the first and nothing needs
    // clearing beforehand, unlike the lists of plants and lights.
    door.onPlaced = [this](const Drop& drop) {
        if (UserData::Level0* record = Record()) record->doorStyle = drop.option;
        if (house) house->SetupDoorStyle(drop.option, true);
    };
    choice_.Start(*this, std::move(door));
}

void Lv0_Gameplay::Session2() {
    checkNext = false;
    // The dialog's callback is what starts the next session. With no dialog it would never come,
    // so the session moves on at once instead of leaving the child stuck.
    if (!dialogMiniGames) {
        engine::Log::Warning("Lv0_Gameplay: no mini-game dialog; the screwing is skipped");
        return InvokeNextSession();
    }
    dialogMiniGames->StartMiniGame0([this] { InvokeNextSession(); });
}

void Lv0_Gameplay::Session3() {
    StyleChoiceSession::Settings window = Style(window0Frame, styleWindowList, styleWindowObjs,
                                                Sprites(sources, &Lv0_SourcesSO::windowSprites),
                                                Sprites(sources, &Lv0_SourcesSO::windowFrameSprites));
    window.onPlaced = [this](const Drop& drop) {
        if (UserData::Level0* record = Record()) record->windowStyle = drop.option;
        if (house) house->SetupWindowStyle(drop.option, true);
    };
    choice_.Start(*this, std::move(window));
}

// Same pattern as Session2: the next session starts from the mini-game's callback, or directly
// when there is no dialog.
void Lv0_Gameplay::Session4() {
    checkNext = false;
    if (!dialogMiniGames) {
        engine::Log::Warning("Lv0_Gameplay: no mini-game dialog; the nailing is skipped");
        return InvokeNextSession();
    }
    dialogMiniGames->StartMiniGame1([this] { InvokeNextSession(); });
}

void Lv0_Gameplay::Session5() {
    // The flowers were the choice before this one, and Garden sets no closing for its list, so it
    // is hidden here.
    SetActive(flowerList.Get(), false);
    Garden(mushroomList, mushroomObjs, Sprites(sources, &Lv0_SourcesSO::mushroomSprites), &UserData::Level0::mushrooms,
           &UserData::Level0::AddMushroom, &Lv0_House::SetMushroom);
}

void Lv0_Gameplay::Session6() {
    // The three member pointers must name the same kind of plant: the list to clear, the function
    // that adds to it and the one that shows it in the house.
    Garden(flowerList, flowerObjs, Sprites(sources, &Lv0_SourcesSO::flowerSprites), &UserData::Level0::flowers,
           &UserData::Level0::AddFlower, &Lv0_House::SetFlower);
}

void Lv0_Gameplay::Session7() {
    SetActive(mushroomList.Get(), false);
    // Each drop is appended, so lights from an earlier play are cleared first or they would stay
    // in the record beside the new ones.
    if (UserData::Level0* record = Record()) record->lights.clear();
    StyleChoiceSession::Settings lights = Choice(decorList, decorObjs, Sprites(sources, &Lv0_SourcesSO::decorSprites));
    lights.frames = {decorFrame};
    // One frame serves several places. The drop tells which one was hit: option 2 on destination 0
    // is recorded and shown as light 2 in place 0.
    if (house) lights.destinations = house->DecorLightPos();
    lights.guideUntilPlaced = false;
    lights.onPlaced = [this](const Drop& drop) {
        if (UserData::Level0* record = Record()) record->AddDecorLight(drop.option, drop.destination);
        if (house) house->SetDecorLight(drop.option, drop.destination, true);
    };
    choice_.Start(*this, std::move(lights));
}

void Lv0_Gameplay::Session8() {
    checkNext = false;
    SetActive(decorList.Get(), false);
    // The drop handlers change only the record in memory; this call writes it out. isPlayed is set
    // first so that the saved data includes it. Without a data manager the level still ends,
    // unsaved.
    if (LocalDataManager* data = LocalDataManager::Instance()) {
        data->userData.level0.isPlayed = true;
        data->SaveLocalData();
    }
    // The light list, still the choice in use, shrinks away before the level ends.
    choice_.Close(StyleChoiceSession::Closing::Animated, [this] { InvokeNextSession(); });
}

// Leaves frames and onPlaced to the caller, which must fill them in before moving the settings
// into choice_.Start.
StyleChoiceSession::Settings Lv0_Gameplay::Choice(const engine::Ref<engine::GameObject>& list,
                                                  const std::vector<engine::Ref<engine::EventTrigger>>& options,
                                                  const SpriteList& pictures) {
    StyleChoiceSession::Settings choice;
    choice.list = list;
    choice.options = options;
    choice.pictures = pictures;
    choice.onCompletable = [this] { CheckAndSetNext(); };
    return choice;
}

StyleChoiceSession::Settings Lv0_Gameplay::Style(const engine::Ref<engine::RectTransform>& frame,
                                                 const engine::Ref<engine::GameObject>& list,
                                                 const std::vector<engine::Ref<engine::EventTrigger>>& options,
                                                 const SpriteList& pictures, const SpriteList& outlines) {
    StyleChoiceSession::Settings style = Choice(list, options, pictures);
    style.frames = {frame};
    style.outlines = outlines;
    // These two lines carry a style session onward: Next closes the list with its animation, and
    // only when that has finished does onClosed start the next session.
    style.closeOnNext = StyleChoiceSession::Closing::Animated;
    style.onClosed = [this] { InvokeNextSession(); };
    return style;
}

// Flowers and mushrooms share treeFrame and the house's TreePos slots and differ only in what is
// passed in. Clearing happens once, at the start of the session, so several drops in it add up.
void Lv0_Gameplay::Garden(const engine::Ref<engine::GameObject>& list,
                          const std::vector<engine::Ref<engine::EventTrigger>>& options, const SpriteList& pictures,
                          std::vector<UserData::ObjectPos> UserData::Level0::*kept,
                          void (UserData::Level0::*add)(int, int), void (Lv0_House::*show)(int, int, bool)) {
    if (UserData::Level0* record = Record()) (record->*kept).clear();
    StyleChoiceSession::Settings garden = Choice(list, options, pictures);
    garden.frames = {treeFrame};
    if (house) garden.destinations = house->TreePos();
    garden.guide = treeDashedLine;
    garden.guideUntilPlaced = false;
    garden.hideOtherOptions = true;
    // add and show are captured by value because the drop comes after Garden has returned. For
    // flowers, option 1 dropped on slot 3 becomes AddFlower(1, 3) and then SetFlower(1, 3, true).
    garden.onPlaced = [this, add, show](const Drop& drop) {
        if (UserData::Level0* record = Record()) (record->*add)(drop.option, drop.destination);
        if (house) (house.Get()->*show)(drop.option, drop.destination, true);
    };
    choice_.Start(*this, std::move(garden));
}

// The single way on to the next session from this class; without levelControl it does nothing and
// the level stays where it is.
void Lv0_Gameplay::InvokeNextSession() {
    if (levelControl) levelControl->InvokeSession();
}

}  // namespace Level0
