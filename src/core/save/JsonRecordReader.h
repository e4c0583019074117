#pragma once

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/reflect/Reflector.h"

// Reads a JSON object into the fields a Reflect visits, for records that must be read whole or not at
// all. A missing member keeps the field's value and an unknown member is ignored, but a value of the
// wrong kind refuses the whole text: Error() names the first such field and nothing later is read.
// Whole-number fields take any JSON number within their range (a fraction is cut toward zero).
class JsonRecordReader final : public engine::Reflector {
public:
    using Reflector::Field;

    explicit JsonRecordReader(const nlohmann::json& object);

    // Empty while everything read so far fits.
    const std::string& Error() const { return error_; }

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
    void BeginElement(size_t index) override { stack_.back().element = index; }
    void EndElement() override {}
    void EndArray() override { stack_.pop_back(); }
    bool BeginRecord(const char* name, engine::FieldFlags f) override;
    void EndRecord() override { stack_.pop_back(); }

private:
    struct Level {
        const nlohmann::json* value = nullptr;
        size_t element = 0;
    };

    // The member for name (the current element when name is null); null when absent or after an error.
    const nlohmann::json* Lookup(const char* name) const;
    // Records the first error and returns false.
    bool Refuse(const char* name, const char* expected);

    std::vector<Level> stack_;
    std::string error_;
};
