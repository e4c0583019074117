// The hammer and the nails: strikes through taps on the real pointer path, counted and paced as a
// session uses them (every landed strike drives the nail one step).
#include <string>
#include <vector>

#include "src/gameplay/tools/HammerControl.h"
#include "src/gameplay/tools/NailControl.h"
#include "tests/game/gameplay/tools/ToolsTestSupport.h"

namespace {

// Ties hammer and nail into one pair: a tap on the pad starts a strike, the hit reported by OnDown
// starts a nail step, and events keeps the order in which things were reported.
class TapToolTest : public toolstest::ToolTest {
protected:
    void SetUp() override {
        ToolTest::SetUp();
        nail = Spawn<NailControl>("Prefabs/Tools/Nail");
        hammer = Spawn<HammerControl>("Prefabs/Tools/Hammer");
        ASSERT_NE(nail, nullptr);
        ASSERT_NE(hammer, nullptr);
        hammer->SetDefault();
        nail->SetDefault();
        // The callbacks go in after SetDefault, which clears OnComplete on both tools; a caller
        // that resets them has to set those two again.
        hammer->OnDown = [this] {
            events.push_back("down");
            nail->PlayAnim();
        };
        hammer->OnComplete = [this] { events.push_back("complete"); };
        nail->OnComplete = [this] { events.push_back("nail in"); };
        MakePad([this] { hammer->PlayAnim(); });
        startY = HammerY();
        Frames(1);
    }
    float HammerY() const { return hammer->rectTrans->AnchoredPosition().y; }
    float SwingAngle() const { return hammer->obj->LocalEulerAngles().z; }
    // Long enough for a strike and the nail's step after it.
    void FinishStrike() { Seconds(hammer->time1 + hammer->time2 + nail->time + 0.2f); }

