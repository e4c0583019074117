#include <algorithm>

#include <gtest/gtest.h>

#include "src/levels/level5/Lv5_ChiselController.h"
#include "src/levels/level5/Lv5_ObstacleController.h"
#include "src/levels/level5/Lv5_Session0.h"
#include "tests/game/levels/level5/Level5TestSupport.h"

namespace level5test {
namespace {

// Screen pixels above an obstacle of the top row where the chisel is clear of the can.
constexpr float kAbove = 250;
// The obstacles of the can's top row, with nothing above them.
constexpr int kTopRow[] = {0, 1, 2, 3};

class Lv5ChiselTest : public Level5SceneTest {
protected:
    void SetUp() override {
        Level5SceneTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(OpenAt(0));
        session = Lv5()->session0.Get();
        chisel = session->chiselTrans.Get();
    }
    // Waits until the chisel has come in and can be taken, then takes it.
    void TakeChisel() {
        ASSERT_TRUE(RunUntil([&] { return chisel->Ready(); })) << "the chisel can be taken";
        finger = ScreenOf(chisel->GetGameObject());
        Press(finger);
    }
    // The finger on the chisel's middle that puts its striking box over obstacle k.
    glm::vec2 Aim(int k) {
        glm::vec3 strikes = chisel->GetTransform()->TransformPoint(glm::vec3(chisel->itemCollider->Offset(), 0));
        return ScreenOf(Obstacle(k)->GetTransform()->Position()) + ScreenOf(chisel->GetGameObject()) - ScreenOf(strikes);
    }
    glm::vec2 Above(int k) { return Aim(k) - glm::vec2(0, kAbove); }
    // The held finger glides to a screen point, a frame per step.
    void MoveTo(glm::vec2 to, int steps = 10) {
        glm::vec2 from = finger;
        for (int i = 1; i <= steps; ++i) {
            finger = from + (to - from) * (float(i) / float(steps));
            runtime.Events().QueuePointerMove(finger);
            Frames(1);
        }
    }
    // Up off the can, rightwards, so nothing is struck on the way, then above obstacle k.
    void OverObstacle(int k) {
        MoveTo({std::max(finger.x, Above(k).x) + 40, Above(k).y});
        MoveTo(Above(k));
    }
    // The finger keeps the chisel pressed where it is, trembling up and down as a held finger does.
    void Press(float seconds) {
        for (int i = 0; i < int(seconds * 60); ++i) {
            runtime.Events().QueuePointerMove(finger + glm::vec2(0, i % 2 ? 1.f : -1.f));
            Frames(1);
        }
    }
    using Level5SceneTest::Press;
    Level5::Lv5_ObstacleController* Obstacle(int k) { return session->Obstacles().at(size_t(k)); }
    engine::Transform* ParentOf(int k) { return Obstacle(k)->GetTransform()->Parent(); }
    int Loose() const {
        const auto& all = session->Obstacles();
        return int(std::count_if(all.begin(), all.end(), [](const auto* obstacle) { return obstacle->Removed(); }));
    }

