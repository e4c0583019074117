#pragma once

#include <string>

namespace engine {

// Program-wide settings the game reads and sets.
class Application {
public:
    // The folder where the game keeps its files (the save file among them).
    static const std::string& PersistentDataPath() { return persistentDataPath_; }
    static void SetPersistentDataPath(std::string path) { persistentDataPath_ = std::move(path); }

    // Frames per second the loop aims for; -1 lets the display decide.
    static int TargetFrameRate() { return targetFrameRate_; }
    static void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }

private:
    static inline std::string persistentDataPath_;
    static inline int targetFrameRate_ = -1;
};

}  // namespace engine
