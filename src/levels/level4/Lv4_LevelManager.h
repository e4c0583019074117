#pragma once

#include <memory>
#include <utility>

#include "engine/core/Object.h"
#include "src/gameplay/LevelGameplayBase.h"

namespace Level4 {

class Lv4_Gameplay;

// The level manager of the egg house: its eight sessions in play order.
class Lv4_LevelManager : public LevelGameplayBase {
public:
    static constexpr const char* kTypeName = "Lv4_LevelManager";
    const char* TypeName() const override { return kTypeName; }
    void Reflect(engine::Reflector& r) override;
    void Awake() override;

    std::pair<std::shared_ptr<engine::Sprite>, std::shared_ptr<engine::Sprite>> GetCharacterThinkSprite() override;
    void StopGameplayAnim() override {}

    engine::Ref<Lv4_Gameplay> lv4;

protected:
    using LevelGameplayBase::AddSession;
    void AddSession() override;
};

}  // namespace Level4
