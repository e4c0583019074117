#pragma once

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"

namespace Zav::Common {

// The persistent root: one object that survives every scene change, parent of the long-lived
// services, relaying the application's pause, quit and per-frame events to whoever subscribes.
class DDOL : public engine::Behaviour {
public:
    static constexpr const char* kTypeName = "DDOL";
    const char* TypeName() const override { return kTypeName; }

    // The single instance, made (object "DDOL", kept across scene loads) on first use.
    static DDOL* Instance();
    // Only makes sure the instance exists.
    static void Preload() {}

    engine::Event<bool> OnApplicationPauseE;
    engine::Event<> OnApplicationQuitE;
    engine::Event<> OnUpdateE;

protected:
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    // A weak handle: a world torn down (a test, the end of the run) takes the root with it, and the
    // next use makes a new one.
    static engine::Ref<DDOL> _instance;
};

}  // namespace Zav::Common
