/*
 * Fills the fields a Reflect visits from a JSON document. ParseJson builds the document; a
 * JsonReader then walks it with a stack of the arrays and objects being read and, in step with it,
 * the field path used in faults. Plain fields, references and nested values alike go through
 * Lookup, which searches the top of the stack and notes the keys it finds. Unread keys become
 * faults when a nested record ends or, for the top object, when ReportUnknownKeys is called.
 * Assets load during the walk, while object references go to the caller's queue.
 */
#include "engine/reflect/JsonReader.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/resource/FaultSink.h"

namespace engine {
namespace {

using Json = nlohmann::json;

// Accepts either case; -1 for any other character makes ParseHexColor reject the whole text.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// "#RRGGBB" or "#RRGGBBAA"; false when the text is neither.
bool ParseHexColor(const std::string& text, Color& out) {
    // Both lengths leave an even number of digits after '#', so the loop below can read pairs
    // without running past the end.
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return false;
    // Alpha stays 1 when the text has six digits: "#FF8000" gives 255/255, 128/255 and 0/255,
    // about (1, 0.5, 0, 1).
    float channels[4] = {1, 1, 1, 1};
    for (size_t i = 1, c = 0; i < text.size(); i += 2, ++c) {
        int hi = HexDigit(text[i]);
        int lo = HexDigit(text[i + 1]);
        if (hi < 0 || lo < 0) return false;
        channels[c] = float(hi * 16 + lo) / 255.f;
    }
    // Written once every digit has passed, so a bad text leaves the caller's colour as it was.
    out = {channels[0], channels[1], channels[2], channels[3]};
    return true;
}

// The value as JSON text for a fault message, cut short so a large object does not flood the log.
std::string Brief(const Json& value) {
    constexpr size_t kMaxChars = 40;
    std::string text = value.dump();
    if (text.size() > kMaxChars) text = text.substr(0, kMaxChars) + "...";
    return text;
}

// An array of 2..maxCount numbers.
bool IsNumberArray(const Json& value, size_t maxCount) {
    if (!value.is_array() || value.size() < 2 || value.size() > maxCount) return false;
    return std::all_of(value.begin(), value.end(), [](const Json& v) { return v.is_number(); });
}

}  // namespace

bool ParseJson(const std::string& text, const std::string& file, Json& out) {
    // The parser keeps its own stack, so the depth is checked as it goes: code that walks the result
    // (and the objects built from it) may then recurse.
    struct TooDeep {};
    // Throwing is what stops the parse early: returning false would merely drop the value and
    // parse on.
    auto limitDepth = [](int depth, Json::parse_event_t event, Json&) {
        if (depth > kMaxJsonDepth &&
            (event == Json::parse_event_t::object_start || event == Json::parse_event_t::array_start))
            throw TooDeep{};
        return true;
    };
    try {
        out = Json::parse(text, limitDepth, true, /*ignore_comments=*/true);
        return true;
    } catch (const Json::parse_error& e) {
        FaultSink::Report({file, {}, {}, std::string("JSON does not parse: ") + e.what()});
    } catch (const TooDeep&) {
        FaultSink::Report({file, {}, {}, "JSON nests deeper than " + std::to_string(kMaxJsonDepth) + " levels"});
    }
    // Both failures end here; the reset keeps out from still holding what it had before the call.
    out = Json();
    return false;
}

// Keeps a pointer to object and views of the reserved names, not copies, so both must outlive the
// reader. The top object stays at the bottom of the stack throughout.
JsonReader::JsonReader(const Json& object, AssetFault site, std::string fieldPrefix,
                       std::vector<PendingReference>* references, std::initializer_list<std::string_view> reserved)
    : site_(std::move(site)), path_(std::move(fieldPrefix)), references_(references), reserved_(reserved) {
    stack_.push_back({&object, 0, {}});
}

JsonReader::~JsonReader() = default;

// Call this after the fields have been visited: any earlier, keys still waiting to be read would
// count as unknown. The destructor does not do it.
void JsonReader::ReportUnknownKeys() { ReportUnread(stack_.front(), reserved_); }

void JsonReader::ReportUnread(const Level& level, const std::vector<std::string_view>& allowed) {
    if (!level.value->is_object()) return;
    for (auto it = level.value->begin(); it != level.value->end(); ++it) {
        const std::string& key = it.key();
        bool known = std::find(level.readKeys.begin(), level.readKeys.end(), key) != level.readKeys.end() ||
                     std::find(allowed.begin(), allowed.end(), key) != allowed.end();
        if (!known) Fault(key.c_str(), "unknown field");
    }
}

// A null result tells the caller to leave its field alone; an index past the end of the array
// gives null too.
const Json* JsonReader::Lookup(const char* name) {
    Level& top = stack_.back();
    if (!name) return top.value->is_array() && top.element < top.value->size() ? &(*top.value)[top.element] : nullptr;
    if (!top.value->is_object()) return nullptr;
    // Reserved names are hidden at the top level alone, so a nested record may have a field of its
    // own called "type".
    if (stack_.size() == 1 && std::find(reserved_.begin(), reserved_.end(), name) != reserved_.end()) return nullptr;
    auto it = top.value->find(name);
    if (it == top.value->end()) return nullptr;
    // Marked before the caller checks the type, so a value of the wrong type is not reported a
    // second time as an unknown field.
    top.readKeys.emplace_back(name);
    return &*it;
}

void JsonReader::Fault(const char* name, std::string message) {
    AssetFault fault = site_;
    fault.field = path_.With(name);
    fault.message = std::move(message);
    FaultSink::Report(std::move(fault));
}

void JsonReader::WrongType(const char* name, const Json& value, std::string_view expected) {
    Fault(name, "expected " + std::string(expected) + ", found " + value.type_name() + " " + Brief(value));
}

void JsonReader::Field(const char* name, bool& v, FieldFlags) {
    const Json* value = Lookup(name);
    if (!value) return;
    if (!value->is_boolean()) return WrongType(name, *value, "true or false");
    v = value->get<bool>();
}

void JsonReader::Field(const char* name, int& v, FieldFlags) {
    const Json* value = Lookup(name);
    if (!value) return;
    // Goes by how the number is written: 3 passes, 3.0 is a floating-point value and does not.
    if (!value->is_number_integer()) return WrongType(name, *value, "a whole number");
    constexpr int64_t kMin = std::numeric_limits<int>::min();
    constexpr int64_t kMax = std::numeric_limits<int>::max();
    // The range is checked at full width, before get<int> narrows. Large unsigned values need
    // their own branch: 18446744073709551615 read as int64_t would become -1 and pass.
    bool fits = value->is_number_unsigned() ? value->get<uint64_t>() <= uint64_t(kMax)
                                            : value->get<int64_t>() >= kMin && value->get<int64_t>() <= kMax;
    if (!fits) return Fault(name, "number out of range");
    v = value->get<int>();
}

void JsonReader::Field(const char* name, float& v, FieldFlags) {
    const Json* value = Lookup(name);
    if (!value) return;
    if (!value->is_number()) return WrongType(name, *value, "a number");
    v = value->get<float>();
}

void JsonReader::Field(const char* name, std::string& v, FieldFlags) {
    const Json* value = Lookup(name);
    if (!value) return;
    if (!value->is_string()) return WrongType(name, *value, "a string");
    v = value->get<std::string>();
}

// Relies on the vector's components lying in a row from components[0]. Reading [1, 2] into a vec3
// of (7, 8, 9) gives (1, 2, 9).
template <int N>
void JsonReader::ReadVector(const char* name, float* components) {
    const Json* value = Lookup(name);
    if (!value) return;
    if (!IsNumberArray(*value, N)) return WrongType(name, *value, "an array of 2 to " + std::to_string(N) + " numbers");
    for (size_t i = 0; i < value->size(); ++i) components[i] = (*value)[i].get<float>();
}

void JsonReader::Field(const char* name, glm::vec2& v, FieldFlags) { ReadVector<2>(name, &v.x); }
void JsonReader::Field(const char* name, glm::vec3& v, FieldFlags) { ReadVector<3>(name, &v.x); }
void JsonReader::Field(const char* name, glm::vec4& v, FieldFlags) { ReadVector<4>(name, &v.x); }

void JsonReader::Field(const char* name, Color& v, FieldFlags) {
    const Json* value = Lookup(name);
    if (!value) return;
    // A string that is no hex colour falls through to the array test, fails it and is reported
    // there.
    if (value->is_string() && ParseHexColor(value->get<std::string>(), v)) return;
    if (!IsNumberArray(*value, 4) || value->size() < 3)
        return WrongType(name, *value, "a colour (\"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b, a])");
    // Unlike a vector's trailing parts, a missing alpha becomes 1 instead of keeping its old
    // value. Channels are not clamped.
    v = {(*value)[0].get<float>(), (*value)[1].get<float>(), (*value)[2].get<float>(),
         value->size() == 4 ? (*value)[3].get<float>() : 1.f};
}

void JsonReader::ObjectReference(const char* name, ObjectRefField& field, FieldFlags) {
    const Json* value = Lookup(name);
    if (!value) return;
    // Clearing needs no lookup, so it happens at once and works without a queue.
    if (value->is_null() || *value == "") return field.assign(field.ref, nullptr);
    if (!value->is_string()) return WrongType(name, *value, "an object path");
    if (!references_) return Fault(name, "object references are only possible in templates and scenes");
    AssetFault site = site_;
    site.field = path_.With(name);
    // The field keeps its old value until the queue is resolved. The queued copy of field still
    // points at the live reference, so its holder must not move or die before then.
    references_->push_back({field, value->get<std::string>(), std::move(site)});
}

void JsonReader::AssetReference(const char* name, AssetRefField& field, FieldFlags) {
    const Json* value = Lookup(name);
    if (!value) return;
    if (value->is_null()) return field.assign(field.ref, nullptr);
    if (!value->is_string()) return WrongType(name, *value, "a resource path");
    std::string path = value->get<std::string>();
    std::shared_ptr<Asset> asset = path.empty() ? nullptr : field.load(path);
    // A failed load is reported and still assigned as null below, whereas a value of the wrong
    // type leaves the old asset in place.
    if (!asset && !path.empty()) Fault(name, std::string("cannot load ") + field.typeName + " '" + path + "'");
    field.assign(field.ref, std::move(asset));
}

// On false, Reflector skips the array and the vector keeps its elements. On true it resizes the
// vector to size, so [] empties it, and calls EndArray, which undoes both pushes.
bool JsonReader::BeginArray(const char* name, size_t& size, FieldFlags) {
    const Json* value = Lookup(name);
    if (!value) return false;
    if (!value->is_array()) {
        WrongType(name, *value, "an array");
        return false;
    }
    size = value->size();
    path_.Push(name);
    stack_.push_back({value, 0, {}});
    return true;
}

void JsonReader::BeginElement(size_t index) {
    // Lookup uses this index when the element is visited with a null name.
    stack_.back().element = index;
    path_.PushIndex(index);
}

void JsonReader::EndElement() { path_.Pop(); }

void JsonReader::EndArray() {
    stack_.pop_back();
    path_.Pop();
}

// On false the record's Reflect does not run, so its fields all keep their values.
bool JsonReader::BeginRecord(const char* name, FieldFlags) {
    const Json* value = Lookup(name);
    if (!value) return false;
    if (!value->is_object()) {
        WrongType(name, *value, "an object");
        return false;
    }
    path_.Push(name);
    stack_.push_back({value, 0, {}});
    return true;
}

void JsonReader::EndRecord() {
    static const std::vector<std::string_view> kNone;
    // Must come before the pops: the level is still needed, and path_ must still name the record
    // for the faults.
    ReportUnread(stack_.back(), kNone);
    stack_.pop_back();
    path_.Pop();
}

}  // namespace engine
