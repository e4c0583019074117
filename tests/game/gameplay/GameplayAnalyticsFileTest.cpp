// From the level preview's Play button through the sessions: the level and session events reach the
// analytics file in the data folder, in order.
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/sdk/Analytics.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "src/ui/Dialog.h"
#include "src/ui/PreviewDialog.h"
#include "tests/game/gameplay/GameplayTestSupport.h"

namespace {

class AnalyticsFileTest : public gameplaytest::PlaySceneTest {
protected:
    void TearDown() override {
        engine::sdk::Analytics::SetAnalyticsCollectionEnabled(false);
        PlaySceneTest::TearDown();
    }
    // The event names of the analytics file, first to last, without the ad events (the menu's banner
    // reports its impressions whenever they arrive).
    std::vector<std::string> LoggedEvents() {
        std::vector<std::string> names;
        std::ifstream file(DataDir() / engine::sdk::Analytics::kEventFile);
        for (std::string line; std::getline(file, line);) {
            nlohmann::json entry = nlohmann::json::parse(line, nullptr, false);
            if (!entry.is_object() || !entry.contains("event")) continue;
            std::string name = entry["event"].get<std::string>();
            if (name.rfind("ad_", 0) != 0) names.push_back(name);
        }
        return names;
    }
    glm::vec2 UiCentre(engine::GameObject* go) {
        return go->GetComponentInParent<engine::Canvas>()->ScreenRect(go->GetRectTransform()).Center();
    }
};

TEST_F(AnalyticsFileTest, PlayingALevelWritesItsLevelAndSessionEvents) {
    runtime.Scenes().LoadScene("MenuScreen");
    ASSERT_TRUE(RunUntil([&] { return ActiveScene() == "MenuScreen"; }));
    Frames(2);
    GameplayManager::SetLevelTemplateOverrideForTests(level);
    auto* preview = dynamic_cast<PreviewDialog*>(Dialog::Instance()->OpenPreviewDialog(0));
    ASSERT_NE(preview, nullptr);
    Seconds(0.6f);
    Tap(UiCentre(preview->playBtn->GetGameObject()));
    ASSERT_TRUE(RunUntil([&] { return ActiveScene() == "Gameplay"; }));
    ASSERT_TRUE(RunUntil([&] { return Journaled("session 2"); }));
    Frames(2);
    std::vector<std::string> events = LoggedEvents();
    EXPECT_EQ(events, (std::vector<std::string>{"level_0", "session_0_0", "session_0_1"}));
}

}  // namespace
