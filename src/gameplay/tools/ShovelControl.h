#pragma once

#include <functional>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class EventTrigger;
class RectTransform;
}  // namespace engine

// A shovel that scoops a clump of earth and tips it into a cart. It only animates: the session
// moving it around handles touch (through eventTrigger), sounds and the order of the digs.
class ShovelControl : public engine::Behaviour {
public:
    static constexpr const char* kTypeName = "ShovelControl";
    const char* TypeName() const override { return kTypeName; }
    void Reflect(engine::Reflector& r) override;

    // Base duration of the shovel's moves, seconds.
    static constexpr float time = 0.2f;
    // Tilt of the blade while scooping and tipping, degrees about z.
    static constexpr float kTilt = 30;

    // Shovel upright at its rest anchor, clump back on the blade and hidden.
    void SetDefault();
    // The scoop: down into the earth, then up to the lifted pose. The clump shows 0.4 s after the start
    // (onPieceShow), onComplete follows at 0.44 s.
    void PlayAnim0(std::function<void()> onPieceShow, std::function<void()> onComplete);
    // The tip: the clump flies to the world point pos, disappears (onPieceHide) and the shovel returns
    // to rest; onComplete at 0.84 s.
    void PlayAnim1(glm::vec3 pos, std::function<void()> onPieceHide, std::function<void()> onComplete);
    // Whether the clump is showing on the blade.
    bool IsPieceActive() const;

    engine::Ref<engine::RectTransform> body;
    engine::Ref<engine::RectTransform> pieceImage;
    // Pose anchors; only their anchored positions are used.
    engine::Ref<engine::RectTransform> pos0;
    engine::Ref<engine::RectTransform> pos1;
    engine::Ref<engine::RectTransform> pos2;
    // The shovel's touch area; the session listens here.
    engine::Ref<engine::EventTrigger> eventTrigger;
    // Where the clump sits on the blade, canvas units from the body's anchor; a shovel drawn with
    // its blade elsewhere authors its own.
    glm::vec2 pieceOnBlade{-155, -116};

protected:
    void OnDestroy() override;

private:
    void ShowPiece(bool show);
};
