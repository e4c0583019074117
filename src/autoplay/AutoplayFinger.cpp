#include "src/autoplay/AutoplayFinger.h"

#include <algorithm>
#include <utility>

#include "engine/input/EventSystem.h"

void AutoplayFinger::Tap(glm::vec2 at) {
    Add(Step::Kind::Down, at, at);
    Add(Step::Kind::Up, at, at);
}

void AutoplayFinger::Drag(glm::vec2 from, glm::vec2 to, float seconds) {
    Add(Step::Kind::Down, from, from);
    Add(Step::Kind::Move, from, to, seconds);
    Add(Step::Kind::Wait, to, to, 0.1f);
    Add(Step::Kind::Up, to, to);
}

void AutoplayFinger::Hold(glm::vec2 at, std::function<bool()> release, float maxSeconds) {
    Add(Step::Kind::Down, at, at);
    Add(Step::Kind::Wait, at, at, maxSeconds, std::move(release));
    Add(Step::Kind::Up, at, at);
}

void AutoplayFinger::Rest(float seconds) { Add(Step::Kind::Wait, {0, 0}, {0, 0}, seconds); }

void AutoplayFinger::Add(Step::Kind kind, glm::vec2 from, glm::vec2 to, float seconds, std::function<bool()> until) {
    Step step;
    step.kind = kind;
    step.from = from;
    step.to = to;
    step.seconds = seconds;
    step.until = std::move(until);
    steps_.push_back(std::move(step));
}

void AutoplayFinger::Tick(float dt) {
    // Instant steps run in the same frame as the step before them ends, except
    // that a press and its release always reach the event system in different
    // frames.
    bool pressedThisFrame = false;
    while (!steps_.empty()) {
        Step& step = steps_.front();
        if (step.kind == Step::Kind::Up && pressedThisFrame) return;
        pressedThisFrame = pressedThisFrame || step.kind == Step::Kind::Down;
        if (!Run(step, dt)) return;
        bool tookTheFrame = step.kind == Step::Kind::Move || step.kind == Step::Kind::Wait;
        steps_.pop_front();
        if (tookTheFrame) return;
    }
}

bool AutoplayFinger::Run(Step& step, float dt) {
    switch (step.kind) {
        case Step::Kind::Down:
            events_.QueuePointerDown(step.from);
            return true;
        case Step::Kind::Up:
            events_.QueuePointerUp(step.to);
            return true;
        case Step::Kind::Move: {
            step.elapsed += dt;
            float t = step.seconds > 0 ? std::min(step.elapsed / step.seconds, 1.f) : 1.f;
            events_.QueuePointerMove(step.from + (step.to - step.from) * t);
            return t >= 1.f;
        }
        case Step::Kind::Wait:
            step.elapsed += dt;
            return step.elapsed >= step.seconds || (step.until && step.until());
    }
    return true;
}
