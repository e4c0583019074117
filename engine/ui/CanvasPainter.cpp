/*
 * Maps a polygon's points through the current transform into a reusable vertex buffer, builds the
 * fan's indices beside it and hands both to the draw list in one call.
 */
#include "engine/ui/CanvasPainter.h"

#include <glm/geometric.hpp>

#include "engine/render/DrawList.h"

namespace engine {

glm::vec2 CanvasPainter::PixelSize(glm::vec2 localSize) const {
    // The matrix columns are the local unit axes as seen on screen, so their lengths give pixels
    // per unit even under rotation.
    glm::vec2 xAxis(localToScreen_[0]);
    glm::vec2 yAxis(localToScreen_[1]);
    return {glm::length(xAxis) * localSize.x, glm::length(yAxis) * localSize.y};
}

void CanvasPainter::AddPolygon(const Texture* texture, const FanPolygon& polygon, Color color) {
    int triangles = polygon.TriangleCount();
    if (triangles == 0 || color.a <= 0) return;
    for (int i = 0; i < polygon.count; ++i) {
        glm::vec3 screen = localToScreen_ * glm::vec3(polygon.positions[i], 1);
        Vertex& v = vertices_[i];
        v.x = screen.x;
        v.y = screen.y;
        v.SetColor(color);
        v.u = polygon.uvs[i].x;
        v.v = polygon.uvs[i].y;
    }
    for (int t = 0; t < triangles; ++t) {
        // Four points give the triangles 0,1,2 and 0,2,3.
        indices_[3 * t] = 0;
        indices_[3 * t + 1] = t + 1;
        indices_[3 * t + 2] = t + 2;
    }
    list_.AddTriangles(texture, vertices_, polygon.count, indices_, 3 * triangles);
}

}  // namespace engine
