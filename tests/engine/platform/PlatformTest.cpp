/*
 * Opens a platform with and without a window and checks the screen size, event polling, pausing
 * and frame timing that follow. Tests put events into SDL's process-wide queue and then call
 * PollEvents, which is where callbacks, pausing and quitting take effect. Open also sets the
 * static Screen size, so the fixture puts that back after each test, and ScopedEnv does the same
 * for an environment variable.
 */
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include <SDL.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/platform/Platform.h"
#include "engine/render/RenderBackend.h"

namespace engine {
namespace {

class PlatformTest : public ::testing::Test {
protected:
    ~PlatformTest() override { Screen::SetSize(1920, 1080); }

    bool OpenHeadless(int width = 320, int height = 200) {
        return platform.Open({Platform::Mode::Headless, width, height, "test"});
    }
    static void PushWindowEvent(SDL_WindowEventID id) {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.event = static_cast<Uint8>(id);
        SDL_PushEvent(&event);
    }

    Platform platform;
};

// Restores an environment variable when it goes out of scope.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // The old value is copied before setenv, which may invalidate the pointer getenv gave. A
        // variable that was unset leaves old_ empty, and the destructor then unsets it instead of
        // setting it to an empty string.
        if (const char* old = std::getenv(name)) old_ = old;
        setenv(name, value, 1);
    }
    ~ScopedEnv() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }

private:
    // Kept as a pointer, not a copy, so the string must outlive the object; a literal does.
    const char* name_;
    std::optional<std::string> old_;
};

TEST_F(PlatformTest, HeadlessNeedsNoVideoDriverAndSetsTheScreenSize) {
    ScopedEnv noDriver("SDL_VIDEODRIVER", "no-such-driver");
    ASSERT_TRUE(OpenHeadless(320, 200));
    EXPECT_TRUE(platform.IsHeadless());
    EXPECT_EQ(platform.Window(), nullptr);
    ASSERT_NE(platform.Backend(), nullptr);
    EXPECT_EQ(platform.Backend()->OutputSize(), glm::ivec2(320, 200));
    EXPECT_EQ(Screen::Width(), 320);
    EXPECT_EQ(Screen::Height(), 200);
    EXPECT_FALSE(Platform::HasDisplay()) << "no video driver, so no display";
}

TEST_F(PlatformTest, AWindowKeepsTheScreenAtItsDrawableSizeWhenResized) {
    // The tests' dummy video driver offers a display but shows nothing.
    if (!Platform::HasDisplay()) GTEST_SKIP() << "no video driver";
    ASSERT_TRUE(platform.Open({Platform::Mode::Windowed, 640, 360, "test"}));
    ASSERT_NE(platform.Window(), nullptr);
    EXPECT_EQ(Screen::Width(), 640);
    EXPECT_EQ(Screen::Height(), 360);
    SDL_SetWindowSize(platform.Window(), 800, 600);
    // The new size is expected only once the pending window events have been polled. A null
    // callback is allowed.
    platform.PollEvents(nullptr);
    EXPECT_EQ(Screen::Width(), 800);
    EXPECT_EQ(Screen::Height(), 600);
}

TEST_F(PlatformTest, BadSizesAndSecondOpensFail) {
    std::vector<std::string> logged;
    Log::SetCapture(&logged);
    EXPECT_FALSE(OpenHeadless(0, 200));
    EXPECT_FALSE(OpenHeadless(320, -1));
    // Two refused opens leave the platform closed, so this one still succeeds, and it must log
    // nothing because exactly three lines are expected below.
    EXPECT_TRUE(OpenHeadless());
    EXPECT_FALSE(OpenHeadless());
    Log::SetCapture(nullptr);
    EXPECT_THAT(logged, ::testing::ElementsAre(::testing::HasSubstr("0x200"), ::testing::HasSubstr("320x-1"),
                                               ::testing::HasSubstr("already open")));
}

TEST_F(PlatformTest, EveryEventReachesTheCallbackAndQuitEndsPolling) {
    ASSERT_TRUE(OpenHeadless());
    std::vector<Uint32> seen;
    auto record = [&](const SDL_Event& e) { seen.push_back(e.type); };
    SDL_Event user{};
    user.type = SDL_USEREVENT;
    SDL_PushEvent(&user);
    EXPECT_TRUE(platform.PollEvents(record));
    // Contains, not an exact list, because SDL may queue events of its own.
    EXPECT_THAT(seen, ::testing::Contains(Uint32(SDL_USEREVENT)));

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    EXPECT_FALSE(platform.PollEvents(record));
    EXPECT_THAT(seen, ::testing::Contains(Uint32(SDL_QUIT)));
    // No second quit event is queued, so this false comes from remembered state.
    EXPECT_FALSE(platform.PollEvents(record)) << "quitting stays quitting";
}

TEST_F(PlatformTest, FocusLossAndMinimisingPauseOnceAndComingBackResumes) {
    ASSERT_TRUE(OpenHeadless());
    std::vector<bool> pauses;
    platform.SetPauseCallback([&](bool paused) { pauses.push_back(paused); });
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    PushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
    // Both events wait in the queue for a single poll; the second finds the platform paused
    // already and must not call back again, so the four events give just true, false.
    platform.PollEvents(nullptr);
    EXPECT_TRUE(platform.IsPaused());
    PushWindowEvent(SDL_WINDOWEVENT_RESTORED);
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    platform.PollEvents(nullptr);
    EXPECT_FALSE(platform.IsPaused());
    EXPECT_THAT(pauses, ::testing::ElementsAre(true, false));
}

TEST_F(PlatformTest, TheFirstFrameDeltaIsZeroAndLaterOnesAreNeverNegative) {
    EXPECT_EQ(platform.FrameDelta(), 0.f);
    EXPECT_GE(platform.FrameDelta(), 0.f);
}

}  // namespace
}  // namespace engine
