// The play scene with the sample level: the intro, the transition, the sessions behind the Next
// button, the victory photo and the way back to the menu.
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <SDL.h>
#include <SDL_image.h>

#include "engine/resource/ConfigurationAsset.h"
#include "engine/sdk/AdsTestNetwork.h"
#include "engine/sdk/Analytics.h"
#include "engine/ui/Image.h"
#include "src/common/SpriteSheetSO.h"
#include "src/core/DDOL.h"
#include "src/core/LoadScreenKestro.h"
#include "src/services/AdsManager.h"
#include "src/ui/HomePictures.h"
#include "tests/game/gameplay/GameplayTestSupport.h"

namespace {

using engine::sdk::Analytics;
using engine::sdk::AnalyticsRecord;
using gameplaytest::Journal;

// Plays the sample level by running frames until a visible state or a journal entry appears, so
// most steps depend on order and not on exact times. Tests change the loaded level through
// Authored before OpenPlayScene, and afterwards look at the running one through Level, Script and
// Manager. Analytics records are captured into the fixture for the whole test, which lets session
// events be compared with the level's own journal. NextButtonTest builds on the same helpers to
// begin at the second session's choice.
class PlayThroughTest : public gameplaytest::PlaySceneTest {
protected:
    void SetUp() override {
        PlaySceneTest::SetUp();
        Analytics::SetAnalyticsCollectionEnabled(true);
        Analytics::SetCapture(&sent);
    }
    void TearDown() override {
        // The capture is static and points into this fixture, so it must be cleared before the
        // vector is destroyed; a later event would otherwise be written to freed memory.
        Analytics::SetCapture(nullptr);
        Analytics::SetAnalyticsCollectionEnabled(false);
        PlaySceneTest::TearDown();
    }

    // Searching backwards from position 0 makes this a prefix test: "session_0_1" is kept, while a
    // name with "session_" further on is not. The order of sending is preserved.
    std::vector<std::string> Sessions() const {
        std::vector<std::string> names;
        for (const AnalyticsRecord& r : sent)
            if (r.name.rfind("session_", 0) == 0) names.push_back(r.name);
        return names;
    }
    // This is the component on the loaded level, which tests adjust before the scene is opened.
    gameplaytest::TestLevelManager* Authored() {
        return level->Root().GetComponent<gameplaytest::TestLevelManager>();
    }
    engine::GameObject* Bubble() { return Manager()->thinkDialogTrans->GetGameObject(); }
    // True while the transition's black panel is active, which is how tests tell a closed screen
    // from an opened one.
    bool Covered() { return Manager()->loadScreen->blackPanel->ActiveSelf(); }
    bool RunUntilJournaled(const std::string& entry) {
        return RunUntil([&] { return Journaled(entry); });
    }
    // The largest x scale the Next button reaches over the next seconds.
    float PeakNextScale(float seconds) {
        float peak = 0;
        // Half a second gives 30 samples, one per frame. Running the frames in one go would read
        // only the last scale and miss a short peak.
        for (int i = 0; i < int(seconds * 60); ++i) {
            Frames(1);
            peak = std::max(peak, NextButton()->GetTransform()->LocalScale().x);
        }
        return peak;
    }
    void DropOption(int i) {
        TestGameplayView view{Script()};
        Drag(ScreenOf(view.Option(i)), ScreenOf(view.Target()));
    }
    // Holds a borrowed pointer to the running script and turns its fields into objects to drag
    // between; it is made afresh for each drop.
    struct TestGameplayView {
        gameplaytest::TestGameplay* script;
        engine::GameObject* Option(int i) { return script->options[i]->GetGameObject(); }
        engine::GameObject* Target() { return script->frame->GetGameObject(); }
    };

