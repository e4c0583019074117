/*
 * Pins the starting values of the UI components and the event system. Each object is built on its
 * own, without a world or a frame, so the values read are the ones construction leaves.
 */
#include <gtest/gtest.h>

#include "engine/input/EventSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"

namespace engine {
namespace {

// The numbers game code silently relies on, as component engines ship them.
TEST(UiDefaultsTest, ComponentsStartWithTheEngineDefaults) {
    Canvas canvas;
    EXPECT_EQ(canvas.PlaneDistance(), 100);
    EXPECT_EQ(canvas.SortingOrder(), 0);

    CanvasScaler scaler;
    EXPECT_EQ(scaler.ReferenceResolution(), glm::vec2(1920, 1080));
    // With match 0 the width ratio alone sets the scale.
    EXPECT_EQ(scaler.MatchWidthOrHeight(), 0);
    EXPECT_EQ(scaler.GetScreenMatchMode(), CanvasScaler::ScreenMatchMode::MatchWidthOrHeight);
    EXPECT_EQ(scaler.ReferencePixelsPerUnit(), 100);

    Image image;
    EXPECT_TRUE(image.RaycastTarget());
    EXPECT_EQ(image.FillAmount(), 1);
    EXPECT_TRUE(image.FillClockwise());
    // At 0 the sprite's alpha is not consulted and the whole rect takes hits.
    EXPECT_EQ(image.AlphaHitTestMinimumThreshold(), 0);
    EXPECT_EQ(image.GetType(), Image::Type::Simple);

    CanvasGroup group;
    EXPECT_EQ(group.Alpha(), 1);
    EXPECT_TRUE(group.Interactable());
    EXPECT_TRUE(group.BlocksRaycasts());
    EXPECT_FALSE(group.IgnoreParentGroups());

    ScrollRect scroll;
    EXPECT_TRUE(scroll.Horizontal());
    EXPECT_TRUE(scroll.Vertical());
    EXPECT_EQ(scroll.GetMovementType(), ScrollRect::MovementType::Elastic);
    // EXPECT_FLOAT_EQ allows a difference of 4 units in the last place, unlike EXPECT_EQ on the
    // whole numbers above.
    EXPECT_FLOAT_EQ(scroll.Elasticity(), 0.1f);
    EXPECT_TRUE(scroll.Inertia());
    EXPECT_FLOAT_EQ(scroll.DecelerationRate(), 0.135f);
    EXPECT_EQ(scroll.ScrollSensitivity(), 1);

    EventSystem events;
    EXPECT_EQ(events.PixelDragThreshold(), 10);
}

}  // namespace
}  // namespace engine
