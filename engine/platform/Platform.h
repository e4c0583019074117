#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

union SDL_Event;
struct SDL_Window;

namespace engine {

class RenderBackend;
class SdlRenderBackend;

// The program's connection to the system: SDL start-up, the window (or a headless surface), the
// event pump, pause on focus loss or minimising, and the real frame time.
class Platform {
public:
    enum class Mode { Windowed, Fullscreen, Headless };
    struct Options {
        Mode mode = Mode::Windowed;
        // Pixels; the window size for Windowed, the drawing surface for Headless, unused for Fullscreen.
        int width = 1280;
        int height = 720;
        std::string title = "Little Builders";
    };

    Platform();
    ~Platform();
    Platform(const Platform&) = delete;
    Platform& operator=(const Platform&) = delete;

    // True when a window can be opened and seen: the video subsystem starts and finds at least one
    // display on a driver that shows it (the offscreen and dummy drivers count only when asked for).
    static bool HasDisplay();

    // Opens the window or the headless surface and its render backend, and sets Screen to the
    // drawable size. False, with a log line, on failure. Headless needs no video driver at all.
    bool Open(const Options& options);
    bool IsHeadless() const { return headless_; }
    RenderBackend* Backend() const;
    SDL_Window* Window() const { return window_; }

    // Called with true when the program loses focus or is minimised, false when it is back.
    void SetPauseCallback(std::function<void(bool paused)> onPause) { onPause_ = std::move(onPause); }
    bool IsPaused() const { return paused_; }
    // Whether nothing of the program shows: its window is minimised or hidden, or the system sent it
    // to the background. Frames then are neither run nor drawn.
    bool IsHidden() const { return hidden_; }
    // While hidden, sleeps a short while before the next look at the events, so a hidden program
    // takes next to no processor time and still comes back within a tenth of a second.
    void WaitWhileHidden() const;

    // Handles every pending event: keeps Screen at the drawable size, reports pauses, and passes
    // each event to onEvent (the input system reads pointer events there). False once quitting.
    bool PollEvents(const std::function<void(const SDL_Event&)>& onEvent);

    // Real seconds since the previous call; 0 on the first.
    float FrameDelta();

private:
    void HandleWindowEvent(const SDL_Event& event);
    void SetPaused(bool paused);
    void TrackDrawableSize();
    // Lets the screen dim or keeps it lit, as the application's sleep timeout says.
    void ApplySleepTimeout();

    uint32_t subsystems_ = 0;
    SDL_Window* window_ = nullptr;
    std::unique_ptr<SdlRenderBackend> backend_;
    bool headless_ = false;
    bool paused_ = false;
    bool hidden_ = false;
    // Milliseconds a hidden program sleeps at most between looks at its events.
    static constexpr int kHiddenWakeMs = 100;
    bool quitting_ = false;
    int appliedSleepTimeout_ = 0;
    std::function<void(bool)> onPause_;
    uint64_t lastCounter_ = 0;
};

}  // namespace engine
