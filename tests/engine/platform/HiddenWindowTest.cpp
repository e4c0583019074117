#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/platform/Platform.h"
#include "engine/runtime/Runtime.h"

namespace engine {
namespace {

void PushWindowEvent(SDL_WindowEventID id) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = static_cast<Uint8>(id);
    SDL_PushEvent(&event);
}

// A minimised or hidden window, or a program sent to the background, runs and draws no frames until
// it shows again; the pause still reaches the game. Losing focus alone keeps the frames going.
TEST(HiddenWindowTest, HiddenTheLoopRunsNoFramesAndShownAgainItCarriesOn) {
    struct Case {
        const char* name;
        SDL_EventType hideType;  // SDL_WINDOWEVENT, or an app event
        SDL_WindowEventID hide, show;
        SDL_EventType showType;
    };
    const Case cases[] = {
        {"minimised", SDL_WINDOWEVENT, SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED, SDL_WINDOWEVENT},
        {"hidden", SDL_WINDOWEVENT, SDL_WINDOWEVENT_HIDDEN, SDL_WINDOWEVENT_SHOWN, SDL_WINDOWEVENT},
        {"background", SDL_APP_WILLENTERBACKGROUND, SDL_WINDOWEVENT_NONE, SDL_WINDOWEVENT_NONE,
         SDL_APP_DIDENTERFOREGROUND},
    };
    auto push = [](SDL_EventType type, SDL_WindowEventID id) {
        if (type == SDL_WINDOWEVENT) return PushWindowEvent(id);
        SDL_Event event{};
        event.type = type;
        SDL_PushEvent(&event);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Runtime runtime;
        ASSERT_TRUE(runtime.Open(Runtime::Options::Headless("")));
        ASSERT_TRUE(runtime.Step());
        const uint64_t frames = Time::FrameCount();

        push(c.hideType, c.hide);
        EXPECT_TRUE(runtime.Step());
        EXPECT_TRUE(runtime.Step());
        EXPECT_EQ(Time::FrameCount(), frames) << "no frame while hidden";
        EXPECT_TRUE(runtime.GetPlatform().IsPaused());

        push(c.showType, c.show);
        EXPECT_TRUE(runtime.Step());
        EXPECT_EQ(Time::FrameCount(), frames + 1);
        EXPECT_FALSE(runtime.GetPlatform().IsHidden());
    }

    Runtime runtime;
    ASSERT_TRUE(runtime.Open(Runtime::Options::Headless("")));
    ASSERT_TRUE(runtime.Step());
    const uint64_t frames = Time::FrameCount();
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    EXPECT_TRUE(runtime.Step());
    EXPECT_EQ(Time::FrameCount(), frames + 1) << "an unfocused window still shows, so it still draws";
    EXPECT_TRUE(runtime.GetPlatform().IsPaused());
}

// A window closed by an earlier run says it is hidden on its way out; a run opened after it still runs.
TEST(HiddenWindowTest, AnEventLeftByAnEarlierRunDoesNotHideTheNextOne) {
    SDL_InitSubSystem(SDL_INIT_EVENTS);
    PushWindowEvent(SDL_WINDOWEVENT_HIDDEN);
    Runtime runtime;
    ASSERT_TRUE(runtime.Open(Runtime::Options::Headless("")));
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
    ASSERT_TRUE(runtime.Step());
    const uint64_t frames = Time::FrameCount();
    EXPECT_TRUE(runtime.Step());
    EXPECT_EQ(Time::FrameCount(), frames + 1);
    EXPECT_FALSE(runtime.GetPlatform().IsHidden());
}

}  // namespace
}  // namespace engine
