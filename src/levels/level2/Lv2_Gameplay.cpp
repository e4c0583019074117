/*
 * Leads the windmill level from one session to the next. Milk, painting, straw and fences end by
 * themselves through RunByItself, while the colour session and the style choices wait for the
 * child to press Next. The three style choices share ChooseStyle and differ only in a table of
 * member pointers. Choices are put in the save record as they are made, and Finish marks the level
 * played and writes the record. Each path ends in InvokeNextSession, which hands control back to
 * the level.
 */
#include "src/levels/level2/Lv2_Gameplay.h"

#include <functional>
#include <utility>

#include "engine/core/Log.h"
#include "engine/reflect/Reflector.h"
#include "src/core/save/LocalDataManager.h"
#include "src/gameplay/GameplayManager.h"
#include "src/gameplay/LevelGameplayBase.h"
#include "src/levels/level2/Lv2_MilkCar.h"
#include "src/levels/level2/Lv2_Session0.h"
#include "src/levels/level2/Lv2_Session1.h"
#include "src/levels/level2/Lv2_Session2.h"
#include "src/levels/level2/Lv2_Session3.h"
#include "src/levels/level2/Lv2_Session7.h"
#include "src/levels/level2/Lv2_Windmill.h"
#include "src/services/AdsManager.h"

