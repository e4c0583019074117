/*
 * Runs the nine steps of the level one at a time. Each step sets up its session object, hooks its
 * completion and returns; the hook later asks levelControl for the next session, at once or after
 * a short wait. A step that can't be set up is skipped by going straight on, so missing content
 * doesn't stop the level. The three furniture steps share one routine driven by a table of member
 * pointers. Styles are written to the user data as they are dropped, and the last step marks the
 * level played and saves.
 */
#include "src/levels/level1/Lv1_Gameplay.h"

#include <iterator>
#include <vector>

#include "engine/core/Log.h"
#include "engine/reflect/Reflector.h"
#include "src/common/DelayCallMaster.h"
#include "src/common/ParticleSystemCallMaster.h"
#include "src/core/save/LocalDataManager.h"
#include "src/gameplay/LevelGameplayBase.h"
#include "src/levels/level1/Lv1_Session0.h"
#include "src/levels/level1/Lv1_Session1.h"
#include "src/levels/level1/Lv1_Session2.h"
#include "src/levels/level1/Lv1_Session3.h"
#include "src/levels/level1/Lv1_Session5.h"
#include "src/levels/level1/Lv1_Session8.h"
#include "src/levels/level1/Lv1_StyleSession.h"
#include "src/levels/level1/Lv1_Watermelon.h"
#include "src/services/AdsManager.h"

