/*
 * Builds and tears down the nodes of the scene tree and links components and children into them. A
 * node has its transform from construction on and owns its components and children. While world_
 * is null, changes only edit the node's own data; once it is set, active flag changes, new
 * components and adopted children are passed on to the World, which runs the callbacks.
 */
#include "engine/scene/GameObject.h"

#include <vector>

#include "engine/scene/RectTransform.h"
#include "engine/scene/World.h"

namespace engine {

GameObject::GameObject(std::string name, bool rect) : name_(std::move(name)) {
    if (rect) {
        auto rectTransform = std::make_unique<RectTransform>();
        rectTransform_ = rectTransform.get();
        transform_ = std::move(rectTransform);
    } else {
        transform_ = std::make_unique<Transform>();
    }
    transform_->gameObject_ = this;
}

GameObject::~GameObject() {
    // Children first, so no child ever sees a half-destroyed parent.
    children_.clear();
    // The transform is a member and outlives this call, so component destructors can still reach
    // it.
    components_.clear();
}

std::unique_ptr<GameObject> GameObject::CreateDetached(std::string name, bool rect) {
    return std::unique_ptr<GameObject>(new GameObject(std::move(name), rect));
}

void GameObject::RefreshComponentKinds() {
    // Two components may share a bit, so the bits of one that left cannot simply be masked off.
    componentKinds_ = 0;
    for (auto& c : components_) componentKinds_ |= c->Kinds();
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    if (world_) world_->OnActiveChanged(this);
}

bool GameObject::SurvivesSceneLoad() const { return scene_ && scene_->IsPersistent(); }

Component* GameObject::AddComponentInternal(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    raw->gameObject_ = this;
    componentKinds_ |= raw->Kinds();
    components_.push_back(std::move(c));
    // Comes last because Awake may run inside it and must find the component already attached.
    if (world_) world_->OnComponentAdded(raw);
    return raw;
}

GameObject* GameObject::AdoptChild(std::unique_ptr<GameObject> child) {
    if (world_) return world_->Attach(std::move(child), transform_.get());
    GameObject* raw = child.get();
    raw->parent_ = this;
    children_.push_back(std::move(child));
    raw->transform_->MarkDirty();
    raw->transform_->OnParentChanged();
    return raw;
}

void GameObject::SetOwnerRecursive(World* world, Scene* scene) {
    world_ = world;
    scene_ = scene;
    for (auto& child : children_) child->SetOwnerRecursive(world, scene);
}

// A loop, not a recursion: the depth of a hierarchy is data.
std::string GameObject::Path() const {
    std::vector<const std::string*> names;
    for (const GameObject* g = this; g; g = g->parent_) names.push_back(&g->name_);
    std::string path;
    // The names were gathered from leaf to root, so they are read backwards.
    for (auto it = names.rbegin(); it != names.rend(); ++it) {
        if (it != names.rbegin()) path += '/';
        path += **it;
    }
    return path;
}

}  // namespace engine
