#pragma once

#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Button;
class Image;
class Transform;
}  // namespace engine

// A persistent overlay that blocks the screen and shows a "no connection" picture while the device
// is offline, testing every kCheckSeconds. Only the first overlay created survives; later copies
// destroy themselves.
class InternetCheckerCanvas : public engine::Behaviour {
public:
    static constexpr const char* kTypeName = "InternetCheckerCanvas";
    const char* TypeName() const override { return kTypeName; }
    void Reflect(engine::Reflector& r) override;

    // Seconds between two checks (game time).
    static constexpr float kCheckSeconds = 2;

    static InternetCheckerCanvas* Instance() { return instance.Get(); }

    engine::Ref<engine::Image> blockImage;
    engine::Ref<engine::Transform> dialogTrans;
    engine::Ref<engine::Button> tryAgainButton;

protected:
    void Awake() override;
    void Start() override;

private:
    // Stops a running check and starts a new one at once.
    void RestartCheck();
    engine::Routine CheckInternet();
    void ShowBlocker(bool show);

    engine::RoutineHandle checkInternetCorou;

    static engine::Ref<InternetCheckerCanvas> instance;
};
