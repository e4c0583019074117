/*
 * Moves a content rect by writing its anchored position, from drags, wheel steps, normalised
 * positions and motion after release. These paths share bounds_, the view and content boxes in
 * view space, which must be refreshed before CalculateOffset can tell how far the content would
 * stray past an edge. Drag events place the content relative to where the drag began, while
 * LateUpdate measures the resulting speed. Once the drag ends, LateUpdate spends that speed on
 * gliding or springs the content back. It then compares position and bounds with its last snapshot
 * to decide whether to raise the change event.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>
#include <glm/mat4x4.hpp>

#include "engine/core/Time.h"
#include "engine/input/PointerEventData.h"
#include "engine/reflect/Reflector.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Affine2D.h"
#include "engine/ui/Canvas.h"

namespace engine {
namespace {

// Offsets smaller than this (canvas units) count as inside the view.
constexpr float kOffsetEpsilon = 0.001f;
// Speeds below this (canvas units per second) stop.
constexpr float kStopSpeed = 1;
// While dragging, the speed follows the pointer's with this rate (per second).
constexpr float kDragVelocitySmoothing = 10;
// The spring-back after a wheel scroll is this much slower, so steps do not jitter.
constexpr float kScrollElasticitySlowdown = 3;
// Normalised-position changes smaller than this (canvas units of movement) are ignored.
constexpr float kNormalizedMoveEpsilon = 0.01f;

// A critically damped spring towards target (the "smooth damp" of game engines); velocity in
// units per second is carried between calls.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    // The floor keeps omega finite when elasticity is 0.
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2 / smoothTime;
    float x = omega * dt;
    // Approximates exp(-x), which keeps the spring stable over long frames. From 0 towards 100 at
    // rest, with smoothTime 0.1 and dt 0.02, omega is 20, x is 0.4 and decay about 0.67; the
    // output is about 6.2 and the velocity about 536.
    float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    // Never overshoot the target.
    if ((target - current > 0) == (output > target)) {
        // Landing exactly on the target with no speed left keeps the next call from swinging past
        // it.
        output = target;
        velocity = 0;
    }
    return output;
}

// Content smaller than the view is treated as view-sized, placed by its pivot, so it rests where
// its pivot puts it instead of at an edge.
Rect ExpandToView(Rect content, Rect view, glm::vec2 pivot) {
    glm::vec2 excess = view.Size() - content.Size();
    glm::vec2 center = content.Center();
    glm::vec2 size = content.Size();
    for (int axis = 0; axis < 2; ++axis) {
        if (excess[axis] <= 0) continue;
        // Shifts the centre so that the grown box extends away from the pivot. Content at 60..100
        // in a view of 0..100 with its pivot at the top (1) has an excess of 60, so its centre
        // goes from 80 to 50 and the box becomes 0..100. That matches the view, so no correction
        // is asked for. A pivot of 0.5 leaves the centre alone.
        center[axis] -= excess[axis] * (pivot[axis] - 0.5f);
        size[axis] = view.Size()[axis];
    }
    return {center.x - size.x * 0.5f, center.y - size.y * 0.5f, size.x, size.y};
}

}  // namespace

void ScrollRect::Reflect(Reflector& r) {
    r.Field("content", content_);
    r.Field("viewport", viewport_);
    r.Field("horizontal", horizontal_);
    r.Field("vertical", vertical_);
    r.Field("movementType", movementType_);
    r.Field("elasticity", elasticity_);
    r.Field("inertia", inertia_);
    r.Field("decelerationRate", decelerationRate_);
    r.Field("scrollSensitivity", scrollSensitivity_);
}

void ScrollRect::SetContent(RectTransform* content) {
    content_ = content;
    // Makes the next LateUpdate take a new snapshot, so the distance between the old and new
    // content is not read as drag speed.
    hasPrevData_ = false;
}

RectTransform* ScrollRect::ViewRect() const {
    RectTransform* view = viewport_.Get();
    if (view) return view;
    GameObject* go = GetGameObject();
    return go ? go->GetRectTransform() : nullptr;
}

// Pointer handlers and LateUpdate test this before using content_ without a null check of their
// own.
bool ScrollRect::IsActive() const { return IsActiveAndEnabled() && content_ && ViewRect(); }

// Movement made while disabled is thereby left out of the speed and of the change event.
void ScrollRect::OnEnable() { hasPrevData_ = false; }

void ScrollRect::OnDisable() {
    // A drag cut off here does not resume on enabling; OnDrag ignores the pointer until another
    // OnBeginDrag.
    dragging_ = scrolling_ = false;
    velocity_ = glm::vec2(0);
}

// Bounds -----------------------------------------------------------------------------------------

ScrollRect::Bounds ScrollRect::ComputeBounds() const {
    RectTransform* view = ViewRect();
    RectTransform* content = content_.Get();
    if (!view || !content) return {};
    Bounds b;
    b.view = view->GetRect();
    // Going through world space puts both boxes in the same units, even if the content has its own
    // scale or parents between it and the view.
    glm::mat3 toView = Flatten(view->WorldToLocal() * content->LocalToWorld());
    b.content = ExpandToView(TransformedBounds(content->GetRect(), toView), b.view, content->Pivot());
    return b;
}

// Answers for a move not made yet, by shifting the stored content box by delta. With a view of
// 0..100 and content of 0..200 horizontally, a delta of 30 would open a gap on the left and gives
// -30; a delta of -130 would end the content at 70 and gives 30. Locked axes and unrestricted
// movement give 0. bounds_ must match the content's present position.
glm::vec2 ScrollRect::CalculateOffset(glm::vec2 delta) const {
    glm::vec2 offset(0);
    if (movementType_ == MovementType::Unrestricted) return offset;
    bool moves[2] = {horizontal_, vertical_};
    for (int axis = 0; axis < 2; ++axis) {
        if (!moves[axis]) continue;
        float min = bounds_.content.Min()[axis] + delta[axis];
        float max = bounds_.content.Max()[axis] + delta[axis];
        float minOffset = bounds_.view.Min()[axis] - min;
        float maxOffset = bounds_.view.Max()[axis] - max;
        // Horizontally the left edge wins, vertically the top edge, when the content is too small.
        if (axis == 0) {
            if (minOffset < -kOffsetEpsilon)
                offset.x = minOffset;
            else if (maxOffset > kOffsetEpsilon)
                offset.x = maxOffset;
        } else {
            if (maxOffset > kOffsetEpsilon)
                offset.y = maxOffset;
            else if (minOffset < -kOffsetEpsilon)
                offset.y = minOffset;
        }
    }
    return offset;
}

float ScrollRect::RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0) return 0;
    // The result approaches viewSize as the pull grows: 100 units past the edge of a 200 unit view
    // gives (1 - 1 / 1.275) * 200, about 43. The sign is put back afterwards, so both edges behave
    // alike.
    float stretched = (1 - 1 / (std::abs(overStretching) * 0.55f / viewSize + 1)) * viewSize;
    return overStretching < 0 ? -stretched : stretched;
}

// Needs non-null content. Locked axes keep their current value here, so callers may compute both
// axes freely.
void ScrollRect::SetContentAnchoredPosition(glm::vec2 position) {
    RectTransform* content = content_.Get();
    glm::vec2 current = content->AnchoredPosition();
    if (!horizontal_) position.x = current.x;
    if (!vertical_) position.y = current.y;
    if (position == current) return;
    content->SetAnchoredPosition(position);
    // Keeps bounds_ in step with the content, as LateUpdate compares it with the snapshot after
    // moving.
    UpdateBounds();
}

// Normalised position ------------------------------------------------------------------------------

glm::vec2 ScrollRect::NormalizedPosition() const {
    // Computed afresh instead of read from bounds_, so the answer is current between frames too.
    Bounds b = ComputeBounds();
    glm::vec2 result(0);
    for (int axis = 0; axis < 2; ++axis) {
        float hidden = b.content.Size()[axis] - b.view.Size()[axis];
        float below = b.view.Min()[axis] - b.content.Min()[axis];
        if (hidden <= kOffsetEpsilon)
            result[axis] = below > 0 ? 1.f : 0.f;
        else
            result[axis] = below / hidden;
    }
    return result;
}

void ScrollRect::SetNormalizedPosition(glm::vec2 position) {
    SetNormalizedPositionOnAxis(position.x, 0);
    SetNormalizedPositionOnAxis(position.y, 1);
}

void ScrollRect::SetNormalizedPositionOnAxis(float value, int axis) {
    RectTransform* content = content_.Get();
    if (!content || !ViewRect()) return;
    UpdateBounds();
    float hidden = bounds_.content.Size()[axis] - bounds_.view.Size()[axis];
    // The inverse of NormalizedPosition. With the view starting at 0, 100 units hidden and a value
    // of 0.25, the content should start at -25; if it starts at -50 now, the anchored position
    // grows by 25. The value is not clamped, so one outside 0..1 places the content past an edge.
    float contentMin = bounds_.view.Min()[axis] - value * hidden;
    glm::vec2 anchored = content->AnchoredPosition();
    float target = anchored[axis] + contentMin - bounds_.content.Min()[axis];
    if (std::abs(anchored[axis] - target) <= kNormalizedMoveEpsilon) return;
    anchored[axis] = target;
    content->SetAnchoredPosition(anchored);
    velocity_[axis] = 0;
    UpdateBounds();
}

// Pointer ----------------------------------------------------------------------------------------

bool ScrollRect::LocalCursor(const PointerEventData& eventData, glm::vec2& local) const {
    // The cursor is measured in the view's space, which stays put while the content moves;
    // measured in the content's space, each move would alter the next reading.
    RectTransform* view = ViewRect();
    Canvas* canvas = Canvas::RootCanvasOf(GetGameObject());
    return view && canvas && canvas->ScreenToLocal(view, eventData.position, local);
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& eventData) {
    // Pressing catches gliding content at once, before the pointer has moved far enough to begin a
    // drag.
    if (eventData.IsLeft()) velocity_ = glm::vec2(0);
}

void ScrollRect::OnBeginDrag(PointerEventData& eventData) {
    if (!eventData.IsLeft() || !IsActive()) return;
    UpdateBounds();
    if (!LocalCursor(eventData, pointerStartLocalCursor_)) return;
    contentStartPosition_ = content_->AnchoredPosition();
    // Set only once both starting points are recorded, so if the cursor cannot be mapped, OnDrag
    // ignores the whole gesture.
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
    glm::vec2 cursor;
    if (!dragging_ || !eventData.IsLeft() || !IsActive() || !LocalCursor(eventData, cursor)) return;
    UpdateBounds();
    // Working from the start of the drag instead of adding up steps keeps the content under the
    // same spot of the pointer after it was held back at an edge.
    glm::vec2 position = contentStartPosition_ + (cursor - pointerStartLocalCursor_);
    glm::vec2 offset = CalculateOffset(position - content_->AnchoredPosition());
    // The full correction puts the content exactly at the edge, where clamped movement stops.
    // Elastic movement then gives part of the pull back: 100 units too far right in a 200 unit
    // view yields an offset of -100, and subtracting RubberDelta's -43 leaves the content 43 past
    // the edge.
    position += offset;
    if (movementType_ == MovementType::Elastic) {
        // Pulled past an edge, the content follows ever more reluctantly.
        for (int axis = 0; axis < 2; ++axis)
            if (offset[axis] != 0) position[axis] -= RubberDelta(offset[axis], bounds_.view.Size()[axis]);
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& eventData) {
    // velocity_ is kept, so MoveReleased can carry the content on from it.
    if (eventData.IsLeft()) dragging_ = false;
}

void ScrollRect::OnScroll(PointerEventData& eventData) {
    if (!IsActive()) return;
    UpdateBounds();
    // The wheel's y grows away from the user, which should reveal what is above: content moves down.
    glm::vec2 delta(eventData.scrollDelta.x, -eventData.scrollDelta.y);
    // A single-axis view takes whichever wheel axis moved more.
    if (vertical_ && !horizontal_) {
        if (std::abs(delta.x) > std::abs(delta.y)) delta.y = delta.x;
        delta.x = 0;
    }
    if (horizontal_ && !vertical_) {
        if (std::abs(delta.y) > std::abs(delta.x)) delta.x = delta.y;
        delta.y = 0;
    }
    // Stays set until the end of the next LateUpdate, where it slows the spring.
    if (eventData.IsScrolling()) scrolling_ = true;
    glm::vec2 position = content_->AnchoredPosition() + delta * scrollSensitivity_;
    // Elastic content may be scrolled past the edge here; LateUpdate springs it back.
    if (movementType_ == MovementType::Clamped) position += CalculateOffset(position - content_->AnchoredPosition());
    SetContentAnchoredPosition(position);
}

// Motion -----------------------------------------------------------------------------------------

void ScrollRect::LateUpdate() {
    if (!IsActive()) return;
    UpdateBounds();
    // Must come before the drag speed below, which would otherwise be measured from a stale
    // position.
    if (!hasPrevData_) UpdatePrevData();
    float dt = Time::UnscaledDeltaTime();
    glm::vec2 offset = CalculateOffset(glm::vec2(0));
    bool moving = offset != glm::vec2(0) || velocity_ != glm::vec2(0);
    if (!dragging_ && moving && dt > 0) MoveReleased(offset, dt);
    if (dragging_ && inertia_ && dt > 0) {
        glm::vec2 dragVelocity = (content_->AnchoredPosition() - prevPosition_) / dt;
        // Blending evens out jerky samples: a 0.02 s frame takes 20% of the new speed, and from
        // 0.1 s on the cap makes it the whole.
        velocity_ = glm::mix(velocity_, dragVelocity, std::min(1.f, dt * kDragVelocitySmoothing));
    }
    if (bounds_ != prevBounds_ || content_->AnchoredPosition() != prevPosition_) {
        // The snapshot is taken before listeners run, so if one of them moves the content, the
        // next LateUpdate sees that as a further change.
        UpdatePrevData();
        onValueChanged_.Invoke(NormalizedPosition());
    }
    scrolling_ = false;
}

// Each axis is handled by itself, so content can spring back on one while gliding on the other.
void ScrollRect::MoveReleased(glm::vec2 offset, float dt) {
    glm::vec2 position = content_->AnchoredPosition();
    for (int axis = 0; axis < 2; ++axis) {
        if (movementType_ == MovementType::Elastic && offset[axis] != 0) {
            float speed = velocity_[axis];
            float smoothTime = elasticity_ * (scrolling_ ? kScrollElasticitySlowdown : 1.f);
            // Only the stretched axis is sprung, and speed enters with the velocity left from the
            // drag, so release continues the motion smoothly.
            position[axis] = SmoothDamp(position[axis], position[axis] + offset[axis], speed, smoothTime, dt);
            velocity_[axis] = std::abs(speed) < kStopSpeed ? 0 : speed;
        } else if (inertia_) {
            // Raising the rate to dt makes the slowdown independent of frame rate: at 0.135, a
            // speed of 1000 is about 367 after half a second, whether in one step or many.
            velocity_[axis] *= std::pow(decelerationRate_, dt);
            // Decay alone would approach 0 without reaching it and keep the content creeping.
            if (std::abs(velocity_[axis]) < kStopSpeed) velocity_[axis] = 0;
            position[axis] += velocity_[axis] * dt;
        } else {
            velocity_[axis] = 0;
        }
    }
    if (movementType_ == MovementType::Clamped)
        position += CalculateOffset(position - content_->AnchoredPosition());
    SetContentAnchoredPosition(position);
}

void ScrollRect::UpdatePrevData() {
    // Needs content and an up-to-date bounds_, as position and bounds must describe the same
    // moment.
    prevPosition_ = content_->AnchoredPosition();
    prevBounds_ = bounds_;
    hasPrevData_ = true;
}

}  // namespace engine
