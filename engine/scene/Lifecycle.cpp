// The behaviour lifecycle: activation, enabling, the per-frame passes and teardown.
#include <exception>

#include "engine/core/Log.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/World.h"

namespace engine {
namespace {

// An exception thrown by one behaviour's callback is logged and never stops the frame.
template <class F>
void Guarded(Behaviour* b, const char* phase, F&& f) {
    // After a throw b is read again to build the log line, so it must outlive the callback.
    try {
        f();
    } catch (const std::exception& e) {
        Log::Error("{} of {} on '{}' threw: {}", phase, b->TypeName(), b->GetGameObject()->Path(), e.what());
    } catch (...) {
        Log::Error("{} of {} on '{}' threw an unknown exception", phase, b->TypeName(), b->GetGameObject()->Path());
    }
}

}  // namespace

// Behaviour -----------------------------------------------------------------------------------

void Behaviour::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    GameObject* go = GetGameObject();
    if (go && go->GetWorld()) go->GetWorld()->OnBehaviourEnabledChanged(this);
}

bool Behaviour::IsActiveAndEnabled() const {
    GameObject* go = GetGameObject();
    return enabled_ && go && go->ActiveInHierarchy();
}

RoutineHandle Behaviour::StartRoutine(Routine routine) {
    GameObject* go = GetGameObject();
    // Only the object has to be active: a disabled behaviour on an active object can still start
    // routines.
    if (!go || !go->ActiveInHierarchy() || !go->GetWorld()) {
        Log::Error("Routine couldn't be started because the game object '{}' is inactive", go ? go->Path() : "");
        return {};
    }
    return go->GetWorld()->Routines().Start(this, std::move(routine));
}

void Behaviour::StopRoutine(RoutineHandle handle) {
    GameObject* go = GetGameObject();
    if (go && go->GetWorld()) go->GetWorld()->Routines().Stop(handle);
}

void Behaviour::StopAllRoutines() {
    GameObject* go = GetGameObject();
    if (go && go->GetWorld()) go->GetWorld()->Routines().StopAll(this);
}

void Behaviour::SendCollision2D(ContactPhase phase, const Collision2D& collision) {
    switch (phase) {
        case ContactPhase::Enter: return Guarded(this, "OnCollisionEnter2D", [&] { OnCollisionEnter2D(collision); });
        case ContactPhase::Stay: return Guarded(this, "OnCollisionStay2D", [&] { OnCollisionStay2D(collision); });
        case ContactPhase::Exit: return Guarded(this, "OnCollisionExit2D", [&] { OnCollisionExit2D(collision); });
    }
}

void Behaviour::SendTrigger2D(ContactPhase phase, Collider2D* other) {
    switch (phase) {
        case ContactPhase::Enter: return Guarded(this, "OnTriggerEnter2D", [&] { OnTriggerEnter2D(other); });
        case ContactPhase::Stay: return Guarded(this, "OnTriggerStay2D", [&] { OnTriggerStay2D(other); });
        case ContactPhase::Exit: return Guarded(this, "OnTriggerExit2D", [&] { OnTriggerExit2D(other); });
    }
}

// Activation ----------------------------------------------------------------------------------

void World::OnActiveChanged(GameObject* object) {
    // A root has no parent to ask, so being in a scene counts as an active parent. Switching on a
    // child under an inactive parent runs nothing here; its activeSelf_ stays true and Activate
    // picks it up when the parent comes on.
    bool parentActive = object->parent_ ? object->parent_->activeInHierarchy_ : object->scene_ != nullptr;
    bool shouldBeActive = object->activeSelf_ && parentActive;
    if (shouldBeActive && !object->activeInHierarchy_) Activate(object);
    if (!shouldBeActive && object->activeInHierarchy_) Deactivate(object);
}

void World::Activate(GameObject* object) {
    // Set before the callbacks, so a component added by an Awake is woken at once by
    // OnComponentAdded; when the loop reaches it, its flags show that this is done.
    object->activeInHierarchy_ = true;
    object->everActive_ = true;
    // Index loops: callbacks may add components or children while we walk.
    for (size_t i = 0; i < object->components_.size(); ++i) {
        // A callback may have switched the object off; behaviours not yet reached then wait for
        // the next activation.
        if (!object->activeInHierarchy_) return;
        auto* b = dynamic_cast<Behaviour*>(object->components_[i].get());
        if (!b) continue;
        if (!b->awoken_) {
            b->awoken_ = true;
            Guarded(b, "Awake", [b] { b->Awake(); });
        }
        // Awake may have deactivated the object, disabled the behaviour, or enabled it through
        // SetEnabled, which has then run OnEnable already.
        if (object->activeInHierarchy_ && b->enabled_ && !b->enableCalled_) EnableBehaviour(b);
    }
    for (size_t i = 0; i < object->children_.size(); ++i) {
        if (!object->activeInHierarchy_) return;
        GameObject* child = object->children_[i].get();
        if (child->activeSelf_ && !child->activeInHierarchy_) Activate(child);
    }
}

void World::Deactivate(GameObject* object) {
    // Cleared first, so ActiveInHierarchy is already false inside OnDisable and an Activate still
    // walking this object stops.
    object->activeInHierarchy_ = false;
    for (size_t i = 0; i < object->components_.size(); ++i) {
        auto* b = dynamic_cast<Behaviour*>(object->components_[i].get());
        if (b && b->enableCalled_) DisableBehaviour(b);
    }
    routines_.StopAllOn(object);
    for (size_t i = 0; i < object->children_.size(); ++i) {
        GameObject* child = object->children_[i].get();
        if (child->activeInHierarchy_) Deactivate(child);
    }
}

