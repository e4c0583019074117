#include "engine/platform/Platform.h"

#include <filesystem>

#include <SDL.h>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/render/sdl/SdlRenderBackend.h"

namespace engine {

Platform::Platform() = default;

Platform::~Platform() {
    if (current_ == this) current_ = nullptr;
    backend_.reset();
    if (window_) SDL_DestroyWindow(window_);
    if (subsystems_) SDL_QuitSubSystem(subsystems_);
}

namespace {

// SDL falls back to these when it finds no display; they draw into memory, so a window opened on
// them is never seen.
bool DrawsNowhere(const char* driver) {
    return driver && (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0);
}

// True when the user asked for this driver by name: then an invisible window is what they want.
bool ChosenByName(const char* driver) {
    const char* wanted = SDL_getenv("SDL_VIDEODRIVER");
    return driver && wanted && SDL_strcasecmp(wanted, driver) == 0;
}

// Without a graphics device, OpenGL is Mesa's software rasteriser: for a 2D game it is slower than
// SDL's own software renderer and brings about 100 MB of compiler and driver along. Such a machine
// draws in software straight into the window's framebuffer, unless the user asked for a renderer.
void DrawInSoftwareWithoutAGpu() {
#if defined(__linux__) && !defined(__ANDROID__)
    std::error_code error;
    if (std::filesystem::exists("/dev/dri", error)) return;
    SDL_SetHintWithPriority(SDL_HINT_RENDER_DRIVER, "software", SDL_HINT_DEFAULT);
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
#endif
}

}  // namespace

bool Platform::HasDisplay() {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    const char* driver = SDL_GetCurrentVideoDriver();
    bool found = SDL_GetNumVideoDisplays() > 0 && (!DrawsNowhere(driver) || ChosenByName(driver));
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return found;
}

RenderBackend* Platform::Backend() const { return backend_.get(); }

bool Platform::Open(const Options& options) {
    if (backend_) {
        Log::Error("The platform is already open");
        return false;
    }
    if (options.mode != Mode::Fullscreen && (options.width <= 0 || options.height <= 0)) {
        Log::Error("Cannot open a {}x{} screen", options.width, options.height);
        return false;
    }
    headless_ = options.mode == Mode::Headless;
    // Headless runs still pump events (a quit request from the terminal arrives as one).
    uint32_t wanted = headless_ ? SDL_INIT_EVENTS : SDL_INIT_VIDEO;
    if (SDL_InitSubSystem(wanted) != 0) {
        Log::Error("Cannot start SDL: {}", SDL_GetError());
        return false;
    }
    subsystems_ |= wanted;
    // Events still queued belong to an earlier platform: a window it closed reports itself hidden, and
    // taken for this one's that would stop every frame.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    if (headless_) {
        backend_ = SdlRenderBackend::Headless(options.width, options.height);
    } else {
        DrawInSoftwareWithoutAGpu();
        uint32_t flags = SDL_WINDOW_RESIZABLE;
        if (options.mode == Mode::Fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
        window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                                   options.height, flags);
        if (!window_) {
            Log::Error("Cannot open a window: {}", SDL_GetError());
            return false;
        }
        backend_ = SdlRenderBackend::ForWindow(window_);
    }
    if (!backend_) return false;
    fullScreen_ = options.mode == Mode::Fullscreen;
    current_ = this;
    TrackDrawableSize();
    return true;
}

bool Platform::CanSwitchFullScreen() const { return window_ != nullptr; }

bool Platform::IsFullScreen() const { return fullScreen_; }

void Platform::SetFullScreen(bool on) {
    if (window_ && SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Log::Warning("Cannot switch full screen {}: {}", on ? "on" : "off", SDL_GetError());
        return;
    }
    fullScreen_ = on;
    TrackDrawableSize();
}

// The picture is never letterboxed: Screen follows the drawable size, and cameras and canvases
// widen or narrow with its aspect ratio.
void Platform::TrackDrawableSize() {
    if (!backend_) return;
    glm::ivec2 size = backend_->OutputSize();
    if (size.x > 0 && size.y > 0) Screen::SetSize(size.x, size.y);
}

void Platform::ApplySleepTimeout() {
    const int timeout = Application::SleepTimeout();
    if (!window_ || timeout == appliedSleepTimeout_) return;
    appliedSleepTimeout_ = timeout;
    if (timeout == Application::kNeverSleep)
        SDL_DisableScreenSaver();
    else
        SDL_EnableScreenSaver();
}

bool Platform::PollEvents(const std::function<void(const SDL_Event&)>& onEvent) {
    ApplySleepTimeout();
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
            case SDL_QUIT:
            case SDL_APP_TERMINATING: quitting_ = true; break;
            case SDL_APP_WILLENTERBACKGROUND:
                hidden_ = true;
                SetPaused(true);
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                hidden_ = false;
                SetPaused(false);
                break;
            case SDL_WINDOWEVENT: HandleWindowEvent(event); break;
            default: break;
        }
        if (onEvent) onEvent(event);
    }
    return !quitting_;
}

void Platform::HandleWindowEvent(const SDL_Event& event) {
    switch (event.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED: TrackDrawableSize(); break;
        case SDL_WINDOWEVENT_FOCUS_LOST: SetPaused(true); break;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
            hidden_ = true;
            SetPaused(true);
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: SetPaused(false); break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
            hidden_ = false;
            SetPaused(false);
            break;
        default: break;
    }
}

// Losing focus and then minimising is one pause, reported once.
void Platform::SetPaused(bool paused) {
    if (paused == paused_) return;
    paused_ = paused;
    if (onPause_) onPause_(paused);
}

void Platform::WaitWhileHidden() const {
    // A plain sleep: waiting on the event queue itself (SDL_WaitEventTimeout) can leave later events
    // unseen by SDL_PollEvent with this SDL.
    if (hidden_) SDL_Delay(kHiddenWakeMs);
}

float Platform::FrameDelta() {
    uint64_t now = SDL_GetPerformanceCounter();
    float delta = lastCounter_ ? float(double(now - lastCounter_) / double(SDL_GetPerformanceFrequency())) : 0.f;
    lastCounter_ = now;
    return delta;
}

}  // namespace engine
