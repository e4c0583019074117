// The fences: three boards each, one nail each, the styles kept per board and shown on the windmill.
#include <array>

#include <gtest/gtest.h>

#include "src/gameplay/tools/HammerControl.h"
#include "src/levels/level2/Lv2_Fence.h"
#include "src/levels/level2/Lv2_Session7.h"
#include "tests/game/levels/level2/Level2TestSupport.h"

namespace level2test {
namespace {

// Plays the last session of the level for both fences, one after the other. For each fence the
// test waits for the list, misses once, places three boards and then hammers until the session
// moves on to the next fence. Each style is followed from the drop to the saved record, to the
// board in the panel and at last to the fence on the windmill.
class Lv2FenceSessionTest : public Level2SceneTest {
protected:
    Level2::Lv2_Session7* Fences() { return Lv2()->session7.Get(); }
    // Child 1 of fenceTrans holds the outlines and child 0 the boards themselves, both in the same
    // board order.
    engine::RectTransform* Outline(int board) {
        return dynamic_cast<engine::RectTransform*>(Fences()->fenceTrans->GetChild(1)->GetChild(board));
    }
    glm::vec2 Panel() { return ScreenOf(Fences()->frameBg->GetGameObject()); }
    // Taps the panel whenever the hammer may swing, until the fence's nails are in.
    void Hammer(int fence) {
        // The condition does the work as well as the waiting: each time it is evaluated it may tap
        // once, but not during a swing. It ends when CurrentFence passes the given fence, so fence
        // 1 is finished when the count reaches 2.
        ASSERT_TRUE(RunUntil([&] {
            if (Fences()->CurrentFence() > fence) return true;
            if (Fences()->Clickable() && !Fences()->hammerControl->IsDoing()) Tap(Panel());
            return false;
        })) << "fence "
            << fence << " nailed";
    }
};

TEST_F(Lv2FenceSessionTest, EachBoardKeepsItsStyleAMissedDropKeepsTheTargetAndTheLevelIsPlayedAfterBothFences) {
    const std::array<int, 3> chosen[2] = {{2, 0, 1}, {1, 1, 2}};
    Record() = {};
    // Filled with a style that differs from option 0, so that a missed drop of option 0 would be
    // noticed if it were recorded.
    Record().fence0 = {1, 1, 1};
    OpenPlaySceneAt(kFences);
    Level2::Lv2_Session7* fences = Fences();
    for (int fence = 0; fence < 2; ++fence) {
        SCOPED_TRACE(fence);
        WaitForList(fences->styleWoodList);
        EXPECT_FALSE(fences->Clickable()) << "no hammering before the boards";
        Tap(Panel());
        Frames(2);
        EXPECT_FALSE(fences->hammerControl->IsDoing());

        // A drop beside the first outline keeps the record and the target.
        DropOn(fences->styleWoodObjs, 0, Outline(0)->Position() + glm::vec3(0, 2000, 0));
        // On the first fence the entry must still be the 1 set above; on the second it must still
        // be the 2 chosen for the first fence.
        EXPECT_EQ(Record().fence0[0], fence == 0 ? 1 : chosen[0][0]);
        EXPECT_FALSE(Outline(0)->GetGameObject()->ActiveSelf());
        for (int board = 0; board < 3; ++board) {
            int style = chosen[fence][size_t(board)];
            // The outline is inactive between drags, but its position still marks where the board
            // belongs.
            DropOn(fences->styleWoodObjs, style, Outline(board)->Position());
            const std::array<int, 3>& record = fence == 0 ? Record().fence0 : Record().fence1;
            EXPECT_EQ(record[size_t(board)], style) << "board " << board;
            engine::Image* image =
                fences->fenceTrans->GetChild(0)->GetChild(board)->GetGameObject()->GetComponent<engine::Image>();
            EXPECT_EQ(image->GetSprite(), Lv2()->sources->fenceSprites[size_t(style)]) << "board " << board;
        }
        Hammer(fence);
        // Holds after the second fence too: Hammer returns as soon as the fence count moves on,
        // and the level is marked as played only later, which the wait below covers.
        EXPECT_FALSE(Record().isPlayed);
    }
    ASSERT_TRUE(RunUntil([&] { return Record().isPlayed; })) << "the level is played after the fences";
    for (int fence = 0; fence < 2; ++fence) {
        const Level2::Lv2_Fence* shown = Windmill()->fences[size_t(fence)].Get();
        EXPECT_TRUE(Shows(shown));
        for (int board = 0; board < 3; ++board)
            EXPECT_EQ(shown->vertical[size_t(board)]->GetSprite(),
                      Lv2()->sources->fenceSprites[size_t(chosen[fence][size_t(board)])])
                << "fence " << fence << " board " << board;
    }
    // Checked again at the end, so that work on the second fence is known to have left the first
    // fence's record alone.
    EXPECT_EQ(Record().fence0, chosen[0]);
    EXPECT_EQ(Record().fence1, chosen[1]);
}

}  // namespace
}  // namespace level2test
