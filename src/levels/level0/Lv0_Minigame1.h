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
class RectTransform;
class Transform;
}  // namespace engine

class HammerControl;
class NailControl;

namespace Level0 {

class Lv0_Gameplay;

// The window close-up: each tap swings a hammer that drives the current nail a step in; the close-up
// slides so every nail in turn comes to the centre.
class Lv0_Minigame1 : public MiniGameBase {
public:
    static constexpr const char* kTypeName = "Lv0_Minigame1";
    const char* TypeName() const override { return kTypeName; }
    void Reflect(engine::Reflector& r) override;

    // Shows the close-up of the chosen window, flies the panel in and brings the first nail.
    void Init() override;
    void Deactive() override;

    bool Clickable() const { return clickable; }
    int CurrentPos() const { return currentPos; }

    // The panel; it flies in to anchored (0, 0) and back out to where it was authored.
    engine::Ref<engine::RectTransform> objTrans;
    // The area that receives the taps.
    engine::Ref<engine::EventTrigger> eventTrigger;
    // The sliding close-up: child w is the close-up of window style w, its child j the place of nail j.
    engine::Ref<engine::RectTransform> bgMove;
    // Child j marks nail j.
    engine::Ref<engine::Transform> nailBgTrans;
    // Driven in this order.
    std::vector<engine::Ref<NailControl>> nailsControl;
    engine::Ref<HammerControl> hammerControl;
    engine::Ref<engine::Transform> hammerStartPos;
    // Where the current nail is driven.
    engine::Ref<engine::Transform> centerPos;
    // The level's gameplay script; set by the level that holds the dialog.
    engine::Ref<Lv0_Gameplay> gameplay;

    // Speed of the close-up's slide, world units per second.
    static constexpr float kSlideVelocity = 12;

private:
    void ResetGame();
    void StartNail();
    void LandNail();
    void OnTap(engine::PointerEventData&);
    void Strike();
    void NailDone();
    NailControl* CurrentNail() const;
    // The chosen window style, from the save record, and the child of bgMove that shows it.
    static int WindowStyle();
    engine::Transform* WindowCloseUp() const;

    bool clickable = false;
    int currentPos = 0;
    std::shared_ptr<ParticleSystemCallMaster::Par> hammerPar;
    std::unique_ptr<Tutorial::TutorialBlink> tutorial;
    // The panel's authored anchored position, canvas units.
    glm::vec2 startPos{0, 0};
};

}  // namespace Level0
