#pragma once

#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/EventTrigger.h"
#include "src/core/save/UserData.h"
#include "src/gameplay/GameplayBase.h"
#include "src/gameplay/StyleChoiceSession.h"
#include "src/levels/level4/Lv4_SourcesSO.h"

class PaintSession;

namespace Level4 {

class Lv4_EggHouse;
class Lv4_DoorSession;
class Lv4_Session0;
class Lv4_Session1;
class Lv4_Session3;
class Lv4_Session7;

// The sessions of the egg house, each started with Session(k) in play order. The choices go into the
// save record as they are made; the level is saved as played when the last Next is pressed.
class Lv4_Gameplay : public GameplayBase {
public:
    static constexpr const char* kTypeName = "Lv4_Gameplay";
    const char* TypeName() const override { return kTypeName; }
    void Reflect(engine::Reflector& r) override;

    // The sessions that are played, in play order.
    static constexpr int kPlayOrder[] = {0, 1, 2, 3, 4, 5, 6, 7};
    void Session(int session);

    // The level's save record; null (logged) when there is none.
    static UserData::Level4* Record();
    // The settings every option list of the level shares: its options show the pictures of that list
    // of the sources.
    StyleChoiceSession::Settings Choice(const engine::Ref<engine::GameObject>& list,
                                        const std::vector<engine::Ref<engine::EventTrigger>>& options,
                                        Lv4_SourcesSO::Sprites Lv4_SourcesSO::*pictures) const {
        return GameplayBase::Choice(list, options, sources, pictures);
    }

    engine::Ref<Lv4_Session0> session0;
    engine::Ref<Lv4_Session1> session1;
    // Painting the egg.
    engine::Ref<PaintSession> session2;
    engine::Ref<Lv4_Session3> session3;
    // Doors 0, 1 and 2.
    engine::Ref<Lv4_DoorSession> session4;
    engine::Ref<Lv4_DoorSession> session5;
    engine::Ref<Lv4_DoorSession> session6;
    engine::Ref<Lv4_Session7> session7;
    std::shared_ptr<Lv4_SourcesSO> sources;
    // Set by the level manager.
    engine::Ref<Lv4_EggHouse> eggHouse;
    // By paint index.
    std::vector<engine::Color> colors;

private:
    void Session0();
    void Session1();
    void Session2();
    void Session3();
    void DoorSession(Lv4_DoorSession* door);
    void Session7();
};

}  // namespace Level4
