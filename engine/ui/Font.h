#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <SDL_ttf.h>

#include "engine/resource/Asset.h"

namespace engine {

// A TrueType font loaded from a .ttf resource ("Fonts/Andika"), opened at whatever pixel sizes text
// asks for. The file's bytes stay in memory; each size is opened once and kept while it is used.
class Font : public Asset {
public:
    static constexpr const char* kTypeName = "Font";
    const char* TypeName() const override { return kTypeName; }

    // The font texts use when they name none.
    static constexpr const char* kDefaultPath = "Fonts/Andika";

    // Null with a log line naming origin when the bytes are not a font.
    static std::shared_ptr<Font> FromBytes(std::vector<uint8_t> bytes, const std::string& origin);
    // The resource loader for .ttf files.
    static std::shared_ptr<Asset> Load(const std::vector<uint8_t>& bytes, const std::string& origin);
    ~Font() override;

    // The font opened at a size in pixels (clamped to 1..kMaxPixelSize); null if it cannot open.
    TTF_Font* AtPixelSize(int pixels);

    static constexpr int kMaxPixelSize = 512;

private:
    Font() = default;
    void CloseOldestSize();

    std::vector<uint8_t> bytes_;
    std::string origin_;
    // Most recently used last.
    std::vector<std::pair<int, TTF_Font*>> sizes_;
};

}  // namespace engine
