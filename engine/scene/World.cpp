/*
 * Owns the object trees of two scenes, the active one and a persistent one that survives scene
 * changes, and performs the structural changes on them. Objects are held by unique_ptr in their
 * parent's children or their scene's roots; moving one means detaching it, linking it elsewhere,
 * updating its owner and only then running activation. Destroy requests are queued until
 * ProcessDestroys, while DestroyImmediate and ResetActiveScene act at once. Teardown deactivates
 * objects first, then calls OnDestroy, then frees them.
 */
#include "engine/scene/World.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/Behaviour.h"

namespace engine {
namespace {
World* gCurrentWorld = nullptr;
}

World::World() : previous_(gCurrentWorld) {
    active_.name_ = "Untitled";
    persistent_.name_ = "DontDestroyOnLoad";
    persistent_.persistent_ = true;
    gCurrentWorld = this;
}

World::~World() {
    // Runs before the current world is switched back, so callbacks fired by the teardown can still
    // find this world through Current() if it is the current one.
    Clear();
    if (gCurrentWorld == this) gCurrentWorld = previous_;
}

void World::Clear() {
    ResetActiveScene("");
    while (!persistent_.roots_.empty()) DestroyImmediate(persistent_.roots_.back().get());
}

World* World::Current() { return gCurrentWorld; }

GameObject* World::CreateGameObject(std::string name, Transform* parent, bool rect) {
    return Attach(GameObject::CreateDetached(std::move(name), rect), parent);
}

// Takes ownership of a detached tree. Without a parent it becomes a root of the active scene; with
// one it takes over the parent's world and scene, and activation waits if that parent is in no
// world.
GameObject* World::Attach(std::unique_ptr<GameObject> root, Transform* parent, bool worldPositionStays) {
    GameObject* raw = root.get();
    // Copied before linking, since the cached matrix is rebuilt once there is a parent. Only the
    // position is restored from it; rotation and scale stay local.
    glm::mat4 world = raw->transform_->LocalToWorld();
    GameObject* parentObject = parent ? parent->GetGameObject() : nullptr;
    if (parentObject) {
        raw->parent_ = parentObject;
        parentObject->children_.push_back(std::move(root));
        raw->SetOwnerRecursive(parentObject->world_, parentObject->scene_);
    } else {
        raw->parent_ = nullptr;
        active_.roots_.push_back(std::move(root));
        raw->SetOwnerRecursive(this, &active_);
    }
    // The matrix was just cached without a parent, so it has to be invalidated before layout and
    // SetPosition use it.
    raw->transform_->MarkDirty();
    raw->transform_->OnParentChanged();
    if (worldPositionStays && parent) raw->transform_->SetPosition(glm::vec3(world[3]));
    if (raw->world_) OnActiveChanged(raw);
    return raw;
}

std::vector<std::unique_ptr<GameObject>>& World::SiblingsOf(GameObject* object) {
    if (object->parent_) return object->parent_->children_;
    return object->scene_ == &persistent_ ? persistent_.roots_ : active_.roots_;
}

// Hands ownership to the caller, who must link the object again or let it be deleted. Its scene
// and world pointers stay as they were, and null means it was not in the expected list.
std::unique_ptr<GameObject> World::Detach(GameObject* object) {
    auto& siblings = SiblingsOf(object);
    auto it = std::find_if(siblings.begin(), siblings.end(), [&](auto& p) { return p.get() == object; });
    if (it == siblings.end()) return nullptr;
    std::unique_ptr<GameObject> owned = std::move(*it);
    siblings.erase(it);
    object->parent_ = nullptr;
    return owned;
}

void World::Reparent(GameObject* child, GameObject* parent, bool worldPositionStays) {
    // An object already without a parent still goes on when it has no scene, so it can be placed
    // as a root.
    if (parent == child->parent_ && (parent || child->scene_)) return;
    if (parent && parent->GetTransform()->IsChildOf(child->GetTransform())) {
        Log::Error("Cannot make '{}' a child of its own descendant '{}'", child->Path(), parent->Path());
        return;
    }
    Transform* t = child->transform_.get();
    // The world pose must be read while the old parent is still linked.
    glm::vec3 position = t->Position();
    glm::quat rotation = t->Rotation();
    glm::vec3 scale = t->LossyScale();
    // An object that becomes a root stays in its own scene, so a persistent object remains
    // persistent.
    Scene* scene = child->scene_ ? child->scene_ : &active_;
    std::unique_ptr<GameObject> owned = Detach(child);
    if (!owned) return;
    if (parent) {
        child->parent_ = parent;
        parent->children_.push_back(std::move(owned));
        child->SetOwnerRecursive(this, parent->scene_);
    } else {
        scene->roots_.push_back(std::move(owned));
        child->SetOwnerRecursive(this, scene);
    }
    t->MarkDirty();
    // Lets a rect lay itself out against the new parent first; the SetPosition below then corrects
    // its anchored position.
    t->OnParentChanged();
    if (worldPositionStays) {
        Transform* p = t->Parent();
        glm::vec3 parentScale = p ? p->LossyScale() : glm::vec3(1);
        glm::vec3 local = scale;
        for (int i = 0; i < 3; ++i)
            if (parentScale[i] != 0) local[i] = scale[i] / parentScale[i];
        t->SetRotation(rotation);
        t->SetLocalScale(local);
        t->SetPosition(position);
    }
    OnActiveChanged(child);
}

void World::SetSiblingIndex(GameObject* object, int index) {
    auto& siblings = SiblingsOf(object);
    auto it = std::find_if(siblings.begin(), siblings.end(), [&](auto& p) { return p.get() == object; });
    if (it == siblings.end()) return;
    int from = static_cast<int>(it - siblings.begin());
    // The target counts places after the removal: moving A to 2 in A, B, C, D leaves B, C, D and
    // then gives B, C, A, D.
    int to = std::clamp(index, 0, static_cast<int>(siblings.size()) - 1);
    if (from == to) return;
    std::unique_ptr<GameObject> owned = std::move(*it);
    siblings.erase(it);
    siblings.insert(siblings.begin() + to, std::move(owned));
}

void World::Destroy(GameObject* object) {
    // The flag keeps a repeated request from queueing the object twice.
    if (!object || object->destroyRequested_) return;
    object->destroyRequested_ = true;
    pendingDestroys_.push_back(object);
}

void World::Destroy(Component* component) {
    if (!component) return;
    if (dynamic_cast<Transform*>(component)) {
        Log::Error("A transform cannot be destroyed on its own; destroy its game object instead");
        return;
    }
    pendingComponentDestroys_.push_back(component);
}

void World::DestroyImmediate(GameObject* object) {
    if (object) RunDestroy(object);
}

// Moves the whole tree that contains the object, because scene membership is decided at the root.
// No activation callbacks run.
void World::DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    while (object->parent_) object = object->parent_;
    if (object->scene_ == &persistent_) return;
    auto& roots = active_.roots_;
    auto it = std::find_if(roots.begin(), roots.end(), [&](auto& p) { return p.get() == object; });
    if (it == roots.end()) return;
    persistent_.roots_.push_back(std::move(*it));
    roots.erase(it);
    object->SetOwnerRecursive(this, &persistent_);
}

