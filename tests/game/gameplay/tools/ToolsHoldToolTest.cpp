// The screws and the wrench: drives held through the real pointer path, paused on release, resumed
// from where they stopped, and finished exactly once.
#include <algorithm>
#include <vector>

#include "src/gameplay/tools/ScrewControl.h"
#include "src/gameplay/tools/ScrewControl2.h"
#include "src/gameplay/tools/ScrewControl3.h"
#include "src/gameplay/tools/WrenchControl.h"
#include "tests/game/gameplay/tools/ToolsTestSupport.h"

namespace {

using engine::RectTransform;

// How each hold tool is made and what it moves: the drive takes Moved() from its start to the end
// given by the travel, in canvas units, while Turning() turns.
struct ScrewTraits {
    using Tool = ScrewControl;
    static constexpr const char* kPrefab = "Prefabs/Tools/Screw";
    static RectTransform* Moved(Tool& t) { return t.head.Get(); }
    // Negative because the drive goes down, and Progress divides by it: for the wrench, whose
    // travel is 215, a fall from 100 to 14 gives -86 / -215 = 0.4.
    static constexpr float kTravel = -ScrewControl::heigh;
    static engine::Transform* Turning(Tool& t) { return t.headUp.Get(); }
};
struct Screw2Traits {
    using Tool = ScrewControl2;
    static constexpr const char* kPrefab = "Prefabs/Tools/Screw2";
    static RectTransform* Moved(Tool& t) { return t.head.Get(); }
    static constexpr float kTravel = -ScrewControl2::heigh;
    static engine::Transform* Turning(Tool& t) { return t.headUp.Get(); }
};
struct Screw3Traits {
    using Tool = ScrewControl3;
    static constexpr const char* kPrefab = "Prefabs/Tools/Screw3";
    static RectTransform* Moved(Tool& t) { return t.head.Get(); }
    static constexpr float kTravel = -ScrewControl3::heigh;
    static engine::Transform* Turning(Tool& t) { return t.head.Get(); }
};
struct WrenchTraits {
    using Tool = WrenchControl;
    static constexpr const char* kPrefab = "Prefabs/Tools/Wrench";
    // The wrench descends by its own rect while imageTrans alone takes the turn.
    static RectTransform* Moved(Tool& t) { return t.rect.Get(); }
    static constexpr float kTravel = -WrenchControl::heigh;
    static engine::Transform* Turning(Tool& t) { return t.imageTrans.Get(); }
};

// Runs one set of checks over several tool types, with the traits supplying the prefab and the
// parts to read. The pad's press starts or resumes the drive and its release pauses it.
template <class Traits>
class HoldToolTest : public toolstest::ToolTest {
protected:
    using Tool = typename Traits::Tool;
    void SetUp() override {
        ToolTest::SetUp();
        tool = Spawn<Tool>(Traits::kPrefab, {0, -200});
        ASSERT_NE(tool, nullptr);
        tool->SetDefault();
        // Two seconds for a full drive is 120 frames at the fixed step, so held time converts
        // simply to a share: 0.1 s is 0.05 of the way.
        tool->time = 2;
        tool->OnComplete = [this] { ++completions; };
        MakePad([this] { tool->PlayAnim(); }, [this] { tool->Pause(); });
        Frames(1);
        // Taken before any press, as the zero point for Progress; SetDefault has already placed
        // the parts.
        start = Traits::Moved(*tool)->AnchoredPosition().y;
    }
    // Share of the drive done, 0..1.
    float Progress() const { return (Traits::Moved(*tool)->AnchoredPosition().y - start) / Traits::kTravel; }
    float Angle() const { return Traits::Turning(*tool)->LocalEulerAngles().z; }
    void Hold(float seconds) {
        Press();
        // The frame left out is the one the press takes to reach the pad, so Hold(0.8) drives for
        // about 48 frames and not 49.
        Seconds(seconds - kFrame);
        Release();
    }

