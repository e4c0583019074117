// A level played again and left before its end leaves the saved home as it was last finished, for
// every level number: in memory, in the file a save writes during the play, and after the quit.
#include <functional>
#include <string>
#include <vector>

#include "src/core/GameManager.h"
#include "src/core/save/LocalDataManager.h"
#include "tests/game/core/SaveFileFixture.h"
#include "tests/game/gameplay/GameplayTestSupport.h"

namespace {

class GameplayLevelRecordTest : public gameplaytest::PlaySceneTest {
protected:
    static UserData& Live() { return LocalDataManager::Instance()->userData; }
    std::optional<UserData> Stored() const { return savetest::RecordIn(DataDir() / "dt.zav"); }
    void Play(int level) {
        GameManager::Instance()->SetCurrentLevel(level);
        OpenPlayScene();
        Seconds(0.5f);
    }
    void Leave() {
        Tap(ScreenOf(Manager()->backBtn->GetGameObject()));
        ASSERT_TRUE(RunUntilScene("MenuScreen"));
    }
};

struct LevelCase {
    int level;
    // What the child chose in the finished play, then what they change in the replay.
    std::function<void(UserData&)> finish;
    std::function<void(UserData&)> replay;
};

const std::vector<LevelCase>& Levels() {
    static const std::vector<LevelCase> levels = {
        {0,
         [](UserData& d) {
             d.level0.doorStyle = 2;
             d.level0.flowers = {{0, 0}, {1, 2}, {2, 4}};
         },
         [](UserData& d) {
             d.level0.doorStyle = 0;
             d.level0.flowers.clear();
         }},
        {1, [](UserData& d) { d.level1.chairType = 2; }, [](UserData& d) { d.level1.chairType = 1; }},
        {2,
         [](UserData& d) {
             d.level2.fence0 = {1, 2, 1};
         },
         [](UserData& d) {
             d.level2.fence0 = {0, 0, 0};
         }},
        {3, [](UserData& d) { d.level3.statueType = 2; }, [](UserData& d) { d.level3.statueType = 0; }},
        {4,
         [](UserData& d) {
             d.level4.AddSticker(3, {10, 20});
         },
         [](UserData& d) { d.level4.listStickers.clear(); }},
        {5, [](UserData& d) { d.level5.tailType = 1; }, [](UserData& d) { d.level5.tailType = 2; }},
    };
    return levels;
}

TEST_F(GameplayLevelRecordTest, LeavingAReplayBeforeItsEndKeepsTheFinishedHome) {
    for (const LevelCase& c : Levels()) {
        SCOPED_TRACE(c.level);
        UserData finished = Live();
        finished.Level(c.level)->isPlayed = true;
        c.finish(finished);
        Live() = finished;
        LocalDataManager::Instance()->SaveLocalData();

        Play(c.level);
        c.replay(Live());
        // A save half-way (the child switches apps) keeps the finished home in the file.
        World().BroadcastApplicationPause(true);
        EXPECT_EQ(Stored(), finished);
        Play(c.level);
        c.replay(Live());
        ASSERT_NO_FATAL_FAILURE(Leave());
        EXPECT_EQ(Live(), finished);
        World().BroadcastApplicationQuit();
        EXPECT_EQ(Stored(), finished);
    }
}

TEST_F(GameplayLevelRecordTest, AReplayPlayedToItsEndIsTheNewHomeAndUnlocksAlwaysStay) {
    UserData& live = Live();
    live.level1.isPlayed = true;
    live.level1.chairType = 2;
    Play(1);
    // A reward watched for during the replay stays unlocked, though the replay is left.
    live.level1.chairType = 0;
    live.level1.unlockedSlide = {2};
    LocalDataManager::Instance()->SaveLocalData();
    ASSERT_NO_FATAL_FAILURE(Leave());
    EXPECT_EQ(Live().level1.chairType, 2);
    EXPECT_EQ(Live().level1.unlockedSlide, std::vector<int>{2});

    Play(1);
    Live().level1.chairType = 1;
    // The level's last session marks it played and saves.
    Live().level1.isPlayed = true;
    LocalDataManager::Instance()->SaveLocalData();
    ASSERT_NO_FATAL_FAILURE(Leave());
    EXPECT_EQ(Live().level1.chairType, 1);
    EXPECT_EQ(Stored()->level1.chairType, 1);
    EXPECT_EQ(Stored()->level1.unlockedSlide, std::vector<int>{2});
}

}  // namespace
