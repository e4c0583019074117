#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "src/core/nrbf/NrbfClassObject.h"

namespace nrbf {

struct ReadResult {
    // Empty when the stream was refused.
    std::optional<ClassObject> object;
    // Why the stream was refused: one line, empty on success.
    std::string error;
};

// Reads one stream whose root object is a class of string-array members. Strict and bounded: anything
// malformed, truncated, over the limits of NrbfFormat.h, of another record kind, or with ids that do
// not match is refused. Reading stops at the message end; bytes after it are ignored.
ReadResult ReadStream(std::string_view bytes);

}  // namespace nrbf
