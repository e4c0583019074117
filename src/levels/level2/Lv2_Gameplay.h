#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/EventTrigger.h"
#include "src/gameplay/GameplayBase.h"
#include "src/gameplay/StyleChoiceSession.h"
#include "src/levels/level2/Lv2_SourcesSO.h"

namespace Level2 {

class Lv2_MilkCar;
class Lv2_Session0;
class Lv2_Session1;
class Lv2_Session2;
class Lv2_Session3;
class Lv2_Session7;
class Lv2_Windmill;

// The sessions of the windmill, in play order: milk piped into the milk car, the milk coloured, the
// body painted, the straw roof laid, the sails, the window and the door chosen, and the two fences
// nailed; then the level is saved as played. Each choice goes into the save record the moment it is
// dropped.
class Lv2_Gameplay : public GameplayBase {
public:
    static constexpr const char* kTypeName = "Lv2_Gameplay";
    const char* TypeName() const override { return kTypeName; }
    void Reflect(engine::Reflector& r) override;

    // The styles chosen on the windmill, one session each.
    enum class Style { Propeller, Window, Door };

    // The milk piped into the milk car.
    void Session0();
    // The milk's colour.
    void Session1();
    // Painting the body.
    void Session2();
    // The straw roof.
    void Session3();
    void Session4() { ChooseStyle(Style::Propeller); }
    void Session5() { ChooseStyle(Style::Window); }
    void Session6() { ChooseStyle(Style::Door); }
    // The fences; the level is played once they stand.
    void Session7();

    // Where each style goes: its outline shows the dragged style until one is placed.
    engine::Ref<engine::RectTransform> propellerDashedLine;
    engine::Ref<engine::GameObject> stylePropellerList;
    std::vector<engine::Ref<engine::EventTrigger>> stylePropellerObjs;
    engine::Ref<engine::RectTransform> windowDashedLine;
    engine::Ref<engine::GameObject> styleWindowList;
    std::vector<engine::Ref<engine::EventTrigger>> styleWindowObjs;
    engine::Ref<engine::RectTransform> doorDashedLine;
    engine::Ref<engine::GameObject> styleDoorList;
    std::vector<engine::Ref<engine::EventTrigger>> styleDoorObjs;

    engine::Ref<Lv2_Session0> session0;
    engine::Ref<Lv2_Session1> session1;
    engine::Ref<Lv2_Session2> session2;
    engine::Ref<Lv2_Session3> session3;
    engine::Ref<Lv2_Session7> session7;
    std::shared_ptr<Lv2_SourcesSO> sources;
    // Set by the level manager.
    engine::Ref<Lv2_Windmill> windmill;
    // Brought by the milk session, coloured by the next, driven away when the brush has been dipped.
    engine::Ref<Lv2_MilkCar> milkCar;
    // By milk colour: tints the paint frame and the paint effects.
    std::vector<engine::Color> colors;

private:
    // The level has been played through: the record says so and is saved, then the level ends.
    void Finish();
    void ChooseStyle(Style style);
    void InvokeNextSession();
    // For a session that ends by itself: the Next button hides and loses any action left from before,
    // so a stray tap cannot start a second session on top of it.
    void EndsByItself();
    // Starts such a session; then runs once it has ended. A missing one is logged and skipped.
    template <class Session>
    void RunByItself(Session* session, const char* what, std::function<void()> then);

    // The style session in progress; each replaces the last one's.
    StyleChoiceSession choice_;
};

}  // namespace Level2
