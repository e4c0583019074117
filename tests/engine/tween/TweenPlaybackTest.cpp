/*
 * Plays tweens by feeding them time by hand and checks the values they write, the order of their
 * callbacks and when their handles go inactive. A tween is made, given its settings, and reads its
 * start value only when it starts, after any delay. Each Advance is one pass over the tweens of
 * one update type, in list order. Tweens that finish or are killed during a pass are let go once
 * it is over, and their slots may then be reused. Many of the tests rest on these two points: the
 * place in the list, and what a handle or callback can see before the pass ends.
 */
#include <memory>
#include <stdexcept>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "tests/engine/tween/TweenTestSupport.h"

namespace engine::test {
namespace {

using ::testing::ElementsAre;

using TweenPlaybackTest = TweenTest;

TEST_F(TweenPlaybackTest, DefaultsToOutQuadAndEndsExactly) {
    Tween plain = ValueTo(10, 1);
    // Half way through, OutQuad stands at 0.5 * (2 - 0.5) = 0.75, so the value is 7.5.
    Run(0.5f);
    EXPECT_NEAR(value, 10 * easing::Evaluate(Ease::OutQuad, 0.5f), 1e-4);
    // This runs a quarter second past the end. The exact comparison below shows that the end value
    // itself is written, without overshoot or rounding.
    Run(0.75f);
    EXPECT_EQ(value, 10);
    EXPECT_FALSE(plain.IsActive());
    EXPECT_EQ(tweens.ActiveCount(), 0);
}

TEST_F(TweenPlaybackTest, LoopsEndWhereTheirTypeSays) {
    struct Case {
        int loops;
        LoopType type;
        float end;
    };
    // A yoyo ends at 10 after an odd number of loops and back at 0 after an even one. Incremental
    // loops each add the whole distance, so three of them end at 30.
    const Case cases[] = {
        {1, LoopType::Restart, 10}, {3, LoopType::Restart, 10},     {3, LoopType::Yoyo, 10},
        {4, LoopType::Yoyo, 0},     {3, LoopType::Incremental, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.loops << " loops of type " << int(c.type));
        // The start value is read when the tween starts, so what the last case left behind would
        // shift this one.
        value = 0;
        int steps = 0, completes = 0;
        ValueTo(10, 0.25f)
            .SetEase(Ease::Linear)
            .SetLoops(c.loops, c.type)
            .OnStepComplete([&] { ++steps; })
            .OnComplete([&] { ++completes; });
        // The longest case takes one second. The extra time would show a callback that fires again
        // after the end.
        Run(5);
        EXPECT_EQ(value, c.end);
        EXPECT_EQ(steps, c.loops);
        EXPECT_EQ(completes, 1);
    }
}

TEST_F(TweenPlaybackTest, YoyoPlaysBackwardLoopsMirroredInTime) {
    ValueTo(10, 1).SetEase(Ease::InQuad).SetLoops(2, LoopType::Yoyo);
    // Easing the way back afresh would give 10 * (1 - 0.25 * 0.25) = 9.375 here, clearly different
    // from the mirrored 5.625.
    Run(1.25f);
    // A quarter into the backward loop shows the forward value three quarters in.
    EXPECT_NEAR(value, 10 * 0.75f * 0.75f, 1e-4);
}

TEST_F(TweenPlaybackTest, LoopsWithoutCallbacksPlayTheirShapeAndEnd) {
    struct Case {
        LoopType type;
        float inSecondLoop;  // value a quarter into the second loop
        float end;
    };
    const Case cases[] = {{LoopType::Restart, 2.5f, 10}, {LoopType::Yoyo, 7.5f, 0}, {LoopType::Incremental, 12.5f, 20}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "loop type " << int(c.type));
        value = 0;
        // No callbacks are set on purpose: the looping test above covers tweens that have them.
        Tween t = ValueTo(10, 1).SetEase(Ease::Linear).SetLoops(2, c.type);
        Run(1.25f);
        EXPECT_NEAR(value, c.inSecondLoop, 1e-4);
        // Elapsed counts across loops, so it reads 1.25 and not the 0.25 spent in the second loop.
        EXPECT_NEAR(t.Elapsed(), 1.25f, 1e-5);
        Run(1);
        EXPECT_EQ(value, c.end);
        EXPECT_FALSE(t.IsActive());
    }
}

TEST_F(TweenPlaybackTest, EndlessLoopsNeverComplete) {
    bool completed = false;
    Tween t = ValueTo(1, 0.25f).SetLoops(-1).OnComplete([&] { completed = true; });
    Run(10);
    EXPECT_TRUE(t.IsActive());
    // Ten seconds of quarter-second loops make 40.
    EXPECT_EQ(t.CompletedLoops(), 40);
    // An endless tween has no end to jump to, so Complete must not call its on-complete.
    t.Complete();
    EXPECT_FALSE(completed);
}

TEST_F(TweenPlaybackTest, CallbacksFireInTheirOrderAndKillWaitsForTheEndOfThePass) {
    // Two loops of half a second end at one second, together with the tween made next, so one pass
    // can finish both.
    Tween first = ValueTo(1, 0.5f).SetLoops(2).OnStart(Note("start")).OnPlay(Note("play")).OnUpdate(Note("update"));
    first.OnStepComplete(Note("step")).OnComplete(Note("complete")).OnKill(Note("kill"));
    ValueTo(1, 1).OnKill(Note("second kill"));
    Run(kStep);
    EXPECT_THAT(log, ElementsAre("start", "play", "update"));
    log.clear();
    // Both finish in one pass: each on-kill comes after every tween updated, the later one first.
    tweens.Advance(UpdateType::Normal, 2, 2);
    // The single advance crosses both loop ends: on-step-complete runs once for each, but
    // on-update only once for the pass.
    EXPECT_THAT(log, ElementsAre("update", "step", "step", "complete", "second kill", "kill"));
}

TEST_F(TweenPlaybackTest, ZeroDurationCompletesOnItsFirstAdvance) {
    ValueTo(5, 0)
        .OnStart(Note("start"))
        .OnUpdate(Note("update"))
        .OnStepComplete(Note("step"))
        .OnComplete(Note("complete"))
        .OnKill(Note("kill"));
    // Even with no duration, making the tween and setting it up writes nothing and calls nothing;
    // that waits for the first advance.
    EXPECT_EQ(value, 0);
    EXPECT_TRUE(log.empty());
    Run(kStep);
    EXPECT_EQ(value, 5);
    EXPECT_THAT(log, ElementsAre("start", "update", "step", "complete", "kill"));
}

TEST_F(TweenPlaybackTest, DelayIsConsumedFirstAndTheStartValueIsReadAtStartup) {
    Tween t = ValueTo(10, 1).SetEase(Ease::Linear).SetDelay(0.5f);
    Run(0.25f);
    value = 6;  // changed while the delay runs: the tween starts from here
    // The first quarter second uses up the rest of the delay and the other half second plays: 6 +
    // (10 - 6) * 0.5 = 8. Elapsed leaves the delay out.
    Run(0.25f + 0.5f);
    EXPECT_NEAR(value, 8, 1e-4);
    EXPECT_NEAR(t.Elapsed(), 0.5f, 1e-5);
}

TEST_F(TweenPlaybackTest, RelativeEndIsAddedToTheStartValue) {
    value = 3;
    ValueTo(4, 1).SetRelative();
    Run(1);
    EXPECT_EQ(value, 7);
}

TEST_F(TweenPlaybackTest, FromJumpsToTheGivenValueAtOnce) {
    value = 2;
    // From swaps the ends: the tween now runs from 10 to the 2 that was there. The jump happens in
    // this call and doesn't wait for the delay.
    ValueTo(10, 1).SetDelay(1).SetEase(Ease::Linear).From();
    EXPECT_EQ(value, 10);
    // One second goes to the delay and half a second to playing, which is half way from 10 to 2.
    Run(1.5f);
    EXPECT_NEAR(value, 6, 1e-4);
    Run(1);
    EXPECT_EQ(value, 2);
    value = 2;
    // Passing true makes the given value relative, so the jump goes to 2 + 3.
    ValueTo(3, 1).From(true);
    EXPECT_EQ(value, 5);
}

TEST_F(TweenPlaybackTest, KillStopsInPlaceAndOnlyKillWithCompleteReachesTheEnd) {
    Tween stopped = ValueTo(10, 1).SetEase(Ease::Linear).OnComplete(Note("complete")).OnKill(Note("kill"));
    Run(0.5f);
    // A plain kill leaves the value at 5 and calls on-kill but not on-complete.
    stopped.Kill();
    Run(1);
    EXPECT_NEAR(value, 5, 1e-4);
    EXPECT_THAT(log, ElementsAre("kill"));
    EXPECT_FALSE(stopped.IsActive());

    log.clear();
    ValueTo(20, 1)
        .OnStart(Note("start"))
        .OnUpdate(Note("update"))
        .OnComplete(Note("complete"))
        .OnKill(Note("kill"))
        .Kill(true);
    // The tween never had an advance, yet Kill(true) writes its end value before returning. As the
    // log shows, on-start is skipped in that case.
    EXPECT_EQ(value, 20);
    EXPECT_THAT(log, ElementsAre("update", "complete", "kill"));
}

TEST_F(TweenPlaybackTest, KillByTargetOrIdMatchesOnlyThoseTweens) {
    Object a, b;
    float other = 0;
    Tween onA = ValueTo(1, 1).SetTarget(&a);
    Tween onB = tweens.To([&] { return other; }, [&](float v) { other = v; }, 1.f, 1).SetTarget(&b).SetId(7);
    // The count returned is the number of tweens killed. No advance follows, so the handles must
    // report the kill at once.
    EXPECT_EQ(tweens.Kill(&a), 1);
    EXPECT_FALSE(onA.IsActive());
    EXPECT_TRUE(onB.IsActive());
    EXPECT_EQ(tweens.KillById(8), 0);
    EXPECT_EQ(tweens.KillById(7), 1);
    EXPECT_FALSE(onB.IsActive());
}

// A callback may kill running tweens on either side of its own in the update list: one already stepped
// keeps that pass's value, one not yet stepped does not move again, and their on-kill runs after the pass.
TEST_F(TweenPlaybackTest, TweensKilledFromACallbackStopWhereThePassLeftThem) {
    float before = 0, after = 0;
    // Tweens are stepped in the order they were made, so these three sit before, at and after the
    // callback in the update list.
    Tween earlier = tweens.To([&] { return before; }, [&](float v) { before = v; }, 1.f, 1).SetEase(Ease::Linear);
    Tween killer = ValueTo(1, 0.25f);
    Tween later = tweens.To([&] { return after; }, [&](float v) { after = v; }, 1.f, 1).SetEase(Ease::Linear);
    killer.OnComplete([&] {
        earlier.Kill();
        later.Kill();
        log.push_back("complete");
    });
    // Its on-kill tells when the kill took effect.
    earlier.OnKill([&] { log.push_back("earlier kill"); });
    // Stops one step short, so that the killer completes in the very next pass and the values just
    // before it are known exactly.
    Run(0.25f - kStep);
    const float stepped = 0.25f - kStep;
    EXPECT_EQ(after, stepped);
    Run(kStep);
    EXPECT_EQ(before, 0.25f) << "stepped before the callback ran";
    EXPECT_EQ(after, stepped) << "killed before its turn in the pass";
    // The log has "complete" first although the callback killed before writing it, so on-kill was
    // put off and didn't run inside Kill.
    EXPECT_THAT(log, ElementsAre("complete", "earlier kill"));
    EXPECT_FALSE(earlier.IsActive());
    EXPECT_FALSE(later.IsActive());
    Run(0.25f);
    EXPECT_EQ(before, 0.25f);
    EXPECT_EQ(after, stepped);
    EXPECT_EQ(tweens.ActiveCount(), 0);
}

TEST_F(TweenPlaybackTest, AHandleToAFinishedTweenStaysInactiveWhenItsSlotIsReused) {
    Tween old = ValueTo(1, 0);
    // A zero-duration tween finishes in its first pass, which frees its slot for the next one
    // made.
    Run(kStep);
    Tween reused = ValueTo(2, 1);
    EXPECT_FALSE(old.IsActive());
    // Killing through the old handle must do nothing. If a handle knew only its slot, this would
    // kill the new tween.
    old.Kill();
    EXPECT_TRUE(reused.IsActive());
}

// Freeing a tween leaves its slot's accessors in place until reuse and clears only the side data it
// used, so each case checks that nothing of a finished tween reaches the next one in its slot.
TEST_F(TweenPlaybackTest, AReusedSlotKeepsNothingOfItsLastTween) {
    // The shared pointer is a lifetime probe: once the test drops its own copy, only the tween's
    // accessors keep the float alive.
    auto held = std::make_shared<float>(0.f);
    std::weak_ptr<float> watch = held;
    // Capturing a shared pointer is too big to keep in place: the setter goes to its spill.
    tweens.To([held] { return *held; }, [held](float v) { *held = v; }, 1.f, kStep).SetId(3).OnKill(Note("old"));
    held.reset();
    Run(kStep);
    EXPECT_TRUE(watch.expired());

    ValueTo(1, kStep);
    Run(kStep);
    // The delay below has no value of its own to write, so a change to this 5 can only come from
    // the setter of the tween before it.
    value = 5;
    tweens.Delay(kStep).OnComplete(Note("delay"));
    Run(2 * kStep);
    EXPECT_EQ(value, 5) << "a waiting tween wrote through the setter left in its slot";
    EXPECT_EQ(tweens.KillById(3), 0);
    // "old" appears once, so neither of the later tweens inherited the first one's on-kill.
    EXPECT_THAT(log, ElementsAre("old", "delay"));
}

// A running plain tween finishes without its record being written; whatever asks for it before the
// pass is over must still see it finished, and freeing it must follow what it was set to.
TEST_F(TweenPlaybackTest, ATweenFinishedEarlierInAPassAnswersLaterCallbacksAsFinished) {
    // The count comes first: asking the handle first would bring the record up to date for it.
    struct Seen {
        // The count, complete, playing and loops defaults are all values the checks below reject,
        // so a callback that never ran can't pass.
        int count = -1;
        bool complete = false, active = false, playing = true;
        int loops = 0;
    };
    struct Case {
        bool autoKill;
        int countInPass;  // the asking tween counts while it completes, not once killed
        int countAtKill;
    };
    // With auto-kill only the asking tween counts while it completes, and none once it is killed.
    // A kept tween stays in the count, which makes both numbers one higher.
    const Case cases[] = {{true, 1, 0}, {false, 2, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.autoKill ? "auto-kill" : "kept");
        Tweens local;
        float v = 0;
        Tween first = local.To([&] { return v; }, [&](float x) { v = x; }, 10.f, 0.25f).SetLoops(2);
        first.SetAutoKill(c.autoKill);
        local.Advance(UpdateType::Normal, 0.375f, 0.375f);  // into its last loop
        Seen inPass, atKill;
        auto ask = [&](Seen& s) {
            s = {local.ActiveCount(), first.IsComplete(), first.IsActive(), first.IsPlaying(), first.CompletedLoops()};
        };
        // Made after first, this tween is stepped after it, so its callbacks ask when first has
        // already finished in the same pass.
        local.Delay(0).OnComplete([&] { ask(inPass); }).OnKill([&] { ask(atKill); });
        local.Advance(UpdateType::Normal, 1, 1);
        for (const Seen* s : {&inPass, &atKill}) {
            // A finished tween reports itself complete here even with auto-kill, where its handle
            // is already inactive.
            EXPECT_TRUE(s->complete);
            EXPECT_EQ(s->active, !c.autoKill);
            EXPECT_FALSE(s->playing);
            EXPECT_EQ(s->loops, 2);
        }
        EXPECT_EQ(inPass.count, c.countInPass);
        EXPECT_EQ(atKill.count, c.countAtKill);
        EXPECT_EQ(v, 10);
        EXPECT_EQ(first.IsActive(), !c.autoKill);
        EXPECT_EQ(local.ActiveCount(), c.autoKill ? 0 : 1);
    }
}

TEST_F(TweenPlaybackTest, AutoKillChangedWhileRunningDecidesWhetherTheFinishFreesTheTween) {
    for (const bool initially : {true, false}) {
        SCOPED_TRACE(initially ? "auto-kill turned off" : "auto-kill turned on");
        Tween t = ValueTo(10, 0.25f).SetAutoKill(initially);
        // One step gets the tween running before the setting changes, as this setting isn't locked
        // by the first advance.
        Run(kStep);
        t.SetAutoKill(!initially);
        Run(0.5f);
        EXPECT_EQ(value, 10);
        // Turned off, the tween stays active and complete. Turned on, it is freed, and once the
        // pass is over its handle no longer reports it complete either.
        EXPECT_EQ(t.IsActive(), initially);
        EXPECT_EQ(t.IsComplete(), initially);
        value = 0;
    }
}

// Tweens finished in a pass are let go only at its end, so an advance from a callback, during the
// pass or while on-kill runs after it, must not step them again.
TEST_F(TweenPlaybackTest, AnAdvanceAskedForFromACallbackIsIgnored) {
    for (const bool fromKill : {false, true}) {
        SCOPED_TRACE(fromKill ? "from on-kill" : "from on-complete");
        std::vector<std::string> lines;
        Log::SetCapture(&lines);
        Tweens local;
        float running = 0, finishing = 0;
        local.To([&] { return running; }, [&](float x) { running = x; }, 10.f, 1).SetEase(Ease::Linear);
        local.To([&] { return finishing; }, [&](float x) { finishing = x; }, 1.f, 0.25f);
        auto advance = [&] { local.Advance(UpdateType::Normal, 0.25f, 0.25f); };
        // The fourth pass of 0.125 seconds completes this delay, so the nested advance is asked
        // for in the last pass of the loop.
        Tween waiting = local.Delay(0.5f);
        if (fromKill)
            waiting.OnKill(advance);
        else
            waiting.OnComplete(advance);
        for (int i = 0; i < 4; ++i) local.Advance(UpdateType::Normal, 0.125f, 0.125f);
        Log::SetCapture(nullptr);
        // Four passes make half a second, so the value is 5. Had the nested quarter second
        // counted, it would be 7.5.
        EXPECT_NEAR(running, 5, 1e-4);
        EXPECT_EQ(finishing, 1);
        EXPECT_EQ(local.ActiveCount(), 1);
        // The ignored call must leave a line in the log, so that the misuse is noticed.
        EXPECT_FALSE(lines.empty());
    }
}

// Outside a pass, a handle call's callback may advance; what that finishes is let go once the call is over.
TEST_F(TweenPlaybackTest, AnAdvanceInsideAHandleCallFreesWhatItFinishesOnlyAfterTheCall) {
    Tween finishing = ValueTo(10, 0.25f);
    Run(kStep);
    bool completeInside = false;
    Tween trigger = tweens.Delay(5).OnComplete([&] {
        tweens.Advance(UpdateType::Normal, 1, 1);
        completeInside = finishing.IsComplete();
    });
    // Called with no pass running, so the advance made in the callback does take place, unlike in
    // the test above.
    trigger.Complete();
    EXPECT_TRUE(completeInside);
    EXPECT_EQ(value, 10);
    // The tween could still be asked inside the callback. It is let go only when the outer
    // Complete returns.
    EXPECT_FALSE(finishing.IsActive());
}

TEST_F(TweenPlaybackTest, PauseFreezesAndRestartReusesTheFirstStartValue) {
    value = 1;
    Tween t = ValueTo(5, 1).SetEase(Ease::Linear).SetAutoKill(false).OnRewind(Note("rewind"));
    Run(0.5f);
    t.Pause();
    Run(1);
    EXPECT_NEAR(value, 3, 1e-4);
    EXPECT_FALSE(t.IsPlaying());
    t.Play();
    Run(1);
    EXPECT_EQ(value, 5);
    EXPECT_TRUE(t.IsActive());
    // A value far from the start shows that Restart goes back to the 1 read at first and doesn't
    // read the value again.
    value = 100;
    t.Restart();
    // Restart writes the start value at once, without waiting for an advance.
    EXPECT_EQ(value, 1);
    EXPECT_THAT(log, ElementsAre("rewind"));
    Run(0.5f);
    EXPECT_NEAR(value, 3, 1e-4);
}

TEST_F(TweenPlaybackTest, ChangesToARunningTweenTakeEffectAtTheNextPass) {
    Tween t = ValueTo(10, 1).SetEase(Ease::Linear).SetAutoKill(false);
    Run(0.25f);
    t.OnUpdate(Note("update"));
    Run(kStep);
    EXPECT_THAT(log, ElementsAre("update"));
    EXPECT_NEAR(value, 10 * (0.25f + kStep), 1e-4);
    t.OnUpdate(nullptr);
    t.SetTimeScale(2);
    // At double speed an eighth of a second counts as a quarter, which brings the tween to half a
    // second plus the earlier step.
    Run(0.125f);
    EXPECT_NEAR(value, 10 * (0.5f + kStep), 1e-4);
    t.SetTimeScale(1);
    t.Pause();
    Run(0.5f);
    // The half second passed while paused isn't counted, and playing on resumes from the same
    // place.
    EXPECT_NEAR(t.Elapsed(), 0.5f + kStep, 1e-5);
    t.Play();
    Run(0.25f);
    EXPECT_NEAR(value, 10 * (0.75f + kStep), 1e-4);
    t.Restart();
    Run(0.5f);
    EXPECT_NEAR(value, 5, 1e-4);
    t.Kill();
    Run(0.25f);
    EXPECT_NEAR(value, 5, 1e-4);
    // Still a single entry: after on-update was set to nullptr, none of the later passes called
    // it.
    EXPECT_THAT(log, ElementsAre("update"));
}

TEST_F(TweenPlaybackTest, TheLaterOfTwoTweensOnOneValueWinsWhateverHappensToTheEarlier) {
    float laterWrote = 0, other = 0;
    // This tween sits first in the list and ends one step after the first check, so its removal
    // can disturb the order of the two behind it.
    tweens.To([&] { return other; }, [&](float v) { other = v; }, 1.f, 0.25f + kStep);
    Tween earlier = ValueTo(10, 1).SetEase(Ease::Linear);
    tweens.To([&] { return value; }, [&](float v) { value = laterWrote = v; }, -10.f, 1).SetEase(Ease::Linear);
    Run(0.25f);
    EXPECT_LT(value, 0);
    EXPECT_EQ(value, laterWrote);
    // A tween made before both finishing, and the earlier one paused and played, move their places in
    // the update list.
    Run(kStep);
    EXPECT_EQ(other, 1);
    // Pausing and playing may take the tween out of the list and put it back. It must not land
    // behind the later one, or its writes would win.
    earlier.Pause();
    earlier.Play();
    earlier.SetTimeScale(0.5f);
    Run(0.25f);
    EXPECT_EQ(value, laterWrote);
    EXPECT_TRUE(earlier.IsPlaying());
    // The later tween read its start after the earlier one's first step, and neither lost time.
    const float laterStart = 10 * kStep;
    EXPECT_NEAR(value, laterStart + (-10 - laterStart) * (0.5f + kStep), 1e-4);
    // The last quarter second counts for only 0.125 because of the time scale of one half.
    EXPECT_NEAR(earlier.Elapsed(), 0.25f + kStep + 0.125f, 1e-5);
}

TEST_F(TweenPlaybackTest, IndependentTweensRunWhenTheScaledTimeStops) {
    float scaled = 0;
    Tween frozen = tweens.To([&] { return scaled; }, [&](float v) { scaled = v; }, 1.f, 1).SetEase(Ease::Linear);
    ValueTo(1, 1).SetEase(Ease::Linear).SetUpdate(true).OnUpdate(Note("update"));
    // The second argument is scaled time, here standing still, and the third is unscaled. The 32
    // steps reach the middle of a one-second tween, so kStep is 1/64 of a second.
    for (int i = 0; i < 32; ++i) tweens.Advance(UpdateType::Normal, 0, kStep);
    EXPECT_EQ(scaled, 0);
    EXPECT_NEAR(value, 0.5f, 1e-5);
    EXPECT_EQ(log.size(), 32u);
    EXPECT_EQ(frozen.Elapsed(), 0);
}

TEST_F(TweenPlaybackTest, GlobalAndPerTweenTimeScalesMultiply) {
    tweens.SetTimeScale(2);
    ValueTo(1, 1).SetEase(Ease::Linear).SetTimeScale(0.25f);
    Run(1);
    // The two scales give 2 * 0.25 = 0.5, so one second plays half the tween.
    EXPECT_NEAR(value, 0.5f, 1e-5);
}

TEST_F(TweenPlaybackTest, EachUpdateTypeAdvancesOnlyInItsPass) {
    float late = 0;
    ValueTo(1, 1).SetEase(Ease::Linear).SetUpdate(UpdateType::Fixed);
    tweens.To([&] { return late; }, [&](float v) { late = v; }, 1.f, 1)
        .SetEase(Ease::Linear)
        .SetUpdate(UpdateType::Late);
    tweens.Advance(UpdateType::Normal, 0.5f, 0.5f);
    // Neither value can go below 0, so a sum of 0 means neither moved.
    EXPECT_EQ(value + late, 0);
    tweens.Advance(UpdateType::Fixed, 0.25f, 0.25f);
    tweens.Advance(UpdateType::Late, 0.5f, 0.5f);
    EXPECT_NEAR(value, 0.25f, 1e-6);
    EXPECT_NEAR(late, 0.5f, 1e-6);
}

TEST_F(TweenPlaybackTest, TweensMadeInAPassWaitForTheNextAndSettingsLockAtTheFirstAdvance) {
    float second = 0;
    Tween made;
    // The zero-duration tween completes in the first pass and makes the new one while that pass is
    // still running.
    ValueTo(1, 0).OnComplete(
        [&] { made = tweens.To([&] { return second; }, [&](float v) { second = v; }, 1.f, 1).SetEase(Ease::Linear); });
    tweens.Advance(UpdateType::Normal, 0.5f, 0.5f);
    EXPECT_TRUE(made.IsActive());
    EXPECT_EQ(second, 0);
    tweens.Advance(UpdateType::Normal, 0.5f, 0.5f);
    EXPECT_NEAR(second, 0.5f, 1e-6);
    // Two passes have already gone by, so the loop count comes too late. Had it been taken, the
    // tween would still be active after its first second.
    made.SetLoops(3);
    tweens.Advance(UpdateType::Normal, 0.5f, 0.5f);
    EXPECT_FALSE(made.IsActive());
}

TEST_F(TweenPlaybackTest, AThrowingCallbackIsLoggedAndTheTweenGoesOn) {
    std::vector<std::string> lines;
    Log::SetCapture(&lines);
    Tween t = ValueTo(1, 1).SetEase(Ease::Linear).OnUpdate([] { throw std::runtime_error("boom"); });
    Run(0.5f);
    // The capture writes through a pointer to the local vector, so it is ended before that goes
    // out of scope.
    Log::SetCapture(nullptr);
    EXPECT_NEAR(value, 0.5f, 1e-5);
    // The callback threw in each pass, yet the value moved on as usual and the tween wasn't
    // stopped.
    EXPECT_TRUE(t.IsPlaying());
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines.front().find("boom"), std::string::npos);
}

TEST_F(TweenPlaybackTest, ADelayTweenOnlyWaitsAndCallsBack) {
    tweens.Delay(0.5f).OnComplete(Note("done"));
    // One step short of the delay nothing may fire yet; the next step must then be enough.
    Run(0.5f - kStep);
    EXPECT_TRUE(log.empty());
    Run(kStep);
    EXPECT_THAT(log, ElementsAre("done"));
}

TEST_F(TweenPlaybackTest, SpeedBasedDurationFollowsTheDistance) {
    value = 2;
    // The 4 is now a speed in units per second: the distance from 2 to 10 is 8, so the tween lasts
    // 2 seconds.
    Tween t = ValueTo(10, 4).SetSpeedBased().SetEase(Ease::Linear);
    Run(1);
    // Checked after running, because the distance is known only once the start value has been
    // read.
    EXPECT_EQ(t.Duration(), 2);
    EXPECT_NEAR(value, 6, 1e-4);
}

}  // namespace
}  // namespace engine::test
