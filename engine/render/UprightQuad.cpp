#include "engine/render/UprightQuad.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr float kPixelNoise = 1e-3f;
constexpr float kTexelNoise = 1e-5f;

bool Near(float p, float q, float noise) { return std::fabs(p - q) <= noise; }

// Along a column the texture's u stays; along a row its v.
bool Column(const Vertex& p, const Vertex& q) { return Near(p.x, q.x, kPixelNoise) && Near(p.u, q.u, kTexelNoise); }
bool Row(const Vertex& p, const Vertex& q) { return Near(p.y, q.y, kPixelNoise) && Near(p.v, q.v, kTexelNoise); }

bool SameColour(const Vertex& a, const Vertex& b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

bool InTexture(const Vertex& v) { return v.u >= 0 && v.u <= 1 && v.v >= 0 && v.v <= 1; }

// One axis of the span from p0 (texture t0) to p1 (t1) cut to [low, high]: false when nothing is left.
bool Cut(float& p0, float& p1, float& t0, float& t1, float low, float high) {
    float from = p0, to = p1, tFrom = t0, tTo = t1;
    auto at = [&](float p) { return from == to ? tFrom : tFrom + (tTo - tFrom) * (p - from) / (to - from); };
    p0 = std::clamp(from, low, high);
    p1 = std::clamp(to, low, high);
    t0 = at(p0);
    t1 = at(p1);
    return p0 != p1;
}

}  // namespace

std::optional<UprightQuad> UprightQuad::Of(const Vertex* vertices, const int* six) {
    if (six[3] != six[0] || six[4] != six[2]) return std::nullopt;
    const Vertex &a = vertices[six[0]], &b = vertices[six[1]], &c = vertices[six[2]], &d = vertices[six[5]];
    bool upright = (Column(a, b) && Row(b, c) && Column(c, d) && Row(d, a)) ||
                   (Row(a, b) && Column(b, c) && Row(c, d) && Column(d, a));
    if (!upright || !SameColour(a, b) || !SameColour(a, c) || !SameColour(a, d)) return std::nullopt;
    if (!InTexture(a) || !InTexture(b) || !InTexture(c) || !InTexture(d)) return std::nullopt;
    // a and c are opposite corners; along each axis the texture follows the position.
    UprightQuad quad;
    quad.pixels = {std::min(a.x, c.x), std::min(a.y, c.y), std::fabs(c.x - a.x), std::fabs(c.y - a.y)};
    quad.flipX = (c.x - a.x) * (c.u - a.u) < 0;
    quad.flipY = (c.y - a.y) * (c.v - a.v) < 0;
    quad.texture = {std::min(a.u, c.u), std::min(a.v, c.v), std::fabs(c.u - a.u), std::fabs(c.v - a.v)};
    quad.colour = a;
    return quad;
}

std::optional<UprightQuad> UprightQuad::ClippedTo(Rect bounds) const {
    // Left to right in pixels; the texture runs along, either way.
    float x0 = pixels.x, x1 = pixels.x + pixels.width, y0 = pixels.y, y1 = pixels.y + pixels.height;
    float u0 = flipX ? texture.x + texture.width : texture.x, u1 = flipX ? texture.x : texture.x + texture.width;
    float v0 = flipY ? texture.y + texture.height : texture.y, v1 = flipY ? texture.y : texture.y + texture.height;
    if (!Cut(x0, x1, u0, u1, bounds.x, bounds.x + bounds.width)) return std::nullopt;
    if (!Cut(y0, y1, v0, v1, bounds.y, bounds.y + bounds.height)) return std::nullopt;
    UprightQuad cut = *this;
    cut.pixels = {x0, y0, x1 - x0, y1 - y0};
    cut.texture = {std::min(u0, u1), std::min(v0, v1), std::fabs(u1 - u0), std::fabs(v1 - v0)};
    return cut;
}

}  // namespace engine
