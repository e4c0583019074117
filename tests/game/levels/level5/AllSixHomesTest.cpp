// With the can house every level plays to the end: the built-in player plays the six levels one after
// another on one data folder, and then the save file holds all six played and a fresh run's menu
// shows every island's home as it was built, none as the unbuilt place it showed before.
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "tests/game/ProgramRunTest.h"

namespace {

constexpr int kLevels = 6;

class AllSixHomesTest : public gametest::ProgramRunTest {
protected:
    AllSixHomesTest() : ProgramRunTest("lb-six-homes-") {}

    // For each island of a fresh run's menu, the direct children of its home that show.
    std::vector<std::set<std::string>> MenuHomes() {
        std::vector<std::set<std::string>> homes(kLevels);
        MenuUIManager* menu = MenuOfAFreshRun();
        if (!menu) return homes;
        EXPECT_GE(menu->levelViews.size(), size_t(kLevels));
        for (size_t level = 0; level < size_t(kLevels) && level < menu->levelViews.size(); ++level) {
            ObjectHandmadeBase* home = menu->levelViews[level] ? menu->levelViews[level]->_objectHandmade.Get() : nullptr;
            EXPECT_NE(home, nullptr) << "island " << level << " has its home";
            if (!home) continue;
            engine::Transform* root = home->GetTransform();
            for (int i = 0; i < root->ChildCount(); ++i) {
                engine::GameObject* part = root->GetChild(i)->GetGameObject();
                if (part->ActiveSelf()) homes[level].insert(part->Name());
            }
        }
        Quit();
        return homes;
    }
};

TEST_F(AllSixHomesTest, EachLevelPlayedInTurnLeavesAllSixHomesBuiltOnTheMenu) {
    std::vector<std::set<std::string>> unbuilt = MenuHomes();
    for (int level = 0; level < kLevels; ++level)
        ASSERT_TRUE(PlayToTheMenu(level, 7)) << "level " << level;

    std::optional<UserData> saved = SavedRecord();
    ASSERT_TRUE(saved);
    const bool played[kLevels] = {saved->level0.isPlayed, saved->level1.isPlayed, saved->level2.isPlayed,
                                  saved->level3.isPlayed, saved->level4.isPlayed, saved->level5.isPlayed};
    for (int level = 0; level < kLevels; ++level) EXPECT_TRUE(played[level]) << "level " << level;

    std::vector<std::set<std::string>> built = MenuHomes();
    for (int level = 0; level < kLevels; ++level) {
        EXPECT_FALSE(built[size_t(level)].empty()) << "island " << level << " shows something";
        EXPECT_NE(built[size_t(level)], unbuilt[size_t(level)]) << "island " << level << " shows its home built";
    }
}

}  // namespace
