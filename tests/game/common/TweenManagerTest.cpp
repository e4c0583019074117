// Both editions of the tween helper on a real headless run: durations worked out from velocities,
// the start overloads, killing, and the multi-stage effects driven frame by frame (1/60 s each).
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/resource/AssetLoaders.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/tween/Easing.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/common/TweenManager.h"
#include "src/common/zav/TweenManager.h"
#include "tests/game/GameTestSupport.h"

namespace {

using Zav::Common::TweenManager;
using Global = ::TweenManager;

// The screen-plane angle in degrees, -180..180.
float AngleZ(float degrees) { return degrees > 180 ? degrees - 360 : degrees; }
// Folding keeps small clockwise turns close to zero: an angle of 345 reads as -15, so EXPECT_NEAR
// works across the wrap.
float WorldZ(const engine::Transform* t) { return AngleZ(t->EulerAngles().z); }
// Under the turned parent of Targets this differs from WorldZ by 90: a child at 30 in the world
// reads -60 here.
float LocalZ(const engine::Transform* t) { return AngleZ(t->LocalEulerAngles().z); }

// A child under a parent placed at world (3, -4, 0) and turned 90 degrees, so local and world
// positions and angles differ; UI targets with known values.
struct Targets {
    engine::Transform* parent = nullptr;
    engine::Transform* child = nullptr;  // local (0, 0, 0), local scale (2, 5, 1)
    engine::RectTransform* rect = nullptr;  // anchored (5, 6), size (100, 50)
    engine::Image* image = nullptr;         // fill 0.2, colour (0.2, 0.4, 0.6, 1)
    engine::Text* text = nullptr;
    engine::Camera* camera = nullptr;  // orthographic size 5
};

// Shared fixture for both editions of the helper. SetUp makes both asset types loadable, the
// global one through the type registry and the other through its own loader function, and Build
// supplies targets with known values. Tests start a tween, step the runtime, then read the
// property back. Most rely on the frame length of 1/60 s, so 6 frames are 0.1 s.
class TweenManagerTest : public gametest::GameRuntimeTest {
protected:
    void SetUp() override {
        GameRuntimeTest::SetUp();
        engine::TypeRegistry::RegisterAsset<Global>();
        engine::RegisterAssetLoader(TweenManager::kTypeName, "json", &TweenManager::LoadAsset);
    }
    void TearDown() override {
        // The time scale is global, and one test sets it to 0. Without the reset, later tests
        // would start frozen.
        engine::Time::SetTimeScale(1);
        GameRuntimeTest::TearDown();
    }

    engine::Transform* Object(const char* name, engine::Transform* parent = nullptr, bool rect = false) {
        return World().CreateGameObject(name, parent, rect)->GetTransform();
    }

