#pragma once

#include <concepts>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/resource/Asset.h"

namespace engine {

class GameObject;

enum class FieldFlags : unsigned { None = 0, Required = 1 };

// A reference to a scene object, type-erased for readers, writers and cloners.
struct ObjectRefField {
    Object* current = nullptr;
    const char* typeName = "";
    // Picks the referenced object of the right type on a game object (the object itself or its
    // first component of the type); null if it has none.
    Object* (*fromGameObject)(GameObject*) = nullptr;
    // Checks that an arbitrary object has the right type; null if not.
    Object* (*cast)(Object*) = nullptr;
    void (*assign)(void* ref, Object* target) = nullptr;
    void* ref = nullptr;
};

// A reference to an asset by resource path, type-erased.
struct AssetRefField {
    std::shared_ptr<Asset> current;
    const char* typeName = "";
    std::shared_ptr<Asset> (*load)(const std::string& path) = nullptr;
    void (*assign)(void* ref, std::shared_ptr<Asset> asset) = nullptr;
    void* ref = nullptr;
};

template <class T>
concept Reflectable = requires(T& t, Reflector& r) { t.Reflect(r); };

// Visits the authored fields of a component, asset or nested record. The same list of fields
// serves loading from JSON, cloning live objects and checking data. Field names are the authored names.
// Inside arrays, elements are visited with a null name.
class Reflector {
public:
    virtual ~Reflector() = default;

    virtual void Field(const char* name, bool& v, FieldFlags f = FieldFlags::None) = 0;
    virtual void Field(const char* name, int& v, FieldFlags f = FieldFlags::None) = 0;
    virtual void Field(const char* name, float& v, FieldFlags f = FieldFlags::None) = 0;
    virtual void Field(const char* name, std::string& v, FieldFlags f = FieldFlags::None) = 0;
    virtual void Field(const char* name, glm::vec2& v, FieldFlags f = FieldFlags::None) = 0;
    virtual void Field(const char* name, glm::vec3& v, FieldFlags f = FieldFlags::None) = 0;
    virtual void Field(const char* name, glm::vec4& v, FieldFlags f = FieldFlags::None) = 0;
    virtual void Field(const char* name, Color& v, FieldFlags f = FieldFlags::None) = 0;

    // Enums are stored as their integer value.
    template <class E>
        requires std::is_enum_v<E>
    void Field(const char* name, E& v, FieldFlags f = FieldFlags::None) {
        int i = static_cast<int>(v);
        Field(name, i, f);
        v = static_cast<E>(i);
    }

    template <class T>
    void Field(const char* name, Ref<T>& v, FieldFlags f = FieldFlags::None) {
        ObjectRefField field;
        field.current = v.Get();
        field.typeName = TypeNameOf<T>();
        field.fromGameObject = &FromGameObject<T>;
        field.cast = [](Object* o) -> Object* { return dynamic_cast<T*>(o); };
        field.assign = [](void* ref, Object* target) { *static_cast<Ref<T>*>(ref) = Ref<T>(dynamic_cast<T*>(target)); };
        field.ref = &v;
        ObjectReference(name, field, f);
    }

    template <class T>
        requires std::derived_from<T, Asset>
    void Field(const char* name, std::shared_ptr<T>& v, FieldFlags f = FieldFlags::None) {
        AssetRefField field;
        field.current = v;
        field.typeName = T::kTypeName;
        field.load = [](const std::string& path) -> std::shared_ptr<Asset> { return LoadAssetOfType<T>(path); };
        field.assign = [](void* ref, std::shared_ptr<Asset> a) {
            *static_cast<std::shared_ptr<T>*>(ref) = std::dynamic_pointer_cast<T>(std::move(a));
        };
        field.ref = &v;
        AssetReference(name, field, f);
    }

    template <class T>
    void Field(const char* name, std::vector<T>& v, FieldFlags f = FieldFlags::None) {
        size_t n = v.size();
        if (!BeginArray(name, n, f)) return;
        v.resize(n);
        for (size_t i = 0; i < n; ++i) {
            BeginElement(i);
            Field(nullptr, v[i]);
            EndElement();
        }
        EndArray();
    }

    // A nested record with its own Reflect.
    template <class T>
        requires(Reflectable<T> && !std::is_base_of_v<Object, T> && !std::is_base_of_v<Asset, T>)
    void Field(const char* name, T& v, FieldFlags f = FieldFlags::None) {
        if (!BeginRecord(name, f)) return;
        v.Reflect(*this);
        EndRecord();
    }

protected:
    virtual void ObjectReference(const char* name, ObjectRefField& field, FieldFlags f) = 0;
    virtual void AssetReference(const char* name, AssetRefField& field, FieldFlags f) = 0;
    // Arrays: the reflector may change the size (readers set it from data).
    // Returns false to skip the array.
    virtual bool BeginArray(const char* name, size_t& size, FieldFlags f) = 0;
    virtual void BeginElement(size_t index) = 0;
    virtual void EndElement() = 0;
    virtual void EndArray() = 0;
    virtual bool BeginRecord(const char* name, FieldFlags f) = 0;
    virtual void EndRecord() = 0;

private:
    template <class T>
    static const char* TypeNameOf();
    template <class T>
    static Object* FromGameObject(GameObject* go);
    template <class T>
    static std::shared_ptr<Asset> LoadAssetOfType(const std::string& path);
};

}  // namespace engine

#include "engine/reflect/Reflector.inl"
