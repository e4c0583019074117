#pragma once

#include <memory>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Object.h"
#include "engine/ui/EventTrigger.h"
#include "src/common/ParticleSystemCallMaster.h"
#include "src/gameplay/MiniGameBase.h"
#include "src/ui/TutorialBlink.h"

namespace engine {
class Image;
class RectTransform;
class Transform;
}  // namespace engine

class ScrewControl;
class WrenchControl;

namespace Level0 {

class Lv0_Gameplay;

// The door close-up: the child holds a finger down to turn a wrench that drives the door's screws in,
// one after another. A release pauses the wrench and the screw where they are.
class Lv0_Minigame0 : public MiniGameBase {
public:
    static constexpr const char* kTypeName = "Lv0_Minigame0";
    const char* TypeName() const override { return kTypeName; }
    void Reflect(engine::Reflector& r) override;

    // Shows the close-up of the chosen door, flies the panel in and brings the first screw.
    void Init() override;
    void Deactive() override;

    bool Holdable() const { return holdable; }
    int CurrentPos() const { return currentPos; }

    // The panel; it flies in to anchored (0, 0) and back out to where it was authored.
    engine::Ref<engine::RectTransform> objTrans;
    // The area that receives the hold.
    engine::Ref<engine::EventTrigger> eventTrigger;
    engine::Ref<engine::Image> door;
    // Driven in this order.
    std::vector<engine::Ref<ScrewControl>> screwsControl;
    // Child i is where screw i goes.
    engine::Ref<engine::Transform> screwPos;
    // Child i marks where screw i will go.
    engine::Ref<engine::Transform> screwlBgTrans;
    engine::Ref<WrenchControl> wrenchControl;
    engine::Ref<engine::Transform> wrenchStartPos;
    // Where the close-up pictures come from; set by the level that holds the dialog.
    engine::Ref<Lv0_Gameplay> gameplay;

protected:
    void OnDestroy() override;

private:
    void ResetGame();
    // The close-up of the door style chosen in the save record.
    void ShowDoor();
    void StartScrew();
    void OnPress(engine::PointerEventData&);
    void OnRelease(engine::PointerEventData&);
    void ScrewDone();
    ScrewControl* CurrentScrew() const;

    bool holdable = false;
    int currentPos = 0;
    // The panel's authored anchored position, canvas units.
    glm::vec2 startPos{0, 0};
    std::shared_ptr<ParticleSystemCallMaster::Par> wrenchPar;
    std::unique_ptr<Tutorial::TutorialBlink> tutorial;
};

}  // namespace Level0
