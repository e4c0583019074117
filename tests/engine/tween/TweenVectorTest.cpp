#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/math/Color.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenShortcuts.h"
#include "tests/engine/tween/TweenTestSupport.h"

namespace engine::test {
namespace {

// Values whose start + (end - start) in float misses the end by a rounding.
constexpr glm::vec4 kStart{-2.7f, 0.35f, 1.3f, 0.35f};
constexpr glm::vec4 kEnd{3.9f, 0.95f, -0.55f, 0.95f};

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
        glm::vec4 plain = kStart, full = kStart;
        auto start = [&](glm::vec4& v) {
            auto get = [&v] { return v; };
            switch (c.components) {
                case 1:
                    return tweens.To([&v] { return v.x; }, [&v](float x) { v.x = x; }, kEnd.x, 0.5f);
                case 2:
                    return tweens.To([&v] { return glm::vec2(v); }, [&v](glm::vec2 x) { v = {x, v.z, v.w}; },
                                     glm::vec2(kEnd), 0.5f);
                case 3:
                    return tweens.To([&v] { return glm::vec3(v); }, [&v](glm::vec3 x) { v = {x, v.w}; },
                                     glm::vec3(kEnd), 0.5f);
                default:
                    return tweens.To([get] { glm::vec4 x = get(); return Color{x.x, x.y, x.z, x.w}; },
                                     [&v](Color x) { v = {x.r, x.g, x.b, x.a}; },
                                     Color{kEnd.x, kEnd.y, kEnd.z, kEnd.w}, 0.5f);
            }
        };
        start(plain).SetEase(c.ease);
        start(full).SetEase(c.ease).OnUpdate([] {});
        for (int frame = 0; frame < 40; ++frame) {
            tweens.Advance(UpdateType::Normal, kStep, kStep);
            ASSERT_EQ(plain, full) << "frame " << frame;
        }
        for (int i = 0; i < c.components; ++i) EXPECT_EQ(plain[i], kEnd[i]) << "component " << i;
        for (int i = c.components; i < 4; ++i) EXPECT_EQ(plain[i], kStart[i]) << "component " << i << " untouched";
        EXPECT_EQ(tweens.ActiveCount(), 0);
    }
}

class TweenTargetTest : public TweenTest {
protected:
    World world;
    GameObject* object = world.CreateGameObject("mover");
    Transform* transform = object->GetTransform();
};

// A target's property runs the short path too: it lands exactly, and a target destroyed on the way
// drops its tween quietly.
TEST_F(TweenTargetTest, PropertyTweensLandExactlyAndDropQuietlyWhenTheirTargetGoes) {
    transform->SetLocalPosition(glm::vec3(kStart));
    Tween move = tween::MoveLocal(transform, glm::vec3(kEnd), 0.5f);
    Run(1);
    EXPECT_EQ(transform->LocalPosition(), glm::vec3(kEnd));
    EXPECT_FALSE(move.IsActive());

    Tween scale = tween::Scale(transform, {2, 2, 2}, 1);
    Run(0.25f);
    EXPECT_GT(transform->LocalScale().x, 1);
    world.DestroyImmediate(object);
    Run(0.25f);
    EXPECT_FALSE(scale.IsActive());
    EXPECT_EQ(tweens.ActiveCount(), 0);
}

}  // namespace
}  // namespace engine::test
