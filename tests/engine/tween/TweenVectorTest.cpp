#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/math/Color.h"
#include "tests/engine/tween/TweenTestSupport.h"

namespace engine::test {
namespace {


// Vectors and colours run on the same short path as numbers once started. Each case runs two tweens
// of one kind side by side, one plain and one with an on-update (which keeps it on the full step):
// both write the same value every frame, and both land on the end exactly.
TEST_F(TweenTest, VectorAndColourTweensMatchTheFullStepEveryFrameAndEndExactly) {
    struct Case {
        const char* name;
        Ease ease;
        int components;
    };
    const Case cases[] = {{"number", Ease::OutQuad, 1}, {"vec2", Ease::Linear, 2}, {"vec3", Ease::OutQuad, 3},
                          {"colour", Ease::InOutSine, 4}, {"vec3 back", Ease::OutBack, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        glm::vec4 plain = kRoundingStart, full = kRoundingStart;
        auto start = [&](glm::vec4& v) {
            auto get = [&v] { return v; };
            switch (c.components) {
                case 1:
                    return tweens.To([&v] { return v.x; }, [&v](float x) { v.x = x; }, kRoundingEnd.x, 0.5f);
                case 2:
                    return tweens.To([&v] { return glm::vec2(v); }, [&v](glm::vec2 x) { v = {x, v.z, v.w}; },
                                     glm::vec2(kRoundingEnd), 0.5f);
                case 3:
                    return tweens.To([&v] { return glm::vec3(v); }, [&v](glm::vec3 x) { v = {x, v.w}; },
                                     glm::vec3(kRoundingEnd), 0.5f);
                default:
                    return tweens.To([get] { glm::vec4 x = get(); return Color{x.x, x.y, x.z, x.w}; },
                                     [&v](Color x) { v = {x.r, x.g, x.b, x.a}; },
                                     Color{kRoundingEnd.x, kRoundingEnd.y, kRoundingEnd.z, kRoundingEnd.w}, 0.5f);
            }
        };
        start(plain).SetEase(c.ease);
        start(full).SetEase(c.ease).OnUpdate([] {});
        for (int frame = 0; frame < 40; ++frame) {
            tweens.Advance(UpdateType::Normal, kStep, kStep);
            ASSERT_EQ(plain, full) << "frame " << frame;
        }
        for (int i = 0; i < c.components; ++i) EXPECT_EQ(plain[i], kRoundingEnd[i]) << "component " << i;
        for (int i = c.components; i < 4; ++i) EXPECT_EQ(plain[i], kRoundingStart[i]) << "component " << i << " untouched";
        EXPECT_EQ(tweens.ActiveCount(), 0);
    }
}

}  // namespace
}  // namespace engine::test
