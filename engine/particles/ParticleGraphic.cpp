#include "engine/particles/ParticleGraphic.h"

#include "engine/particles/ParticleSprite.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/reflect/Reflector.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Affine2D.h"
#include "engine/ui/CanvasPainter.h"

namespace engine {

void ParticleGraphic::Reflect(Reflector& r) {
    Graphic::Reflect(r);
    r.Field("sprite", sprite_);
}

void ParticleGraphic::Paint(CanvasPainter& painter, float groupAlpha) {
    if (!system_) system_ = GetComponent<ParticleSystem>();
    const ParticleSystem* system = system_.Get();
    if (!system || system->ParticleCount() == 0) return;
    // Start sizes are in this object's units in either space (those born in world space carry its scale).
    float pixels = painter.PixelSize(glm::vec2(system->LargestStartSize())).x;
    // Particles left in world space are drawn through the world-to-local map of this object.
    if (system->GetSimulationSpace() == ParticleSystem::SimulationSpace::World)
        painter.SetTransform(painter.Transform() * Flatten(GetTransform()->WorldToLocal()));
    ParticleSprite sprite = ParticleSprite::For(sprite_.get(), pixels);
    if (!sprite.drawable) return;
    Color tint = DrawColor(groupAlpha);
    FanPolygon polygon;
    polygon.count = 4;
    for (int i = 0; i < 4; ++i) polygon.uvs[i] = sprite.uvs[i];
    system->ForEachQuad([&](const ParticleSystem::Quad& q) {
        for (int i = 0; i < 4; ++i) polygon.positions[i] = q.corners[i];
        painter.AddPolygon(sprite.texture, polygon, tint * q.color);
    });
}

}  // namespace engine
