/*
 * Feeds pointer, finger and key events into the UI test fixture, runs frames, and checks what the
 * polled Input state and the button's handler log say afterwards. Some tests queue pointer actions
 * directly; others build raw SDL events and pass them through Feed, so the choice between mouse
 * and touch sources is exercised too. Expectations come after Frame, and events given before the
 * same Frame count as that frame's input. One parameterised test covers the mapping from SDL keys
 * to engine keys.
 */
#include <string>
#include <vector>

#include <SDL_events.h>
#include <SDL_touch.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The which argument tells the source: 0 stands for a real mouse in these tests, while
// SDL_TOUCH_MOUSEID marks an event SDL made from a touch.
SDL_Event MouseButton(uint32_t type, int x, int y, uint32_t which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.which = which;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event MouseMotion(int x, int y, uint32_t which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.which = which;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

// Finger positions are fractions of the screen.
SDL_Event Finger(uint32_t type, SDL_FingerID finger, float x, float y, SDL_TouchID touch = 1) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = touch;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

class InputPollingTest : public test::UiTest {
protected:
    // The 200 by 200 button is centred on screen (960, 540), so it spans x 860 to 1060 and y 440
    // to 640. Its handler calls are what the tests read back from log.
    InputPollingTest() { Handle<test::AllHandler>(MakeImage("Button", {0, 0}, {200, 200})->GetGameObject()); }
    void Feed(const SDL_Event& e) { events.HandleSdlEvent(e); }
};

TEST_F(InputPollingTest, ButtonStateAndPositionFollowThePointerFrameByFrame) {
    events.QueuePointerDown({100, 200});
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(1)) << "there is one pointer, button 0";
    EXPECT_EQ(Input::MousePosition(), glm::vec2(100, 200));
    EXPECT_EQ(Input::TouchCount(), 0);

    events.QueuePointerMove({130, 180});
    events.QueuePointerMove({150, 170});
    Frame();
    EXPECT_FALSE(Input::GetMouseButtonDown(0)) << "down lasts one frame";
    EXPECT_TRUE(Input::GetMouseButton(0));
    // The axis covers both moves of the frame at a tenth of the pixels: x goes from 100 to 150, so
    // 50 gives 5; y goes from 200 to 170, so -30 is flipped and gives 3.
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 5);
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse Y"), 3) << "y grows upwards";

    events.QueuePointerUp({150, 170});
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::GetAxis("Mouse X"), 0);
    Frame();
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
}

TEST_F(InputPollingTest, UnknownAxisReadsZeroAndIsLogged) {
    std::vector<std::string> logged;
    // The capture points at a local vector, so it is taken off again before the vector goes out of
    // scope.
    Log::SetCapture(&logged);
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0);
    Log::SetCapture(nullptr);
    EXPECT_THAT(logged, ElementsAre(::testing::HasSubstr("Horizontal")));
}

TEST_F(InputPollingTest, MouseEventsMadeUpFromTouchesAreDropped) {
    Feed(MouseButton(SDL_MOUSEBUTTONDOWN, 960, 540, SDL_TOUCH_MOUSEID));
    Feed(MouseButton(SDL_MOUSEBUTTONUP, 960, 540, SDL_TOUCH_MOUSEID));
    Feed(Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f, SDL_MOUSE_TOUCHID));
    Frame();
    EXPECT_THAT(log, IsEmpty());
    EXPECT_FALSE(Input::GetMouseButtonDown(0));

    // The same spot pressed by a real mouse reaches the button, so the empty log above comes from
    // the source ids and not from a missed hit. Down and up within one frame still give the full
    // click sequence.
    Feed(MouseButton(SDL_MOUSEBUTTONDOWN, 960, 540));
    Feed(MouseButton(SDL_MOUSEBUTTONUP, 960, 540));
    Frame();
    EXPECT_THAT(log, ElementsAre("Button:Enter", "Button:Down", "Button:InitDrag", "Button:Up", "Button:Click"));
}

TEST_F(InputPollingTest, OnlyTheFirstFingerDrivesThePointer) {
    Feed(Finger(SDL_FINGERDOWN, 7, 0.5f, 0.5f));
    Frame();
    EXPECT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::MousePosition(), glm::vec2(960, 540));
    // Drops the entries of the first touch, so the checks below see just what follows it.
    log.clear();
    // A second finger, and the mouse, are ignored while the first finger holds the pointer.
    Feed(Finger(SDL_FINGERDOWN, 8, 0.1f, 0.1f));
    Feed(Finger(SDL_FINGERUP, 8, 0.1f, 0.1f));
    Feed(MouseButton(SDL_MOUSEBUTTONDOWN, 10, 10));
    Feed(MouseButton(SDL_MOUSEBUTTONUP, 10, 10));
    Feed(MouseMotion(10, 10));
    Frame();
    EXPECT_THAT(log, IsEmpty());
    EXPECT_TRUE(Input::GetMouseButton(0));

    // x moves by 0.02 of 1920, or 38.4 pixels, to 998.4. That is far enough to begin a drag yet
    // still over the button, so the release gives both a click and a drop.
    Feed(Finger(SDL_FINGERMOTION, 7, 0.52f, 0.5f));
    Feed(Finger(SDL_FINGERUP, 7, 0.52f, 0.5f));
    Frame();
    EXPECT_NEAR(Input::MousePosition().x, 0.52f * 1920, 1e-3);
    EXPECT_EQ(Input::TouchCount(), 0);
    EXPECT_THAT(log, ElementsAre("Button:BeginDrag", "Button:Drag", "Button:Up", "Button:Click", "Button:Drop",
                                 "Button:EndDrag", "Button:Exit"));
}

SDL_Event KeyDown(SDL_Keycode key, uint8_t repeat = 0) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    e.key.repeat = repeat;
    return e;
}

// An SDL key with the answers expected for the two engine keys once it is pressed.
struct KeyCase {
    const char* name;
    SDL_Keycode sdlKey;
    bool escape;
    bool f11;
};
// GoogleTest finds this through argument-dependent lookup, so it has to stay in KeyCase's
// namespace; without it a failure would print the struct's bytes.
void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

class KeyPollingTest : public InputPollingTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(KeyPollingTest, APressedKeyIsDownForOneFrame) {
    Feed(KeyDown(GetParam().sdlKey));
    Frame();
    EXPECT_EQ(Input::GetKeyDown(Key::Escape), GetParam().escape);
    EXPECT_EQ(Input::GetKeyDown(Key::F11), GetParam().f11);
    // No key-up event is fed, so the down state has to end by itself with the next frame.
    Frame();
    EXPECT_FALSE(Input::GetKeyDown(Key::Escape));
    EXPECT_FALSE(Input::GetKeyDown(Key::F11));
}

INSTANTIATE_TEST_SUITE_P(Input, KeyPollingTest,
                         ::testing::Values(KeyCase{"Escape", SDLK_ESCAPE, true, false},
                                           KeyCase{"AndroidBack", SDLK_AC_BACK, true, false},
                                           KeyCase{"F11", SDLK_F11, false, true},
                                           KeyCase{"OtherKey", SDLK_SPACE, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(InputPollingTest, AHeldKeyDoesNotRepeat) {
    Feed(KeyDown(SDLK_ESCAPE));
    Frame();
    // A repeat of 1 is how SDL marks auto-repeat. The Frame before it has already used up the real
    // press, so a true result here could come just from the repeat.
    Feed(KeyDown(SDLK_ESCAPE, 1));
    Frame();
    EXPECT_FALSE(Input::GetKeyDown(Key::Escape));
}

}  // namespace
}  // namespace engine
