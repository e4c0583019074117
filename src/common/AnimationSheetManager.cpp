/*
 * Runs sprite animations as coroutines on a host behaviour. The public calls, by rate or by time
 * and for either kind of target, all end in Play, which checks the input, builds a Playback
 * counter and starts Run. Run then loops: Playback gives the next index, the ShowOn closure puts
 * that sprite on the target, and the routine waits one period. The counter, frames and callbacks
 * belong to that one routine, so animations share no state here.
 */
#include "src/common/AnimationSheetManager.h"

#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/Image.h"

namespace AnimationSheet {
namespace {

using Frames = AnimationSheetManager::Frames;
using Playback = AnimationSheetManager::Playback;

// The parameters are taken by value because the coroutine outlives the call that starts it;
// references would dangle after the first wait.
engine::Routine Run(AnimationSheetManager::ShowFrame show, Frames frames, float period, Playback playback,
                    std::function<void(int)> onRun, std::function<void()> onComplete, bool unscaled) {
    // What the target showed last frame: drawn already, at the size the frames are drawn.
    std::shared_ptr<engine::Sprite> previous;
    while (true) {
        int frame = playback.Tick();
        if (frame == Playback::kComplete) break;
        const std::shared_ptr<engine::Sprite>& shown = frames[static_cast<size_t>(frame)];
        std::shared_ptr<engine::Sprite> replaced = show(shown);
        // On the first round this is the sprite the target had before the animation. It may be
        // null, and then nothing is prepared in that round.
        if (!previous) previous = std::move(replaced);
        // The frame after this one gets ready in the background meanwhile.
        Playback ahead = playback;
        // Ticking a copy leaves the real counter where it is and still gets wraps and turns right:
        // with 3 restarting frames, index 2 is followed by 0.
        int next = ahead.Tick();
        if (previous && next != Playback::kComplete && frames[static_cast<size_t>(next)])
            frames[static_cast<size_t>(next)]->PrepareLike(*previous);
        previous = shown;
        if (onRun) onRun(frame);
        if (unscaled)
            co_await engine::WaitForSecondsRealtime{period};
        else
            co_await engine::WaitForSeconds{period};
    }
    // Completion is found by the Tick after a wait, so the last frame has had its full period on
    // screen before this call.
    if (onComplete) onComplete();
}

// Sets each frame on the target while it lives; a target destroyed mid-animation is skipped.
template <class Target>
AnimationSheetManager::ShowFrame ShowOn(Target* target) {
    // Only the drawing stops when the target is gone: the closure returns null, while Run keeps
    // counting and calling onRun for as long as the host runs it.
    return [ref = engine::Ref<Target>(target)](const std::shared_ptr<engine::Sprite>& sprite) {
        Target* t = ref.Get();
        if (!t) return std::shared_ptr<engine::Sprite>();
        std::shared_ptr<engine::Sprite> before = t->GetSprite();
        t->SetSprite(sprite);
        return before;
    };
}

// 12 frames in 0.5 seconds give 24 per second. A time of zero or less gives 0, which Play refuses
// with its warning.
float RateOf(const Frames& frames, float time) { return time > 0 ? static_cast<float>(frames.size()) / time : 0; }

}  // namespace

int Playback::Tick() { return loopType_ == LoopType::Yoyo ? TickYoyo() : TickRestart(); }

// The counter starts at -1, so the first tick gives 0. With 3 frames and a loop of 2 the ticks
// give 0, 1, 2, 0, 1, 2, then kComplete. The pass is counted before the comparison, which is why a
// loop of 0 isn't met at the start.
int Playback::TickRestart() {
    if (++currentFrame_ < frameCount_) return currentFrame_;
    currentFrame_ = 0;
    return ++passes_ == loop_ ? kComplete : currentFrame_;
}

// The end frames show for two ticks at each turn: 3 frames give 0, 1, 2, 2, 1, 0, 0, 1 and so on.
// With a loop of 2 the ticks give 0, 1, 2, 2, 1, 0, then kComplete.
int Playback::TickYoyo() {
    if (forward_) {
        if (++currentFrame_ == frameCount_) {
            currentFrame_ = frameCount_ - 1;
            forward_ = false;
            ++passes_;
        }
    } else if (currentFrame_-- == 0) {
        // The test above has already taken the index to -1, so it is put back to the first frame.
        currentFrame_ = 0;
        forward_ = true;
        ++passes_;
    }
    // Compared on every tick, not just at a turn, so a loop of 0 matches on the first one.
    return passes_ == loop_ ? kComplete : currentFrame_;
}

engine::RoutineHandle AnimationSheetManager::Play(ShowFrame show, Frames frames, float fps, engine::Behaviour* mono,
                                                  std::function<void(int)> onRun, std::function<void()> onComplete,
                                                  bool isUsingUnscaleTime, int loop, LoopType loopType) {
    // Written as !(fps > 0) so that NaN is refused too. Run relies on these checks: it indexes
    // frames without testing for an empty list, and its period is 1 / fps.
    if (!mono || frames.empty() || !(fps > 0)) {
        engine::Log::Warning("AnimationSheetManager: not played ({} frames at {} fps, host {})", frames.size(), fps,
                             mono ? "set" : "missing");
        return {};
    }
    Playback playback(static_cast<int>(frames.size()), loop, loopType);
    return mono->StartRoutine(Run(std::move(show), std::move(frames), 1.f / fps, playback, std::move(onRun),
                                  std::move(onComplete), isUsingUnscaleTime));
}

engine::RoutineHandle AnimationSheetManager::PlayAnimationFPS(engine::Image* target, Frames frames, float fps,
                                                              engine::Behaviour* mono, std::function<void(int)> onRun,
                                                              std::function<void()> onComplete, bool isUsingUnscaleTime,
                                                              int loop, LoopType loopType) {
    return Play(ShowOn(target), std::move(frames), fps, mono, std::move(onRun), std::move(onComplete),
                isUsingUnscaleTime, loop, loopType);
}

engine::RoutineHandle AnimationSheetManager::PlayAnimationFPS(engine::SpriteRenderer* target, Frames frames, float fps,
                                                              engine::Behaviour* mono, std::function<void(int)> onRun,
                                                              std::function<void()> onComplete, bool isUsingUnscaleTime,
                                                              int loop, LoopType loopType) {
    return Play(ShowOn(target), std::move(frames), fps, mono, std::move(onRun), std::move(onComplete),
                isUsingUnscaleTime, loop, loopType);
}

engine::RoutineHandle AnimationSheetManager::PlayAnimationTime(engine::Image* target, Frames frames, float time,
                                                               engine::Behaviour* mono, std::function<void(int)> onRun,
                                                               std::function<void()> onComplete,
                                                               bool isUsingUnscaleTime, int loop, LoopType loopType) {
    // The rate is worked out in its own statement because the next one moves frames away; inside
    // that call's argument list the count could be read from an emptied list.
    float fps = RateOf(frames, time);
    return PlayAnimationFPS(target, std::move(frames), fps, mono, std::move(onRun), std::move(onComplete),
                            isUsingUnscaleTime, loop, loopType);
}

engine::RoutineHandle AnimationSheetManager::PlayAnimationTime(engine::SpriteRenderer* target, Frames frames,
                                                               float time, engine::Behaviour* mono,
                                                               std::function<void(int)> onRun,
                                                               std::function<void()> onComplete,
                                                               bool isUsingUnscaleTime, int loop, LoopType loopType) {
    // Counted before the move here too, for the same reason.
    float fps = RateOf(frames, time);
    return PlayAnimationFPS(target, std::move(frames), fps, mono, std::move(onRun), std::move(onComplete),
                            isUsingUnscaleTime, loop, loopType);
}

void AnimationSheetManager::StopAnimation(engine::Behaviour* mono, engine::RoutineHandle handle) {
    if (mono && handle) mono->StopRoutine(handle);
}

}  // namespace AnimationSheet
