/*
 * Walks a parsed JSON tree in step with the fields a Reflect visits and copies over the values
 * that fit. BeginArray and BeginRecord push the opened container on stack_ when they return true,
 * and the matching End call pops it, so an End after a false return would unbalance the stack.
 * Field readers find their value in the top container through Lookup and leave v untouched on a
 * mismatch. The tree is held by pointer, so the caller's JSON must outlive the reader unchanged.
 */
#include "src/core/save/JsonRecordReader.h"

#include <cmath>
#include <limits>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

JsonRecordReader::JsonRecordReader(const nlohmann::json& object, Mode mode) : mode_(mode) {
    stack_.push_back({&object, 0, 0, "the text"});
    if (!object.is_object()) faults_.push_back("the text is not an object");
}

const nlohmann::json* JsonRecordReader::Lookup(const char* name) const {
    // After a fault, Whole mode makes the remaining members look absent, so their fields keep
    // their values and no further container opens.
    if (mode_ == Mode::Whole && !faults_.empty()) return nullptr;
    const Level& top = stack_.back();
    if (!name) return &(*top.value)[top.element];
    auto it = top.value->find(name);
    return it == top.value->end() ? nullptr : &*it;
}

std::string JsonRecordReader::PathOf(const char* name) const {
    const Level& top = stack_.back();
    if (!name) return fmt::format("{}[{}]", top.path, top.element);
    // Members of the root go without its "the text" prefix; brickType inside level3 gives
    // "level3.brickType".
    return stack_.size() == 1 ? std::string(name) : top.path + "." + name;
}

bool JsonRecordReader::Refuse(const char* name, const char* expected) {
    faults_.push_back(fmt::format("'{}' is not {}", PathOf(name), expected));
    return false;
}

void JsonRecordReader::Field(const char* name, bool& v, engine::FieldFlags) {
    const nlohmann::json* value = Lookup(name);
    if (!value) return;
    if (!value->is_boolean()) return void(Refuse(name, "true or false"));
    v = value->get<bool>();
}

void JsonRecordReader::Field(const char* name, int& v, engine::FieldFlags) {
    const nlohmann::json* value = Lookup(name);
    if (!value) return;
    // is_number_integer is also true for unsigned values, and the parser stores non-negative whole
    // numbers as unsigned, so from parsed text this branch gets the negative ones.
    if (value->is_number_integer() && !value->is_number_unsigned()) {
        auto whole = value->get<int64_t>();
        if (whole < std::numeric_limits<int>::min() || whole > std::numeric_limits<int>::max())
            return void(Refuse(name, "a whole number in range"));
        v = int(whole);
        return;
    }
    // Unsigned numbers and fractions: as a double, which holds every int exactly.
    if (!value->is_number()) return void(Refuse(name, "a number"));
    double number = std::trunc(value->get<double>());
    // The fraction is already cut, so 2147483647.9 fits as 2147483647 while 2147483648 is refused.
    // The test is negated so that not-a-number, which fails both comparisons, is refused too.
    if (!(number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max()))
        return void(Refuse(name, "a whole number in range"));
    v = int(number);
}

void JsonRecordReader::Field(const char* name, float& v, engine::FieldFlags) {
    const nlohmann::json* value = Lookup(name);
    if (!value) return;
    if (!value->is_number()) return void(Refuse(name, "a number"));
    double number = value->get<double>();
    // Checked before the cast, since 1e39 is a valid double but lies outside the float range.
    if (!(std::fabs(number) <= std::numeric_limits<float>::max())) return void(Refuse(name, "a number in range"));
    v = float(number);
}

void JsonRecordReader::Field(const char* name, std::string& v, engine::FieldFlags) {
    const nlohmann::json* value = Lookup(name);
    if (!value) return;
    if (!value->is_string()) return void(Refuse(name, "a string"));
    v = value->get<std::string>();
}

// Save records hold none of these; text that names such a field cannot be one of them.
void JsonRecordReader::Field(const char* name, glm::vec2&, engine::FieldFlags) { Refuse(name, "a save field"); }
void JsonRecordReader::Field(const char* name, glm::vec3&, engine::FieldFlags) { Refuse(name, "a save field"); }
void JsonRecordReader::Field(const char* name, glm::vec4&, engine::FieldFlags) { Refuse(name, "a save field"); }
void JsonRecordReader::Field(const char* name, engine::Color&, engine::FieldFlags) { Refuse(name, "a save field"); }

void JsonRecordReader::ObjectReference(const char* name, engine::ObjectRefField&, engine::FieldFlags) {
    Refuse(name, "a save field");
}

void JsonRecordReader::AssetReference(const char* name, engine::AssetRefField&, engine::FieldFlags) {
    Refuse(name, "a save field");
}

bool JsonRecordReader::BeginArray(const char* name, size_t& size, engine::FieldFlags) {
    const nlohmann::json* value = Lookup(name);
    if (!value) return false;
    if (!value->is_array()) return Refuse(name, "an array");
    size = value->size();
    size_t first = 0;
    if (size > kMaxListLength) {
        Refuse(name, "a list of at most 256 entries");
        if (mode_ == Mode::Whole) return false;
        // With 300 entries first becomes 44 and size 256, so indexes 0 to 255 read entries 44 to
        // 299.
        first = size - kMaxListLength;
        size = kMaxListLength;
    }
    stack_.push_back({value, 0, first, PathOf(name)});
    return true;
}

bool JsonRecordReader::BeginRecord(const char* name, engine::FieldFlags) {
    const nlohmann::json* value = Lookup(name);
    if (!value) return false;
    if (!value->is_object()) return Refuse(name, "an object");
    // With a null name this opens the current list entry, and its path ends in that entry's index,
    // as in "levels[2]".
    stack_.push_back({value, 0, 0, PathOf(name)});
    return true;
}
