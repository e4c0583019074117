#include "app/soak/Soak.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

#include <unistd.h>

#include "engine/core/Application.h"
#include "engine/core/Object.h"
#include "engine/runtime/Runtime.h"
#include "src/autoplay/Autoplayer.h"
#include "src/levels/Levels.h"

namespace {

// What the data folder may hold however long the game is played: the save, the ids, the lock and
// the two bounded analytics files, with room to spare.
constexpr uintmax_t kMaxDataFolderBytes = 1 << 20;
// What the last round may end with above the first two: the menu's effects come and go (a score
// of objects either way), the allocator keeps some freed pages, and textures are cached under a
// budget. A leak of a few objects or one picture a play outgrows these over a long soak.
constexpr size_t kObjectNoise = 48;
constexpr long kMemoryNoiseBytes = 16L << 20;
// Under AddressSanitizer freed memory waits in its quarantine, so resident memory says nothing of the
// game's own; the soak then checks objects and the data folder only.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kMemoryIsTheGames = false;
#elif defined(__has_feature)
constexpr bool kMemoryIsTheGames = !__has_feature(address_sanitizer);
#else
constexpr bool kMemoryIsTheGames = true;
#endif
// Frames the menu runs before a measure: a few seconds of game time.
constexpr int kSettleFrames = 300;

struct Sample {
    size_t liveObjects = 0;
    long residentBytes = 0;
    uintmax_t dataBytes = 0;
};

long ResidentBytes() {
    long pages = 0, resident = 0;
    std::ifstream("/proc/self/statm") >> pages >> resident;
    return resident * ::sysconf(_SC_PAGESIZE);
}

uintmax_t FolderBytes(const std::string& folder) {
    uintmax_t total = 0;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        if (entry.is_regular_file(ec)) total += entry.file_size(ec);
    return total;
}

// Measured once the menu has settled (its scroll, its effects), so rounds are compared alike.
Sample Measure(engine::Runtime& runtime) {
    for (int frame = 0; frame < kSettleFrames; ++frame) runtime.Step();
    return {engine::Object::LiveCount(), ResidentBytes(), FolderBytes(engine::Application::PersistentDataPath())};
}

// Plays every level with a plan once; false when one could not be played to its end.
bool PlayRound(engine::Runtime& runtime, uint32_t seed, int& plays) {
    for (const levels::LevelEntry& level : levels::All()) {
        if (!level.plan) continue;
        autoplay::Autoplayer player(runtime, {level.number, seed + uint32_t(plays)});
        if (player.Run() != 0) return false;
        ++plays;
    }
    return true;
}

}  // namespace

int RunSoak(engine::Runtime& runtime, int rounds, uint32_t seed) {
    if (!runtime.LoadFirstScene()) return 1;
    std::vector<Sample> samples;
    int plays = 0;
    for (int round = 1; round <= rounds; ++round) {
        if (!PlayRound(runtime, seed, plays)) {
            std::printf("Soak: a level could not be played to its end in round %d\n", round);
            return 1;
        }
        samples.push_back(Measure(runtime));
        const Sample& s = samples.back();
        std::printf("Soak round %d: %zu live objects, %.1f MB resident, data folder %ju bytes\n", round, s.liveObjects,
                    double(s.residentBytes) / (1 << 20), s.dataBytes);
    }
    // The first rounds, caches warming, are the baseline.
    Sample base;
    for (size_t i = 0; i < std::min<size_t>(2, samples.size()); ++i) {
        base.liveObjects = std::max(base.liveObjects, samples[i].liveObjects);
        base.residentBytes = std::max(base.residentBytes, samples[i].residentBytes);
    }
    const Sample& last = samples.back();
    bool ok = last.liveObjects <= base.liveObjects + kObjectNoise &&
              (!kMemoryIsTheGames || last.residentBytes <= base.residentBytes + kMemoryNoiseBytes) &&
              last.dataBytes <= kMaxDataFolderBytes;
    std::printf("Soak: %d plays in %d rounds; %s\n", plays, rounds,
                ok ? "objects, memory and data folder stay bounded" : "something grows");
    return ok ? 0 : 1;
}
