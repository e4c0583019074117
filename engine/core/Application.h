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

    // Seconds of no input before the screen may dim; kNeverSleep keeps it lit while the game runs.
    static constexpr int kNeverSleep = -1;
    static int SleepTimeout() { return sleepTimeout_; }
    static void SetSleepTimeout(int seconds) { sleepTimeout_ = seconds; }

private:
    static inline std::string persistentDataPath_;
    static inline int sleepTimeout_ = kNeverSleep;
    static inline int targetFrameRate_ = -1;
};

}  // namespace engine
