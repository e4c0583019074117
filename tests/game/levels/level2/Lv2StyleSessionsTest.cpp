// The sails, window and door: each drop is kept and shown at once, the outline guides only the first,
// and Next sets the sails turning.
#include <gtest/gtest.h>

#include "src/levels/level2/Lv2_Propeller.h"
#include "tests/game/levels/level2/Level2TestSupport.h"

namespace level2test {
namespace {

// Plays the sessions in which an option is dragged onto the windmill and can still be changed
// until Next is pressed. PickUp and LetGo split a drag in two, so that the outline can be examined
// while the option is held; DropOn makes a whole drag. After each drop on the right place, the
// saved record and the sprite on the windmill must both show the new choice.
class Lv2StyleSessionsTest : public Level2SceneTest {
protected:
    engine::Image* SailsImage() { return Windmill()->propeller->image->GetGameObject()->GetComponent<engine::Image>(); }
    glm::vec3 Middle(const engine::Ref<engine::RectTransform>& outline) { return outline->Position(); }
    // Presses option k and drags it a little, so the outline (if any) shows, without letting go.
    void PickUp(const std::vector<engine::Ref<engine::EventTrigger>>& options, int k) {
        // Remembers where the finger ends up, 40 pixels from the option's centre on both axes. The
        // press subtracts the offset again to start on the centre, and LetGo releases at this
        // point, so it must follow a PickUp.
        held = ScreenOf(options[size_t(k)]->GetGameObject()) + glm::vec2(40, 40);
        runtime.Events().QueuePointerDown(held - glm::vec2(40, 40));
        Frames(1);
        runtime.Events().QueuePointerMove(held);
        Frames(2);
    }
    void LetGo() {
        runtime.Events().QueuePointerUp(held);
        Frames(2);
    }
    glm::vec2 held{0};
};

TEST_F(Lv2StyleSessionsTest, ALaterPropellerReplacesTheFirstWithoutAnOutlineAndNextSetsItSpinning) {
    OpenPlaySceneAt(kPropeller);
    Level2::Lv2_Gameplay* script = Lv2();
    WaitForList(script->stylePropellerList);
    engine::GameObject* outline = script->propellerDashedLine->GetGameObject();

    PickUp(script->stylePropellerObjs, 1);
    EXPECT_TRUE(outline->ActiveSelf()) << "the first drag shows where the sails go";
    // Released close to the list and far from the windmill, so this drag places nothing and the
    // outline is hidden again.
    LetGo();
    EXPECT_FALSE(outline->ActiveSelf());

    DropOn(script->stylePropellerObjs, 1, Middle(script->propellerDashedLine));
    EXPECT_EQ(Record().propellerType, 1);
    EXPECT_EQ(SailsImage()->GetSprite(), script->sources->propeller[1]);
    // Kept so that the star of the second drop can be told apart from this one.
    auto firstStar = Windmill()->starPar;
    EXPECT_NE(firstStar, nullptr);

    // Repeats the drag from above with a propeller already in place, the one difference that
    // should keep the outline hidden.
    PickUp(script->stylePropellerObjs, 2);
    EXPECT_FALSE(outline->ActiveSelf()) << "once placed, no outline shows";
    LetGo();
    DropOn(script->stylePropellerObjs, 2, Middle(script->propellerDashedLine));
    EXPECT_EQ(Record().propellerType, 2);
    EXPECT_EQ(SailsImage()->GetSprite(), script->sources->propeller[2]);
    EXPECT_NE(Windmill()->starPar, firstStar) << "a new star replaces the first";
    EXPECT_FALSE(Windmill()->propeller->Spinning()) << "the sails wait for Next";

    PressNext();
    // The window list opening is the sign that the propeller session is over; by then the sails
    // must turn and their own list must be closed.
    ASSERT_TRUE(RunUntil([&] { return Shows(script->styleWindowList.Get()); })) << "the window session follows";
    EXPECT_TRUE(Windmill()->propeller->Spinning());
    EXPECT_FALSE(Shows(script->stylePropellerList.Get()));
}

// Starting at the window leaves out the propeller session, so nothing has set the sails turning.
// They must still be at rest after the window's Next and after the door is placed, which shows
// that the spinning belongs to the propeller's Next alone.
TEST_F(Lv2StyleSessionsTest, TheWindowAndDoorChosenAreKeptAndLeaveTheSailsAlone) {
    OpenPlaySceneAt(kWindow);
    Level2::Lv2_Gameplay* script = Lv2();
    Level2::Lv2_Propeller* sails = Windmill()->propeller.Get();
    EXPECT_FALSE(sails->Spinning());

    WaitForList(script->styleWindowList);
    // The first drop lands 1500 units above the window's place, so it must not count. The same
    // option is then dropped on the place itself, which shows that a miss does not use it up.
    DropOn(script->styleWindowObjs, 2, glm::vec3(Middle(script->windowDashedLine)) + glm::vec3(0, 1500, 0));
    EXPECT_FALSE(NextShown()) << "a drop away from the window place is not a choice";
    DropOn(script->styleWindowObjs, 2, Middle(script->windowDashedLine));
    EXPECT_EQ(Record().windowType, 2);
    EXPECT_EQ(Windmill()->windowImage->GetSprite(), script->sources->window[2]);
    // The door list opens only after Next, so the window has to be confirmed before the door can
    // be chosen.
    PressNext();

    WaitForList(script->styleDoorList);
    DropOn(script->styleDoorObjs, 1, Middle(script->doorDashedLine));
    EXPECT_EQ(Record().doorType, 1);
    EXPECT_EQ(Windmill()->doorImage->GetSprite(), script->sources->door[1]);
    EXPECT_FALSE(sails->Spinning());
}

}  // namespace
}  // namespace level2test
