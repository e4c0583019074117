/*
 * Breaks gestures into a queue of small steps (press, trace, wait, lift) and plays them out as
 * pointer events. The gesture methods only append steps; nothing reaches the event system until
 * Tick runs the step at the front. Every shape goes through Trace, which puts a press before the
 * stroke and a lift after it. The steps share at_, the last point sent, and a lift happens there.
 */
#include "src/autoplay/AutoplayFinger.h"

#include <algorithm>
#include <utility>

#include "engine/input/EventSystem.h"

void AutoplayFinger::Tap(glm::vec2 at) {
    Press(at);
    Lift();
}

// The default release applies: the finger rests 0.1 s at the end before it lifts.
void AutoplayFinger::Drag(glm::vec2 from, glm::vec2 to, float seconds) { Trace(AutoplayStroke({from, to}), seconds); }

// A single point has no length to walk, so the trace takes 0 seconds and maxSeconds serves as its
// rest: with 2, the lift follows after 2 s unless release() holds sooner.
void AutoplayFinger::Hold(glm::vec2 at, std::function<bool()> release, float maxSeconds) {
    Trace(AutoplayStroke({at}), 0, {maxSeconds, std::move(release)});
}

void AutoplayFinger::Path(std::vector<glm::vec2> points, float seconds, FingerRelease release) {
    Trace(AutoplayStroke(std::move(points)), seconds, std::move(release));
}

void AutoplayFinger::Arc(glm::vec2 pivot, glm::vec2 from, float radians, float seconds, FingerRelease release) {
    Trace(AutoplayStroke::Arc(pivot, from, radians), seconds, std::move(release));
}

void AutoplayFinger::Sweep(const engine::Rect& area, int rows, float seconds, FingerRelease release) {
    Trace(AutoplayStroke::Sweep(area, rows), seconds, std::move(release));
}

void AutoplayFinger::Trace(AutoplayStroke stroke, float seconds, FingerRelease release) {
    // Nowhere to press: a press at some default point could land on anything.
    if (stroke.Empty()) return;
    // Start() must be read before the stroke is moved into its step below.
    Press(stroke.Start());
    Step& trace = steps_.emplace_back();
    trace.kind = Step::Kind::Trace;
    trace.stroke = std::move(stroke);
    trace.seconds = seconds;
    trace.release = std::move(release);
    Lift();
}

void AutoplayFinger::Rest(float seconds) {
    Step& wait = steps_.emplace_back();
    wait.seconds = seconds;
}

void AutoplayFinger::Press(glm::vec2 at) {
    Step& down = steps_.emplace_back();
    down.kind = Step::Kind::Down;
    down.at = at;
}

void AutoplayFinger::Lift() { steps_.emplace_back().kind = Step::Kind::Up; }

void AutoplayFinger::MoveTo(glm::vec2 at) {
    at_ = at;
    events_.QueuePointerMove(at);
}

void AutoplayFinger::Tick(float dt) {
    // Instant steps run in the same frame as the step before them ends, except
    // that a press and its release always reach the event system in different
    // frames.
    bool pressedThisFrame = false;
    while (!steps_.empty()) {
        Step& step = steps_.front();
        // For a tap, the first tick sends the press and stops here; the second sends the lift.
        if (step.kind == Step::Kind::Up && pressedThisFrame) return;
        pressedThisFrame = pressedThisFrame || step.kind == Step::Kind::Down;
        if (!Run(step, dt)) return;
        // Read before pop_front destroys the step. A finished trace or wait has used this frame's
        // time, so whatever follows it starts on the next tick.
        bool tookTheFrame = step.kind == Step::Kind::Trace || step.kind == Step::Kind::Wait;
        steps_.pop_front();
        if (tookTheFrame) return;
    }
}

bool AutoplayFinger::Run(Step& step, float dt) {
    switch (step.kind) {
        case Step::Kind::Down:
            at_ = step.at;
            events_.QueuePointerDown(at_);
            return true;
        case Step::Kind::Up:
            events_.QueuePointerUp(at_);
            return true;
        case Step::Kind::Trace:
            return RunTrace(step, dt);
        case Step::Kind::Wait:
            step.elapsed += dt;
            return step.elapsed >= step.seconds;
    }
    return true;
}

// Walks the stroke by elapsed time, then rests. With seconds 0.5, holdSeconds 0.1 and frames of
// 0.25 s, the samples lie at shares 0.5 and 1, and the third frame (0.75 >= 0.6) ends the step.
bool AutoplayFinger::RunTrace(Step& step, float dt) {
    // Checked before moving, so the finger lifts at its last sample.
    if (step.release.when && step.release.when()) return true;
    step.elapsed += dt;
    float due = step.seconds > 0 ? std::min(step.elapsed / step.seconds, 1.f) : 1.f;
    if (step.walked < due) {
        glm::vec2 next = step.stroke.Next(step.walked, due);
        // A finger kept on one point sends no moves.
        if (next != at_) MoveTo(next);
    }
    // Time alone is not enough: corners can leave the finger behind schedule, and the rest of the
    // track must still be walked.
    return step.walked >= 1 && step.elapsed >= step.seconds + step.release.holdSeconds;
}
