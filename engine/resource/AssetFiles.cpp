#include "engine/resource/AssetFiles.h"

#include <fstream>
#include <iterator>

namespace engine {
namespace {

template <class Container>
bool ReadAll(const std::filesystem::path& file, Container& out) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) return false;
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

}  // namespace

bool IsSafeResourcePath(std::string_view path) {
    if (path.empty() || path.front() == '/') return false;
    if (path.find("..") != std::string_view::npos) return false;
    return path.find_first_of(std::string_view("\\:\0", 3)) == std::string_view::npos;
}

bool ReadFileBytes(const std::filesystem::path& file, std::vector<uint8_t>& out) { return ReadAll(file, out); }

bool ReadFileText(const std::filesystem::path& file, std::string& out) { return ReadAll(file, out); }

}  // namespace engine
