/*
 * Combines the canvas groups along a path of the hierarchy into one State. Inherit applies a
 * single object's enabled groups to what its parent passes down, which suits a top-down walk;
 * Resolve reaches the same result for a lone object by recursing up to the root first.
 */
#include "engine/ui/CanvasGroup.h"

#include <algorithm>

#include "engine/reflect/Reflector.h"
#include "engine/scene/GameObject.h"

namespace engine {
namespace {

template <class F>
void ForEachEnabledGroup(const GameObject* object, F&& f) {
    if (!(object->ComponentKinds() & kKindCanvasGroup)) return;
    for (auto& c : object->Components()) {
        if (!(c->Kinds() & kKindCanvasGroup)) continue;
        auto* group = static_cast<const CanvasGroup*>(c.get());
        if (group->Enabled()) f(*group);
    }
}

}  // namespace

void CanvasGroup::Reflect(Reflector& r) {
    r.Field("alpha", alpha_);
    r.Field("interactable", interactable_);
    r.Field("blocksRaycasts", blocksRaycasts_);
    r.Field("ignoreParentGroups", ignoreParentGroups_);
}

CanvasGroup::State CanvasGroup::Inherit(const GameObject* object, State fromParent) {
    State state = fromParent;
    // Resets run in a pass of their own, so one cannot wipe out what another group on the same
    // object contributes.
    ForEachEnabledGroup(object, [&](const CanvasGroup& g) {
        if (g.ignoreParentGroups_) state = State{};
    });
    ForEachEnabledGroup(object, [&](const CanvasGroup& g) {
        // A parent alpha of 0.5 and a group alpha of 0.5 give 0.25; a group alpha of 3 counts as
        // 1.
        state.alpha *= std::clamp(g.alpha_, 0.f, 1.f);
        state.interactable = state.interactable && g.interactable_;
        state.blocksRaycasts = state.blocksRaycasts && g.blocksRaycasts_;
    });
    return state;
}

CanvasGroup::State CanvasGroup::Resolve(const GameObject* object) {
    if (!object) return {};
    return Inherit(object, Resolve(object->Parent()));
}

}  // namespace engine
