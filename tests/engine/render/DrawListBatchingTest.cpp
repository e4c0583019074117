/*
 * Adds quads and triangles to a draw list and checks how they are grouped into commands.
 * Consecutive shapes that share a texture and a clip extend the last command, and a change of
 * either starts a new one, so drawing order is kept. Clips form a stack in which an inner one is
 * cut down to the outer. Commands refer to textures by pointer and to clips by index, with -1 for
 * no clip.
 */
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/render/DrawList.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {

class DrawListBatchingTest : public ::testing::Test {
protected:
    // A quad whose top-left corner is at x (pixels); the position tells the quads apart.
    void Quad(const Texture* texture, float x) {
        Vertex v[4] = {{x, 0}, {x + 10, 0}, {x + 10, 10}, {x, 10}};
        list.AddQuad(texture, v);
    }

    // Both hold the same single white pixel: textures are told apart by address, not by content.
    Texture a{1, 1, {0xffffffffu}};
    Texture b{1, 1, {0xffffffffu}};
    DrawList list;
};

TEST_F(DrawListBatchingTest, ConsecutiveTrianglesOfOneTextureAndClipMergeIntoOneCommand) {
    Quad(&a, 0);
    Quad(&a, 20);
    Quad(&a, 40);
    ASSERT_EQ(list.DrawCallCount(), 1);
    // Three quads of two triangles each: 3 * 6 = 18 indices.
    EXPECT_EQ(list.Commands()[0].indexCount, 18);
    EXPECT_EQ(list.Commands()[0].texture, &a);
    // Indices are rebased onto the list's vertices: the third quad's first index names its own corner.
    EXPECT_EQ(list.Vertices()[list.Indices()[12]].x, 40);
}

TEST_F(DrawListBatchingTest, ChangingTextureOrClipStartsANewCommand) {
    Quad(&a, 0);
    Quad(&b, 10);
    // Texture a again, but b lies between, so it cannot join the first command without changing
    // the drawing order.
    Quad(&a, 20);
    // From here on the texture stays null, so the clip alone splits the last three quads.
    Quad(nullptr, 30);
    list.PushClip({0, 0, 100, 100});
    Quad(nullptr, 40);
    list.PopClip();
    Quad(nullptr, 50);

    const auto& c = list.Commands();
    ASSERT_EQ(c.size(), 6u);
    std::vector<const Texture*> textures;
    for (const auto& command : c) textures.push_back(command.texture);
    EXPECT_THAT(textures, ::testing::ElementsAre(&a, &b, &a, nullptr, nullptr, nullptr));
    EXPECT_EQ(c[3].clip, -1);
    EXPECT_GE(c[4].clip, 0);
    EXPECT_EQ(c[5].clip, -1);
    // Commands cover the index list end to end, in order.
    int next = 0;
    for (const auto& command : c) {
        EXPECT_EQ(command.firstIndex, next);
        next += command.indexCount;
    }
    EXPECT_EQ(next, static_cast<int>(list.Indices().size()));
}

TEST_F(DrawListBatchingTest, ReopeningAnEqualClipKeepsMerging) {
    list.PushClip({0, 0, 50, 50});
    Quad(&a, 0);
    list.PopClip();
    list.PushClip({0, 0, 50, 50});
    Quad(&a, 10);
    list.PopClip();
    EXPECT_EQ(list.DrawCallCount(), 1);
}

TEST_F(DrawListBatchingTest, NestedClipsIntersect) {
    struct Case {
        const char* name;
        Rect outer, inner, expected;
    };
    // The larger left and top and the smaller right and bottom are kept. Overlapping: x runs from
    // 50 to min(100, 150) = 100 and y from 20 to min(100, 50) = 50, so 50 by 30. Disjoint: x from
    // 50 to 10 would be negative, so the size becomes 0.
    const Case cases[] = {
        {"overlapping", {0, 0, 100, 100}, {50, 20, 100, 30}, {50, 20, 50, 30}},
        {"inner inside outer", {0, 0, 100, 100}, {10, 10, 20, 20}, {10, 10, 20, 20}},
        {"outer inside inner", {10, 10, 20, 20}, {0, 0, 100, 100}, {10, 10, 20, 20}},
        {"disjoint gives nothing", {0, 0, 10, 10}, {50, 50, 10, 10}, {50, 50, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        list.Clear();
        list.PushClip(c.outer);
        list.PushClip(c.inner);
        Quad(&a, 0);
        list.PopClip();
        // The other texture is needed: where the outer clip lies inside the inner one, both clips
        // are equal and texture a would merge into a single command.
        Quad(&b, 0);
        list.PopClip();
        ASSERT_EQ(list.DrawCallCount(), 2);
        EXPECT_EQ(list.Clips()[list.Commands()[0].clip], c.expected);
        // After the inner clip is popped, drawing is clipped by the outer one alone.
        EXPECT_EQ(list.Clips()[list.Commands()[1].clip], c.outer);
    }
}

TEST_F(DrawListBatchingTest, ClearEmptiesTheListButKeepsItsStorage) {
    // Alternating textures give 64 commands, so the command storage grows as well as the vertices.
    for (int i = 0; i < 64; ++i) Quad(i % 2 ? &a : &b, float(i));
    size_t vertexCapacity = list.Vertices().capacity();
    size_t commandCapacity = list.Commands().capacity();
    list.Clear();
    EXPECT_TRUE(list.Vertices().empty());
    EXPECT_TRUE(list.Indices().empty());
    EXPECT_EQ(list.DrawCallCount(), 0);
    EXPECT_EQ(list.Vertices().capacity(), vertexCapacity);
    EXPECT_EQ(list.Commands().capacity(), commandCapacity);
}

TEST_F(DrawListBatchingTest, BadTrianglesAndUnmatchedPopsAreLoggedAndSkipped) {
    std::vector<std::string> logged;
    Log::SetCapture(&logged);
    Vertex v[3] = {};
    // Three vertices allow indices 0 to 2.
    const int outOfRange[3] = {0, 1, 3};
    // Both indices are in range, so only their count can be refused.
    const int partial[2] = {0, 1};
    list.AddTriangles(&a, v, 3, outOfRange, 3);
    list.AddTriangles(&a, v, 3, partial, 2);
    list.PopClip();
    Log::SetCapture(nullptr);
    EXPECT_EQ(list.DrawCallCount(), 0);
    EXPECT_TRUE(list.Vertices().empty());
    EXPECT_THAT(logged, ::testing::ElementsAre(::testing::HasSubstr("index 3"), ::testing::HasSubstr("whole triangles"),
                                               ::testing::HasSubstr("PopClip")));
}

}  // namespace
}  // namespace engine
