#pragma once

#include <glm/mat4x4.hpp>

#include "engine/math/Color.h"
#include "engine/scene/Behaviour.h"

namespace engine {

class Camera;
class DrawList;

// A behaviour the world layer draws through the main camera: lower sorting orders first, equal
// orders in hierarchy order, each tinted by its colour.
class Renderer : public Behaviour {
public:
    int SortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }
    Color GetColor() const { return color_; }
    void SetColor(Color c) { color_ = c; }

    // Appends this renderer's triangles; worldToScreen maps world points to screen pixels.
    virtual void Draw(DrawList& list, const Camera& camera, const glm::mat4& worldToScreen) = 0;

protected:
    Renderer() { AddKinds(kKindRenderer); }

    int sortingOrder_ = 0;
    Color color_ = Color::White();
};

}  // namespace engine
