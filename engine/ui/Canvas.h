#pragma once

#include <vector>

#include <glm/mat3x3.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>

#include "engine/core/Object.h"
#include "engine/input/Raycaster.h"
#include "engine/math/Rect.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderLayer.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

class Graphic;
class RectTransform;
class Transform;

// The root of a UI tree, drawn in screen space for a camera. It sizes its RectTransform to the
// screen divided by the scale factor (from a CanvasScaler on the same object, else 1) and places
// itself planeDistance in front of the camera, scaled uniformly so that it exactly fills the view:
// one canvas unit is 2 * orthographicSize / canvasHeight world units. Without a camera it sits at
// the screen centre in pixels. Graphics draw in hierarchy order (a parent before its children,
// later siblings above earlier ones) and the pointer hits them front-most first in the same order.
// A canvas under another canvas is only a container: the root canvas draws everything.
class Canvas : public Behaviour, public RenderLayer, public Raycaster {
public:
    static constexpr const char* kTypeName = "Canvas";
    const char* TypeName() const override { return kTypeName; }
    void Reflect(Reflector& r) override;

    // The camera it is bound to, else the main camera, else null.
    Camera* GetCamera() const;
    void SetCamera(Camera* camera) { camera_ = camera; }
    // World units in front of the camera.
    float PlaneDistance() const { return planeDistance_; }
    void SetPlaneDistance(float d) { planeDistance_ = d; }
    // Canvases with higher orders draw over lower ones and take the pointer first.
    int SortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }

    // Screen pixels per canvas unit, as of the last refresh.
    float ScaleFactor() const { return scaleFactor_; }
    // The canvas rect's size in canvas units.
    glm::vec2 Size() const;
    bool IsRootCanvas() const;
    // The top-most canvas at or above an object, or null.
    static Canvas* RootCanvasOf(const GameObject* object);

    // Fits size, scale and place to the screen and camera. Runs when enabled and before every draw
    // and raycast; call it after changing the screen or camera to see the result at once.
    void Refresh();

    int SortOrder() const override { return sortingOrder_; }
    void Draw(DrawList& list) override;
    // Draws the object when it lies under this canvas, without the groups and clips above it.
    void DrawObject(GameObject& object, const glm::mat3& screenTo, DrawList& list) override;
    void Raycast(glm::vec2 screenPosition, std::vector<RaycastResult>& hits) override;

    // Maps between a transform's local space (canvas units, y up) under this canvas and screen
    // pixels (y down). ScreenToLocal is false when the transform is squashed flat.
    glm::mat3 LocalToScreen(const Transform* t) const;
    bool ScreenToLocal(const Transform* t, glm::vec2 screen, glm::vec2& local) const;
    // The screen-pixel box around a rect.
    Rect ScreenRect(const RectTransform* rect) const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // What the hierarchy walk hands each graphic.
    struct Visit {
        Graphic* graphic = nullptr;
        glm::mat3 localToScreen{1};
        CanvasGroup::State group;
        const Rect* clip = nullptr;  // screen pixels; null: not clipped
        int depth = 0;               // draw order
    };
    struct DrawVisitor;
    struct RaycastVisitor;

    // Visits every active, enabled graphic at or under from (the canvas itself by default) in draw
    // order, tracking groups and clips.
    template <class Visitor>
    void Walk(Visitor& visitor, GameObject* from = nullptr);
    template <class Visitor>
    void WalkObject(GameObject* object, CanvasGroup::State inherited, Visitor& visitor);
    template <class Visitor>
    void VisitGraphics(GameObject* object, const CanvasGroup::State& group, Visitor& visitor);
    // Whether the object cuts what lies under it to its rect: it has a RectClip, or it is the
    // viewport of a scroll view at or above it.
    bool Clips(const GameObject* object) const;
    // Opens the object's clip, intersected with the clips above it; returns whether it did.
    template <class Visitor>
    bool OpenClip(GameObject* object, Visitor& visitor);

    glm::mat3 CanvasToScreen() const;
    glm::mat3 LocalToScreen(const Transform* t, const glm::mat4& worldToCanvas) const;
    float ComputeScaleFactor(glm::vec2 screen) const;
    void Place(RectTransform* rect, glm::vec2 size);

    Ref<Camera> camera_;
    float planeDistance_ = 100;
    int sortingOrder_ = 0;
    float scaleFactor_ = 1;

    // Walk state, kept to reuse its storage.
    glm::mat4 walkWorldToCanvas_{1};
    // Screen pixels to where the walk draws: the screen itself but while drawing one object alone.
    glm::mat3 walkScreenTo_{1};
    int walkDepth_ = 0;
    std::vector<Rect> clipStack_;
    std::vector<const GameObject*> viewports_;
};

}  // namespace engine
