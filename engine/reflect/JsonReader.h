#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/reflect/FieldPath.h"
#include "engine/reflect/PendingReference.h"
#include "engine/reflect/Reflector.h"
#include "engine/resource/AssetFault.h"

namespace engine {

// Reads one JSON object into the fields a Reflect visits. Tolerant: a missing key keeps the field's
// current value. A value of the wrong type is a fault naming the field, and the field is left alone.
//   bool: true/false          int, enums: whole numbers        float: numbers       string: "text"
//   vectors: [x, y], [x, y, z], [x, y, z, w] (trailing parts may be left out: they keep their values)
//   colours: "#RRGGBB", "#RRGGBBAA" or [r, g, b] / [r, g, b, a] with channels 0..1
//   object references: a path string, queued for later resolution; assets: a resource path string;
//   null or "" for no object or asset
// Faults go to FaultSink with the site's file and object path.
class JsonReader final : public Reflector {
public:
    using Reflector::Field;

    // fieldPrefix starts every field name in faults ("Image" makes "Image.color"). Object references
    // are queued on references; without a queue (configuration assets) they are faults. Reserved keys
    // of the top object belong to the caller ("type" of a component): no field reads them.
    JsonReader(const nlohmann::json& object, AssetFault site, std::string fieldPrefix,
               std::vector<PendingReference>* references, std::initializer_list<std::string_view> reserved = {});
    ~JsonReader() override;

    // Reports every key of the top object that is neither reserved nor read by a field.
    void ReportUnknownKeys();

    void Field(const char* name, bool& v, FieldFlags f) override;
    void Field(const char* name, int& v, FieldFlags f) override;
    void Field(const char* name, float& v, FieldFlags f) override;
    void Field(const char* name, std::string& v, FieldFlags f) override;
    void Field(const char* name, glm::vec2& v, FieldFlags f) override;
    void Field(const char* name, glm::vec3& v, FieldFlags f) override;
    void Field(const char* name, glm::vec4& v, FieldFlags f) override;
    void Field(const char* name, Color& v, FieldFlags f) override;

protected:
    void ObjectReference(const char* name, ObjectRefField& field, FieldFlags f) override;
    void AssetReference(const char* name, AssetRefField& field, FieldFlags f) override;
    bool BeginArray(const char* name, size_t& size, FieldFlags f) override;
    void BeginElement(size_t index) override;
    void EndElement() override;
    void EndArray() override;
    bool BeginRecord(const char* name, FieldFlags f) override;
    void EndRecord() override;

private:
    // An object or array being read; objects remember which keys were read.
    struct Level {
        const nlohmann::json* value = nullptr;
        size_t element = 0;
        std::vector<std::string> readKeys;
    };

    // The value for name in the current object, or the current element when name is null.
    const nlohmann::json* Lookup(const char* name);
    void Fault(const char* name, std::string message);
    void WrongType(const char* name, const nlohmann::json& value, std::string_view expected);
    void ReportUnread(const Level& level, const std::vector<std::string_view>& allowed);
    template <int N>
    void ReadVector(const char* name, float* components);

    AssetFault site_;
    FieldPath path_;
    std::vector<PendingReference>* references_;
    std::vector<std::string_view> reserved_;
    std::vector<Level> stack_;
};

// Arrays and objects inside one another, at most: far more than any scene or template needs.
constexpr int kMaxJsonDepth = 200;

// Parses JSON text with comments allowed. On a syntax error, or nesting deeper than kMaxJsonDepth,
// reports a fault naming file and returns false.
bool ParseJson(const std::string& text, const std::string& file, nlohmann::json& out);

}  // namespace engine
