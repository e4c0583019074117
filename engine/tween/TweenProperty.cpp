/*
 * Maps each tweenable property to the getter and setter of the component that holds it, passing
 * values as four floats so that callers need no knowledge of component types. Reading and writing
 * are mirrored switches, and a new property needs a case in both with the same layout. Rotations
 * also have a quaternion path, which bypasses the Euler numbers.
 */
#include "engine/tween/TweenProperty.h"

#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

namespace engine {
namespace {

glm::vec4 FromColor(Color c) { return {c.r, c.g, c.b, c.a}; }
Color ToColor(const glm::vec4& v) { return {v.x, v.y, v.z, v.w}; }

template <class T>
T* As(Object* target) {
    // Unchecked: the property alone decides the type, so the target must really be of that type.
    // The cast also needs the full class definitions, hence the component includes above.
    return static_cast<T*>(target);
}

Color WithAlpha(Color c, float a) {
    c.a = a;
    return c;
}

}  // namespace

// Components a property lacks are filled with zero. Except for the two cases that return an empty
// vector, the target is dereferenced and must not be null.
glm::vec4 ReadProperty(Object* target, TweenProperty property) {
    switch (property) {
        case TweenProperty::Free: return {};
        case TweenProperty::Position: return {As<Transform>(target)->Position(), 0};
        case TweenProperty::LocalPosition: return {As<Transform>(target)->LocalPosition(), 0};
        case TweenProperty::AnchoredPosition: return {As<RectTransform>(target)->AnchoredPosition(), 0, 0};
        case TweenProperty::SizeDelta: return {As<RectTransform>(target)->SizeDelta(), 0, 0};
        case TweenProperty::LocalScale: return {As<Transform>(target)->LocalScale(), 0};
        case TweenProperty::Rotation: return {As<Transform>(target)->EulerAngles(), 0};
        case TweenProperty::LocalRotation: return {As<Transform>(target)->LocalEulerAngles(), 0};
        case TweenProperty::GraphicColor: return FromColor(As<Graphic>(target)->GetColor());
        case TweenProperty::GraphicAlpha: return {As<Graphic>(target)->GetColor().a, 0, 0, 0};
        case TweenProperty::SpriteColor: return FromColor(As<Renderer>(target)->GetColor());
        case TweenProperty::SpriteAlpha: return {As<Renderer>(target)->GetColor().a, 0, 0, 0};
        case TweenProperty::CanvasGroupAlpha: return {As<CanvasGroup>(target)->Alpha(), 0, 0, 0};
        case TweenProperty::FillAmount: return {As<Image>(target)->FillAmount(), 0, 0, 0};
        case TweenProperty::OrthographicSize: return {As<Camera>(target)->OrthographicSize(), 0, 0, 0};
        case TweenProperty::TextContent: return {};
    }
    // Reached only by a value outside the enum; with no default case, compilers can warn when a
    // new property is left out.
    return {};
}

void WriteProperty(Object* target, TweenProperty property, const glm::vec4& v) {
    switch (property) {
        case TweenProperty::Free: return;
        case TweenProperty::Position: return As<Transform>(target)->SetPosition(glm::vec3(v));
        case TweenProperty::LocalPosition: return As<Transform>(target)->SetLocalPosition(glm::vec3(v));
        case TweenProperty::AnchoredPosition: return As<RectTransform>(target)->SetAnchoredPosition(glm::vec2(v));
        case TweenProperty::SizeDelta: return As<RectTransform>(target)->SetSizeDelta(glm::vec2(v));
        case TweenProperty::LocalScale: return As<Transform>(target)->SetLocalScale(glm::vec3(v));
        case TweenProperty::Rotation: return As<Transform>(target)->SetEulerAngles(glm::vec3(v));
        case TweenProperty::LocalRotation: return As<Transform>(target)->SetLocalEulerAngles(glm::vec3(v));
        case TweenProperty::GraphicColor: return As<Graphic>(target)->SetColor(ToColor(v));
        // Reads the colour afresh on every write and replaces only its alpha, so a red, green or
        // blue changed meanwhile by other code is kept.
        case TweenProperty::GraphicAlpha: {
            Graphic* g = As<Graphic>(target);
            return g->SetColor(WithAlpha(g->GetColor(), v.x));
        }
        case TweenProperty::SpriteColor: return As<Renderer>(target)->SetColor(ToColor(v));
        case TweenProperty::SpriteAlpha: {
            Renderer* r = As<Renderer>(target);
            return r->SetColor(WithAlpha(r->GetColor(), v.x));
        }
        case TweenProperty::CanvasGroupAlpha: return As<CanvasGroup>(target)->SetAlpha(v.x);
        case TweenProperty::FillAmount: return As<Image>(target)->SetFillAmount(v.x);
        case TweenProperty::OrthographicSize: return As<Camera>(target)->SetOrthographicSize(v.x);
        case TweenProperty::TextContent: return;
    }
}

glm::quat QuatFromEuler(glm::vec3 degrees) {
    glm::vec3 r = glm::radians(degrees);
    // The rightmost factor acts first. For (90, 90, 0) the z axis turns to -y about x, and the y
    // turn then leaves it there; in the opposite order it would end on +x.
    return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
           glm::angleAxis(r.z, glm::vec3(0, 0, 1));
}

glm::quat ReadRotation(Object* target, TweenProperty property) {
    Transform* t = As<Transform>(target);
    // Any property other than Rotation counts as local, here and in WriteRotation, so callers
    // should pass only the two rotation properties.
    return property == TweenProperty::Rotation ? t->Rotation() : t->LocalRotation();
}

void WriteRotation(Object* target, TweenProperty property, const glm::quat& rotation) {
    Transform* t = As<Transform>(target);
    if (property == TweenProperty::Rotation) return t->SetRotation(rotation);
    t->SetLocalRotation(rotation);
}

}  // namespace engine
