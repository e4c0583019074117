/*
 * Maps type names to factory functions, with components and assets in separate tables, so one name
 * may exist in both. Registration fills the tables, and the create and query functions share one
 * lookup.
 */
#include "engine/reflect/TypeRegistry.h"

#include <map>

namespace engine {
namespace {

// std::less<> lets find take a string_view without building a std::string.
struct Tables {
    std::map<std::string, TypeRegistry::ComponentFactory, std::less<>> components;
    std::map<std::string, TypeRegistry::AssetFactory, std::less<>> assets;
};

// Built on first use, so registering from another file's static initialiser works too.
Tables& Registry() {
    static Tables tables;
    return tables;
}

// The mapped types are function pointers, so nullptr can stand for an unknown name.
template <class Map>
auto FindFactory(const Map& map, std::string_view name) -> typename Map::mapped_type {
    auto it = map.find(name);
    return it == map.end() ? nullptr : it->second;
}

}  // namespace

// Registering a name again replaces its factory, so tests and hot reloads may register freely.
void TypeRegistry::RegisterComponent(const char* name, ComponentFactory factory) {
    Registry().components[name] = factory;
}

void TypeRegistry::RegisterAsset(const char* name, AssetFactory factory) { Registry().assets[name] = factory; }

std::unique_ptr<Component> TypeRegistry::CreateComponent(std::string_view name) {
    ComponentFactory factory = FindFactory(Registry().components, name);
    return factory ? factory() : nullptr;
}

std::unique_ptr<Asset> TypeRegistry::CreateAsset(std::string_view name) {
    AssetFactory factory = FindFactory(Registry().assets, name);
    return factory ? factory() : nullptr;
}

bool TypeRegistry::IsComponent(std::string_view name) { return FindFactory(Registry().components, name) != nullptr; }

bool TypeRegistry::IsAsset(std::string_view name) { return FindFactory(Registry().assets, name) != nullptr; }

}  // namespace engine
