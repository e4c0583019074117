#include <gtest/gtest.h>

#include "src/levels/level4/Lv4_DoorSession.h"
#include "src/levels/level4/Lv4_Session7.h"
#include "tests/game/levels/level4/Level4TestSupport.h"

namespace level4test {
namespace {

class Lv4DoorsTest : public Level4SceneTest {
protected:
    // Presses option k and drags it onto the outline without letting go.
    void Hold(const std::vector<engine::Ref<engine::EventTrigger>>& options, int k, glm::vec3 at) {
        glm::vec2 from = ScreenOf(options[size_t(k)]->GetGameObject());
        Press(from);
        for (int step = 1; step <= 4; ++step) {
            runtime.Events().QueuePointerMove(from + (ScreenOf(at) - from) * (float(step) / 4));
            Frames(1);
        }
    }
};

// Every door session is the same with its own door: the first door set brings its ladder rung by rung,
// a second style only changes the door and pops it again; the outline follows the dragged style until
// a door is set.
class Lv4EachDoorTest : public Lv4DoorsTest, public ::testing::WithParamInterface<int> {};

TEST_P(Lv4EachDoorTest, TheFirstDoorBringsTheLadderAndALaterOneOnlyChangesTheDoor) {
    const int door = GetParam();
    ASSERT_NO_FATAL_FAILURE(OpenAt(4 + door));
    Level4::Lv4_Gameplay* script = Lv4();
    Level4::Lv4_DoorSession* session = door == 0 ? script->session4.Get()
                                       : door == 1 ? script->session5.Get()
                                                   : script->session6.Get();
    ASSERT_EQ(session->door, door);
    Level4::Lv4_EggHouse* house = House();
    engine::Image* image = house->doorsImage[size_t(door)].Get();
    const auto& rungs = house->ladder[size_t(door)].trans;
    ASSERT_NO_FATAL_FAILURE(WaitForList(session->styleHouseList));
    glm::vec3 outline = session->houseDashedLine->Position();

    Hold(session->styleHouseObjs, 2, outline);
    EXPECT_TRUE(session->houseDashedLine->GetGameObject()->ActiveSelf());
    EXPECT_EQ(session->houseDashedLine->GetGameObject()->GetComponent<engine::Image>()->GetSprite(),
              script->sources->doorDashedLineSprite[2]);
    Release(ScreenOf(outline));
    Frames(1);
    EXPECT_EQ(Record().doorType[size_t(door)], 2);
    EXPECT_EQ(image->GetSprite(), script->sources->doorSprite[2]);
    EXPECT_FALSE(rungs[2]->GetGameObject()->ActiveSelf()) << "the last rung pops in later";
    Seconds(1.5f);
    for (const auto& rung : rungs) EXPECT_TRUE(rung->GetGameObject()->ActiveSelf());

    Hold(session->styleHouseObjs, 0, outline);
    EXPECT_FALSE(session->houseDashedLine->GetGameObject()->ActiveSelf()) << "no outline once a door is set";
    Release(ScreenOf(outline));
    Frames(2);
    EXPECT_EQ(Record().doorType[size_t(door)], 0);
    EXPECT_EQ(image->GetSprite(), script->sources->doorSprite[0]);
    EXPECT_LT(image->GetTransform()->LocalScale().x, 1) << "the door pops again";
    for (const auto& rung : rungs) EXPECT_EQ(rung->LocalScale().x, 1) << "the ladder stays";
    for (int other = 0; other < 3; ++other) {
        if (other == door) continue;
        EXPECT_EQ(Record().doorType[size_t(other)], 0) << "door " << other << " keeps its style";
    }
}

INSTANTIATE_TEST_SUITE_P(Doors, Lv4EachDoorTest, ::testing::Values(0, 1, 2));

// The bottom's first drop brings the standing shadow; Next saves the level as played and closes the list
// before the level ends.
TEST_F(Lv4DoorsTest, TheBottomChangesTheShadowAndItsNextSavesTheLevelAsPlayed) {
    ASSERT_NO_FATAL_FAILURE(OpenAt(7));
    Level4::Lv4_Session7* bottom = Lv4()->session7.Get();
    ASSERT_NO_FATAL_FAILURE(WaitForList(bottom->styleBottomList));
    EXPECT_TRUE(Shows(House()->shadow0Image.Get()));
    DropAt(bottom->styleBottomObjs, 1, bottom->bottomDashedLine->Position());
    EXPECT_EQ(Record().bottomType, 1);
    EXPECT_EQ(House()->bottomImage[1]->GetSprite(), Lv4()->sources->bottomFontSprite[1]);
    EXPECT_TRUE(Shows(House()->shadow1Image.Get()));
    EXPECT_FALSE(House()->shadow0Image->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(Record().isPlayed);
    ASSERT_TRUE(RunUntil([&] { return NextButton()->ActiveSelf(); }, 120));
    Seconds(0.6f);
    Tap(ScreenOf(NextButton()));
    EXPECT_TRUE(Record().isPlayed);
    ASSERT_TRUE(RunUntil([&] { return !bottom->GetGameObject()->ActiveSelf(); }, 120));
}

}  // namespace
}  // namespace level4test
