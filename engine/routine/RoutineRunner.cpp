/*
 * Keeps coroutines in reusable slots and resumes each when the wait stored in its promise comes
 * due. Start runs a routine to its first suspension, where the awaiter fills in that wait through
 * PrepareWait; the three Resume calls then go over order_, each with its own test. A slot is given
 * back in two stages: Finish raises its generation, which makes old handles stale, and Compact
 * later offers it for reuse.
 */
#include "engine/routine/RoutineRunner.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace engine {

namespace detail {
// Sets every field, since a promise uses one RoutineWait for all its waits and an earlier
// condition or handle would otherwise linger.
void PrepareWait(RoutineWait& wait, RoutineWait::Kind kind, double duration) {
    wait.kind = kind;
    wait.frame = Time::FrameCount();
    wait.duration = duration;
    wait.start = kind == RoutineWait::Kind::RealSeconds ? Time::UnscaledTime() : Time::GetTime();
    wait.until = nullptr;
    wait.other = {};
}
}  // namespace detail

// An empty handle tests as not running, so waiting for a routine that finished inside Start does
// not suspend at all.
bool WaitForRoutine::await_ready() const {
    World* world = World::Current();
    return !world || !world->Routines().IsRunning(routine);
}

RoutineRunner::RoutineRunner() { entries_.emplace_back(); }  // slot 0 stays unused

RoutineRunner::~RoutineRunner() {
    for (auto& e : entries_)
        if (e.live && e.handle) e.handle.destroy();
}

RoutineHandle RoutineRunner::Start(Behaviour* owner, Routine routine) {
    Routine::Handle h = routine.Release();
    if (!h) return {};
    uint32_t slot;
    if (!freeSlots_.empty()) {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        slot = static_cast<uint32_t>(entries_.size());
        entries_.emplace_back();
    }
    Entry& e = entries_[slot];
    e.handle = h;
    e.owner = owner;
    e.ownerHandle = owner->Handle();
    e.live = true;
    e.stopRequested = false;
    order_.push_back(slot);
    // Made before Step, which may end the routine and raise the generation; the handle then tests
    // as not running. The reference e must not be used after Step either, as routines started
    // inside it can move entries_.
    RoutineHandle handle{slot, e.generation};
    Step(slot);
    return IsRunning(handle) ? handle : RoutineHandle{};
}

// A default handle has slot 0 and so never matches. A routine asked to stop counts as ended at
// once, though its frame lives until it suspends.
bool RoutineRunner::IsRunning(RoutineHandle h) const {
    return h.slot > 0 && h.slot < entries_.size() && entries_[h.slot].live && !entries_[h.slot].stopRequested &&
           entries_[h.slot].generation == h.generation;
}

void RoutineRunner::Stop(RoutineHandle h) {
    if (!IsRunning(h)) return;
    Entry& e = entries_[h.slot];
    // A routine that stops itself is ended once it suspends; destroying a running frame is not allowed.
    if (e.running) {
        e.stopRequested = true;
        return;
    }
    Finish(h.slot);
}

void RoutineRunner::StopAll(const Behaviour* owner) {
    // Finish leaves order_ as it is, so stopping routines while walking it skips none.
    for (size_t i = 0; i < order_.size(); ++i) {
        uint32_t slot = order_[i];
        if (entries_[slot].live && entries_[slot].owner == owner) Stop({slot, entries_[slot].generation});
    }
}

void RoutineRunner::StopAllOn(const GameObject* object) {
    for (size_t i = 0; i < order_.size(); ++i) {
        uint32_t slot = order_[i];
        Entry& e = entries_[slot];
        // The owner pointer may be followed only once its handle tests alive.
        if (e.live && Object::IsAlive(e.ownerHandle) && e.owner->GetGameObject() == object)
            Stop({slot, e.generation});
    }
}

