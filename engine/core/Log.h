#pragma once

#include <string>
#include <vector>

#include <fmt/format.h>

namespace engine {

// The one logger. Lines go to stderr; tests can also capture them.
class Log {
public:
    enum class Level { Debug, Info, Warning, Error };

    template <class... Args>
    static void Info(fmt::format_string<Args...> f, Args&&... args) {
        Write(Level::Info, fmt::format(f, std::forward<Args>(args)...));
    }
    template <class... Args>
    static void Warning(fmt::format_string<Args...> f, Args&&... args) {
        Write(Level::Warning, fmt::format(f, std::forward<Args>(args)...));
    }
    template <class... Args>
    static void Error(fmt::format_string<Args...> f, Args&&... args) {
        Write(Level::Error, fmt::format(f, std::forward<Args>(args)...));
    }
    template <class... Args>
    static void Debug(fmt::format_string<Args...> f, Args&&... args) {
        Write(Level::Debug, fmt::format(f, std::forward<Args>(args)...));
    }

    static void Write(Level level, const std::string& line);
    // Lines below this level are dropped (default Info).
    static void SetLevel(Level level);
    // While set, every line is also appended here (tests read what was logged).
    static void SetCapture(std::vector<std::string>* lines);
};

}  // namespace engine
