// The watermelon home's display states and the leaves of the first session.
#include <cmath>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "engine/ui/Image.h"
#include "src/autoplay/AutoplayScreen.h"
#include "src/levels/level1/Lv1_Leaf.h"
#include "src/levels/level1/Lv1_Session0.h"
#include "src/levels/level1/Lv1_Session1.h"
#include "tests/game/levels/level1/Level1TestSupport.h"

namespace level1test {
namespace {

using Level1::Lv1_Leaf;
using State = Level1::Lv1_Leaf::State;

// Checks the home's display calls and the leaves of the first session inside a running play scene.
// SetUp opens the level, so a test starts once session0 is active, and keeps the home in a field.
// Display tests call ShowCut or SetObject directly and read back which child objects are active;
// SetObject takes its choices from the shared save record, so the record is written first. Leaf
// tests either send Press, DragTo and Release straight to one leaf, in that order, or drag with
// the real pointer to cover the way to the end of the session.
class Lv1HomeTest : public Level1SceneTest {
protected:
    void SetUp() override {
        Level1SceneTest::SetUp();
        // A fatal assertion inside OpenLevel only returns from OpenLevel. This wrapper stops SetUp
        // as well, so Home() is not called through a level manager that failed to load.
        ASSERT_NO_FATAL_FAILURE(OpenLevel());
        home = Home();
        ASSERT_NE(home, nullptr);
    }
    engine::Transform* Left() const { return home->piece0->GetTransform(); }
    engine::Transform* Right() const { return home->piece1->GetTransform(); }
    // The index is the leaf's place among the children of the session's container and must be
    // below Leaves().
    Lv1_Leaf* LeafAt(int i) {
        return Lv1()->session0->session0->GetChild(i)->GetGameObject()->GetComponent<Lv1_Leaf>();
    }
    int Leaves() { return Lv1()->session0->session0->ChildCount(); }
    // World position of the leaf picture with z dropped. Tests measure the pull direction from
    // this point.
    static glm::vec2 Stalk(Lv1_Leaf* leaf) { return glm::vec2(leaf->image->GetTransform()->Position()); }

