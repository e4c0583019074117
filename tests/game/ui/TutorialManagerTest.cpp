// The pointing hand on the real "Tutorial Canvas", stepped in fixed 1/60 s frames: the wait, the
// glide at 5 world units per second, restarts, and a scene change.
#include <functional>

#include <glm/vec3.hpp>

#include "engine/scene/SceneManager.h"
#include "src/core/DDOL.h"
#include "src/core/LoadSceneManager.h"
#include "src/ui/TutorialManager.h"
#include "tests/game/ui/UiTestSupport.h"

namespace {

using Tutorial::TutorialManager;

// Five world units apart: each glide takes 1 s.
constexpr glm::vec3 kFrom{-2, 1, 0};
constexpr glm::vec3 kTo{3, 1, 0};

class TutorialManagerTest : public uitest::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        tutorial = TutorialManager::Instance();
        ASSERT_NE(tutorial, nullptr);
        // Shown() and HandX() go through this pointer without a check of their own, so a missing
        // hand has to end the set-up here.
        ASSERT_TRUE(tutorial->pointer);
    }
    bool Shown() const { return tutorial->pointer->GetGameObject()->ActiveSelf(); }
    float HandX() const { return tutorial->pointer->Position().x; }

    TutorialManager* tutorial = nullptr;
    int after = 0;
};

TEST_F(TutorialManagerTest, TheServiceLivesUnderThePersistentRootWithTheHandHidden) {
    EXPECT_EQ(tutorial->GetTransform()->Parent(), Zav::Common::DDOL::Instance()->GetTransform());
    EXPECT_FALSE(Shown());
    EXPECT_EQ(TutorialManager::Instance(), tutorial);
}

TEST_F(TutorialManagerTest, TheRepeatingHintWaitsGlidesAndStartsOver) {
    tutorial->StartPointer(kFrom, kTo, 4, [this] { ++after; });
    Seconds(3.9f);
    EXPECT_FALSE(Shown());
    Seconds(0.2f);
    // 4.1 s after the start the hand is 0.1 s into its glide, about 0.5 units past kFrom, so the
    // two bounds below hold it between the ends.
    ASSERT_TRUE(Shown());
    EXPECT_LT(HandX(), kTo.x);
    EXPECT_GE(HandX(), kFrom.x);
    Seconds(1.f);  // 5.1 s: the glide has ended
    EXPECT_FALSE(Shown());
    EXPECT_EQ(after, 1);
    // The second wait counts from the end of the glide, not from its start: 5 s plus 4 s makes the
    // hand due at 9 s. It is still hidden at 8.9 s and out again at 9.2 s, before a second
    // callback could have run.
    Seconds(3.8f);  // 8.9 s
    EXPECT_FALSE(Shown());
    Seconds(0.3f);  // 9.2 s
    EXPECT_TRUE(Shown());
    EXPECT_EQ(after, 1);
}

TEST_F(TutorialManagerTest, StartingAgainRestartsTheWaitAndHidesTheHand) {
    // Started at 3 s, the second call comes 1 s before the hand was due; at 4.5 s it comes with
    // half the glide left, whose end would have raised after. The waits below add up to 3.9 s and
    // then 4.1 s from the second call, either side of its own delay.
    for (float startAt : {3.f, 4.5f}) {  // while waiting, while gliding
        tutorial->StartPointer(kFrom, kTo, 4, [this] { ++after; });
        Seconds(startAt);
        tutorial->StartPointer(kFrom, kTo, 4, [this] { ++after; });
        EXPECT_FALSE(Shown()) << startAt;
        Seconds(1.2f);  // past the first call's delay
        EXPECT_FALSE(Shown()) << startAt;
        Seconds(2.7f);
        EXPECT_FALSE(Shown()) << startAt;
        Seconds(0.2f);
        EXPECT_TRUE(Shown()) << startAt;
        EXPECT_EQ(after, 0) << startAt;
        tutorial->StopPointer();
    }
}

TEST_F(TutorialManagerTest, ASceneChangeHidesTheHandAndCancelsTheHint) {
    tutorial->StartPointer(kFrom, kTo, 4, [this] { ++after; });
    Seconds(4.2f);
    ASSERT_TRUE(Shown());
    LoadSceneManager::LoadScene("HomeScreen");
    // No frame runs between the load and this check, so the hand has to be hidden within the
    // LoadScene call itself.
    EXPECT_FALSE(Shown());
    // A hint left running would end its glide 0.8 s from here and the next one 5 s later, so ten
    // seconds would show up in after.
    Seconds(10);
    EXPECT_FALSE(Shown());
    EXPECT_EQ(after, 0);
}

TEST_F(TutorialManagerTest, TheSingleGlideStartsAtOnceAndHidesTheHandAtTheEnd) {
    bool done = false;
    // This overload takes no delay, so the hand is out before a frame has run. The callback comes
    // while the hand still stands at kTo, which is why its position is checked inside it.
    tutorial->StartPointer(kFrom, kTo, [&] {
        done = true;
        EXPECT_NEAR(HandX(), kTo.x, 1e-4f);
    });
    EXPECT_TRUE(Shown());
    EXPECT_NEAR(HandX(), kFrom.x, 1e-4f);
    Seconds(0.5f);
    EXPECT_TRUE(Shown());
    EXPECT_GT(HandX(), kFrom.x);
    EXPECT_FALSE(done);
    Seconds(0.6f);
    EXPECT_TRUE(done);
    EXPECT_FALSE(Shown());
}

}  // namespace
