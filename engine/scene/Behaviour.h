#pragma once

#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

namespace engine {

// A component with an enabled flag, lifecycle callbacks and routines. The engine calls the hooks
// in one documented order; an override never needs to call the base.
//   Awake -> OnEnable -> Start -> (FixedUpdate, Update, LateUpdate per frame) -> OnDisable -> OnDestroy
class Behaviour : public Component {
public:
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;

    // Runs synchronously to the first wait; fails (empty handle, log line) on an inactive object.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}

private:
    friend class World;

    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enableCalled_ = false;  // OnEnable ran and OnDisable has not yet
    bool startQueued_ = false;
    int updateIndex_ = -1;       // place in the world's update list, -1 when absent
};

}  // namespace engine
