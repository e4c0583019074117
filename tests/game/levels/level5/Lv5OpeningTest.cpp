// Windows and the door: the style dropped on its opening is shown and written to the save file at
// once; Next opens the close-up, where holding the screwdriver drives each screw in while its picture
// turns with the slot; when all are in the part shows with its bolts and the next part's list opens,
// and no earlier list takes a drop any more.
#include <cmath>
#include <optional>
#include <set>

#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "src/core/save/BinaryDataManager.h"
#include "src/core/save/JsonTool.h"
#include "src/core/save/LocalData.h"
#include "src/gameplay/tools/ScrewControl3.h"
#include "src/levels/level5/Lv5_FinishSession.h"
#include "src/levels/level5/Lv5_OpeningSession.h"
#include "src/levels/level5/Lv5_ScrewDriverController.h"
#include "tests/game/levels/level5/Level5TestSupport.h"

namespace level5test {
namespace {

using Level5::Lv5_CanHouse;
using Level5::Lv5_OpeningSession;
using Level5::Lv5_ScrewDriverController;

// The record as the save file holds it now.
std::optional<UserData> OnFile() {
    return JsonTool::DeserializeObject<UserData>(BinaryDataManager<LocalData>::LoadData().data[0]);
}

// What shows the part on the can, by the part's place in the record.
struct Part {
    int session;
    // The part's picture and its hinges on the can.
    engine::Image* (*image)(Lv5_CanHouse&);
    const std::vector<engine::Ref<engine::GameObject>>& (*hinges)(Lv5_CanHouse&);
};

class Lv5OpeningTest : public Level5SceneTest, public ::testing::WithParamInterface<Part> {
protected:
    Lv5_OpeningSession* Session(int session) {
        Level5::Lv5_Gameplay* script = Lv5();
        return session == 3 ? script->session3.Get() : session == 4 ? script->session4.Get() : script->session5.Get();
    }
    // Drops a style on the opening and presses Next once it shows.
    void ChooseAndGoOn(Lv5_OpeningSession& session, int style) {
        ASSERT_NO_FATAL_FAILURE(WaitForList(session.styleList));
        DropAt(session.styleObjs, style, session.houseDashedLine->Position());
        ASSERT_TRUE(RunUntil([&] { return NextButton()->ActiveInHierarchy(); })) << "Next is offered";
        Seconds(0.5f);
        Tap(ScreenOf(NextButton()));
    }
    glm::vec2 Driver(Lv5_OpeningSession& session) { return ScreenOf(session.screwDriverTrigger->GetGameObject()); }
    // Holds the screwdriver until the screw in turn is in; false when it never is.
    bool DriveScrew(Lv5_OpeningSession& session) {
        int screw = session.ScrewsDone();
        if (!RunUntil([&] { return session.Holdable(); })) return false;
        Press(Driver(session));
        bool in = RunUntil([&] { return session.ScrewsDone() > screw; }, 400);
        Release(Driver(session));
        return in;
    }
};

TEST_P(Lv5OpeningTest, TheStyleIsSavedAtOnceAndItsBoltsComeWhenTheScrewsAreIn) {
    const Part& part = GetParam();
    ASSERT_NO_FATAL_FAILURE(OpenAt(part.session));
    Lv5_OpeningSession& session = *Session(part.session);
    int id = int(session.opening);
    ASSERT_NO_FATAL_FAILURE(WaitForList(session.styleList));
    DropAt(session.styleObjs, 1, session.houseDashedLine->Position());
    DropAt(session.styleObjs, 2, session.houseDashedLine->Position());
    EXPECT_EQ(Record().doorWindowType[size_t(id)], 2);
    std::optional<UserData> saved = OnFile();
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->level5.doorWindowType[size_t(id)], 2) << "written to the file before any screw";
    Seconds(1);
    engine::Image* shown = part.image(*House());
    EXPECT_TRUE(Shows(shown));
    engine::GameObject* hinge = part.hinges(*House())[2].Get();
    EXPECT_TRUE(hinge->ActiveInHierarchy());
    EXPECT_FALSE(hinge->GetTransform()->GetChild(0)->GetGameObject()->ActiveSelf()) << "no bolts yet";
    EXPECT_FALSE(session.holeImageGO->ActiveSelf()) << "the bare opening is covered";