    // Makes new objects on each call and leaves earlier ones in the world. Table tests call it
    // once per case, so a value changed by one case is not the starting value of the next.
    Targets Build() {
        Targets t;
        t.parent = Object("Parent");
        t.parent->SetPosition({3, -4, 0});
        // With this turn, local (x, y) lands at world (3 - y, -4 + x). Local (1, 2) is therefore
        // world (1, -3), which is how the tests tell the two spaces apart.
        t.parent->SetEulerAngles({0, 0, 90});
        t.child = Object("Child", t.parent);
        t.child->SetLocalScale({2, 5, 1});
        engine::GameObject* panel = World().CreateGameObject("Panel", nullptr, true);
        t.rect = panel->GetRectTransform();
        t.rect->SetAnchoredPosition({5, 6});
        t.rect->SetSizeDelta({100, 50});
        t.image = panel->AddComponent<engine::Image>();
        t.image->SetFillAmount(0.2f);
        t.image->SetColor({0.2f, 0.4f, 0.6f, 1});
        t.text = World().CreateGameObject("Label", nullptr, true)->AddComponent<engine::Text>();
        t.camera = World().CreateGameObject("Camera")->AddComponent<engine::Camera>();
        t.camera->SetOrthographicSize(5);
        return t;
    }
};

using TweenManagerZavTest = TweenManagerTest;

// ---- Setup ----

TEST_F(TweenManagerTest, BothEditionsLoadTheOneMorvaManagerFile) {
    Global* first = Global::Instance();
    TweenManager* second = TweenManager::Instance();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // A second request must return the same object rather than load the file again.
    EXPECT_EQ(Global::Instance(), first);
    EXPECT_EQ(TweenManager::Instance(), second);
    EXPECT_EQ(first->Path(), TweenManager::AssetName);
    EXPECT_EQ(second->Path(), TweenManager::AssetName);
}

TEST_F(TweenManagerZavTest, ItsLoaderAcceptsOnlyTheGameEditionsFile) {
    // The text is the whole file; loads says whether an asset should come back. The name with its
    // namespace is refused just like a foreign type, and broken JSON gives null instead of an
    // exception.
    struct Case {
        const char* text;
        bool loads;
    };
    const Case cases[] = {
        {R"({"type": "TweenManager"})", true},
        {R"({"type": "GameManager"})", false},
        {R"({"type": "Zav.Common.TweenManager"})", false},
        {R"({"type": )", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string text = c.text;
        // Going through a string gives the loader exactly the visible characters, without the
        // terminating zero.
        auto asset = TweenManager::LoadAsset({text.begin(), text.end()}, "resources/Test.json");
        EXPECT_EQ(asset != nullptr, c.loads);
        if (asset) {
            EXPECT_STREQ(asset->TypeName(), TweenManager::kTypeName);
        }
    }
}

// ---- Durations ----

struct DurationCase {
    const char* name;
    // Begins the tween on fresh targets and hands back its handle, so the duration can be read
    // without running a frame.
    std::function<engine::Tween(Targets&)> start;
    float seconds;
};

TEST_F(TweenManagerTest, VelocitiesBecomeDistanceOverVelocity) {
    // The child is at local (0, 0, 0), world (3, -4, 0), with local scale x 2.
    const std::vector<DurationCase> cases = {
        {"fill from 0.2", [](Targets& t) { return Global::TweenFillImageVelocity(t.image, 1, 0.4f); }, 2},
        {"fill from start", [](Targets& t) { return Global::TweenFillImageVelocity(t.image, 0.6f, 1, 0.4f); }, 1},
        {"scale from x", [](Targets& t) { return Global::TweenScaleVelocity(t.child, 3, 2); }, 0.5f},
        {"scale from start", [](Targets& t) { return Global::TweenScaleVelocity(t.child, 1.5f, 1.f, 2.f); }, 0.25f},
        {"move local", [](Targets& t) { return Global::TweenMoveVelocity(t.child, {3, 4, 0}, 2); }, 2.5f},
        {"move world", [](Targets& t) { return Global::TweenMoveVelocity(t.child, {3, 4, 0}, 2, false); }, 4},
        {"move from start",
         [](Targets& t) { return Global::TweenMoveVelocity(t.child, {1, 4, 0}, {3, 4, 0}, 2); }, 1},
        {"move x local", [](Targets& t) { return Global::TweenMoveVelocityX(t.child, 5, 2); }, 2.5f},
        {"move x world", [](Targets& t) { return Global::TweenMoveVelocityX(t.child, 5, 2, false); }, 1},
        {"move x from start", [](Targets& t) { return Global::TweenMoveVelocityX(t.child, 4.f, 5.f, 2.f); }, 0.5f},
        {"move y world", [](Targets& t) { return Global::TweenMoveVelocityY(t.child, 2, 2, false); }, 3},
        {"anchor", [](Targets& t) { return Global::TweenMoveAnchorVelocity(t.rect, {35, 46}, 10); }, 5},
        {"anchor from start",
         [](Targets& t) { return Global::TweenMoveAnchorVelocity(t.rect, {35, 6}, {35, 46}, 10); }, 4},
        {"anchor x", [](Targets& t) { return Global::TweenMoveAnchorVelocityX(t.rect, 1, 2); }, 2},
        {"anchor y from start",
         [](Targets& t) { return Global::TweenMoveAnchorVelocityY(t.rect, 0.f, 3.f, 2.f); }, 1.5f},
        {"camera", [](Targets& t) { return Global::TweenOrthoCameraSizeVelocity(t.camera, 3, 4); }, 0.5f},
        {"ten letters", [](Targets& t) { return Global::TweenRunTextVelocity(t.text, "0123456789", 0.05f); }, 0.5f},
        {"letters, not bytes",
         [](Targets& t) { return Global::TweenRunTextVelocity(t.text, "\xC3\xB1" "and\xC3\xBA", 0.1f); }, 0.5f},
        {"jump from start",
         [](Targets& t) { return Global::TweenJumpVelocity(t.child, {0, 0, 0}, {3, 4, 0}, 1, 1, 10); }, 0.5f},
        {"zav jump from world",
         [](Targets& t) { return TweenManager::TweenJumpVelocity(t.child, {3, 4, 0}, 1, 1, 2); }, 4},
        {"zav number", [](Targets&) { return TweenManager::TweenFloatVelocity(2, -4, 3, nullptr); }, 2},
        {"no distance, no velocity", [](Targets& t) { return Global::TweenScaleVelocity(t.child, 2, 0); }, 0},
    };
    for (const DurationCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Fresh targets matter here: the start overloads move their property at once, which would
        // change the distance measured by a following case.
        Targets t = Build();
        engine::Tween tween = c.start(t);
        // No frame has run yet, so even the tween of length 0 must still be alive. That last case
        // also shows that zero distance over zero velocity gives 0 and not an undefined number.
        ASSERT_TRUE(tween.IsActive());
        EXPECT_NEAR(tween.Duration(), c.seconds, 1e-4f);
    }
}

// ---- Start overloads ----

struct StartCase {
    const char* name;
    // Launches the overload under test; its handle is dropped because only the property matters.
    std::function<void(Targets&)> start;
    // Packs the property into four numbers so one loop can compare positions, scales, angles and
    // colours. Slots a property does not use are filled with 0.
    std::function<glm::vec4(Targets&)> read;
    glm::vec4 expected;
};

// No frame runs between start and read, so the value seen must come from the overload itself and
// not from the tween's first step. The single-axis cases also check that the other axes keep their
// old values.
TEST_F(TweenManagerTest, StartOverloadsSetTheirPropertyAtOnce) {
    // The jump cases pass true for local yet expect world (1, 2). Had the start been taken as
    // local, the child would stand at world (1, -3) and the case would fail.
    const std::vector<StartCase> cases = {
        {"move local", [](Targets& t) { Global::TweenMoveTime(t.child, {1, 2, 0}, {9, 9, 0}, 1); },
         [](Targets& t) { return glm::vec4(t.child->LocalPosition(), 0); }, {1, 2, 0, 0}},
        {"move world", [](Targets& t) { Global::TweenMoveTime(t.child, {1, 2, 0}, {9, 9, 0}, 1, false); },
         [](Targets& t) { return glm::vec4(t.child->Position(), 0); }, {1, 2, 0, 0}},
        {"jump is placed in world space though local",
         [](Targets& t) { Global::TweenJumpTime(t.child, {1, 2, 0}, {9, 9, 0}, 1, 1, 1, true); },
         [](Targets& t) { return glm::vec4(t.child->Position(), 0); }, {1, 2, 0, 0}},
        {"jump by velocity is placed in world space",
         [](Targets& t) { Global::TweenJumpVelocity(t.child, {1, 2, 0}, {9, 9, 0}, 1, 1, 1, true); },
         [](Targets& t) { return glm::vec4(t.child->Position(), 0); }, {1, 2, 0, 0}},
        {"move x sets local x only", [](Targets& t) { Global::TweenMoveVelocityX(t.child, 7.f, 9.f, 1.f); },
         [](Targets& t) { return glm::vec4(t.child->LocalPosition(), 0); }, {7, 0, 0, 0}},
        {"move y sets world y only", [](Targets& t) { Global::TweenMoveVelocityY(t.child, 9.f, 0.f, 1.f, false); },
         [](Targets& t) { return glm::vec4(t.child->Position(), 0); }, {3, 9, 0, 0}},
        {"scale y sets y only", [](Targets& t) { Global::TweenScaleY(t.child, 7.f, 1.f, 1.f); },
         [](Targets& t) { return glm::vec4(t.child->LocalScale(), 0); }, {2, 7, 1, 0}},
        {"uniform scale", [](Targets& t) { Global::TweenScale(t.child, 3.f, 1.f, 1.f); },
         [](Targets& t) { return glm::vec4(t.child->LocalScale(), 0); }, {3, 3, 3, 0}},
        {"anchor x sets x only", [](Targets& t) { Global::TweenMoveAnchorTimeX(t.rect, 1.f, 9.f, 1.f); },
         [](Targets& t) { return glm::vec4(t.rect->AnchoredPosition(), 0, 0); }, {1, 6, 0, 0}},
        {"image alpha keeps the colour", [](Targets& t) { Global::TweenChangeAlphaImage(t.image, 0.3f, 1.f, 1.f); },
         [](Targets& t) {
             // All four channels are returned, so a start alpha that overwrote the red, green or
             // blue would be noticed.
             engine::Color c = t.image->GetColor();
             return glm::vec4(c.r, c.g, c.b, c.a);
         },
         {0.2f, 0.4f, 0.6f, 0.3f}},
        {"rotate sets local angles", [](Targets& t) { Global::TweenRotate(t.child, {0, 0, 30}, {0, 0, 60}, 1); },
         [](Targets& t) { return glm::vec4(0, 0, LocalZ(t.child), 0); }, {0, 0, 30, 0}},
        {"zav rotate sets world angles",
         [](Targets& t) {
             // The last argument selects world angles. The child then reads 30 in the world and
             // -60 locally, so a mix-up of the two spaces cannot pass.
             TweenManager::TweenRotate(t.child, {0, 0, 30}, {0, 0, 60}, 1, engine::RotateMode::Fast, false);
         },
         [](Targets& t) { return glm::vec4(0, 0, WorldZ(t.child), 0); }, {0, 0, 30, 0}},
    };
    for (const StartCase& c : cases) {
        SCOPED_TRACE(c.name);
        Targets t = Build();
        c.start(t);
        glm::vec4 got = c.read(t);
        for (int i = 0; i < 4; ++i) EXPECT_NEAR(got[i], c.expected[i], 1e-4f) << "component " << i;
    }
}

// The two ends of this jump are given in different spaces: the start is world (1, 2), the target
// is local (0, 0), which is the parent's own place at world (3, -4).
TEST_F(TweenManagerTest, AJumpFromAWorldStartLandsOnItsLocalTarget) {
    Targets t = Build();
    Global::TweenJumpTime(t.child, {1, 2, 0}, {0, 0, 0}, 2, 1, 0.5f, true);
    // The wait outlasts the 0.5 s jump, so the arc is over and no height from it is left in y.
    Seconds(0.6f);
    glm::vec3 landed = t.child->Position();
    EXPECT_NEAR(landed.x, 3, 1e-3f);
    EXPECT_NEAR(landed.y, -4, 1e-3f);
}

// ---- Clocks and eases of the plain operations ----

TEST_F(TweenManagerTest, OnlyUnscaledTweensRunWhileTheGameIsFrozen) {
    Targets t = Build();
    engine::Transform* other = Object("Other");
    // The final flag picks the clock: true for unscaled time, false for game time. Otherwise the
    // two tweens are alike, so the clock alone explains a different result.
    Global::TweenMoveTime(t.child, {0, 0, 0}, {10, 0, 0}, 0.5f, true, true);
    Global::TweenMoveTime(other, {0, 0, 0}, {10, 0, 0}, 0.5f, true, false);
    // The freeze comes after both tweens have started, so it must also reach tweens that are
    // already running.
    engine::Time::SetTimeScale(0);
    Seconds(0.6f);
    EXPECT_NEAR(t.child->LocalPosition().x, 10, 1e-3f);
    EXPECT_NEAR(other->LocalPosition().x, 0, 1e-3f);
}

TEST_F(TweenManagerTest, TextRunsTypeLinearly) {
    Targets t = Build();
    Global::TweenRunTextVelocity(t.text, "abcdefghij", 0.1f);
    Seconds(0.5f);
    // Halfway through a linear run shows half the letters; the default ease would show more.
    EXPECT_EQ(t.text->GetText(), "abcde");
    // The full run is 10 x 0.1 = 1 s; this brings the total to 1.1 s.
    Seconds(0.6f);
    EXPECT_EQ(t.text->GetText(), "abcdefghij");
}

// ---- Killing ----

TEST_F(TweenManagerTest, KillTweenStopsALiveTweenAndIgnoresTheRest) {
    // Three handles are tried: one that never held a tween, one whose tween ended on its own, and
    // one still running. Only the last may have an effect.
    Targets t = Build();
    bool completed = false;
    engine::Tween finished = Global::TweenScale(t.child, 1, 0.1f);
    // The scale lasts 0.1 s, so after this wait its handle refers to a finished tween.
    Seconds(0.3f);
    engine::Tween live = Global::TweenMoveTime(t.child, {10, 0, 0}, 1);
    live.OnComplete([&] { completed = true; });
    Seconds(0.5f);
    // Read before the kill and compared a second later, this shows that killing leaves the target
    // where it was instead of jumping to the end value.
    float stoppedAt = t.child->LocalPosition().x;

    std::vector<std::string> lines;
    // Log lines go into a local vector, so the capture has to be switched off before the vector
    // goes out of scope. It spans just the three kills, to prove that none of them logs a
    // complaint.
    engine::Log::SetCapture(&lines);
    Global::KillTween(engine::Tween());
    Global::KillTween(finished);
    Global::KillTween(live);
    engine::Log::SetCapture(nullptr);
    Seconds(1);

    EXPECT_TRUE(lines.empty()) << (lines.empty() ? "" : lines.front());
    EXPECT_FALSE(live.IsActive());
    EXPECT_FALSE(completed);
    EXPECT_FLOAT_EQ(t.child->LocalPosition().x, stoppedAt);
    EXPECT_GT(stoppedAt, 0);
}

TEST_F(TweenManagerTest, KillAllTweenStopsTweensAndSequencesUncompleted) {
    Targets t = Build();
    int completions = 0;
    Global::TweenScale(t.child, 3, 1).OnComplete([&] { ++completions; });
    // A jump is built as a sequence, so this covers that kind beside the plain scale tween above.
    Global::TweenJumpTime(t.parent, {5, 5, 0}, 1, 2, 1).OnComplete([&] { ++completions; });
    Seconds(0.2f);
    Global::KillAllTween();
    // Together with the first 0.2 s this is well past the 1 s both needed, so a survivor would
    // have reported completion.
    Seconds(1.5f);
    EXPECT_EQ(completions, 0);
    EXPECT_LT(t.child->LocalScale().x, 3);
}

// ---- First-edition effects ----

TEST_F(TweenManagerTest, ScaleBlinkFromTheTopSkipsTheWayUpAndReturnsInATenth) {
    Targets t = Build();
    // The pulse peaks at 1.2. Starting there leaves no distance to grow, so the way up takes no
    // time.
    t.child->SetLocalScale(glm::vec3(1.2f));
    int done = 0;
    Global::ScaleBlinkEffect(t.child, [&] { ++done; });
    Frames(1);  // the 0 s way up completes in the first pass
    EXPECT_NEAR(t.child->LocalScale().x, 1.2f, 1e-4f);
    // Four frames are about 0.07 s of the 0.1 s way down, so the scale must be strictly between
    // the two ends and the callback still due.
    Frames(4);
    EXPECT_EQ(done, 0);
    EXPECT_GT(t.child->LocalScale().x, 1.f);
    EXPECT_LT(t.child->LocalScale().x, 1.2f);
    Frames(4);  // 0.13 s into the 0.1 s way down
    EXPECT_EQ(done, 1);
    EXPECT_NEAR(t.child->LocalScale().x, 1, 1e-4f);
    // The extra wait shows that without looping the callback comes once and no more.
    Seconds(0.5f);
    EXPECT_EQ(done, 1);
}

TEST_F(TweenManagerTest, LoopingScaleBlinkReportsEveryCycle) {
    Targets t = Build();
    int cycles = 0;
    // Each stage takes 0.1 s, or 6 frames, so a cycle is 12. The checks fall at frames 18 and 30,
    // in the middle of a cycle, where a frame of delay between stages cannot change the count. The
    // returned object holds the handle of the stage now running, and it must be live after each
    // cycle.
    auto extra = Global::ScaleBlinkEffectTime(t.child, 0.1f, true, [&] { ++cycles; });
    Frames(18);  // one 0.2 s cycle and half of the next
    EXPECT_EQ(cycles, 1);
    EXPECT_TRUE(extra->tweener.IsActive());
    Frames(12);
    EXPECT_EQ(cycles, 2);
    EXPECT_TRUE(extra->tweener.IsActive());
}

// An effect is a chain of tweens, each stage starting the next. Killing the current one must break
// the chain, whichever stage it is.
TEST_F(TweenManagerTest, KillingTheLiveStageEndsAnEffectInEitherStage) {
    struct Case {
        const char* stage;
        int framesBeforeKill;
    };
    for (const Case c : {Case{"growing", 3}, Case{"shrinking", 9}}) {
        SCOPED_TRACE(c.stage);
        Targets t = Build();
        int cycles = 0;
        auto extra = Global::ScaleBlinkEffectTime(t.child, 0.1f, true, [&] { ++cycles; });
        // With 6 frames per stage, 3 frames stop halfway up and 9 stop halfway down. Both come
        // before frame 12, so no cycle may be reported.
        Frames(c.framesBeforeKill);
        // The handle is read at this moment, not when the effect began, because the second stage
        // has replaced the first one's tween.
        Global::KillTween(extra->tweener);
        glm::vec3 stoppedAt = t.child->LocalScale();
        Seconds(1);
        EXPECT_EQ(cycles, 0);
        EXPECT_EQ(t.child->LocalScale(), stoppedAt);
        EXPECT_FALSE(extra->tweener.IsActive());
    }
}

TEST_F(TweenManagerTest, SwingGoesOutAndBackInEightSecondsAndKeepsSwinging) {
    engine::Transform* bell = Object("Bell");
    int cycles = 0;
    // An impossible angle: if the callback never ran, the check near 0 would fail rather than pass
    // by luck.
    float angleAtCycleEnd = 99;
    int frameAtCycleEnd = 0;
    int frame = 0;
    auto extra = Global::SwingObj(bell, 15, 2, true, [&] {
        ++cycles;
        angleAtCycleEnd = WorldZ(bell);
        frameAtCycleEnd = frame;
    });
    // Frames are stepped by hand so the callback, which captures the counter by reference, can
    // record the frame on which the cycle ended.
    for (; frame < 60; ++frame) runtime.Step();
    EXPECT_NEAR(WorldZ(bell), 15, 1) << "the first swing is to +angle in time / 2";
    // With time 2 a cycle is 8 s, or 480 frames. Stopping at 540 is 1 s into the second cycle, so
    // exactly one has been counted.
    for (; frame < 540; ++frame) runtime.Step();
    EXPECT_EQ(cycles, 1);
    EXPECT_NEAR(angleAtCycleEnd, 0, 1e-3f);
    EXPECT_NEAR(frameAtCycleEnd, 480, 6) << "one cycle is 4 x time";
    EXPECT_TRUE(extra->tweener.IsActive());
}

TEST_F(TweenManagerTest, RotateSpinsClockwiseUntilKilled) {
    engine::Transform* wheel = Object("Wheel");
    auto extra = Global::Rotate(wheel, 0.5f);
    // Kept to 3 frames on purpose: past half a turn the folded angle would become positive again
    // and the sign would say nothing about direction.
    Frames(3);
    EXPECT_LT(WorldZ(wheel), 0) << "clockwise is a falling angle";
    // At half a second a turn, 1.25 s in all is two and a half turns, so a tween that failed to
    // repeat would have ended.
    Seconds(1.2f);
    ASSERT_TRUE(extra->tweener.IsActive()) << "still spinning after two turns";
    Global::KillTween(extra->tweener);
    float stoppedAt = WorldZ(wheel);
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(WorldZ(wheel), stoppedAt);
}

TEST_F(TweenManagerTest, BlinkImageFadesInThenOut) {
    Targets t = Build();
    int done = 0;
    Global::BlinkImage(t.image, false, [&] { ++done; }, 0.25f);
    EXPECT_FLOAT_EQ(t.image->GetColor().a, 0);
    // Just past the 0.25 s fade in. The next stage may already have taken a little off the alpha,
    // hence the wide tolerance.
    Seconds(0.27f);
    EXPECT_NEAR(t.image->GetColor().a, 1, 0.05f);
    // The total of 0.57 s covers both halves, 0.5 s, so the callback is due and the image is clear
    // again with its red untouched.
    Seconds(0.3f);
    EXPECT_EQ(done, 1);
    EXPECT_FLOAT_EQ(t.image->GetColor().a, 0);
    EXPECT_FLOAT_EQ(t.image->GetColor().r, 0.2f);
}

TEST_F(TweenManagerTest, AnimShowObjectPopsPastFullSizeAndSettles) {
    engine::Transform* star = Object("Star");
    int done = 0;
    Global::AnimShowObject(star, [&] { ++done; });
    // The small starting scale is set by the call itself, before a frame runs, so the object never
    // appears at full size first.
    EXPECT_FLOAT_EQ(star->LocalScale().x, 0.1f);
    Seconds(0.35f);
    EXPECT_GT(star->LocalScale().x, 1) << "out-back overshoots";
    // At 0.55 s in all the overshoot has settled and the callback has come once.
    Seconds(0.2f);
    EXPECT_EQ(done, 1);
    EXPECT_NEAR(star->LocalScale().x, 1, 1e-4f);
}

TEST_F(TweenManagerTest, ScaleOffClosesThePanelBeforeItsCallbackAndScaleOpenReopensIt) {
    engine::Transform* panel = Object("Dialog");
    // Both records start with the values of an open panel, so a callback that never ran would fail
    // the checks. Reading them inside the callback is what proves the order: the panel is already
    // shrunk and inactive when the caller is told.
    bool activeAtDone = true;
    glm::vec3 scaleAtDone(1);
    Global::ScaleOff(panel, [&] {
        activeAtDone = panel->GetGameObject()->ActiveSelf();
        scaleAtDone = panel->LocalScale();
    });
    Seconds(0.5f);
    EXPECT_FALSE(activeAtDone);
    EXPECT_NEAR(scaleAtDone.x, 0, 1e-4f);

    bool opened = false;
    Global::ScaleOpen(panel, [&] { opened = true; });
    // Reopening works at once: the panel that ScaleOff left inactive is active again at scale 0
    // before the first frame.
    EXPECT_TRUE(panel->GetGameObject()->ActiveSelf());
    EXPECT_EQ(panel->LocalScale(), glm::vec3(0));
    Seconds(0.5f);
    EXPECT_TRUE(opened);
    EXPECT_NEAR(panel->LocalScale().x, 1, 1e-4f);
}

TEST_F(TweenManagerTest, EffectsStopQuietlyWhenTheirTargetIsDestroyed) {
    engine::Transform* star = Object("Star");
    int cycles = 0;
    auto extra = Global::ScaleBlinkEffectTime(star, 0.1f, true, [&] { ++cycles; });
    Frames(3);
    // The target goes away halfway through the 6-frame growing stage. Later frames must neither
    // touch it nor start the shrinking stage, and the handle must end without reporting a cycle.
    World().Destroy(star->GetGameObject());
    Seconds(1);
    EXPECT_EQ(cycles, 0);
    EXPECT_FALSE(extra->tweener.IsActive());
}

// ---- Second-edition operations ----

TEST_F(TweenManagerZavTest, ShakeFailWobblesToFifteenAndBackInFourTenths) {
    engine::Transform* chisel = Object("Chisel");
    engine::Sequence wobble = TweenManager::ShakeFail(chisel);
    EXPECT_NEAR(wobble.Duration(), 0.4f, 1e-4f);
    // Frames to run, then the angle due: the end of each wobble.
    const std::pair<int, float> checkpoints[] = {{6, 15}, {12, -15}, {6, 0}};
    // The counts add up: frame 6 is +15, frame 18 is -15 and frame 24, or 0.4 s, is back at 0. The
    // middle leg is twice as long because it crosses 30 degrees.
    for (auto [frames, angle] : checkpoints) {
        Frames(frames);
        EXPECT_NEAR(LocalZ(chisel), angle, 0.5f);
    }
    // Two spare frames let the sequence finish and release its handle.
    Frames(2);
    EXPECT_FALSE(wobble.IsActive());
}

TEST_F(TweenManagerZavTest, RotateTurnsLocalOrWorldAngles) {
    for (bool isLocal : {true, false}) {
        SCOPED_TRACE(isLocal ? "local" : "world");
        Targets t = Build();
        TweenManager::TweenRotate(t.child, {0, 0, 30}, 0.1f, engine::RotateMode::Fast, isLocal);
        Seconds(0.2f);
        // The reading has to match the requested space: world 30 is local -60 under this parent,
        // so the wrong one would miss by 90.
        EXPECT_NEAR(isLocal ? LocalZ(t.child) : WorldZ(t.child), 30, 1e-2f);
    }
}

TEST_F(TweenManagerZavTest, EasedValuesFollowTheEaseOrTheWholeCurve) {
    struct Case {
        const char* name;
        float value;
        float expected;
    };
    const float x = 0.3f;
    // At 0.3 of the way from 10 to 20, linear gives 13, in-quad 10.9 and out-quad 15.1; out-cubic
    // from 4 down to 0 gives about 1.37. A curve is sampled over its own length: one that is 2
    // long is read at 0.6, where it stands at 0.3, giving 13 again. A curve without keys stays at
    // the start value.
    const Case cases[] = {
        {"linear", TweenManager::TweenEasedValue(10, 20, x, engine::Ease::Linear), 10 + 10 * x},
        {"in quad", TweenManager::TweenEasedValue(10, 20, x, engine::Ease::InQuad), 10 + 10 * x * x},
        {"out quad", TweenManager::TweenEasedValue(10, 20, x, engine::Ease::OutQuad), 10 + 10 * x * (2 - x)},
        {"out cubic downwards", TweenManager::TweenEasedValue(4, 0, x, engine::Ease::OutCubic),
         4 - 4 * (1 + std::pow(x - 1, 3.f))},
        {"curve over its own length",
         TweenManager::TweenEasedValue(10, 20, x, engine::AnimationCurve::Linear(0, 0, 2, 1)), 10 + 10 * x},
        {"empty curve", TweenManager::TweenEasedValue(10, 20, x, engine::AnimationCurve()), 10},
    };
    for (const Case& c : cases) EXPECT_NEAR(c.value, c.expected, 1e-4f) << c.name;
}

TEST_F(TweenManagerZavTest, NumbersAndDelaysCallBack) {
    std::vector<float> values;
    int delayed = 0;
    TweenManager::TweenFloatTime(2, 8, 0.2f, [&](float v) { values.push_back(v); });
    TweenManager::TweenDelay(0.2f, [&] { ++delayed; });
    // A delay without a callback is allowed; it runs out within this test and must do nothing.
    TweenManager::TweenDelay(0.1f, nullptr);
    Seconds(0.1f);
    EXPECT_EQ(delayed, 0);
    Seconds(0.2f);
    EXPECT_EQ(delayed, 1);
    ASSERT_FALSE(values.empty());
    // The first reported number is already past the start, so callers are not told the start value
    // itself. The last one is the exact target, with no rounding left over.
    EXPECT_GT(values.front(), 2);
    EXPECT_FLOAT_EQ(values.back(), 8);
}

TEST_F(TweenManagerZavTest, FallToGroundStopsOtherTweensAndSquashesBackToRest) {
    engine::Transform* egg = Object("Egg");
    bool moved = false;
    TweenManager::TweenMoveTime(egg, {5, 0, 0}, 1).OnComplete([&] { moved = true; });
    // Stops the move 0.1 s into its 1 s, so the object is partway along when the fall begins.
    Frames(6);
    float stoppedAt = egg->LocalPosition().x;
    TweenManager::FallToGroundAnim(egg);
    // After 0.1 s the squash is at its deepest: 1.1 wide and 0.9 high.
    Frames(6);
    EXPECT_NEAR(egg->LocalScale().x, 1.1f, 0.01f);
    EXPECT_NEAR(egg->LocalScale().y, 0.9f, 0.01f);
    Seconds(1);
    // The move would have ended within this wait. Neither its callback nor a change in x may be
    // seen, because the fall kills what was running on the object.
    EXPECT_FALSE(moved);
    EXPECT_FLOAT_EQ(egg->LocalPosition().x, stoppedAt);
    EXPECT_NEAR(egg->LocalScale().x, 1, 1e-4f);
    EXPECT_NEAR(egg->LocalScale().y, 1, 1e-4f);
}

TEST_F(TweenManagerZavTest, ScaleConfirmPulsesThenCallsBack) {
    engine::Transform* button = Object("Button");
    int done = 0;
    TweenManager::ScaleConfirm(button, [&] { ++done; });
    // Twelve frames, 0.2 s, reach the peak of 1.2. Nine more make 0.35 s, by which time the scale
    // is back at 1 and the callback has come, so it belongs to the end and not to the peak.
    Frames(12);
    EXPECT_NEAR(button->LocalScale().x, 1.2f, 0.01f);
    EXPECT_EQ(done, 0);
    Frames(9);
    EXPECT_EQ(done, 1);
    EXPECT_NEAR(button->LocalScale().x, 1, 1e-4f);
}

TEST_F(TweenManagerZavTest, ShowAndHideScaleWithoutTouchingTheActiveState) {
    for (bool show : {true, false}) {
        SCOPED_TRACE(show ? "show" : "hide");
        engine::Transform* badge = Object("Badge");
        // The object starts in the opposite state to what the name suggests: inactive before
        // showing, active before hiding. It must stay so, unlike with ScaleOpen and ScaleOff, and
        // the scale has to run even on an inactive object.
        badge->GetGameObject()->SetActive(!show);
        engine::Tween tween = show ? TweenManager::ScaleToShow(badge) : TweenManager::ScaleToHide(badge);
        EXPECT_NEAR(tween.Duration(), 0.4f, 1e-4f);
        Seconds(0.5f);
        EXPECT_EQ(badge->GetGameObject()->ActiveSelf(), !show);
        EXPECT_NEAR(badge->LocalScale().x, show ? 1 : 0, 1e-4f);
    }
}

TEST_F(TweenManagerZavTest, JumpToLandsOnAWorldPointUnderAMovedParent) {
    Targets t = Build();
    // World (8, 1) is local (5, -5) under this parent. Taken as a local point the target would end
    // at world (2, 4), so the checks tell the two apart.
    engine::Sequence jump = TweenManager::JumpTo(t.child, {8, 1, 0});
    EXPECT_NEAR(jump.Duration(), 0.5f, 1e-4f);
    Seconds(0.6f);
    EXPECT_NEAR(t.child->Position().x, 8, 1e-3f);
    EXPECT_NEAR(t.child->Position().y, 1, 1e-3f);
}

TEST_F(TweenManagerZavTest, CanvasGroupAlphaStartsWhereTold) {
    engine::CanvasGroup* group = World().CreateGameObject("Group", nullptr, true)->AddComponent<engine::CanvasGroup>();
    TweenManager::TweenChangeAlphaCanvasGroup(group, 0.25f, 1, 0.2f);
    // Read before a frame runs, so the start alpha must be set by the call itself; the wait then
    // outlasts the 0.2 s fade.
    EXPECT_FLOAT_EQ(group->Alpha(), 0.25f);
    Seconds(0.3f);
    EXPECT_FLOAT_EQ(group->Alpha(), 1);
}

}  // namespace
