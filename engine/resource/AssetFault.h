#pragma once

#include <string>

namespace engine {

// One problem found in authored data. file is relative to the asset root ("scenes/Menu.json",
// "resources/Prefabs/Button.json"); objectPath names the object from the file's root
// ("Canvas/Play"), field the component field or key ("Image.color"). Either may be empty.
struct AssetFault {
    std::string file;
    std::string objectPath;
    std::string field;
    std::string message;

    // "file: objectPath: field: message", leaving out the empty parts.
    std::string ToString() const;
    bool operator==(const AssetFault&) const = default;
};

}  // namespace engine
