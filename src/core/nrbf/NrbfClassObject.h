#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace nrbf {

// A string array as a stream holds it: absent (null) or a list whose elements are strings or null.
using StringArray = std::optional<std::vector<std::optional<std::string>>>;

struct StringArrayMember {
    std::string name;
    StringArray value;

    bool operator==(const StringArrayMember&) const = default;
};

// The root object of a stream: an instance of a class whose members are all string arrays, declared
// in the named library (assembly).
struct ClassObject {
    std::string libraryName;
    std::string className;
    std::vector<StringArrayMember> members;

    // Null when the class has no member of that name.
    const StringArrayMember* FindMember(std::string_view name) const {
        for (const StringArrayMember& member : members)
            if (member.name == name) return &member;
        return nullptr;
    }

    bool operator==(const ClassObject&) const = default;
};

}  // namespace nrbf
