#pragma once

#include "engine/scene/Behaviour.h"

namespace engine {

// Fades and gates a whole UI subtree. Alpha multiplies through nested groups and with each
// graphic's own alpha; interactable=false disables the buttons beneath; blocksRaycasts=false makes
// every graphic beneath invisible to the pointer. A group that ignores parent groups starts afresh.
class CanvasGroup : public Behaviour {
public:
    static constexpr const char* kTypeName = "CanvasGroup";
    const char* TypeName() const override { return kTypeName; }
    CanvasGroup() { AddKinds(kKindCanvasGroup); }
    void Reflect(Reflector& r) override;

    // What the groups on an object and its ancestors amount to.
    struct State {
        float alpha = 1;  // 0..1
        bool interactable = true;
        bool blocksRaycasts = true;
    };

    float Alpha() const { return alpha_; }
    void SetAlpha(float a) { alpha_ = a; }
    bool Interactable() const { return interactable_; }
    void SetInteractable(bool v) { interactable_ = v; }
    bool BlocksRaycasts() const { return blocksRaycasts_; }
    void SetBlocksRaycasts(bool v) { blocksRaycasts_ = v; }
    bool IgnoreParentGroups() const { return ignoreParentGroups_; }
    void SetIgnoreParentGroups(bool v) { ignoreParentGroups_ = v; }

    // Applies the enabled groups on one object to the state its parent passes down.
    static State Inherit(const GameObject* object, State fromParent);
    // The state at an object: the groups on it and on its ancestors.
    static State Resolve(const GameObject* object);

private:
    float alpha_ = 1;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
    bool ignoreParentGroups_ = false;
};

}  // namespace engine
