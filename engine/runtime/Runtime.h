#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/platform/Platform.h"

namespace engine {

class AudioSystem;
class Engine;
class PhysicsWorld2D;
class Tweens;
class EventSystem;
class RenderSystem;
class SceneManager;
class World;

// The whole engine put together: platform (window or headless), frame loop, scene loading, pointer
// input and rendering. The program and the game's tests both boot through it.
class Runtime {
public:
    struct Options {
        Platform::Options platform;
        // Seconds each frame advances; empty follows the real clock.
        std::optional<float> fixedDelta;
        uint32_t seed = 0;
        // The folder holding scenes/ and resources/.
        std::string assetRoot;

        // A repeatable run without a window: 1920x1080 in memory, 60 steady frames a second.
        static Options Headless(std::string assetRoot);
    };

    Runtime();
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    // Registers the engine's types (once per process), opens the platform and the systems.
    // False, with a log line, when the window or surface cannot be made.
    bool Open(const Options& options);
    // Queues the first scene of the build list; false when the build list names none.
    bool LoadFirstScene();

    // Runs one frame: polls events, then advances; while the window is hidden it runs nothing and
    // sleeps a little instead. False once the program should quit.
    // With capture, the frame is rasterised even in a headless run (they skip it otherwise).
    bool Step(bool capture = false);
    // Runs frames until quitting, or frameCount frames when it is above 0. With a screenshot path
    // the last frame is captured and written as PNG. Returns the process exit status.
    int Run(int frameCount, const std::string& screenshotPath = {});
    // Whether a sprite may be drawn from its pixels of another size while the worker makes the size it
    // is drawn at (never in a scene's first frame): on in a window, off headless. Benchmarks that draw
    // a headless run as a window would turn it on.
    void SetDrawingStandIns(bool on);
    // Writes the last rasterised frame to a PNG file.
    bool SaveScreenshot(const std::string& path);

    Engine& GetEngine() { return *engine_; }
    World& GetWorld();
    Platform& GetPlatform() { return platform_; }
    EventSystem& Events() { return *events_; }
    SceneManager& Scenes() { return *scenes_; }
    RenderSystem& Render() { return *render_; }
    AudioSystem& Audio() { return *audio_; }
    PhysicsWorld2D& Physics() { return *physics_; }
    Tweens& GetTweens() { return *tweens_; }

private:
    // Sleeps out the rest of the frame when the program asked for a frame rate.
    void WaitForFrameRate(uint64_t frameStart) const;

    Platform platform_;
    std::unique_ptr<Engine> engine_;
    std::unique_ptr<PhysicsWorld2D> physics_;
    std::unique_ptr<SceneManager> scenes_;
    std::unique_ptr<EventSystem> events_;
    std::unique_ptr<RenderSystem> render_;
    std::unique_ptr<AudioSystem> audio_;
    std::unique_ptr<Tweens> tweens_;
    std::optional<float> fixedDelta_;
    // The frame in which a scene was activated, until the end of that frame.
    std::optional<uint64_t> sceneLoadedFrame_;
    bool quit_ = false;
    // Whether sprites may show pixels of another size while the worker makes theirs (windows).
    bool standIns_ = false;
};

// Registers every engine component type and asset loader with the type registry. Safe to call more than once.
void RegisterEngineTypes();

}  // namespace engine
