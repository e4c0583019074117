// The rules of the watermelon home's sessions a child would notice: the cut, the scoops, the
// furniture choices, the screw and the ladder.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/resource/AssetFaults.h"
#include "engine/ui/Image.h"
#include "src/autoplay/AutoplayScreen.h"
#include "src/gameplay/tools/HammerControl.h"
#include "src/gameplay/tools/NailControl.h"
#include "src/gameplay/tools/ScrewControl2.h"
#include "src/gameplay/tools/ShovelControl.h"
#include "src/gameplay/tools/TrolleyCartControl.h"
#include "src/levels/level1/Lv1_Session1.h"
#include "src/levels/level1/Lv1_Session2.h"
#include "src/levels/level1/Lv1_Session3.h"
#include "src/levels/level1/Lv1_Session5.h"
#include "src/levels/level1/Lv1_Session8.h"
#include "src/levels/level1/Lv1_StyleSession.h"
#include "tests/game/levels/level1/Level1TestSupport.h"

namespace level1test {
namespace {

// Plays single sessions of the level in the open play scene, without going through the ones before
// them. A test takes a session from Lv1(), starts it with Setup() or the gameplay's own start
// method, and waits with RunUntil until it accepts input, since touches during its opening moves
// are ignored or miss. Input goes either straight to the session's Press, DragTo and Release or
// through the pointer queue. Results are read from step counters, completion callbacks, the save
// record and the home, which the sessions share. The ladder check differs: it validates the
// authored component without starting it.
class Lv1SessionsTest : public Level1SceneTest {
protected:
    void SetUp() override {
        Level1SceneTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(OpenLevel());
    }
    // Only a looping "ting" counts, so the same clip played once does not. The answer turns false
    // when the sound leaves the current list or stops looping.
    bool TingLooping() {
        for (const auto& sound : AudioPlayer::Instance()->listCurrentSound)
            if (sound->NameClip() == "ting" && sound->Source()->Loop()) return true;
        return false;
    }
};

// Tracing adds up downward movement across strokes and stops at 1. Going back up neither adds nor
// takes away: down 4 and up 4 leaves 4 / whole, not 0.
TEST_F(Lv1SessionsTest, OnlyDownwardStrokesTraceTheCutLineAndTheyAddUp) {
    struct Stroke {
        // Negative values go up: -2 moves the finger to 2 above its starting point.
        float down;
        // How far back up the stroke goes before the finger lifts.
        float backUp;
    };
    struct Case {
        const char* name;
        std::vector<Stroke> strokes;
        // Expected share of the whole line, from 0 to 1. At 0.99 the cut must not count as
        // complete yet.
        float traced;
        bool cut;
    };
    const float whole = Level1::Lv1_Session1::kStrokeLength;
    const Case cases[] = {
        {"two strokes of 4", {{4, 0}, {4, 0}}, 1, true},
        {"down 4 and back up", {{4, 4}}, 4 / whole, false},
        {"an upward stroke", {{-2, 0}}, 0, false},
        {"99 % traced", {{whole * 0.99f, 0}}, 0.99f, false},
    };
    Level1::Lv1_Session1* cut = Lv1()->session1.Get();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The same session object serves all cases, so Setup has to bring the traced share back to
        // 0 before each one.
        ASSERT_TRUE(cut->Setup());
        int cutDone = 0;
        // Set anew in each pass because the counter it refers to lives only for that pass.
        cut->OnCutComplete = [&] { ++cutDone; };
        glm::vec2 top = glm::vec2(cut->line->GetTransform()->Position()) + glm::vec2(0, 2.5f);
        for (const Stroke& s : c.strokes) {
            cut->Press(top);
            cut->BeginDrag(top);
            cut->DragTo(top - glm::vec2(0, s.down));
            // With backUp 0 this repeats the point before it, and a move of zero length must add
            // nothing. With {4, 4} it returns to the top.
            cut->DragTo(top - glm::vec2(0, s.down - s.backUp));
            cut->EndDrag();
            cut->Release();
        }
        EXPECT_NEAR(cut->Traced(), c.traced, 1e-4);
        EXPECT_EQ(cut->IsCompleteCut(), c.cut);
        EXPECT_EQ(cutDone, c.cut ? 1 : 0);
        if (!c.cut) continue;
        // Touches after the cut change nothing; the halves fly apart, then the panel goes.
        cut->Press(top);
        // A move of 3 upward after the cut is finished; the callback count must stay at 1.
        cut->DragTo(top + glm::vec2(0, 3));
        cut->Release();
        EXPECT_EQ(cutDone, 1);
        EXPECT_TRUE(Shows(cut->piece0.Get()) && Shows(cut->piece1.Get()));
        EXPECT_FALSE(Shows(cut->line.Get()));
        Seconds(0.5f);
        EXPECT_FALSE(Shows(cut->session1.Get()));
    }
}

// The cart takes two scoops per trip, which makes the third the first one that can meet an absent
// cart. Refusing it must cost the child nothing: the step stays at 2, the scoop stays on the
// shovel, and the same scoop counts once the cart is back.
TEST_F(Lv1SessionsTest, AScoopDroppedWhileTheCartIsAwayGoesBackToItsDigSpot) {
    using State = Level1::Lv1_Session2::ShovelState;
    Level1::Lv1_Session2* dig = Lv1()->session2.Get();
    ASSERT_TRUE(dig->Setup());
    // A cart home far away makes its trips long enough to drop a scoop while it is gone.
    dig->trolleyStartPos->SetPosition({-60, 0, 0});
    engine::Transform* shovel = dig->shovelControl->GetTransform();
    engine::Transform* cart = dig->trolleyCartControl->GetTransform();
    // Digs one scoop: waits for the shovel at its spot, taps it and waits until it can be carried.
    // A failed ASSERT leaves only this lambda, so callers wrap it in ASSERT_NO_FATAL_FAILURE to
    // stop the test too.
    auto scoop = [&] {
        ASSERT_TRUE(RunUntil([&] { return dig->State() == State::Down; }, 600)) << "the shovel waits at its spot";
        dig->Press(glm::vec2(shovel->Position()));
        dig->Release();
        ASSERT_TRUE(RunUntil([&] { return dig->State() == State::Drag; }, 120)) << "the scoop is up";
    };
    // Aims at wherever the cart is at this moment, even on the move. A refused scoop is therefore
    // refused because the cart is away, not because the finger missed it.
    auto dropOnCart = [&] {
        dig->Press(glm::vec2(shovel->Position()));
        dig->DragTo(glm::vec2(cart->Position()));
        dig->Release();
    };
    for (int k = 0; k < 2; ++k) {
        ASSERT_NO_FATAL_FAILURE(scoop());
        // Dropping before the cart stands ready would be refused, and the step count below would
        // not advance.
        ASSERT_TRUE(RunUntil([&] { return dig->CartReady(); }, 600));
        dropOnCart();
        EXPECT_EQ(dig->CurrentStep(), k + 1);
    }
    // The second scoop fills the cart: it drives home while the third is scooped.
    ASSERT_TRUE(RunUntil([&] { return !dig->CartReady(); }, 120)) << "the full cart leaves";
    ASSERT_NO_FATAL_FAILURE(scoop());
    // Spots are numbered like steps: with two scoops delivered, the third dig spot is child 2.
    engine::Transform* spot = dig->shovelPos->GetChild(2);
    dropOnCart();
    EXPECT_EQ(dig->CurrentStep(), 2) << "nothing is taken by a cart on its way";
    EXPECT_EQ(dig->State(), State::Drag) << "the child carries the same scoop again";
    EXPECT_TRUE(Sounding("fail"));
    // The shovel glides back over several frames, so its position is awaited instead of being
    // checked right after the drop.
    ASSERT_TRUE(RunUntil([&] { return glm::distance(shovel->Position(), spot->Position()) < 0.01f; }, 600));
    ASSERT_TRUE(RunUntil([&] { return dig->CartReady(); }, 900)) << "the cart comes back";
    EXPECT_EQ(dig->trolleyCartControl->CurrentPiece(), 0) << "empty for the next trip";
    // No new scoop() call comes before this drop: the refused scoop itself brings the step to 3.
    dropOnCart();
    EXPECT_EQ(dig->CurrentStep(), 3);
}

// Each part is first dropped wrongly and then rightly, so a failed drop is shown to harm neither
// the step count nor the attempt after it.
TEST_F(Lv1SessionsTest, AWoodenPartDroppedOffItsOutlineComesBackOnItsBacking) {
    Level1::Lv1_Session3* woods = Lv1()->session3.Get();
    // Clears the wooden parts from the home first; the check after the wrong drop needs the part
    // to be still absent there.
    Home()->SetDefaultWood(false);
    ASSERT_TRUE(woods->Setup());
    int ended = 0;
    woods->OnComplete = [&] { ++ended; };
    engine::GameObject* backing = woods->woodBg->GetGameObject();
    for (int part = 0; part < Level1::Lv1_Session3::kParts; ++part) {
        SCOPED_TRACE(part);
        engine::Transform* outline = woods->frameTrans->GetChild(part);
        // Its outline shows once the part has slid in.
        ASSERT_TRUE(RunUntil([&] { return outline->GetGameObject()->ActiveSelf(); }, 300)) << "the part arrives";
        EXPECT_EQ(woods->woodImage->GetSprite(), Lv1()->sources->woodElementSprites[size_t(part)]);
        EXPECT_EQ(woods->woodBg->GetSprite(), Lv1()->sources->woodElementBgSprites[size_t(part)]);
        std::vector<bool> outlines(Level1::Lv1_Session3::kParts, false);
        outlines[size_t(part)] = true;
        EXPECT_EQ(ActiveChildren(woods->frameTrans.Get()), outlines) << "only its own outline shows";
        glm::vec2 from = ScreenOf(woods->woodImage->GetGameObject());
        // Let go in the empty sky: the part goes back and waits on its backing again.
        glm::vec2 sky = ScreenOf(glm::vec3(-2, 4, 0));
        Press(from);
        // Moves in eight steps with a frame for each, the last landing exactly on the sky point.
        // Writing the drag out leaves the finger down for the check of the backing.
        for (int i = 1; i <= 8; ++i) {
            runtime.Events().QueuePointerMove(from + (sky - from) * (float(i) / 8));
            Frames(1);
        }
        EXPECT_FALSE(Shows(backing)) << "the backing hides while the part is carried";
        Release(sky);
        Frames(2);
        EXPECT_TRUE(Shows(backing));
        EXPECT_EQ(woods->CurrentStep(), part);
        // Child 0 of the woods is the base, so part 0 appears as child 1 and part 3 as child 4.
        EXPECT_FALSE(Shows(Home()->woods->GetChild(part + 1)->GetGameObject()));
        // Lets the part finish its way back before its screen position is read for the next drag;
        // a point read too early would miss it.
        Seconds(0.5f);
        Drag(ScreenOf(woods->woodImage->GetGameObject()), ScreenOf(outline->GetGameObject()));
        Frames(2);
        EXPECT_EQ(woods->CurrentStep(), part + 1);
        EXPECT_TRUE(Shows(Home()->woods->GetChild(part + 1)->GetGameObject())) << "the part is on the home";
    }
    // The callback comes once for the whole session, not once per part.
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(Shows(woods->session3.Get()));
}

// Member pointers let one loop body run all three furniture sessions: each case names its start
// method, session, saved field, home image and picture lists. Umbrella and chair use the placed
// picture as outline too, while the slide has separate outline pictures.
TEST_F(Lv1SessionsTest, EachFurnitureDropIsSavedAndShownOnTheHome) {
    struct Case {
        const char* name;
        void (Level1::Lv1_Gameplay::*start)();
        engine::Ref<Level1::Lv1_StyleSession> Level1::Lv1_Gameplay::*session;
        int UserData::Level1::*saved;
        engine::Ref<engine::Image> Level1::Lv1_Watermelon::*image;
        std::vector<std::shared_ptr<engine::Sprite>> Level1::Lv1_SourcesSO::*pictures;
        // The outline shown while an option is dragged.
        std::vector<std::shared_ptr<engine::Sprite>> Level1::Lv1_SourcesSO::*outlines;
        // An option a rewarded-ad lock covers, or -1.
        int locked;
    };
    using G = Level1::Lv1_Gameplay;
    using H = Level1::Lv1_Watermelon;
    using S = Level1::Lv1_SourcesSO;
    const Case cases[] = {
        {"umbrella", &G::Session4, &G::session4, &UserData::Level1::umbrellaType, &H::umbrellaImage,
         &S::umbrellaSprites, &S::umbrellaSprites, -1},
        {"chair", &G::Session6, &G::session6, &UserData::Level1::chairType, &H::chairImage, &S::chairSprites,
         &S::chairSprites, -1},
        {"slide", &G::Session7, &G::session7, &UserData::Level1::slideType, &H::slideImage, &S::slideSprites,
         &S::slideFrameSprites, 2},
    };
    const S& sources = *Lv1()->sources;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Level1::Lv1_StyleSession* session = (Lv1()->*c.session).Get();
        (Lv1()->*c.start)();
        ASSERT_TRUE(RunUntil([&] { return Shows(session->styleList.Get()); })) << "the list opens";
        // Option positions are read once at the start of each drag and not followed afterwards, so
        // the list gets a second to come to rest.
        Seconds(1);
        glm::vec2 target = ScreenOf(session->frame->GetGameObject());
        // Carries an option to the outline in eight steps and calls midway before letting go, the
        // only moment when the state during a drag can be checked. The two frames after the
        // release let the drop be handled.
        auto dragOption = [&](int option, const std::function<void()>& midway) {
            glm::vec2 from = ScreenOf(session->styleObjs[size_t(option)]->GetGameObject());
            Press(from);
            for (int i = 1; i <= 8; ++i) {
                runtime.Events().QueuePointerMove(from + (target - from) * (float(i) / 8));
                Frames(1);
            }
            midway();
            Release(target);
            Frames(2);
        };
        // Option 1 goes first and 0 replaces it, which shows that a later choice overwrites an
        // earlier one. Ending on 0 also gives the locked slide 2 a different value to be told
        // apart from.
        for (int option : {1, 0}) {
            dragOption(option, [&] {
                // Only before the first piece is placed does the outline show where to drop.
                EXPECT_EQ(Shows(session->frame.Get()), option == 1);
                if (option == 1) {
                    EXPECT_EQ(session->frame->GetGameObject()->GetComponent<engine::Image>()->GetSprite(),
                              (sources.*c.outlines)[1]);
                }
            });
            EXPECT_EQ(Record().*c.saved, option);
            EXPECT_EQ((Home()->*c.image)->GetSprite(), (sources.*c.pictures)[size_t(option)]);
            EXPECT_TRUE(Shows((Home()->*c.image).Get()));
        }
        if (c.locked >= 0) {
            dragOption(c.locked, [] {});
            EXPECT_EQ(Record().*c.saved, 0) << "the lock takes the press: a locked style is not placed";
        }
        EXPECT_TRUE(RunUntil([&] { return NextButton()->ActiveInHierarchy(); }, 120)) << "the child may go on";
        // Closes the session by hand, since the test does not press the next button; otherwise
        // this list would still be open during the next case.
        session->session->SetActive(false);
        session->styleList->SetActive(false);
    }
}

