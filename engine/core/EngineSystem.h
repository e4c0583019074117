#pragma once

namespace engine {

// A subsystem that the frame loop drives (scene loading, physics, input, tweens, rendering).
// Each hook runs at its fixed place in Engine::Frame; systems run in the order they were added.
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    // Start of the frame: queued scene loads advance and activate here.
    virtual void BeginFrame() {}
    // One fixed step, after the behaviours' FixedUpdate: physics and its callbacks.
    virtual void FixedStep() {}
    // Pointer dispatch, before Start and Update.
    virtual void DispatchInput() {}
    // After Update, before routines: tweens.
    virtual void AfterUpdate() {}
    // After LateUpdate, before deferred destroys.
    virtual void AfterLateUpdate() {}
    // After deferred destroys: build the draw list and present.
    virtual void Render() {}
};

}  // namespace engine
