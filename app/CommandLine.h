#pragma once

// The program's flags. The command-line library is compiled only in CommandLine.cpp, so a change to
// the program does not parse it again.
#include <cstdint>
#include <optional>
#include <string>

struct Flags {
    std::string dataDir;
    std::string windowed;
    bool fullscreen = false;
    bool headless = false;
    int frames = 0;
    float fixedDt = 0;
    uint32_t seed = 0;
    std::string screenshot;
    bool validateAssets = false;
    bool printSave = false;
    std::string shots;
    bool offline = false;
    std::optional<int> autoplay;
    std::optional<double> monkey;
    std::optional<int> soak;
    // Easy touch for this run only (the grown-ups' setting on file stays as it is).
    bool easyTouch = false;
};

// Reads the flags into flags; the program's exit status when it must end now (--help, a bad flag,
// after the library has printed why).
std::optional<int> ParseCommandLine(int argc, char** argv, Flags& flags);
