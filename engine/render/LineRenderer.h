#pragma once

#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/render/Renderer.h"
#include "engine/render/Vertex.h"

namespace engine {

// Draws a polyline of even width through its positions: world points, or points in the
// transform's local space when not using world space. Corners are mitred; ends are square.
class LineRenderer : public Renderer {
public:
    static constexpr const char* kTypeName = "LineRenderer";
    const char* TypeName() const override { return kTypeName; }
    void Reflect(Reflector& r) override;

    const std::vector<glm::vec3>& Positions() const { return positions_; }
    void SetPositions(std::vector<glm::vec3> positions) { positions_ = std::move(positions); }
    int PositionCount() const { return static_cast<int>(positions_.size()); }
    // Out-of-range indices are logged and ignored.
    void SetPosition(int index, glm::vec3 position);
    bool UseWorldSpace() const { return useWorldSpace_; }
    void SetUseWorldSpace(bool world) { useWorldSpace_ = world; }
    // World units.
    float Width() const { return width_; }
    void SetWidth(float w) { width_ = w; }

    void Draw(DrawList& list, const Camera& camera, const glm::mat4& worldToScreen) override;

private:
    // Fills directions_ with each segment's screen direction; false when the line has no length.
    bool FindDirections();
    glm::vec2 CornerOffset(size_t i, float halfWidth) const;
    // Fills vertices_ and indices_ with the strip through points_, halfWidth pixels to each side.
    void BuildStrip(float halfWidth);

    std::vector<glm::vec3> positions_;
    bool useWorldSpace_ = true;
    float width_ = 0.1f;
    // Per-draw scratch, kept so drawing does not allocate once warm.
    std::vector<glm::vec2> points_;
    std::vector<glm::vec2> directions_;
    std::vector<Vertex> vertices_;
    std::vector<int> indices_;
};

}  // namespace engine
