/*
 * Checks resource paths by their text alone and reads whole files into a byte vector or a string
 * through one shared template.
 */
#include "engine/resource/AssetFiles.h"

#include <fstream>

namespace engine {
namespace {

template <class Container>
bool ReadAll(const std::filesystem::path& file, Container& out) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) return false;
    // Opening at the end makes tellg return the file size, so out is sized once before the read.
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    if (!in) return false;
    std::streamoff size = in.tellg();
    if (size < 0) return false;
    out.resize(static_cast<size_t>(size));
    in.seekg(0);
    // One read for the whole file: fonts are hundreds of kilobytes.
    in.read(reinterpret_cast<char*>(out.data()), size);
    return static_cast<std::streamoff>(in.gcount()) == size;
}

}  // namespace

bool IsSafeResourcePath(std::string_view path) {
    if (path.empty() || path.front() == '/') return false;
    if (path.find("..") != std::string_view::npos) return false;
    // The explicit length 3 keeps the NUL in the set; without it the literal would end after the
    // colon.
    return path.find_first_of(std::string_view("\\:\0", 3)) == std::string_view::npos;
}

bool ReadFileBytes(const std::filesystem::path& file, std::vector<uint8_t>& out) { return ReadAll(file, out); }

bool ReadFileText(const std::filesystem::path& file, std::string& out) { return ReadAll(file, out); }

}  // namespace engine
