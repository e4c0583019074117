#pragma once

#include <string>

namespace engine {

class Reflector;

// Anything the resource store loads and caches: sprites, clips, templates, configuration assets.
class Asset {
public:
    virtual ~Asset() = default;
    // The type name used by configuration assets in JSON ("type": "...").
    virtual const char* TypeName() const = 0;
    // Configuration assets list their authored fields; other assets have none.
    virtual void Reflect(Reflector&) {}

    // The resource path it was loaded from ("Sprites/Ball"), empty for assets made in code.
    const std::string& Path() const { return path_; }
    void SetPath(std::string p) { path_ = std::move(p); }

private:
    std::string path_;
};

}  // namespace engine
