#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"

namespace engine {

class Collider2D;
class GameObject;

// Turns the set of touching collider pairs found after each step into enter, stay and exit
// callbacks on the behaviours of both objects. Pairs are held by weak handles, so a collider
// destroyed while touching simply drops out (its exit is skipped).
class ContactTracker {
public:
    // Starts the list of pairs touching after this step.
    void Begin() { current_.clear(); }
    void Add(Collider2D* a, Collider2D* b, bool trigger);
    // Compares this step's pairs with the last step's and sends the callbacks.
    void Dispatch();
    // Forgets every pair without callbacks.
    void Clear();

private:
    struct Pair {
        uint64_t keyA = 0, keyB = 0;  // instance ids, keyA < keyB
        Ref<Collider2D> a, b;
        bool trigger = false;
        // A pair that turns into a trigger pair ends as a collision and starts as a trigger.
        bool operator<(const Pair& o) const {
            if (keyA != o.keyA) return keyA < o.keyA;
            if (keyB != o.keyB) return keyB < o.keyB;
            return trigger < o.trigger;
        }
        bool SameAs(const Pair& o) const { return keyA == o.keyA && keyB == o.keyB && trigger == o.trigger; }
    };

    static void Send(const Pair& pair, ContactPhase phase);
    static void SendTo(Collider2D* self, Collider2D* other, bool trigger, ContactPhase phase);
    static void SendToObject(GameObject* go, const Ref<Collider2D>& self, const Ref<Collider2D>& other, bool trigger,
                             ContactPhase phase);

    std::vector<Pair> previous_;
    std::vector<Pair> current_;
};

}  // namespace engine