// Covers three ways for the loop to end: lifting the finger, hiding the session under a held
// finger, and finishing the drive. In the second, no release arrives to stop the sound, so hiding
// the session has to do it.
TEST_F(Lv1SessionsTest, TheLoopingTingNeverOutlivesTheScrewSession) {
    struct Case {
        const char* name;
        // What happens while the finger is still down.
        bool holdToTheEnd;
    };
    for (Case c : {Case{"hidden halfway", false}, Case{"held through the end and the closing", true}}) {
        SCOPED_TRACE(c.name);
        Level1::Lv1_Session5* screw = Lv1()->session5.Get();
        // The first case leaves the screw half driven and its panel hidden, so the second depends
        // on Setup to restore both.
        ASSERT_TRUE(screw->Setup());
        int ended = 0;
        screw->OnComplete = [&] { ++ended; };
        ASSERT_TRUE(RunUntil([&] { return screw->Holdable(); }, 120));
        glm::vec2 at = autoplay::ScreenPointOf(screw->eventTrigger->GetGameObject());
        Press(at);
        Seconds(0.5f);
        EXPECT_TRUE(TingLooping());
        if (!c.holdToTheEnd) {
            // Lifting the finger pauses the drive where it is; pressing again goes on from there.
            Release(at);
            EXPECT_FALSE(TingLooping());
            // The head's anchored y grows as the screw is driven. It is compared exactly, because
            // a paused drive may not creep at all.
            float depth = screw->screwControl->head->AnchoredPosition().y;
            Seconds(0.5f);
            EXPECT_EQ(screw->screwControl->head->AnchoredPosition().y, depth);
            Press(at);
            Seconds(0.3f);
            EXPECT_GT(screw->screwControl->head->AnchoredPosition().y, depth);
            screw->session5->SetActive(false);
            Frames(1);
            EXPECT_FALSE(TingLooping());
            // Lifts the finger although the session is hidden, so the pointer is not still down
            // when the next case presses.
            Release(at);
            continue;
        }
        // Done() turns true before OnComplete is called. The presses below fall into that gap,
        // where the session is finished but still open.
        ASSERT_TRUE(RunUntil([&] { return screw->Done(); }, 600));
        // A new press during the closing second starts nothing.
        Release(at);
        Press(at);
        Frames(2);
        EXPECT_FALSE(TingLooping());
        Release(at);
        ASSERT_TRUE(RunUntil([&] { return ended == 1; }, 120));
        EXPECT_FALSE(Shows(screw->session5.Get()));
        EXPECT_FALSE(TingLooping());
    }
}

