// Stirring a bucket with a shovel on the play scene's canvas with real pointer input: time gathers
// only while the finger moves the shovel inside its area, the shovel never leaves the area, and the
// bucket is mixed once, in the middle of a drag, then done after its wait.
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/scene/RectTransform.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "src/gameplay/StirSequence.h"
#include "tests/game/gameplay/GameplayTestSupport.h"

namespace {

class StirSequenceTest : public gameplaytest::CanvasTest {
protected:
    void SetUp() override {
        CanvasTest::SetUp();
        area = Rect("Bucket", Canvas(), {0, 0}, {600, 400});
        engine::GameObject* shovel = Rect("Shovel", Canvas(), {0, 0}, {120, 120})->GetGameObject();
        shovel->AddComponent<engine::Image>();
        pieces.shovel = shovel->AddComponent<engine::EventTrigger>();
        pieces.area = area;
        engine::Transform* ends = Rect("Hint ends", Canvas(), {0, 0}, {0, 0});
        Rect("Left", ends, {-250, 0}, {0, 0});
        Rect("Right", ends, {250, 0}, {0, 0});
        pieces.hintEnds = ends;
    }

    engine::RectTransform* Rect(const std::string& name, engine::Transform* parent, glm::vec2 at, glm::vec2 size) {
        engine::RectTransform* rect = World().CreateGameObject(name, parent, true)->GetRectTransform();
        rect->SetAnchoredPosition(at);
        rect->SetSizeDelta(size);
        return rect;
    }
    engine::Transform* Shovel() { return pieces.shovel->GetTransform(); }
    // The area's right edge, world units.
    float RightEdge() { return area->WorldCorners()[2].x; }

    // Presses on the shovel and moves the finger dx pixels right, then back, each frame, for frames.
    void Stir(int frames) {
        finger = ScreenOf(Shovel()->GetGameObject());
        runtime.Events().QueuePointerDown(finger);
        Frames(1);
        Wiggle(frames);
    }
    void Wiggle(int frames, float dx = 40) {
        for (int i = 0; i < frames; ++i) {
            finger.x += i % 2 == 0 ? dx : -dx;
            runtime.Events().QueuePointerMove(finger);
            Frames(1);
        }
    }
    void Lift() {
        runtime.Events().QueuePointerUp(finger);
        Frames(1);
    }

    engine::RectTransform* area = nullptr;
    StirSequence::Pieces pieces;
    glm::vec2 finger{0};
    static constexpr float kFrame = 1.f / 60.f;
};

TEST_F(StirSequenceTest, OnlyMovesOfTheShovelInsideItsAreaGatherTime) {
    StirSequence stir(*Manager());
    stir.Reset(pieces);
    stir.Start();
    Stir(0);
    Seconds(1);
    EXPECT_EQ(stir.Stirred(), 0) << "a press held still stirred";

    Wiggle(30);
    // The first move may stay under the drag threshold.
    EXPECT_NEAR(stir.Stirred(), 30 * kFrame, 1.5f * kFrame);
    float moved = stir.Stirred();
    Seconds(1);
    EXPECT_EQ(stir.Stirred(), moved) << "holding the shovel still stirred";
    Lift();
    Seconds(1);
    EXPECT_EQ(stir.Stirred(), moved) << "a release lost or gained time";

    // A second drag goes on from there.
    runtime.Events().QueuePointerDown(finger);
    Frames(1);
    Wiggle(20);
    EXPECT_NEAR(stir.Stirred(), moved + 20 * kFrame, 1.5f * kFrame);
    moved = stir.Stirred();

    // Far to the right of the bucket: the shovel stays on its edge and stirs nothing.
    finger.x += 900;
    runtime.Events().QueuePointerMove(finger);
    Frames(1);
    Wiggle(20, 10);
    EXPECT_NEAR(Shovel()->Position().x, RightEdge(), 1e-4f);
    EXPECT_EQ(stir.Stirred(), moved) << "pushing against the side stirred";
    Lift();
    EXPECT_FALSE(stir.Mixed());
}

TEST_F(StirSequenceTest, TheBucketIsMixedOnceInTheMiddleOfADragAndDoneAfterTheWait) {
    StirSequence stir(*Manager(), {.mixTime = 0.5f, .doneWait = 0.5f, .hintDelay = 4});
    int mixed = 0;
    int done = 0;
    stir.OnMixed = [&] { ++mixed; };
    stir.OnDone = [&] { ++done; };
    stir.Reset(pieces);

    // Not started yet: the shovel is still on its way and cannot stir.
    Stir(60);
    Lift();
    EXPECT_EQ(stir.Stirred(), 0);

    stir.Start();
    Stir(40);
    EXPECT_EQ(mixed, 1);
    EXPECT_FALSE(stir.Stirrable());
    EXPECT_LT(stir.Stirred(), 0.5f + 2 * kFrame) << "moves went on counting after the bucket was mixed";
    glm::vec3 stopped = Shovel()->Position();
    Wiggle(5);
    EXPECT_EQ(Shovel()->Position(), stopped) << "the shovel followed the finger after the bucket was mixed";
    EXPECT_EQ(done, 0);
    Seconds(0.5f);
    EXPECT_EQ(done, 1);
    Lift();
    Stir(60);
    Lift();
    Seconds(1);
    EXPECT_EQ(mixed, 1);
    EXPECT_EQ(done, 1);
}

TEST_F(StirSequenceTest, TheHintGoesToTheFartherEndAndToTheSecondWhenBothAreAsFar) {
    StirSequence stir(*Manager());
    stir.Reset(pieces);
    struct Case {
        float x;
        const char* end;
    };
    for (const Case& c : {Case{-100, "Right"}, Case{100, "Left"}, Case{0, "Right"}}) {
        SCOPED_TRACE(c.x);
        Shovel()->GetGameObject()->GetRectTransform()->SetAnchoredPosition({c.x, 50});
        ASSERT_NE(stir.FartherEnd(), nullptr);
        EXPECT_EQ(stir.FartherEnd()->GetGameObject()->Name(), c.end);
    }
}

}  // namespace
