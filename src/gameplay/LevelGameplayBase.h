#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/render/Sprite.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Transform.h"

class CharacterAnimControl;
class GameplayBase;
class ObjectHandmadeBase;

// The level manager, on the root of a level template: the ordered list of sessions (play steps) and
// the references that tie the level together. The play-scene controller listens to its callbacks.
//
// A level overrides AddSession() and queues its sessions there with AddSession(session). The override
// hides the one-argument overload by C++'s name rules, so a level class writes
// `using LevelGameplayBase::AddSession;` beside its override.
class LevelGameplayBase : public engine::Behaviour {
public:
    // The name references to any level's LevelGameplayBase are checked against; each level class names itself.
    static constexpr const char* kTypeName = "LevelGameplayBase";

    void Reflect(engine::Reflector& r) override;

    // Resets the level for play: default look, script objects off, Next hidden, sessions queued.
    void Init();
    // Starts the next session at the end of this frame; with none left, raises OnEnd.
    void InvokeSession();
    void AddSession(std::function<void()> session);
    // The home in its playing look.
    void Setup();

    // First the think-bubble picture, second the picture of the finished home.
    virtual std::pair<std::shared_ptr<engine::Sprite>, std::shared_ptr<engine::Sprite>> GetCharacterThinkSprite() = 0;
    // Stops the home's looping animations before the photo.
    virtual void StopGameplayAnim() = 0;

    // True when the Next button may show, false when it must hide.
    std::function<void(bool)> OnNextable;
    // Draws attention to the Next button again.
    std::function<void()> OnFocusNext;
    // The session list is exhausted.
    std::function<void()> OnEnd;
    // Sessions still to run, in play order.
    std::vector<std::function<void()>> listSession;
    engine::Ref<GameplayBase> gameplayObj;
    engine::Ref<CharacterAnimControl> characterAnim;
    engine::Ref<ObjectHandmadeBase> handmadeObj;
    // Child 0: where the intro walk starts; child 1: where it ends.
    engine::Ref<engine::Transform> introPos;
    // Child 0 and child 1: start and end of the victory walk.
    engine::Ref<engine::Transform> endPos;
    // Sessions started so far, as sent with the analytics event (0 for the first).
    int currentSession = 0;
    // Whether the first session waits until the transition has fully opened (else it starts as
    // soon as the transition has closed).
    bool isStartAtLoadDone = true;

protected:
    // The level queues its sessions, in play order.
    virtual void AddSession() = 0;

private:
    engine::Routine NextSession();
};