    Level5::Lv5_Session0* session = nullptr;
    Level5::Lv5_ChiselController* chisel = nullptr;
    glm::vec2 finger{0};
};

// Either way a child knocks an obstacle off: striking it twice, or pressing the chisel on it. Both go
// through the physics contacts; the obstacle comes loose once, jumps away and is counted once.
struct Knock {
    const char* name;
    // Strokes down onto the obstacle from above.
    int strikes;
    // Seconds the chisel is then kept pressed on it.
    float press;
    // Hits the obstacle has left when it comes loose.
    int hitsLeft;
};

class Lv5KnockTest : public Lv5ChiselTest, public ::testing::WithParamInterface<Knock> {};

TEST_P(Lv5KnockTest, TheObstacleComesLooseJumpsAwayAndCountsOnce) {
    const Knock& knock = GetParam();
    const int k = kTopRow[1];
    ASSERT_NO_FATAL_FAILURE(TakeChisel());
    engine::Transform* start = ParentOf(k);
    OverObstacle(k);
    for (int strike = 0; strike < knock.strikes; ++strike) {
        MoveTo(Aim(k));
        if (strike + 1 < knock.strikes) MoveTo(Above(k));
    }
    Press(knock.press);
    EXPECT_TRUE(Obstacle(k)->Removed()) << knock.name;
    EXPECT_FALSE(Obstacle(k)->thisItemCollider->Enabled()) << "no later contact counts it again";
    EXPECT_EQ(Obstacle(k)->currentHP, knock.hitsLeft) << "loosened by its hits or by the pressing";
    EXPECT_NE(ParentOf(k), start) << "drawn above the others while it goes";
    Press(1.5f);
    Release(finger);
    EXPECT_EQ(session->RemovedCount(), Loose()) << "each loose obstacle counted once";
    EXPECT_GE(session->RemovedCount(), 1);
    EXPECT_NEAR(Obstacle(k)->GetTransform()->Position().y, session->obstacleHidePosTrans->Position().y, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Ways, Lv5KnockTest,
                         ::testing::Values(Knock{"struck twice", 2, 0, 0}, Knock{"pressed on", 1, 1.2f, 1}),
                         [](const auto& info) { return info.param.strikes == 2 ? "StruckTwice" : "PressedOn"; });

// Moving right lifts the chisel: nothing is struck, and a struck obstacle goes back among the others;
// one already loose (pressed off with a hit left) stays on its way out.
TEST_F(Lv5ChiselTest, MovingRightStrikesNothingAndSendsOnlyObstaclesStillOnBack) {
    const int struck = kTopRow[0], passed = kTopRow[3], pressed = kTopRow[1];
    ASSERT_NO_FATAL_FAILURE(TakeChisel());
    engine::Transform* start = ParentOf(struck);
    OverObstacle(struck);
    MoveTo(Aim(struck));
    MoveTo(Above(struck));
    ASSERT_EQ(Obstacle(struck)->currentHP, 1) << "one strike";
    ASSERT_EQ(ParentOf(struck), session->obstacleHigherParentTrans.Get());

    int hits = Obstacle(passed)->currentHP;
    MoveTo(Aim(passed) - glm::vec2(60, kAbove));
    MoveTo(Aim(passed) + glm::vec2(60, kAbove));
    EXPECT_EQ(Obstacle(passed)->currentHP, hits) << "a rightward drag strikes nothing";
    EXPECT_EQ(ParentOf(struck), start) << "the struck obstacle is back in its place";

    OverObstacle(pressed);
    MoveTo(Aim(pressed));
    Press(1.2f);
    ASSERT_TRUE(Obstacle(pressed)->Removed());
    ASSERT_GT(Obstacle(pressed)->currentHP, 0);
    MoveTo(finger + glm::vec2(200, 0), 4);
    EXPECT_EQ(ParentOf(pressed), session->obstacleHigherParentTrans.Get()) << "not pulled back in mid-flight";
    Release(finger);
}

TEST_F(Lv5ChiselTest, TheChiselStaysInItsBoxWhereverTheFingerGoes) {
    ASSERT_NO_FATAL_FAILURE(TakeChisel());
    MoveTo({finger.x, -2000});
    Frames(2);
    EXPECT_NEAR(chisel->GetTransform()->Position().y, chisel->offsetBoundary_TopY * chisel->CanvasScale(), 0.01f);
    Release(finger);
}

// An obstacle out of the chisel's reach would leave the child with nothing to do: it is not needed, and
// the session ends when the others are gone.
TEST_F(Lv5ChiselTest, AnObstacleOutOfReachIsNotNeededToFinish) {
    ASSERT_FALSE(Shows(session)) << "still before the session's set-up: the character walks in first";
    std::vector<Level5::Lv5_ObstacleController*> obstacles;
    session->session0->GetComponentsInChildren(obstacles, true);
    obstacles[0]->GetTransform()->SetPosition({100000, 0, 0});
    ASSERT_NO_FATAL_FAILURE(TakeChisel());
    Release(finger);
    ASSERT_EQ(session->ToWin(), session->obstacleRemovedToWin - 1);
    bool completed = false;
    auto complete = session->OnComplete;
    session->OnComplete = [&] {
        completed = true;
        complete();
    };
    for (auto* obstacle : session->Obstacles()) {
        if (obstacle == obstacles[0]) continue;
        // Loosened the quick way: the contacts are covered above.
        obstacle->currentStayHP = 1;
        obstacle->currentHP = 1;
    }
    Press(finger);
    for (int k = 0; k < int(session->Obstacles().size()); ++k) {
        if (Obstacle(k) == obstacles[0] || Obstacle(k)->Removed()) continue;
        OverObstacle(k);
        MoveTo(Aim(k));
    }
    Release(finger);
    ASSERT_EQ(Loose(), session->ToWin());
    EXPECT_TRUE(RunUntil([&] { return completed; }, 300)) << "the session ends without the one out of reach";
    EXPECT_FALSE(obstacles[0]->Removed());
}

}  // namespace
}  // namespace level5test
