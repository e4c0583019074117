/*
 * Replaces the save file's content or renames the file out of the way, logging each failure.
 */
#include "src/core/save/SaveFile.h"

#include <cerrno>
#include <ctime>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/SafeFile.h"

namespace {

std::string UtcStamp() {
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    ::gmtime_r(&now, &utc);
    // The stamp takes 16 characters for a four-digit year, plus the terminator, so it fits.
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

}  // namespace

bool SaveFile::WriteReplacing(const std::string& path, const std::string& bytes) {
    std::string error;
    if (engine::SafeFile::Replace(path, bytes, error)) return true;
    engine::Log::Error("save file {}: not saved, {}", path, error);
    return false;
}

std::optional<std::string> SaveFile::MoveAside(const std::string& path) {
    constexpr int kMaxTries = 100;
    const std::string stem = path + ".broken-" + UtcStamp();
    // The first try uses the bare stem, later ones add "-2" up to "-100".
    for (int i = 1; i <= kMaxTries; ++i) {
        std::string aside = i == 1 ? stem : fmt::format("{}-{}", stem, i);
        std::string error;
        if (engine::SafeFile::MoveTo(path, aside, error)) return aside;
        // Only a taken name is worth another try; errno is read before any other call can change
        // it.
        if (errno == EEXIST) continue;
        engine::Log::Error("save file {}: cannot move it to {}: {}", path, aside, error);
        return std::nullopt;
    }
    engine::Log::Error("save file {}: every name for keeping it aside is taken", path);
    return std::nullopt;
}
