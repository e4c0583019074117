/*
 * Builds a dotted path in one string, where each push notes the length before it and Pop cuts the
 * text back to that length.
 */
#include "engine/reflect/FieldPath.h"

namespace engine {

void FieldPath::Push(const char* name) {
    // Noted even for a null name, so every Push pairs with one Pop.
    marks_.push_back(text_.size());
    if (!name) return;
    if (!text_.empty()) text_ += '.';
    text_ += name;
}

void FieldPath::PushIndex(size_t index) {
    marks_.push_back(text_.size());
    text_ += '[' + std::to_string(index) + ']';
}

void FieldPath::Pop() {
    if (marks_.empty()) return;
    text_.resize(marks_.back());
    marks_.pop_back();
}

std::string FieldPath::With(const char* name) const {
    if (!name) return text_;
    return text_.empty() ? std::string(name) : text_ + '.' + name;
}

}  // namespace engine