    std::vector<AnalyticsRecord> sent;
};

TEST_F(PlayThroughTest, TheLevelPlaysFromTheIntroThroughBothSessionsToThePhotoAndTheMenu) {
    OpenPlayScene();
    ASSERT_NE(Level(), nullptr);
    EXPECT_EQ(Journal(), std::vector<std::string>{"default"});
    EXPECT_FALSE(NextButton()->ActiveSelf());
    EXPECT_FALSE(Bubble()->ActiveSelf());
    EXPECT_FALSE(Manager()->captureObj->ActiveSelf());

    // The walk in, the thought, then the bubble with the finished home, unmirrored for a walk to the right.
    ASSERT_TRUE(RunUntil([&] { return Bubble()->ActiveSelf(); }));
    // The sign of the x scale is the mirroring; a walk from the right gives -1.
    EXPECT_EQ(Bubble()->GetTransform()->LocalScale().x, 1);
    // Child 1 is where the walk ends and child 0 is where it starts; endPos is read the same way
    // for the victory walk.
    glm::vec3 stop = Level()->introPos->GetChild(1)->Position();
    EXPECT_NEAR(Level()->characterAnim->GetTransform()->Position().x, stop.x, 1e-3f);
    engine::Image* home = Manager()->thinkObjImage.Get();
    EXPECT_EQ(home->GetSprite(), Level()->GetCharacterThinkSprite().second);
    EXPECT_FALSE(home->GetGameObject()->ActiveSelf()) << "the home appears after the smoke";
    Seconds(1.3f);
    EXPECT_TRUE(home->GetGameObject()->ActiveSelf());
    // Checked before the bubble closes, because the sparkle is dereferenced afterwards to see that
    // it was returned.
    ASSERT_NE(Manager()->blinkPar, nullptr);
    ASSERT_TRUE(RunUntil([&] { return !Bubble()->ActiveSelf(); }));
    EXPECT_FALSE(Manager()->blinkPar->isRemove) << "the sparkle went back to its pool";

    // The transition covers the reset to the playing look; the first session starts once it has opened.
    ASSERT_TRUE(RunUntil([&] { return Covered(); }));
    // Waiting for the cover first and for this entry second proves that the screen closed and
    // opened again before the session began.
    ASSERT_TRUE(RunUntilJournaled("session 1"));
    EXPECT_FALSE(Covered());
    EXPECT_EQ(Journal(), (std::vector<std::string>{"default", "normal", "session 1"}));
    // One more frame runs before the analytics are read. The journal counts sessions from 1 and
    // the event's last number from 0, so "session 1" goes with "session_0_0".
    Frames(1);
    EXPECT_EQ(Sessions(), std::vector<std::string>{"session_0_0"});

    // The first session ends by itself; the second waits for a choice.
    ASSERT_TRUE(RunUntilJournaled("session 2"));
    Frames(1);
    EXPECT_EQ(Sessions(), (std::vector<std::string>{"session_0_0", "session_0_1"}));
    // Half a second without input shows that the button waits for a drop and does not appear with
    // the session itself.
    Seconds(0.5f);
    EXPECT_FALSE(NextButton()->ActiveSelf());
    DropOption(0);
    Frames(2);
    EXPECT_TRUE(NextButton()->ActiveSelf()) << "shown after the first successful drop";

    // Next: the list closes first, then the session list is empty and the victory follows.
    Tap(ScreenOf(NextButton()));
    EXPECT_FALSE(NextButton()->ActiveSelf());
    // No one-shot action is left after the click, so a later click would fall back to the default.
    EXPECT_EQ(Manager()->OnClickNext, nullptr);
    EXPECT_TRUE(Journaled("next"));
    Seconds(0.5f);
    EXPECT_FALSE(Script()->optionList->ActiveSelf());
    ASSERT_TRUE(RunUntil([&] { return Manager()->captureObj->ActiveSelf(); }));
    glm::vec3 end = Level()->endPos->GetChild(1)->Position();
    EXPECT_NEAR(Level()->characterAnim->GetTransform()->Position().x, end.x, 1e-3f);
    // The photo panel is already up here, so the animations are stopped by the camera click and
    // not by the panel.
    EXPECT_FALSE(Journaled("stop anim")) << "the home still moves until the photo is taken";
    ASSERT_TRUE(RunUntil([&] { return Sounding("camera"); }));
    EXPECT_TRUE(Journaled("stop anim"));
    EXPECT_EQ(Level()->characterAnim->GetComponent<engine::Image>()->GetSprite(),
              engine::Resources::Load<SpriteSheetSO>("Test/Sheet")->listSprites[1])
        << "the jump stopped on the photo frame";
    // Timed from the camera sound: the flash is about half transparent 0.2 seconds later.
    Seconds(0.2f);
    EXPECT_NEAR(Manager()->blinkCaptureImage->GetColor().a, 0.5f, 0.05f);
    ASSERT_TRUE(RunUntil([&] { return ActiveScene() == "MenuScreen"; }));
}

// Interstitials are asked for at the start of every session but the first; with one always ready and no
// gap between them, the second session's start shows one and the first's does not.
TEST_F(PlayThroughTest, AnInterstitialIsAskedForFromTheSecondSessionOn) {
    engine::sdk::AdsTestNetwork& net = engine::sdk::AdsTestNetwork::Shared();
    // The network is shared by the whole process, so it is reset here as well as at the end; a
    // test stopped by a failed assertion never reaches its own last reset.
    net.Reset();
    net.SetScript({1.0, 0.0, 0.001});
    auto config = std::dynamic_pointer_cast<Zav::AdMediation::AdsConfig>(engine::ReadConfigurationAsset(
        R"({"type": "AdsConfig", "sdkKey": "key", "inter_isUse": true, "inter_id": "inter", "inter_interval": 0})",
        "test ads config", Zav::AdMediation::AdsConfig::kTypeName));
    auto* ads = Zav::AdMediation::AdsManager::Create(config);
    ASSERT_NE(ads, nullptr);
    // The ads manager is set up before the scene opens, so it is already there when the first
    // session starts.
    ads->Preload(Zav::Common::DDOL::Instance()->GetTransform());
    OpenPlayScene();
    ASSERT_TRUE(RunUntilJournaled("session 1"));
    Frames(2);
    EXPECT_FALSE(net.ShowingFormat().has_value()) << "no interstitial before the first session";
    ASSERT_TRUE(RunUntilJournaled("session 2"));
    Frames(2);
    // The same two-frame wait follows both sessions, so the different results come from the
    // session's position and not from timing.
    EXPECT_EQ(net.ShowingFormat(), engine::sdk::AdFormat::Interstitial);
    net.Reset();
}

TEST_F(PlayThroughTest, TheBannerHidesWhileTheVictoryPhotoShows) {
    engine::sdk::AdsTestNetwork& net = engine::sdk::AdsTestNetwork::Shared();
    net.Reset();
    net.SetScript({1.0, 0.0, 0.001});
    auto config = std::dynamic_pointer_cast<Zav::AdMediation::AdsConfig>(engine::ReadConfigurationAsset(
        R"({"type": "AdsConfig", "sdkKey": "key", "banner_isUse": true, "banner_id": "banner"})", "test ads config",
        Zav::AdMediation::AdsConfig::kTypeName));
    auto* ads = Zav::AdMediation::AdsManager::Create(config);
    ASSERT_NE(ads, nullptr);
    ads->Preload(Zav::Common::DDOL::Instance()->GetTransform());
    // With no sessions the level runs to the photo without a drop or a click.
    Authored()->withSessions = false;
    OpenPlayScene();
    Frames(2);
    ads->ShowBanner();
    Frames(1);
    // The banner must be seen on screen first; otherwise its absence at the photo would prove
    // nothing.
    ASSERT_TRUE(net.IsBannerShown("banner"));
    ASSERT_TRUE(RunUntil([&] { return Manager()->captureObj->ActiveSelf(); }));
    EXPECT_FALSE(net.IsBannerShown("banner"));
    net.Reset();
}

TEST_F(PlayThroughTest, TheCameraKeepsWhatThePhotoShowsInTheDataFolder) {
    Authored()->withSessions = false;
    OpenPlayScene();
    ASSERT_TRUE(RunUntil([&] { return Manager()->captureObj->ActiveSelf(); }));
    const std::string kept = HomePictures::KeptPhotoPath();
    EXPECT_FALSE(std::filesystem::exists(kept)) << "kept before the camera clicked";
    ASSERT_TRUE(RunUntil([&] { return Sounding("camera"); }));
    // The file is waited for separately because it need not exist in the same frame as the sound.
    ASSERT_TRUE(RunUntil([&] { return std::filesystem::exists(kept); }));
    EXPECT_TRUE(Manager()->captureObj->ActiveSelf()) << "kept while the photo shows";
    // The flash is half visible 0.2 seconds after the click, so an alpha of exactly 0 when the
    // file appears means it was written before the flash began.
    EXPECT_FLOAT_EQ(Manager()->blinkCaptureImage->GetColor().a, 0) << "kept without the flash over it";
    ASSERT_TRUE(HomePictures::IsOurs(kept));
    // The loaded surface belongs to the caller and is null on failure, hence the check before its
    // size is read and the explicit free.
    SDL_Surface* photo = IMG_Load(kept.c_str());
    ASSERT_NE(photo, nullptr) << "not a PNG file";
    EXPECT_EQ(photo->w, 1500) << "the frame's own size";
    EXPECT_EQ(photo->h, 960);
    SDL_FreeSurface(photo);
}

TEST_F(PlayThroughTest, TheWalkDirectionMirrorsTheBubbleAndTheLevelChoosesWhenTheFirstSessionStarts) {
    struct Case {
        const char* name;
        bool fromRight;
        bool startAtLoadDone;
    };
    for (const Case& c : {Case{"from the right, after opening", true, true},
                          Case{"from the left, once closed", false, false}}) {
        SCOPED_TRACE(c.name);
        // The journal outlives a scene. Without clearing it, "session 1" from the first case would
        // end the second case's wait at once.
        Journal().clear();
        gameplaytest::TestLevelManager* authored = Authored();
        authored->isStartAtLoadDone = c.startAtLoadDone;
        if (c.fromRight) {
            // Moving only the start to x 1100 puts it right of the stopping point, so the
            // character walks left.
            auto* from = authored->introPos->GetChild(0)->GetGameObject()->GetRectTransform();
            from->SetAnchoredPosition({1100, -220});
        }
        OpenPlayScene();
        ASSERT_TRUE(RunUntil([&] { return Bubble()->ActiveSelf(); }));
        EXPECT_EQ(Bubble()->GetTransform()->LocalScale().x, c.fromRight ? -1 : 1);
        ASSERT_TRUE(RunUntil([&] { return Covered(); }));
        ASSERT_TRUE(RunUntilJournaled("session 1"));
        // Starting when loading is done means the screen is open again; the other choice starts
        // the session while the panel still hides it.
        EXPECT_EQ(Covered(), !c.startAtLoadDone);
        // Loads the level again so that the moved start does not carry over into the second case,
        // which expects a walk from the left.
        level = gameplaytest::LoadTestLevel();
    }
}

TEST_F(PlayThroughTest, AnEmptySessionListGoesStraightToTheVictory) {
    Authored()->withSessions = false;
    OpenPlayScene();
    // The transition still takes place with nothing to play, and no session event is sent on the
    // way to the victory.
    ASSERT_TRUE(RunUntil([&] { return Covered(); }));
    ASSERT_TRUE(RunUntil([&] { return Manager()->captureObj->ActiveSelf(); }));
    EXPECT_TRUE(Sessions().empty());
}

class NextButtonTest : public PlayThroughTest {
protected:
    // Plays up to the choice of the second session.
    void ReachTheChoice() {
        OpenPlayScene();
        ASSERT_TRUE(RunUntilJournaled("session 2"));
        Seconds(0.5f);
        // The capture copies the existing callback before the assignment replaces it, so the
        // wrapper records the value and then passes it on; looking the callback up at call time
        // would make it call itself.
        Level()->OnNextable = [this, show = Level()->OnNextable](bool nextable) {
            shown.push_back(nextable);
            show(nextable);
        };
    }
    std::vector<bool> shown;
};

TEST_F(NextButtonTest, TheFirstChoiceShowsTheButtonAndLaterOnesMakeItBlinkAgain) {
    ReachTheChoice();
    Script()->Next();
    // The limits keep two movements apart: a blink goes above 1.3, while the steady pulse peaks at
    // 1.2 and is accepted up to 1.23.
    EXPECT_GT(PeakNextScale(0.5f), 1.3f) << "it shows with a blink";
    EXPECT_TRUE(NextButton()->ActiveSelf());
    EXPECT_NEAR(PeakNextScale(1.5f), 1.2f, 0.03f) << "then keeps pulsing";
    Script()->Next();
    EXPECT_GT(PeakNextScale(0.5f), 1.3f) << "a further choice blinks it again";
    EXPECT_TRUE(NextButton()->ActiveSelf());
    // The second choice blinks the button without calling OnNextable again, so a single true is
    // recorded.
    EXPECT_EQ(shown, std::vector<bool>{true}) << "shown once";
}

TEST_F(NextButtonTest, AOneShotActionReplacesTheDefaultForOneClickEvenIfItSetsAnother) {
    ReachTheChoice();
    std::vector<std::string> clicks;
    // This action sets another one while it is itself running. The click must still end with
    // nothing set, so the inner action is discarded and does not wait for the next click.
    Manager()->OnClickNext = [&] {
        clicks.push_back("first");
        Manager()->OnClickNext = [&] { clicks.push_back("second"); };
    };
    Script()->Next();
    Frames(2);
    Tap(ScreenOf(NextButton()));
    EXPECT_EQ(clicks, std::vector<std::string>{"first"});
    EXPECT_EQ(Manager()->OnClickNext, nullptr);
    EXPECT_FALSE(NextButton()->ActiveSelf());
    // The click hides the button through OnNextable as well, which adds the false.
    EXPECT_EQ(shown, (std::vector<bool>{true, false}));
    // Both sessions have already been taken from the list, so the default action that follows can
    // only lead to the victory.
    EXPECT_TRUE(Level()->listSession.empty());
    EXPECT_FALSE(Manager()->captureObj->ActiveSelf()) << "the default action did not run";

    // With nothing set, the next click starts the next session (here: the victory).
    Level()->OnNextable(true);
    // The button was brought back by calling OnNextable directly, without a new choice; it gets
    // two frames before the tap.
    Frames(2);
    Tap(ScreenOf(NextButton()));
    EXPECT_EQ(clicks, std::vector<std::string>{"first"});
    ASSERT_TRUE(RunUntil([&] { return Manager()->captureObj->ActiveSelf(); }));
}

TEST_F(NextButtonTest, TheBackButtonReturnsToTheMenu) {
    OpenPlayScene();
    // Half a second in, the level is still in its opening, so leaving does not depend on a session
    // having started.
    Seconds(0.5f);
    Tap(ScreenOf(Manager()->backBtn->GetGameObject()));
    ASSERT_TRUE(RunUntil([&] { return ActiveScene() == "MenuScreen"; }));
    // The manager's instance must be cleared with its scene, so that nothing in the menu finds the
    // old one.
    EXPECT_EQ(GameplayManager::Instance(), nullptr);
}

}  // namespace
