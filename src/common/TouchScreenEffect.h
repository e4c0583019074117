#pragma once

#include <memory>

#include "engine/core/Object.h"
#include "engine/resource/Asset.h"
#include "engine/resource/Template.h"
#include "src/common/ObjectPool.h"

namespace engine {
class Transform;
}  // namespace engine

// A short sparkle wherever the pointer goes down, above everything else on screen. Copies of the
// effect template are pooled under "Touch screen effect" below the persistent root.
class TouchScreenEffect : public engine::Asset {
public:
    static constexpr const char* kTypeName = "TouchScreenEffect";
    const char* TypeName() const override { return kTypeName; }
    void Reflect(engine::Reflector& r) override;

    // Seconds a sparkle stays before its copy goes back to the pool.
    static constexpr float kEffectSeconds = 2;
    // Canvas order of the holder: above every game canvas, dialogs and loading screen included.
    static constexpr int kSortingOrder = 30000;

    // The "Touch screen effect" asset, loaded whenever no instance is held; null while it cannot be.
    static TouchScreenEffect* Instance();

    // Starts the sparkle under every new touch. Does nothing while it is already running.
    void SetupTouchScreen();

    std::shared_ptr<engine::Template> prefab;
    engine::Ref<engine::Transform> trans;
    std::shared_ptr<ObjectPool> effectPool;

private:
    // Once per frame: one sparkle for every press of this frame.
    void Step();
    // Shows a sparkle at the world point (x, y).
    void RunEffect(float x, float y);

    static std::shared_ptr<TouchScreenEffect> instance;
};
