#pragma once

#include <string>

#include "engine/reflect/FieldPath.h"
#include "engine/reflect/Reflector.h"
#include "engine/resource/AssetFault.h"

namespace engine {

// Reports each field marked FieldFlags::Required that holds nothing: an empty string, array,
// object reference or asset. Numbers, flags, vectors and colours always hold a value.
class RequiredFieldChecker final : public Reflector {
public:
    using Reflector::Field;

    // site names the file and object; fieldPrefix starts each field name ("Button").
    RequiredFieldChecker(AssetFault site, std::string fieldPrefix);

    void Field(const char*, bool&, FieldFlags) override {}
    void Field(const char*, int&, FieldFlags) override {}
    void Field(const char*, float&, FieldFlags) override {}
    void Field(const char* name, std::string& v, FieldFlags f) override { Check(name, !v.empty(), f); }
    void Field(const char*, glm::vec2&, FieldFlags) override {}
    void Field(const char*, glm::vec3&, FieldFlags) override {}
    void Field(const char*, glm::vec4&, FieldFlags) override {}
    void Field(const char*, Color&, FieldFlags) override {}

protected:
    void ObjectReference(const char* name, ObjectRefField& field, FieldFlags f) override {
        Check(name, field.current != nullptr, f);
    }
    void AssetReference(const char* name, AssetRefField& field, FieldFlags f) override {
        Check(name, field.current != nullptr, f);
    }
    bool BeginArray(const char* name, size_t& size, FieldFlags f) override;
    void BeginElement(size_t index) override { path_.PushIndex(index); }
    void EndElement() override { path_.Pop(); }
    void EndArray() override { path_.Pop(); }
    bool BeginRecord(const char* name, FieldFlags) override {
        path_.Push(name);
        return true;
    }
    void EndRecord() override { path_.Pop(); }

private:
    void Check(const char* name, bool hasValue, FieldFlags f);

    AssetFault site_;
    FieldPath path_;
};

// Checks the required fields of every component in the tree (transforms included).
void CheckRequiredFields(GameObject& root, const std::string& file);

}  // namespace engine
