#pragma once

#include <vector>

#include "engine/render/Vertex.h"

namespace engine {

// SDL's software rasteriser loses precision on big triangles (textures smear across them), so
// headless frames draw them cut into pieces no longer than maxEdge pixels on any side.
// Appends the triangles of (vertices, indices) to out as a plain triangle list, split where needed;
// colours and texture coordinates are interpolated.
void SplitLargeTriangles(const Vertex* vertices, const int* indices, int indexCount, float maxEdge,
                         std::vector<Vertex>& out);

}  // namespace engine