// Each case breaks the authored ladder in one way, and validation has to log a message naming that
// fault. The unspoiled first case shows that the messages come from the damage.
TEST_F(Lv1SessionsTest, TheLadderCheckNamesANailWithoutAHoleAndAStrikeMismatch) {
    using Ladder = Level1::Lv1_Session8;
    struct Case {
        const char* name;
        // Spoils the authored ladder and returns what puts it back.
        std::function<std::function<void()>(Ladder&)> spoil;
        // Text the log must contain, or null when validation has to pass.
        const char* fault;
    };
    const Case cases[] = {
        {"as authored", [](Ladder&) { return [] {}; }, nullptr},
        {"a hammer striking once more",
         [](Ladder& s) {
             // The authored hammer strikes 3 times, so one more gives the 4 in the expected
             // message.
             s.hammerControl->numberAnim += 1;
             return [&s] { s.hammerControl->numberAnim -= 1; };
         },
         "the hammer strikes 4 times"},
        {"a rung without its second hole",
         [](Ladder& s) {
             // With two holes per rung, nail n belongs to rung n / 2 and hole n % 2: nail 5 needs
             // hole 1 of rung 2.
             engine::Transform* rung = s.nailPos->GetChild(2);
             engine::Transform* hole = rung->GetChild(1);
             hole->SetParent(s.GetTransform());
             // Both pointers are captured by value, because they are locals of the spoiling lambda
             // and are gone by the time the undo runs.
             return [rung, hole] { hole->SetParent(rung); };
         },
         "rung 2 has no hole 1 for nail 5"},
        {"two nails more than the rungs hold",
         [](Ladder& s) {
             // Two nails fill one rung, so adding a pair to the authored six makes 8 nails and
             // thus 4 rungs, against 3 rung pictures.
             s.nailsControl.push_back(s.nailsControl.back());
             s.nailsControl.push_back(s.nailsControl.back());
             return [&s] { s.nailsControl.resize(s.nailsControl.size() - 2); };
         },
         "4 rungs but 3 rung pictures"},
    };
    Ladder& ladder = *Lv1()->session8;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::function<void()> undo = c.spoil(ladder);
        // Starts capturing after the spoiling, so the text searched below holds only what is
        // logged from here on.
        LogLines log;
        bool clean = engine::ValidateComponent(ladder);
        // All cases share one ladder, so it is repaired straight after validation, before the next
        // case can inherit the damage.
        undo();
        EXPECT_EQ(clean, c.fault == nullptr) << log.All();
        if (c.fault) {
            EXPECT_NE(log.All().find(c.fault), std::string::npos) << log.All();
        }
    }
}

