#pragma once

#include <memory>

#include "engine/core/Object.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/RectTransform.h"
#include "src/common/TweenManager.h"

namespace Level2 {

// The windmill's sails: a picture that spins slowly once the child has chosen it.
class Lv2_Propeller : public engine::Behaviour {
public:
    static constexpr const char* kTypeName = "Lv2_Propeller";
    const char* TypeName() const override { return kTypeName; }
    void Reflect(engine::Reflector& r) override;
    void OnDestroy() override;

    // Seconds of one turn.
    static constexpr float kSecondsPerTurn = 15;

    // Shows the sails with that picture.
    void Setup(std::shared_ptr<engine::Sprite> sprite);
    // Starts the endless spin, or stops it where it is.
    void PlayRotate(bool spin);
    bool Spinning() const;

    // The spinning part, carrying the picture.
    engine::Ref<engine::RectTransform> image;

private:
    std::shared_ptr<TweenManager::TweenerExtra> spin_;
};

}  // namespace Level2
