#pragma once

#include <deque>
#include <functional>

#include <glm/vec2.hpp>

namespace engine {
class EventSystem;
}  // namespace engine

// The built-in player's finger: gestures made of pointer samples spread over
// frames, fed to the event system exactly as a mouse or a touch would be.
// Gestures queue; one runs at a time.
class AutoplayFinger {
public:
    explicit AutoplayFinger(engine::EventSystem& events) : events_(events) {}

    // Whether a gesture is running or queued.
    bool Busy() const { return !steps_.empty(); }

    // Down and up at one point, a frame apart.
    void Tap(glm::vec2 at);
    // Down at from, a glide to to over seconds, a short rest there, then up.
    void Drag(glm::vec2 from, glm::vec2 to, float seconds);
    // Down at at, kept down until release() holds or maxSeconds have passed, then
    // up.
    void Hold(glm::vec2 at, std::function<bool()> release, float maxSeconds);
    // Does nothing for a while (a child looks before the next move).
    void Rest(float seconds);

    // Feeds this frame's samples; call once before each frame with its length in
    // seconds.
    void Tick(float dt);

private:
    struct Step {
        enum class Kind { Down, Move, Up, Wait } kind = Kind::Wait;
        glm::vec2 from{0}, to{0};
        float seconds = 0;
        // For a wait: ends early once this holds.
        std::function<bool()> until;
        float elapsed = 0;
    };

    void Add(Step::Kind kind, glm::vec2 from, glm::vec2 to, float seconds = 0, std::function<bool()> until = nullptr);
    // Runs the front step for this frame; true when it is finished.
    bool Run(Step& step, float dt);

    engine::EventSystem& events_;
    std::deque<Step> steps_;
};
