// The windmill as the menu shows it from the save record, and its roof as the straw is laid.
#include <array>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "src/levels/level2/Lv2_Fence.h"
#include "src/levels/level2/Lv2_Propeller.h"
#include "tests/game/levels/level2/Level2TestSupport.h"

namespace level2test {
namespace {

using Level2::Lv2_Windmill;

// Writes save records for the windmill, builds it with SetObject, and checks which parts show and
// which sprites they carry. Each test starts from a freshly opened play scene, where SetUp keeps
// the windmill pointer the tests share. The record has to be filled before SetObject runs, since
// the expected picture follows from what it holds at that call. The straw test leaves the record
// alone and drives the roof calls directly.
class Lv2WindmillTest : public Level2SceneTest {
protected:
    void SetUp() override {
        Level2SceneTest::SetUp();
        OpenPlayScene();
        windmill = Windmill();
        // A fatal failure in SetUp keeps gtest from running the test body, so the tests can use
        // windmill without a null check.
        ASSERT_NE(windmill, nullptr);
    }
    engine::Image* SailsImage() { return windmill->propeller->image->GetGameObject()->GetComponent<engine::Image>(); }
    const Level2::Lv2_SourcesSO& Sources() { return *windmill->sources; }

    Lv2_Windmill* windmill = nullptr;
};

TEST_F(Lv2WindmillTest, TheLevelManagerTiesTheScriptToTheWindmill) {
    EXPECT_EQ(Lv2()->windmill.Get(), Lv2Manager()->handmadeObj.Get());
    auto [bubble, demo] = Lv2Manager()->GetCharacterThinkSprite();
    EXPECT_EQ(bubble, Lv2()->sources->thinkDialogBg);
    EXPECT_EQ(demo, Lv2()->sources->demoObj);
    // The equality above would also hold for two nulls, so this makes sure there is a real object.
    EXPECT_NE(demo, nullptr);
}

TEST_F(Lv2WindmillTest, AnUnplayedRecordShowsOnlyTheUnbuiltPlace) {
    UserData::Level2& record = Record();
    record = {};
    // Choices are filled in but isPlayed is left as the reset gave it, so stored styles alone must
    // not make the windmill appear.
    record.bodyColor = 3;
    record.propellerType = 1;
    windmill->SetObject();
    EXPECT_TRUE(Shows(windmill->defaultObj.Get()));
    EXPECT_FALSE(Shows(windmill->normalObj.Get()));
    EXPECT_FALSE(windmill->propeller->Spinning());
}

TEST_F(Lv2WindmillTest, APlayedRecordShowsEveryChoiceAndTheSailsSpin) {
    struct Case {
        const char* name;
        int body, propeller, window, door;
        std::array<int, 3> fence0, fence1;
    };
    // Style 0 is a real choice, so the first case must show the first picture of each list, not an
    // empty place. The second case reuses the same windmill and so also checks that SetObject
    // replaces the earlier look.
    for (const Case& c :
         {Case{"all zero", 0, 0, 0, 0, {0, 0, 0}, {0, 0, 0}}, Case{"mixed", 5, 2, 1, 2, {2, 1, 0}, {0, 2, 1}}}) {
        SCOPED_TRACE(c.name);
        UserData::Level2& record = Record();
        record = {};
        record.isPlayed = true;
        record.bodyColor = c.body;
        record.propellerType = c.propeller;
        record.windowType = c.window;
        record.doorType = c.door;
        record.fence0 = c.fence0;
        record.fence1 = c.fence1;
        windmill->SetObject();

        EXPECT_FALSE(Shows(windmill->defaultObj.Get()));
        EXPECT_EQ(windmill->bodyImage->GetSprite(), Sources().houseColor[size_t(c.body)]);
        EXPECT_EQ(SailsImage()->GetSprite(), Sources().propeller[size_t(c.propeller)]);
        EXPECT_EQ(windmill->windowImage->GetSprite(), Sources().window[size_t(c.window)]);
        EXPECT_EQ(windmill->doorImage->GetSprite(), Sources().door[size_t(c.door)]);
        // The element type is spelled out because the pointers differ in type and a bare braced
        // list could not be deduced.
        for (const engine::Component* part : std::initializer_list<const engine::Component*>{
                 windmill->bodyImage.Get(), windmill->windowImage.Get(), windmill->doorImage.Get(),
                 windmill->propeller.Get(), windmill->fences[0].Get(), windmill->fences[1].Get()})
            EXPECT_TRUE(Shows(part)) << part->GetGameObject()->Path();
        EXPECT_TRUE(Shows(windmill->behindRoof.Get()));
        for (int i = 0; i < windmill->frontRoof->ChildCount(); ++i)
            EXPECT_TRUE(Shows(windmill->frontRoof->GetChild(i)->GetGameObject())) << "straw " << i;
        // In the mixed case board 0 must show fenceSprites[2] on fence 0 and fenceSprites[0] on
        // fence 1, so swapped fences or reversed boards would fail.
        for (int fence = 0; fence < 2; ++fence) {
            const std::array<int, 3>& styles = fence == 0 ? c.fence0 : c.fence1;
            const Level2::Lv2_Fence* shown = windmill->fences[size_t(fence)].Get();
            for (int board = 0; board < 3; ++board)
                EXPECT_EQ(shown->vertical[size_t(board)]->GetSprite(),
                          Sources().fenceSprites[size_t(styles[size_t(board)])])
                    << "fence " << fence << " board " << board;
        }
        EXPECT_TRUE(windmill->propeller->Spinning());
        // Stopping here also means the next case finds the sails at rest, and SetObject has to
        // start them again.
        windmill->StopAnim();
        EXPECT_FALSE(windmill->propeller->Spinning());
    }
}

TEST_F(Lv2WindmillTest, AStyleBeyondItsPicturesIsSkippedAndTheRestIsShown) {
    UserData::Level2& record = Record();
    record = {};
    record.isPlayed = true;
    // One index lies past the end and one below zero, so both bounds are tried.
    record.windowType = 7;
    record.doorType = -1;
    record.propellerType = 1;
    // The bad style sits in the middle: boards 0 and 2 must still get their pictures, so a bad
    // board may not end the loop over the others.
    record.fence1 = {1, 9, 2};
    windmill->SetObject();
    EXPECT_FALSE(Shows(windmill->windowImage.Get()));
    EXPECT_FALSE(Shows(windmill->doorImage.Get()));
    EXPECT_EQ(SailsImage()->GetSprite(), Sources().propeller[1]);
    const Level2::Lv2_Fence* fence = windmill->fences[1].Get();
    EXPECT_EQ(fence->vertical[0]->GetSprite(), Sources().fenceSprites[1]);
    EXPECT_EQ(fence->vertical[2]->GetSprite(), Sources().fenceSprites[2]);
}

TEST_F(Lv2WindmillTest, StrawLaidInOrderFillsTheRoofFromTheBottomPairUp) {
    windmill->SetNormal();
    windmill->SetRoofDefault();
    // Maps the laying order to the child index under frontRoof: the first two straws are children
    // 4 and 5, the last two are 0 and 1.
    const int expected[] = {4, 5, 2, 3, 0, 1};
    for (int order = 0; order < 6; ++order) {
        SCOPED_TRACE(order);
        windmill->ShowFrontRoof(order, false);
        for (int child = 0; child < 6; ++child) {
            bool lit = false;
            // A child is lit if it is among the first order + 1 entries. At order 2 that means 4,
            // 5 and 2 are lit while 0, 1 and 3 stay dark, so earlier straws must remain.
            for (int k = 0; k <= order; ++k) lit = lit || expected[k] == child;
            EXPECT_EQ(Shows(windmill->frontRoof->GetChild(child)->GetGameObject()), lit) << "child " << child;
        }
    }
    // Laying all the front straw does not bring up the back of the roof, which SetObject does show
    // for a played record.
    EXPECT_FALSE(Shows(windmill->behindRoof.Get()));
}

}  // namespace
}  // namespace level2test
