#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace engine {

// The name of the field a reflector is visiting, nested records and array elements included
// ("Image.fill.origin", "Path.points[2]"), for fault messages.
class FieldPath {
public:
    explicit FieldPath(std::string prefix = {}) : text_(std::move(prefix)) {}

    // Enters a named field; a null name (an array element's record) adds nothing.
    void Push(const char* name);
    void PushIndex(size_t index);
    void Pop();
    // The current path with name appended, as Push(name) would make it.
    std::string With(const char* name) const;
    const std::string& Text() const { return text_; }

private:
    std::string text_;
    std::vector<size_t> marks_;
};

}  // namespace engine
