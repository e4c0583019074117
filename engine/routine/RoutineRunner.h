#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "engine/routine/Routine.h"

namespace engine {

class Behaviour;
class GameObject;

// Runs the routines of every behaviour. A routine belongs to the behaviour that started it and
// stops for good when that behaviour's object is deactivated or destroyed.
class RoutineRunner {
public:
    RoutineRunner();
    ~RoutineRunner();
    RoutineRunner(const RoutineRunner&) = delete;
    RoutineRunner& operator=(const RoutineRunner&) = delete;

    // Runs the routine synchronously to its first wait. Returns an empty handle when it finished at once.
    RoutineHandle Start(Behaviour* owner, Routine routine);
    void Stop(RoutineHandle h);
    void StopAll(const Behaviour* owner);
    void StopAllOn(const GameObject* object);
    bool IsRunning(RoutineHandle h) const;
    size_t RunningCount() const { return order_.size(); }

    // The slots of the frame: after the updates, after each fixed step, and at the end of the frame.
    void ResumeFrame();
    void ResumeFixed();
    void ResumeEndOfFrame();

private:
    struct Entry {
        Routine::Handle handle;
        Behaviour* owner = nullptr;
        ObjectHandle ownerHandle;
        uint32_t generation = 1;
        bool live = false;
        bool running = false;
        bool stopRequested = false;
    };

    bool IsDue(const Entry& e) const;
    // Resumes one routine; ends it when it finishes, throws or was stopped while running.
    void Step(uint32_t slot);
    void Finish(uint32_t slot);
    void ResumeWhere(bool (RoutineRunner::*due)(const Entry&) const);
    bool DueFrame(const Entry& e) const;
    bool DueFixed(const Entry& e) const;
    bool DueEndOfFrame(const Entry& e) const;
    void Compact();

    std::vector<Entry> entries_;
    std::vector<uint32_t> freeSlots_;
    std::vector<uint32_t> pendingFree_;  // reusable once order_ no longer lists them
    std::vector<uint32_t> order_;  // live slots in start order
    bool needsCompact_ = false;
};

}  // namespace engine
