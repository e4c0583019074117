/*
 * Walks every object tree of the world and asks the sprites it finds to prepare for their size in
 * screen pixels. PrepareComponent picks sprite and size by component type: canvas graphics are
 * measured through their root canvas, world renderers through the main camera. A size of 0 means
 * there is nothing to prepare, and PrepareSprite drops such requests.
 */
#include "engine/runtime/PicturesAhead.h"

#include <glm/geometric.hpp>

#include "engine/core/Screen.h"
#include "engine/particles/ParticleGraphic.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleSystemRenderer.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

namespace engine {
namespace {

// The length of the matrix's first column is the scale along the object's x axis; a different y
// scale does not show in it.
float WorldScale(const GameObject& object) { return glm::length(glm::vec3(object.GetTransform()->LocalToWorld()[0])); }

// An object shrunk to nothing (waiting to pop in) counts at its full size.
float FullScale(float scale) { return scale > 1e-4f ? scale : 1.f; }

// Screen pixels per unit of the object's own, on the canvas that draws it.
float CanvasPixels(const GameObject& object) {
    const Canvas* canvas = Canvas::RootCanvasOf(&object);
    if (!canvas) return 1.f;
    float canvasScale = WorldScale(*canvas->GetGameObject());
    // The object's world scale includes the canvas's own, which is divided out before
    // ScaleFactor() applies: object 3, canvas 1.5 and factor 2 give 2 * (3 / 1.5) = 4 pixels per
    // unit.
    return canvas->ScaleFactor() * (canvasScale > 0 ? FullScale(WorldScale(object) / canvasScale) : 1.f);
}

// Screen pixels per unit of the object's own, in the main camera's view of the world.
float WorldPixels(const GameObject& object) {
    const Camera* camera = Camera::Main();
    if (!camera || camera->OrthographicSize() <= 0) return 0;
    // The view is twice OrthographicSize() high: at size 5 on a screen of 1080 pixels, a unit at
    // scale 1 covers 1080 / 10 = 108 pixels.
    return FullScale(WorldScale(object)) * float(Screen::Height()) / (2 * camera->OrthographicSize());
}

void PrepareSprite(const Sprite* sprite, glm::vec2 pixels) {
    // The cache size is read anew for each sprite, so requests can cease partway while the walk
    // itself goes on.
    if (sprite && pixels.x > 0 && pixels.y > 0 && TextureCache::Bytes() < TextureCache::BudgetBytes())
        sprite->PrepareFor(pixels.x, pixels.y);
}

float LargestParticle(const GameObject& object) {
    const auto* system = object.GetComponent<ParticleSystem>();
    return system ? system->LargestStartSize() : 0.f;
}

void PrepareComponent(const GameObject& object, const Component& component) {
    if (auto* image = dynamic_cast<const Image*>(&component))
        return PrepareSprite(image->GetSprite().get(), image->DrawnRect().Size() * CanvasPixels(object));
    if (auto* renderer = dynamic_cast<const SpriteRenderer*>(&component))
        return PrepareSprite(renderer->GetSprite().get(), renderer->LocalSize() * WorldPixels(object));
    // Particles differ in size, so the largest start size serves as both width and height.
    if (auto* graphic = dynamic_cast<const ParticleGraphic*>(&component))
        return PrepareSprite(graphic->GetSprite().get(), glm::vec2(LargestParticle(object) * CanvasPixels(object)));
    if (auto* particles = dynamic_cast<const ParticleSystemRenderer*>(&component))
        PrepareSprite(particles->GetSprite().get(), glm::vec2(LargestParticle(object) * WorldPixels(object)));
}

void PrepareTree(const GameObject& object) {
    for (const auto& component : object.Components()) PrepareComponent(object, *component);
    for (const auto& child : object.Children()) PrepareTree(*child);
}

}  // namespace

void PicturesAhead::Prepare(const World& world) {
    world.ForEachRoot([](const GameObject* root) { PrepareTree(*root); });
}

}  // namespace engine
