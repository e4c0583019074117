/*
 * Declares the level manager that hands the can to the gameplay script and supplies its sessions
 * as steps.
 */
#pragma once

#include <memory>
#include <utility>

#include "engine/core/Object.h"
#include "src/gameplay/LevelGameplayBase.h"

namespace Level5 {

class Lv5_Gameplay;

// The level manager of the can house: its sessions in play order.
class Lv5_LevelManager : public LevelGameplayBase {
public:
    static constexpr const char* kTypeName = "Lv5_LevelManager";
    const char* TypeName() const override { return kTypeName; }
    void Reflect(engine::Reflector& r) override;
    void Awake() override;

    std::pair<std::shared_ptr<engine::Sprite>, std::shared_ptr<engine::Sprite>> GetCharacterThinkSprite() override;
    void StopGameplayAnim() override {}

    // Set in Awake from the gameplay object, which replaces any value read through Reflect.
    engine::Ref<Lv5_Gameplay> lv5;

protected:
    using LevelGameplayBase::AddSession;
    // Without the using line above, this override would hide the base overload that takes a step.
    void AddSession() override;
};

}  // namespace Level5
