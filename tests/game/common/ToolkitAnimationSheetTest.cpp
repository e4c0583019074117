// Sprite-sheet animation: the tick rules, their timing on a headless run, and the sheet asset.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resource/ConfigurationAsset.h"
#include "engine/ui/Image.h"
#include "src/common/AnimationSheetManager.h"
#include "src/common/CommonTypes.h"
#include "src/common/SpriteSheetSO.h"
#include "tests/game/GameTestSupport.h"

namespace {

using AnimationSheet::AnimationSheetManager;
using AnimationSheet::LoopType;
using Playback = AnimationSheetManager::Playback;
// Tick gives this value instead of a frame index once the playback is over.
constexpr int kDone = Playback::kComplete;

// The list keeps the closing kDone, so an expected list that ends with it also fixes the tick on
// which playback ends. A list without it means that playback was still running after the given
// number of ticks, the limit that endless loops need.
std::vector<int> Ticks(int frames, int loop, LoopType type, int ticks) {
    Playback playback(frames, loop, type);
    std::vector<int> shown;
    for (int i = 0; i < ticks; ++i) {
        shown.push_back(playback.Tick());
        if (shown.back() == kDone) break;
    }
    return shown;
}

TEST(ToolkitAnimationTickTest, FramesShownTickByTick) {
    struct Case {
        const char* name;
        int frames, loop;
        LoopType type;
        int ticks;
        std::vector<int> expected;
    };
    // The loop value counts passes, and -1 never ends. A yoyo shows its end frames twice when it
    // turns: two passes over 3 frames give 0, 1, 2, 2, 1, 0. Loop 0 differs by type: a restart
    // runs on for ever, while a yoyo is over at its first tick.
    const Case cases[] = {
        {"restart once", 3, 1, LoopType::Restart, 10, {0, 1, 2, kDone}},
        {"restart twice", 2, 2, LoopType::Restart, 10, {0, 1, 0, 1, kDone}},
        {"restart forever", 3, -1, LoopType::Restart, 8, {0, 1, 2, 0, 1, 2, 0, 1}},
        {"restart loop 0 never ends", 2, 0, LoopType::Restart, 6, {0, 1, 0, 1, 0, 1}},
        {"yoyo forever", 3, -1, LoopType::Yoyo, 10, {0, 1, 2, 2, 1, 0, 0, 1, 2, 2}},
        {"yoyo loop 0 ends at once", 3, 0, LoopType::Yoyo, 5, {kDone}},
        {"yoyo one pass ends on the last frame", 3, 1, LoopType::Yoyo, 10, {0, 1, 2, kDone}},
        {"yoyo two passes end on frame 0", 3, 2, LoopType::Yoyo, 10, {0, 1, 2, 2, 1, 0, kDone}},
    };
    for (const Case& c : cases) EXPECT_EQ(Ticks(c.frames, c.loop, c.type, c.ticks), c.expected) << c.name;
}

// Each call makes a separate sprite, with the colour as both its fill and its name, so frames can
// be told apart by pointer.
std::shared_ptr<engine::Sprite> Picture(const char* colour) {
    std::string svg = std::string("<svg xmlns='http://www.w3.org/2000/svg' width='10' height='10'><rect width='10' "
                                  "height='10' fill='") + colour + "'/></svg>";
    return engine::Sprite::FromSvg(svg, colour);
}

class ToolkitAnimationSheetTest : public gametest::GameRuntimeTest {
protected:
    void SetUp() override {
        GameRuntimeTest::SetUp();
        frames = {Picture("#ff0000"), Picture("#00ff00"), Picture("#0000ff")};
        renderer = World().CreateGameObject("Sheet")->AddComponent<engine::SpriteRenderer>();
        // Taken last, so that time spent in the set-up does not count and a play started at once
        // begins at 0.
        start = engine::Time::GetTime();
    }
    // Seconds of game time since the test began.
    double Now() const { return engine::Time::GetTime() - start; }
    // Finds the frame by sprite pointer. The result is -1 while the renderer shows none of the
    // frames, as before the first play.
    int Shown() const {
        for (size_t i = 0; i < frames.size(); ++i)
            if (renderer->GetSprite() == frames[i]) return static_cast<int>(i);
        return -1;
    }
    engine::RoutineHandle Play(float fps, int loop) {
        // The renderer is both the target of the frames and the host that keeps the animation
        // alive. One callback logs each shown frame with its time, the other stamps the
        // completion.
        return AnimationSheetManager::PlayAnimationFPS(
            renderer, frames, fps, renderer, [this](int f) { runs.emplace_back(Now(), f); },
            [this] { completedAt = Now(); }, false, loop, LoopType::Restart);
    }

