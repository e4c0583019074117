// The dialog manager on the real "Dialog Prefabs", opened, closed and tapped through the real pointer
// path, with a small second dialog added for the cases that need two names.
#include <memory>
#include <string>
#include <vector>

#include "engine/resource/AssetValidator.h"
#include "engine/resource/Template.h"
#include "engine/scene/SceneManager.h"
#include "engine/sdk/Analytics.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "src/common/Master.h"
#include "src/core/DDOL.h"
#include "src/core/GameManager.h"
#include "src/ui/Dialog.h"
#include "src/ui/DialogBase.h"
#include "src/ui/DialogSO.h"
#include "src/ui/PreviewDialog.h"
#include "tests/game/ui/UiTestSupport.h"

namespace {

using Strings = std::vector<std::string>;
using DialogData = Dialog::DialogData;

// The names under which OpenDialog finds its templates. kSmall has to match the "name" in the JSON
// below.
constexpr const char* kPreview = "Preview dialog";
constexpr const char* kSmall = "Small dialog";

// A plain dialog with a close button in its middle.
constexpr const char* kSmallDialog = R"({
  "type": "Template", "name": "Small dialog", "active": false, "rect": {"sizeDelta": [600, 400]},
  "components": [{"type": "Image"}, {"type": "DialogBase", "closeBtn": "Close"}],
  "children": [{"name": "Close", "rect": {"sizeDelta": [160, 160]},
                "components": [{"type": "Image"}, {"type": "Button"}, {"type": "CustomButton", "btn": "Close"}]}]
})";

// Works on the game's own dialog manager. Open passes callbacks that write each setup and close
// into heard, so tests compare the order of events, while pressesBelow tells whether a press went
// through the dialog canvas.
class DialogTest : public uitest::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        dialogs = Dialog::Instance();
        ASSERT_NE(dialogs, nullptr);
        // Adds the parsed template to the manager's list, which lets OpenDialog find it by name
        // like the game's own dialogs.
        Dialog::dialogSO->listDialog.push_back(engine::Template::Parse(kSmallDialog, "small dialog"));
        MakeLayerBelow();
        Frames(1);
    }
    void TearDown() override {
        // The hook is static and a test's lambda captures the fixture, so it is cleared before the
        // fixture goes.
        Dialog::OnTheFirstDialogOpen = nullptr;
        engine::sdk::Analytics::SetCapture(nullptr);
        // The play test sets a current level; it goes back to 0 so later tests do not start from
        // it.
        if (GameManager* game = GameManager::Instance()) game->SetCurrentLevel(0);
        UiTest::TearDown();
    }

    // A full-screen layer under the dialog canvas that counts the presses reaching it.
    void MakeLayerBelow() {
        engine::GameObject* canvas = AddCanvas("Below");
        engine::GameObject* area = World().CreateGameObject("Area", canvas->GetTransform(), true);
        // Anchors from corner to corner with a zero size delta stretch the area over its whole
        // canvas, whatever the screen size.
        area->GetRectTransform()->SetAnchors({0, 0}, {1, 1});
        area->GetRectTransform()->SetSizeDelta({0, 0});
        area->AddComponent<engine::Image>();
        Zav::Common::Master::AddEventTriggerListener(area->AddComponent<engine::EventTrigger>(),
                                                     engine::EventTriggerType::PointerDown,
                                                     [this](engine::PointerEventData&) { ++pressesBelow; });
    }
    // Callbacks that write what happened into heard.
    DialogData::Callback Note(std::string what) {
        // The text is captured by value because the callback outlives this call. An entry reads
        // like "setup Small dialog".
        return [this, what](DialogData& data) { heard.push_back(what + " " + data.DialogName()); };
    }
    DialogBase* Open(const char* name, bool isClickOutToClose = true) {
        DialogBase* dialog = dialogs->OpenDialog(name, isClickOutToClose, Note("setup"), Note("close"));
        Frames(1);
        return dialog;
    }
    engine::GameObject* Background() { return dialogs->blurBg.Get(); }
    engine::Transform* CanvasTransform() { return dialogs->GetTransform(); }
    // Near the screen's top-left corner: the dimming background, away from any dialog.
    static glm::vec2 Outside() { return {60, 60}; }

    Dialog* dialogs = nullptr;
    Strings heard;
    int pressesBelow = 0;
};

