/*
 * Converts the save object to and from the class object its stream records, and fills a new one
 * with the JSON text of a default UserData.
 */
#include "src/core/save/LocalData.h"

#include "src/core/save/JsonTool.h"
#include "src/core/save/UserData.h"

namespace {
constexpr const char* kDataMember = "data";
}

void LocalData::SetupDefault() { data[0] = JsonTool::SerializeObject(UserData{}); }

nrbf::ClassObject LocalData::ToNrbf() const {
    std::vector<std::optional<std::string>> elements(data.begin(), data.end());
    return {kLibraryName, kClassName, {{kDataMember, std::move(elements)}}};
}

std::optional<LocalData> LocalData::FromNrbf(const nrbf::ClassObject& object, std::string& error) {
    if (object.className != kClassName) {
        error = "the stream holds a '" + object.className + "', not a " + kClassName;
        return std::nullopt;
    }
    const nrbf::StringArrayMember* member = object.FindMember(kDataMember);
    // The checks run left to right, so front() is reached only when the member, its array and a
    // first element exist.
    if (!member || !member->value || member->value->empty() || !member->value->front()) {
        error = "the stream's LocalData has no text in data[0]";
        return std::nullopt;
    }
    LocalData local;
    // A new LocalData already holds one element; without the clear, the stream's texts would start
    // at index 1.
    local.data.clear();
    for (const std::optional<std::string>& element : *member->value) local.data.push_back(element.value_or(""));
    return local;
}
