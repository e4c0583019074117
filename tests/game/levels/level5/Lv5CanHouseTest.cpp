/*
 * Checks how the can on screen follows the saved level 5 record, in both directions. One group
 * writes a record, calls SetObject on the can and compares its pictures, hinges and bolts with the
 * sprites the record's numbers pick. The other plays a finishing session by dragging an option
 * onto the can, then reads the choice back from the record and the can. Both rest on one number
 * serving as option index, saved value and sprite index. The play scene must be open before the
 * can is asked for, as it is reached through the scene's current level manager.
 */
#include <array>

#include <gtest/gtest.h>

#include "src/levels/level5/Lv5_FinishSession.h"
#include "tests/game/levels/level5/Level5TestSupport.h"

namespace level5test {
namespace {

using Level5::Lv5_CanHouse;
using Level5::Lv5_FinishSession;

class Lv5CanHouseTest : public Level5SceneTest {
protected:
    // Looks at the object's own switch, not its parents', and a missing object counts as off.
    static bool On(const engine::Ref<engine::GameObject>& object) { return object && object->ActiveSelf(); }
    // Only the hinge of the style shows, with both its bolts.
    static void ExpectHinge(const std::vector<engine::Ref<engine::GameObject>>& hinges, int style, const char* what) {
        // A style outside the list would expect every hinge off and check no bolts.
        for (int s = 0; s < int(hinges.size()); ++s) {
            engine::GameObject* hinge = hinges[size_t(s)].Get();
            EXPECT_EQ(hinge->ActiveSelf(), s == style) << what << " hinge " << s;
            // Bolts are checked on the chosen hinge alone; those under a hidden hinge may be in
            // either state.
            if (s != style) continue;
            for (int bolt = 0; bolt < 2; ++bolt)
                EXPECT_TRUE(hinge->GetTransform()->GetChild(bolt)->GetGameObject()->ActiveSelf()) << what << " bolt " << bolt;
        }
    }
};

// The menu's island shows the can as it was built, bolts on, whatever the choices.
class Lv5SavedCanTest : public Lv5CanHouseTest, public ::testing::WithParamInterface<UserData::Level5> {};

TEST_P(Lv5SavedCanTest, SetObjectShowsEveryChoiceWithItsHingeAndBolts) {
    ASSERT_NO_FATAL_FAILURE(OpenPlayScene());
    // Record() is a reference into the save manager's data, so this replaces the live record that
    // the can is then built from.
    Record() = GetParam();
    Lv5_CanHouse* house = House();
    house->SetObject();
    const UserData::Level5& saved = GetParam();
    const Level5::Lv5_SourcesSO& art = *house->sources;
    EXPECT_FALSE(On(house->defaultObj));
    ASSERT_TRUE(On(house->normalObj));
    EXPECT_EQ(house->paintImage->GetSprite(), art.wallColorSprite[size_t(saved.bodyColor)]);
    EXPECT_EQ(house->windowImage[0]->GetSprite(), art.windowSprite[size_t(saved.doorWindowType[0])]);
    EXPECT_EQ(house->doorImage->GetSprite(), art.doorSprite[size_t(saved.doorWindowType[1])]);
    EXPECT_EQ(house->windowImage[1]->GetSprite(), art.windowSprite[size_t(saved.doorWindowType[2])]);
    // The record keeps the openings as window, door, window. With {1, 2, 0} the first window shows
    // hinge 1, the door hinge 2 and the second window hinge 0.
    ExpectHinge(house->windowHinge1GO, saved.doorWindowType[0], "window 0");
    ExpectHinge(house->doorHingeGO, saved.doorWindowType[1], "door");
    ExpectHinge(house->windowHinge2GO, saved.doorWindowType[2], "window 1");
    EXPECT_EQ(house->headImage->GetSprite(), art.headSprite[size_t(saved.headType)]);
    EXPECT_EQ(house->finImage->GetSprite(), art.finSprite[size_t(saved.finType)]);
    EXPECT_EQ(house->tailImage->GetSprite(), art.tailSprite[size_t(saved.tailType)]);
}

UserData::Level5 Built(int color, std::array<int, 3> openings, int head, int fin, int tail) {
    UserData::Level5 record;
    record.isPlayed = true;
    record.bodyColor = color;
    record.doorWindowType = openings;
    record.headType = head;
    record.finType = fin;
    record.tailType = tail;
    return record;
}

// Colour, first window, head and fin each take 0, 1 and 2 across the three records, so a can stuck
// on one picture fails somewhere.
INSTANTIATE_TEST_SUITE_P(Records, Lv5SavedCanTest,
                         ::testing::Values(Built(0, {0, 0, 0}, 0, 0, 0), Built(2, {1, 2, 0}, 1, 2, 0),
                                           Built(1, {2, 0, 1}, 2, 1, 2)));

TEST_F(Lv5CanHouseTest, BeforeTheLevelIsPlayedOnlyTheUnbuiltPlaceShows) {
    ASSERT_NO_FATAL_FAILURE(OpenPlayScene());
    // The choices are real ones that would show on a played can, so isPlayed alone decides the
    // outcome.
    Record() = Built(2, {1, 2, 0}, 1, 2, 0);
    Record().isPlayed = false;
    House()->SetObject();
    EXPECT_TRUE(On(House()->defaultObj));
    EXPECT_FALSE(On(House()->normalObj));
}

// Each finishing part goes into its own field and onto the can; the tail's session moves the can aside
// and puts it back where it stood when Next is pressed.
struct Finish {
    // Member pointers let one test body serve all three parts: field is read on the record, image
    // on the can and pictures on the sources.
    int session;
    int UserData::Level5::*field;
    engine::Ref<engine::Image> Lv5_CanHouse::*image;
    Level5::Lv5_SourcesSO::Sprites Level5::Lv5_SourcesSO::*pictures;
    bool movesTheCan;
};

class Lv5FinishTest : public Level5SceneTest, public ::testing::WithParamInterface<Finish> {};

TEST_P(Lv5FinishTest, TheDroppedStyleIsKeptAndShownAndTheCanEndsWhereItStood) {
    const Finish& part = GetParam();
    ASSERT_NO_FATAL_FAILURE(OpenAt(part.session));
    Level5::Lv5_Gameplay* script = Lv5();
    Lv5_FinishSession* session = part.session == 6 ? script->session6.Get()
                                 : part.session == 7 ? script->session7.Get()
                                                     : script->session8.Get();
    // Taken before waiting for the list, because the tail's session has already moved the can by
    // the time its options can be dragged.
    glm::vec3 stood = House()->GetTransform()->Position();
    ASSERT_NO_FATAL_FAILURE(WaitForList(session->styleList));
    EXPECT_EQ(House()->GetTransform()->Position() != stood, part.movesTheCan);
    // Option 2 must come back as 2 in the record and as the third sprite of the part's pictures.
    DropAt(session->styleObjs, 2, session->houseDashedLine->Position());
    EXPECT_EQ(Record().*part.field, 2);
    EXPECT_EQ(((*House()).*part.image)->GetSprite(), ((*script->sources).*part.pictures)[2]);
    ASSERT_TRUE(RunUntil([&] { return NextButton()->ActiveInHierarchy(); })) << "Next is offered";
    Seconds(0.5f);
    Tap(ScreenOf(NextButton()));
    ASSERT_TRUE(RunUntil([&] { return !Shows(session); })) << "the session closes";
    // After the head and the fin the next session begins at once; after the tail the level ends.
    if (!part.movesTheCan) return;
    Seconds(0.5f);
    // Compared within a small tolerance, since a position reached by moving may differ in the last
    // digits; depth is not checked.
    glm::vec3 at = House()->GetTransform()->Position();
    EXPECT_NEAR(at.x, stood.x, 0.001f);
    EXPECT_NEAR(at.y, stood.y, 0.001f);
}

INSTANTIATE_TEST_SUITE_P(
    Parts, Lv5FinishTest,
    ::testing::Values(
        Finish{6, &UserData::Level5::headType, &Lv5_CanHouse::headImage, &Level5::Lv5_SourcesSO::headSprite, false},
        Finish{7, &UserData::Level5::finType, &Lv5_CanHouse::finImage, &Level5::Lv5_SourcesSO::finSprite, false},
        Finish{8, &UserData::Level5::tailType, &Lv5_CanHouse::tailImage, &Level5::Lv5_SourcesSO::tailSprite, true}),
    [](const auto& info) { return "Session" + std::to_string(info.param.session); });

}  // namespace
}  // namespace level5test
