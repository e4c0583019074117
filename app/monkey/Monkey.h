#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/sdk/AppLauncher.h"
#include "src/autoplay/AutoplayFinger.h"
#include "src/autoplay/Autoplayer.h"

namespace engine {
class GameObject;
class Runtime;
}  // namespace engine

// The random-input player: taps, drags, long presses, quick double taps and presses on two places in
// turn, thrown at the game through the same pointer path a finger takes, headless and as fast as
// frames go, for a number of seconds of real time.
//
// Its time goes to every place in turn: the home screen, the menu, a level's preview, every level's
// play scene, a full-screen ad, the parental gate and the grown-ups' panel, round after round, each
// round bringing every place up to one count of events. It goes to a place the way the game does
// (the built-in player's route into a level, the game's own calls for a scene change, the island's
// preview, the corner's gate, an ad), throws its events there, coming back whenever they took it
// away, and moves on. In a level it lets the built-in player play on now and then, so its events
// reach every session. Half of the gestures aim at something that takes a press, what was pressed
// least the likeliest, but never the place's own way to another scene; the rest land anywhere. On a screen several gestures go into one frame (as after a slow frame on a tablet); on
// something one press may close (an ad, the gate, a dialog) one a frame. A gesture is one event; the
// player counts them per place.
class Monkey {
public:
    struct Options {
        double seconds = 60;
        uint32_t seed = 0;
    };

    Monkey(engine::Runtime& runtime, Options options);
    ~Monkey();

    // Plays until the time is up and prints what it threw at which place; 0 when the game ran all
    // the while (a crash ends the process instead).
    int Run();

    // Events thrown so far, per place (as monkey::PlaceName names them).
    const std::map<std::string, long>& EventsPerPlace() const { return events_; }

private:
    enum class Gesture { Tap, DoubleTap, TwoPlaces, Drag, LongPress, Count };
    // How the player gets to a place.
    enum class Way { Home, Menu, Preview, Level, Ad, Gate, Panel };
    enum class Phase { Reach, Throw, Play };
    struct Stop {
        std::string place;
        Way way = Way::Home;
        int level = 0;
        int misses = 0;
        // Real time spent getting there (scene loads, mostly).
        double secondsOnTheWay = 0;
    };

    void Frame();
    void PickStop();
    void Reach();
    void Route(const Stop& stop);
    void GoToScene(const char* scene, const char* place);
    void StartPlayer(int level);
    void Stay();
    void Play();
    void Miss(const std::string& why);
    // Whether to ask for something again (a scene, an ad, a dialog): not more often than the game
    // can answer.
    bool MayAsk(long frames);

    void Throw();
    void ThrowGesture();
    void Tap(glm::vec2 at);
    // A point to press: the centre of something that takes a press, or anywhere (but on the way out).
    glm::vec2 Target();
    glm::vec2 Anywhere();
    // Everything on the screen now that a press at its centre would reach, and how likely each is.
    void FindPressable();
    // The visited place's way out to another scene, which the player does not press.
    const engine::GameObject* Exit() const;
    long EventsAt(const std::string& place) const;
    float Between(float low, float high);
    void Report(double seconds) const;

    engine::Runtime& runtime_;
    Options options_;
    std::mt19937 random_;
    AutoplayFinger finger_;
    std::map<std::string, long> events_;
    long frames_ = 0;
    // Real time spent at each place.
    std::map<std::string, double> secondsAt_;

    std::vector<Stop> tour_;
    std::optional<size_t> stop_;
    // The stop after the last one, and the events every place is brought up to this round.
    size_t next_ = 0;
    long mark_ = 0;
    Phase phase_ = Phase::Reach;
    // Where the player is this frame.
    std::string place_;
    long visitEvents_ = 0;
    long visitQuota_ = 0;
    long stintEvents_ = 0;
    long phaseFrames_ = 0;
    std::optional<long> askedAt_;
    // The built-in player, on its way into a level or playing a little of it.
    std::optional<autoplay::Autoplayer> player_;
    int playSession_ = -1;
    uint32_t players_ = 0;

    std::vector<engine::GameObject*> pressable_;
    const engine::GameObject* exit_ = nullptr;
    std::vector<double> weights_;
    // Aimed presses so far, per object path.
    std::unordered_map<std::string, int> pressed_;
    // Pages and apps the game would have opened: none opens while the player plays.
    std::vector<engine::sdk::AppLaunch> launches_;
    long launched_ = 0;
};
