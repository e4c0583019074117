#pragma once

#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/EventTrigger.h"
#include "src/gameplay/GameplayBase.h"
#include "src/gameplay/StyleChoiceSession.h"
#include "src/levels/level3/Lv3_SourcesSO.h"

namespace Level3 {

class Lv3_IceHouse;
class Lv3_Session0;
class Lv3_Session1;
class Lv3_Session2;
class Lv3_Session3;
class Lv3_Session5;
class Lv3_Session6;
class Lv3_Session7;

// The sessions of the ice house, in play order: the first row of bricks, the cream, the second row,
// the hammer, the snow, the door, the statue and its ice, the water hole and the chair. Each choice goes into the save
// record the moment it is dropped.
class Lv3_Gameplay : public GameplayBase {
public:
    static constexpr const char* kTypeName = "Lv3_Gameplay";
    const char* TypeName() const override { return kTypeName; }
    void Reflect(engine::Reflector& r) override;

    // Both rows of bricks, around the cream.
    void Session0();
    void Session1();
    // The hammer; then the top rows build themselves.
    void Session2();
    // The snow car.
    void Session3();
    // The door.
    void Session4();
    // The statue.
    void Session5();
    // Freeing the statue from the ice.
    void Session6();
    // The water hole.
    void Session7();
    // The chair; Next ends the level.
    void Session8();

    engine::Ref<Lv3_Session0> session0;
    engine::Ref<Lv3_Session1> session1;
    engine::Ref<Lv3_Session2> session2;
    engine::Ref<Lv3_Session3> session3;
    engine::Ref<Lv3_Session5> session5;
    engine::Ref<Lv3_Session6> session6;
    engine::Ref<Lv3_Session7> session7;
    engine::Ref<engine::GameObject> session4;
    engine::Ref<engine::RectTransform> houseDashedLine;
    engine::Ref<engine::GameObject> styleHouseList;
    std::vector<engine::Ref<engine::EventTrigger>> styleHouseObjs;
    engine::Ref<engine::GameObject> session8;
    engine::Ref<engine::RectTransform> chairDashedLine;
    engine::Ref<engine::GameObject> styleChairList;
    std::vector<engine::Ref<engine::EventTrigger>> styleChairObjs;
    // A dragged door or chair grows to its size on the house.
    float doorDragScale = 1;
    float chairDragScale = 1;
    std::shared_ptr<Lv3_SourcesSO> sources;
    // Set by the level manager.
    engine::Ref<Lv3_IceHouse> iceHouse;

    void InvokeNextSession();

private:
    // The door or the chair: option k shows style k and its outline; Next closes the list, saves the
    // level when it is the last, and goes on.
    StyleChoiceSession::Settings Style(const engine::Ref<engine::GameObject>& root,
                                       const engine::Ref<engine::RectTransform>& outline,
                                       const engine::Ref<engine::GameObject>& list,
                                       const std::vector<engine::Ref<engine::EventTrigger>>& options,
                                       const Lv3_SourcesSO::Sprites& pictures, const Lv3_SourcesSO::Sprites& outlines);

    StyleChoiceSession choice_;
};

}  // namespace Level3
