#pragma once

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "engine/resource/Resources.h"

namespace engine::test {

// A throw-away asset root for one test: <temp>/lb-assets-<pid>-<n>/assets, set as the resource
// root while it lives. Files outside the root can be written next to it to check that nothing
// escapes. Restores the previous root and removes everything afterwards.
class TempAssetTree {
public:
    TempAssetTree() : previousRoot_(Resources::AssetRoot()) {
        static std::atomic<int> counter{0};
        base_ = std::filesystem::temp_directory_path() /
                ("lb-assets-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::create_directories(base_ / "assets");
        Resources::SetAssetRoot((base_ / "assets").string());
    }
    ~TempAssetTree() {
        Resources::SetAssetRoot(previousRoot_);
        std::error_code ignored;
        std::filesystem::remove_all(base_, ignored);
    }
    TempAssetTree(const TempAssetTree&) = delete;
    TempAssetTree& operator=(const TempAssetTree&) = delete;

    // Writes a file relative to the asset root ("resources/Prefabs/Card.json").
    void Write(const std::string& relative, const std::string& text) const {
        WriteAt(base_ / "assets" / relative, text);
    }
    // Writes a file relative to the folder that holds the asset root.
    void WriteOutside(const std::string& relative, const std::string& text) const { WriteAt(base_ / relative, text); }

private:
    static void WriteAt(const std::filesystem::path& file, const std::string& text) {
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }

    std::filesystem::path base_;
    std::string previousRoot_;
};

}  // namespace engine::test
