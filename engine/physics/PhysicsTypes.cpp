/*
 * Hands the rigidbody and box collider components to the type registry, one template call for
 * each.
 */
#include "engine/physics/PhysicsTypes.h"

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {

void RegisterPhysicsTypes() {
    TypeRegistry::RegisterComponent<Rigidbody2D>();
    TypeRegistry::RegisterComponent<BoxCollider2D>();
}

}  // namespace engine
