#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "src/gameplay/CloseUpMiniGame.h"
#include "src/gameplay/HoldSequence.h"

namespace engine {
class Image;
class Transform;
}  // namespace engine

class ScrewControl;
class WrenchControl;

namespace Level0 {

class Lv0_Gameplay;

// The door close-up: the child holds a finger down to turn a wrench that drives the door's screws in,
// one after another. A release pauses the wrench and the screw where they are.
class Lv0_Minigame0 : public CloseUpMiniGame {
public:
    static constexpr const char* kTypeName = "Lv0_Minigame0";
    const char* TypeName() const override { return kTypeName; }
    void Reflect(engine::Reflector& r) override;
    // As many screws as screw places and as screw marks.
    void Validate(engine::AssetFaults& faults) const override;

    // Shows the close-up of the chosen door, flies the panel in and brings the first screw.
    void Init() override;

    bool Holdable() const { return screws.Holdable(); }
    int CurrentPos() const { return screws.Current(); }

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

private:
    // The door picture, the screws out and the wrench off the board, waiting at its start.
    void ResetGame();
    HoldSequence::Pieces Pieces() const;
    // The close-up of the door style chosen in the save record.
    void ShowDoor();

    HoldSequence screws;
};

}  // namespace Level0
