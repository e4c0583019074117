#pragma once

#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

namespace engine {

class Collider2D;
struct Collision2D;

// Which step of a contact a physics callback reports.
enum class ContactPhase { Enter, Stay, Exit };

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

    // Called by the physics world each fixed step; also reaches disabled behaviours. Anything a
    // callback throws is logged.
    void SendCollision2D(ContactPhase phase, const Collision2D& collision);
    void SendTrigger2D(ContactPhase phase, Collider2D* other);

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
    // Contacts of this object's colliders with solid colliders: the first step in contact, each
    // later step, the first step after separation.
    virtual void OnCollisionEnter2D(const Collision2D& /*collision*/) {}
    virtual void OnCollisionStay2D(const Collision2D& /*collision*/) {}
    virtual void OnCollisionExit2D(const Collision2D& /*collision*/) {}
    // The same for contacts where either collider is a trigger; other is the other object's collider.
    virtual void OnTriggerEnter2D(Collider2D* /*other*/) {}
    virtual void OnTriggerStay2D(Collider2D* /*other*/) {}
    virtual void OnTriggerExit2D(Collider2D* /*other*/) {}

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
