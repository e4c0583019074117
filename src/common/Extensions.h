#pragma once

#include <utility>

// Small helpers over sequences.
class Extensions {
public:
    // Calls action on every element of the sequence, in order. The sequence is walked with a
    // range-for, so whatever the walk holds is released even when action throws.
    template <class Sequence, class Action>
    static void ForEach(Sequence&& sequence, Action&& action) {
        for (auto&& element : sequence) action(element);
    }
};