    ASSERT_TRUE(RunUntil([&] { return NextButton()->ActiveInHierarchy(); }));
    Seconds(0.5f);
    Tap(ScreenOf(NextButton()));
    ASSERT_TRUE(RunUntil([&] { return Shows(session.minigamePopUpTrans.Get()); })) << "the close-up opens";
    const auto& pictures = part.session == 4 ? Lv5()->sources->doorSprite : Lv5()->sources->windowSprite;
    EXPECT_EQ(session.zoomImage->GetSprite(), pictures[2]) << "the close-up shows the style chosen";
    for (int i = 0; i < session.ScrewCount(); ++i) ASSERT_TRUE(DriveScrew(session)) << "screw " << i;
    ASSERT_TRUE(RunUntil([&] { return !Shows(&session); })) << "the close-up flies away and the session ends";
    EXPECT_TRUE(hinge->GetTransform()->GetChild(0)->GetGameObject()->ActiveInHierarchy()) << "bolts on";
    EXPECT_TRUE(hinge->GetTransform()->GetChild(1)->GetGameObject()->ActiveInHierarchy());
    engine::GameObject* next = part.session == 5 ? Lv5()->session6->root.Get() : Session(part.session + 1)->root.Get();
    EXPECT_TRUE(RunUntil([&] { return next->ActiveInHierarchy(); })) << "the next part's session begins";
}

INSTANTIATE_TEST_SUITE_P(
    Openings, Lv5OpeningTest,
    ::testing::Values(Part{3, [](Lv5_CanHouse& h) { return h.windowImage[0].Get(); },
                           [](Lv5_CanHouse& h) -> const auto& { return h.windowHinge1GO; }},
                      Part{4, [](Lv5_CanHouse& h) { return h.doorImage.Get(); },
                           [](Lv5_CanHouse& h) -> const auto& { return h.doorHingeGO; }},
                      Part{5, [](Lv5_CanHouse& h) { return h.windowImage[1].Get(); },
                           [](Lv5_CanHouse& h) -> const auto& { return h.windowHinge2GO; }}),
    [](const auto& info) { return "Session" + std::to_string(info.param.session); });

TEST_F(Lv5OpeningTest, AListLeftBehindTakesNoDropOnceItsPartIsScrewedOn) {
    ASSERT_NO_FATAL_FAILURE(OpenAt(3));
    Lv5_OpeningSession& window = *Session(3);
    ASSERT_NO_FATAL_FAILURE(ChooseAndGoOn(window, 1));
    ASSERT_TRUE(RunUntil([&] { return Shows(window.minigamePopUpTrans.Get()); }));
    for (int i = 0; i < window.ScrewCount(); ++i) ASSERT_TRUE(DriveScrew(window));
    Lv5_OpeningSession& door = *Session(4);
    ASSERT_NO_FATAL_FAILURE(WaitForList(door.styleList));
    EXPECT_FALSE(Shows(&window)) << "the window's session has gone";

    // Even with its list brought back on the screen (beside the door's), the window's options change
    // nothing.
    std::optional<UserData> before = OnFile();
    ASSERT_TRUE(before);
    window.root->SetActive(true);
    window.styleList->SetActive(true);
    auto* list = dynamic_cast<engine::RectTransform*>(window.styleList->GetTransform());
    ASSERT_NE(list, nullptr);
    list->SetAnchoredPosition(list->AnchoredPosition() - glm::vec2(0, 400));
    for (int i = 0; i < window.styleList->GetTransform()->ChildCount(); ++i) {
        engine::Transform* slot = window.styleList->GetTransform()->GetChild(i);
        slot->GetGameObject()->SetActive(true);
        slot->SetLocalScale({1, 1, 1});
    }
    Frames(1);
    DropAt(window.styleObjs, 2, window.houseDashedLine->Position());
    Seconds(1);
    EXPECT_EQ(Record().doorWindowType[0], 1);
    EXPECT_EQ(House()->windowImage[0]->GetSprite(), Lv5()->sources->windowSprite[1]);
    std::optional<UserData> after = OnFile();
    ASSERT_TRUE(after);
    EXPECT_EQ(after->level5.doorWindowType, before->level5.doorWindowType);
    EXPECT_FALSE(Shows(window.minigamePopUpTrans.Get())) << "no second close-up";
    EXPECT_TRUE(door.Choosing()) << "the door's list is the one in use";
    EXPECT_FALSE(door.Choice().Placed());
}

TEST_F(Lv5OpeningTest, HoldingWhileAScrewHopsInDoesNothingAndAPausedDriveFinishesOnlyTheRest) {
    ASSERT_NO_FATAL_FAILURE(OpenAt(3));
    Lv5_OpeningSession& window = *Session(3);
    ASSERT_NO_FATAL_FAILURE(ChooseAndGoOn(window, 0));
    ASSERT_TRUE(RunUntil([&] { return Shows(window.minigamePopUpTrans.Get()); }));
    Lv5_ScrewDriverController& driver = *window.screwDriverControl;
    // The screw is still on its way: a hold now drives nothing.
    ASSERT_FALSE(window.Holdable());
    Press(Driver(window));
    Seconds(0.3f);
    EXPECT_FALSE(driver.IsPlaying());
    Release(Driver(window));
    ASSERT_TRUE(RunUntil([&] { return window.Holdable(); }));

    glm::vec2 start = driver.rect->AnchoredPosition();
    std::set<int> frames;
    Press(Driver(window));
    for (int i = 0; i < 90; ++i) {
        Frames(1);
        frames.insert(driver.Frame());
    }
    Release(Driver(window));
    glm::vec2 halfway = driver.rect->AnchoredPosition();
    Seconds(1);
    EXPECT_EQ(driver.rect->AnchoredPosition(), halfway) << "a release freezes the screwdriver";
    EXPECT_GT(frames.size(), 2u) << "its picture turns with the screw";
    EXPECT_NEAR(start.y - halfway.y, ScrewControl3::heigh / 2, 4);

    Press(Driver(window));
    int framesToDone = 0;
    while (window.ScrewsDone() == 0 && framesToDone < 400) {
        Frames(1);
        ++framesToDone;
    }
    Release(Driver(window));
    EXPECT_EQ(window.ScrewsDone(), 1);
    EXPECT_NEAR(framesToDone, 90, 6) << "the second hold drives only the half still left";
}

// The slot's turn (the z component of the head's rotation quaternion, either sign) picks the picture,
// and the last stretch before the head's half turn shows the first again.
TEST(Lv5ScrewDriverTest, ThePictureFollowsTheSlotsTurn) {
    struct Case {
        float v;
        int frame;
    };
    for (Case c : {Case{0, 0}, Case{0.2f, 0}, Case{0.23f, 1}, Case{0.38f, 1}, Case{0.4f, 2}, Case{-0.5f, 2},
                   Case{0.67f, 3}, Case{-0.9f, 3}, Case{0.95f, 0}, Case{-1, 0}}) {
        EXPECT_EQ(Lv5_ScrewDriverController::FrameForTurn(c.v), c.frame) << "v " << c.v;
    }
    EXPECT_EQ(Lv5_ScrewDriverController::FrameForTurn(std::nanf("")), -1) << "not a number leaves the picture";
}

}  // namespace
}  // namespace level5test