namespace Level2 {

namespace {

using SpriteList = Lv2_SourcesSO::SpriteList;
using Drop = StyleChoiceSession::Drop;
using Style = Lv2_Gameplay::Style;

// What tells the three style sessions apart.
struct StyleSession {
    // Pointers to members rather than to objects, so one constant table serves whichever gameplay,
    // sources and record are current when they are applied.
    engine::Ref<engine::RectTransform> Lv2_Gameplay::*outline;
    engine::Ref<engine::GameObject> Lv2_Gameplay::*list;
    std::vector<engine::Ref<engine::EventTrigger>> Lv2_Gameplay::*options;
    SpriteList Lv2_SourcesSO::*pictures;
    SpriteList Lv2_SourcesSO::*outlines;
    // Options are drawn small in the list and grow to the windmill's size while dragged.
    float dragScale;
    // The field of the save record that keeps the chosen option's index.
    int UserData::Level2::*saved;
    void (Lv2_Windmill::*show)(int, bool);
    StyleChoiceSession::Closing closing;
};

const StyleSession& SessionOf(Style style) {
    // Indexed by the value of Style, so the rows must stay in the order of that enum. The table is
    // static because the callbacks made in ChooseStyle keep a reference to a row after that call
    // returns.
    static const StyleSession kSessions[] = {
        {&Lv2_Gameplay::propellerDashedLine, &Lv2_Gameplay::stylePropellerList, &Lv2_Gameplay::stylePropellerObjs,
         &Lv2_SourcesSO::propeller, &Lv2_SourcesSO::propellerDashedLine, 3, &UserData::Level2::propellerType,
         &Lv2_Windmill::ShowPropeller, StyleChoiceSession::Closing::AtOnce},
        {&Lv2_Gameplay::windowDashedLine, &Lv2_Gameplay::styleWindowList, &Lv2_Gameplay::styleWindowObjs,
         &Lv2_SourcesSO::window, &Lv2_SourcesSO::windowDashedLine, 0.8f, &UserData::Level2::windowType,
         &Lv2_Windmill::ShowWindow, StyleChoiceSession::Closing::AtOnce},
        {&Lv2_Gameplay::doorDashedLine, &Lv2_Gameplay::styleDoorList, &Lv2_Gameplay::styleDoorObjs,
         &Lv2_SourcesSO::door, &Lv2_SourcesSO::doorDashedLine, 1.34f, &UserData::Level2::doorType,
         &Lv2_Windmill::ShowDoor, StyleChoiceSession::Closing::Animated},
    };
    return kSessions[int(style)];
}

// Looked up again for each drop; null, with a log line, when there is no save manager.
UserData::Level2* Record() {
    LocalDataManager* data = LocalDataManager::Instance();
    if (!data) engine::Log::Warning("Lv2_Gameplay: no save record; the choice is not kept");
    return data ? &data->userData.level2 : nullptr;
}

const SpriteList& Sprites(const std::shared_ptr<Lv2_SourcesSO>& sources, SpriteList Lv2_SourcesSO::*list) {
    // A static empty list, because the function returns a reference that must outlive the call.
    static const SpriteList none;
    return sources ? (*sources).*list : none;
}

}  // namespace

void Lv2_Gameplay::Reflect(engine::Reflector& r) {
    GameplayBase::Reflect(r);
    r.Field("propellerDashedLine", propellerDashedLine);
    r.Field("stylePropellerList", stylePropellerList);
    r.Field("stylePropellerObjs", stylePropellerObjs);
    r.Field("windowDashedLine", windowDashedLine);
    r.Field("styleWindowList", styleWindowList);
    r.Field("styleWindowObjs", styleWindowObjs);
    r.Field("doorDashedLine", doorDashedLine);
    r.Field("styleDoorList", styleDoorList);
    r.Field("styleDoorObjs", styleDoorObjs);
    r.Field("session0", session0);
    r.Field("session1", session1);
    r.Field("session2", session2);
    r.Field("session3", session3);
    r.Field("session7", session7);
    r.Field("sources", sources);
    r.Field("windmill", windmill);
    r.Field("milkCar", milkCar);
    r.Field("colors", colors);
}

// Fills the settings of a style choice from the table row and starts it. The frame, list and
// options come from this component and the pictures from the sources asset, or empty lists when
// there is none.
void Lv2_Gameplay::ChooseStyle(Style style) {
    const StyleSession& kind = SessionOf(style);
    StyleChoiceSession::Settings settings;
    settings.frames = {this->*kind.outline};
    settings.list = this->*kind.list;
    settings.options = this->*kind.options;
    settings.pictures = Sprites(sources, kind.pictures);
    settings.outlines = Sprites(sources, kind.outlines);
    settings.dragScale = kind.dragScale;
    // Runs for a placed option. A later drop overwrites the earlier choice, so the record holds
    // the last one. This changes the record in memory only; Finish saves it. A missing record does
    // not stop the windmill from showing the piece.
    settings.onPlaced = [this, &kind](const Drop& drop) {
        if (UserData::Level2* record = Record()) record->*kind.saved = drop.option;
        if (windmill) (windmill.Get()->*kind.show)(drop.option, true);
    };
    settings.onCompletable = [this] { CheckAndSetNext(); };
    settings.closeOnNext = kind.closing;
    settings.onClosed = [this, style] {
        // The sails turn from the moment the child has settled on them.
        if (style == Style::Propeller && windmill) windmill->RotatePropeller();
        InvokeNextSession();
    };
    choice_.Start(*this, std::move(settings));
}

// Plays a session that needs no Next button: the button is put away first, then the session is set
// up and given what follows it. A missing session runs the follow-up at once, so the level does
// not stop there.
template <class Session>
void Lv2_Gameplay::RunByItself(Session* session, const char* what, std::function<void()> then) {
    EndsByItself();
    if (!session) {
        engine::Log::Warning("Lv2_Gameplay: no {} session; it is skipped", what);
        return then();
    }
    session->Setup();
    session->OnComplete = std::move(then);
}

// The banner is hidden for the milk session and brought back at the start of Session1.
void Lv2_Gameplay::Session0() {
    if (Zav::AdMediation::AdsManager* ads = Zav::AdMediation::AdsManager::Instance()) ads->HideBanner();
    if (windmill) windmill->SetNormal();
    RunByItself(session0.Get(), "milk", [this] { InvokeNextSession(); });
}

// Does not go through RunByItself, because the child may change the colour until Next is pressed:
// OnCompletable makes Next available and OnClosed moves on.
void Lv2_Gameplay::Session1() {
    if (Zav::AdMediation::AdsManager* ads = Zav::AdMediation::AdsManager::Instance()) ads->ShowBanner();
    if (!session1) {
        engine::Log::Warning("Lv2_Gameplay: no colour session; the milk keeps its colour");
        return InvokeNextSession();
    }
    session1->Setup();
    session1->OnCompletable = [this] { CheckAndSetNext(); };
    session1->OnClosed = [this] { InvokeNextSession(); };
}

void Lv2_Gameplay::Session2() {
    RunByItself(session2.Get(), "painting", [this] { InvokeNextSession(); });
}

void Lv2_Gameplay::Session3() {
    RunByItself(session3.Get(), "straw", [this] { InvokeNextSession(); });
}

// The last session leads to Finish instead of straight to the next one, so that the level is saved
// as played.
void Lv2_Gameplay::Session7() {
    RunByItself(session7.Get(), "fence", [this] { Finish(); });
}

void Lv2_Gameplay::Finish() {
    checkNext = false;
    if (LocalDataManager* data = LocalDataManager::Instance()) {
        // Set before the save so that the flag is written along with the choices made earlier in
        // the level.
        data->userData.level2.isPlayed = true;
        data->SaveLocalData();
    }
    InvokeNextSession();
}

// Turns Next off in three places: the check for it, the button through OnNextable, and the click
// handler, which could otherwise still hold the action of an earlier session.
void Lv2_Gameplay::EndsByItself() {
    checkNext = false;
    if (LevelGameplayBase* level = levelControl.Get(); level && level->OnNextable) level->OnNextable(false);
    if (GameplayManager* manager = GameplayManager::Instance()) manager->OnClickNext = nullptr;
}

void Lv2_Gameplay::InvokeNextSession() {
    if (levelControl) levelControl->InvokeSession();
}

}  // namespace Level2
