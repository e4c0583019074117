/*
 * Tells whether an object carries an enabled RectClip, and logs when one is enabled without a
 * RectTransform.
 */
#include "engine/ui/RectClip.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"

namespace engine {

bool RectClip::On(const GameObject& object) {
    if (!(object.ComponentKinds() & kKindRectClip)) return false;
    // A disabled clip does not end the search, as a later one may be enabled.
    for (const auto& component : object.Components())
        if ((component->Kinds() & kKindRectClip) && static_cast<const RectClip*>(component.get())->Enabled())
            return true;
    return false;
}

void RectClip::OnEnable() {
    if (!GetGameObject()->GetRectTransform())
        Log::Error("RectClip on '{}' needs a RectTransform; it will not clip", GetGameObject()->Path());
}

}  // namespace engine