    AnimationSheetManager::Frames frames;
    engine::SpriteRenderer* renderer = nullptr;
    double start = 0;
    std::vector<std::pair<double, int>> runs;
    // Stays negative until the completion callback runs, as Now() cannot be below 0.
    double completedAt = -1;
};

TEST_F(ToolkitAnimationSheetTest, OnePassAtTenFramesASecond) {
    Play(10, 1);
    ASSERT_EQ(runs.size(), 1u) << "the first frame shows inside the call";
    EXPECT_EQ(Shown(), 0);
    Seconds(0.5f);
    ASSERT_EQ(runs.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(runs[i].second, i);
        // At 10 frames a second the frames come at 0, 0.1 and 0.2 seconds. Completion follows at
        // 0.3, because the last frame also gets its full tenth.
        EXPECT_NEAR(runs[i].first, 0.1 * i, 1e-4);
    }
    EXPECT_NEAR(completedAt, 0.3, 1e-4);
    EXPECT_EQ(Shown(), 2) << "the last frame stays";
}

TEST_F(ToolkitAnimationSheetTest, TimedPlayRunsAtFrameCountOverTime) {
    AnimationSheetManager::Frames twelve;
    // Twelve entries cycle through three pictures, so index 0 holds the first picture and index 11
    // the third.
    for (int i = 0; i < 12; ++i) twelve.push_back(frames[static_cast<size_t>(i % 3)]);
    auto* host = World().CreateGameObject("Ui", nullptr, true)->AddComponent<engine::Image>();
    AnimationSheetManager::PlayAnimationTime(host, twelve, 2, host, [this](int f) { runs.emplace_back(Now(), f); },
                                             [this] { completedAt = Now(); }, false, 1);
    EXPECT_EQ(host->GetSprite(), twelve[0]);
    Seconds(2.2f);
    ASSERT_EQ(runs.size(), 12u);
    // Twelve frames over 2 seconds give 6 a second, so frame 6 falls at 1.0 and the end at 2.0.
    EXPECT_NEAR(runs[6].first, 1.0, 1e-4) << "6 frames a second";
    EXPECT_NEAR(completedAt, 2.0, 1e-3);
    EXPECT_EQ(host->GetSprite(), twelve[11]);
}

TEST_F(ToolkitAnimationSheetTest, StoppedOrHostlessAnimationsDoNotComplete) {
    engine::RoutineHandle handle = Play(10, 1);
    // An empty handle and a missing host each stop nothing, so the run goes on until the call that
    // has both.
    AnimationSheetManager::StopAnimation(renderer, {});
    AnimationSheetManager::StopAnimation(nullptr, handle);
    // By 0.15 seconds the frames at 0 and 0.1 have shown and the one at 0.2 has not, hence the
    // count of 2.
    Seconds(0.15f);
    AnimationSheetManager::StopAnimation(renderer, handle);
    Seconds(0.5f);
    EXPECT_EQ(runs.size(), 2u) << "ran until stopped";
    EXPECT_LT(completedAt, 0);

    runs.clear();
    Play(10, 1);
    // Deactivated right after the call, so only the frame shown inside the call is logged.
    renderer->GetGameObject()->SetActive(false);
    Seconds(0.5f);
    EXPECT_EQ(runs.size(), 1u);
    EXPECT_LT(completedAt, 0) << "the host went inactive";
}

TEST_F(ToolkitAnimationSheetTest, NothingPlaysWithoutFramesHostOrRate) {
    // Each call lacks just one thing: frames, host, rate or time. The handle comes back empty, and
    // the renderer is left without a sprite because the check comes before the first frame is
    // shown.
    EXPECT_FALSE(AnimationSheetManager::PlayAnimationFPS(renderer, {}, 10, renderer));
    EXPECT_FALSE(AnimationSheetManager::PlayAnimationFPS(renderer, frames, 10, nullptr));
    EXPECT_FALSE(AnimationSheetManager::PlayAnimationFPS(renderer, frames, 0, renderer));
    EXPECT_FALSE(AnimationSheetManager::PlayAnimationTime(renderer, frames, 0, renderer));
    EXPECT_EQ(renderer->GetSprite(), nullptr);
}

TEST_F(ToolkitAnimationSheetTest, SheetAssetReadsItsFramesAndCutsRanges) {
    // The types must be registered before the read, which finds the asset's class by its name.
    RegisterCommonTypes();
    auto asset = engine::ReadConfigurationAsset(
        R"({"type": "SpriteSheetSO", "listSprites": ["Sprites/Showcase/Star", "Sprites/Showcase/Tree",
            "Sprites/Showcase/Flower", "Sprites/Showcase/House", "Sprites/Showcase/Balloon"]})",
        "test sheet", SpriteSheetSO::kTypeName);
    // The pointer is borrowed from asset, which must stay in scope while sheet is used.
    auto* sheet = dynamic_cast<SpriteSheetSO*>(asset.get());
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->fps, 15) << "the authored rate defaults to 15";
    ASSERT_EQ(sheet->listSprites.size(), 5u);
    for (auto& s : sheet->listSprites) ASSERT_NE(s, nullptr);

    auto middle = sheet->GetCustomList(2, 4);
    // Both ends of the range are included: 2 to 4 gives the sprites at 2, 3 and 4, here the rest
    // of the sheet.
    EXPECT_EQ(middle, (AnimationSheetManager::Frames{sheet->listSprites.begin() + 2, sheet->listSprites.end()}));
    EXPECT_TRUE(sheet->GetCustomList(3, 2).empty());
    // The end 9 is cut to the last index, 4, which leaves the sprites at 3 and 4. A start beyond
    // the end, as above, gives an empty list.
    EXPECT_EQ(sheet->GetCustomList(3, 9).size(), 2u) << "clamped to the sheet";
}

}  // namespace
