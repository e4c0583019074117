#pragma once

#include <functional>

#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"

class MiniGameBase;

namespace Level0 {

class Lv0_Minigame0;
class Lv0_Minigame1;

// The pop-up over the house that hosts the two close-ups: the door screwing and the window nailing.
class Lv0_MinigameDialog : public engine::Behaviour {
public:
    static constexpr const char* kTypeName = "Lv0_MinigameDialog";
    const char* TypeName() const override { return kTypeName; }
    void Reflect(engine::Reflector& r) override;

    // Pops the dialog up with the door close-up; when the child has finished it the dialog closes
    // and onDone runs.
    void StartMiniGame0(std::function<void()> onDone);
    // The same with the window close-up.
    void StartMiniGame1(std::function<void()> onDone);
    void Deactive();

    // The dialog root.
    engine::Ref<engine::GameObject> obj;
    engine::Ref<Lv0_Minigame0> minigame0;
    engine::Ref<Lv0_Minigame1> minigame1;

private:
    // Opens game and closes other; game's completion closes the dialog and runs onDone.
    void Open(MiniGameBase* game, MiniGameBase* other, std::function<void()> onDone);
};

}  // namespace Level0
