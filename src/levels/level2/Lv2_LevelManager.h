#pragma once

#include <memory>
#include <utility>

#include "engine/core/Object.h"
#include "src/gameplay/LevelGameplayBase.h"

namespace Level2 {

class Lv2_Gameplay;

// The level manager of the windmill: its sessions in play order.
class Lv2_LevelManager : public LevelGameplayBase {
public:
    static constexpr const char* kTypeName = "Lv2_LevelManager";
    const char* TypeName() const override { return kTypeName; }
    void Reflect(engine::Reflector& r) override;
    void Awake() override;

    std::pair<std::shared_ptr<engine::Sprite>, std::shared_ptr<engine::Sprite>> GetCharacterThinkSprite() override;
    // Stops the sails before the photo.
    void StopGameplayAnim() override;

    engine::Ref<Lv2_Gameplay> lv2;

protected:
    using LevelGameplayBase::AddSession;
    void AddSession() override;
};

}  // namespace Level2
