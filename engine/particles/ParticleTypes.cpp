/*
 * Hands each particle component to the type registry as a template argument, so a further
 * component needs its include and a line here.
 */
#include "engine/particles/ParticleTypes.h"

#include "engine/particles/ParticleGraphic.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleSystemRenderer.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {

void RegisterParticleTypes() {
    TypeRegistry::RegisterComponent<ParticleSystem>();
    TypeRegistry::RegisterComponent<ParticleSystemRenderer>();
    TypeRegistry::RegisterComponent<ParticleGraphic>();
}

}  // namespace engine
