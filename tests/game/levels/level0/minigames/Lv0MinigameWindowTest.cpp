// The window close-up: the chosen window's close-up slides each of its nail places to the centre, the
// nail hops there and taps of the hammer drive it in; early taps are ignored; the end is reported once.
#include "src/gameplay/tools/HammerControl.h"
#include "src/gameplay/tools/NailControl.h"
#include "tests/game/levels/level0/minigames/MinigameTestSupport.h"

namespace {

class Lv0MinigameWindowTest : public minigametest::MinigameTest {
protected:
    NailControl& Nail(int i) { return *Window()->nailsControl[size_t(i)]; }
    engine::Transform* CloseUp(int style) { return Window()->bgMove->GetChild(style); }
    glm::vec3 Centre() { return Window()->centerPos->Position(); }
    void Start() { dialog->StartMiniGame1([this] { ++completions; }); }
    // Taps until the hammer has struck this many times, each tap after the last strike has landed.
    void Strike(int times) {
        for (int k = 0; k < times; ++k) {
            ASSERT_TRUE(RunUntil([&] { return !Window()->hammerControl->IsDoing(); }));
            Tap();
        }
    }
};

TEST_F(Lv0MinigameWindowTest, TapsDriveEveryNailAtThePlacesOfTheChosenWindowThenReportOnce) {
    constexpr int kStyle = 1;
    Record().windowStyle = kStyle;
    // Uneven places in the chosen close-up only, so a slide to another style's places shows.
    engine::RectTransform* moved = CloseUp(kStyle)->GetChild(2)->GetGameObject()->GetRectTransform();
    moved->SetAnchoredPosition(moved->AnchoredPosition() + glm::vec2(-90, 0));
    Start();
    for (int w = 0; w < Window()->bgMove->ChildCount(); ++w) EXPECT_EQ(Active(CloseUp(w)), w == kStyle) << w;
    int count = int(Window()->nailsControl.size());
    ASSERT_GE(count, 2);
    for (int i = 0; i < count; ++i) {
        ASSERT_TRUE(RunUntil([&] { return Window()->Clickable(); })) << "nail " << i;
        EXPECT_EQ(Window()->CurrentPos(), i);
        EXPECT_LT(Apart(CloseUp(kStyle)->GetChild(i)->Position(), Centre()), kNear) << "place " << i;
        EXPECT_LT(Apart(Nail(i).GetTransform()->Position(), Centre()), kNear) << "nail " << i;
        EXPECT_EQ(Nail(i).GetTransform()->Parent(), Window()->bgMove.Get());
        EXPECT_FALSE(Active(Window()->nailBgTrans->GetChild(i)));
        Strike(Nail(i).numberAnim);
        ASSERT_TRUE(RunUntil([&] { return Window()->CurrentPos() == i + 1; })) << "nail " << i;
        EXPECT_EQ(Nail(i).CurrentAnimOrder(), Nail(i).numberAnim);
        if (i + 1 < count) {
            EXPECT_EQ(Nail(i + 1).CurrentAnimOrder(), 0) << "a later nail was struck early";
        }
    }
    EXPECT_EQ(completions, 0) << "reported before the board left";
    ASSERT_TRUE(RunUntil([&] { return completions > 0; }));
    EXPECT_FALSE(dialog->obj->ActiveSelf());
    Seconds(3);
    EXPECT_EQ(completions, 1);
}

TEST_F(Lv0MinigameWindowTest, TapsBeforeTheNailHasLandedAndDuringAStrikeAreIgnored) {
    Start();
    // The board has arrived; the close-up slides and the first nail is still on its way.
    Seconds(0.6f);
    ASSERT_FALSE(Window()->Clickable());
    Tap();
    Seconds(0.1f);
    Tap();
    ASSERT_TRUE(RunUntil([&] { return Window()->Clickable(); }));
    Seconds(0.5f);
    EXPECT_EQ(Window()->hammerControl->CurrentAnimOrder(), 0);
    EXPECT_EQ(Nail(0).CurrentAnimOrder(), 0);
    Tap();
    Tap();
    ASSERT_TRUE(RunUntil([&] { return !Window()->hammerControl->IsDoing(); }));
    Seconds(0.5f);
    EXPECT_EQ(Nail(0).CurrentAnimOrder(), 1);
}

}  // namespace
