#pragma once

#include <glm/vec2.hpp>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/input/EventHandlers.h"
#include "engine/math/Rect.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/RectTransform.h"

namespace engine {

// Lets the pointer drag a content rect around inside a viewport (its own rect when none is set),
// which also clips what is drawn and hit. Past the edges the content stretches like rubber and
// springs back (elastic), stops hard (clamped) or moves freely (unrestricted). Released content
// keeps its speed, slowing by decelerationRate^seconds. Motion runs in LateUpdate on unscaled time.
// The normalised position is (0, 0) with the content's bottom-left in view, (1, 1) its top-right.
class ScrollRect : public Behaviour,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    static constexpr const char* kTypeName = "ScrollRect";
    const char* TypeName() const override { return kTypeName; }
    ScrollRect() { AddKinds(kKindScrollRect); }
    void Reflect(Reflector& r) override;

    enum class MovementType { Unrestricted, Elastic, Clamped };

    RectTransform* Content() const { return content_.Get(); }
    void SetContent(RectTransform* content);
    RectTransform* Viewport() const { return viewport_.Get(); }
    void SetViewport(RectTransform* viewport) { viewport_ = viewport; }
    // The rect the content moves in: the viewport, else this object's own rect.
    RectTransform* ViewRect() const;

    bool Horizontal() const { return horizontal_; }
    void SetHorizontal(bool v) { horizontal_ = v; }
    bool Vertical() const { return vertical_; }
    void SetVertical(bool v) { vertical_ = v; }
    MovementType GetMovementType() const { return movementType_; }
    void SetMovementType(MovementType t) { movementType_ = t; }
    // Seconds the elastic spring-back takes, roughly.
    float Elasticity() const { return elasticity_; }
    void SetElasticity(float seconds) { elasticity_ = seconds; }
    bool Inertia() const { return inertia_; }
    void SetInertia(bool v) { inertia_ = v; }
    // Fraction of the speed kept after one second, 0..1.
    float DecelerationRate() const { return decelerationRate_; }
    void SetDecelerationRate(float r) { decelerationRate_ = r; }
    // Canvas units per wheel step.
    float ScrollSensitivity() const { return scrollSensitivity_; }
    void SetScrollSensitivity(float s) { scrollSensitivity_ = s; }

    // Canvas units per second.
    glm::vec2 Velocity() const { return velocity_; }
    void SetVelocity(glm::vec2 v) { velocity_ = v; }
    void StopMovement() { velocity_ = glm::vec2(0); }

    // 0..1 per axis; setting moves the content at once and stops its motion on that axis.
    glm::vec2 NormalizedPosition() const;
    void SetNormalizedPosition(glm::vec2 position);
    float HorizontalNormalizedPosition() const { return NormalizedPosition().x; }
    void SetHorizontalNormalizedPosition(float x) { SetNormalizedPositionOnAxis(x, 0); }
    float VerticalNormalizedPosition() const { return NormalizedPosition().y; }
    void SetVerticalNormalizedPosition(float y) { SetNormalizedPositionOnAxis(y, 1); }

    // Raised with the normalised position in every LateUpdate in which the content moved or the
    // content or view bounds changed.
    Event<glm::vec2>& OnValueChanged() { return onValueChanged_; }

    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;
    void OnScroll(PointerEventData& eventData) override;

    // How far an elastic drag actually moves when pulled overStretching units past an edge of a
    // view viewSize units long: less and less, never reaching viewSize.
    static float RubberDelta(float overStretching, float viewSize);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    // View and content bounds in the view rect's local space (canvas units).
    struct Bounds {
        Rect view;
        Rect content;
        bool operator==(const Bounds&) const = default;
    };

    // Can move: enabled on an active object, with content.
    bool IsActive() const;
    Bounds ComputeBounds() const;
    void UpdateBounds() { bounds_ = ComputeBounds(); }
    // How far the content must move to stay inside the view after moving by delta.
    glm::vec2 CalculateOffset(glm::vec2 delta) const;
    void SetContentAnchoredPosition(glm::vec2 position);
    void SetNormalizedPositionOnAxis(float value, int axis);
    bool LocalCursor(const PointerEventData& eventData, glm::vec2& local) const;
    // Spring-back, inertia or clamping of released content, for one frame of dt seconds.
    void MoveReleased(glm::vec2 offset, float dt);
    void UpdatePrevData();

    Ref<RectTransform> content_;
    Ref<RectTransform> viewport_;
    bool horizontal_ = true;
    bool vertical_ = true;
    MovementType movementType_ = MovementType::Elastic;
    float elasticity_ = 0.1f;
    bool inertia_ = true;
    float decelerationRate_ = 0.135f;
    float scrollSensitivity_ = 1;
    Event<glm::vec2> onValueChanged_;

    glm::vec2 velocity_{0};
    bool dragging_ = false;
    bool scrolling_ = false;
    glm::vec2 pointerStartLocalCursor_{0};
    glm::vec2 contentStartPosition_{0};
    Bounds bounds_;
    Bounds prevBounds_;
    glm::vec2 prevPosition_{0};
    bool hasPrevData_ = false;
};

}  // namespace engine
