/*
 * Runs the ready-made tweens for transforms, sprites, UI and text against real objects in a small
 * world, and checks where they pass and where they land. A shortcut takes the component it writes
 * to, which also becomes the target that Kill matches. The tests step the manager by hand, read
 * the component back, and in several cases destroy the object or clear the target midway to see
 * the tween end without completing. Landings are often compared exactly, since a tween must finish
 * on its end value and not merely near it.
 */
#include <algorithm>
#include <cmath>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/World.h"
#include "engine/tween/ShakePath.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/engine/tween/TweenTestSupport.h"

namespace engine::test {
namespace {

using ::testing::ElementsAre;

class TweenShortcutTest : public TweenTest {
protected:
    // Keep this order: members initialise as declared, and object is made from world, transform
    // from object.
    World world;
    GameObject* object = world.CreateGameObject("mover");
    Transform* transform = object->GetTransform();
};

TEST_F(TweenShortcutTest, JumpLandsOnItsEndAndPeaksAtPowerAboveTheGlidingBaseline) {
    transform->SetPosition({0, 1, 0});
    Sequence jump = tween::Jump(transform, {4, 3, 2}, 2, 1, 1, false);
    // The hop tops out halfway in sequence time, which the sequence's OutQuad reaches at 1 - sqrt(1/2) s.
    tweens.Advance(UpdateType::Normal, 1 - std::sqrt(0.5f), 0);
    // The glide in y is eased by OutQuad as well, within sequence time: 0.5 gives 0.75, so the
    // baseline is 1 + 2 * 0.75 = 2.5 and the peak 4.5.
    const float baseline = 1 + (3 - 1) * easing::Evaluate(Ease::OutQuad, 0.5f);
    EXPECT_NEAR(transform->Position().y, baseline + 2, 1e-4);
    Run(1);
    EXPECT_NEAR(transform->Position().x, 4, 1e-4);
    EXPECT_NEAR(transform->Position().y, 3, 1e-4);
    EXPECT_NEAR(transform->Position().z, 2, 1e-4);
    EXPECT_FALSE(jump.IsActive());
}

TEST_F(TweenShortcutTest, JumpXFollowsTheSequenceEaseAndSeveralJumpsTouchDownBetweenHops) {
    transform->SetLocalPosition({0, 0, 0});
    tween::Jump(transform, {10, 0, 0}, 1, 2, 1, true);
    Run(0.5f);
    // Halfway in sequence time (OutQuad of 0.5 s) is the end of the first hop, back on the ground.
    const float sequenceTime = easing::Evaluate(Ease::OutQuad, 0.5f);
    // Within the sequence x moves linearly, so only the sequence's ease bends it: OutQuad of 0.5
    // is 0.75, which puts x at 7.5.
    EXPECT_NEAR(transform->LocalPosition().x, 10 * sequenceTime, 1e-3);
    Run(0.5f);
    EXPECT_NEAR(transform->LocalPosition().y, 0, 1e-4);
    EXPECT_EQ(tweens.Kill(transform), 0);
}

TEST_F(TweenShortcutTest, ShakeMovesAroundAndReturnsExactlyToItsStart) {
    // A fixed seed makes the random directions repeat, so the bounds below give the same result on
    // each run.
    Random::InitState(7);
    transform->SetLocalPosition({1, 2, 3});
    tween::Shake(transform, 0.5f, 1, 10, 90, false, true);
    float farthest = 0;
    // Stepping by hand lets the distance be sampled after each advance. 40 steps of 1/64 s make
    // 0.625 s, past the 0.5 s shake.
    for (int i = 0; i < 40; ++i) {
        tweens.Advance(UpdateType::Normal, kStep, kStep);
        farthest = std::max(farthest, glm::length(transform->LocalPosition() - glm::vec3(1, 2, 3)));
    }
    EXPECT_GT(farthest, 0.3f);
    EXPECT_LE(farthest, 1.0001f);
    EXPECT_EQ(transform->LocalPosition(), glm::vec3(1, 2, 3));
}

TEST_F(TweenShortcutTest, ShakePathHasVibratoTimesDurationSegmentsEndingAtZero) {
    std::vector<glm::vec3> points;
    std::vector<float> ends;
    // The path writes into these two vectors, so the checks read them directly after each build.
    ShakePath path{points, ends};
    path.BuildShake(0.5f, 2, 10, 90, true, true);
    ASSERT_EQ(points.size(), 5u);
    EXPECT_EQ(points.back(), glm::vec3(0));
    // Fading out: magnitudes shrink as strength * (1 - i/n), and segments slow down.
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(glm::length(points[i]), 2 * (1 - i / 5.f), 1e-4);
    // Segment ends are shares of the whole time: the first takes 1/15, well under the even share
    // of 1/5.
    EXPECT_NEAR(ends[0], 2.f / 30, 1e-6);
    EXPECT_EQ(ends.back(), 1);
    // 0.1 s at 10 per second would give one segment; the count does not drop below two.
    EXPECT_EQ(ShakePath::SegmentCount(0.1f, 10), 2);
    // Building again replaces the earlier points. A punch starts at full strength, swings to the
    // other side, then settles at zero.
    path.BuildPunch({0, 1, 0}, 0.5f, 10, 0.5f);
    EXPECT_EQ(points.front(), glm::vec3(0, 1, 0));
    EXPECT_LT(points[1].y, 0);
    EXPECT_EQ(points.back(), glm::vec3(0));
}

TEST_F(TweenShortcutTest, ADestroyedTargetDropsItsTweenQuietlyWithOnKill) {
    Tween t = tween::Move(transform, {5, 0, 0}, 1).OnComplete(Note("complete")).OnKill(Note("kill"));
    Run(0.25f);
    world.DestroyImmediate(object);
    Run(0.25f);
    EXPECT_FALSE(t.IsActive());
    EXPECT_THAT(log, ElementsAre("kill"));
}

TEST_F(TweenShortcutTest, ANestedTweenOnADestroyedTargetIsDroppedAndItsSequenceGoesOn) {
    GameObject* other = world.CreateGameObject("other");
    Sequence s = tweens.CreateSequence();
    // The first move loses its target at 0.25 s; the second keeps its place after it and still
    // ends within the 1.25 s run.
    s.Append(tween::Move(transform, {1, 0, 0}, 0.5f)).Append(tween::Move(other->GetTransform(), {2, 0, 0}, 0.5f));
    Run(0.25f);
    world.DestroyImmediate(object);
    Run(1);
    EXPECT_EQ(other->GetTransform()->Position(), glm::vec3(2, 0, 0));
}

TEST_F(TweenShortcutTest, RotationModesTurnTheWayTheySay) {
    struct Case {
        const char* name;
        float startZ;
        float endZ;
        RotateMode mode;
        float halfwayZ;
    };
    // The two add modes take endZ as an offset: 30 + 90 / 2 = 75 and 30 - 60 / 2 = 0. Fast goes
    // from 350 to 10 through 360, 20 degrees in total.
    const Case cases[] = {
        {"fast takes the short way", 350, 10, RotateMode::Fast, 0},
        {"fast beyond 360 travels the full difference", 0, 720, RotateMode::FastBeyond360, 0},
        {"fast beyond 360, a half turn", 0, 180, RotateMode::FastBeyond360, 90},
        {"world axis add adds", 30, 90, RotateMode::WorldAxisAdd, 75},
        {"local axis add adds", 30, -60, RotateMode::LocalAxisAdd, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        transform->SetEulerAngles({0, 0, c.startZ});
        tween::Rotate(transform, {0, 0, c.endZ}, 1, c.mode).SetEase(Ease::Linear);
        Run(0.5f);
        // The remainder folds the difference into -180 .. 180, so 360 and 0 count as the same
        // angle.
        EXPECT_NEAR(std::remainder(transform->EulerAngles().z - c.halfwayZ, 360.f), 0, 1e-2);
        // Finishes this case's tween, so that it does not write over the next case's start angle.
        Run(0.5f);
    }
}

TEST_F(TweenShortcutTest, ColourFadeAndFillReachTheirEnds) {
    GameObject* ui = world.CreateGameObject("ui", nullptr, true);
    Image* image = ui->AddComponent<Image>();
    CanvasGroup* group = ui->AddComponent<CanvasGroup>();
    SpriteRenderer* sprite = object->AddComponent<SpriteRenderer>();
    image->SetColor({1, 0, 0, 1});
    tween::Fade(image, 0.25f, 1);
    tween::Fill(image, 0.5f, 1);
    tween::Fade(group, 0, 1);
    tween::ColorTo(sprite, {0, 0, 1, 0.5f}, 1);
    tween::SizeDelta(ui->GetRectTransform(), {30, 40}, 1);
    tween::MoveAnchoredAxis(ui->GetRectTransform(), 1, 70, 1);
    Run(1);
    EXPECT_EQ(image->GetColor(), (Color{1, 0, 0, 0.25f}));
    EXPECT_EQ(image->FillAmount(), 0.5f);
    EXPECT_EQ(group->Alpha(), 0);
    EXPECT_EQ(sprite->GetColor(), (Color{0, 0, 1, 0.5f}));
    EXPECT_EQ(ui->GetRectTransform()->SizeDelta(), glm::vec2(30, 40));
    EXPECT_EQ(ui->GetRectTransform()->AnchoredPosition(), glm::vec2(0, 70));
}

TEST_F(TweenShortcutTest, TypeTextRevealsFromTheTextAtStartup) {
    Text* text = world.CreateGameObject("label", nullptr, true)->AddComponent<Text>();
    text->SetText("wxyz");
    tween::TypeText(text, "ab<b>cd</b>", 1).SetEase(Ease::Linear).SetDelay(0.5f);
    text->SetText("1234");  // the reveal starts from what the text shows when the delay is over
    Run(0.5f + 0.75f);
    // At 0.75 of the reveal three of the four visible characters are new; tags are not counted,
    // and the open one is closed early. The last character is the 4 of "1234", not the z of
    // "wxyz".
    EXPECT_EQ(text->GetText(), "ab<b>c</b>4");
    Run(0.25f);
    EXPECT_EQ(text->GetText(), "ab<b>cd</b>");
}

TEST_F(TweenShortcutTest, PunchSwingsOutAndComesBackToItsStart) {
    transform->SetLocalPosition({1, 1, 0});
    tween::Punch(transform, {0, 2, 0}, 0.5f);
    float highest = 1;
    for (int i = 0; i < 32; ++i) {
        tweens.Advance(UpdateType::Normal, kStep, kStep);
        highest = std::max(highest, transform->LocalPosition().y);
    }
    // The start height of 1 plus the punch of 2 gives 3; the margin allows for steps that fall
    // beside the peak.
    EXPECT_NEAR(highest, 3, 0.05f);
    EXPECT_EQ(transform->LocalPosition(), glm::vec3(1, 1, 0));
}

TEST_F(TweenShortcutTest, KillByTargetStopsEveryTweenOnIt) {
    tween::Move(transform, {1, 1, 1}, 1);
    tween::Scale(transform, {2, 2, 2}, 1);
    Tween elsewhere = tween::Scale(world.CreateGameObject("b")->GetTransform(), {2, 2, 2}, 1);
    EXPECT_EQ(tweens.Kill(transform), 2);
    EXPECT_TRUE(elsewhere.IsActive());
}

TEST_F(TweenShortcutTest, WithoutATargetNothingStarts) {
    Tween t = tween::Move(nullptr, {1, 1, 1}, 1);
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(tweens.ActiveCount(), 0);
}

// A target's property runs the short path too: it lands exactly, and a target destroyed on the way
// drops its tween quietly.
TEST_F(TweenShortcutTest, PropertyTweensLandExactlyAndDropQuietlyWhenTheirTargetGoes) {
    // With these values start + (end - start) rounds to something other than the end, so the exact
    // comparison passes only if the end itself is written.
    transform->SetLocalPosition(glm::vec3(kRoundingStart));
    Tween move = tween::MoveLocal(transform, glm::vec3(kRoundingEnd), 0.5f);
    Run(1);
    EXPECT_EQ(transform->LocalPosition(), glm::vec3(kRoundingEnd));
    EXPECT_FALSE(move.IsActive());

    Tween scale = tween::Scale(transform, {2, 2, 2}, 1);
    Run(0.25f);
    EXPECT_GT(transform->LocalScale().x, 1);
    world.DestroyImmediate(object);
    Run(0.25f);
    EXPECT_FALSE(scale.IsActive());
    EXPECT_EQ(tweens.ActiveCount(), 0);
}

// A tween of a property handed a null target has nothing left to write to: it ends quietly, as when its
// target is destroyed, whether it was running or not yet started.
TEST_F(TweenShortcutTest, APropertyTweenGivenANullTargetEndsQuietly) {
    Tween moving = tween::MoveLocal(transform, {1, 2, 3}, 1);
    Run(0.25f);
    const glm::vec3 reached = transform->LocalPosition();
    // Made after the run above, so it has not been advanced when its target is cleared.
    Tween waiting = tween::Scale(transform, {2, 2, 2}, 1);
    moving.SetTarget(nullptr);
    waiting.SetTarget(nullptr);
    Run(0.25f);
    EXPECT_FALSE(moving.IsActive());
    EXPECT_FALSE(waiting.IsActive());
    // Neither tween wrote again: the position stays where the first left it, and the scale never
    // left 1.
    EXPECT_EQ(transform->LocalPosition(), reached);
    EXPECT_EQ(transform->LocalScale(), glm::vec3(1));
    EXPECT_EQ(tweens.ActiveCount(), 0);
}

}  // namespace
}  // namespace engine::test