    Tool* tool = nullptr;
    int completions = 0;
    float start = 0;
};

using HoldTools = ::testing::Types<ScrewTraits, Screw2Traits, Screw3Traits, WrenchTraits>;
TYPED_TEST_SUITE(HoldToolTest, HoldTools);

// One frame of drive, as a share of the whole (time 2 s).
constexpr float kFrameShare = 1.f / 120.f;

TYPED_TEST(HoldToolTest, ReleasingFreezesTheDriveAndTheNextHoldFinishesTheRest) {
    this->Hold(0.8f);
    float released = this->Progress();
    EXPECT_NEAR(released, 0.4f, 2 * kFrameShare) << "the drive runs at one speed";
    float angle = this->Angle();
    this->Seconds(1);
    EXPECT_FLOAT_EQ(this->Progress(), released) << "frozen while released";
    EXPECT_FLOAT_EQ(this->Angle(), angle) << "the turn stops too";
    EXPECT_EQ(this->completions, 0);

    this->Press();
    // Resuming must keep the speed: 0.6 s of 2 s adds 0.3. A resume that stretched the remaining
    // 0.6 of the way over a fresh 2 s would add only 0.18.
    this->Seconds(0.6f);
    EXPECT_NEAR(this->Progress(), released + 0.3f, 2 * kFrameShare);
    // Held time now adds up to 0.8 + 0.6 + 0.6 = 2 s, the whole drive, with three frames of slack
    // for the edges of the holds.
    this->Seconds(0.6f + 3 * this->kFrame);
    EXPECT_EQ(this->completions, 1) << "the rest took the remaining share of the time";
    EXPECT_FLOAT_EQ(this->Progress(), 1);
    angle = this->Angle();
    this->Seconds(0.5f);
    EXPECT_FLOAT_EQ(this->Angle(), angle) << "a finished drive stops turning though the finger stays down";
    this->Release();
}

TYPED_TEST(HoldToolTest, DestroyingTheToolMidDriveRunsNoCallback) {
    this->Press();
    this->Seconds(0.5f);
    // No release is sent after this, since the pad would then call Pause through the pointer to
    // the destroyed tool.
    this->World().Destroy(this->tool->GetGameObject());
    // Runs to 3 s, past the point where an intact drive would have completed.
    this->Seconds(2.5f);
    EXPECT_EQ(this->completions, 0);
}

// A finished screw keeps its parts where they ended, so there is no way and no time left.
template <class Traits>
class FinishedScrewTest : public HoldToolTest<Traits> {};
using Screws = ::testing::Types<ScrewTraits, Screw2Traits, Screw3Traits>;
// The wrench is left out: a press after its finish starts a new descent instead of completing at
// once.
TYPED_TEST_SUITE(FinishedScrewTest, Screws);

TYPED_TEST(FinishedScrewTest, AnotherPressCompletesAtOnce) {
    this->Hold(2.2f);
    ASSERT_EQ(this->completions, 1);
    this->Seconds(0.5f);
    EXPECT_EQ(this->completions, 1);
    this->Press();
    // Two frames are enough when nothing is left to drive; a drive started over would need another
    // 2 s to complete.
    this->Frames(2);
    EXPECT_EQ(this->completions, 2);
    EXPECT_FLOAT_EQ(this->Progress(), 1);
}

class ScrewPoseTest : public toolstest::ToolTest {};

TEST_F(ScrewPoseTest, TheBoltSinksItsShaftAndStripTogetherAndResetsToItsStartingPose) {
    auto* screw = Spawn<ScrewControl>("Prefabs/Tools/Screw");
    ASSERT_NE(screw, nullptr);
    screw->time = 2;
    screw->SetDefault();
    screw->PlayAnim();
    Seconds(0.75f);
    // 0.375 of the way, and 270 degrees clockwise of the turn.
    EXPECT_NEAR(screw->head->AnchoredPosition().y, 134.4f, 2);
    // The tolerances are a little over one frame of motion: the fill changes by 1/120 per frame,
    // and the turn, 270 degrees in 0.75 s, by 6 degrees.
    EXPECT_NEAR(screw->body->FillAmount(), 0.625f, 0.01f);
    EXPECT_FLOAT_EQ(screw->mask->FillAmount(), screw->body->FillAmount());
    // The strip goes from x = -159 to 159, so at 0.375 of the way it stands at -159 + 0.375 * 318
    // = -39.75.
    EXPECT_NEAR(screw->bodySlideRect->AnchoredPosition().x, -39.75f, 4);
    EXPECT_NEAR(screw->headUp->LocalEulerAngles().z, 90, 7);
    EXPECT_NEAR(screw->headDown->LocalEulerAngles().z, screw->headUp->LocalEulerAngles().z, 1e-3);
    Seconds(1.5f);
    EXPECT_FLOAT_EQ(screw->bodySlideRect->AnchoredPosition().x, 159);
    EXPECT_FLOAT_EQ(screw->bodySlideRect->AnchoredPosition().y, -265);
    EXPECT_FLOAT_EQ(screw->body->FillAmount(), 0);
    EXPECT_FLOAT_EQ(screw->mask->FillAmount(), 0);

    screw->ResetPos();
    EXPECT_EQ(screw->head->AnchoredPosition(), glm::vec2(0, 215));
    EXPECT_EQ(screw->bodySlideRect->AnchoredPosition(), glm::vec2(-159, -36));
    EXPECT_FLOAT_EQ(screw->body->FillAmount(), 1);
    EXPECT_FLOAT_EQ(screw->mask->FillAmount(), 1);
    EXPECT_NEAR(screw->headUp->LocalEulerAngles().z, 0, 1e-3);
}

TEST_F(ScrewPoseTest, TheSecondScrewIsDoneOnlyWhenItsBodyIsGone) {
    auto* screw = Spawn<ScrewControl2>("Prefabs/Tools/Screw2");
    ASSERT_NE(screw, nullptr);
    screw->time = 2;
    screw->SetDefault();
    EXPECT_EQ(screw->head->AnchoredPosition(), glm::vec2(0, -170));
    screw->PlayAnim();
    Seconds(1.9f);
    screw->Pause();
    // At 1.9 s of 2 the body is almost but not wholly gone, and the pause holds it there: IsDone
    // has to stay false while even a sliver is left.
    EXPECT_GT(screw->body->FillAmount(), 0);
    EXPECT_LT(screw->body->FillAmount(), 0.1f);
    EXPECT_FALSE(screw->IsDone());
    screw->PlayAnim();
    Seconds(0.2f);
    EXPECT_TRUE(screw->IsDone());
    screw->ResetPos();
    EXPECT_FALSE(screw->IsDone());
}

TEST_F(ScrewPoseTest, TheSlantedScrewGlidesInAndReportsItsTurn) {
    auto* screw = Spawn<ScrewControl3>("Prefabs/Tools/Screw3");
    ASSERT_NE(screw, nullptr);
    screw->time = 2;
    screw->SetDefault();
    EXPECT_EQ(screw->head->AnchoredPosition(), glm::vec2(30, 50));
    std::vector<float> turns;
    // The event is static, shared by all screws of this type, and the lambda holds turns by
    // reference, so the listener must not outlive turns.
    engine::ListenerToken token = ScrewControl3::OnTurningScrew.AddListener([&](float z) { turns.push_back(z); });
    screw->PlayAnim();
    Seconds(1);
    // Half the time gives half of the way from (30, 50) to (0, 0).
    EXPECT_NEAR(screw->head->AnchoredPosition().x, 15, 1);
    EXPECT_NEAR(screw->head->AnchoredPosition().y, 25, 1);
    ASSERT_FALSE(turns.empty());
    // The reported value is the rotation's z component, not degrees. For a unit quaternion turned
    // about z it is the sine of half the angle, so three turns, 540 degrees of half angle, pass
    // both 1 and -1.
    EXPECT_FLOAT_EQ(turns.back(), screw->head->LocalRotation().z);
    Seconds(1.2f);
    ScrewControl3::OnTurningScrew.RemoveListener(token);
    EXPECT_TRUE(screw->IsDone());
    EXPECT_EQ(screw->head->AnchoredPosition(), glm::vec2(0, 0));
    // Each starts at the opposite bound, so the first value in range replaces both.
    float lo = 1, hi = -1;
    for (float z : turns) {
        lo = std::min(lo, z);
        hi = std::max(hi, z);
    }
    EXPECT_GE(lo, -1);
    EXPECT_LE(hi, 1);
    EXPECT_LT(lo, -0.9f) << "three whole turns pass every angle";
    EXPECT_GT(hi, 0.9f);
    size_t heard = turns.size();
    Seconds(0.5f);
    EXPECT_EQ(turns.size(), heard) << "the turn stopped with the drive";
}

class WrenchDriveTest : public toolstest::ToolTest {
protected:
    void SetUp() override {
        ToolTest::SetUp();
        wrench = Spawn<WrenchControl>("Prefabs/Tools/Wrench", {0, 100});
        ASSERT_NE(wrench, nullptr);
        wrench->SetDefault();
        Frames(1);
    }
    WrenchControl* wrench = nullptr;
};

TEST_F(WrenchDriveTest, AResumedDriveKeepsItsStartAndEndsTwoHundredFifteenBelowIt) {
    wrench->time = 2;
    wrench->PlayAnim();
    ASSERT_TRUE(wrench->IsPlaying());
    EXPECT_FLOAT_EQ(wrench->StartPos(), 100);
    Seconds(0.8f);
    wrench->Pause();
    EXPECT_TRUE(wrench->IsPlaying()) << "paused, not finished";
    wrench->PlayAnim();
    // Recording the start again would put it at 100 - 0.4 * 215 = 14 and end the drive at -201
    // instead of -115.
    EXPECT_FLOAT_EQ(wrench->StartPos(), 100) << "not recorded again on resume";
    Seconds(1.3f);
    EXPECT_FALSE(wrench->IsPlaying());
    EXPECT_FLOAT_EQ(wrench->rect->AnchoredPosition().y, 100 - 215);
    wrench->SetDefault();
    EXPECT_NEAR(wrench->imageTrans->LocalEulerAngles().z, 0, 1e-3);
}

TEST_F(WrenchDriveTest, MoveToHoversTwoHundredFifteenCanvasUnitsAboveThePoint) {
    bool arrived = false;
    wrench->MoveTo({1, -2}, [&] { arrived = true; });
    Seconds(1);
    ASSERT_TRUE(arrived);
    glm::vec3 at = wrench->rect->Position();
    EXPECT_NEAR(at.x, 1, 1e-4);
    // The hover height equals the length of the drive, so a full drive from here ends at the point
    // itself: -2 + 2.15 - 2.15 = -2.
    EXPECT_NEAR(at.y, -2 + 2.15f, 1e-4) << "215 canvas units are 2.15 world units";
    EXPECT_NEAR(at.z, 0, 1e-4);
}

TEST_F(WrenchDriveTest, AFinishedDriveLetsTheNextPressStartANewDescent) {
    wrench->time = 1;
    wrench->PlayAnim();
    Seconds(1.1f);
    ASSERT_FALSE(wrench->IsPlaying());
    wrench->PlayAnim();
    EXPECT_TRUE(wrench->IsPlaying());
    // Unlike a resume, a press after the finish records the start afresh, here at -115.
    EXPECT_FLOAT_EQ(wrench->StartPos(), 100 - 215) << "the next screw starts where the last one ended";
}

}  // namespace
