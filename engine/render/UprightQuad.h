#pragma once

#include <optional>

#include "engine/math/Rect.h"
#include "engine/render/Vertex.h"

namespace engine {

// A quad of the draw list that is an upright rectangle in one colour, with the texture running along
// its sides: a scaled copy of a texture rectangle. A software renderer draws it as a blit, which is
// exact at any size, where triangles would smear or leave hairlines between pieces.
struct UprightQuad {
    // Screen pixels, and the part of the texture (0..1) shown.
    Rect pixels;
    Rect texture;
    // Whether the texture runs right to left, or bottom to top.
    bool flipX = false;
    bool flipY = false;
    Vertex colour;

    // The quad of triangles a b c and a c d given by six indices (as DrawList::AddQuad writes them),
    // when it is one. Float noise far below a pixel still counts as upright.
    static std::optional<UprightQuad> Of(const Vertex* vertices, const int* six);
    // The same quad cut to bounds (pixels); empty when nothing is left.
    std::optional<UprightQuad> ClippedTo(Rect bounds) const;
};

}  // namespace engine
