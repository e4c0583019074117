/*
 * Draws the live particles of the ParticleSystem on the same object as textured quads. Draw looks
 * the system up once and keeps it, picks one sprite for the whole batch by the largest start size
 * on screen, then has the system hand over each particle's corners and colour, which it turns into
 * screen vertices for the draw list.
 */
#include "engine/particles/ParticleSystemRenderer.h"

#include <glm/geometric.hpp>

#include "engine/particles/ParticleSprite.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/reflect/Reflector.h"
#include "engine/render/DrawList.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Transform.h"

namespace engine {

void ParticleSystemRenderer::Reflect(Reflector& r) {
    r.Field("sprite", sprite_);
    r.Field("color", color_);
    r.Field("sortingOrder", sortingOrder_);
}

void ParticleSystemRenderer::Draw(DrawList& list, const Camera&, const glm::mat4& worldToScreen) {
    if (!system_) system_ = GetComponent<ParticleSystem>();
    const ParticleSystem* system = system_.Get();
    if (!system || system->ParticleCount() == 0) return;
    glm::mat4 toScreen = worldToScreen * system->SimulationToWorld();
    // Start sizes are in the object's units in either space (those born in world space carry its scale).
    glm::mat4 objectToScreen = worldToScreen * GetTransform()->LocalToWorld();
    // The length of the matrix's first column is how many pixels one object unit spans, so a size
    // of 2 at 50 pixels per unit asks for 100.
    float pixels = system->LargestStartSize() * glm::length(glm::vec2(objectToScreen[0]));
    ParticleSprite sprite = ParticleSprite::For(sprite_.get(), pixels);
    if (!sprite.drawable) return;
    Vertex quad[4];
    system->ForEachQuad([&](const ParticleSystem::Quad& q) {
        Color color = color_ * q.color;
        if (color.a <= 0) return;
        for (int i = 0; i < 4; ++i) {
            glm::vec2 at(toScreen * glm::vec4(q.corners[i], 0, 1));
            quad[i] = {at.x, at.y, 255, 255, 255, 255, sprite.uvs[i].x, sprite.uvs[i].y};
            quad[i].SetColor(color);
        }
        list.AddQuad(sprite.texture, quad);
    });
}

}  // namespace engine
