#pragma once

namespace engine {

// Registers ParticleSystem, ParticleSystemRenderer and ParticleGraphic for templates and scenes.
void RegisterParticleTypes();

}  // namespace engine
