/*
 * Opens the play scene and checks how the house places, replaces and restores its decorations. The
 * tests plant through the house's setters or through the saved record, then compare what hangs
 * under a slot with the sprites the house draws from. Where one decoration replaces another, the
 * pools' lists of current objects are checked as well, since the slot and the pool must agree. The
 * record has to be filled in before SetObject, which turns it into visible parts.
 */
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "src/levels/level0/Lv0_DecorLight.h"
#include "src/levels/level0/Lv0_Flower.h"
#include "src/levels/level0/Lv0_Mushroom.h"
#include "tests/game/levels/level0/Level0TestSupport.h"

namespace level0test {
namespace {

using Level0::Lv0_DecorLight;
using Level0::Lv0_Flower;
using Level0::Lv0_Mushroom;

class Lv0HouseTest : public Level0SceneTest {
protected:
    void SetUp() override {
        Level0SceneTest::SetUp();
        OpenPlayScene();
        house = House();
        ASSERT_NE(house, nullptr);
    }
    engine::Transform* GardenSlot(int k) const { return house->treeArea->GetChild(k); }
    // The slot's one decoration (its sparkles aside), or null.
    static engine::GameObject* OnlyDecoration(engine::Transform* slot) {
        std::vector<engine::GameObject*> found;
        for (int i = 0; i < slot->ChildCount(); ++i) {
            engine::GameObject* child = slot->GetChild(i)->GetGameObject();
            if (child->GetComponent<Lv0_Flower>() || child->GetComponent<Lv0_Mushroom>() ||
                child->GetComponent<Lv0_DecorLight>())
                found.push_back(child);
        }
        // EXPECT is used because gtest's ASSERT macros cannot stand in a function that returns a
        // value. With no decoration the result is null, so callers check it before use.
        EXPECT_EQ(found.size(), 1u) << "a slot holds one decoration";
        return found.empty() ? nullptr : found.front();
    }
    // Asks about the whole hierarchy, so an active object under a hidden parent does not count as
    // shown; null counts as hidden.
    bool Shows(engine::GameObject* obj) const { return obj && obj->ActiveInHierarchy(); }

