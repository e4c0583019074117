/*
 * Tests FillPolygon, which cuts a rect down to the part shown at a fill amount and returns it as a
 * triangle fan with texture coordinates. The helpers measure a fan's area and test whether it
 * covers a point; the table-driven test uses both, since area alone would not show a fill on the
 * wrong side. The later tests look at texture coordinates and at a rect that is not square.
 * Positions have y up, while texture v grows downwards.
 */
#include <cmath>
#include <ostream>
#include <string>

#include <glm/trigonometric.hpp>
#include <gtest/gtest.h>

#include "engine/ui/FillGeometry.h"

namespace engine {
namespace {

// Positive when b lies counterclockwise of a; its size is twice the area of the triangle they
// span.
float Cross(glm::vec2 a, glm::vec2 b) { return a.x * b.y - a.y * b.x; }

// Area of the fan, summed triangle by triangle.
float Area(const FanPolygon& p) {
    // The triangles are (0, i, i + 1), so fewer than three points give 0. Areas count as positive
    // whichever way they wind, so a fan that folds over itself measures too large rather than
    // cancelling out.
    float area = 0;
    for (int i = 1; i + 1 < p.count; ++i)
        area += std::abs(Cross(p.positions[i] - p.positions[0], p.positions[i + 1] - p.positions[0])) * 0.5f;
    return area;
}

bool InTriangle(glm::vec2 q, glm::vec2 a, glm::vec2 b, glm::vec2 c) {
    // Each value tells which side of one edge q is on. Mixed signs mean outside, so either winding
    // works and a point exactly on an edge counts as inside.
    float d1 = Cross(b - a, q - a), d2 = Cross(c - b, q - b), d3 = Cross(a - c, q - c);
    bool negative = d1 < 0 || d2 < 0 || d3 < 0;
    bool positive = d1 > 0 || d2 > 0 || d3 > 0;
    return !(negative && positive);
}

bool Covers(const FanPolygon& p, glm::vec2 q) {
    for (int i = 1; i + 1 < p.count; ++i)
        if (InTriangle(q, p.positions[0], p.positions[i], p.positions[i + 1])) return true;
    return false;
}

constexpr Rect kSquare{0, 0, 100, 100};
constexpr Rect kWholeTexture{0, 0, 1, 1};

struct FillCase {
    // Also the last part of the test's name, so it must be unique and hold just letters, digits
    // and underscores.
    const char* name;
    FillMethod method;
    // The meaning depends on the method: 0 is left for Horizontal, bottom for Vertical, Radial180
    // and Radial360, and the bottom left corner for Radial90.
    int origin;
    bool clockwise;
    float amount;
    float areaFraction;
    glm::vec2 inside;   // a point the fill must cover (rect 0..100 on both axes)
    glm::vec2 outside;  // one it must not
};

// GoogleTest finds this by argument lookup and prints the name in place of the struct's raw bytes.
void PrintTo(const FillCase& c, std::ostream* os) { *os << c.name; }

class UiFillGeometryTest : public ::testing::TestWithParam<FillCase> {};

TEST_P(UiFillGeometryTest, CoversTheExpectedPartOfTheRect) {
    const FillCase& c = GetParam();
    FanPolygon p = FillPolygon(kSquare, kWholeTexture, c.method, c.origin, c.clockwise, c.amount);
    EXPECT_NEAR(Area(p) / (kSquare.width * kSquare.height), c.areaFraction, 1e-4);
    // An empty fill has no point to cover and a full one none to miss, so those cases leave the
    // point as {} and skip the check.
    if (c.areaFraction > 0) {
        EXPECT_TRUE(Covers(p, c.inside));
    }
    if (c.areaFraction < 1) {
        EXPECT_FALSE(Covers(p, c.outside));
    }
}

// Amounts 0, 0.25, 0.5 and 1 with each method, origin and direction that changes the outcome.
// Radial angles are true angles on a square; a 22.5 degree sector from a corner covers
// tan(22.5 degrees) / 2 of it.
const float kCornerEighth = std::tan(glm::radians(22.5f)) / 2;

// A Radial90 quarter turns 22.5 degrees from a corner: 100 * 41.42 / 2 = 2071 of 10000, or 0.207.
// A Radial180 quarter from the left ends at the far corner of the upper 100 by 50 half: 100 * 50 /
// 2 = 2500, or 0.25.
INSTANTIATE_TEST_SUITE_P(
    Fills, UiFillGeometryTest,
    ::testing::Values(
        FillCase{"horizontal_empty", FillMethod::Horizontal, 0, true, 0, 0, {}, {50, 50}},
        FillCase{"horizontal_left_quarter", FillMethod::Horizontal, 0, true, 0.25f, 0.25f, {10, 50}, {40, 50}},
        FillCase{"horizontal_right_quarter", FillMethod::Horizontal, 1, true, 0.25f, 0.25f, {90, 50}, {60, 50}},
        FillCase{"horizontal_left_half", FillMethod::Horizontal, 0, false, 0.5f, 0.5f, {45, 50}, {55, 50}},
        FillCase{"horizontal_full", FillMethod::Horizontal, 1, true, 1, 1, {1, 1}, {}},
        FillCase{"vertical_bottom_quarter", FillMethod::Vertical, 0, true, 0.25f, 0.25f, {50, 10}, {50, 40}},
        FillCase{"vertical_top_half", FillMethod::Vertical, 1, true, 0.5f, 0.5f, {50, 60}, {50, 40}},
        FillCase{"vertical_empty", FillMethod::Vertical, 1, true, 0, 0, {}, {50, 99}},
        FillCase{"radial90_bottom_left_cw_half", FillMethod::Radial90, 0, true, 0.5f, 0.5f, {10, 80}, {80, 10}},
        FillCase{"radial90_bottom_left_ccw_half", FillMethod::Radial90, 0, false, 0.5f, 0.5f, {80, 10}, {10, 80}},
        FillCase{"radial90_bottom_left_ccw_quarter", FillMethod::Radial90, 0, false, 0.25f, kCornerEighth, {90, 10},
                 {10, 90}},
        FillCase{"radial90_top_left_cw_quarter", FillMethod::Radial90, 1, true, 0.25f, kCornerEighth, {90, 95},
                 {10, 10}},
        FillCase{"radial90_top_right_cw_quarter", FillMethod::Radial90, 2, true, 0.25f, kCornerEighth, {95, 20},
                 {20, 95}},
        FillCase{"radial90_bottom_right_cw_half", FillMethod::Radial90, 3, true, 0.5f, 0.5f, {20, 10}, {90, 80}},
        FillCase{"radial90_full", FillMethod::Radial90, 2, false, 1, 1, {50, 50}, {}},
        FillCase{"radial180_bottom_cw_half", FillMethod::Radial180, 0, true, 0.5f, 0.5f, {20, 50}, {80, 50}},
        FillCase{"radial180_bottom_ccw_half", FillMethod::Radial180, 0, false, 0.5f, 0.5f, {80, 50}, {20, 50}},
        FillCase{"radial180_left_cw_quarter", FillMethod::Radial180, 1, true, 0.25f, 0.25f, {30, 90}, {30, 40}},
        FillCase{"radial180_top_cw_half", FillMethod::Radial180, 2, true, 0.5f, 0.5f, {80, 50}, {20, 50}},
        FillCase{"radial180_right_ccw_quarter", FillMethod::Radial180, 3, false, 0.25f, 0.25f, {70, 90}, {70, 10}},
        FillCase{"radial180_empty", FillMethod::Radial180, 0, true, 0, 0, {}, {50, 50}},
        FillCase{"radial360_bottom_cw_quarter", FillMethod::Radial360, 0, true, 0.25f, 0.25f, {20, 20}, {80, 20}},
        FillCase{"radial360_bottom_ccw_quarter", FillMethod::Radial360, 0, false, 0.25f, 0.25f, {80, 20}, {20, 20}},
        FillCase{"radial360_bottom_cw_eighth", FillMethod::Radial360, 0, true, 0.125f, 0.125f, {30, 10}, {10, 30}},
        FillCase{"radial360_right_cw_half", FillMethod::Radial360, 1, true, 0.5f, 0.5f, {50, 20}, {50, 80}},
        FillCase{"radial360_top_ccw_quarter", FillMethod::Radial360, 2, false, 0.25f, 0.25f, {20, 80}, {80, 80}},
        FillCase{"radial360_left_cw_three_quarters", FillMethod::Radial360, 3, true, 0.75f, 0.75f, {80, 20},
                 {20, 20}},
        FillCase{"radial360_empty", FillMethod::Radial360, 0, true, 0, 0, {}, {50, 50}},
        FillCase{"radial360_full", FillMethod::Radial360, 3, true, 1, 1, {99, 1}, {}}),
    [](const ::testing::TestParamInfo<FillCase>& info) { return std::string(info.param.name); });

TEST(UiFillGeometryUvTest, TextureIsCroppedWithTheRectNotSquashed) {
    // An off-origin rect over the right half of a texture; texture v grows downwards.
    Rect rect{10, 20, 200, 50};
    Rect uv{0.5f, 0, 0.5f, 1};
    for (FillMethod m : {FillMethod::Horizontal, FillMethod::Vertical, FillMethod::Radial90, FillMethod::Radial180,
                         FillMethod::Radial360}) {
        for (float amount : {0.25f, 0.6f, 1.f}) {
            FanPolygon p = FillPolygon(rect, uv, m, 1, true, amount);
            SCOPED_TRACE(::testing::Message() << "method " << int(m) << " amount " << amount);
            ASSERT_GE(p.count, 3);
            for (int i = 0; i < p.count; ++i) {
                // The point's place in the rect, 0 to 1 on each axis, predicts its uv. For x 110,
                // n.x = 100 / 200 = 0.5 and u = 0.5 + 0.5 * 0.5 = 0.75; y is flipped, so the
                // rect's bottom has v 1.
                glm::vec2 n = (p.positions[i] - rect.Min()) / rect.Size();
                EXPECT_NEAR(p.uvs[i].x, uv.x + n.x * uv.width, 1e-5);
                EXPECT_NEAR(p.uvs[i].y, uv.y + (1 - n.y) * uv.height, 1e-5);
            }
        }
    }
}

TEST(UiFillGeometryUvTest, HorizontalFillKeepsTheLeftPartOfTheTexture) {
    FanPolygon p = FillPolygon({0, 0, 100, 40}, kWholeTexture, FillMethod::Horizontal, 0, true, 0.25f);
    for (int i = 0; i < p.count; ++i) {
        EXPECT_LE(p.positions[i].x, 25 + 1e-4);
        // A squashed texture would reach u 1 at x 25.
        EXPECT_LE(p.uvs[i].x, 0.25f + 1e-6);
    }
}

TEST(UiFillGeometryUvTest, RadialAnglesFollowTheRectsShapeOnNonSquareRects) {
    // An eighth of a turn from the bottom ends at the bottom-left corner whatever the aspect ratio.
    Rect wide{0, 0, 200, 100};
    FanPolygon p = FillPolygon(wide, kWholeTexture, FillMethod::Radial360, 0, true, 0.125f);
    EXPECT_NEAR(Area(p), 0.125f * 200 * 100, 1e-2);
    // The fill's edge runs from the centre (100, 50) to (0, 0), so at x 20 it is at y 10, between
    // the two points. A true 45 degree turn would stop at (50, 0) and miss (20, 5).
    EXPECT_TRUE(Covers(p, {20, 5}));
    EXPECT_FALSE(Covers(p, {20, 15}));
}

}  // namespace
}  // namespace engine
