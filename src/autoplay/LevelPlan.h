#pragma once

#include <functional>
#include <random>
#include <string>
#include <vector>

class AutoplayFinger;
class LevelGameplayBase;

namespace engine {
class EventSystem;
}  // namespace engine

namespace autoplay {

// What a level's own moves may use.
struct MoveContext {
    AutoplayFinger& finger;
    const engine::EventSystem& events;
    std::mt19937& random;
    // What the player is doing or waiting for, in a few words (named when it gets
    // stuck).
    std::string& step;
    // Asks for a picture of the session at this moment, named after what is
    // happening ("spraying" gives "session-2-spraying"); once per name. May be
    // null.
    std::function<void(const std::string& what)> picture = nullptr;
};

// What a level's own move came to.
enum class LevelMove {
    // The level has nothing of its own on the screen: the option lists and Next
    // are played.
    None,
    // Its own game shows but is not ready for the finger yet (the context's step
    // says what it waits for).
    Waiting,
    // A gesture has been given to the finger.
    Made,
};

// What the built-in player knows of one level beyond its option lists and its
// Next button.
struct LevelPlan {
    // Session names in play order.
    std::vector<std::string> sessions;
    // Gives the finger the level's own next gesture (a mini-game's hold or tap)
    // when there is one.
    std::function<LevelMove(LevelGameplayBase&, MoveContext&)> move;
    // The level's own number of each of those sessions, which its pictures carry
    // ("session-0-leaves"); left empty, pictures count from 1 in play order.
    std::vector<int> sessionNumbers;
};

// The plan of a level from the level table; null when the player does not know
// the level.
const LevelPlan* FindLevelPlan(int level);

}  // namespace autoplay
