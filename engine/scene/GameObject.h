#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace engine {

class World;
class Scene;
class RectTransform;

// A node of the scene graph: a name, an active flag, a tag and layer, its transform, its components
// and its children. Parents own their children; scenes own the roots.
class GameObject : public Object {
public:
    static constexpr const char* kTypeName = "GameObject";

    // A new object outside any scene: no lifecycle callbacks run until World::Attach places it.
    // With rect it carries a RectTransform (UI objects).
    static std::unique_ptr<GameObject> CreateDetached(std::string name, bool rect = false);
    ~GameObject() override;

    const std::string& Name() const { return name_; }
    void SetName(std::string n) { name_ = std::move(n); }
    const std::string& Tag() const { return tag_; }
    void SetTag(std::string t) { tag_ = std::move(t); }
    bool CompareTag(std::string_view t) const { return tag_ == t; }
    int Layer() const { return layer_; }
    void SetLayer(int l) { layer_ = l; }

    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);
    bool SurvivesSceneLoad() const;

    Transform* GetTransform() const { return transform_.get(); }
    // Null unless the object was made with a RectTransform.
    RectTransform* GetRectTransform() const { return rectTransform_; }
    // The union of its components' ComponentKind bits.
    uint32_t ComponentKinds() const { return componentKinds_; }

    World* GetWorld() const { return world_; }
    Scene* GetScene() const { return scene_; }
    GameObject* Parent() const { return parent_; }
    const std::vector<std::unique_ptr<GameObject>>& Children() const { return children_; }
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }
    bool IsDestroyRequested() const { return destroyRequested_; }

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        AddComponentInternal(std::move(c));
        return raw;
    }
    // Adds a component made elsewhere (templates build components by type name).
    Component* AddComponent(std::unique_ptr<Component> c) { return AddComponentInternal(std::move(c)); }

    template <class T>
    T* GetComponent() const {
        if constexpr (std::is_base_of_v<Transform, T>) {
            if (auto* t = dynamic_cast<T*>(transform_.get())) return t;
        }
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    void GetComponents(std::vector<T*>& out) const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    // Depth-first, this object first. Inactive objects are searched only with includeInactive.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_ && world_) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (auto& child : children_)
            if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_ && world_) return;
        GetComponents(out);
        for (auto& child : children_) child->GetComponentsInChildren(out, includeInactive);
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* g = this; g; g = g->parent_)
            if (T* t = g->GetComponent<T>()) return t;
        return nullptr;
    }

    // Places a child under this object; on a placed object this runs activation like World::Attach.
    GameObject* AdoptChild(std::unique_ptr<GameObject> child);

    // The path of names from the root, for log lines ("Canvas/Panel/Button").
    std::string Path() const;

private:
    friend class World;
    friend class Transform;
    friend class Scene;

    GameObject(std::string name, bool rect);
    Component* AddComponentInternal(std::unique_ptr<Component> c);
    // Recomputes componentKinds_ after a component left.
    void RefreshComponentKinds();
    // Sets world_ and scene_ on the whole subtree.
    void SetOwnerRecursive(World* world, Scene* scene);

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroyRequested_ = false;
    bool everActive_ = false;
    std::unique_ptr<Transform> transform_;
    RectTransform* rectTransform_ = nullptr;
    uint32_t componentKinds_ = 0;
    std::vector<std::unique_ptr<Component>> components_;
    std::vector<std::unique_ptr<GameObject>> children_;
    GameObject* parent_ = nullptr;
    World* world_ = nullptr;
    Scene* scene_ = nullptr;
};

template <class T>
T* Component::GetComponent() const {
    return gameObject_ ? gameObject_->GetComponent<T>() : nullptr;
}

}  // namespace engine
