#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/reflect/Reflector.h"
#include "engine/render/Sprite.h"
#include "engine/resource/Resources.h"
#include "engine/resource/Template.h"

// Typed loading from the resource store by path; every service finds its configuration asset or
// object template through it. Each returns null (with the store's log line) when nothing is there.
class LoadSource {
public:
    template <class T>
    static std::shared_ptr<T> LoadObject(const std::string& path) {
        return engine::Resources::Load<T>(path);
    }
    static std::shared_ptr<engine::Template> LoadPrefab(const std::string& path) {
        return engine::Resources::Load<engine::Template>(path);
    }
    static std::shared_ptr<engine::Sprite> LoadSprite(const std::string& path) {
        return engine::Resources::Load<engine::Sprite>(path);
    }

    // An authored list of sprites, for lists of sprite groups.
    struct SpriteArr {
        std::vector<std::shared_ptr<engine::Sprite>> spriteArr;
        void Reflect(engine::Reflector& r) { r.Field("spriteArr", spriteArr); }
    };
};
