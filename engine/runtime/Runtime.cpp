#include "engine/runtime/Runtime.h"

#include <sys/stat.h>

#include <utility>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <SDL.h>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/AudioTypes.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Worker.h"
#include "engine/input/EventSystem.h"
#include "engine/particles/ParticleTypes.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteLoaders.h"
#include "engine/render/SvgPrefetch.h"
#include "engine/render/TextureCache.h"
#include "engine/resource/Resources.h"
#include "engine/runtime/PicturesAhead.h"
#include "engine/scene/SceneManager.h"
#include "engine/sdk/Analytics.h"
#include "engine/sdk/Push.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/ScratchSurface.h"
#include "engine/ui/UiTypes.h"

namespace engine {

void RegisterEngineTypes() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    RegisterRenderTypes();
    RegisterSpriteLoaders();
    RegisterUiTypes();
    RegisterAudioTypes();
    RegisterParticleTypes();
    RegisterScratchTypes();
    RegisterPhysicsTypes();
}

Runtime::Options Runtime::Options::Headless(std::string assetRoot) {
    Options options;
    options.platform.mode = Platform::Mode::Headless;
    options.platform.width = 1920;
    options.platform.height = 1080;
    options.fixedDelta = 1.f / 60.f;
    options.assetRoot = std::move(assetRoot);
    return options;
}

Runtime::Runtime() = default;

Runtime::~Runtime() {
    if (!engine_) return;
    if (!quit_) engine_->GetWorld().BroadcastApplicationQuit();
    // Objects go first, while the systems their OnDisable and OnDestroy talk to still exist.
    engine_->GetWorld().Clear();
#ifndef NDEBUG
    Log::Info("Texture cache: {} KiB in {} textures at the end, {} KiB at most; {} hits, {} misses",
              TextureCache::Bytes() >> 10, TextureCache::TextureCount(), TextureCache::PeakBytes() >> 10,
              TextureCache::Hits(), TextureCache::Misses());
#endif
    // Sprites outlive the run in the resource store; their pixels do not.
    TextureCache::Clear();
    // The workers stop here rather than in static destructors, so no job outlives the run.
    Sprite::Preparer().Stop();
    Sprite::SetDrawingStandInsWhileRasterising(false);
    SvgPrefetch::Stop();
    sdk::Analytics::Shutdown();
    sdk::Push::Shutdown();
}

World& Runtime::GetWorld() { return engine_->GetWorld(); }

namespace {

// Pictures are rasterised into large buffers that live a moment (until the upload). glibc would soon
// serve such sizes from its heaps, where freed memory mostly stays with the process; mapped on their
// own, they go back to the system when freed (a window's play of Level 0 peaks 40 MB lower, start-up
// pays about 40 ms of page faults for it). The worker threads share two heaps instead of one each.
void KeepLargeBuffersMapped() {
#if defined(__GLIBC__)
    static bool done = false;
    if (done) return;
    done = true;
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    mallopt(M_ARENA_MAX, 2);
#endif
}

}  // namespace

bool Runtime::Open(const Options& options) {
    KeepLargeBuffersMapped();
    RegisterEngineTypes();
    if (!options.assetRoot.empty()) Resources::SetAssetRoot(options.assetRoot);
    Random::InitState(options.seed);
    fixedDelta_ = options.fixedDelta;
    if (!platform_.Open(options.platform)) return false;

    engine_ = std::make_unique<Engine>();
    // Physics first: bodies and colliders join the world that exists when they are enabled.
    physics_ = std::make_unique<PhysicsWorld2D>();
    scenes_ = std::make_unique<SceneManager>(engine_->GetWorld());
    events_ = std::make_unique<EventSystem>();
    render_ = std::make_unique<RenderSystem>(engine_->GetWorld());
    audio_ = std::make_unique<AudioSystem>(platform_.IsHeadless());
    tweens_ = std::make_unique<Tweens>();
    render_->SetBackend(platform_.Backend());
    // A window never waits for a zoom's or a pop-in's pixels; a headless capture shows exact ones.
    SetDrawingStandIns(!platform_.IsHeadless());
    // A window shows every frame, so its loads let the worker parse their pictures first.
    scenes_->SetAwaitPictures(!platform_.IsHeadless());
    engine_->AddSystem(scenes_.get());
    engine_->AddSystem(physics_.get());
    engine_->AddSystem(events_.get());
    engine_->AddSystem(tweens_.get());
    engine_->AddSystem(render_.get());
    engine_->AddSystem(audio_.get());
    // What the last scene drew and the new one does not is let go once the new one has drawn a frame.
    // A new scene's first frame shows every picture at its size: it may take long, and a small copy
    // would show through as the loading panel fades.
    scenes_->SceneLoaded().AddListener([this](const std::string&) {
        sceneLoadedFrame_ = Time::FrameCount();
        Sprite::SetDrawingStandInsWhileRasterising(false);
    });
    platform_.SetPauseCallback([this](bool paused) { engine_->GetWorld().BroadcastApplicationPause(paused); });
    return true;
}

