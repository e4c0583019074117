#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/routine/Routine.h"
#include "src/common/LoopType.h"

namespace engine {
class Behaviour;
class Image;
class SpriteRenderer;
}  // namespace engine

namespace AnimationSheet {

// Plays a list of sprites frame by frame on a UI image or a sprite renderer, as a timed routine on
// the host behaviour mono. The first frame shows inside the play call; then one frame follows every
// 1 / fps seconds (real time when isUsingUnscaleTime, else scaled game time). loop is the number of
// passes before completion (-1 or any count never reached: until stopped); with Restart a pass runs
// the frames once and a loop of 0 also plays until stopped; with Yoyo a pass is one run in one
// direction and a loop of 0 completes at once without showing a frame. On completion onComplete is
// called and the last frame stays shown; a stop, or the host's object going inactive, ends it
// without the call. onRun gets each frame's index right after it shows. Returns the routine's
// handle (empty when the animation ended inside the call, or could not start: no host, no frames
// or no positive rate, each logged).
class AnimationSheetManager {
public:
    using Frames = std::vector<std::shared_ptr<engine::Sprite>>;

    static engine::RoutineHandle PlayAnimationFPS(engine::Image* target, Frames frames, float fps,
                                                  engine::Behaviour* mono, std::function<void(int)> onRun = nullptr,
                                                  std::function<void()> onComplete = nullptr,
                                                  bool isUsingUnscaleTime = false, int loop = -1,
                                                  LoopType loopType = LoopType::Restart);
    static engine::RoutineHandle PlayAnimationFPS(engine::SpriteRenderer* target, Frames frames, float fps,
                                                  engine::Behaviour* mono, std::function<void(int)> onRun = nullptr,
                                                  std::function<void()> onComplete = nullptr,
                                                  bool isUsingUnscaleTime = false, int loop = -1,
                                                  LoopType loopType = LoopType::Restart);

    // As PlayAnimationFPS with time seconds per pass: the rate is the frame count / time.
    static engine::RoutineHandle PlayAnimationTime(engine::Image* target, Frames frames, float time,
                                                   engine::Behaviour* mono, std::function<void(int)> onRun = nullptr,
                                                   std::function<void()> onComplete = nullptr,
                                                   bool isUsingUnscaleTime = false, int loop = -1,
                                                   LoopType loopType = LoopType::Restart);
    static engine::RoutineHandle PlayAnimationTime(engine::SpriteRenderer* target, Frames frames, float time,
                                                   engine::Behaviour* mono, std::function<void(int)> onRun = nullptr,
                                                   std::function<void()> onComplete = nullptr,
                                                   bool isUsingUnscaleTime = false, int loop = -1,
                                                   LoopType loopType = LoopType::Restart);

    // Stops the animation on mono; an empty handle or a null mono does nothing.
    static void StopAnimation(engine::Behaviour* mono, engine::RoutineHandle handle);

    // What each tick does with the frame to show; returns the sprite the target showed until then.
    using ShowFrame = std::function<std::shared_ptr<engine::Sprite>(const std::shared_ptr<engine::Sprite>&)>;
    // The frame counting of one animation, one Tick per period.
    class Playback {
    public:
        Playback(int frameCount, int loop, LoopType loopType)
            : frameCount_(frameCount), loop_(loop), loopType_(loopType) {}
        // Advances one tick. Returns the index of the frame to show, or kComplete.
        int Tick();
        static constexpr int kComplete = -1;

    private:
        int TickRestart();
        int TickYoyo();

        int frameCount_;
        int loop_;
        LoopType loopType_;
        int currentFrame_ = -1;
        int passes_ = 0;
        bool forward_ = true;
    };

private:
    static engine::RoutineHandle Play(ShowFrame show, Frames frames, float fps, engine::Behaviour* mono,
                                      std::function<void(int)> onRun, std::function<void()> onComplete,
                                      bool isUsingUnscaleTime, int loop, LoopType loopType);
};

}  // namespace AnimationSheet