namespace Level1 {

namespace {

Zav::AdMediation::AdsManager* Ads() { return Zav::AdMediation::AdsManager::Instance(); }

using SpriteList = std::vector<std::shared_ptr<engine::Sprite>>;
using Furnish = void (Lv1_Watermelon::*)(int, bool, std::function<void()>);

// What each kind of furniture saves, shows and offers; the slide also outlines its own shape.
struct FurnitureKind {
    // The four entries are pointers to members, so one row can be applied to whichever save
    // record, home and picture source are current when it is used.
    int UserData::Level1::*saved;
    Furnish show;
    SpriteList Lv1_SourcesSO::*pictures;
    SpriteList Lv1_SourcesSO::*outlines;
};

// A value outside the table falls back to row 0, the umbrella. The rows must stay in the order of
// the enum's values, because the value is used directly as the index. The table is static, so the
// returned reference stays valid in callbacks that run later.
const FurnitureKind& KindOf(Lv1_StyleSession::Furniture furniture) {
    static const FurnitureKind kinds[] = {
        {&UserData::Level1::umbrellaType, &Lv1_Watermelon::SetUmbrella, &Lv1_SourcesSO::umbrellaSprites,
         &Lv1_SourcesSO::umbrellaSprites},
        {&UserData::Level1::chairType, &Lv1_Watermelon::SetChair, &Lv1_SourcesSO::chairSprites,
         &Lv1_SourcesSO::chairSprites},
        {&UserData::Level1::slideType, &Lv1_Watermelon::SetSlide, &Lv1_SourcesSO::slideSprites,
         &Lv1_SourcesSO::slideFrameSprites},
    };
    int index = int(furniture);
    return kinds[index >= 0 && index < int(std::size(kinds)) ? index : 0];
}

}  // namespace

void Lv1_Gameplay::Reflect(engine::Reflector& r) {
    GameplayBase::Reflect(r);
    r.Field("session0", session0, engine::FieldFlags::Required);
    r.Field("session1", session1, engine::FieldFlags::Required);
    r.Field("session2", session2, engine::FieldFlags::Required);
    r.Field("session3", session3, engine::FieldFlags::Required);
    r.Field("session4", session4, engine::FieldFlags::Required);
    r.Field("session5", session5, engine::FieldFlags::Required);
    r.Field("session6", session6, engine::FieldFlags::Required);
    r.Field("session7", session7, engine::FieldFlags::Required);
    r.Field("session8", session8, engine::FieldFlags::Required);
    r.Field("sources", sources, engine::FieldFlags::Required);
    r.Field("watermelon", watermelon);
}

void Lv1_Gameplay::Session0() {
    if (Zav::AdMediation::AdsManager* ads = Ads()) ads->HideBanner();
    // The home is put in its normal look before Setup is tried, so this happens even when the
    // leaves are skipped.
    if (watermelon) watermelon->SetNormal();
    if (!session0 || !session0->Setup()) return InvokeNextSession();
    session0->OnComplete = [this] { InvokeNextSession(); };
}

void Lv1_Gameplay::Session1() {
    if (!session1 || !session1->Setup()) return InvokeNextSession();
    // Cutting reports twice: this first hook only takes the whole melon away, and OnComplete below
    // brings in the cut one and goes on.
    session1->OnCutComplete = [this] {
        if (watermelon) watermelon->HideNormalObj();
    };
    session1->OnComplete = [this] {
        if (watermelon) {
            watermelon->ShowCutWatermelon();
            if (watermelon->pieceObj)
                ParticleSystemCallMaster::PlayParticle(watermelon->pieceObj->GetTransform(), "Big star bling");
        }
        // Outside the check on the home, so the level goes on even without a watermelon to show.
        InvokeNextSessionAfter(0.5f);
    };
}

void Lv1_Gameplay::Session2() {
    if (!session2 || !session2->Setup()) return InvokeNextSession();
    session2->OnComplete = [this] { InvokeNextSessionAfter(0.5f); };
}

void Lv1_Gameplay::Session3() {
    // Comes before the Setup check, so the banner hidden in Session0 returns even if the wooden
    // parts are skipped.
    if (Zav::AdMediation::AdsManager* ads = Ads()) ads->ShowBanner();
    if (!session3 || !session3->Setup()) return InvokeNextSession();
    if (watermelon) watermelon->SetDefaultWood(true);
    session3->OnComplete = [this] { InvokeNextSessionAfter(0.5f); };
}

void Lv1_Gameplay::Session4() { Furniture(session4.Get()); }

void Lv1_Gameplay::Session5() {
    checkNext = false;
    if (!session5 || !session5->Setup()) return InvokeNextSession();
    session5->OnComplete = [this] { InvokeNextSessionAfter(0.5f); };
}

void Lv1_Gameplay::Session6() { Furniture(session6.Get()); }

void Lv1_Gameplay::Session7() { Furniture(session7.Get()); }

// Gathers the scene objects from the session, the pictures from the sources and the save field
// from the kind's row, then lets choice_ run the choice. Two exits lead on: missing data skips at
// once, otherwise the closing of the choice calls the next session.
void Lv1_Gameplay::Furniture(const Lv1_StyleSession* session) {
    checkNext = false;
    if (!session || !sources) {
        engine::Log::Warning("Lv1_Gameplay: a furniture choice or the pictures are missing; the choice is skipped");
        return InvokeNextSession();
    }
    const FurnitureKind& kind = KindOf(session->furniture);
    StyleChoiceSession::Settings choice;
    choice.root = session->session;
    choice.frames = {session->frame};
    choice.list = session->styleList;
    choice.options = session->styleObjs;
    choice.pictures = (*sources).*kind.pictures;
    choice.outlines = (*sources).*kind.outlines;
    choice.dragScale = session->dragScale;
    // May run several times, as each drop overwrites the saved option: dropping 2 and then 0
    // leaves 0. Capturing kind by reference works because it refers to the static table, not to a
    // local.
    choice.onPlaced = [this, &kind](const StyleChoiceSession::Drop& drop) {
        // Changes only the user data in memory; LevelPlayed makes the save call.
        if (LocalDataManager* data = LocalDataManager::Instance()) data->userData.level1.*kind.saved = drop.option;
        if (watermelon) (watermelon.Get()->*kind.show)(drop.option, true, nullptr);
    };
    choice.onCompletable = [this] { CheckAndSetNext(); };
    choice.closeOnNext =
        session->closeAnimated ? StyleChoiceSession::Closing::Animated : StyleChoiceSession::Closing::AtOnce;
    // Placing a piece doesn't move the level on by itself; the next session starts from here, once
    // the choice has closed.
    choice.onClosed = [this] { InvokeNextSession(); };
    choice_.Start(*this, std::move(choice));
}

void Lv1_Gameplay::Session8() {
    if (!session8 || !session8->Setup()) {
        // A ladder that can't be set up still counts as repaired, so the level is marked played on
        // this path too.
        LevelPlayed();
        return InvokeNextSession();
    }
    session8->OnComplete = [this] {
        // Saved before the one second wait, so leaving during the wait doesn't lose the result.
        LevelPlayed();
        InvokeNextSessionAfter(1);
    };
}

void Lv1_Gameplay::LevelPlayed() {
    LocalDataManager* data = LocalDataManager::Instance();
    if (!data) return;
    data->userData.level1.isPlayed = true;
    data->SaveLocalData();
}

void Lv1_Gameplay::InvokeNextSession() {
    // Without a levelControl nothing happens and the level stays on the current step.
    if (levelControl) levelControl->InvokeSession();
}

void Lv1_Gameplay::InvokeNextSessionAfter(float seconds) {
    StartRoutine(Zav::Common::DelayCallMaster::WaitAndDoIE(seconds, [this] { InvokeNextSession(); }));
}

}  // namespace Level1