TEST_F(DialogTest, TheDialogAndHintAssetsCheckCleanly) {
    // The validator covers all assets, but only faults under these four path starts count here; a
    // fault elsewhere does not fail this test.
    for (const engine::AssetFault& fault : engine::ValidateAssets()) {
        for (const char* ours : {"resources/Prefabs/UI/", "resources/Sprites/UI/", "resources/Dialog Prefabs",
                                 "resources/Tutorial Canvas"})
            EXPECT_FALSE(fault.file.starts_with(ours)) << fault.ToString();
    }
}

TEST_F(DialogTest, TheCanvasLivesUnderThePersistentRootWithItsBackgroundHidden) {
    EXPECT_EQ(CanvasTransform()->Parent(), Zav::Common::DDOL::Instance()->GetTransform());
    ASSERT_NE(Background(), nullptr);
    EXPECT_EQ(Background()->GetTransform()->SiblingIndex(), 0);
    EXPECT_FALSE(Background()->ActiveSelf());
    EXPECT_FALSE(dialogs->IsOpenDialog());
}

TEST_F(DialogTest, AnOpenDialogSitsOnTopOfTheBackgroundAndAClosedOneIsReusedByName) {
    DialogBase* first = Open(kPreview);
    ASSERT_NE(first, nullptr);
    // Later siblings are drawn over earlier ones, so the dialog must be the last child and the
    // background the one right before it, covering everything else on the canvas.
    int last = CanvasTransform()->ChildCount() - 1;
    EXPECT_EQ(first->GetTransform()->SiblingIndex(), last);
    EXPECT_EQ(Background()->GetTransform()->SiblingIndex(), last - 1);
    EXPECT_TRUE(Background()->ActiveSelf());
    EXPECT_TRUE(Dialog::CheckOpeningDialog(first));
    // Half a second is enough for the opening animation to bring the scale to 1.
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(first->GetTransform()->LocalScale().x, 1) << "scaled in";

    dialogs->CloseCurrentDialog();
    EXPECT_FALSE(first->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(Background()->ActiveSelf());
    EXPECT_FALSE(Dialog::CheckOpeningDialog(first));

    // The closed dialog is still a child, merely inactive. Opening the same name must return the
    // same pointer and leave this count unchanged.
    int children = CanvasTransform()->ChildCount();
    EXPECT_EQ(Open(kPreview), first);
    EXPECT_EQ(CanvasTransform()->ChildCount(), children);
    EXPECT_TRUE(first->GetGameObject()->ActiveSelf());
}

TEST_F(DialogTest, OpeningOverAnOpenDialogClosesItFirstAndOnlyTheFirstOpeningIsAnnounced) {
    Dialog::OnTheFirstDialogOpen = [this] { heard.push_back("first open"); };
    DialogBase* preview = Open(kPreview);
    DialogBase* small = Open(kSmall);
    // The old dialog is closed before the new one is set up. Nothing is open for a moment in
    // between, and still "first open" is not announced a second time.
    EXPECT_EQ(heard, (Strings{"first open", "setup Preview dialog", "close Preview dialog", "setup Small dialog"}));
    EXPECT_FALSE(Dialog::CheckOpeningDialog(preview));
    EXPECT_TRUE(Dialog::CheckOpeningDialog(small));
    EXPECT_TRUE(dialogs->IsOpenDialog());
    EXPECT_TRUE(Background()->ActiveSelf());

    heard.clear();
    dialogs->CloseAllCurrentDialogs();
    EXPECT_FALSE(dialogs->IsOpenDialog());
    Open(kPreview);
    // The preview was already closed when the small dialog opened, so a single close is heard.
    // With nothing left open, the next opening counts as the first again.
    EXPECT_EQ(heard, (Strings{"close Small dialog", "first open", "setup Preview dialog"}));
}

TEST_F(DialogTest, ClosingWithNothingOpenDoesNothing) {
    // Both ways of closing must cope with an empty stack: no callback runs and the background
    // stays hidden.
    dialogs->CloseCurrentDialog();
    dialogs->CloseAllCurrentDialogs();
    EXPECT_TRUE(heard.empty());
    EXPECT_FALSE(dialogs->IsOpenDialog());
    EXPECT_FALSE(Background()->ActiveSelf());
}

TEST_F(DialogTest, ATapOnTheBackgroundClosesOnlyWhenTheDialogAllowsIt) {
    struct Case {
        bool isClickOutToClose;
        bool closes;
        int pressesBelow;
    };
    // A dialog that may be closed from outside goes away and its background swallows the press, so
    // 0 arrive below. One that may not stays open and lets the press through, so 1 arrives.
    for (Case c : {Case{true, true, 0}, Case{false, false, 1}}) {
        // The counter belongs to the fixture, so it starts afresh for each case.
        pressesBelow = 0;
        DialogBase* dialog = Open(kSmall, c.isClickOutToClose);
        Tap(Outside());
        EXPECT_EQ(!Dialog::CheckOpeningDialog(dialog), c.closes) << c.isClickOutToClose;
        EXPECT_EQ(pressesBelow, c.pressesBelow) << c.isClickOutToClose;
        // In the second case the dialog is still open and would otherwise be closed by the next
        // opening.
        dialogs->CloseAllCurrentDialogs();
    }
}

TEST_F(DialogTest, TheCloseButtonClosesTheTopDialog) {
    DialogBase* dialog = Open(kSmall);
    // The tap goes to the button's object through the pointer path, so a background lying over the
    // dialog would make this fail.
    Tap(dialog->closeBtn->GetGameObject());
    EXPECT_FALSE(Dialog::CheckOpeningDialog(dialog));
    EXPECT_EQ(heard, (Strings{"setup Small dialog", "close Small dialog"}));
}

TEST_F(DialogTest, ThePreviewShowsTheLevelsTitleAndPictureAndPlayOrTheNotice) {
    struct Case {
        int order;
        bool isUpdate;
    };
    GameManager* game = GameManager::Instance();
    ASSERT_NE(game, nullptr);
    // Closed dialogs are reused, so one preview may serve all three cases. The last case follows
    // one with the update notice and shows that the notice is hidden and the play button brought
    // back.
    for (Case c : {Case{2, false}, Case{5, true}, Case{0, false}}) {
        // The cast gives null if the dialog is of another type, which the assertion below turns
        // into a clear failure.
        auto* preview = dynamic_cast<PreviewDialog*>(dialogs->OpenPreviewDialog(c.order, c.isUpdate));
        ASSERT_NE(preview, nullptr);
        EXPECT_EQ(preview->titleText->GetText(), game->TitleLevel().at(c.order)) << c.order;
        EXPECT_EQ(preview->bgImage->GetSprite(), game->gameSources->previewLevelImage.at(c.order)) << c.order;
        EXPECT_EQ(preview->updateTextObj->ActiveSelf(), c.isUpdate) << c.order;
        EXPECT_EQ(preview->playBtn->GetGameObject()->ActiveSelf(), !c.isUpdate) << c.order;
        dialogs->CloseCurrentDialog();
    }
}

TEST_F(DialogTest, PlayClosesThePreviewTracksTheLevelAndOpensThePlayScene) {
    std::vector<engine::sdk::AnalyticsRecord> sent;
    engine::sdk::Analytics::SetAnalyticsCollectionEnabled(true);
    engine::sdk::Analytics::SetCapture(&sent);
    // The level is chosen here as well as in the opening call; the event name expected at the end
    // carries the same 3.
    GameManager::Instance()->SetCurrentLevel(3);
    auto* preview = dynamic_cast<PreviewDialog*>(dialogs->OpenPreviewDialog(3));
    // The dialog is left to finish scaling in before its button is tapped.
    Seconds(0.5f);
    Tap(preview->playBtn->GetGameObject());
    EXPECT_FALSE(dialogs->IsOpenDialog());
    // The scene change may take several frames. The loop ends as soon as the scene is active, and
    // its limit of 600 frames turns a change that never comes into a failure instead of a hang.
    for (int i = 0; i < 600 && runtime.Scenes().GetActiveScene().Name() != "Gameplay"; ++i) Frames(1);
    EXPECT_EQ(runtime.Scenes().GetActiveScene().Name(), "Gameplay");
    bool tracked = false;
    // Other events may be sent too, so one record with this name among them is enough.
    for (const auto& record : sent) tracked |= record.name == "level_3";
    EXPECT_TRUE(tracked);
}

}  // namespace
