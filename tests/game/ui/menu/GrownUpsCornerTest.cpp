// The grown-ups' corner on the real home screen: a long press on the quiet settings button, the
// parental gate, then the panel; its switches and "build again"; and Escape closing what is open.
#include <string>

#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "src/core/save/LocalDataManager.h"
#include "src/core/settings/GameSettings.h"
#include "src/services/network/ParentalGate.h"
#include "src/ui/CustomButton.h"
#include "src/ui/Dialog.h"
#include "src/ui/GrownUpsPanel.h"
#include "tests/game/GameStage.h"

namespace {

class GrownUpsCornerTest : public gametest::GameStageTest {
protected:
    void SetUp() override {
        GameStageTest::SetUp();
        runtime.Scenes().LoadScene("HomeScreen");
        ASSERT_TRUE(RunUntilScene("HomeScreen"));
        Frames(2);
    }
    void TearDown() override {
        if (ParentalGate* gate = ParentalGate::Current()) gate->Close();
        if (Dialog* dialogs = Dialog::Instance()) dialogs->CloseAllCurrentDialogs();
        Frames(1);
        GameStageTest::TearDown();
    }

    static glm::vec2 Centre(const engine::GameObject* object) {
        engine::Canvas* canvas = engine::Canvas::RootCanvasOf(object);
        canvas->Refresh();
        return canvas->ScreenRect(object->GetRectTransform()).Center();
    }
    engine::GameObject* Settings() { return World().Find("Canvas")->GetTransform()->Find("Settings")->GetGameObject(); }
    void HoldSettings(float seconds) {
        glm::vec2 at = Centre(Settings());
        Press(at);
        Seconds(seconds);
        Release(at);
    }
    void Answer(bool right) {
        ParentalGate* gate = ParentalGate::Current();
        ASSERT_NE(gate, nullptr);
        int correct = gate->CurrentQuestion().correctIndex;
        int chosen = right ? correct : (correct + 1) % ParentalGate::kChoiceCount;
        Tap(Centre(gate->answerButtons[size_t(chosen)]->GetGameObject()));
        Frames(1);
    }
    static GrownUpsPanel* OpenPanel() {
        Dialog* dialogs = Dialog::Instance();
        if (!dialogs || dialogs->listOpeningDialogs.empty()) return nullptr;
        auto* panel = dynamic_cast<GrownUpsPanel*>(dialogs->listOpeningDialogs.back()->Dialog());
        return panel && panel->GetGameObject()->ActiveInHierarchy() ? panel : nullptr;
    }
    GrownUpsPanel* ThroughTheGate() {
        HoldSettings(2.2f);
        Answer(true);
        // The panel scales in before it takes taps where it is drawn.
        Seconds(1);
        return OpenPanel();
    }
    void Key(engine::Key key) {
        runtime.Events().QueueKey(key);
        Frames(1);
    }
};

struct HoldCase {
    const char* name;
    float seconds;
    bool opensGate;
};
void PrintTo(const HoldCase& c, std::ostream* os) { *os << c.name; }

class SettingsHoldTest : public GrownUpsCornerTest, public ::testing::WithParamInterface<HoldCase> {};

TEST_P(SettingsHoldTest, OnlyATwoSecondHoldAsksTheGate) {
    HoldSettings(GetParam().seconds);
    EXPECT_EQ(ParentalGate::Current() != nullptr, GetParam().opensGate);
    EXPECT_EQ(OpenPanel(), nullptr) << "the panel waits for the sum";
}

INSTANTIATE_TEST_SUITE_P(GrownUps, SettingsHoldTest,
                         ::testing::Values(HoldCase{"Tap", 0.05f, false}, HoldCase{"ShortHold", 1.5f, false},
                                           HoldCase{"TwoSeconds", 2.2f, true}, HoldCase{"LongHold", 4.f, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GrownUpsCornerTest, AFingerThatSlidesOffTheButtonOpensNothing) {
    glm::vec2 at = Centre(Settings());
    Press(at);
    runtime.Events().QueuePointerMove({960, 540});
    Seconds(2.5f);
    Release({960, 540});
    EXPECT_EQ(ParentalGate::Current(), nullptr);
}

TEST_F(GrownUpsCornerTest, AWrongSumOpensNothingAndTheRightOneOpensThePanel) {
    HoldSettings(2.2f);
    Answer(false);
    EXPECT_EQ(ParentalGate::Current(), nullptr);
    EXPECT_EQ(OpenPanel(), nullptr);

    HoldSettings(2.2f);
    Answer(true);
    EXPECT_EQ(ParentalGate::Current(), nullptr);
    EXPECT_NE(OpenPanel(), nullptr);
}

TEST_F(GrownUpsCornerTest, ASwitchTappedOnThePanelChangesTheSettingAndShowsItsCross) {
    GrownUpsPanel* panel = ThroughTheGate();
    ASSERT_NE(panel, nullptr);
    engine::GameObject* music = panel->switchButtons[GrownUpsPanel::kMusic]->GetGameObject();
    engine::GameObject* cross = panel->switchOffMarks[GrownUpsPanel::kMusic].Get();
    EXPECT_FALSE(cross->ActiveSelf());
    Tap(Centre(music));
    EXPECT_FALSE(GameSettings::Current().music);
    EXPECT_TRUE(cross->ActiveSelf());
    EXPECT_TRUE(GameSettings::Current().sounds) << "only the tapped switch changes";
    Tap(Centre(music));
    EXPECT_TRUE(GameSettings::Current().music);
    EXPECT_FALSE(cross->ActiveSelf());
}

TEST_F(GrownUpsCornerTest, BuildAgainAsksTwiceAndResetsOnlyItsLevel) {
    LocalDataManager* data = LocalDataManager::Instance();
    data->userData.level0.isPlayed = true;
    data->userData.level2.isPlayed = true;
    data->SaveLocalData();
    GrownUpsPanel* panel = ThroughTheGate();
    ASSERT_NE(panel, nullptr);
    engine::GameObject* button = panel->buildAgainButtons[0]->GetGameObject();

    Tap(Centre(button));
    EXPECT_TRUE(data->userData.level0.isPlayed) << "the first tap only asks";
    EXPECT_TRUE(panel->buildAgainConfirms[0]->ActiveSelf());
    Tap(Centre(button));
    EXPECT_FALSE(panel->buildAgainConfirms[0]->ActiveSelf());

    // What the next run reads from the file.
    LocalDataManager::ResetForTests();
    const UserData& saved = LocalDataManager::Instance()->userData;
    EXPECT_FALSE(saved.level0.isPlayed);
    EXPECT_TRUE(saved.level2.isPlayed);
}

TEST_F(GrownUpsCornerTest, AskingForAnotherLevelMovesTheQuestionThere) {
    GrownUpsPanel* panel = ThroughTheGate();
    ASSERT_NE(panel, nullptr);
    LocalDataManager::Instance()->userData.level1.isPlayed = true;
    panel->BuildAgain(0);
    panel->BuildAgain(1);
    EXPECT_EQ(panel->PendingBuildAgain(), 1);
    EXPECT_FALSE(panel->buildAgainConfirms[0]->ActiveSelf());
    EXPECT_TRUE(LocalDataManager::Instance()->userData.level1.isPlayed);
}

TEST_F(GrownUpsCornerTest, EscapeClosesTheGateThenThePanel) {
    HoldSettings(2.2f);
    ASSERT_NE(ParentalGate::Current(), nullptr);
    Key(engine::Key::Escape);
    EXPECT_EQ(ParentalGate::Current(), nullptr);

    ASSERT_NE(ThroughTheGate(), nullptr);
    Key(engine::Key::Escape);
    EXPECT_EQ(OpenPanel(), nullptr);
    EXPECT_EQ(ActiveScene(), "HomeScreen") << "the home screen has no back button to press";
}

TEST_F(GrownUpsCornerTest, EscapeOnTheMenuGoesHomeAsItsHomeButtonDoes) {
    runtime.Scenes().LoadScene("MenuScreen");
    ASSERT_TRUE(RunUntilScene("MenuScreen"));
    Frames(2);
    Key(engine::Key::Escape);
    EXPECT_TRUE(RunUntilScene("HomeScreen"));
}

}  // namespace