// Every nail goes through two phases: taps while the ladder is not clickable, which must not start
// a swing, then one tap per idle hammer until the nail is in.
TEST_F(Lv1SessionsTest, TapsStrikeOnlyOnceTheHammerWaitsOverTheNail) {
    Level1::Lv1_Session8* ladder = Lv1()->session8.Get();
    ASSERT_TRUE(ladder->Setup());
    int ended = 0;
    ladder->OnComplete = [&] { ++ended; };
    HammerControl* hammer = ladder->hammerControl.Get();
    glm::vec2 area = autoplay::ScreenPointOf(ladder->frameBg->GetGameObject());
    for (int nail = 0; nail < int(ladder->nailsControl.size()); ++nail) {
        SCOPED_TRACE(nail);
        // While the panel opens, the background pans and the hammer glides, taps do nothing.
        while (!ladder->Clickable() && ladder->CurrentPos() == nail) {
            // Remembered before the tap, so a swing already under way is not blamed on it: only a
            // hammer in motion with a changed strike number fails.
            int strikes = hammer->CurrentAnimOrder();
            Tap(area);
            EXPECT_FALSE(hammer->IsDoing() && hammer->CurrentAnimOrder() != strikes) << "a tap swung the hammer";
        }
        ASSERT_EQ(ladder->CurrentPos(), nail);
        // Two nails share a rung, so nails 0 and 1 give rung 0 and nail 5 gives rung 2.
        int rung = Level1::Lv1_Session8::RungOf(nail);
        auto* view = dynamic_cast<engine::RectTransform*>(ladder->bgPos->GetChild(rung));
        // Exact equality means the pan must have ended on its target before the hammer accepts
        // taps, not merely come close.
        EXPECT_EQ(ladder->bgMove->AnchoredPosition(), view->AnchoredPosition()) << "the rung is in view";
        EXPECT_NEAR(ladder->horizontalElement[size_t(rung)]->LocalEulerAngles().z, 7, 0.01f) << "the rung settled";
        ASSERT_TRUE(RunUntil(
            [&] {
                if (ladder->CurrentPos() > nail) return true;
                // Taps only when the hammer is idle and allowed to strike, so each tap stands for
                // one blow. The step counter moving past this nail ends the wait.
                if (ladder->Clickable() && !hammer->IsDoing()) Tap(area);
                return false;
            },
            600));
        // The nail keeps its own strike count, which must match the hammer's number of blows;
        // validation above checks that setup for the same reason.
        EXPECT_EQ(ladder->nailsControl[size_t(nail)]->CurrentAnimOrder(), hammer->numberAnim) << "driven fully in";
    }
    ASSERT_TRUE(RunUntil([&] { return ended == 1; }, 200));
    EXPECT_FALSE(Shows(ladder->session8.Get()));
    EXPECT_TRUE(Shows(Home()->ladder.Get())) << "the repaired ladder is on the home";
}

}  // namespace
}  // namespace level1test
