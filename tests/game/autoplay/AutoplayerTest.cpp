// The built-in player on the real game: from "Init" through the home screen, the menu and the preview,
// every session of the house with a garden and the photo, back to the menu; then the save file and a
// fresh run's menu. Each run of the engine is a run of the program: its own runtime, its own record
// read from the data folder.
#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "engine/sdk/AdsTestNetwork.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "src/autoplay/Autoplayer.h"
#include "src/core/GameTypes.h"
#include "src/core/save/BinaryDataManager.h"
#include "src/core/save/JsonTool.h"
#include "src/core/save/LocalData.h"
#include "src/core/save/LocalDataManager.h"
#include "src/gameplay/DragTo.h"
#include "src/gameplay/GameplayManager.h"
#include "src/gameplay/LevelGameplayBase.h"
#include "src/gameplay/ObjectHandmadeBase.h"
#include "src/levels/level0/Lv0_DecorLight.h"
#include "src/levels/level0/Lv0_Flower.h"
#include "src/levels/level0/Lv0_Gameplay.h"
#include "src/levels/level0/Lv0_House.h"
#include "src/levels/level0/Lv0_Mushroom.h"
#include "src/levels/level4/Lv4_EggHouse.h"
#include "src/ui/CustomButton.h"
#include "src/ui/menu/LevelViewMenu.h"
#include "src/ui/menu/MenuUIManager.h"
#include "tests/game/GameTestSupport.h"
#include "tests/game/ProgramRunTest.h"

namespace {

using autoplay::Autoplayer;

// The sessions of the house with a garden that take decorations, as the player numbers them.
constexpr int kDoorSession = 1;
constexpr int kWindowSession = 3;
constexpr int kFlowerSession = 5;
constexpr int kMushroomSession = 6;
constexpr int kLightSession = 7;
// The sessions of the egg house that take choices, as the player numbers them.
constexpr int kEggPaintSession = 3;
constexpr int kEggStickerSession = 4;
constexpr int kEggFirstDoorSession = 5;
constexpr int kEggBottomSession = 8;

class AutoplayerTest : public gametest::ProgramRunTest {
protected:
    AutoplayerTest() : ProgramRunTest("lb-autoplay-") {}

