#pragma once

#include <functional>
#include <memory>
#include <string>

#include <glm/vec3.hpp>

#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Behaviour.h"
#include "src/common/LoopType.h"
#include "src/common/SpriteSheetSO.h"

namespace engine {
class Image;
}  // namespace engine

// A level's cartoon character: a UI image whose sprite is driven frame by frame from one authored
// sheet per animation ("idle", "run", "think", "laugh", "jump win"), plus a straight walk of its
// transform. At most one sheet animation plays at a time: every play stops the previous one first.
// Sheets play at their own fps in scaled time, hosted by mono (the character itself when unset).
class CharacterAnimControl : public engine::Behaviour {
public:
    // Names the base in reference fields; each character has its own type name.
    static constexpr const char* kTypeName = "CharacterAnimControl";
    void Reflect(engine::Reflector& r) override;

    // Walking speed, world units per second.
    static constexpr float kRunVelocity = 4;

    // Idle forever.
    virtual void Stand();
    // Faces the walk (x scale 1 when going right, -1 otherwise), runs the cycle and moves from the
    // world position startPos to endPos; at the end the last run frame stays and onComplete runs.
    virtual void Run(glm::vec3 startPos, glm::vec3 endPos, std::function<void()> onComplete = nullptr);
    // One pass of "think", then onComplete.
    virtual void Think(std::function<void()> onComplete = nullptr);
    // Laughs back and forth forever.
    virtual void Happy();
    // "jump win" with the hooray, pass after pass. Once endFrame has shown endTurn + 1 times the
    // animation stops there and onComplete runs; an endFrame or endTurn of -1 jumps forever.
    virtual void JumpVictory(int endFrame, int endTurn, std::function<void()> onComplete = nullptr);
    // Half the time two laugh passes (there and back), otherwise one jump with the hooray.
    virtual void RandomHappyAction(std::function<void()> onComplete = nullptr);
    // The "jump win" frame at which the end-of-level photo is taken.
    virtual int CaptureFrame() = 0;
    // Stops the current animation and starts the named one with loop passes; an unknown name starts
    // nothing. onFrame gets each frame index shown; with hasSound the jump plays its voice on frame 0.
    virtual void PlayAnim(const std::string& animName, int loop, std::function<void()> onComplete = nullptr,
                          std::function<void(int)> onFrame = nullptr, bool hasSound = true);

    // Stops every routine of the character, the tweens on its transform and the sheet animation.
    void SetupDefault();
    // Stops the sheet animation only; its last frame stays shown.
    void StopAnimation();

protected:
    virtual void AnimIdle(int loop, std::function<void()> onDone, std::function<void(int)> onFrame);
    virtual void AnimRun(int loop, std::function<void()> onDone, std::function<void(int)> onFrame);
    // Always one pass.
    virtual void AnimThink(std::function<void()> onDone, std::function<void(int)> onFrame);
    // Back and forth: a pass is one run in one direction.
    virtual void AnimLaugh(int loop, std::function<void()> onDone, std::function<void(int)> onFrame);
    virtual void JumpWin(int loop, std::function<void()> onDone, std::function<void(int)> onFrame, bool hasSound);

    void OnDestroy() override { SetupDefault(); }

    // Plays sheet on characterImage and keeps its handle in animCorou. voice, when set, plays each
    // time frame 0 shows, before onFrame sees it.
    void PlaySheet(const std::shared_ptr<SpriteSheetSO>& sheet, int loop, AnimationSheet::LoopType loopType,
                   std::function<void()> onDone, std::function<void(int)> onFrame,
                   std::function<void()> voice = nullptr);

    engine::Ref<engine::Image> characterImage;
    engine::RoutineHandle animCorou;
    std::shared_ptr<SpriteSheetSO> thinkSheet;
    std::shared_ptr<SpriteSheetSO> laughSheet;
    std::shared_ptr<SpriteSheetSO> runSheet;
    std::shared_ptr<SpriteSheetSO> jumpWinSheet;
    std::shared_ptr<SpriteSheetSO> idleSheet;

public:
    // Hosts the sheet animations.
    engine::Ref<engine::Behaviour> mono;
};
