#include "engine/render/LineRenderer.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/core/Log.h"
#include "engine/reflect/Reflector.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/scene/GameObject.h"

namespace engine {
namespace {

// Sharp corners would mitre into long spikes; a corner never reaches further than this many
// half widths from its point.
constexpr float kMaxMiter = 4;

glm::vec2 Perpendicular(glm::vec2 d) { return {-d.y, d.x}; }

}  // namespace

void LineRenderer::Reflect(Reflector& r) {
    r.Field("positions", positions_);
    r.Field("useWorldSpace", useWorldSpace_);
    r.Field("width", width_);
    r.Field("color", color_);
    r.Field("sortingOrder", sortingOrder_);
}

void LineRenderer::SetPosition(int index, glm::vec3 position) {
    if (index < 0 || index >= PositionCount()) {
        Log::Error("LineRenderer on '{}': no position {} (it has {})", GetGameObject()->Path(), index, PositionCount());
        return;
    }
    positions_[index] = position;
}

bool LineRenderer::FindDirections() {
    directions_.clear();
    glm::vec2 last(0);
    for (size_t i = 0; i + 1 < points_.size(); ++i) {
        glm::vec2 d = points_[i + 1] - points_[i];
        float length = glm::length(d);
        // A segment of no length keeps the direction of the one before it.
        if (length > 1e-4f) last = d / length;
        directions_.push_back(last);
    }
    auto first = std::find_if(directions_.begin(), directions_.end(), [](glm::vec2 d) { return d != glm::vec2(0); });
    if (first == directions_.end()) return false;
    std::fill(directions_.begin(), first, *first);
    return true;
}

// Half the line's width across point i, turned to bisect the corner there (a mitre).
glm::vec2 LineRenderer::CornerOffset(size_t i, float halfWidth) const {
    glm::vec2 in = directions_[i == 0 ? 0 : i - 1];
    glm::vec2 out = directions_[std::min(i, directions_.size() - 1)];
    glm::vec2 sum = in + out;
    // A line that turns straight back has no mitre; square it off across the incoming segment.
    glm::vec2 normal = Perpendicular(glm::length(sum) > 1e-4f ? glm::normalize(sum) : in);
    return normal * (halfWidth / std::max(glm::dot(normal, Perpendicular(in)), 1.f / kMaxMiter));
}

void LineRenderer::BuildStrip(float halfWidth) {
    Vertex vertex;
    vertex.SetColor(color_);
    vertices_.clear();
    indices_.clear();
    for (size_t i = 0; i < points_.size(); ++i) {
        glm::vec2 offset = CornerOffset(i, halfWidth);
        for (glm::vec2 corner : {points_[i] + offset, points_[i] - offset}) {
            vertex.x = corner.x;
            vertex.y = corner.y;
            vertices_.push_back(vertex);
        }
    }
    for (int i = 0; i + 1 < static_cast<int>(points_.size()); ++i) {
        int a = 2 * i;
        indices_.insert(indices_.end(), {a, a + 1, a + 2, a + 1, a + 3, a + 2});
    }
}

void LineRenderer::Draw(DrawList& list, const Camera& camera, const glm::mat4& worldToScreen) {
    if (positions_.size() < 2 || !(width_ > 0)) return;
    glm::mat4 toScreen = useWorldSpace_ ? worldToScreen : worldToScreen * GetTransform()->LocalToWorld();
    points_.clear();
    for (glm::vec3 p : positions_) points_.push_back(glm::vec2(toScreen * glm::vec4(p, 1)));
    if (!FindDirections()) return;
    BuildStrip(width_ * 0.5f / camera.UnitsPerPixel());
    list.AddTriangles(nullptr, vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
                      static_cast<int>(indices_.size()));
}

}  // namespace engine
