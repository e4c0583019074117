#pragma once

#include <memory>
#include <utility>

#include "engine/core/Object.h"
#include "src/gameplay/LevelGameplayBase.h"

namespace Level3 {

class Lv3_Gameplay;

// The level manager of the ice house: the bricks in two rows around the cream, then the rest of the
// house.
class Lv3_LevelManager : public LevelGameplayBase {
public:
    static constexpr const char* kTypeName = "Lv3_LevelManager";
    const char* TypeName() const override { return kTypeName; }
    void Reflect(engine::Reflector& r) override;
    void Awake() override;

    std::pair<std::shared_ptr<engine::Sprite>, std::shared_ptr<engine::Sprite>> GetCharacterThinkSprite() override;
    void StopGameplayAnim() override {}

    engine::Ref<Lv3_Gameplay> lv3;

protected:
    using LevelGameplayBase::AddSession;
    void AddSession() override;
};

}  // namespace Level3
