#pragma once

// Template bodies of Reflector that need the scene and resource headers.
#include "engine/resource/Resources.h"
#include "engine/scene/GameObject.h"

namespace engine {

template <class T>
const char* Reflector::TypeNameOf() {
    return T::kTypeName;
}

template <class T>
Object* Reflector::FromGameObject(GameObject* go) {
    if (!go) return nullptr;
    if constexpr (std::is_same_v<T, GameObject>) {
        return go;
    } else {
        return go->GetComponent<T>();
    }
}

template <class T>
std::shared_ptr<Asset> Reflector::LoadAssetOfType(const std::string& path) {
    return Resources::Load<T>(path);
}

}  // namespace engine