void World::ResetActiveScene(std::string name) {
    // The roots are taken out first, so objects that callbacks create join the new scene's list
    // instead of changing the one being walked. All roots are deactivated before the first
    // OnDestroy, and nothing is deleted until every OnDestroy has run.
    std::vector<std::unique_ptr<GameObject>> old = std::move(active_.roots_);
    active_.roots_.clear();
    active_.name_ = std::move(name);
    for (auto& root : old)
        if (root->activeInHierarchy_) Deactivate(root.get());
    for (auto& root : old) CallOnDestroy(root.get());
    old.clear();
    CompactUpdateList();
}

// Searches depth first, testing a parent before its children, and skips inactive branches whole.
// ForEachRoot has no early exit here, so the check of found makes the remaining visits return at
// once.
GameObject* World::Find(std::string_view name) const {
    GameObject* found = nullptr;
    auto search = [&](auto& self, GameObject* g) -> void {
        if (found || !g->activeInHierarchy_) return;
        if (g->name_ == name) {
            found = g;
            return;
        }
        for (auto& c : g->children_) self(self, c.get());
    };
    ForEachRoot([&](GameObject* root) { search(search, root); });
    return found;
}

void World::ProcessDestroys() {
    // Indexing and rereading size() let callbacks queue more destroys during the loop; those are
    // handled in the same pass.
    for (size_t i = 0; i < pendingComponentDestroys_.size(); ++i) {
        Component* c = pendingComponentDestroys_[i].Get();
        // The entry may already be gone, for instance when it was queued twice.
        if (!c) continue;
        GameObject* owner = c->GetGameObject();
        if (auto* b = dynamic_cast<Behaviour*>(c)) {
            if (b->enableCalled_) DisableBehaviour(b);
            // OnDestroy is only for behaviours that were awoken, and it runs while the component
            // is still attached to its owner.
            if (b->awoken_) b->OnDestroy();
            routines_.StopAll(b);
        }
        std::erase_if(owner->components_, [c](auto& p) { return p.get() == c; });
        owner->RefreshComponentKinds();
    }
    pendingComponentDestroys_.clear();
    for (size_t i = 0; i < pendingDestroys_.size(); ++i)
        if (GameObject* g = pendingDestroys_[i].Get()) RunDestroy(g);
    pendingDestroys_.clear();
    CompactUpdateList();
}

// Callbacks run while the object is still linked, so they can reach its parent and siblings;
// detaching comes last.
void World::RunDestroy(GameObject* object) {
    if (object->activeInHierarchy_) Deactivate(object);
    CallOnDestroy(object);
    std::unique_ptr<GameObject> owned = Detach(object);
    // owned is released here, deleting the whole subtree.
}

}  // namespace engine
