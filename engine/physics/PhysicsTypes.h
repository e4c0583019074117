#pragma once

namespace engine {

// Registers the physics components with the type registry.
void RegisterPhysicsTypes();

}  // namespace engine
