#pragma once

namespace engine {

class DrawList;

// Something the render system draws as one unit: a UI canvas, or the world's sprite renderers.
// Layers draw in ascending SortOrder; equal orders keep registration order.
class RenderLayer {
public:
    virtual ~RenderLayer() = default;
    virtual int SortOrder() const = 0;
    // Appends this layer's triangles (screen pixels) to the list.
    virtual void Draw(DrawList& list) = 0;
};

}  // namespace engine
