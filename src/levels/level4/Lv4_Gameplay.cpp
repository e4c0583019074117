/*
 * Starts the level's sessions by number and ties each one to the next. Each start method sets the
 * session's callbacks, then calls its Setup. The shell, cement and paint sessions move on by
 * themselves when done, while stickers, doors and bottom wait for the Next button, whose handler
 * closes the session before going on. Choices gather in the save record in memory, and the last
 * Next marks the level as played and saves it.
 */
#include "src/levels/level4/Lv4_Gameplay.h"

#include "engine/core/Log.h"
#include "engine/reflect/Reflector.h"
#include "src/core/save/LocalDataManager.h"
#include "src/gameplay/GameplayManager.h"
#include "src/gameplay/LevelGameplayBase.h"
#include "src/gameplay/PaintSession.h"
#include "src/levels/level4/Lv4_EggHouse.h"
#include "src/levels/level4/Lv4_DoorSession.h"
#include "src/levels/level4/Lv4_Session0.h"
#include "src/levels/level4/Lv4_Session1.h"
#include "src/levels/level4/Lv4_Session3.h"
#include "src/levels/level4/Lv4_Session7.h"

namespace Level4 {

void Lv4_Gameplay::Reflect(engine::Reflector& r) {
    GameplayBase::Reflect(r);
    r.Field("session0", session0);
    r.Field("session1", session1);
    r.Field("session2", session2);
    r.Field("session3", session3);
    r.Field("session4", session4);
    r.Field("session5", session5);
    r.Field("session6", session6);
    r.Field("session7", session7);
    r.Field("sources", sources);
    r.Field("eggHouse", eggHouse);
    r.Field("colors", colors);
}

void Lv4_Gameplay::Session(int session) {
    // Cleared before the session starts, so nothing left from the previous session counts for this
    // one.
    checkNext = false;
    switch (session) {
        case 0: return Session0();
        case 1: return Session1();
        case 2: return Session2();
        case 3: return Session3();
        case 4: return DoorSession(session4.Get());
        case 5: return DoorSession(session5.Get());
        case 6: return DoorSession(session6.Get());
        case 7: return Session7();
        default:
            // An unknown number is passed over like a session that is not set, so the level goes
            // on instead of stopping here.
            engine::Log::Warning("Lv4_Gameplay: no session {}", session);
            return InvokeNextSession();
    }
}

void Lv4_Gameplay::Session0() {
    if (eggHouse) eggHouse->DeactiveAll();
    if (!session0) return InvokeNextSession();
    session0->OnComplete = [this] {
        EndByItself();
        InvokeNextSession();
    };
    session0->Setup();
}

void Lv4_Gameplay::Session1() {
    if (!session1) return InvokeNextSession();
    session1->OnComplete = [this] {
        EndByItself();
        // The shell session's objects stay up through the plastering, because its dashed outlines
        // belong to them; they are hidden once the cement is done.
        if (session0) session0->CloseSession();
        InvokeNextSession();
    };
    session1->Setup();
}

void Lv4_Gameplay::Session2() {
    if (!session2) return InvokeNextSession();
    PaintSession::Settings paint;
    paint.script = this;
    paint.colors = colors;
    if (sources) {
        paint.pictures = sources->paintShovel;
        paint.paintedSprites = sources->eggSprite;
        paint.pourFrames = sources->waterAnim;
    }
    if (eggHouse) paint.house = eggHouse->GetTransform();
    // Kept in memory: the save at the end of the level writes it.
    paint.onChosen = [](int color) {
        if (UserData::Level4* record = Record()) record->bodyColor = color;
    };
    // The painted egg of the house takes over from the cement session's objects here, so that
    // session is closed at this point and not when its own work ended.
    paint.onPainted = [this](int color) {
        if (eggHouse) eggHouse->ShowPaintedEggImage(color);
        if (session1) session1->CloseSession();
    };
    paint.onComplete = [this] {
        EndByItself();
        InvokeNextSession();
    };
    session2->Setup(std::move(paint));
}

// This session has two ways out: it can finish by itself, through OnEnding and OnComplete, or be
// closed by Next. Both lead to InvokeNextSession.
void Lv4_Gameplay::Session3() {
    if (!session3) return InvokeNextSession();
    session3->OnCompletable = [this] { CheckAndSetNext(); };
    session3->OnEnding = [this] { EndByItself(); };
    session3->OnComplete = [this] { InvokeNextSession(); };
    session3->Setup();
    if (GameplayManager* manager = GameplayManager::Instance())
        manager->OnClickNext = [this] {
            if (session3) session3->Close();
            InvokeNextSession();
        };
}

// Serves sessions 4, 5 and 6, which differ in the object passed in. The Next handler outlives this
// call, so it keeps a Ref and tests it before closing the door session.
void Lv4_Gameplay::DoorSession(Lv4_DoorSession* door) {
    if (!door) return InvokeNextSession();
    door->OnCompletable = [this] { CheckAndSetNext(); };
    door->Setup();
    if (GameplayManager* manager = GameplayManager::Instance())
        manager->OnClickNext = [this, ref = engine::Ref<Lv4_DoorSession>(door)] {
            if (ref) ref->Close();
            InvokeNextSession();
        };
}

void Lv4_Gameplay::Session7() {
    if (!session7) return InvokeNextSession();
    session7->OnCompletable = [this] { CheckAndSetNext(); };
    session7->Setup();
    if (GameplayManager* manager = GameplayManager::Instance())
        manager->OnClickNext = [this] {
            if (LocalDataManager* data = LocalDataManager::Instance()) {
                // SetObject shows the saved house only with this flag set, so it is set before the
                // save is written. Leaving the level earlier does not reach this line.
                data->userData.level4.isPlayed = true;
                data->SaveLocalData();
            }
            // The next step waits for the callback of Close, unlike the doors, which close and go
            // on in one call.
            if (session7) session7->Close([this] { InvokeNextSession(); });
        };
}

UserData::Level4* Lv4_Gameplay::Record() {
    UserData* data = SaveRecord(kTypeName);
    return data ? &data->level4 : nullptr;
}

}  // namespace Level4
