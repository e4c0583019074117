// Start-up through the first scene, and scene changes behind the loading panel, on a real headless run.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Image.h"
#include "engine/sdk/Analytics.h"
#include "src/audio/AudioPlayer.h"
#include "src/core/DDOL.h"
#include "src/core/FirstSceneInit.h"
#include "src/core/LoadSceneManager.h"
#include "src/core/LoadScreenKestro.h"
#include "tests/game/GameStage.h"

namespace {

using engine::sdk::DependencyStatus;

// Scene changes are asynchronous, so the tests here start one and then run frames until it shows.
// The panel is looked up through the manager each time and not stored.
class SceneFlowTest : public gametest::GameStageTest {
protected:
    // The scripted dependency check and the analytics are static and would outlast the test, so
    // both are put back before the base class takes the stage down.
    void TearDown() override {
        engine::sdk::Analytics::ScriptDependencyCheck({});
        engine::sdk::Analytics::Shutdown();
        GameStageTest::TearDown();
    }
    engine::Image* Panel() { return LoadSceneManager::Instance()->loadScenePanel.Get(); }
    bool PanelShown() { return Panel()->GetGameObject()->ActiveInHierarchy(); }
};

TEST_F(SceneFlowTest, StartUpOpensTheHomeScreenEvenWhenTheDependencyCheckFails) {
    // The second pass starts from the running home screen of the first, so it also covers going
    // back through Init.
    for (DependencyStatus status : {DependencyStatus::Available, DependencyStatus::UnavailableOther}) {
        // Scripted before Init is loaded, so the result is in place when start-up asks for it.
        engine::sdk::Analytics::ScriptDependencyCheck({status, 0.05});
        runtime.Scenes().LoadScene("Init");
        ASSERT_TRUE(RunUntilScene("Init"));
        ASSERT_TRUE(RunUntilScene("HomeScreen")) << engine::sdk::ToString(status);
        Frames(2);
        EXPECT_NE(World().Find("DDOL"), nullptr);
        // Exactly one track: music left over from the first pass would make it two on the second.
        ASSERT_EQ(AudioPlayer::Instance()->listCurrentMusic.size(), 1u);
        EXPECT_EQ(AudioPlayer::Instance()->listCurrentMusic[0]->NameClip(), "Home");
    }
}

TEST_F(SceneFlowTest, AChangeFadesThePanelInRunsOnDoneWhileItCoversThenFadesOut) {
    runtime.Scenes().LoadScene("HomeScreen");
    ASSERT_TRUE(RunUntilScene("HomeScreen"));
    std::vector<std::string> events;
    // Starts outside the range of an alpha, so the check for at least 0 further down also proves
    // that the callback ran.
    float alphaAtDone = -1;
    LoadSceneManager::BeforeExitScene().AddListener([&] { events.push_back("exit " + ActiveScene()); });
    LoadSceneManager::OnLoadSceneDone().AddListener([&](const std::string& s) { events.push_back("done " + s); });
    LoadSceneManager::OnLoadingScene().AddListener([&] { events.push_back("half"); });
    LoadSceneManager::LoadScene("MenuScreen", [&] {
        alphaAtDone = Panel()->GetColor().a;
        events.push_back("onDone");
    });
    EXPECT_TRUE(PanelShown());
    // LoadScene returns before the change happens: the panel is up already, but the scene being
    // left is not recorded yet.
    EXPECT_EQ(LoadSceneManager::LastScene, "");
    ASSERT_TRUE(RunUntilScene("MenuScreen"));
    Frames(1);
    EXPECT_EQ(LoadSceneManager::LastScene, "HomeScreen");
    EXPECT_GE(alphaAtDone, 0.f);
    EXPECT_LT(alphaAtDone, 1.f) << "the scene loads while the panel is still fading in";
    ASSERT_GE(events.size(), 3u);
    EXPECT_EQ(events.front(), "exit HomeScreen");
    // The halfway event may or may not come before the scene is loaded. Three events mean it did
    // not, four mean it came once; either way the exit is first and the last two are done and
    // onDone.
    EXPECT_EQ(std::count(events.begin(), events.end(), "half"), std::ptrdiff_t(events.size() == 4 ? 1 : 0));
    EXPECT_EQ(events[events.size() - 2], "done MenuScreen");
    EXPECT_EQ(events.back(), "onDone");
    EXPECT_TRUE(PanelShown());
    // The panel still covers when onDone runs, and this gives it time to fade out.
    Seconds(0.6f);
    EXPECT_FALSE(PanelShown());
    EXPECT_EQ(LoadSceneManager::CurrentScene(), "MenuScreen");
}

// The change ends with a report for the home screen, not for the scene that was asked for, and the
// caller's own callback is dropped.
TEST_F(SceneFlowTest, ASceneThatFailsToLoadIsNotReportedLoadedAndTheScreenWorksAgain) {
    runtime.Scenes().LoadScene("HomeScreen");
    ASSERT_TRUE(RunUntilScene("HomeScreen"));
    Frames(2);
    std::vector<std::string> done;
    LoadSceneManager::OnLoadSceneDone().AddListener([&](const std::string& s) { done.push_back(s); });
    bool onDone = false;
    LoadSceneManager::LoadScene("NoSuchScene", [&] { onDone = true; });
    ASSERT_TRUE(RunUntil([&] { return !done.empty(); }));
    // Waits on after the first report, so that a late onDone or a second report would still be
    // caught by the checks below.
    Seconds(1.5f);
    EXPECT_FALSE(onDone);
    EXPECT_EQ(done, std::vector<std::string>{"HomeScreen"});
    EXPECT_EQ(ActiveScene(), "HomeScreen");
    EXPECT_FALSE(PanelShown());
    // The screen's music plays again.
    ASSERT_EQ(AudioPlayer::Instance()->listCurrentMusic.size(), 1u);
    EXPECT_EQ(AudioPlayer::Instance()->listCurrentMusic[0]->NameClip(), "Home");
}

TEST_F(SceneFlowTest, TheLoadingPanelLivesUnderThePersistentRoot) {
    LoadSceneManager* manager = LoadSceneManager::Instance();
    ASSERT_NE(manager, nullptr);
    // Being a child of the persistent root is what carries the panel across scene changes.
    EXPECT_EQ(manager->GetTransform()->Parent(), Zav::Common::DDOL::Instance()->GetTransform());
    EXPECT_FALSE(PanelShown());
    // Asking again must give the same manager and not build a second panel.
    EXPECT_EQ(LoadSceneManager::Instance(), manager);
}

TEST_F(SceneFlowTest, TheInPlayTransitionCoversTheResetAndUncoversAfterwards) {
    runtime.Scenes().LoadScene("Gameplay");
    ASSERT_TRUE(RunUntilScene("Gameplay"));
    Frames(1);
    engine::GameObject* holder = World().Find("Load Screen");
    ASSERT_NE(holder, nullptr);
    auto* screen = holder->GetComponent<LoadScreenKestro>();
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(screen->blackPanel->ActiveSelf());
    int loadIn = 0, done = 0;
    screen->Load([&] { ++loadIn; }, [&] { ++done; });
    EXPECT_TRUE(screen->blackPanel->ActiveSelf());
    Seconds(1.9f);
    EXPECT_EQ(loadIn, 0);
    Seconds(0.2f);
    EXPECT_EQ(loadIn, 1);
    EXPECT_NEAR(screen->kestroImage->LocalScale().x, 0.f, 1e-3f);
    // The short pause, then two seconds of the opening half.
    Seconds(2.0f);
    EXPECT_EQ(done, 0);
    EXPECT_TRUE(screen->blackPanel->ActiveSelf());
    Seconds(0.4f);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(screen->blackPanel->ActiveSelf());
}

}  // namespace
