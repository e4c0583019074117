/*
 * Fits a root canvas to the screen and walks its hierarchy to draw graphics or collect pointer
 * hits. Draw, DrawObject and Raycast first refresh the fit, then run the same Walk with their own
 * visitor, so drawing and hit testing agree on order and clips. Walk resets the shared walk
 * members, and WalkObject recurses, opening an object's clip before its graphics and closing it
 * after its children. Those members hold one walk at a time, so a visitor must not start another
 * on the same canvas.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include <glm/matrix.hpp>

#include "engine/core/Screen.h"
#include "engine/reflect/Reflector.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Affine2D.h"
#include "engine/ui/CanvasPainter.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectClip.h"
#include "engine/ui/ScrollRect.h"

namespace engine {
namespace {

// Clamped to one pixel per axis, so a screen reporting 0 by 0 still gives the canvas a non-zero
// size.
glm::vec2 ScreenSize() { return {std::max(Screen::Width(), 1), std::max(Screen::Height(), 1)}; }

}  // namespace

// Visitors ----------------------------------------------------------------------------------------

struct Canvas::DrawVisitor {
    DrawList& list;
    CanvasPainter painter{list};

    void PushClip(Rect screenRect) { list.PushClip(screenRect); }
    void PopClip() { list.PopClip(); }
    void operator()(const Visit& v) {
        painter.SetTransform(v.localToScreen);
        v.graphic->Paint(painter, v.group.alpha);
    }
};

struct Canvas::RaycastVisitor {
    glm::vec2 point;
    std::vector<RaycastResult>& hits;

    void PushClip(Rect) {}
    void PopClip() {}
    void operator()(const Visit& v) {
        // A transparent graphic still takes hits; only the flags and the shape decide.
        const Graphic& g = *v.graphic;
        if (!g.RaycastTarget() || !v.group.blocksRaycasts) return;
        // An empty clip (nested clips that do not meet) shows nothing, not even its edge.
        if (v.clip && !(v.clip->width > 0 && v.clip->height > 0 && v.clip->Contains(point))) return;
        // The inverse below needs a map that is not squashed flat, so a graphic scaled to zero
        // takes no hits.
        if (!IsInvertible(v.localToScreen)) return;
        // Takes the pixel back into the graphic's own space, so a rotated rect is tested by its
        // real shape rather than its screen box.
        glm::vec2 local(glm::inverse(v.localToScreen) * glm::vec3(point, 1));
        if (!g.GetRectTransform()->GetRect().Contains(local) || !g.IsRaycastLocationValid(local)) return;
        RaycastResult hit;
        hit.gameObject = g.GetGameObject();
        hit.depth = v.depth;
        hit.screenPosition = point;
        hits.push_back(hit);
    }
};

// Authoring and lifecycle -------------------------------------------------------------------------

void Canvas::Reflect(Reflector& r) {
    r.Field("camera", camera_);
    r.Field("planeDistance", planeDistance_);
    r.Field("sortingOrder", sortingOrder_);
}

void Canvas::OnEnable() {
    // A nested canvas registers nothing, since the root's walk already reaches its graphics.
    if (!IsRootCanvas()) return;
    Refresh();
    RegisterRaycaster();
    RenderSystem::AddLayer(this);
}

void Canvas::OnDisable() {
    // No root check here: the canvas may have moved under another since it was enabled, and its
    // registrations must still go.
    UnregisterRaycaster();
    RenderSystem::RemoveLayer(this);
}

Camera* Canvas::GetCamera() const {
    Camera* bound = camera_.Get();
    return bound ? bound : Camera::Main();
}

glm::vec2 Canvas::Size() const {
    GameObject* go = GetGameObject();
    RectTransform* rect = go ? go->GetRectTransform() : nullptr;
    // Without a RectTransform this falls back on the fitted size: 1920 by 1080 pixels at factor 2
    // gives 960 by 540.
    return rect ? rect->Size() : ScreenSize() / scaleFactor_;
}

bool Canvas::IsRootCanvas() const {
    GameObject* go = GetGameObject();
    return go && !(go->Parent() && go->Parent()->GetComponentInParent<Canvas>());
}

Canvas* Canvas::RootCanvasOf(const GameObject* object) {
    Canvas* root = nullptr;
    // Climbs to the very top and overwrites root at each canvas met, so the last one kept is the
    // top-most.
    for (const GameObject* g = object; g; g = g->Parent())
        if (Canvas* c = g->GetComponent<Canvas>()) root = c;
    return root;
}

// Fitting to the screen ---------------------------------------------------------------------------

float Canvas::ComputeScaleFactor(glm::vec2 screen) const {
    auto* scaler = GetComponent<CanvasScaler>();
    if (!scaler || !scaler->Enabled()) return 1;
    return scaler->ScaleFactor(screen);
}

void Canvas::Refresh() {
    if (!IsRootCanvas()) return;
    glm::vec2 screen = ScreenSize();
    // Must be updated before Place, which reads scaleFactor_ to work out the scale.
    scaleFactor_ = ComputeScaleFactor(screen);
    RectTransform* rect = GetGameObject()->GetRectTransform();
    if (!rect) return;
    Place(rect, screen / scaleFactor_);
}

void Canvas::Place(RectTransform* rect, glm::vec2 size) {
    // Setters only on change: each one marks the subtree's matrices dirty and lays out children.
    if (rect->Pivot() != glm::vec2(0.5f)) rect->SetPivot(glm::vec2(0.5f));
    if (rect->SizeDelta() != size) rect->SetSizeDelta(size);
    glm::vec3 position;
    float scale;
    // With an orthographic size of 5, a screen 1080 pixels high and factor 2, the scale is 2 * 5 *
    // 2 / 1080, about 0.0185, so the 540 unit high canvas spans 10 world units.
    if (Camera* camera = GetCamera()) {
        glm::vec2 screen = ScreenSize();
        position = camera->ScreenToWorldPoint({screen.x * 0.5f, screen.y * 0.5f, planeDistance_});
        // World units per canvas unit: 2 * orthographicSize * scaleFactor / screenHeight.
        scale = camera->UnitsPerPixel() * scaleFactor_;
    } else {
        // Here one world unit is one pixel, and the centred pivot puts the canvas middle at half
        // the screen size.
        position = {ScreenSize() * 0.5f, 0};
        scale = scaleFactor_;
    }
    if (rect->Position() != position) rect->SetPosition(position);
    if (rect->LocalScale() != glm::vec3(scale)) rect->SetLocalScale(glm::vec3(scale));
}

// Mapping -----------------------------------------------------------------------------------------

glm::mat3 Canvas::CanvasToScreen() const {
    // Canvas units about the canvas centre to pixels from the top-left corner.
    glm::vec2 half = ScreenSize() * 0.5f;
    float s = scaleFactor_;
    // The columns are x axis, y axis and translation; -s turns y up into y down. With s = 2 on a
    // 1920 by 1080 screen, (100, 50) maps to (960 + 200, 540 - 100) = (1160, 440).
    return glm::mat3(glm::vec3(s, 0, 0), glm::vec3(0, -s, 0), glm::vec3(half.x, half.y, 1));
}

glm::mat3 Canvas::LocalToScreen(const Transform* t, const glm::mat4& worldToCanvas) const {
    // Applied right to left: local to world, world to canvas, drop z, then canvas units to pixels.
    return CanvasToScreen() * Flatten(worldToCanvas * t->LocalToWorld());
}

// Inverts the canvas matrix on each call; the walk uses the other overload with an inverse it
// computed once.
glm::mat3 Canvas::LocalToScreen(const Transform* t) const {
    return LocalToScreen(t, glm::inverse(GetTransform()->LocalToWorld()));
}

bool Canvas::ScreenToLocal(const Transform* t, glm::vec2 screen, glm::vec2& local) const {
    glm::mat3 m = LocalToScreen(t);
    // On failure local keeps whatever the caller had in it.
    if (!IsInvertible(m)) return false;
    local = glm::vec2(glm::inverse(m) * glm::vec3(screen, 1));
    return true;
}

Rect Canvas::ScreenRect(const RectTransform* rect) const {
    return TransformedBounds(rect->GetRect(), LocalToScreen(rect));
}

// Drawing and raycasting --------------------------------------------------------------------------

void Canvas::Draw(DrawList& list) {
    Refresh();
    DrawVisitor visitor{list};
    Walk(visitor);
}

void Canvas::DrawObject(GameObject& object, const glm::mat3& screenTo, DrawList& list) {
    // RootCanvasOf gives the top-most canvas, so a nested canvas asked to draw its own child does
    // nothing.
    if (RootCanvasOf(&object) != this || !object.ActiveInHierarchy()) return;
    Refresh();
    DrawVisitor visitor{list};
    walkScreenTo_ = screenTo;
    Walk(visitor, &object);
    // Back to identity, which Draw and Raycast count on without setting it themselves.
    walkScreenTo_ = glm::mat3(1);
}

void Canvas::Raycast(glm::vec2 screenPosition, std::vector<RaycastResult>& hits) {
    Refresh();
    RaycastVisitor visitor{screenPosition, hits};
    Walk(visitor);
}

template <class Visitor>
void Canvas::Walk(Visitor& visitor, GameObject* from) {
    if (!IsRootCanvas()) return;
    // Taken once per walk and after Refresh, or it would describe the canvas's old placement.
    walkWorldToCanvas_ = glm::inverse(GetTransform()->LocalToWorld());
    walkDepth_ = 0;
    clipStack_.clear();
    viewports_.clear();
    WalkObject(from ? from : GetGameObject(), CanvasGroup::State{}, visitor);
}

template <class Visitor>
void Canvas::WalkObject(GameObject* object, CanvasGroup::State inherited, Visitor& visitor) {
    if (!object->ActiveInHierarchy()) return;
    CanvasGroup::State group = CanvasGroup::Inherit(object, inherited);
    // Viewports added from here down are dropped on leaving, so a scroll view's viewport is known
    // only within that scroll view's subtree.
    size_t viewportMark = viewports_.size();
    if (object->ComponentKinds() & kKindScrollRect) {
        for (auto& c : object->Components()) {
            if (!(c->Kinds() & kKindScrollRect)) continue;
            auto* scroll = static_cast<ScrollRect*>(c.get());
            // A disabled scroll view adds no viewport, so its content goes unclipped unless a
            // RectClip cuts it.
            RectTransform* view = scroll->Enabled() ? scroll->ViewRect() : nullptr;
            if (view) viewports_.push_back(view->GetGameObject());
        }
    }
    // Comes after the viewports are recorded, since a scroll view's own object may be its
    // viewport, and before the graphics, so the object's own graphics are clipped too.
    bool clipped = OpenClip(object, visitor);
    VisitGraphics(object, group, visitor);
    // Index loop over a list that only the walk reads; graphics never change the hierarchy.
    auto& children = object->Children();
    for (size_t i = 0; i < children.size(); ++i) WalkObject(children[i].get(), group, visitor);
    if (clipped) {
        clipStack_.pop_back();
        visitor.PopClip();
    }
    viewports_.resize(viewportMark);
}

bool Canvas::Clips(const GameObject* object) const {
    return RectClip::On(*object) || std::find(viewports_.begin(), viewports_.end(), object) != viewports_.end();
}

template <class Visitor>
bool Canvas::OpenClip(GameObject* object, Visitor& visitor) {
    RectTransform* rect = object->GetRectTransform();
    if (!rect || !Clips(object)) return false;
    // The clip is a box around the mapped corners, so a rotated viewport cuts to its bounding box.
    Rect screen = TransformedBounds(rect->GetRect(), walkScreenTo_ * LocalToScreen(rect, walkWorldToCanvas_));
    // The stack keeps the running intersection for hit tests, while the visitor gets this object's
    // own box. Clips spanning x 0 to 100 and 50 to 150 leave 50 to 100 on top.
    clipStack_.push_back(clipStack_.empty() ? screen : Intersect(clipStack_.back(), screen));
    visitor.PushClip(screen);
    return true;
}

template <class Visitor>
void Canvas::VisitGraphics(GameObject* object, const CanvasGroup::State& group, Visitor& visitor) {
    if (!(object->ComponentKinds() & kKindGraphic)) return;
    auto& components = object->Components();
    for (size_t i = 0; i < components.size(); ++i) {
        if (!(components[i]->Kinds() & kKindGraphic)) continue;
        auto* graphic = static_cast<Graphic*>(components[i].get());
        if (!graphic->Enabled() || !graphic->GetRectTransform()) continue;
        Visit v;
        v.graphic = graphic;
        v.localToScreen = walkScreenTo_ * LocalToScreen(object->GetTransform(), walkWorldToCanvas_);
        v.group = group;
        // Points into clipStack_, so it holds only during this visit; a later push may move the
        // storage.
        v.clip = clipStack_.empty() ? nullptr : &clipStack_.back();
        // Advances for each visited graphic, whether or not the visitor uses it, so a higher depth
        // is nearer the front.
        v.depth = walkDepth_++;
        visitor(v);
    }
}

}  // namespace engine
