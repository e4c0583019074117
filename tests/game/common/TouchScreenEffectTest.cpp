// The sparkle under every touch, on a real headless run with synthetic pointer input.
#include <cstdint>
#include <vector>

#include "engine/input/EventSystem.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "src/common/TouchScreenEffect.h"
#include "src/core/DDOL.h"
#include "tests/game/GameTestSupport.h"

namespace {

using engine::GameObject;

// Fixture that drives the touch effect through the real runtime. SetUp places a tagged camera and
// prepares the single effect instance, Tap queues synthetic touches, and Shown reads the pool's
// list of copies now on screen. Queued input has no effect until a frame is stepped, so the tests
// tap, run frames, then look at the list. The holder transform and the pool belong to the effect;
// the fixture keeps only plain pointers to them.
class TouchScreenEffectTest : public gametest::GameRuntimeTest {
protected:
    void SetUp() override {
        GameRuntimeTest::SetUp();
        engine::TypeRegistry::RegisterAsset<TouchScreenEffect>();
        GameObject* eye = World().CreateGameObject("Main Camera");
        eye->SetTag("MainCamera");
        eye->GetTransform()->SetPosition({0, 0, -10});
        camera = eye->AddComponent<engine::Camera>();
        effect = TouchScreenEffect::Instance();
        ASSERT_NE(effect, nullptr);
        effect->SetupTouchScreen();
        ASSERT_TRUE(effect->trans);
        Frames(1);
    }
    // Press and release are queued back to back, so one call is a whole touch. Nothing changes in
    // Shown until the next frame runs.
    void Tap(glm::vec2 screen) {
        runtime.Events().QueuePointerDown(screen, engine::PointerSource::Touch);
        runtime.Events().QueuePointerUp(screen, engine::PointerSource::Touch);
    }
    // This is a reference to the pool's own list, so its contents change as frames run. Copy out
    // what must be compared later.
    const std::vector<engine::Ref<GameObject>>& Shown() const { return effect->effectPool->listCurrent; }

    engine::Camera* camera = nullptr;
    TouchScreenEffect* effect = nullptr;
};

TEST_F(TouchScreenEffectTest, TwoTouchesInOneFrameGiveTwoSparklesTakenBackTwoSecondsLater) {
    const glm::vec2 taps[] = {{400, 300}, {1500, 800}};
    for (glm::vec2 tap : taps) Tap(tap);
    Frames(1);
    ASSERT_EQ(Shown().size(), 2u);
    // The pointers are kept separately because the live list is empty by the time these objects
    // are checked again.
    std::vector<GameObject*> copies;
    for (size_t i = 0; i < 2; ++i) {
        GameObject* copy = Shown()[i].Get();
        copies.push_back(copy);
        // Only x and y are compared below; the sparkle's depth is left open.
        glm::vec3 expected = camera->ScreenToWorldPoint(glm::vec3(taps[i], 0));
        glm::vec3 at = copy->GetTransform()->Position();
        EXPECT_NEAR(at.x, expected.x, 1e-3f) << i;
        EXPECT_NEAR(at.y, expected.y, 1e-3f) << i;
        EXPECT_TRUE(copy->ActiveSelf());
        EXPECT_TRUE(copy->GetComponent<engine::ParticleSystem>()->IsPlaying()) << "played at once";
    }
    // The two waits bracket the two-second life: at 1.9 s both copies must still show, at 2.1 s
    // neither may.
    Seconds(1.9f);
    EXPECT_EQ(Shown().size(), 2u);
    Seconds(0.2f);
    EXPECT_TRUE(Shown().empty());
    for (GameObject* copy : copies) {
        EXPECT_FALSE(copy->ActiveSelf());
        EXPECT_EQ(copy->GetTransform()->Parent(), effect->trans.Get());
    }
    Tap({960, 540});
    Frames(1);
    ASSERT_EQ(Shown().size(), 1u);
    // Either copy will do, since the order in which idle ones are handed out is not part of the
    // contract.
    EXPECT_TRUE(Shown()[0] == copies[0] || Shown()[0] == copies[1]) << "an idle copy is reused";
}

TEST_F(TouchScreenEffectTest, ASecondSetupKeepsOneHolderAndOneSparklePerTouch) {
    engine::Transform* holder = effect->trans.Get();
    // SetUp has already made the first call. If a repeated call listened for touches twice, the
    // single tap below would give two sparkles.
    effect->SetupTouchScreen();
    EXPECT_EQ(effect->trans.Get(), holder);
    EXPECT_EQ(holder->Parent(), Zav::Common::DDOL::Instance()->GetTransform());
    Tap({960, 540});
    Frames(1);
    EXPECT_EQ(Shown().size(), 1u);
}

// The screen-pixel values in a square around a point, from a freshly drawn frame.
std::vector<uint32_t> Capture(engine::Runtime& runtime, glm::ivec2 centre, int half) {
    runtime.Step(true);
    std::vector<uint32_t> rgba, box;
    int width = 0, height = 0;
    // An empty result means the pixels could not be read; the caller asserts on it before
    // comparing. The square must lie wholly on the screen, because the index is not clamped. A
    // half of 80 yields 160 x 160 = 25600 values.
    if (!runtime.Render().Backend()->ReadPixels(rgba, width, height)) return box;
    for (int y = centre.y - half; y < centre.y + half; ++y)
        for (int x = centre.x - half; x < centre.x + half; ++x) box.push_back(rgba[size_t(y * width + x)]);
    return box;
}

TEST_F(TouchScreenEffectTest, TheSparkleShowsOverAFullScreenCanvas) {
    GameObject* canvas = World().CreateGameObject("Canvas", nullptr, true);
    canvas->AddComponent<engine::Canvas>()->SetSortingOrder(100);
    GameObject* cover = World().CreateGameObject("Cover", canvas->GetTransform(), true);
    // Anchors at opposite corners with no size delta stretch the cover over the whole canvas.
    cover->GetRectTransform()->SetAnchors({0, 0}, {1, 1});
    cover->GetRectTransform()->SetSizeDelta({0, 0});
    cover->AddComponent<engine::Image>()->SetColor(engine::Color::Hex(0x2b5f8a));
    const glm::ivec2 centre(960, 540);
    std::vector<uint32_t> before = Capture(runtime, centre, 80);
    ASSERT_FALSE(before.empty());
    Tap(glm::vec2(centre));
    Frames(8);
    std::vector<uint32_t> after = Capture(runtime, centre, 80);
    ASSERT_EQ(after.size(), before.size());
    // One differing pixel is enough: the cover is a flat colour, so nothing else in the square
    // should change between captures.
    EXPECT_TRUE(after != before) << "the sparkle must be drawn above the canvas";
}

}  // namespace
