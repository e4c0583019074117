#pragma once

#include <vector>

#include "engine/render/RenderLayer.h"

namespace engine {

class GameObject;
class Renderer;
class World;

// The world's sprite and line renderers, drawn through the main camera in ascending sorting
// order, equal orders in hierarchy order (a parent before its children, earlier siblings first).
// Its layer sort order is 0 and the render system registers it first, so canvases of order 0 and
// above draw over the world and canvases of negative order draw behind it.
class WorldLayer : public RenderLayer {
public:
    explicit WorldLayer(World& world) : world_(world) {}

    int SortOrder() const override { return 0; }
    void Draw(DrawList& list) override;
    void DrawObject(GameObject& object, const glm::mat3& screenTo, DrawList& list) override;

private:
    struct Entry {
        int sortingOrder;
        int hierarchyIndex;
        Renderer* renderer;
    };
    void Collect(const GameObject& object);
    // Draws what Collect gathered, in order, through the main camera and then mapped by screenTo.
    void DrawCollected(DrawList& list, const glm::mat4& screenTo);

    World& world_;
    std::vector<Entry> entries_;  // reused from frame to frame
};

}  // namespace engine
