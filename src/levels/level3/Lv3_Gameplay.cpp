/*
 * Drives the level step by step: each SessionN method prepares one stage, hooks its end to
 * InvokeNextSession, and so lets the level control call the next step. A stage held by its own
 * session object is skipped at once when that object is not set, so the level still moves on. The
 * door and the chair have no session class; both run on the shared choice_, with settings built by
 * Style and finished by the caller. What the child picks there goes first to the save record and
 * then to the ice house, which shows it.
 */
#include "src/levels/level3/Lv3_Gameplay.h"

#include <utility>

#include "engine/reflect/Reflector.h"
#include "src/core/save/LocalDataManager.h"
#include "src/gameplay/GameplayManager.h"
#include "src/gameplay/LevelGameplayBase.h"
#include "src/levels/level3/Level3Support.h"
#include "src/levels/level3/Lv3_IceHouse.h"
#include "src/levels/level3/Lv3_Session0.h"
#include "src/levels/level3/Lv3_Session1.h"
#include "src/levels/level3/Lv3_Session2.h"
#include "src/levels/level3/Lv3_Session3.h"
#include "src/levels/level3/Lv3_Session5.h"
#include "src/levels/level3/Lv3_Session6.h"
#include "src/levels/level3/Lv3_Session7.h"
#include "src/services/AdsManager.h"

