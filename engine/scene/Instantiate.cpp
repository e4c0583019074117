/*
 * Copies object trees in two passes and places the result. CopyStructure first builds the whole
 * tree of objects and empty components, noting in a map which copy stands for which original;
 * CloneDetached then copies the fields through snapshots, using that map to redirect references.
 * Both Instantiate overloads clone while detached and only then call Place, so callbacks such as
 * Awake see finished fields.
 */
#include "engine/scene/Instantiate.h"

#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/reflect/FieldSnapshot.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/resource/Template.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace engine {
namespace {

using ComponentPairs = std::vector<std::pair<Component*, Component*>>;

// Copies one component's type and enabled flag; its fields follow once the whole tree exists.
std::unique_ptr<Component> CopyComponentShell(const Component& original) {
    std::unique_ptr<Component> copy = TypeRegistry::CreateComponent(original.TypeName());
    if (!copy) {
        Log::Error("Cannot copy component {} on '{}': the type is not registered", original.TypeName(),
                   original.GetGameObject()->Path());
        return nullptr;
    }
    auto* from = dynamic_cast<const Behaviour*>(&original);
    auto* to = dynamic_cast<Behaviour*>(copy.get());
    // The copy belongs to no object yet, so this only stores the flag and runs no callback.
    if (from && to) to->SetEnabled(from->Enabled());
    return copy;
}

// Pass one: the objects and empty components, recording which copy stands for which original.
std::unique_ptr<GameObject> CopyStructure(GameObject& original, FieldSnapshot::ObjectMap& map, ComponentPairs& pairs) {
    auto copy = GameObject::CreateDetached(original.Name(), original.GetRectTransform() != nullptr);
    copy->SetTag(original.Tag());
    copy->SetLayer(original.Layer());
    copy->SetActive(original.ActiveSelf());
    map[&original] = copy.get();
    map[original.GetTransform()] = copy->GetTransform();
    pairs.emplace_back(original.GetTransform(), copy->GetTransform());
    for (auto& component : original.Components()) {
        std::unique_ptr<Component> shell = CopyComponentShell(*component);
        if (!shell) continue;
        // The copy has no world, so no Awake can run before the fields arrive.
        Component* added = copy->AddComponent(std::move(shell));
        map[component.get()] = added;
        pairs.emplace_back(component.get(), added);
    }
    for (auto& child : original.Children()) copy->AdoptChild(CopyStructure(*child, map, pairs));
    return copy;
}

// Under a placed parent the copy is attached (awake, on-enable); under a detached one it is only adopted.
GameObject* Place(std::unique_ptr<GameObject> copy, Transform* parent) {
    if (parent) return parent->GetGameObject()->AdoptChild(std::move(copy));
    World* world = World::Current();
    if (!world) {
        Log::Error("Cannot instantiate '{}': there is no world to place it in", copy->Name());
        // The unplaced copy is destroyed on return.
        return nullptr;
    }
    return world->Attach(std::move(copy));
}

}  // namespace

std::unique_ptr<GameObject> CloneDetached(GameObject& original) {
    FieldSnapshot::ObjectMap map;
    ComponentPairs pairs;
    // The map must be complete before any field is applied, since a parent's field may point at a
    // child copied later.
    std::unique_ptr<GameObject> copy = CopyStructure(original, map, pairs);
    // Pass two, parents first so UI layout sees each parent's final size.
    FieldSnapshot snapshot;
    for (auto& [from, to] : pairs) {
        snapshot.Capture(*from);
        snapshot.ApplyTo(*to, map);
    }
    return copy;
}

GameObject* Instantiate(const Template& source, Transform* parent) {
    return Place(CloneDetached(source.Root()), parent);
}

GameObject* Instantiate(GameObject* original, Transform* parent) {
    if (!original) {
        Log::Error("Cannot instantiate a null object");
        return nullptr;
    }
    std::unique_ptr<GameObject> copy = CloneDetached(*original);
    // The cloned transform holds the original's local pose, which as a root would be read as a
    // world pose. With an original at local x 2 under an unrotated, unscaled parent at x 10, the
    // copy must get 12, not 2. Set before Place, so Awake already sees it.
    if (!parent) {
        copy->GetTransform()->SetPosition(original->GetTransform()->Position());
        copy->GetTransform()->SetRotation(original->GetTransform()->Rotation());
    }
    return Place(std::move(copy), parent);
}

}  // namespace engine
