#pragma once

#include <vector>

#include <glm/mat3x3.hpp>
#include <glm/vec2.hpp>

#include "engine/math/Color.h"
#include "engine/render/Vertex.h"
#include "engine/ui/FillGeometry.h"

namespace engine {

class DrawList;
class Texture;

// Turns a graphic's polygons, given in its own rect space, into screen-pixel triangles on a draw
// list. The canvas sets the graphic's local-to-screen mapping before each graphic paints.
class CanvasPainter {
public:
    explicit CanvasPainter(DrawList& list) : list_(list) {}

    // A 2D affine map from the graphic's local space (canvas units, y up) to screen pixels (y down).
    void SetTransform(const glm::mat3& localToScreen) { localToScreen_ = localToScreen; }
    const glm::mat3& Transform() const { return localToScreen_; }
    // Screen pixels covered by a local size, per axis; used to pick texture resolutions.
    glm::vec2 PixelSize(glm::vec2 localSize) const;

    // Adds the polygon as a fan. A null texture draws flat colour.
    void AddPolygon(const Texture* texture, const FanPolygon& polygon, Color color);

private:
    DrawList& list_;
    glm::mat3 localToScreen_{1};
    Vertex vertices_[FanPolygon::kMaxPoints];
    int indices_[3 * FanPolygon::kMaxPoints];
};

}  // namespace engine