namespace Level3 {

namespace {

// Picks one sprite list out of sources through a member pointer. The result is a reference, so the
// empty fallback is static: it must still exist after the call when sources is null.
const Lv3_SourcesSO::Sprites& Sprites(const std::shared_ptr<Lv3_SourcesSO>& sources,
                                      Lv3_SourcesSO::Sprites Lv3_SourcesSO::*list) {
    static const Lv3_SourcesSO::Sprites none;
    return sources ? (*sources).*list : none;
}

}  // namespace

void Lv3_Gameplay::Reflect(engine::Reflector& r) {
    GameplayBase::Reflect(r);
    r.Field("session0", session0);
    r.Field("session1", session1);
    r.Field("session2", session2);
    r.Field("session3", session3);
    r.Field("session5", session5);
    r.Field("session6", session6);
    r.Field("session7", session7);
    r.Field("session4", session4);
    r.Field("houseDashedLine", houseDashedLine);
    r.Field("styleHouseList", styleHouseList);
    r.Field("styleHouseObjs", styleHouseObjs);
    r.Field("session8", session8);
    r.Field("chairDashedLine", chairDashedLine);
    r.Field("styleChairList", styleChairList);
    r.Field("styleChairObjs", styleChairObjs);
    r.Field("doorDragScale", doorDragScale);
    r.Field("chairDragScale", chairDragScale);
    r.Field("sources", sources);
    r.Field("iceHouse", iceHouse);
}

void Lv3_Gameplay::Session0() {
    // The banner stays up for the bricks and the cream; Session2 takes it down.
    if (Zav::AdMediation::AdsManager* ads = Zav::AdMediation::AdsManager::Instance()) ads->ShowBanner();
    if (iceHouse) iceHouse->DeactiveAll();
    if (!session0) return InvokeNextSession();
    // This object ends twice. OnComplete0 comes after brick 3 and leads to Session1, the cream;
    // OnComplete1 comes after brick 6 and leads to Session2. Both must advance the level, as
    // Session1 itself does not when it completes.
    session0->OnComplete0 = [this] { InvokeNextSession(); };
    session0->OnComplete1 = [this] { InvokeNextSession(); };
    session0->Setup();
}

void Lv3_Gameplay::Session1() {
    // Both objects are needed, since the cream ends by handing control back to session0, whose
    // OnComplete1 then advances the level.
    if (!session1 || !session0) return InvokeNextSession();
    // The cream is part of the brick laying: its end resumes the second row, no new session.
    session1->OnComplete = [this] {
        if (session0) session0->SetupPhase1();
    };
    session1->Setup();
}

void Lv3_Gameplay::Session2() {
    // Done before the check below, so the banner goes even when the hammer step is skipped.
    if (Zav::AdMediation::AdsManager* ads = Zav::AdMediation::AdsManager::Instance()) ads->HideBanner();
    if (!session2) return InvokeNextSession();
    session2->OnComplete = [this] { InvokeNextSession(); };
    session2->Setup();
}

void Lv3_Gameplay::Session3() {
    if (!session3) return InvokeNextSession();
    session3->OnComplete = [this] { InvokeNextSession(); };
    session3->Setup();
}

void Lv3_Gameplay::Session5() {
    if (!session5) return InvokeNextSession();
    // Cleared before Setup, so that a value left by an earlier step is not taken for this one.
    // Style does the same for the door and the chair.
    checkNext = false;
    session5->OnCompletable = [this] { CheckAndSetNext(); };
    session5->Setup();
    if (GameplayManager* manager = GameplayManager::Instance())
        manager->OnClickNext = [this] {
            // Next does not advance directly: the list closes first and its callback moves on.
            if (session5) session5->CloseList([this] { InvokeNextSession(); });
        };
}

void Lv3_Gameplay::Session6() {
    if (!session6) return InvokeNextSession();
    session6->OnComplete = [this] {
        // The statue belongs to session5, which is why that object is still called here, one step
        // after its own.
        if (session5) session5->BreakIce();
        InvokeNextSession();
    };
    session6->Setup();
}

void Lv3_Gameplay::Session7() {
    if (!session7) return InvokeNextSession();
    session7->OnComplete = [this] { InvokeNextSession(); };
    session7->Setup();
}

void Lv3_Gameplay::Session4() {
    StyleChoiceSession::Settings style =
        Style(session4, houseDashedLine, styleHouseList, styleHouseObjs, Sprites(sources, &Lv3_SourcesSO::doorImage),
              Sprites(sources, &Lv3_SourcesSO::doorDashline));
    style.dragScale = doorDragScale;
    // Each drop overwrites doorType, so the record holds the latest choice, and the house shows
    // that same option with its animation.
    style.onPlaced = [this](const StyleChoiceSession::Drop& drop) {
        if (UserData::Level3* record = Record()) record->doorType = drop.option;
        if (iceHouse) iceHouse->ShowDoor(drop.option, true);
    };
    choice_.Start(*this, std::move(style));
}

void Lv3_Gameplay::Session8() {
    StyleChoiceSession::Settings style =
        Style(session8, chairDashedLine, styleChairList, styleChairObjs, Sprites(sources, &Lv3_SourcesSO::chairImage),
              Sprites(sources, &Lv3_SourcesSO::chairDashline));
    style.dragScale = chairDragScale;
    style.onPlaced = [this](const StyleChoiceSession::Drop& drop) {
        if (UserData::Level3* record = Record()) record->chairType = drop.option;
        if (iceHouse) iceHouse->ShowChair(drop.option, true);
    };
    choice_.Start(*this, std::move(style));
    // The last choice: Next saves the level as played before the list closes.
    GameplayManager* manager = GameplayManager::Instance();
    // Without a manager the settings from Style stand as they are: an animated close, then the
    // next session.
    if (!manager) return;
    // Assigned after Start, so this is the handler in place when Session8 returns.
    manager->OnClickNext = [this] {
        if (LocalDataManager* data = LocalDataManager::Instance()) {
            // Lv3_IceHouse::SetObject tests isPlayed before it rebuilds the house from the record;
            // until it is set, the default picture is shown.
            data->userData.level3.isPlayed = true;
            data->SaveLocalData();
        }
        choice_.Close(StyleChoiceSession::Closing::Animated, [this] { InvokeNextSession(); });
    };
}

// Collects what the door and the chair have in common. The caller still has to add dragScale and
// onPlaced before it passes the result to choice_.Start.
StyleChoiceSession::Settings Lv3_Gameplay::Style(const engine::Ref<engine::GameObject>& root,
                                                 const engine::Ref<engine::RectTransform>& outline,
                                                 const engine::Ref<engine::GameObject>& list,
                                                 const std::vector<engine::Ref<engine::EventTrigger>>& options,
                                                 const Lv3_SourcesSO::Sprites& pictures,
                                                 const Lv3_SourcesSO::Sprites& outlines) {
    checkNext = false;
    StyleChoiceSession::Settings style;
    style.root = root;
    // A single frame: there is one place to drop on, so the callers read only drop.option.
    style.frames = {outline};
    style.list = list;
    style.options = options;
    style.pictures = pictures;
    style.outlines = outlines;
    style.onCompletable = [this] { CheckAndSetNext(); };
    style.closeOnNext = StyleChoiceSession::Closing::Animated;
    style.onClosed = [this] { InvokeNextSession(); };
    return style;
}

// With no levelControl nothing happens and the level stays at its current step.
void Lv3_Gameplay::InvokeNextSession() {
    if (levelControl) levelControl->InvokeSession();
}

}  // namespace Level3
