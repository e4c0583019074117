// Painting: the brush paints where its tip goes, only a release past nine tenths finishes, and the
// brush goes back to its rest after every stroke.
#include <functional>
#include <vector>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "engine/core/Screen.h"
#include "src/levels/level2/Lv2_Session2.h"
#include "tests/game/levels/level2/Level2TestSupport.h"

namespace level2test {
namespace {

class Lv2PaintingSessionTest : public Level2SceneTest {
protected:
    void SetUp() override {
        Level2SceneTest::SetUp();
        Record().bodyColor = 3;
        OpenPlaySceneAt(kPainting);
        // Something before it left the Next button up with an action of its own.
        std::vector<std::function<void()>>& sessions = Lv2Manager()->listSession;
        sessions.insert(sessions.begin(), [this] {
            Manager()->OnClickNext = [this] { ++strayNexts; };
            Lv2Manager()->OnNextable(true);
            Lv2Manager()->InvokeSession();
        });
        paint = Lv2()->session2.Get();
        ASSERT_NE(paint, nullptr);
        ASSERT_TRUE(RunUntil([&] { return paint->Painting(); }, 1200)) << "the brush has been dipped";
        paint->OnComplete = [this, next = paint->OnComplete] {
            ++completions;
            if (next) next();
        };
        Frames(2);
    }
    glm::vec3 Rest() { return paint->paintPos->GetChild(2)->Position(); }
    glm::vec3 Handle() { return paint->paintBrushImage->Position(); }
    // The world point the finger must hold for the brush's tip to be at tip.
    glm::vec3 HoldFor(glm::vec3 tip) { return tip + (Handle() - paint->paintBrushPoint->Position()); }
    // Presses the handle and moves the tip through the points in world units, a frame per step; lets go
    // when release is true.
    void Stroke(const std::vector<glm::vec3>& tips, bool release = true) {
        glm::vec3 offset = Handle() - paint->paintBrushPoint->Position();
        runtime.Events().QueuePointerDown(ScreenOf(Handle()));
        Frames(1);
        for (glm::vec3 tip : tips) {
            glm::vec2 finger = ScreenOf(tip + offset);
            // The finger holding the brush stays on the screen wherever the tip must go.
            EXPECT_TRUE(finger.x >= 0 && finger.y >= 0 && finger.x < float(engine::Screen::Width()) &&
                        finger.y < float(engine::Screen::Height()))
                << finger.x << ", " << finger.y;
            runtime.Events().QueuePointerMove(finger);
            Frames(1);
        }
        if (!release) return;
        runtime.Events().QueuePointerUp(ScreenOf(tips.back() + offset));
        Frames(2);
    }
    // Rows over the body from row first to row last of rows, left to right and back, in small steps.
    std::vector<glm::vec3> Rows(int first, int last, int rows) {
        std::array<glm::vec3, 4> c = paint->paintedBody->GetGameObject()->GetRectTransform()->WorldCorners();
        std::vector<glm::vec3> points;
        for (int row = first; row <= last; ++row) {
            float y = c[1].y + (c[0].y - c[1].y) * (float(row) + 0.5f) / float(rows);
            for (int step = 0; step <= 12; ++step) {
                float t = float(step) / 12;
                if (row % 2) t = 1 - t;
                points.push_back({c[0].x + (c[2].x - c[0].x) * t, y, 0});
            }
        }
        return points;
    }
    bool AtRest() { return glm::length(paint->paintBrush->Position() - Rest()) < 0.001f; }

    Level2::Lv2_Session2* paint = nullptr;
    int completions = 0;
    int strayNexts = 0;
};

TEST_F(Lv2PaintingSessionTest, ASessionThatEndsByItselfHidesNextAndDropsItsAction) {
    EXPECT_FALSE(NextShown());
    EXPECT_FALSE(Manager()->OnClickNext);
    EXPECT_EQ(strayNexts, 0);
}

TEST_F(Lv2PaintingSessionTest, TheTipPaintsOnlyTheBodyAndOnlyAReleasePastNineTenthsFinishes) {
    glm::vec3 body = paint->paintedBody->GetTransform()->Position();
    // Beside the body no paint drips and nothing is painted; the brush goes back to its rest.
    Stroke({body + glm::vec3(-4, 0, 0), body + glm::vec3(-4.5f, 1, 0)}, false);
    EXPECT_FALSE(paint->Dripping());
    runtime.Events().QueuePointerUp(ScreenOf(HoldFor(body + glm::vec3(-4.5f, 1, 0))));
    Frames(2);
    EXPECT_TRUE(AtRest());
    EXPECT_FLOAT_EQ(paint->Covered(), 0);

    // Over the top half of the body paint drips; the release is not enough to finish.
    Stroke(Rows(0, 4, 9), false);
    EXPECT_TRUE(paint->Dripping());
    runtime.Events().QueuePointerUp(ScreenOf(Handle()));
    Frames(2);
    EXPECT_FALSE(paint->Dripping());
    EXPECT_TRUE(AtRest());
    EXPECT_GT(paint->Covered(), 0.3f);
    EXPECT_LT(paint->Covered(), Level2::Lv2_Session2::kDoneFraction);
    EXPECT_FALSE(paint->IsDone());

    // The rest of it, reached with the tip: the release finishes.
    Stroke(Rows(4, 8, 9));
    EXPECT_GT(paint->Covered(), Level2::Lv2_Session2::kDoneFraction);
    EXPECT_TRUE(paint->IsDone());
    EXPECT_EQ(Windmill()->bodyImage->GetSprite(), Lv2()->sources->houseColor[3]);
    EXPECT_TRUE(Shows(Windmill()->bodyImage.Get()));

    // A touch on the leaving brush changes nothing; the session ends once.
    Tap(ScreenOf(Handle()));
    ASSERT_TRUE(RunUntil([&] { return !Shows(paint->session2.Get()); })) << "the brush leaves";
    Seconds(1);
    EXPECT_EQ(completions, 1);
}

}  // namespace
}  // namespace level2test
