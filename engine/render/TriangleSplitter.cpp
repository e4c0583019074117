/*
 * Cuts triangles of an indexed list into smaller ones by recursion. Split halves a triangle at the
 * midpoint of its longest edge and calls itself on both halves, appending those that fit to the
 * output.
 */
#include "engine/render/TriangleSplitter.h"

#include <cmath>

namespace engine {
namespace {

Vertex Midpoint(const Vertex& a, const Vertex& b) {
    // Rounds halves up: 10 and 13 give 12. The sum is computed as int, so 255 + 255 + 1 does not
    // wrap.
    auto mid8 = [](uint8_t x, uint8_t y) { return static_cast<uint8_t>((x + y + 1) / 2); };
    Vertex m;
    m.x = (a.x + b.x) * 0.5f;
    m.y = (a.y + b.y) * 0.5f;
    m.r = mid8(a.r, b.r);
    m.g = mid8(a.g, b.g);
    m.b = mid8(a.b, b.b);
    m.a = mid8(a.a, b.a);
    m.u = (a.u + b.u) * 0.5f;
    m.v = (a.v + b.v) * 0.5f;
    return m;
}

float LengthSquared(const Vertex& a, const Vertex& b) {
    float dx = a.x - b.x, dy = a.y - b.y;
    return dx * dx + dy * dy;
}

// Halves the triangle across its longest edge until every edge fits; depth bounds the work for
// degenerate input.
void Split(const Vertex& a, const Vertex& b, const Vertex& c, float maxEdgeSquared, int depth, std::vector<Vertex>& out) {
    float ab = LengthSquared(a, b), bc = LengthSquared(b, c), ca = LengthSquared(c, a);
    float longest = std::fmax(ab, std::fmax(bc, ca));
    // Non-finite lengths are passed on unsplit, as halving would not help. With maxEdge 100, a
    // right triangle with legs of 100 has a longest square of 20000 against 10000, so it is cut
    // once.
    if (longest <= maxEdgeSquared || depth == 0 || !std::isfinite(longest)) {
        out.push_back(a);
        out.push_back(b);
        out.push_back(c);
        return;
    }
    if (longest == ab) {
        Vertex m = Midpoint(a, b);
        // Both halves keep the corner order, and so the winding, of the original.
        Split(a, m, c, maxEdgeSquared, depth - 1, out);
        Split(m, b, c, maxEdgeSquared, depth - 1, out);
    } else if (longest == bc) {
        Vertex m = Midpoint(b, c);
        Split(a, b, m, maxEdgeSquared, depth - 1, out);
        Split(a, m, c, maxEdgeSquared, depth - 1, out);
    } else {
        Vertex m = Midpoint(c, a);
        Split(a, b, m, maxEdgeSquared, depth - 1, out);
        Split(m, b, c, maxEdgeSquared, depth - 1, out);
    }
}

}  // namespace

void SplitLargeTriangles(const Vertex* vertices, const int* indices, int indexCount, float maxEdge,
                         std::vector<Vertex>& out) {
    const float maxEdgeSquared = maxEdge * maxEdge;
    // Leftover indices that do not fill a triangle are ignored. Depth 12 allows at most 4096
    // pieces per triangle.
    for (int i = 0; i + 2 < indexCount; i += 3)
        Split(vertices[indices[i]], vertices[indices[i + 1]], vertices[indices[i + 2]], maxEdgeSquared, 12, out);
}

}  // namespace engine
