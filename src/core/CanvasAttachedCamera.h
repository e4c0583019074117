#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Behaviour.h"

// Keeps a persistent canvas bound to the main camera of whatever scene is loaded.
class CanvasAttachedCamera : public engine::Behaviour {
public:
    static constexpr const char* kTypeName = "CanvasAttachedCamera";
    const char* TypeName() const override { return kTypeName; }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void Attach();
    void OnSceneLoaded(const std::string& scene);
};
