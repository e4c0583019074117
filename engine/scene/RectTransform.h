#pragma once

#include <array>

#include <glm/vec2.hpp>

#include "engine/math/Rect.h"
#include "engine/scene/Transform.h"

namespace engine {

// The transform of a UI object: a rectangle placed by anchors (fractions of the parent's rect),
// a pivot (fraction of its own rect) and an anchored position and size delta in canvas units.
// The local position follows from these and the parent's rect, and is kept up to date whenever any
// of them changes.
class RectTransform : public Transform {
public:
    static constexpr const char* kTypeName = "RectTransform";
    const char* TypeName() const override { return kTypeName; }
    void Reflect(Reflector& r) override;

    glm::vec2 AnchorMin() const { return anchorMin_; }
    glm::vec2 AnchorMax() const { return anchorMax_; }
    glm::vec2 Pivot() const { return pivot_; }
    glm::vec2 AnchoredPosition() const { return anchoredPosition_; }
    glm::vec2 SizeDelta() const { return sizeDelta_; }
    void SetAnchorMin(glm::vec2 v);
    void SetAnchorMax(glm::vec2 v);
    void SetAnchors(glm::vec2 min, glm::vec2 max);
    void SetPivot(glm::vec2 v);
    void SetAnchoredPosition(glm::vec2 v);
    void SetSizeDelta(glm::vec2 v);

    // Edges relative to the anchors.
    glm::vec2 OffsetMin() const { return anchoredPosition_ - sizeDelta_ * pivot_; }
    glm::vec2 OffsetMax() const { return anchoredPosition_ + sizeDelta_ * (glm::vec2(1) - pivot_); }
    void SetOffsetMin(glm::vec2 v);
    void SetOffsetMax(glm::vec2 v);

    // Own rect in local space: spans -pivot*size .. (1-pivot)*size. Canvas units.
    Rect GetRect() const;
    glm::vec2 Size() const { return size_; }
    // Sets the size on one axis (0 = x, 1 = y) whatever the anchors.
    void SetSizeWithCurrentAnchors(int axis, float size);
    // Corners in world space: bottom-left, top-left, top-right, bottom-right.
    std::array<glm::vec3, 4> WorldCorners() const;

    void SetLocalPosition(glm::vec3 p) override;

protected:
    void OnParentChanged() override;

private:
    glm::vec2 ParentSize() const;
    glm::vec2 ParentLowerLeft() const;
    glm::vec2 AnchorReference() const;
    // Recomputes size and local position, then lays out the children if the size changed.
    void UpdateLayout();

    glm::vec2 anchorMin_{0.5f};
    glm::vec2 anchorMax_{0.5f};
    glm::vec2 pivot_{0.5f};
    glm::vec2 anchoredPosition_{0};
    glm::vec2 sizeDelta_{100};
    glm::vec2 size_{100};
};

}  // namespace engine
