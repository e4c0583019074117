#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/resource/Asset.h"
#include "engine/scene/Component.h"

namespace engine {

// Names the component and configuration-asset types that templates, scenes and asset files may use.
class TypeRegistry {
public:
    using ComponentFactory = std::unique_ptr<Component> (*)();
    using AssetFactory = std::unique_ptr<Asset> (*)();

    template <class T>
    static void RegisterComponent() {
        RegisterComponent(T::kTypeName, []() -> std::unique_ptr<Component> { return std::make_unique<T>(); });
    }
    // Configuration assets: JSON files under resources/ whose "type" names the class.
    template <class T>
    static void RegisterAsset() {
        RegisterAsset(T::kTypeName, []() -> std::unique_ptr<Asset> { return std::make_unique<T>(); });
    }

    static void RegisterComponent(const char* name, ComponentFactory factory);
    static void RegisterAsset(const char* name, AssetFactory factory);
    // Null when the name is unknown.
    static std::unique_ptr<Component> CreateComponent(std::string_view name);
    static std::unique_ptr<Asset> CreateAsset(std::string_view name);
    static bool IsComponent(std::string_view name);
    static bool IsAsset(std::string_view name);
};

}  // namespace engine
