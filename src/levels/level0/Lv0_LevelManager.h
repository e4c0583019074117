#pragma once

#include <memory>
#include <utility>

#include "engine/core/Object.h"
#include "src/gameplay/LevelGameplayBase.h"

namespace Level0 {

class Lv0_Gameplay;

// The level manager of the house with a garden: eight sessions, flowers before mushrooms.
class Lv0_LevelManager : public LevelGameplayBase {
public:
    static constexpr const char* kTypeName = "Lv0_LevelManager";
    const char* TypeName() const override { return kTypeName; }
    void Reflect(engine::Reflector& r) override;
    void Awake() override;

    std::pair<std::shared_ptr<engine::Sprite>, std::shared_ptr<engine::Sprite>> GetCharacterThinkSprite() override;
    void StopGameplayAnim() override;

    engine::Ref<Lv0_Gameplay> lv0;

protected:
    using LevelGameplayBase::AddSession;
    void AddSession() override;
};

}  // namespace Level0
