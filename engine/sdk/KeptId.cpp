#include "engine/sdk/KeptId.h"

#include <algorithm>
#include <random>
#include <system_error>

#include "engine/core/SafeFile.h"

namespace engine::sdk {
namespace {

// An id file is one short line; anything longer is not one of ours.
constexpr size_t kMaxIdFileBytes = 256;

std::optional<std::string> ReadFirstLine(const std::filesystem::path& file) {
    SafeFile::ReadResult read = SafeFile::Read(file.string(), kMaxIdFileBytes);
    if (!read.bytes) return std::nullopt;
    return read.bytes->substr(0, read.bytes->find('\n'));
}

// Through a temporary file renamed over it, so a crash or a full disk leaves the old id or the new
// one, never half of one or an empty file.
bool WriteReplacing(const std::filesystem::path& file, const std::string& text) {
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    std::string error;
    return SafeFile::Replace(file.string(), text + '\n', error);
}

}  // namespace

std::optional<std::string> KeptId::LoadOrMake(const std::filesystem::path& dir, const char* fileName,
                                              size_t bytes) {
    if (dir.empty()) return std::nullopt;
    // Callers may be worker threads, which have nowhere to send an exception: a random source that
    // cannot be opened counts as an id that cannot be kept.
    try {
        std::filesystem::path file = dir / fileName;
        std::optional<std::string> kept = ReadFirstLine(file);
        if (kept && IsHex(*kept, 2 * bytes)) return kept;
        std::string made = RandomHex(bytes);
        if (!WriteReplacing(file, made)) return std::nullopt;
        return made;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::string KeptId::RandomHex(size_t bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::random_device source;
    std::string hex;
    hex.reserve(2 * bytes);
    for (size_t i = 0; i < bytes; ++i) {
        unsigned byte = source() & 0xffu;
        hex.push_back(kDigits[byte >> 4]);
        hex.push_back(kDigits[byte & 0xfu]);
    }
    return hex;
}

bool KeptId::IsHex(const std::string& text, size_t digits) {
    auto isDigit = [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); };
    return text.size() == digits && std::all_of(text.begin(), text.end(), isDigit);
}

}  // namespace engine::sdk
