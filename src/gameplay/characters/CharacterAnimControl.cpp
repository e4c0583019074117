/*
 * Turns named actions into sprite sheet playback on one image. The public actions go through
 * PlayAnim, which stops the current sheet and hands over to the method for that name; these all
 * end in PlaySheet, which starts the sheet and stores its handle in animCorou. Stopping needs both
 * that handle and the host in mono. Run adds a tween of the transform, and its arrival, not the
 * sheet, ends the walk.
 */
#include "src/gameplay/characters/CharacterAnimControl.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/reflect/Reflector.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "src/audio/AudioPlayer.h"
#include "src/audio/SoundPlayer.h"
#include "src/common/AnimationSheetManager.h"
#include "src/common/RandomMaster.h"
#include "src/common/SpriteSheetSO.h"
#include "src/common/TweenManager.h"

using AnimationSheet::AnimationSheetManager;
using AnimationSheet::LoopType;

namespace {

// Stays silent when there is no global sound player.
void PlayKsHooray() {
    if (SoundPlayer* sound = AudioPlayer::SoundGlobalI()) sound->KsHooray();
}

}  // namespace

void CharacterAnimControl::Reflect(engine::Reflector& r) {
    r.Field("characterImage", characterImage, engine::FieldFlags::Required);
    r.Field("thinkSheet", thinkSheet, engine::FieldFlags::Required);
    r.Field("laughSheet", laughSheet, engine::FieldFlags::Required);
    r.Field("runSheet", runSheet, engine::FieldFlags::Required);
    r.Field("jumpWinSheet", jumpWinSheet, engine::FieldFlags::Required);
    r.Field("idleSheet", idleSheet, engine::FieldFlags::Required);
}

void CharacterAnimControl::Stand() { PlayAnim("idle", -1, nullptr, nullptr, true); }

void CharacterAnimControl::Run(glm::vec3 startPos, glm::vec3 endPos, std::function<void()> onComplete) {
    // Equal x values count as going left, and the scale is replaced outright, so a size set on the
    // transform earlier is lost.
    GetTransform()->SetLocalScale(glm::vec3(startPos.x < endPos.x ? 1.f : -1.f, 1, 1));
    PlayAnim("run", -1);
    // The cycle loops without end, so the tween sets the length: 8 units at speed 4 take 2
    // seconds.
    TweenManager::TweenMoveVelocity(GetTransform(), startPos, endPos, kRunVelocity, false)
        .OnComplete([this, onComplete = std::move(onComplete)] {
            // Stopping comes before onComplete, so an animation the callback starts is not cut
            // off.
            StopAnimation();
            if (onComplete) onComplete();
        });
}

void CharacterAnimControl::Think(std::function<void()> onComplete) { PlayAnim("think", 1, std::move(onComplete)); }

void CharacterAnimControl::Happy() { PlayAnim("laugh", -1); }

void CharacterAnimControl::JumpVictory(int endFrame, int endTurn, std::function<void()> onComplete) {
    // The count lives in the callback, so each call starts from 0. With endTurn 2, the first two
    // showings of endFrame raise turn to 2 and the third stops the jump; with endTurn 0 the first
    // showing does.
    auto onFrame = [this, endFrame, endTurn, onComplete = std::move(onComplete), turn = 0](int frame) mutable {
        if (endTurn == -1 || endFrame == -1 || frame != endFrame) return;
        if (turn != endTurn) {
            ++turn;
            return;
        }
        StopAnimation();
        if (onComplete) onComplete();
    };
    PlayAnim("jump win", -1, nullptr, std::move(onFrame), true);
}

void CharacterAnimControl::RandomHappyAction(std::function<void()> onComplete) {
    // Laughing plays back and forth, so its two passes are one run forward and one back.
    if (Zav::Common::RandomMaster::RandomRate(50))
        PlayAnim("laugh", 2, std::move(onComplete));
    else
        PlayAnim("jump win", 1, std::move(onComplete));
}