    HammerControl* hammer = nullptr;
    NailControl* nail = nullptr;
    std::vector<std::string> events;
    float startY = 0;
};

TEST_F(TapToolTest, ThreeTapsGiveThreeHitsOneCompletionAndDriveTheNailHome) {
    ASSERT_EQ(hammer->numberAnim, 3);
    ASSERT_EQ(nail->numberAnim, 3);
    for (int i = 0; i < 3; ++i) {
        Tap();
        FinishStrike();
    }
    // The hammer completes with its third hit, while the nail still has its own step to make, so
    // "nail in" comes last.
    EXPECT_EQ(events, (std::vector<std::string>{"down", "down", "down", "complete", "nail in"}));
    EXPECT_FLOAT_EQ(HammerY(), startY - 150);
    EXPECT_NEAR(SwingAngle(), HammerControl::kRestAngle, 0.01);
    EXPECT_FLOAT_EQ(nail->obj->AnchoredPosition().y, 0);
    EXPECT_FLOAT_EQ(nail->body->FillAmount(), 0.35f);
}

TEST_F(TapToolTest, TheHitLandsAfterTheSwingAndTheRecovery) {
    float angleAtHit = 0, yAtHit = 0, timeAtHit = 0;
    // Replaces the fixture's callback, so the nail stays still here, and reads the pose at the
    // moment of the hit.
    hammer->OnDown = [&] {
        angleAtHit = SwingAngle();
        yAtHit = HammerY();
        timeAtHit = Now();
    };
    float pressed = Now();
    Press();
    // Folds the 0 to 360 reading into a signed one, so that an angle below zero, such as -20 read
    // as 340, compares properly with the two limits.
    float swinging = SwingAngle() > 180 ? SwingAngle() - 360 : SwingAngle();
    EXPECT_LT(swinging, HammerControl::kRestAngle - 5) << "swinging down";
    EXPECT_GT(swinging, HammerControl::kStrikeAngle + 5) << "not yet struck";
    EXPECT_FLOAT_EQ(HammerY(), startY) << "the hammer only lowers once the swing has struck";
    Release();
    FinishStrike();
    // The hit is reported when the swing is back at rest but the drop is kept: the angle has
    // recovered, the height has not.
    EXPECT_NEAR(angleAtHit, HammerControl::kRestAngle, 0.01);
    EXPECT_FLOAT_EQ(yAtHit, startY - HammerControl::kStrikeDrop);
    EXPECT_GE(timeAtHit - pressed, hammer->time1 + hammer->time2);
}

TEST_F(TapToolTest, TapsDuringAStrikeAndAfterTheLastAreIgnored) {
    Tap();
    Frames(3);
    Tap();
    // The count goes up when a strike starts, not when it lands, so it is already 1 here.
    EXPECT_EQ(hammer->CurrentAnimOrder(), 1) << "a tap during the strike does not count";
    FinishStrike();
    EXPECT_EQ(events, (std::vector<std::string>{"down"}));
    EXPECT_FLOAT_EQ(HammerY(), startY - 50) << "nor does it restart the strike";

    // Two strikes are left, so the last two of these four taps must change nothing.
    for (int i = 0; i < 4; ++i) {
        Tap();
        FinishStrike();
    }
    EXPECT_EQ(events, (std::vector<std::string>{"down", "down", "down", "complete", "nail in"}));
    EXPECT_FLOAT_EQ(HammerY(), startY - 150);
}

TEST_F(TapToolTest, SetDefaultKeepsTheHitCallbackAndStartsCountingAgain) {
    for (int i = 0; i < 3; ++i) {
        Tap();
        FinishStrike();
    }
    hammer->SetDefault();
    nail->SetDefault();
    EXPECT_EQ(hammer->CurrentAnimOrder(), 0);
    EXPECT_NEAR(SwingAngle(), HammerControl::kRestAngle, 0.01);
    EXPECT_FLOAT_EQ(nail->obj->AnchoredPosition().y, NailControl::kStartHeight);
    EXPECT_FLOAT_EQ(nail->body->FillAmount(), 1);
    // Drops the first round's events, so the list shows only which callbacks survived the reset:
    // OnDown alone.
    events.clear();
    for (int i = 0; i < 3; ++i) {
        Tap();
        FinishStrike();
    }
    EXPECT_EQ(events, (std::vector<std::string>{"down", "down", "down"})) << "both completions were cleared";
}

TEST_F(TapToolTest, MoveToGlidesToTheWorldPointAtTwiceTheVelocity) {
    glm::vec3 from = hammer->GetTransform()->Position();
    glm::vec2 to{from.x + 3, from.y - 4};
    // The point lies on the z = 0 plane, so the way there includes the canvas's own depth.
    float travel = glm::distance(from, glm::vec3(to, 0)) / (2 * hammer->velocity);
    bool arrived = false;
    hammer->MoveTo(to, [&] { arrived = true; });
    // Bracketing the arrival pins the speed from both sides: not there at 90 % of the time, there
    // within three frames of the full time.
    Seconds(travel * 0.9f);
    EXPECT_FALSE(arrived);
    Seconds(travel * 0.1f + 3 * kFrame);
    ASSERT_TRUE(arrived);
    glm::vec3 at = hammer->GetTransform()->Position();
    EXPECT_NEAR(at.x, to.x, 1e-4);
    EXPECT_NEAR(at.y, to.y, 1e-4);
    EXPECT_NEAR(at.z, 0, 1e-4);
}

TEST_F(TapToolTest, DestroyingTheHammerMidStrikeRunsNoCallback) {
    Tap();
    Frames(2);
    World().Destroy(hammer->GetGameObject());
    FinishStrike();
    EXPECT_TRUE(events.empty());
}

// Nail steps on their own, numberAnim 4: each step lowers the nail by a quarter of 175 and hides a
// quarter of 65 % of the body.
class NailStepTest : public toolstest::ToolTest {};

TEST_F(NailStepTest, StepsSinkTheNailInEqualSharesAndTheLastCompletes) {
    NailControl* nail = Spawn<NailControl>("Prefabs/Tools/Nail");
    ASSERT_NE(nail, nullptr);
    nail->numberAnim = 4;
    nail->SetDefault();
    int completions = 0;
    nail->OnComplete = [&] { ++completions; };
    struct Step {
        float y, fill;
    };
    // After step k of 4 the height is 175 * (1 - k / 4) and the fill is 1 - 0.65 * k / 4: for k =
    // 2 that is 87.5 and 0.675.
    const Step steps[] = {{131.25f, 0.8375f}, {87.5f, 0.675f}, {43.75f, 0.5125f}, {0, 0.35f}};
    for (const Step& step : steps) {
        nail->PlayAnim();
        nail->PlayAnim();  // during the step: ignored
        Seconds(nail->time + 0.1f);
        EXPECT_FLOAT_EQ(nail->obj->AnchoredPosition().y, step.y);
        EXPECT_FLOAT_EQ(nail->body->FillAmount(), step.fill);
        // Only the last row has height 0, so one completion is expected there and none earlier.
        EXPECT_EQ(completions, step.y == 0 ? 1 : 0);
    }
    nail->PlayAnim();
    Seconds(nail->time + 0.1f);
    EXPECT_EQ(completions, 1) << "a step beyond the last does nothing";
    EXPECT_FLOAT_EQ(nail->obj->AnchoredPosition().y, 0);
}

}  // namespace
