/*
 * Feeds triangles to SplitLargeTriangles with an edge limit of 256 and checks the flat vertex list
 * it fills: three vertices per triangle, no indices.
 */
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/TriangleSplitter.h"

namespace engine {
namespace {

// Half the cross product, made absolute so that winding does not matter: (0,0), (100,0), (0,100)
// gives 5000.
float Area(const Vertex& a, const Vertex& b, const Vertex& c) {
    return std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
}

TEST(TriangleSplitterTest, BigTrianglesAreCutUntilEveryEdgeFitsAndCoverTheSameArea) {
    Vertex quad[4] = {{0, 0, 255, 0, 0, 255, 0, 0}, {1920, 0, 255, 0, 0, 255, 1, 0},
                      {1920, 1080, 0, 0, 255, 255, 1, 1}, {0, 1080, 0, 0, 255, 255, 0, 1}};
    // Both triangles share the diagonal, about 2203 units long, so each has to be cut.
    const int indices[] = {0, 1, 2, 0, 2, 3};
    std::vector<Vertex> out;
    SplitLargeTriangles(quad, indices, 6, 256, out);
    ASSERT_EQ(out.size() % 3, 0u);
    EXPECT_GT(out.size(), 6u);
    float area = 0;
    for (size_t i = 0; i < out.size(); i += 3) {
        for (int k = 0; k < 3; ++k) {
            const Vertex& a = out[i + k];
            const Vertex& b = out[i + (k + 1) % 3];
            EXPECT_LE(std::hypot(a.x - b.x, a.y - b.y), 256.f + 1e-3f);
            // Texture coordinates and colour follow the position across the quad.
            EXPECT_NEAR(a.u, a.x / 1920.f, 1e-4);
            EXPECT_NEAR(a.v, a.y / 1080.f, 1e-4);
            EXPECT_NEAR(a.b, 255.f * a.y / 1080.f, 1.5);
        }
        area += Area(out[i], out[i + 1], out[i + 2]);
    }
    // A gap would lower the sum and an overlap would raise it, so the total is held to within 1 of
    // 2073600.
    EXPECT_NEAR(area, 1920.f * 1080.f, 1);
}

TEST(TriangleSplitterTest, SmallTrianglesPassThroughUnchanged) {
    Vertex tri[3] = {{0, 0}, {100, 0}, {0, 100}};
    const int indices[] = {0, 1, 2};
    std::vector<Vertex> out;
    SplitLargeTriangles(tri, indices, 3, 256, out);
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[1].x, 100.f);
}

}  // namespace
}  // namespace engine
