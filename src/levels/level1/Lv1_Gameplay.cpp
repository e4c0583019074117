#include "src/levels/level1/Lv1_Gameplay.h"

#include "engine/reflect/Reflector.h"
#include "src/common/DelayCallMaster.h"
#include "src/gameplay/LevelGameplayBase.h"
#include "src/core/save/LocalDataManager.h"
#include "src/levels/level1/Lv1_Session0.h"
#include "src/levels/level1/Lv1_Session1.h"
#include "src/levels/level1/Lv1_Session2.h"
#include "src/levels/level1/Lv1_Session8.h"
#include "src/levels/level1/Lv1_Watermelon.h"
#include "src/services/AdsManager.h"

namespace Level1 {

namespace {

Zav::AdMediation::AdsManager* Ads() { return Zav::AdMediation::AdsManager::Instance(); }

}  // namespace

void Lv1_Gameplay::Reflect(engine::Reflector& r) {
    GameplayBase::Reflect(r);
    r.Field("session0", session0, engine::FieldFlags::Required);
    r.Field("session1", session1, engine::FieldFlags::Required);
    r.Field("session2", session2, engine::FieldFlags::Required);
    r.Field("session8", session8, engine::FieldFlags::Required);
    r.Field("sources", sources, engine::FieldFlags::Required);
    r.Field("watermelon", watermelon);
}

void Lv1_Gameplay::Session0() {
    if (Zav::AdMediation::AdsManager* ads = Ads()) ads->HideBanner();
    if (watermelon) watermelon->SetNormal();
    if (!session0 || !session0->Setup()) return InvokeNextSession();
    session0->OnComplete = [this] { InvokeNextSession(); };
}

void Lv1_Gameplay::Session1() {
    if (!session1) return InvokeNextSession();
    session1->Setup();
    session1->OnCutComplete = [this] {
        if (watermelon) watermelon->HideNormalObj();
    };
    session1->OnComplete = [this] {
        if (watermelon) watermelon->ShowCutWatermelon();
        InvokeNextSessionAfter(0.5f);
    };
}

void Lv1_Gameplay::Session2() {
    if (!session2 || !session2->Setup()) return InvokeNextSession();
    session2->OnComplete = [this] { InvokeNextSessionAfter(0.5f); };
}

void Lv1_Gameplay::Session8() {
    if (!session8 || !session8->Setup()) {
        LevelPlayed();
        return InvokeNextSession();
    }
    session8->OnComplete = [this] {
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
    if (levelControl) levelControl->InvokeSession();
}

void Lv1_Gameplay::InvokeNextSessionAfter(float seconds) {
    StartRoutine(Zav::Common::DelayCallMaster::WaitAndDoIE(seconds, [this] { InvokeNextSession(); }));
}

}  // namespace Level1
