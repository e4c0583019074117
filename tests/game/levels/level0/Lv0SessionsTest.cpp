#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "src/core/save/BinaryDataManager.h"
#include "src/core/save/JsonTool.h"
#include "src/core/save/LocalData.h"
#include "src/gameplay/tools/HammerControl.h"
#include "src/levels/level0/Lv0_Flower.h"
#include "src/levels/level0/Lv0_Minigame0.h"
#include "src/levels/level0/Lv0_Minigame1.h"
#include "src/levels/level0/Lv0_MinigameDialog.h"
#include "src/levels/level0/Lv0_Mushroom.h"
#include "tests/game/levels/level0/Level0TestSupport.h"

namespace level0test {
namespace {

using Entries = std::vector<UserData::ObjectPos>;

class Lv0SessionsTest : public Level0SceneTest {
protected:
    // Waits until the list has popped in and its options can be dragged.
    void WaitForList(const engine::Ref<engine::GameObject>& list) {
        ASSERT_TRUE(RunUntil([&] { return list && list->ActiveInHierarchy(); })) << "the list opens";
        Seconds(1);
    }
    glm::vec2 OptionAt(const std::vector<engine::Ref<engine::EventTrigger>>& options, int k) {
        return ScreenOf(options[size_t(k)]->GetGameObject());
    }
    void DropOn(const std::vector<engine::Ref<engine::EventTrigger>>& options, int k, glm::vec2 worldTarget) {
        Drag(OptionAt(options, k), ScreenOf(glm::vec3(worldTarget, 0)));
        Frames(2);
    }
    void DropOn(const std::vector<engine::Ref<engine::EventTrigger>>& options, int k, engine::Component* target) {
        DropOn(options, k, glm::vec2(target->GetTransform()->Position()));
    }
    bool NextShown() { return NextButton()->ActiveInHierarchy(); }
    void PressNext() {
        ASSERT_TRUE(RunUntil([&] { return NextShown(); }, 120)) << "the Next button shows";
        Seconds(0.6f);
        Tap(ScreenOf(NextButton()));
    }

