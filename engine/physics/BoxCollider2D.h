#pragma once

#include "engine/physics/Collider2D.h"

namespace engine {

// A box of the given size (local units) around the offset, scaled and rotated with the transform.
// On a RectTransform object with autoSizeFromRect, the box covers the object's rect instead.
class BoxCollider2D : public Collider2D {
public:
    static constexpr const char* kTypeName = "BoxCollider2D";
    const char* TypeName() const override { return kTypeName; }
    void Reflect(Reflector& r) override;

    // Local units (world units before the transform's scale).
    glm::vec2 Size() const;
    void SetSize(glm::vec2 size) { size_ = size; }
    bool AutoSizeFromRect() const { return autoSizeFromRect_; }
    void SetAutoSizeFromRect(bool autoSize) { autoSizeFromRect_ = autoSize; }

    std::array<glm::vec2, 4> LocalCorners() const override;

private:
    // Centre of the box in local space: the offset, plus the rect's centre when sized from it.
    glm::vec2 Centre() const;

    glm::vec2 size_{1};
    bool autoSizeFromRect_ = false;
};

}  // namespace engine
