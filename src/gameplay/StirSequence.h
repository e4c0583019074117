#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Object.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/routine/Routine.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "src/gameplay/RectDetect.h"

namespace engine {
class AssetFaults;
class Behaviour;
class Transform;
}  // namespace engine

// A bucket stirred with a shovel until it is mixed. The shovel follows the finger (keeping the offset
// it was grabbed at) but never leaves its area; only moves of the finger count as stirring, and only
// while the finger keeps the shovel inside the area, so holding still or pushing against the edge adds
// nothing. While the finger moves the shovel, the bucket's animations play and the particle runs; a
// release stops them, keeps the time stirred so far and points the hint from the shovel to the
// farther end of the bucket again. Once enough time is stirred the bucket is mixed (even in the middle
// of a drag: later moves do nothing) and, a little later, done. A member of the session behaviour,
// whose routines play the animations and time the wait.
class StirSequence {
public:
    // Frames played on an image, again and again, while the shovel is stirred.
    struct Animation {
        engine::Ref<engine::Image> image;
        std::vector<std::shared_ptr<engine::Sprite>> frames;
        float fps = 5;
    };

    struct Pieces {
        // The shovel: presses, drags and releases on it stir.
        engine::Ref<engine::EventTrigger> shovel;
        // The shovel's centre stays inside it.
        engine::Ref<engine::RectTransform> area;
        // Children 0 and 1: the two ends of the stirring hint.
        engine::Ref<engine::Transform> hintEnds;
        std::vector<Animation> animations;
        // Runs while the shovel is stirred (optional).
        engine::Ref<engine::ParticleSystem> particle;
        // Where the stars burst when the bucket is mixed (optional).
        engine::Ref<engine::Transform> mixedAt;
    };

    struct Settings {
        // Seconds of stirring the bucket needs.
        float mixTime = 3.5f;
        // Seconds from mixed to done.
        float doneWait = 1;
        // Seconds before the hint shows.
        float hintDelay = 4;
    };

    // The moment the bucket is mixed.
    std::function<void()> OnMixed;
    // Settings::doneWait after that.
    std::function<void()> OnDone;

    explicit StirSequence(engine::Behaviour& owner) : StirSequence(owner, Settings{}) {}
    StirSequence(engine::Behaviour& owner, Settings settings);
    // Takes its listeners off the shovel.
    ~StirSequence();
    StirSequence(const StirSequence&) = delete;
    StirSequence& operator=(const StirSequence&) = delete;

    // The sequences alive now, oldest first (the built-in player stirs the ones that are Stirrable).
    static const std::vector<StirSequence*>& Live();

    // Takes the pieces: nothing stirred yet, not stirrable, the particle stopped, and this sequence's
    // press, release, begin-drag and drag listeners in place of the shovel's.
    void Reset(Pieces pieces);
    // The shovel is in place: stirring opens and the hint starts.
    void Start();

    // Whether the finger can stir now: started and not yet mixed.
    bool Stirrable() const { return started && !mixed; }
    bool Mixed() const { return mixed; }
    // Seconds stirred so far.
    float Stirred() const { return stirred; }
    const Pieces& GetPieces() const { return pieces; }
    const Settings& GetSettings() const { return settings; }
    // The hint end farther from the shovel: child 1 when both are as far. Null without the ends.
    engine::Transform* FartherEnd() const;

    // The authored counts the sequence relies on: two hint ends, each animation with frames.
    static void Check(const Pieces& pieces, engine::AssetFaults& faults);

private:
    void OnPress(engine::PointerEventData& eventData);
    void OnBeginDrag(engine::PointerEventData& eventData);
    void OnDrag(engine::PointerEventData& eventData);
    void OnRelease(engine::PointerEventData& eventData);
    void Mix();
    void ShowHint();
    void PlayAnimations();
    void StopStirring();
    engine::Transform* Shovel() const;

    engine::Behaviour* owner;
    Settings settings;
    Pieces pieces;
    RectDetect rect;
    glm::vec3 grab{0};
    float stirred = 0;
    bool started = false;
    bool mixed = false;
    bool held = false;
    std::vector<engine::RoutineHandle> playing;
    engine::RoutineHandle doneWait;
};
