#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "src/autoplay/AutoplayFinger.h"
#include "src/autoplay/LevelPlan.h"

namespace engine {
class GameObject;
class Runtime;
}  // namespace engine

class DragTo;
class GameplayManager;
class LevelGameplayBase;

namespace autoplay {

// The built-in player. From wherever the game is, it goes to the menu through
// the home screen, taps the level's island and the preview's Play button, plays
// every session with synthetic pointer input through the event system (options
// and places picked at random from the seed), closes full-screen test ads once
// their close button is up, and ends when the menu shows again after the photo.
class Autoplayer {
public:
    struct Options {
        int level = 0;
        uint32_t seed = 0;
        // Game seconds with nothing to do before the player gives up.
        float idleLimitSeconds = 20;
        // Game seconds one screen or session may last before the player gives up.
        float sessionLimitSeconds = 120;
    };
    enum class Status { Running, Finished, Stuck };

    // One option dropped: in which session, which option and where the finger let
    // go.
    struct Drop {
        int session = 0;
        int option = 0;
        // Index of the drop destination aimed at; -1 for the middle of the drop
        // area.
        int destination = -1;
    };

    Autoplayer(engine::Runtime& runtime, Options options);

    // Decides and feeds this frame's input; call once before each frame.
    Status Tick();
    // Steps frames until the player has finished (0) or is stuck, or the program
    // quits (1, logged).
    int Run();

    // Why the player gave up, naming the session and the step; empty otherwise.
    const std::string& Failure() const { return failure_; }
    const std::vector<Drop>& Drops() const { return drops_; }

    // Called once at each moment worth a picture, just before the frame that
    // shows it: "home", "menu-before", "preview", "session-N-<name>" (a little
    // into its first move), "photo", "menu-after".
    std::function<void(const std::string&)> onMilestone;

private:
    void Decide();
    bool HandleAd();
    void Observe();
    bool CheckLimits(float dt);

    void OnHome();
    void OnMenu();
    void OnGameplay();
    // True when it made a move.
    bool PlayLevelMove(LevelGameplayBase& level);
    // Stirs the newest stirring sequence that is ready for the finger.
    bool PlayStir();
    // Drags an option of the newest controller that has one ready.
    bool PlayDrop();
    bool PlayNext(const GameplayManager& manager);

    // Taps object after a short look when a press at its centre reaches it; true
    // when it did.
    bool TapWhenReady(const engine::GameObject* object, const std::string& step);
    // Schedules a milestone in seconds of game time, once per name; true while it
    // is still to come (the caller waits for its picture before moving on).
    bool Announce(const std::string& name, float seconds);
    // The current session's picture, a little into its first move.
    void AnnounceSession();
    std::string SessionName(int session) const;
    // The number the session's picture carries.
    int PictureNumber(int session) const;
    std::string Where() const;

    engine::Runtime& runtime_;
    Options options_;
    const LevelPlan* plan_ = nullptr;
    std::mt19937 random_;
    AutoplayFinger finger_;
    Status status_ = Status::Running;
    std::string failure_;
    std::string step_ = "wait for the home screen";
    std::vector<Drop> drops_;

    // Time since something happened, in game seconds and in real ones: a run with fixed frame times
    // races through game time while the game waits for work off its frames (a worker thread, a file),
    // so a limit is only over once some real time has passed too.
    class Span {
    public:
        void Restart();
        void Add(float gameSeconds) { game_ += gameSeconds; }
        bool Over(float limitSeconds) const;

    private:
        float game_ = 0;
        std::chrono::steady_clock::time_point realStart_ = std::chrono::steady_clock::now();
    };

    // The screen (scene) and session seen last, and the time since either changed.
    std::string scene_;
    int session_ = -1;
    Span sessionTime_;
    // The time since the player last moved.
    Span idleTime_;
    // Whether the photo of the played level has shown.
    bool played_ = false;
    bool finishing_ = false;

    // The drop list in use and how many drops to make on it before Next.
    const DragTo* dropList_ = nullptr;
    int dropsWanted_ = 0;
    int dropsMade_ = 0;
    // The options of that list a press reaches now.
    std::vector<int> ready_;

    std::set<std::string> announced_;
    std::string pendingMilestone_;
    float milestoneIn_ = 0;
};

}  // namespace autoplay
