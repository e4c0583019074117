#pragma once

#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/EventTrigger.h"
#include "src/core/save/UserData.h"
#include "src/gameplay/GameplayBase.h"
#include "src/gameplay/StyleChoiceSession.h"
#include "src/levels/level5/Lv5_SourcesSO.h"

class PaintSession;

namespace Level5 {

class Lv5_CanHouse;
class Lv5_FinishSession;
class Lv5_OpeningSession;
class Lv5_Session0;
class Lv5_Session2;

// The sessions of the can house, each started with Session(k) in play order. The paint and the window
// and door styles are saved as soon as they are chosen; the rest goes into the record and is saved
// with the level when the last Next is pressed.
class Lv5_Gameplay : public GameplayBase {
public:
    static constexpr const char* kTypeName = "Lv5_Gameplay";
    const char* TypeName() const override { return kTypeName; }
    void Reflect(engine::Reflector& r) override;

    // The sessions that are played, in play order.
    static constexpr int kPlayOrder[] = {0, 1, 2, 3, 4, 5, 6, 7, 8};
    void Session(int session);

    // Raised while a screw turns, with the z component of its head's rotation quaternion; the
    // screwdrivers follow it. It is the screw tool's own event.
    static engine::Event<float>& OnTurningScrew();

    // The level's save record; null (logged) when there is none.
    static UserData::Level5* Record();
    // The settings every option list of the level shares: its options show the pictures of that list
    // of the sources.
    StyleChoiceSession::Settings Choice(const engine::Ref<engine::GameObject>& list,
                                        const std::vector<engine::Ref<engine::EventTrigger>>& options,
                                        Lv5_SourcesSO::Sprites Lv5_SourcesSO::*pictures) const {
        return GameplayBase::Choice(list, options, sources, pictures);
    }

    engine::Ref<Lv5_Session0> session0;
    // Painting the can.
    engine::Ref<PaintSession> session1;
    engine::Ref<Lv5_Session2> session2;
    // Window 0, the door and window 1.
    engine::Ref<Lv5_OpeningSession> session3;
    engine::Ref<Lv5_OpeningSession> session4;
    engine::Ref<Lv5_OpeningSession> session5;
    // The head, the fin and the tail.
    engine::Ref<Lv5_FinishSession> session6;
    engine::Ref<Lv5_FinishSession> session7;
    engine::Ref<Lv5_FinishSession> session8;
    std::shared_ptr<Lv5_SourcesSO> sources;
    // Set by the level manager.
    engine::Ref<Lv5_CanHouse> canHouse;
    // By paint index.
    std::vector<engine::Color> colors;

private:
    // A session that ends by itself (the chisel, the cutting): it goes on to the next when done.
    template <class S>
    void SelfEnding(S* session);
    void Session1();
    // The part's style is chosen; Next screws it on, and the close-up's end goes on by itself.
    void OpeningSession(Lv5_OpeningSession* opening);
    // Next closes the part's list; after the last one the level is saved as played first.
    void FinishSession(Lv5_FinishSession* finish, bool last);
};

}  // namespace Level5
