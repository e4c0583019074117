#pragma once

#include <vector>

#include "engine/math/Rect.h"
#include "engine/render/Vertex.h"

namespace engine {

class Texture;

// The frame's triangles in screen pixels, in draw order. Consecutive triangles with the same texture
// and clip rectangle merge into one command, so each command is one draw call. Storage is reused
// from frame to frame: no allocation once warm.
class DrawList {
public:
    struct Command {
        const Texture* texture = nullptr;  // null: untextured
        int firstIndex = 0;
        int indexCount = 0;
        int clip = -1;  // index into Clips(), -1: none
    };

    void Clear();
    // Adds indexed triangles; indices are relative to the given vertices.
    void AddTriangles(const Texture* texture, const Vertex* vertices, int vertexCount, const int* indices, int indexCount);
    // Adds a quad given in order top-left, top-right, bottom-right, bottom-left.
    void AddQuad(const Texture* texture, const Vertex* four);

    // Clipping to a screen rectangle (pixels, y down); nested clips intersect.
    void PushClip(Rect screenRect);
    void PopClip();

    const std::vector<Vertex>& Vertices() const { return vertices_; }
    const std::vector<int>& Indices() const { return indices_; }
    const std::vector<Command>& Commands() const { return commands_; }
    const std::vector<Rect>& Clips() const { return clips_; }
    int DrawCallCount() const { return static_cast<int>(commands_.size()); }

private:
    // Two clip indices clip the same way when both are none or both name equal rectangles.
    bool SameClip(int a, int b) const;

    std::vector<Vertex> vertices_;
    std::vector<int> indices_;
    std::vector<Command> commands_;
    std::vector<Rect> clips_;
    std::vector<int> clipStack_;
};

}  // namespace engine
