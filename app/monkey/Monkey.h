#pragma once

#include <cstdint>
#include <map>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/vec2.hpp>

#include "src/autoplay/AutoplayFinger.h"

namespace engine {
class GameObject;
class Runtime;
}  // namespace engine

// The random-input player: taps, drags, long presses, quick double taps and presses on two places in
// turn, thrown at the game through the same pointer path a finger takes, for a number of seconds of
// real time. Half of the gestures aim at something that takes a press (a button, an event trigger,
// an ad's close button), what was pressed least the likeliest, so play moves on through the screens;
// the rest land anywhere. A gesture is
// one event; the player counts them per scene.
class Monkey {
public:
    struct Options {
        double seconds = 60;
        uint32_t seed = 0;
    };

    Monkey(engine::Runtime& runtime, Options options);

    // Plays until the time is up and prints what it threw at which scene; 0 when the game ran all
    // the while (a crash ends the process instead).
    int Run();

    // Events thrown so far, per place: a scene, a level of the play scene, an ad or the parental gate.
    const std::map<std::string, long>& EventsPerScene() const { return events_; }

private:
    enum class Gesture { Tap, Drag, LongPress, DoubleTap, TwoPlaces, Count };

    std::string Place() const;
    void Throw();
    // A point to press: the centre of something that takes a press, or anywhere.
    glm::vec2 Target();
    glm::vec2 Anywhere();
    // Everything on the screen now that a press at its centre would reach.
    void FindPressable();
    float Between(float low, float high);
    void Report(double seconds) const;

    engine::Runtime& runtime_;
    Options options_;
    std::mt19937 random_;
    AutoplayFinger finger_;
    std::map<std::string, long> events_;
    std::vector<engine::GameObject*> pressable_;
    // Aimed presses so far, per object path.
    std::unordered_map<std::string, int> pressed_;
};
