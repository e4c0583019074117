/*
 * Starts the level's sessions by number and joins the end of each to the start of the next.
 * Session picks the session and one of four wirings: SelfEnding, Session1, OpeningSession or
 * FinishSession. The first three move on when the session reports its end, while a finish session
 * moves on after Next has closed its list. The sessions share the can, the pictures in sources and
 * the level's save record. A session that is not set is passed over, so play goes on without it.
 */
#include "src/levels/level5/Lv5_Gameplay.h"

#include "engine/core/Log.h"
#include "engine/reflect/Reflector.h"
#include "src/gameplay/GameplayManager.h"
#include "src/gameplay/LevelGameplayBase.h"
#include "src/gameplay/PaintSession.h"
#include "src/gameplay/tools/ScrewControl3.h"
#include "src/levels/level5/Lv5_CanHouse.h"
#include "src/levels/level5/Lv5_FinishSession.h"
#include "src/levels/level5/Lv5_OpeningSession.h"
#include "src/levels/level5/Lv5_Session0.h"
#include "src/levels/level5/Lv5_Session2.h"

namespace Level5 {

void Lv5_Gameplay::Reflect(engine::Reflector& r) {
    GameplayBase::Reflect(r);
    r.Field("session0", session0);
    r.Field("session1", session1);
    r.Field("session2", session2);
    r.Field("session3", session3);
    r.Field("session4", session4);
    r.Field("session5", session5);
    r.Field("session6", session6);
    r.Field("session7", session7);
    r.Field("session8", session8);
    r.Field("sources", sources);
    r.Field("canHouse", canHouse);
    r.Field("colors", colors);
}

// Works for a session type that has OnComplete and Setup. The handler is set before Setup, so an
// end reported during Setup is not lost.
template <class S>
void Lv5_Gameplay::SelfEnding(S* session) {
    if (!session) return InvokeNextSession();
    session->OnComplete = [this] {
        EndByItself();
        InvokeNextSession();
    };
    session->Setup();
}

void Lv5_Gameplay::Session(int session) {
    checkNext = false;
    // The bare can is there from the first session on.
    if (session == kPlayOrder[0] && canHouse) canHouse->SetNormal();
    switch (session) {
        case 0: return SelfEnding(session0.Get());
        case 1: return Session1();
        case 2: return SelfEnding(session2.Get());
        case 3: return OpeningSession(session3.Get());
        case 4: return OpeningSession(session4.Get());
        case 5: return OpeningSession(session5.Get());
        case 6: return FinishSession(session6.Get(), false);
        case 7: return FinishSession(session7.Get(), false);
        case 8: return FinishSession(session8.Get(), true);
        // A number with no session is logged and passed over, so the play order does not stop
        // there.
        default:
            engine::Log::Warning("Lv5_Gameplay: no session {}", session);
            return InvokeNextSession();
    }
}

void Lv5_Gameplay::Session1() {
    if (!session1) return InvokeNextSession();
    PaintSession::Settings paint;
    paint.script = this;
    paint.colors = colors;
    // Without sources the pictures keep the defaults of the settings, and the session still
    // starts.
    if (sources) {
        paint.pictures = sources->paintShovel;
        paint.paintedSprites = sources->wallColorSprite;
        paint.pourFrames = sources->waterAnim;
    }
    if (canHouse) paint.house = canHouse->GetTransform();
    // Saved at once: the screw close-ups and the cut-out pieces show the can in this colour.
    paint.onChosen = [](int color) {
        if (UserData::Level5* record = Record()) record->bodyColor = color;
        Save();
    };
    // The can takes its colour first, and only then is session 0 told to close.
    paint.onPainted = [this](int color) {
        if (canHouse) canHouse->SetupHouseColor(color);
        if (session0) session0->CloseSession();
    };
    paint.onComplete = [this] {
        EndByItself();
        InvokeNextSession();
    };
    session1->Setup(std::move(paint));
}

void Lv5_Gameplay::OpeningSession(Lv5_OpeningSession* opening) {
    if (!opening) return InvokeNextSession();
    opening->OnSetOption = [this] { CheckAndSetNext(); };
    opening->OnComplete = [this] {
        EndByItself();
        InvokeNextSession();
    };
    // Wired before the set-up, which skips a part it cannot show by ending at once.
    if (GameplayManager* manager = GameplayManager::Instance())
        manager->OnClickNext = [ref = engine::Ref<Lv5_OpeningSession>(opening)] {
            // The manager keeps this handler, so it holds a ref and checks it before use. A second
            // press does nothing, as Start_ScrewUp returns once the choice is over.
            if (ref) ref->Start_ScrewUp();
        };
    opening->Setup();
}

void Lv5_Gameplay::FinishSession(Lv5_FinishSession* finish, bool last) {
    if (!finish) return InvokeNextSession();
    finish->OnCompletable = [this] { CheckAndSetNext(); };
    finish->Setup();
    GameplayManager* manager = GameplayManager::Instance();
    if (!manager) return;
    // Replaces the handler left by the session before, so Next now acts on this part.
    manager->OnClickNext = [this, last, ref = engine::Ref<Lv5_FinishSession>(finish)] {
        if (last) {
            // The flag is set before Save, so one save holds it together with the head, fin and
            // tail chosen earlier. It happens before the list closes, so leaving during the
            // closing loses nothing.
            if (UserData::Level5* record = Record()) record->isPlayed = true;
            Save();
        }
        if (ref) ref->Close([this] { InvokeNextSession(); });
    };
}

engine::Event<float>& Lv5_Gameplay::OnTurningScrew() { return ScrewControl3::OnTurningScrew; }

UserData::Level5* Lv5_Gameplay::Record() {
    UserData* data = SaveRecord(kTypeName);
    // Points into the save data itself, so a change through it is a change to the data that Save
    // writes. Callers ask for it anew each time and check for null.
    return data ? &data->level5 : nullptr;
}

}  // namespace Level5
