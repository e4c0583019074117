#pragma once

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/reflect/Reflector.h"

// Reads a JSON object into the fields a Reflect visits. A missing member keeps the field's value and an
// unknown member is ignored. Whole-number fields take any JSON number within their range (a fraction is
// cut toward zero). A value of the wrong kind, or a list longer than kMaxListLength, does not fit:
// - Mode::Whole, for records read whole or not at all, stops at the first such value;
// - Mode::FieldByField, for records that keep whatever fits, leaves that field (or list element) as it
//   was, keeps the newest kMaxListLength entries of a longer list, and reads on.
// Faults() lists what did not fit.
class JsonRecordReader final : public engine::Reflector {
public:
    using Reflector::Field;

    enum class Mode { Whole, FieldByField };
    // More entries than any list of a save record can be given in play.
    static constexpr size_t kMaxListLength = 256;

    explicit JsonRecordReader(const nlohmann::json& object, Mode mode = Mode::Whole);

    // The first value that did not fit; empty while everything read so far fits.
    const std::string& Error() const { return faults_.empty() ? kNone : faults_.front(); }
    const std::vector<std::string>& Faults() const { return faults_; }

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
    void BeginElement(size_t index) override { stack_.back().element = stack_.back().first + index; }
    void EndElement() override {}
    void EndArray() override { stack_.pop_back(); }
    bool BeginRecord(const char* name, engine::FieldFlags f) override;
    void EndRecord() override { stack_.pop_back(); }

private:
    struct Level {
        const nlohmann::json* value = nullptr;
        size_t element = 0;
        // The first element read: a list cut to its newest entries skips the oldest.
        size_t first = 0;
        // Where the value sits in the text, as "level3.brickType".
        std::string path;
    };

    // The member for name (the current element when name is null); null when absent or when reading
    // has stopped.
    const nlohmann::json* Lookup(const char* name) const;
    // Where the member for name (the current element when name is null) sits in the text.
    std::string PathOf(const char* name) const;
    // Notes that the value does not fit and returns false.
    bool Refuse(const char* name, const char* expected);

    static inline const std::string kNone;

    Mode mode_;
    std::vector<Level> stack_;
    std::vector<std::string> faults_;
};
