/*
 * Turns anchors, pivot, anchored position and size delta into the size and local position that
 * Transform uses. Setters store their input and call UpdateLayout, which reads the parent's rect
 * and then recurses into child rects. Moving the transform by local position runs the same formula
 * backwards, so the anchored position stays in step.
 */
#include "engine/scene/RectTransform.h"

#include <glm/common.hpp>

#include "engine/reflect/Reflector.h"
#include "engine/scene/GameObject.h"

namespace engine {

void RectTransform::Reflect(Reflector& r) {
    const glm::vec3 eulerBefore = LocalEulerAngles();
    glm::vec3 euler = eulerBefore;
    glm::vec3 scale = LocalScale();
    float z = LocalPosition().z;
    r.Field("anchorMin", anchorMin_);
    r.Field("anchorMax", anchorMax_);
    r.Field("pivot", pivot_);
    r.Field("anchoredPosition", anchoredPosition_);
    r.Field("sizeDelta", sizeDelta_);
    r.Field("z", z);
    r.Field("rotation", euler);
    r.Field("scale", scale);
    // Only a changed angle is written back: the round trip through Euler angles is not exact.
    if (euler != eulerBefore) SetLocalEulerAngles(euler);
    SetLocalScale(scale);
    // SetLocalPositionRaw takes all three axes, so x and y are passed through; UpdateLayout then
    // recomputes them but keeps this z.
    glm::vec3 p = LocalPosition();
    SetLocalPositionRaw({p.x, p.y, z});
    UpdateLayout();
}

// A missing parent, or one that is a plain Transform, counts as a zero-sized rect, so anchors then
// contribute nothing.
glm::vec2 RectTransform::ParentSize() const {
    auto* parent = dynamic_cast<RectTransform*>(Parent());
    return parent ? parent->size_ : glm::vec2(0);
}

glm::vec2 RectTransform::ParentLowerLeft() const {
    auto* parent = dynamic_cast<RectTransform*>(Parent());
    return parent ? -parent->pivot_ * parent->size_ : glm::vec2(0);
}

// For a parent 200 wide with pivot 0.5, anchors 0..1 and own pivot 0.5, this gives -100 + 0.5 *
// 200 = 0.
glm::vec2 RectTransform::AnchorReference() const {
    glm::vec2 anchor = glm::mix(anchorMin_, anchorMax_, pivot_);
    return ParentLowerLeft() + anchor * ParentSize();
}

void RectTransform::UpdateLayout() {
    // With a parent 200 wide, anchors 0.25..0.75 and a size delta of 10, the width is 200 * 0.5 +
    // 10 = 110.
    size_ = ParentSize() * (anchorMax_ - anchorMin_) + sizeDelta_;
    glm::vec2 pos = AnchorReference() + anchoredPosition_;
    SetLocalPositionRaw({pos.x, pos.y, LocalPosition().z});
    GameObject* go = GetGameObject();
    if (!go) return;
    // Children depend on this rect's size and pivot.
    for (auto& child : go->Children())
        if (auto* rt = child->GetRectTransform()) rt->UpdateLayout();
}

void RectTransform::SetAnchorMin(glm::vec2 v) {
    anchorMin_ = v;
    UpdateLayout();
}

void RectTransform::SetAnchorMax(glm::vec2 v) {
    anchorMax_ = v;
    UpdateLayout();
}

void RectTransform::SetAnchors(glm::vec2 min, glm::vec2 max) {
    anchorMin_ = min;
    anchorMax_ = max;
    UpdateLayout();
}

void RectTransform::SetPivot(glm::vec2 v) {
    pivot_ = v;
    UpdateLayout();
}

void RectTransform::SetAnchoredPosition(glm::vec2 v) {
    anchoredPosition_ = v;
    // The size is untouched, so child layouts stay valid and only their world matrices go stale.
    glm::vec2 pos = AnchorReference() + anchoredPosition_;
    SetLocalPositionRaw({pos.x, pos.y, LocalPosition().z});
}

void RectTransform::SetSizeDelta(glm::vec2 v) {
    sizeDelta_ = v;
    UpdateLayout();
}

void RectTransform::SetOffsetMin(glm::vec2 v) {
    // The opposite edge must be read before the size changes. From edges -50..50 with pivot 0.5,
    // setting -30 gives size delta 80 and anchored position -30 + 40 = 10, so the far edge stays
    // at 50.
    glm::vec2 offsetMax = OffsetMax();
    sizeDelta_ = offsetMax - v;
    anchoredPosition_ = v + sizeDelta_ * pivot_;
    UpdateLayout();
}

void RectTransform::SetOffsetMax(glm::vec2 v) {
    glm::vec2 offsetMin = OffsetMin();
    sizeDelta_ = v - offsetMin;
    anchoredPosition_ = offsetMin + sizeDelta_ * pivot_;
    UpdateLayout();
}

Rect RectTransform::GetRect() const {
    glm::vec2 min = -pivot_ * size_;
    return {min.x, min.y, size_.x, size_.y};
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
    float parent = ParentSize()[axis];
    // UpdateLayout adds the anchored span back: for size 150 in a parent of 200 with anchors 0..1,
    // the delta is -50.
    sizeDelta_[axis] = size - parent * (anchorMax_[axis] - anchorMin_[axis]);
    UpdateLayout();
}

std::array<glm::vec3, 4> RectTransform::WorldCorners() const {
    Rect r = GetRect();
    return {TransformPoint({r.x, r.y, 0}), TransformPoint({r.x, r.y + r.height, 0}),
            TransformPoint({r.x + r.width, r.y + r.height, 0}), TransformPoint({r.x + r.width, r.y, 0})};
}

void RectTransform::SetLocalPosition(glm::vec3 p) {
    // Solves the layout formula for the anchored position; without this the next UpdateLayout
    // would undo the move.
    anchoredPosition_ = glm::vec2(p) - AnchorReference();
    SetLocalPositionRaw(p);
}

void RectTransform::OnParentChanged() { UpdateLayout(); }

}  // namespace engine
