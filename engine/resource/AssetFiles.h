#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// True for a relative path that stays inside the folder it is read from: not empty, no "..",
// no leading '/', no backslash or drive colon. Everything read from data passes this check first.
bool IsSafeResourcePath(std::string_view path);

// Whole-file reads; false when the file cannot be read.
bool ReadFileBytes(const std::filesystem::path& file, std::vector<uint8_t>& out);
bool ReadFileText(const std::filesystem::path& file, std::string& out);

}  // namespace engine
