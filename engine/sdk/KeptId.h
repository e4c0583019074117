#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace engine::sdk {

// A random id made once and kept in a file, so the same install reads the same id on every run. It
// comes from the operating system's random source, never from the seeded game generator or anything
// that names the device.
class KeptId {
public:
    // The id in dir/fileName: read when the file holds one of the right form, otherwise made anew
    // (bytes random bytes as lower-case hex) and written. Empty when dir is empty or the file cannot
    // be written or no random source can be opened. Never throws. Call from one thread at a time per file.
    static std::optional<std::string> LoadOrMake(const std::filesystem::path& dir, const char* fileName,
                                                 size_t bytes);
    // bytes random bytes as 2 * bytes lower-case hex digits; throws std::system_error without a random source.
    static std::string RandomHex(size_t bytes);
    // True when text is exactly digits lower-case hex digits.
    static bool IsHex(const std::string& text, size_t digits);
};

}  // namespace engine::sdk
