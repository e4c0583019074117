/*
 * Turns the argument list into a filled Flags for main. Each option is bound by reference to one
 * field, so a flag that is not given leaves that field at its default from the header. Validators
 * check the raw text first, and a refused value ends the run through the same path as --help.
 */
#include "app/CommandLine.h"

#include <cmath>

#include <CLI/CLI.hpp>

namespace {

// An empty path would silently mean "none" and change what the run does.
const CLI::Validator kNotEmpty(
    [](std::string& text) { return text.empty() ? std::string("must not be empty") : std::string(); }, "TEXT");

// Range checks pass NaN, which compares false both ways.
const CLI::Validator kFinite(
    [](std::string& text) {
        double value = 0;
        // A validator answers with an empty string to accept and with a message to refuse. The
        // cast comes first, so isfinite only sees a value that was really read: "abc" fails the
        // cast, "nan" passes it and fails isfinite.
        return CLI::detail::lexical_cast(text, value) && std::isfinite(value) ? std::string()
                                                                              : "must be a finite number";
    },
    "NUMBER");

}  // namespace

std::optional<int> ParseCommandLine(int argc, char** argv, Flags& flags) {
    CLI::App cli{"Little Builders: build six little homes with a cartoon friend."};
    cli.add_option("--data-dir", flags.dataDir, "Folder for the save file (default: the per-user preference folder)")
        ->check(kNotEmpty);
    cli.add_option("--windowed", flags.windowed, "Open a window of WxH pixels, e.g. 1280x720");
    cli.add_flag("--fullscreen", flags.fullscreen, "Open full screen");
    cli.add_flag("--headless", flags.headless, "No window: draw into memory (tests, screenshots, CI)");
    // Zero is refused, so 0 in flags.frames can only mean the flag was absent.
    cli.add_option("--frames", flags.frames, "Quit after N frames")->check(CLI::PositiveNumber);
    // The lower bound keeps a given step above 0, which main takes as "not set". With 0.02, 50
    // frames make one second of game time.
    cli.add_option("--fixed-dt", flags.fixedDt, "Advance each frame by S seconds instead of the clock")
        ->check(kFinite & CLI::Range(0.0001, 1.0));
    // Leaving it out gives the same seed as --seed 0.
    cli.add_option("--seed", flags.seed, "Seed for the random numbers");
    cli.add_option("--screenshot", flags.screenshot, "Write a PNG of the last frame to FILE")->check(kNotEmpty);
    cli.add_flag("--validate-assets", flags.validateAssets,
                 "Check every scene, template and asset; print each fault and exit non-zero on any");
    cli.add_flag("--offline", flags.offline, "Behave as if there were no network connection");
    cli.add_option("--shots", flags.shots, "Play scripted scenes and write screenshots of them into DIR")
        ->check(kNotEmpty);
    // Level 0 is a real level, so the field is an optional: --autoplay 0 still differs from no
    // flag.
    cli.add_option("--autoplay", flags.autoplay,
                   "Let the built-in player play level N (0-5) from the home screen back to the menu, then exit")
        ->check(CLI::Range(0, 5));
    cli.add_flag("--easy-touch", flags.easyTouch,
                 "Play with easy touch for this run: a tap lifts an option and a tap on its place drops it, "
                 "and a tap sets a hold tool going until it is done");
    // Monkey::Run loops until this many seconds have passed, so an infinite value would never let
    // it end.
    cli.add_option("--monkey", flags.monkey,
                   "Throw random taps, drags and presses at the game, headless, for SECONDS of real time; "
                   "exit 0 unless it crashed")
        ->check(kFinite & CLI::PositiveNumber);
    cli.add_option("--soak", flags.soak,
                   "Let the built-in player play every level in turn N times in one process, headless; exit "
                   "non-zero if a play fails or live objects, memory or the data folder grow")
        ->check(CLI::PositiveNumber);
    cli.add_flag("--print-save", flags.printSave, "Print the saved homes (the save file's record) as JSON and exit");
    cli.get_formatter()->column_width(28);
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // Prints the help or the error and gives 0 for --help, non-zero for a bad flag.
        return cli.exit(e);
    }
    // Status 0 already means "end now, successfully", so going on needs a separate value.
    return std::nullopt;
}
