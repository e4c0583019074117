// The ice house as the menu shows it after the level, and the top rows that build themselves.
#include <array>
#include <string>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "src/levels/level3/Lv3_Brick.h"
#include "tests/game/levels/level3/Level3TestSupport.h"

namespace level3test {
namespace {

using Level3::Lv3_Brick;
using Level3::Lv3_IceHouse;

// Checks the ice house unplayed, rebuilt from a played record, and while its upper rows build
// themselves. In the first two tests data runs from the record to the house: the record is
// written, then SetObject shows it. The last test runs the other way, as SetAutoBrick stores the
// styles it picks and the sprites are compared with them.
class Lv3HouseTest : public Level3SceneTest {
protected:
    // A null reference counts as hidden, and so does an active object under an inactive parent.
    bool Shows(const engine::Component* c) const { return c && c->GetGameObject()->ActiveInHierarchy(); }
    // Compares x and y only, within 0.001 world units; a difference in depth is ignored.
    static bool At(const engine::Component* c, const engine::Component* place) {
        return glm::length(glm::vec2(c->GetTransform()->Position() - place->GetTransform()->Position())) < 1e-3f;
    }
};

TEST_F(Lv3HouseTest, BeforeTheLevelIsPlayedTheMenuShowsOnlyThePlaceToBuild) {
    Lv3_IceHouse* house = House();
    Record().isPlayed = false;
    house->SetObject();
    EXPECT_TRUE(house->defaultObj->ActiveSelf());
    for (const engine::Component* part : {static_cast<const engine::Component*>(house->brickTrans.Get()),
                                          static_cast<const engine::Component*>(house->doorImage.Get()),
                                          static_cast<const engine::Component*>(house->chairImage.Get())})
        EXPECT_FALSE(Shows(part)) << part->GetGameObject()->Name();
}

TEST_F(Lv3HouseTest, ThePlayedHouseShowsEveryBrickItsCreamPressedAndTheShadows) {
    Lv3_IceHouse* house = House();
    const Level3::Lv3_SourcesSO& sources = *house->sources;
    UserData::Level3& record = Record();
    record.isPlayed = true;
    // No two neighbouring bricks share a style, so reading the entry one place off would fail the
    // sprite check.
    record.brickType = {0, 1, 2, 0, 1, 2, 0, 2, 1, 2};
    record.doorType = 2;
    record.statueType = 1;
    record.chairType = 2;
    house->SetObject();
    EXPECT_FALSE(house->defaultObj->ActiveSelf());
    for (int i = 0; i < Lv3_IceHouse::kBricks; ++i) {
        SCOPED_TRACE("brick " + std::to_string(i));
        Lv3_Brick* brick = house->Brick(i);
        ASSERT_TRUE(Shows(brick));
        EXPECT_EQ(brick->image->GetSprite(), sources.ice_Cream[size_t(record.brickType[size_t(i)])]);
        // The top brick has nothing on it; every other cream lies pressed under the brick above.
        bool top = i == Lv3_IceHouse::kBricks - 1;
        EXPECT_EQ(Shows(brick->cream.Get()), !top);
        if (top) continue;
        EXPECT_EQ(brick->cream->GetSprite(), sources.creamLastFrame);
        // No frame passes after SetObject, so the cream must be put in its final place at once,
        // not moved there by an animation.
        EXPECT_TRUE(At(brick->cream.Get(), brick->cream1Pos.Get()));
    }
    EXPECT_TRUE(Shows(house->shadow.Get()));
    // An active shadow could still be transparent, so its alpha is checked too.
    EXPECT_FLOAT_EQ(house->shadow->GetColor().a, 1);
    EXPECT_TRUE(Shows(house->statueShadow.Get()));
    EXPECT_EQ(house->doorImage->GetSprite(), sources.doorImage[2]);
    EXPECT_EQ(house->statueImage->GetSprite(), sources.statueImage[1]);
    EXPECT_EQ(house->chairImage->GetSprite(), sources.chairImage[2]);
    EXPECT_TRUE(house->snowImage->ActiveInHierarchy());
    EXPECT_TRUE(house->waterHole->ActiveInHierarchy());
}

TEST_F(Lv3HouseTest, TheTopRowsKeepTheStylesTheyDrewInTheRecord) {
    Lv3_IceHouse* house = House();
    house->DeactiveAll();
    house->SetupBricks();
    // With -1 everywhere, any valid style found later must have been written by SetAutoBrick.
    Record().brickType.fill(-1);
    int built = 0;
    house->SetAutoBrick([&] { ++built; });
    Seconds(2.5f);
    // The callback must have come within the 2.5 seconds, and not once per brick or row.
    EXPECT_EQ(built, 1);
    for (int i = Lv3_IceHouse::kSecondRowEnd; i < Lv3_IceHouse::kBricks; ++i) {
        SCOPED_TRACE("brick " + std::to_string(i));
        int style = Record().brickType[size_t(i)];
        // Fatal, because style is used as an index into ice_Cream below and a leftover -1 would
        // read out of range.
        ASSERT_GE(style, 0);
        ASSERT_LT(style, 3);
        EXPECT_TRUE(Shows(house->Brick(i)));
        EXPECT_EQ(house->Brick(i)->image->GetSprite(), house->sources->ice_Cream[size_t(style)]);
    }
    EXPECT_TRUE(Shows(house->shadow.Get()));
}

}  // namespace
}  // namespace level3test