    Level0::Lv0_House* house = nullptr;
};

TEST_F(Lv0HouseTest, TheLevelManagerTiesTheScriptToTheHouse) {
    ASSERT_NE(Lv0(), nullptr);
    EXPECT_EQ(Lv0()->house.Get(), Lv0Manager()->handmadeObj.Get());
    auto [bubble, demo] = Lv0Manager()->GetCharacterThinkSprite();
    EXPECT_EQ(bubble, house->sources->thinkDialogBg);
    EXPECT_EQ(demo, house->sources->demoObj);
    // The equality above would also hold with both sides null.
    EXPECT_NE(demo, nullptr);
}

TEST_F(Lv0HouseTest, AGardenSlotShowsOnlyTheLatestDecoration) {
    struct Case {
        const char* name;
        bool mushroomFirst;
    };
    for (Case c : {Case{"mushroom over flower", false}, Case{"flower over mushroom", true}}) {
        SCOPED_TRACE(c.name);
        if (c.mushroomFirst) {
            // The first argument picks the sprite and the second the slot: sprite 2 in slot 1
            // here.
            house->SetMushroom(2, 1, true);
            house->SetFlower(1, 1, true);
        } else {
            house->SetFlower(1, 1, true);
            house->SetMushroom(2, 1, true);
        }
        engine::GameObject* shown = OnlyDecoration(GardenSlot(1));
        ASSERT_NE(shown, nullptr);
        if (c.mushroomFirst) {
            ASSERT_NE(shown->GetComponent<Lv0_Flower>(), nullptr);
            EXPECT_EQ(shown->GetComponent<Lv0_Flower>()->body->GetSprite(), house->sources->flowerSprites[1]);
            // The replaced decoration must also leave its own pool's current list, not just the
            // slot.
            EXPECT_TRUE(house->flowerPool->listCurrent.size() == 1 && house->mushroomPool->listCurrent.empty());
        } else {
            ASSERT_NE(shown->GetComponent<Lv0_Mushroom>(), nullptr);
            EXPECT_EQ(shown->GetComponent<Lv0_Mushroom>()->body->GetSprite(), house->sources->mushroomSprites[2]);
            EXPECT_TRUE(house->mushroomPool->listCurrent.size() == 1 && house->flowerPool->listCurrent.empty());
        }
        EXPECT_TRUE(Shows(shown));
        // Returned decorations wait, hidden, under the pool's parent.
        EXPECT_FALSE(house->availableObjTrans->GetGameObject()->ActiveInHierarchy());
        // Both orders use slot 1 of the same house, so the first case is cleared away before the
        // second.
        house->flowerPool->RemoveAllCurrentObj();
        house->mushroomPool->RemoveAllCurrentObj();
    }
}

TEST_F(Lv0HouseTest, ASlotPastTheLastIsIgnoredByEveryKind) {
    int gardenSlots = house->treeArea->ChildCount();
    int lightSlots = house->decorsArea->ChildCount();
    // With n slots the valid indexes are 0 to n - 1, so the count itself is the first one past the
    // end.
    house->SetFlower(0, gardenSlots, true);
    house->SetMushroom(0, gardenSlots, true);
    house->SetDecorLight(0, lightSlots, true);
    house->SetFlower(0, -1, true);
    // A pool that does not exist passes too, as it holds nothing.
    for (auto* pool : {house->flowerPool.get(), house->mushroomPool.get(), house->decorPool.get()})
        EXPECT_TRUE(!pool || pool->listCurrent.empty());
}

TEST_F(Lv0HouseTest, DropDestinationsAreTheSlotsWorldPositionsInOrder) {
    std::vector<glm::vec2> garden = house->TreePos();
    ASSERT_EQ(int(garden.size()), house->treeArea->ChildCount());
    // Entry k of the list has to mean slot k, since SetFlower and SetMushroom address the slots by
    // that number.
    for (int k = 0; k < int(garden.size()); ++k)
        EXPECT_EQ(garden[size_t(k)], glm::vec2(GardenSlot(k)->Position())) << "slot " << k;
    std::vector<glm::vec2> lights = house->DecorLightPos();
    ASSERT_FALSE(lights.empty());
    EXPECT_EQ(lights.back(), glm::vec2(house->decorsArea->GetChild(house->decorsArea->ChildCount() - 1)->Position()));
}

TEST_F(Lv0HouseTest, SetObjectShowsTheSavedChoicesOnlyOnceTheLevelWasPlayed) {
    UserData::Level0& record = Record();
    record.doorStyle = 2;
    record.windowStyle = 1;
    // Each pair is sprite, then slot, as in the setters: {0, 3} is sprite 0 in slot 3.
    record.mushrooms = {{1, 0}, {0, 3}};
    record.flowers = {{2, 0}};
    record.lights = {{1, 2}};

    // The record is already filled in, so the flag alone keeps the choices hidden.
    record.isPlayed = false;
    house->SetObject();
    EXPECT_TRUE(Shows(house->defaultObj.Get()));
    EXPECT_FALSE(Shows(house->houseImage.Get()));
    EXPECT_FALSE(Shows(house->treeArea->GetGameObject()));
    EXPECT_FALSE(Shows(house->decorsArea->GetGameObject()));

    record.isPlayed = true;
    // The same house is set a second time, so this call has to undo the first: hide the default
    // and show the saved parts.
    house->SetObject();
    EXPECT_FALSE(Shows(house->defaultObj.Get()));
    EXPECT_TRUE(Shows(house->doorImage->GetGameObject()));
    EXPECT_EQ(house->doorImage->GetSprite(), house->sources->doorSprites[2]);
    EXPECT_EQ(house->windowImage->GetSprite(), house->sources->windowSprites[1]);
    // Slot 0 is in both lists: the mushroom, planted later in play, wins.
    engine::GameObject* slot0 = OnlyDecoration(GardenSlot(0));
    ASSERT_NE(slot0, nullptr);
    ASSERT_NE(slot0->GetComponent<Lv0_Mushroom>(), nullptr);
    EXPECT_EQ(slot0->GetComponent<Lv0_Mushroom>()->body->GetSprite(), house->sources->mushroomSprites[1]);
    engine::GameObject* slot3 = OnlyDecoration(GardenSlot(3));
    ASSERT_NE(slot3, nullptr);
    EXPECT_EQ(slot3->GetComponent<Lv0_Mushroom>()->body->GetSprite(), house->sources->mushroomSprites[0]);
    engine::GameObject* light = OnlyDecoration(house->decorsArea->GetChild(2));
    ASSERT_NE(light, nullptr);
    EXPECT_EQ(light->GetComponent<Lv0_DecorLight>()->body->GetSprite(), house->sources->decorSprites[1]);
    EXPECT_TRUE(Shows(light));
}

TEST_F(Lv0HouseTest, LightsSwingUntilStopAnim) {
    house->SetDecorLight(0, 1, false);
    engine::GameObject* lamp = OnlyDecoration(house->decorsArea->GetChild(1));
    ASSERT_NE(lamp, nullptr);
    Lv0_DecorLight* light = lamp->GetComponent<Lv0_DecorLight>();
    auto angle = [light] { return light->wire->LocalEulerAngles().z; };
    float before = angle();
    Seconds(0.5f);
    EXPECT_NE(angle(), before) << "the wire swings";
    house->StopAnim();
    // Read right after StopAnim with no frame between, so the exact comparison below allows no
    // further movement at all.
    float stopped = angle();
    Seconds(0.5f);
    EXPECT_EQ(angle(), stopped);
}

}  // namespace
}  // namespace level0test
