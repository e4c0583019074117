/*
 * Drives a Button with queued pointer events and checks its clicks, tint and selection. The
 * fixture puts the button on an image in the middle of the canvas and counts OnClick calls. Queued
 * input takes effect when a frame runs, and the tint then moves over several frames towards the
 * colour of the current state.
 */
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace engine {
namespace {

class UiButtonTest : public test::UiTest {
protected:
    UiButtonTest() {
        image = MakeImage("Button", {0, 0}, {200, 100});
        button = image->GetGameObject()->AddComponent<Button>();
        button->OnClick().AddListener([this] { ++clicks; });
    }
    Image* image = nullptr;
    Button* button = nullptr;
    int clicks = 0;
};

TEST_F(UiButtonTest, ClickRaisesOnClickOnlyWhileInteractable) {
    Tap({0, 0});
    EXPECT_EQ(clicks, 1);
    button->SetInteractable(false);
    Tap({0, 0});
    EXPECT_EQ(clicks, 1);
    button->SetInteractable(true);
    // The button's own flag is back on here, so the missing click can come from the group alone.
    auto* group = canvasObject->AddComponent<CanvasGroup>();
    group->SetInteractable(false);
    Tap({0, 0});
    EXPECT_EQ(clicks, 1) << "a canvas group above disables it";
    group->SetInteractable(true);
    Tap({0, 0});
    EXPECT_EQ(clicks, 2);
}

TEST_F(UiButtonTest, TintFollowsTheStateAndFadesOverTheFadeDuration) {
    const ColorBlock& colors = button->Colors();
    Frame();
    EXPECT_EQ(image->Tint(), colors.normalColor);
    events.QueuePointerDown(ScreenOf({0, 0}));
    Frame();
    // The state changes in the frame that handles the press, while the tint lags behind it.
    EXPECT_EQ(button->CurrentState(), Selectable::State::Pressed);
    // 0.1 s fade: after a few frames it is on its way, after enough it has arrived.
    for (int i = 0; i < 3; ++i) Frame();
    EXPECT_LT(image->Tint().r, colors.normalColor.r);
    EXPECT_GT(image->Tint().r, colors.pressedColor.r);
    for (int i = 0; i < 10; ++i) Frame();
    EXPECT_EQ(image->Tint(), colors.pressedColor);
    events.QueuePointerUp(ScreenOf({0, 0}));
    for (int i = 0; i < 10; ++i) Frame();
    // Still under the pointer and now selected.
    EXPECT_EQ(button->CurrentState(), Selectable::State::Selected);
    EXPECT_EQ(image->Tint(), colors.selectedColor);
    EXPECT_EQ(events.CurrentSelectedGameObject(), image->GetGameObject());

    // Pressing elsewhere clears the selection.
    MakeImage("Elsewhere", {500, 0}, {100, 100});
    Tap({500, 0});
    EXPECT_EQ(events.CurrentSelectedGameObject(), nullptr);
    EXPECT_EQ(button->CurrentState(), Selectable::State::Normal);

    button->SetInteractable(false);
    for (int i = 0; i < 10; ++i) Frame();
    EXPECT_EQ(image->Tint(), colors.disabledColor);
    // The tint's alpha multiplies into the drawn alpha, so a disabled button also takes its fade
    // from the colour block.
    EXPECT_NEAR(image->EffectiveAlpha(), colors.disabledColor.a, 1e-6);
}

}  // namespace
}  // namespace engine
