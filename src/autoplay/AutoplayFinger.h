#pragma once

#include <deque>
#include <functional>
#include <vector>

#include <glm/vec2.hpp>

#include "src/autoplay/AutoplayStroke.h"

namespace engine {
class EventSystem;
struct Rect;
}  // namespace engine

// When a traced gesture lets go, wherever the finger is then: once it has stayed
// still at its end for holdSeconds, or as soon as when holds (on the way too).
struct FingerRelease {
    float holdSeconds = 0.1f;
    std::function<bool()> when = nullptr;
};

// The built-in player's finger: gestures made of pointer samples spread over
// frames, fed to the event system exactly as a mouse or a touch would be.
// Gestures queue; one runs at a time. Screen points are pixels, y down.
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
    // Down at the first point, through the others in order at an even speed over
    // seconds (a knife down a dashed line), then up as release says.
    void Path(std::vector<glm::vec2> points, float seconds, FingerRelease release = {});
    // Down at from, round pivot through radians (counter-clockwise on the screen
    // when positive, several turns for more than a full one) over seconds (a
    // saw round a circle, stirring), then up as release says.
    void Arc(glm::vec2 pivot, glm::vec2 from, float radians, float seconds, FingerRelease release = {});
    // Down at the left end of area's top row, back and forth over it in rows
    // over seconds (a brush over a wall), then up as release says. area is in
    // screen pixels, y its top edge (as Canvas::ScreenRect gives it).
    void Sweep(const engine::Rect& area, int rows, float seconds, FingerRelease release = {});
    // Down at the stroke's start, along it over seconds, then up as release says.
    // A stroke without points makes no gesture.
    void Trace(AutoplayStroke stroke, float seconds, FingerRelease release = {});
    // Does nothing for a while (a child looks before the next move).
    void Rest(float seconds);

    // Feeds this frame's samples; call once before each frame with its length in
    // seconds.
    void Tick(float dt);

private:
    struct Step {
        enum class Kind { Down, Trace, Up, Wait } kind = Kind::Wait;
        // Where a press happens; a release lifts the finger where it is.
        glm::vec2 at{0};
        AutoplayStroke stroke;
        // A trace's time along its stroke; a wait's whole time.
        float seconds = 0;
        FingerRelease release;
        float elapsed = 0;
        // The share of the stroke walked so far.
        float walked = 0;
    };

    void Press(glm::vec2 at);
    void Lift();
    void MoveTo(glm::vec2 at);
    // Runs the front step for this frame; true when it is finished.
    bool Run(Step& step, float dt);
    bool RunTrace(Step& step, float dt);

    engine::EventSystem& events_;
    std::deque<Step> steps_;
    // Where the finger is: its last sample.
    glm::vec2 at_{0};
};