    Level1::Lv1_Watermelon* home = nullptr;
};

// Stages add up within a half: scoop 2 shows left children 0 to 2, while scoop 4 clears the left
// half and starts on the right with child 0 alone.
TEST_F(Lv1HomeTest, EachScoopShowsItsStageOfTheHalves) {
    struct Case {
        int turn;
        std::vector<bool> left;
        std::vector<bool> right;
    };
    const Case cases[] = {
        {0, {true, false, false, false, false}, {false, false, false}},
        {2, {true, true, true, false, false}, {false, false, false}},
        // The left half's last scoop also brings its shine.
        {3, {true, true, true, true, true}, {false, false, false}},
        {4, {false, false, false, false, false}, {true, false, false}},
        {5, {false, false, false, false, false}, {true, true, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.turn);
        // Resetting before each case proves that a single ShowCut call builds the whole stage,
        // earlier scoops included, without help from the case before it.
        home->ShowCutWatermelon();
        // ActiveChildren gives one entry per child, so comparing with five values also fixes the
        // number of children the left half must have.
        EXPECT_EQ(ActiveChildren(Left()), std::vector<bool>(5, false)) << "the halves start unscooped";
        home->ShowCut(c.turn);
        EXPECT_EQ(ActiveChildren(Left()), c.left);
        EXPECT_EQ(ActiveChildren(Right()), c.right);
        EXPECT_TRUE(Shows(home->pieceObj.Get()));
    }
    // A scoop number outside the six keeps what shows.
    home->ShowCut(6);
    // Case 5 left the right half full, so one comparison after both calls shows that neither 6 nor
    // -1 cleared anything.
    home->ShowCut(-1);
    EXPECT_EQ(ActiveChildren(Right()), (std::vector<bool>{true, true, true}));
}

// Stored choices count only together with isPlayed: the first case has valid choices and must
// still show the default home. The last case stores 7 and -1, which must leave the rest of the
// home built as usual.
TEST_F(Lv1HomeTest, TheMenuShowsTheBuiltHomeOnlyOnceTheLevelIsPlayed) {
    struct Case {
        const char* name;
        bool played;
        int umbrella, chair, slide;
    };
    const Case cases[] = {
        {"never played, choices stored", false, 2, 1, 2},
        {"played", true, 2, 1, 0},
        {"played, a style the pictures do not have", true, 7, 0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The record outlives the loop pass, so all four fields are written each time; a field
        // left out would carry over from the previous case.
        Record().isPlayed = c.played;
        Record().umbrellaType = c.umbrella;
        Record().chairType = c.chair;
        Record().slideType = c.slide;
        home->SetObject();
        EXPECT_EQ(Shows(home->defaultObj.Get()), !c.played);
        EXPECT_FALSE(Shows(home->normalObj.Get()));
        EXPECT_EQ(Shows(home->ladder.Get()), c.played);
        // An unplayed home has no halves, woods or umbrella on show, so the checks of the built
        // home below do not apply.
        if (!c.played) {
            EXPECT_FALSE(Shows(home->pieceObj.Get()) || Shows(home->woods.Get()) || Shows(home->umbrellaImage.Get()));
            continue;
        }
        EXPECT_EQ(ActiveChildren(Left()), std::vector<bool>(5, true)) << "fully scooped";
        EXPECT_EQ(ActiveChildren(Right()), std::vector<bool>(3, true));
        EXPECT_EQ(ActiveChildren(home->woods.Get()), std::vector<bool>(5, true)) << "base and four parts";
        const auto& s = *home->sources;
        // True when the image holds picture k of the list. The range test comes first: -1 would
        // turn into a huge index once cast to size_t, and 7 could read past the end.
        auto shown = [](const engine::Ref<engine::Image>& image,
                        const std::vector<std::shared_ptr<engine::Sprite>>& list,
                        int k) { return k >= 0 && k < int(list.size()) && image->GetSprite() == list[size_t(k)]; };
        // Umbrella 2 must match its picture and 7 must match none. The chair is in range in both
        // played cases, so its check below is unconditional.
        EXPECT_EQ(shown(home->umbrellaImage, s.umbrellaSprites, c.umbrella), c.umbrella < 3);
        EXPECT_TRUE(shown(home->chairImage, s.chairSprites, c.chair));
        EXPECT_EQ(shown(home->slideImage, s.slideSprites, c.slide), c.slide >= 0);
    }
}

// The limit is bracketed from both sides: a pull of 2.4 keeps the leaf, 2.6 tears it off. The
// small sideways part hardly matters, as 2.6 out and 0.3 across make a distance of about 2.62.
TEST_F(Lv1HomeTest, ALeafTearsOffOnlyWhenStretchedPastItsLimit) {
    struct Case {
        const char* name;
        // From the press, along the leaf's own direction (world units).
        float stretch;
        State afterRelease;
        bool gone;
    };
    const Case cases[] = {
        {"bent, let go", 2.0f, State::Normal, false},
        {"just short", 2.4f, State::Normal, false},
        {"torn off", 2.6f, State::None, true},
    };
    // Each case takes a leaf of its own, because the earlier ones have been turned or torn off.
    for (int i = 0; i < int(std::size(cases)); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        Lv1_Leaf* leaf = LeafAt(i);
        int completed = 0;
        leaf->OnComplete = [&] { ++completed; };
        glm::vec2 stalk = Stalk(leaf);
        // The press lies about 0.72 from the stalk, which gives the leaf a clear direction: out is
        // roughly (0.55, 0.83).
        glm::vec2 press = stalk + glm::vec2(0.4f, 0.6f);
        glm::vec2 out = glm::normalize(press - stalk);
        float angleBefore = leaf->image->GetTransform()->LocalEulerAngles().z;
        leaf->Press(press);
        EXPECT_EQ(leaf->CurrentState(), State::Select);
        // Out and a little to the side, so that the leaf turns as well.
        glm::vec2 to = press + out * c.stretch + glm::vec2(-out.y, out.x) * 0.3f;
        leaf->DragTo(to);
        // One more move event at nearly the same place. Only y changes, by 0.001, so the x
        // comparison below still holds and the stretch stays on its side of the limit.
        leaf->DragTo(to + glm::vec2(0, 0.001f));
        // Passing the limit changes the state while the finger is still down; the release and a
        // short wait then take it from Die to None.
        EXPECT_EQ(leaf->CurrentState(), c.gone ? State::Die : State::Pulling);
        if (c.gone) {
            EXPECT_NEAR(Stalk(leaf).x, to.x, 0.01f) << "a torn-off leaf follows the finger";
        }
        // Read before the release, so the later comparison can tell that springing back restores
        // the scale but leaves the angle alone.
        float turned = leaf->image->GetTransform()->LocalEulerAngles().z;
        leaf->Release();
        Seconds(0.3f);
        EXPECT_EQ(leaf->CurrentState(), c.afterRelease);
        EXPECT_EQ(completed, c.gone ? 1 : 0);
        if (!c.gone) {
            EXPECT_NEAR(leaf->image->GetTransform()->LocalScale().x, 1, 1e-3) << "springs back";
            EXPECT_NE(turned, angleBefore);
            EXPECT_FLOAT_EQ(leaf->image->GetTransform()->LocalEulerAngles().z, turned) << "keeps its turn";
        }
        // A torn-off leaf takes no more presses.
        leaf->Press(press);
        // A leaf that survived can be picked up again at once, while a torn one stays in None.
        EXPECT_EQ(leaf->CurrentState(), c.afterRelease == State::None ? State::None : State::Select);
        leaf->Release();
    }
}

// Pressing exactly on the stalk makes the stalk-to-press vector zero, and normalising that would
// give NaN angles. The leaf must still measure its stretch: 1.8 keeps it pulling, 2.6 tears it
// off.
TEST_F(Lv1HomeTest, ALeafPressedAtItsStalkStretchesWithoutTurning) {
    Lv1_Leaf* leaf = LeafAt(0);
    glm::vec2 stalk = Stalk(leaf);
    float angle = leaf->image->GetTransform()->LocalEulerAngles().z;
    leaf->Press(stalk);
    leaf->DragTo(stalk + glm::vec2(0, 1.8f));
    EXPECT_EQ(leaf->CurrentState(), State::Pulling);
    EXPECT_FLOAT_EQ(leaf->image->GetTransform()->LocalEulerAngles().z, angle) << "no angle without a direction";
    EXPECT_TRUE(std::isfinite(leaf->image->GetTransform()->LocalEulerAngles().z));
    leaf->DragTo(stalk + glm::vec2(0, 2.6f));
    EXPECT_EQ(leaf->CurrentState(), State::Die);
}

TEST_F(Lv1HomeTest, TearingEveryLeafOffEndsTheSessionAndTheCutBegins) {
    // Through the real pointer: each leaf pulled from its middle straight out from its stalk, the
    // front one first.
    for (int i = Leaves() - 1; i >= 0; --i) {
        Lv1_Leaf* leaf = LeafAt(i);
        glm::vec2 from = autoplay::ScreenPointOf(leaf->image->GetGameObject());
        glm::vec2 stalk = ScreenOf(leaf->image->GetGameObject());
        // The screen vector of one world unit along x. Its length converts the pull from world
        // units to pixels: at 100 pixels per unit, 3.2 units become 320 pixels, well past the
        // tearing limit.
        glm::vec2 perUnit = ScreenOf(leaf->image->GetTransform()->Position() + glm::vec3(1, 0, 0)) - stalk;
        Drag(from, from + glm::normalize(from - stalk) * 3.2f * glm::length(perUnit), 12);
        EXPECT_EQ(leaf->CurrentState(), State::None) << "leaf " << i;
    }
    EXPECT_EQ(Lv1()->session0->LeafNumber(), 0);
    // The two waits bracket the closing: the panel is still there after 0.6 s and gone after 1.1 s
    // in total.
    Seconds(0.6f);
    EXPECT_TRUE(Shows(Lv1()->session0->session0.Get())) << "the last leaf's sparkle plays first";
    Seconds(0.5f);
    EXPECT_FALSE(Shows(Lv1()->session0->session0.Get()));
    EXPECT_TRUE(RunUntil([&] { return Shows(Lv1()->session1->session1.Get()); }, 60)) << "the cut follows";
}

// Guards the smallest list a random choice can draw from: with one picture, every draw has to land
// on index 0.
TEST_F(Lv1HomeTest, WithASingleLeafPictureEveryLeafShowsIt) {
    // Works on a copy, so shrinking the list leaves the loaded asset as it was. The copy shares
    // the sprite pointers, which keeps the comparison by pointer valid.
    auto one = std::make_shared<Level1::Lv1_SourcesSO>(*Lv1()->sources);
    one->leafSprites.resize(1);
    Lv1()->sources = one;
    for (uint32_t seed : {1u, 2u, 3u}) {
        // Seeding has to come before Setup, which deals the pictures out anew from the replaced
        // sources.
        engine::Random::InitState(seed);
        ASSERT_TRUE(Lv1()->session0->Setup());
        for (int i = 0; i < Leaves(); ++i)
            EXPECT_EQ(LeafAt(i)->image->GetGameObject()->GetComponent<engine::Image>()->GetSprite(),
                      one->leafSprites[0])
                << "leaf " << i;
    }
}

}  // namespace
}  // namespace level1test