    // Lets the player play until the level's first session, the door, has begun.
    void PlayUntilTheDoorSession(Autoplayer& player) {
        auto doorSession = [] {
            GameplayManager* manager = GameplayManager::Instance();
            return manager && manager->currentLevelManager && manager->currentLevelManager->currentSession == 1;
        };
        for (int i = 0; i < 10000 && !doorSession(); ++i) {
            ASSERT_EQ(player.Tick(), Autoplayer::Status::Running) << player.Failure();
            Runtime().Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_TRUE(doorSession());
    }

    // Whether the player dropped option id at destination slot in session.
    static bool Dropped(const std::vector<Autoplayer::Drop>& drops, int session, const UserData::ObjectPos& entry) {
        return std::any_of(drops.begin(), drops.end(), [&](const Autoplayer::Drop& d) {
            return d.session == session && d.option == entry.id && d.destination == entry.posOrder;
        });
    }

    // Whether slot posOrder of area holds a decoration of type T.
    template <class T>
    static bool Holds(const engine::Ref<engine::Transform>& area, int posOrder) {
        if (!area || posOrder < 0 || posOrder >= area->ChildCount()) return false;
        engine::Transform* slot = area->GetChild(posOrder);
        for (int i = 0; i < slot->ChildCount(); ++i)
            if (slot->GetChild(i)->GetGameObject()->GetComponent<T>()) return true;
        return false;
    }
};

TEST_F(AutoplayerTest, PlaysTheHouseFromInitBackToTheMenuAndAFreshRunShowsItAsBuilt) {
    engine::Runtime& first = Start();
    Autoplayer player(first, {0, 11});
    ASSERT_EQ(player.Run(), 0) << player.Failure();
    EXPECT_EQ(Scene(), "MenuScreen");
    const std::vector<Autoplayer::Drop> drops = player.Drops();
    for (int session : {kDoorSession, kWindowSession, kFlowerSession, kMushroomSession, kLightSession})
        EXPECT_NE(LastDrop(drops, session), -1) << "a drop in session " << session;
    // The second session asks for an interstitial; the player got past it by its close button.
    const auto& shown = engine::sdk::AdsTestNetwork::Shared().Impressions();
    EXPECT_TRUE(std::any_of(shown.begin(), shown.end(), [](const engine::sdk::AdsInfo& ad) {
        return ad.format == engine::sdk::AdFormat::Interstitial;
    }));
    Quit();

    // The file holds the played house with exactly the choices the player made.
    std::optional<UserData> saved = SavedRecord();
    ASSERT_TRUE(saved);
    const UserData::Level0& house = saved->level0;
    EXPECT_TRUE(house.isPlayed);
    EXPECT_EQ(house.doorStyle, LastDrop(drops, kDoorSession));
    EXPECT_EQ(house.windowStyle, LastDrop(drops, kWindowSession));
    EXPECT_FALSE(house.mushrooms.empty() && house.flowers.empty());
    EXPECT_FALSE(house.lights.empty());
    for (const auto& [session, entries] : {std::pair{kFlowerSession, house.flowers},
                                           {kMushroomSession, house.mushrooms},
                                           {kLightSession, house.lights}}) {
        for (const UserData::ObjectPos& entry : entries)
            EXPECT_TRUE(Dropped(drops, session, entry))
                << "session " << session << ": " << entry.id << " at " << entry.posOrder;
    }

    // A fresh run's menu builds island 0's house from the file: a mushroom takes its slot over a flower.
    // It goes on from the home screen, as the first run did: the first scene moves there by itself.
    MenuUIManager* menu = MenuOfAFreshRun();
    ASSERT_NE(menu, nullptr);
    auto* shownHouse = dynamic_cast<Level0::Lv0_House*>(menu->levelViews[0]->_objectHandmade.Get());
    ASSERT_NE(shownHouse, nullptr);
    ASSERT_NE(shownHouse->sources, nullptr);
    EXPECT_TRUE(shownHouse->houseImage->ActiveInHierarchy());
    EXPECT_EQ(shownHouse->doorImage->GetSprite(), shownHouse->sources->doorSprites[size_t(house.doorStyle)]);
    EXPECT_EQ(shownHouse->windowImage->GetSprite(), shownHouse->sources->windowSprites[size_t(house.windowStyle)]);
    for (const UserData::ObjectPos& light : house.lights)
        EXPECT_TRUE(Holds<Level0::Lv0_DecorLight>(shownHouse->decorsArea, light.posOrder)) << light.posOrder;
    for (const UserData::ObjectPos& mushroom : house.mushrooms)
        EXPECT_TRUE(Holds<Level0::Lv0_Mushroom>(shownHouse->treeArea, mushroom.posOrder)) << mushroom.posOrder;
    for (const UserData::ObjectPos& flower : house.flowers) {
        bool covered = std::any_of(house.mushrooms.begin(), house.mushrooms.end(),
                                   [&](const UserData::ObjectPos& m) { return m.posOrder == flower.posOrder; });
        EXPECT_EQ(Holds<Level0::Lv0_Flower>(shownHouse->treeArea, flower.posOrder), !covered) << flower.posOrder;
    }
}

// When the game stops offering what the player needs, it gives up naming where it was.
TEST_F(AutoplayerTest, GivesUpNamingTheSessionAndTheStepWhenItCannotGoOn) {
    engine::Runtime& runtime = Start();
    engine::sdk::AdsTestNetwork::Shared().SetScript({0.0, 0.0, 0.0});
    Autoplayer player(runtime, {0, 5});
    ASSERT_NO_FATAL_FAILURE(PlayUntilTheDoorSession(player));
    // The Next button never comes back: the door session cannot end.
    engine::GameObject* next = GameplayManager::Instance()->nextBtn->GetGameObject();
    runtime.GetWorld().Destroy(next);

    EXPECT_EQ(player.Run(), 1);
    EXPECT_NE(player.Failure().find("session 1 (door style)"), std::string::npos) << player.Failure();
    EXPECT_NE(player.Failure().find("step 'wait for the Next button after the door style drops': nothing to do"),
              std::string::npos)
        << player.Failure();
    EXPECT_FALSE(player.Drops().empty());

    // A level number past the six homes: no plan will ever come for it.
    Autoplayer unknown(runtime, {9, 0});
    EXPECT_EQ(unknown.Run(), 1);
    EXPECT_NE(unknown.Failure().find("does not know level 9"), std::string::npos) << unknown.Failure();
}

// The player drags from whatever controller is live, not only the option lists, and leaves alone an
// option that something above it (a rewarded-ad lock) takes the presses of.
TEST_F(AutoplayerTest, DragsFromEveryLiveControllerAndNeverFromACoveredOption) {
    engine::Runtime& runtime = Start();
    Autoplayer player(runtime, {0, 3});
    ASSERT_NO_FATAL_FAILURE(PlayUntilTheDoorSession(player));
    auto* script = dynamic_cast<Level0::Lv0_Gameplay*>(GameplayManager::Instance()->currentLevelManager->gameplayObj.Get());
    ASSERT_NE(script, nullptr);
    engine::World& world = runtime.GetWorld();
    // Door options 0 and 1 are covered, each by an overlay with a trigger of its own.
    for (int covered : {0, 1}) {
        engine::GameObject* option = script->styleDoorObjs[size_t(covered)]->GetGameObject();
        engine::RectTransform* lock = world.CreateGameObject("Lock", option->GetTransform(), true)->GetRectTransform();
        lock->SetSizeDelta(option->GetRectTransform()->SizeDelta());
        lock->GetGameObject()->AddComponent<engine::Image>();
        lock->GetGameObject()->AddComponent<engine::EventTrigger>();
    }
    // A part with a controller made outside any option list, on top of everything.
    engine::Transform* canvas = world.Find("Canvas")->GetTransform();
    engine::RectTransform* part = world.CreateGameObject("Part", canvas, true)->GetRectTransform();
    part->SetAnchoredPosition({-600, 300});
    part->SetSizeDelta({150, 150});
    part->GetGameObject()->AddComponent<engine::Image>();
    auto* trigger = part->GetGameObject()->AddComponent<engine::EventTrigger>();
    engine::RectTransform* place = world.CreateGameObject("Place", canvas, true)->GetRectTransform();
    place->SetAnchoredPosition({-600, -150});
    place->SetSizeDelta({300, 300});
    DragTo loose({trigger}, place, {});
    bool placed = false;
    loose.OnPointerUp = [&](int, bool success, int) {
        placed = placed || success;
        loose.isLock = success;
    };

    ASSERT_EQ(player.Run(), 0) << player.Failure();
    EXPECT_TRUE(placed);
    std::vector<int> doors;
    for (const Autoplayer::Drop& drop : player.Drops())
        if (drop.session == kDoorSession) doors.push_back(drop.option);
    ASSERT_GE(doors.size(), 2u) << "the part first, then the door list";
    doors.erase(doors.begin());
    EXPECT_EQ(doors, std::vector<int>(doors.size(), 2)) << "only the door that is not covered";
    EXPECT_EQ(LocalDataManager::Instance()->userData.level0.doorStyle, 2);
}

// The egg house: the paint, the stickers in the order they were placed, each door and the bottom.
TEST_F(AutoplayerTest, PlaysTheEggFromInitBackToTheMenuAndAFreshRunShowsItAsBuilt) {
    std::optional<std::vector<Autoplayer::Drop>> played = PlayToTheMenu(4, 21);
    ASSERT_TRUE(played);
    const std::vector<Autoplayer::Drop>& drops = *played;

    std::optional<UserData> saved = SavedRecord();
    ASSERT_TRUE(saved);
    const UserData::Level4& egg = saved->level4;
    EXPECT_TRUE(egg.isPlayed);
    EXPECT_EQ(egg.bodyColor, LastDrop(drops, kEggPaintSession));
    for (int door = 0; door < 3; ++door)
        EXPECT_EQ(egg.doorType[size_t(door)], LastDrop(drops, kEggFirstDoorSession + door)) << door;
    EXPECT_EQ(egg.bottomType, LastDrop(drops, kEggBottomSession));
    std::vector<int> stuck;
    for (const Autoplayer::Drop& d : drops)
        if (d.session == kEggStickerSession) stuck.push_back(d.option);
    std::vector<int> savedIds;
    for (const UserData::ObjectPos2& sticker : egg.listStickers) savedIds.push_back(sticker.id);
    EXPECT_EQ(savedIds, stuck) << "one sticker saved per drop, in order";

    // A fresh run's menu builds island 4's egg from the file, its stickers where they were placed.
    MenuUIManager* menu = MenuOfAFreshRun();
    ASSERT_NE(menu, nullptr);
    auto* shown = dynamic_cast<Level4::Lv4_EggHouse*>(menu->levelViews[4]->_objectHandmade.Get());
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->normalObj->ActiveInHierarchy());
    EXPECT_FALSE(shown->defaultObj->ActiveSelf());
    EXPECT_EQ(shown->paintImage->GetSprite(), shown->sources->eggSprite[size_t(egg.bodyColor)]);
    for (int door = 0; door < 3; ++door)
        EXPECT_EQ(shown->doorsImage[size_t(door)]->GetSprite(),
                  shown->sources->doorSprite[size_t(egg.doorType[size_t(door)])])
            << door;
    EXPECT_EQ(shown->bottomImage[1]->GetSprite(), shown->sources->bottomFontSprite[size_t(egg.bottomType)]);
    ASSERT_EQ(shown->Stickers().size(), egg.listStickers.size());
    for (size_t i = 0; i < egg.listStickers.size(); ++i) {
        glm::vec3 at = shown->Stickers()[i]->GetTransform()->LocalPosition();
        EXPECT_FLOAT_EQ(at.x, egg.listStickers[i].posX) << i;
        EXPECT_FLOAT_EQ(at.y, egg.listStickers[i].posY) << i;
    }
}

}  // namespace
