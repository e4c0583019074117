/*
 * Builds an ordered JSON tree, which keeps members in the order they are written, from the fields
 * a Reflect visits. Put adds a value to the container on top of stack_, and BeginArray and
 * BeginRecord push the new container so that later fields land inside it. The stack holds pointers
 * into the tree, so a parent must not grow while a child is open, as that could move the child.
 */
#include "src/core/save/JsonRecordWriter.h"

#include <cmath>
#include <cstdlib>

#include <fmt/format.h>

#include "engine/core/Log.h"

namespace {

// The shortest decimal that reads back as the same float, so 0.1f is written "0.1", not the
// digits of the double nearest to it. Not-a-number and infinities have no JSON form: written as 0.
double ShortestFloat(float v) {
    if (!std::isfinite(v)) return 0;
    // Goes through text because plain widening of 0.1f would give 0.10000000149011612; parsing
    // "0.1" gives the double that prints as 0.1.
    return std::strtod(fmt::format("{}", v).c_str(), nullptr);
}

}  // namespace

JsonRecordWriter::JsonRecordWriter() : root_(nlohmann::ordered_json::object()) { stack_.push_back(&root_); }

nlohmann::ordered_json& JsonRecordWriter::Put(const char* name, nlohmann::ordered_json value) {
    nlohmann::ordered_json& top = *stack_.back();
    if (!name) {
        // A null name means a list element, so the top must be an array here.
        top.push_back(std::move(value));
        return top.back();
    }
    // A name written twice keeps its first position and takes the later value.
    return top[name] = std::move(value);
}

void JsonRecordWriter::Unsupported(const char* name) {
    engine::Log::Warning("JSON record: field '{}' is of a kind save records do not hold; left out", name ? name : "");
}

void JsonRecordWriter::Field(const char* name, bool& v, engine::FieldFlags) { Put(name, v); }
void JsonRecordWriter::Field(const char* name, int& v, engine::FieldFlags) { Put(name, v); }
void JsonRecordWriter::Field(const char* name, float& v, engine::FieldFlags) { Put(name, ShortestFloat(v)); }
void JsonRecordWriter::Field(const char* name, std::string& v, engine::FieldFlags) { Put(name, v); }
void JsonRecordWriter::Field(const char* name, glm::vec2&, engine::FieldFlags) { Unsupported(name); }
void JsonRecordWriter::Field(const char* name, glm::vec3&, engine::FieldFlags) { Unsupported(name); }
void JsonRecordWriter::Field(const char* name, glm::vec4&, engine::FieldFlags) { Unsupported(name); }
void JsonRecordWriter::Field(const char* name, engine::Color&, engine::FieldFlags) { Unsupported(name); }

void JsonRecordWriter::ObjectReference(const char* name, engine::ObjectRefField&, engine::FieldFlags) {
    Unsupported(name);
}

void JsonRecordWriter::AssetReference(const char* name, engine::AssetRefField&, engine::FieldFlags) {
    Unsupported(name);
}

bool JsonRecordWriter::BeginArray(const char* name, size_t&, engine::FieldFlags) {
    // The size is not needed, as the array grows with each element put; an empty list still leaves
    // [] in the tree.
    stack_.push_back(&Put(name, nlohmann::ordered_json::array()));
    return true;
}

bool JsonRecordWriter::BeginRecord(const char* name, engine::FieldFlags) {
    stack_.push_back(&Put(name, nlohmann::ordered_json::object()));
    return true;
}
