#pragma once

// Shared by the SDK stand-in tests: a fresh data folder per test, and polling for work that a worker
// thread finishes.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

#include <gtest/gtest.h>

#include "engine/core/Application.h"

namespace sdktest {

// Polls done, the way a frame loop would, until it holds; false if it still does not after a long
// while (a worker that never finishes), so a broken stand-in fails instead of hanging.
template <class Done>
bool PollUntil(Done done) {
    auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
        if (std::chrono::steady_clock::now() > giveUp) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

inline std::vector<std::string> ReadLines(const std::filesystem::path& file) {
    std::vector<std::string> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// A test's own data folders under the system's temporary folder, removed afterwards.
class DataFolders {
public:
    DataFolders() {
        root_ = std::filesystem::temp_directory_path() /
                ("lb-sdk-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(root_);
    }
    ~DataFolders() {
        engine::Application::SetPersistentDataPath({});
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
    // The folder named name, made and used as the data path.
    std::filesystem::path Use(const std::string& name) {
        std::filesystem::path dir = root_ / name;
        std::filesystem::create_directories(dir);
        engine::Application::SetPersistentDataPath(dir.string());
        return dir;
    }
    const std::filesystem::path& Root() const { return root_; }

private:
    std::filesystem::path root_;
};

}  // namespace sdktest
