/*
 * Combines a graphic's colour, its tint and the canvas group alpha into the colour it is drawn
 * with, and finds its RectTransform and root canvas through the game object.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/Log.h"
#include "engine/reflect/Reflector.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

void Graphic::Reflect(Reflector& r) {
    r.Field("color", color_);
    r.Field("raycastTarget", raycastTarget_);
}

void Graphic::OnEnable() {
    // This only logs; GetRectTransform goes on returning null, so its callers must check.
    if (!GetRectTransform())
        Log::Error("{} on '{}' needs a RectTransform; it will not be drawn", TypeName(), GetGameObject()->Path());
}

float Graphic::EffectiveAlpha() const {
    // Goes through DrawColor so that the reported alpha follows the same formula as painting.
    return DrawColor(CanvasGroup::Resolve(GetGameObject()).alpha).a;
}

RectTransform* Graphic::GetRectTransform() const {
    GameObject* go = GetGameObject();
    return go ? go->GetRectTransform() : nullptr;
}

Canvas* Graphic::GetCanvas() const { return Canvas::RootCanvasOf(GetGameObject()); }

Color Graphic::DrawColor(float groupAlpha) const {
    Color c = color_ * tint_;
    c.a *= groupAlpha;
    return c;
}

}  // namespace engine
