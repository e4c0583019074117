#pragma once

#include <vector>

#include <nlohmann/json.hpp>

#include "engine/reflect/Reflector.h"

// Writes the fields a Reflect visits into a JSON object, members in the order they are visited: one
// object per record, arrays for lists, true/false, numbers. Save records hold no vectors, colours or
// references; such a field is logged and left out.
class JsonRecordWriter final : public engine::Reflector {
public:
    using Reflector::Field;

    JsonRecordWriter();

    const nlohmann::ordered_json& Result() const { return root_; }

    void Field(const char* name, bool& v, engine::FieldFlags f) override;
    void Field(const char* name, int& v, engine::FieldFlags f) override;
    void Field(const char* name, float& v, engine::FieldFlags f) override;
    void Field(const char* name, std::string& v, engine::FieldFlags f) override;
    void Field(const char* name, glm::vec2& v, engine::FieldFlags f) override;
    void Field(const char* name, glm::vec3& v, engine::FieldFlags f) override;
    void Field(const char* name, glm::vec4& v, engine::FieldFlags f) override;
    void Field(const char* name, engine::Color& v, engine::FieldFlags f) override;

protected:
    void ObjectReference(const char* name, engine::ObjectRefField& field, engine::FieldFlags f) override;
    void AssetReference(const char* name, engine::AssetRefField& field, engine::FieldFlags f) override;
    bool BeginArray(const char* name, size_t& size, engine::FieldFlags f) override;
    void BeginElement(size_t) override {}
    void EndElement() override {}
    void EndArray() override { stack_.pop_back(); }
    bool BeginRecord(const char* name, engine::FieldFlags f) override;
    void EndRecord() override { stack_.pop_back(); }

private:
    // Adds a member (or, inside an array, an element) and returns it.
    nlohmann::ordered_json& Put(const char* name, nlohmann::ordered_json value);
    void Unsupported(const char* name);

    nlohmann::ordered_json root_;
    std::vector<nlohmann::ordered_json*> stack_;
};
