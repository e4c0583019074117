#pragma once

#include <functional>
#include <memory>

#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Transform.h"
#include "src/ui/TutorialBlink.h"

namespace Level1 {

class Lv1_Gameplay;
class Lv1_Leaf;

// The child tears every leaf off the watermelon. The blink hint moves to another leaf still on after
// each time it has played; every second hint also shows the hand pulling the leaf down.
class Lv1_Session0 : public engine::Behaviour {
public:
    static constexpr const char* kTypeName = "Lv1_Session0";
    const char* TypeName() const override { return kTypeName; }
    void Reflect(engine::Reflector& r) override;

    // Gives every leaf its picture and starts the hint; false, with a log line, when there are no
    // leaves or no pictures to play with.
    bool Setup();

    // Every leaf is off.
    std::function<void()> OnComplete;
    // Its direct children are the leaves.
    engine::Ref<engine::Transform> session0;
    engine::Ref<Lv1_Gameplay> gameplay;

    int LeafNumber() const { return leafNumber; }
    // Seconds from the last leaf torn off to the session's end.
    static constexpr float kEndWait = 0.75f;
    // How far below a leaf the hand pulls, world units.
    static constexpr float kHandPull = 3;

protected:
    void OnDestroy() override;

private:
    Lv1_Leaf* LeafAt(int index) const;
    void LeafGone();
    void NewHint();
    void StopHint();
    // Lets go of the class-wide leaf hooks when they are this session's.
    void ClearHooks();

    int leafNumber = 0;
    std::unique_ptr<Tutorial::TutorialBlink> tutorial;
    int tutorialCount = 0;
};

}  // namespace Level1
