#pragma once

#include <functional>
#include <memory>

#include <glm/vec2.hpp>

#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"

class SpriteSheetSO;

namespace engine {
class Image;
class RectTransform;
}  // namespace engine

namespace Level5 {

// The screwdriver held on a screw in the close-up: while the finger holds, it follows the screw's head
// down into the hole at the head's own pace, and its picture turns with the slot of whichever screw
// is turning. A release freezes it; the next hold drives only the way still left.
class Lv5_ScrewDriverController : public engine::Behaviour {
public:
    static constexpr const char* kTypeName = "Lv5_ScrewDriverController";
    const char* TypeName() const override { return kTypeName; }
    void Reflect(engine::Reflector& r) override;
    // Four turning pictures in the sheet.
    void Validate(engine::AssetFaults& faults) const override;
    void Awake() override;
    void OnDestroy() override;

    static constexpr int kFrames = 4;

    // No drive under way, no completion callback, the first picture.
    void SetDefault();
    // The first picture; a drive under way goes on.
    void ResetPos();
    // Starts a drive from where the screwdriver stands, or resumes the one under way.
    void PlayAnim();
    // Freezes it where it is.
    void Pause();

    // The picture for a turning screw whose head has the rotation quaternion z component v (-1..1):
    // the slot's angle picks one of the four, and a full half turn comes back to the first. -1 for a
    // value that is not a number (the picture stays).
    static int FrameForTurn(float v);
    // The picture shown now (-1 before any).
    int Frame() const { return frame_; }
    bool IsPlaying() const { return isPlaying_; }

    // When a drive has gone all the way down.
    std::function<void()> OnComplete;
    // Its own rectangle, which moves down with the screw's head.
    engine::Ref<engine::RectTransform> rect;
    engine::Ref<engine::Image> picture;
    std::shared_ptr<SpriteSheetSO> screwDriverSheet;
    // Seconds for a full drive, as long as the screw's.
    float time = 3;

private:
    void ChangeDriverSprite(float v);
    void Show(int frame);
    void Done();

    glm::vec2 startPos_{0};
    bool isPlaying_ = false;
    int frame_ = -1;
};

}  // namespace Level5
