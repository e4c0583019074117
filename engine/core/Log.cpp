/*
 * Sends finished lines to one shared stderr logger, built on first use, and optionally to a
 * capture list owned by the caller.
 */
#include "engine/core/Log.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

namespace engine {
namespace {

struct LogState {
    std::shared_ptr<spdlog::logger> logger = spdlog::stderr_color_mt("little-builders");
    std::vector<std::string>* capture = nullptr;
    Log::Level level = Log::Level::Info;

    // The logger itself lets Debug through, since spdlog defaults to info; filtering is left to
    // Write.
    LogState() { logger->set_pattern("[%L] %v"); logger->set_level(spdlog::level::debug); }
};

LogState& State() {
    static LogState state;
    return state;
}

spdlog::level::level_enum ToSpd(Log::Level l) {
    switch (l) {
        case Log::Level::Debug: return spdlog::level::debug;
        case Log::Level::Info: return spdlog::level::info;
        case Log::Level::Warning: return spdlog::level::warn;
        case Log::Level::Error: return spdlog::level::err;
    }
    return spdlog::level::info;
}

}  // namespace

void Log::Write(Level level, const std::string& line) {
    LogState& s = State();
    // Capture comes before the level check, so at the default Info a Debug line is captured but
    // not printed.
    if (s.capture) s.capture->push_back(line);
    if (level < s.level) return;
    s.logger->log(ToSpd(level), line);
}

void Log::SetLevel(Level level) { State().level = level; }
void Log::SetCapture(std::vector<std::string>* lines) { State().capture = lines; }

}  // namespace engine