    // The close-ups open over the middle of the screen, where every press lands.
    glm::vec2 Middle() { return ScreenOf(glm::vec3(0, 0, 0)); }
    // Holds the wrench on each screw until it is in, then waits for the close-up to go.
    void PlayScrewing() {
        Level0::Lv0_Minigame0* door = Lv0()->dialogMiniGames->minigame0.Get();
        ASSERT_TRUE(RunUntil([&] { return door->GetGameObject()->ActiveInHierarchy(); })) << "the door close-up";
        for (int i = 0; i < static_cast<int>(door->screwsControl.size()); ++i) {
            ASSERT_TRUE(RunUntil([&] { return door->Holdable(); })) << "screw " << i;
            runtime.Events().QueuePointerDown(Middle());
            ASSERT_TRUE(RunUntil([&] { return door->CurrentPos() == i + 1; })) << "screw " << i;
            runtime.Events().QueuePointerUp(Middle());
            Frames(1);
        }
    }
    // Taps the hammer until every nail is in.
    void PlayNailing() {
        Level0::Lv0_Minigame1* window = Lv0()->dialogMiniGames->minigame1.Get();
        ASSERT_TRUE(RunUntil([&] { return window->GetGameObject()->ActiveInHierarchy(); })) << "the window close-up";
        for (int i = 0; i < static_cast<int>(window->nailsControl.size()); ++i) {
            ASSERT_TRUE(RunUntil([&] {
                if (window->CurrentPos() > i) return true;
                if (window->Clickable() && !window->hammerControl->IsDoing()) Tap(Middle());
                return false;
            })) << "nail " << i;
        }
    }
    // Draws one frame and writes it to /tmp, to look at the level.
    void SaveShot(const std::string& name) {
        runtime.Step(true);
        EXPECT_TRUE(runtime.SaveScreenshot("/tmp/lb-level0-" + name + ".png")) << name;
    }
    // The flowers and mushrooms in garden slot k (a sparkle may stand there too).
    static std::vector<engine::GameObject*> GardenDecorations(Level0::Lv0_House* house, int slot) {
        std::vector<engine::GameObject*> found;
        engine::Transform* place = house->treeArea->GetChild(slot);
        for (int i = 0; i < place->ChildCount(); ++i) {
            engine::GameObject* child = place->GetChild(i)->GetGameObject();
            if (child->GetComponent<Level0::Lv0_Flower>() || child->GetComponent<Level0::Lv0_Mushroom>()) {
                found.push_back(child);
            }
        }
        return found;
    }
    static UserData::Level0 SavedRecord() {
        std::optional<UserData> saved =
            JsonTool::DeserializeObject<UserData>(BinaryDataManager<LocalData>::LoadData().data[0]);
        return saved ? saved->level0 : UserData::Level0{};
    }
};

TEST_F(Lv0SessionsTest, TheDoorIsWrittenAtEachSuccessfulDropAndTheScrewingLeadsToTheWindow) {
    UserData::Level0& record = Record();
    record.doorStyle = 2;
    OpenPlayScene();
    Level0::Lv0_Gameplay* script = Lv0();
    ASSERT_NE(script, nullptr);
    Level0::Lv0_House* house = House();

    // A drop outside writes nothing, hides the outline and keeps Next hidden.
    WaitForList(script->styleDoorList);
    DropOn(script->styleDoorObjs, 1, glm::vec2(house->GetTransform()->Position()) + glm::vec2(0, 2000));
    EXPECT_EQ(record.doorStyle, 2);
    EXPECT_FALSE(NextShown());
    EXPECT_FALSE(script->doorFrame->GetGameObject()->ActiveSelf());

    // Each drop on the door place fits that style at once; a later one changes it again.
    for (int style : {1, 0}) {
        SCOPED_TRACE(style);
        DropOn(script->styleDoorObjs, style, script->doorFrame.Get());
        EXPECT_EQ(record.doorStyle, style);
        EXPECT_EQ(house->doorImage->GetSprite(), house->sources->doorSprites[size_t(style)]);
        EXPECT_TRUE(house->doorImage->GetGameObject()->ActiveInHierarchy());
        EXPECT_FALSE(script->doorFrame->GetGameObject()->ActiveSelf());
    }
    EXPECT_FALSE(record.isPlayed);

    // Next closes the door list and opens the screwing; the window list waits for it to end.
    PressNext();
    ASSERT_NO_FATAL_FAILURE(PlayScrewing());
    EXPECT_FALSE(script->styleWindowList->ActiveSelf());
    WaitForList(script->styleWindowList);
    EXPECT_FALSE(script->styleDoorList->ActiveSelf());
    EXPECT_FALSE(script->dialogMiniGames->obj->ActiveSelf());
}

// A replay of a played level: the old decorations are dropped as their sessions begin, every new
// choice is written at its drop, and the end marks the level played and saves it.
TEST_F(Lv0SessionsTest, AReplayRewritesEveryChoiceAndSavesThePlayedHouse) {
    UserData::Level0& record = Record();
    record.isPlayed = true;
    record.flowers = {{0, 0}, {1, 4}};
    record.mushrooms = {{2, 3}};
    record.lights = {{1, 1}};
    OpenPlayScene();
    Level0::Lv0_Gameplay* script = Lv0();
    ASSERT_NE(script, nullptr);
    Level0::Lv0_House* house = House();
    Seconds(0.5f);
    SaveShot("intro");

    WaitForList(script->styleDoorList);
    DropOn(script->styleDoorObjs, 0, script->doorFrame.Get());
    PressNext();
    ASSERT_NO_FATAL_FAILURE(PlayScrewing());

    WaitForList(script->styleWindowList);
    for (int style : {2, 1}) {
        SCOPED_TRACE(style);
        DropOn(script->styleWindowObjs, style, script->window0Frame.Get());
        EXPECT_EQ(record.windowStyle, style);
        EXPECT_EQ(house->windowImage->GetSprite(), house->sources->windowSprites[size_t(style)]);
    }
    PressNext();
    ASSERT_NO_FATAL_FAILURE(PlayNailing());

    // Flowers: a second flower on the same slot replaces the first, in the house and in the record.
    WaitForList(script->flowerList);
    EXPECT_EQ(record.flowers, Entries{});
    std::vector<glm::vec2> garden = house->TreePos();
    DropOn(script->flowerObjs, 0, garden[1]);
    DropOn(script->flowerObjs, 2, garden[1]);
    EXPECT_EQ(record.flowers, (Entries{{2, 1}}));
    std::vector<engine::GameObject*> inSlot = GardenDecorations(house, 1);
    ASSERT_EQ(inSlot.size(), 1u);
    ASSERT_NE(inSlot[0]->GetComponent<Level0::Lv0_Flower>(), nullptr);
    EXPECT_EQ(inSlot[0]->GetComponent<Level0::Lv0_Flower>()->body->GetSprite(), house->sources->flowerSprites[2]);
    SaveShot("garden");
    PressNext();

    // Mushrooms: one dropped over the flower takes its slot in the house; both choices stay recorded.
    WaitForList(script->mushroomList);
    EXPECT_EQ(record.mushrooms, Entries{});
    DropOn(script->mushroomObjs, 1, garden[1]);
    EXPECT_EQ(record.mushrooms, (Entries{{1, 1}}));
    EXPECT_EQ(record.flowers, (Entries{{2, 1}}));
    inSlot = GardenDecorations(house, 1);
    ASSERT_EQ(inSlot.size(), 1u);
    EXPECT_NE(inSlot[0]->GetComponent<Level0::Lv0_Mushroom>(), nullptr);
    EXPECT_FALSE(script->flowerList->ActiveSelf());
    PressNext();

    // Lights: each hangs in the light slot it is dropped on.
    WaitForList(script->decorList);
    EXPECT_EQ(record.lights, Entries{});
    std::vector<glm::vec2> hooks = house->DecorLightPos();
    DropOn(script->decorObjs, 2, hooks[0]);
    DropOn(script->decorObjs, 0, hooks[2]);
    EXPECT_EQ(record.lights, (Entries{{2, 0}, {0, 2}}));
    SaveShot("lights");
    PressNext();

    // The end marks the level played and writes the record to the save file.
    ASSERT_TRUE(RunUntil([&] { return !script->decorList->ActiveSelf(); }));
    EXPECT_FALSE(script->mushroomList->ActiveSelf());
    UserData::Level0 saved = SavedRecord();
    EXPECT_TRUE(saved.isPlayed);
    EXPECT_EQ(saved, record);
}

TEST_F(Lv0SessionsTest, LeavingAReplayHalfWayKeepsTheHouseAsLastFinished) {
    UserData::Level0& record = Record();
    record.isPlayed = true;
    record.doorStyle = 2;
    record.flowers = {{0, 0}, {1, 2}, {2, 4}};
    const UserData::Level0 finished = record;
    LocalDataManager::Instance()->SaveLocalData();
    OpenPlayScene();
    Level0::Lv0_Gameplay* script = Lv0();
    ASSERT_NE(script, nullptr);

    WaitForList(script->styleDoorList);
    DropOn(script->styleDoorObjs, 0, script->doorFrame.Get());
    ASSERT_EQ(record.doorStyle, 0);
    Tap(ScreenOf(Manager()->backBtn->GetGameObject()));
    ASSERT_TRUE(RunUntilScene("MenuScreen"));
    EXPECT_EQ(Record(), finished);
    World().BroadcastApplicationQuit();
    EXPECT_EQ(SavedRecord(), finished);
}

}  // namespace
}  // namespace level0test
