/*
 * Draws lines into an image and samples single pixels on both sides of the expected edges. World
 * (x, y) falls on pixel (100 + 10x, 50 - 10y), so a step up in the world is a smaller row. Setters
 * can change a line between two draws, and the next draw shows the result.
 */
#include <gtest/gtest.h>

#include "engine/render/LineRenderer.h"
#include "tests/engine/render/RenderTestSupport.h"

namespace engine {
namespace {

using test::kBlack;
using test::kGreen;

class LineRendererTest : public test::HeadlessWorldTest {
protected:
    LineRenderer* MakeLine(std::vector<glm::vec3> positions, float width, glm::vec3 at = {0, 0, 0}) {
        auto* line = Make("Line", at)->AddComponent<LineRenderer>();
        line->SetPositions(std::move(positions));
        line->SetWidth(width);
        line->SetColor(Color::Hex(0x00ff00));
        return line;
    }
};

TEST_F(LineRendererTest, ASegmentIsABandOfTheGivenWidth) {
    // From world (-5, 0) to (5, 0), 1 unit wide: pixels x 50..150, y 45..55.
    MakeLine({{-5, 0, 0}, {5, 0, 0}}, 1);
    test::Frame frame = Draw();
    EXPECT_EQ(frame.At(100, 50), kGreen);
    EXPECT_EQ(frame.At(52, 46), kGreen);
    EXPECT_EQ(frame.At(148, 54), kGreen);
    EXPECT_EQ(frame.At(100, 42), kBlack);
    EXPECT_EQ(frame.At(100, 58), kBlack);
    EXPECT_EQ(frame.At(47, 50), kBlack);
    EXPECT_EQ(frame.At(153, 50), kBlack);
}

TEST_F(LineRendererTest, LocalPositionsFollowTheTransformAndWorldPositionsDoNot) {
    LineRenderer* line = MakeLine({{-5, 0, 0}, {5, 0, 0}}, 1, {0, 3, 0});
    EXPECT_EQ(Draw().At(100, 50), kGreen) << "world space by default";
    line->SetUseWorldSpace(false);
    test::Frame frame = Draw();
    EXPECT_EQ(frame.At(100, 50), kBlack);
    EXPECT_EQ(frame.At(100, 20), kGreen) << "local (0, 0) is world (0, 3)";
}

TEST_F(LineRendererTest, CornersAreMitredWithoutANotch) {
    // Right along y = 0, then up along x = 0; 2 units wide, so the outer corner is world (1, -1).
    MakeLine({{-5, 0, 0}, {0, 0, 0}, {0, 4, 0}}, 2);
    test::Frame frame = Draw();
    // The outer corner (1, -1) is pixel (110, 60), so this lies just inside it. Two plain bands
    // without the join would leave the square from (100, 50) to (110, 60) empty.
    EXPECT_EQ(frame.At(108, 58), kGreen) << "outer corner filled";
    EXPECT_EQ(frame.At(100, 10), kGreen);
    EXPECT_EQ(frame.At(60, 50), kGreen);
    EXPECT_EQ(frame.At(115, 65), kBlack);
}

TEST_F(LineRendererTest, RepeatedPointsAndTooFewPointsDrawSafely) {
    // A repeated point makes a segment of no length, which has no direction to widen across; the
    // visible band must survive one at either end.
    LineRenderer* line = MakeLine({{-5, 0, 0}, {-5, 0, 0}, {5, 0, 0}, {5, 0, 0}}, 1);
    EXPECT_EQ(Draw().At(100, 50), kGreen);
    line->SetPositions({{1, 1, 0}});
    // Pixel (110, 40) is world (1, 1), where the lone point is.
    EXPECT_EQ(Draw().At(110, 40), kBlack);
    line->SetPositions({{1, 1, 0}, {1, 1, 0}});
    EXPECT_EQ(Draw().At(110, 40), kBlack);
}

}  // namespace
}  // namespace engine
