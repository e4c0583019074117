#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/reflect/Reflector.h"

// The save file's JSON text: the engine's plain JSON form of a record (one object per record, members
// in field order) and its pretty-printed layout.
class JsonTool {
public:
    static inline const std::string INDENT_STRING = "    ";

    // Breaks lines after "{", "[" and ",", before "}" and "]", indents each line by nesting level and
    // puts a space after ":", all outside strings; everything else passes through unchanged.
    static std::string FormatJson(const std::string& json);

    // The engine's JSON text of a record, pretty-printed.
    template <class T>
    static std::string SerializeObject(const T& value) {
        T copy = value;  // Reflect visits mutable fields; the caller's record stays untouched.
        return FormatJson(WriteJson([&copy](engine::Reflector& r) { copy.Reflect(r); }));
    }

    // A new T read from JSON text: members that are missing keep their defaults, unknown ones are
    // ignored. Null, with the reason in error when given, when the text is not JSON, nests deeper
    // than any record or holds a value of the wrong kind.
    template <class T>
    static std::optional<T> DeserializeObject(const std::string& json, std::string* error = nullptr) {
        T value;
        if (!ReadJson(json, [&value](engine::Reflector& r) { value.Reflect(r); }, error)) return std::nullopt;
        return value;
    }

    // A new T read from JSON text field by field: what fits is read, each value of the wrong kind keeps
    // its default and is named in faults, a list is cut to its newest entries. Null, with the reason
    // in faults, only when the text is not a JSON object or nests deeper than any record.
    template <class T>
    static std::optional<T> DeserializeFitting(const std::string& json, std::vector<std::string>& faults) {
        T value;
        if (!ReadFitting(json, [&value](engine::Reflector& r) { value.Reflect(r); }, faults)) return std::nullopt;
        return value;
    }

    using Visit = std::function<void(engine::Reflector&)>;
    // The compact JSON text of the fields visit lists.
    static std::string WriteJson(const Visit& visit);
    // Reads json into the fields visit lists; false, with the reason in error when given, if it does not fit.
    static bool ReadJson(const std::string& json, const Visit& visit, std::string* error);
    // Reads what fits of json into the fields visit lists, naming the rest in faults; false when the
    // text is not a JSON object at all.
    static bool ReadFitting(const std::string& json, const Visit& visit, std::vector<std::string>& faults);
};
