#pragma once

#include <glm/mat3x3.hpp>

namespace engine {

class DrawList;
class GameObject;

// Something the render system draws as one unit: a UI canvas, or the world's sprite renderers.
// Layers draw in ascending SortOrder; equal orders keep registration order.
class RenderLayer {
public:
    virtual ~RenderLayer() = default;
    virtual int SortOrder() const = 0;
    // Appends this layer's triangles (screen pixels) to the list.
    virtual void Draw(DrawList& list) = 0;
    // Appends the triangles this layer draws for one object and everything under it, as the screen
    // shows them but ignoring what lies above the object, each screen point mapped by screenTo (a 2D
    // affine map, e.g. onto a picture of its own). A layer that holds none of them adds nothing.
    virtual void DrawObject(GameObject&, const glm::mat3&, DrawList&) {}
};

}  // namespace engine