bool Runtime::LoadFirstScene() {
    std::string first = SceneManager::FirstSceneName();
    if (first.empty()) {
        Log::Error("The build list (scenes/build.json) names no scene");
        return false;
    }
    scenes_->LoadScene(first);
    return true;
}

bool Runtime::Step(bool capture) {
    if (quit_) return false;
    bool running = platform_.PollEvents([this](const SDL_Event& e) { events_->HandleSdlEvent(e); });
    // Hidden, nothing is run or drawn (the pause has reached the game): sleep till shown again.
    if (running && platform_.IsHidden()) {
        platform_.WaitWhileHidden();
        platform_.FrameDelta();  // the time asleep is not a frame's
        return true;
    }
    float delta = platform_.FrameDelta();
    if (fixedDelta_) delta = *fixedDelta_;
    render_->SetRasterise(!platform_.IsHeadless() || capture);
    uint64_t frameStart = SDL_GetPerformanceCounter();
    engine_->Frame(delta);
    if (sceneLoadedFrame_) {
        TextureCache::EvictNotDrawnSince(*std::exchange(sceneLoadedFrame_, std::nullopt));
        Sprite::SetDrawingStandInsWhileRasterising(standIns_);
        // What the new scene shows later is made on the worker now, not on the frame it shows in.
        PicturesAhead::Prepare(engine_->GetWorld());
    }
    if (!platform_.IsHeadless()) WaitForFrameRate(frameStart);
    if (!running) {
        quit_ = true;
        engine_->GetWorld().BroadcastApplicationQuit();
    }
    return running;
}

void Runtime::WaitForFrameRate(uint64_t frameStart) const {
    int fps = Application::TargetFrameRate();
    if (fps <= 0) return;
    double elapsed = double(SDL_GetPerformanceCounter() - frameStart) / double(SDL_GetPerformanceFrequency());
    double left = 1.0 / fps - elapsed;
    // Whole milliseconds only: SDL_Delay cannot do better, and the display's vsync paces the rest.
    if (left > 0.001) SDL_Delay(static_cast<uint32_t>(left * 1000));
}

void Runtime::SetDrawingStandIns(bool on) {
    standIns_ = on;
    Sprite::SetDrawingStandInsWhileRasterising(on);
}

int Runtime::Run(int frameCount, const std::string& screenshotPath) {
    for (int frame = 1; frameCount <= 0 || frame <= frameCount; ++frame) {
        bool last = frameCount > 0 && frame == frameCount;
        if (!Step(last && !screenshotPath.empty())) break;
    }
    if (!screenshotPath.empty() && !SaveScreenshot(screenshotPath)) return 1;
    return 0;
}

bool Runtime::SaveScreenshot(const std::string& path) {
    RenderBackend* backend = platform_.Backend();
    if (!backend) {
        Log::Error("No renderer to take a screenshot with");
        return false;
    }
    if (!backend->SavePng(path)) return false;
    // The image library does not see every failed write (a full disk, a device that takes nothing),
    // so the picture counts as written only when a non-empty regular file holds it.
    struct stat written {};
    if (::stat(path.c_str(), &written) != 0 || !S_ISREG(written.st_mode) || written.st_size == 0) {
        Log::Error("The screenshot '{}' was not written to a file", path);
        return false;
    }
    Log::Info("Screenshot written to {}", path);
    return true;
}

}  // namespace engine
