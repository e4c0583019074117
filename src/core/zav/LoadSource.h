#pragma once

#include <memory>
#include <string>

#include "engine/resource/Resources.h"

namespace Zav::Common {

// The shared library's own loader: only typed assets, with the same behaviour as the game's.
class LoadSource {
public:
    template <class T>
    static std::shared_ptr<T> LoadObject(const std::string& path) {
        return engine::Resources::Load<T>(path);
    }
};

}  // namespace Zav::Common
