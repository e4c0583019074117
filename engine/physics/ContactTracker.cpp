/*
 * Finds what changed between two steps' touching pairs and tells the behaviours on both sides. Add
 * stores each pair in a fixed key order, Dispatch sorts the new list and merges it with the last
 * one, and Send passes each result through SendTo to the objects concerned. Begin must come before
 * a step's first Add, because the swap that ends Dispatch leaves older pairs in current_.
 */
#include "engine/physics/ContactTracker.h"

#include <algorithm>
#include <utility>

#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

void ContactTracker::Add(Collider2D* a, Collider2D* b, bool trigger) {
    uint64_t keyA = a->InstanceId();
    uint64_t keyB = b->InstanceId();
    // The smaller id goes first, so (7, 3) and (3, 7) both become (3, 7) and compare as one pair.
    if (keyB < keyA) {
        std::swap(a, b);
        std::swap(keyA, keyB);
    }
    current_.push_back({keyA, keyB, a, b, trigger});
}

void ContactTracker::Dispatch() {
    std::sort(current_.begin(), current_.end());
    // Two kinematic bodies can each report the same overlap; unique drops only adjacent repeats,
    // so the sort must come first.
    current_.erase(std::unique(current_.begin(), current_.end(), [](auto& x, auto& y) { return x.SameAs(y); }),
                   current_.end());
    // Both lists are sorted: walk them together like a merge.
    size_t i = 0, j = 0;
    while (i < previous_.size() || j < current_.size()) {
        // With pairs A, B before and B, C now, in that order, A exits, B stays and C enters.
        if (j == current_.size() || (i < previous_.size() && previous_[i] < current_[j])) {
            Send(previous_[i++], ContactPhase::Exit);
        } else if (i == previous_.size() || current_[j] < previous_[i]) {
            Send(current_[j++], ContactPhase::Enter);
        } else {
            Send(current_[j++], ContactPhase::Stay);
            ++i;
        }
    }
    previous_.swap(current_);
}

void ContactTracker::Clear() {
    previous_.clear();
    current_.clear();
}

void ContactTracker::Send(const Pair& pair, ContactPhase phase) {
    if (pair.a && pair.b) SendTo(pair.a.Get(), pair.b.Get(), pair.trigger, phase);
    // Tested again because callbacks from the first call may have destroyed either collider.
    if (pair.a && pair.b) SendTo(pair.b.Get(), pair.a.Get(), pair.trigger, phase);
}

void ContactTracker::SendTo(Collider2D* self, Collider2D* other, bool trigger, ContactPhase phase) {
    Ref<Collider2D> selfRef(self);
    Ref<Collider2D> otherRef(other);
    // The collider's object hears of it, and so does its body's object when that is another one.
    Rigidbody2D* body = self->AttachedRigidbody();
    // Held weakly, since callbacks on the collider's own object may destroy the body's object
    // before its turn.
    Ref<GameObject> bodyObject = body ? body->GetGameObject() : nullptr;
    SendToObject(self->GetGameObject(), selfRef, otherRef, trigger, phase);
    if (bodyObject && bodyObject != self->GetGameObject())
        SendToObject(bodyObject.Get(), selfRef, otherRef, trigger, phase);
}

void ContactTracker::SendToObject(GameObject* go, const Ref<Collider2D>& self, const Ref<Collider2D>& other,
                                  bool trigger, ContactPhase phase) {
    Collision2D collision{other.Get(), self.Get()};
    // A callback may add components or destroy either collider at once: re-check before each call.
    for (size_t i = 0; self && other && i < go->Components().size(); ++i) {
        auto* behaviour = dynamic_cast<Behaviour*>(go->Components()[i].get());
        if (!behaviour) continue;
        if (trigger) {
            behaviour->SendTrigger2D(phase, other.Get());
        } else {
            behaviour->SendCollision2D(phase, collision);
        }
    }
}

}  // namespace engine
