#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "src/gameplay/CloseUpMiniGame.h"
#include "src/gameplay/NailSequence.h"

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
class Lv0_Minigame1 : public CloseUpMiniGame {
public:
    static constexpr const char* kTypeName = "Lv0_Minigame1";
    const char* TypeName() const override { return kTypeName; }
    Lv0_Minigame1();
    void Reflect(engine::Reflector& r) override;
    // As many nails as nail marks and as places in every window style's close-up, each nail sinking
    // in as many steps as the hammer strikes.
    void Validate(engine::AssetFaults& faults) const override;

    // Shows the close-up of the chosen window, flies the panel in and brings the first nail.
    void Init() override;

    bool Clickable() const { return nails.Clickable(); }
    int CurrentPos() const { return nails.Current(); }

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
    // The chosen window, the nails out and the hammer off the board, waiting at its start.
    void ResetGame();
    // The nails, the hammer and the slide; the places are those of the chosen window, added by ResetGame.
    NailSequence::Pieces Pieces() const;
    // Only the close-up of the chosen window shows, with the slide back at its start.
    void ShowWindow();
    // The chosen window style, from the save record, and the child of bgMove that shows it.
    static int WindowStyle();
    engine::Transform* WindowCloseUp() const;

    NailSequence nails;
};

}  // namespace Level0