void World::OnComponentAdded(Component* component) {
    auto* b = dynamic_cast<Behaviour*>(component);
    GameObject* go = component->GetGameObject();
    // On an inactive object awoken_ stays false, and Activate calls Awake later.
    if (!b || !go->activeInHierarchy_) return;
    b->awoken_ = true;
    Guarded(b, "Awake", [b] { b->Awake(); });
    if (go->activeInHierarchy_ && b->enabled_ && !b->enableCalled_) EnableBehaviour(b);
}

void World::OnBehaviourEnabledChanged(Behaviour* b) {
    if (!b->GetGameObject()->activeInHierarchy_) return;
    if (b->enabled_ && !b->enableCalled_) EnableBehaviour(b);
    if (!b->enabled_ && b->enableCalled_) DisableBehaviour(b);
}

void World::EnableBehaviour(Behaviour* b) {
    // The flag and the list entry are set before OnEnable, so a callback that disables its own
    // behaviour finds both to undo. Start is still queued in that case, but FlushStarts drops it.
    b->enableCalled_ = true;
    b->updateIndex_ = static_cast<int>(updateList_.size());
    updateList_.push_back(b);
    Guarded(b, "OnEnable", [b] { b->OnEnable(); });
    if (!b->started_) QueueStart(b);
}

void World::DisableBehaviour(Behaviour* b) {
    b->enableCalled_ = false;
    if (b->updateIndex_ >= 0) {
        // Leaves a hole instead of erasing: a frame pass may be walking the list by index, and the
        // updateIndex_ of later entries would no longer match. Routines are not stopped here.
        updateList_[b->updateIndex_] = nullptr;
        b->updateIndex_ = -1;
        updateListHasHoles_ = true;
    }
    Guarded(b, "OnDisable", [b] { b->OnDisable(); });
}

void World::QueueStart(Behaviour* b) {
    // Disabling and enabling again before the flush must not add a second entry.
    if (b->startQueued_) return;
    b->startQueued_ = true;
    pendingStarts_.push_back(b);
}

void World::CallOnDestroy(GameObject* object) {
    for (size_t i = 0; i < object->components_.size(); ++i) {
        auto* b = dynamic_cast<Behaviour*>(object->components_[i].get());
        // A behaviour that never woke gets no OnDestroy.
        if (!b || !b->awoken_) continue;
        b->awoken_ = false;  // never twice
        routines_.StopAll(b);
        Guarded(b, "OnDestroy", [b] { b->OnDestroy(); });
    }
    for (size_t i = 0; i < object->children_.size(); ++i) CallOnDestroy(object->children_[i].get());
}

// Frame passes --------------------------------------------------------------------------------

void World::FlushStarts() {
    // The size is read anew each turn, so a behaviour enabled by another's Start is started in
    // this same flush.
    for (size_t i = 0; i < pendingStarts_.size(); ++i) {
        Behaviour* b = pendingStarts_[i].Get();
        if (!b) continue;
        // Cleared before the check below: a behaviour disabled before its Start is dropped with
        // started_ still false, and the next EnableBehaviour can queue it again.
        b->startQueued_ = false;
        if (b->started_ || !b->enableCalled_) continue;
        b->started_ = true;
        Guarded(b, "Start", [b] { b->Start(); });
    }
    pendingStarts_.clear();
}

void World::FixedUpdate() {
    // The size is fixed up front, so behaviours enabled during the pass are appended beyond n and
    // wait for the next one. Indexing stays valid when that append moves the storage. The other
    // passes below walk the list the same way.
    size_t n = updateList_.size();
    for (size_t i = 0; i < n; ++i) {
        Behaviour* b = updateList_[i];
        if (b && b->started_) Guarded(b, "FixedUpdate", [b] { b->FixedUpdate(); });
    }
}

void World::Update() {
    size_t n = updateList_.size();
    for (size_t i = 0; i < n; ++i) {
        Behaviour* b = updateList_[i];
        if (b && b->started_) Guarded(b, "Update", [b] { b->Update(); });
    }
}

void World::LateUpdate() {
    size_t n = updateList_.size();
    for (size_t i = 0; i < n; ++i) {
        Behaviour* b = updateList_[i];
        if (b && b->started_) Guarded(b, "LateUpdate", [b] { b->LateUpdate(); });
    }
}

void World::BroadcastApplicationPause(bool paused) {
    // Unlike the frame passes, this does not check started_, so an enabled behaviour hears it even
    // before its Start.
    size_t n = updateList_.size();
    for (size_t i = 0; i < n; ++i)
        if (Behaviour* b = updateList_[i]) Guarded(b, "OnApplicationPause", [b, paused] { b->OnApplicationPause(paused); });
}

void World::BroadcastApplicationQuit() {
    size_t n = updateList_.size();
    for (size_t i = 0; i < n; ++i)
        if (Behaviour* b = updateList_[i]) Guarded(b, "OnApplicationQuit", [b] { b->OnApplicationQuit(); });
}

void World::CompactUpdateList() {
    if (!updateListHasHoles_) return;
    updateListHasHoles_ = false;
    // Entries slide down in order: with [A, null, B], A keeps index 0, B moves from 2 to 1, and
    // the list shrinks to two. updateIndex_ must follow, since DisableBehaviour writes its null
    // there. Must not run inside a frame pass, which would miss moved entries.
    size_t out = 0;
    for (Behaviour* b : updateList_) {
        if (!b) continue;
        b->updateIndex_ = static_cast<int>(out);
        updateList_[out++] = b;
    }
    updateList_.resize(out);
}

}  // namespace engine