void RoutineRunner::Step(uint32_t slot) {
    Entry& e = entries_[slot];
    e.running = true;
    e.handle.resume();
    Entry& after = entries_[slot];  // entries_ may have grown while the routine ran
    after.running = false;
    auto& promise = after.handle.promise();
    // The promise catches what the routine throws, so resume() returns normally and the error is
    // logged here; only this routine ends.
    if (promise.error) {
        try {
            std::rethrow_exception(promise.error);
        } catch (const std::exception& ex) {
            Log::Error("Routine ended by an exception: {}", ex.what());
        } catch (...) {
            Log::Error("Routine ended by an unknown exception");
        }
        Finish(slot);
        return;
    }
    if (after.handle.done() || after.stopRequested) Finish(slot);
}

// Clears the entry before destroying the frame, because destructors of the coroutine's locals may
// call back into the runner and must find the routine ended.
void RoutineRunner::Finish(uint32_t slot) {
    Entry& e = entries_[slot];
    if (!e.live) return;
    Routine::Handle h = e.handle;
    e.handle = {};
    e.live = false;
    e.owner = nullptr;
    ++e.generation;
    // Not reusable yet: order_ still lists the slot, and a new routine in it would be listed
    // twice.
    pendingFree_.push_back(slot);
    needsCompact_ = true;
    h.destroy();
}

bool RoutineRunner::DueFrame(const Entry& e) const {
    const RoutineWait& w = e.handle.promise().wait;
    // A wait begun in frame 10 is first tested in frame 11, even with a duration of 0.
    if (w.frame >= Time::FrameCount()) return false;
    switch (w.kind) {
        case RoutineWait::Kind::NextFrame: return true;
        // The small allowance keeps rounding in the clock from costing a frame: 0.4999999999 s
        // passes for a wait of 0.5 s.
        case RoutineWait::Kind::ScaledSeconds: return Time::GetTime() - w.start >= w.duration - 1e-9;
        case RoutineWait::Kind::RealSeconds: return Time::UnscaledTime() - w.start >= w.duration - 1e-9;
        case RoutineWait::Kind::Until: return !w.until || w.until();
        case RoutineWait::Kind::Routine: return !IsRunning(w.other);
        default: return false;
    }
}

// Has no frame test, unlike DueFrame, so a routine that waits again can be resumed by each of
// several fixed steps in one frame.
bool RoutineRunner::DueFixed(const Entry& e) const {
    return e.handle.promise().wait.kind == RoutineWait::Kind::FixedStep;
}

bool RoutineRunner::DueEndOfFrame(const Entry& e) const {
    return e.handle.promise().wait.kind == RoutineWait::Kind::EndOfFrame;
}

void RoutineRunner::ResumeWhere(bool (RoutineRunner::*due)(const Entry&) const) {
    // Routines started during this pass are not resumed by it.
    size_t count = order_.size();
    for (size_t i = 0; i < count; ++i) {
        uint32_t slot = order_[i];
        const Entry& e = entries_[slot];
        if (!e.live || e.running || e.stopRequested) continue;
        // A routine whose owner is gone is ended here without being resumed.
        if (!Object::IsAlive(e.ownerHandle)) {
            Finish(slot);
            continue;
        }
        if ((this->*due)(e)) Step(slot);
    }
    Compact();
}

void RoutineRunner::ResumeFrame() { ResumeWhere(&RoutineRunner::DueFrame); }
void RoutineRunner::ResumeFixed() { ResumeWhere(&RoutineRunner::DueFixed); }
void RoutineRunner::ResumeEndOfFrame() { ResumeWhere(&RoutineRunner::DueEndOfFrame); }

// Cleans order_ before releasing the pending slots, which keeps each slot listed at most once. If
// slots 1, 2 and 3 run and 2 ends, order_ becomes 1, 3 and the next Start takes slot 2.
void RoutineRunner::Compact() {
    if (!needsCompact_) return;
    needsCompact_ = false;
    std::erase_if(order_, [this](uint32_t slot) { return !entries_[slot].live; });
    freeSlots_.insert(freeSlots_.end(), pendingFree_.begin(), pendingFree_.end());
    pendingFree_.clear();
}

}  // namespace engine
