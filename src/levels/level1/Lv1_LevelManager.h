/*
 * Declares the level's manager, which fits the watermelon home into the common level flow by
 * overriding the base class's hooks. Awake fills lv1, which the session list and the think
 * pictures then read.
 */
#pragma once

#include <memory>
#include <utility>

#include "engine/core/Object.h"
#include "src/gameplay/LevelGameplayBase.h"

namespace Level1 {

class Lv1_Gameplay;

// The level manager of the watermelon home: its sessions in play order.
class Lv1_LevelManager : public LevelGameplayBase {
public:
    static constexpr const char* kTypeName = "Lv1_LevelManager";
    const char* TypeName() const override { return kTypeName; }
    void Reflect(engine::Reflector& r) override;
    void Awake() override;

    std::pair<std::shared_ptr<engine::Sprite>, std::shared_ptr<engine::Sprite>> GetCharacterThinkSprite() override;
    void StopGameplayAnim() override;

    // Set anew in Awake, and null when the gameplay object isn't an Lv1_Gameplay.
    engine::Ref<Lv1_Gameplay> lv1;

protected:
    using LevelGameplayBase::AddSession;
    void AddSession() override;
};

}  // namespace Level1