void CharacterAnimControl::PlayAnim(const std::string& animName, int loop, std::function<void()> onComplete,
                                    std::function<void(int)> onFrame, bool hasSound) {
    // Set before StopAnimation, because stopping and playing both go through mono and have to name
    // the same host.
    if (!mono) mono = this;
    // Happens before the name is looked at, so an unknown name still ends the current animation.
    StopAnimation();
    if (animName == "idle")
        AnimIdle(loop, std::move(onComplete), std::move(onFrame));
    else if (animName == "run")
        AnimRun(loop, std::move(onComplete), std::move(onFrame));
    else if (animName == "think")
        AnimThink(std::move(onComplete), std::move(onFrame));
    else if (animName == "laugh")
        AnimLaugh(loop, std::move(onComplete), std::move(onFrame));
    else if (animName == "jump win")
        JumpWin(loop, std::move(onComplete), std::move(onFrame), hasSound);
}

// StopAllRoutines covers this character's own routines; StopAnimation is still needed because the
// sheet may run on another host in mono. The walk's tween calls back into this object, so it must
// not outlive it.
void CharacterAnimControl::SetupDefault() {
    StopAllRoutines();
    if (engine::Tweens* tweens = engine::Tweens::Current()) tweens->Kill(GetTransform());
    StopAnimation();
}

void CharacterAnimControl::StopAnimation() {
    AnimationSheetManager::StopAnimation(mono.Get(), animCorou);
    // Clears the handle so that a later stop doesn't act on an animation already ended.
    animCorou = {};
}

void CharacterAnimControl::AnimIdle(int loop, std::function<void()> onDone, std::function<void(int)> onFrame) {
    PlaySheet(idleSheet, loop, LoopType::Restart, std::move(onDone), std::move(onFrame));
}

void CharacterAnimControl::AnimRun(int loop, std::function<void()> onDone, std::function<void(int)> onFrame) {
    PlaySheet(runSheet, loop, LoopType::Restart, std::move(onDone), std::move(onFrame));
}

void CharacterAnimControl::AnimThink(std::function<void()> onDone, std::function<void(int)> onFrame) {
    PlaySheet(thinkSheet, 1, LoopType::Restart, std::move(onDone), std::move(onFrame));
}

void CharacterAnimControl::AnimLaugh(int loop, std::function<void()> onDone, std::function<void(int)> onFrame) {
    PlaySheet(laughSheet, loop, LoopType::Yoyo, std::move(onDone), std::move(onFrame));
}

void CharacterAnimControl::JumpWin(int loop, std::function<void()> onDone, std::function<void(int)> onFrame,
                                   bool hasSound) {
    PlaySheet(jumpWinSheet, loop, LoopType::Restart, std::move(onDone), std::move(onFrame),
              hasSound ? PlayKsHooray : nullptr);
}

void CharacterAnimControl::PlaySheet(const std::shared_ptr<SpriteSheetSO>& sheet, int loop, LoopType loopType,
                                     std::function<void()> onDone, std::function<void(int)> onFrame,
                                     std::function<void()> voice) {
    // Neither callback runs in this case, so a caller waiting for onDone gets no call.
    if (!sheet) {
        engine::Log::Warning("{}: a sheet is missing, nothing played", TypeName());
        return;
    }
    std::function<void(int)> onRun = std::move(onFrame);
    if (voice) {
        // Wraps onFrame instead of replacing it, so the caller still sees frame 0. A looping jump
        // repeats the voice on every pass.
        onRun = [voice = std::move(voice), onFrame = std::move(onRun)](int frame) {
            if (frame == 0) voice();
            if (onFrame) onFrame(frame);
        };
    }
    // mono may still be unset if a subclass gets here without going through PlayAnim.
    engine::Behaviour* host = mono ? mono.Get() : this;
    animCorou = AnimationSheetManager::PlayAnimationFPS(characterImage.Get(), sheet->listSprites, sheet->fps, host,
                                                        std::move(onRun), std::move(onDone), false, loop, loopType);
}
