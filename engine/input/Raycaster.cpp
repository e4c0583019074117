/*
 * Keeps one process-wide list of raw Raycaster pointers in registration order; registering twice
 * adds nothing, and the destructor removes the entry so that no destroyed raycaster stays listed.
 */
#include "engine/input/Raycaster.h"

#include <algorithm>

namespace engine {
namespace {

std::vector<Raycaster*>& Registered() {
    static std::vector<Raycaster*> raycasters;
    return raycasters;
}

}  // namespace

Raycaster::~Raycaster() { UnregisterRaycaster(); }

const std::vector<Raycaster*>& Raycaster::All() { return Registered(); }

void Raycaster::RegisterRaycaster() {
    auto& all = Registered();
    if (std::find(all.begin(), all.end(), this) == all.end()) all.push_back(this);
}

void Raycaster::UnregisterRaycaster() { std::erase(Registered(), this); }

}  // namespace engine
