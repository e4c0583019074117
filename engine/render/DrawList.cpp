/*
 * Gathers triangles into shared vertex and index arrays and cuts them into commands by texture and
 * clip. PushClip and PopClip set the clip that later AddTriangles calls record, and AddQuad goes
 * through AddTriangles. Clear also drops clips still open, so the next frame starts unclipped.
 */
#include "engine/render/DrawList.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {
void DrawList::Clear() {
    vertices_.clear();
    indices_.clear();
    commands_.clear();
    clips_.clear();
    clipStack_.clear();
}

bool DrawList::SameClip(int a, int b) const { return a == b || (a >= 0 && b >= 0 && clips_[a] == clips_[b]); }

void DrawList::AddTriangles(const Texture* texture, const Vertex* vertices, int vertexCount, const int* indices,
                            int indexCount) {
    if (indexCount <= 0 || vertexCount <= 0) return;
    if (indexCount % 3 != 0) {
        Log::Error("Draw list: {} indices do not make whole triangles; skipped", indexCount);
        return;
    }
    // All indices are checked before anything is appended, so a rejected call leaves the list
    // unchanged.
    for (int i = 0; i < indexCount; ++i) {
        if (indices[i] >= 0 && indices[i] < vertexCount) continue;
        Log::Error("Draw list: index {} is outside the {} vertices given; skipped", indices[i], vertexCount);
        return;
    }
    int clip = clipStack_.empty() ? -1 : clipStack_.back();
    // Only the last command may grow; joining an earlier one would change the draw order.
    bool merges = !commands_.empty() && commands_.back().texture == texture && SameClip(commands_.back().clip, clip);
    if (!merges) commands_.push_back({texture, static_cast<int>(indices_.size()), 0, clip});
    int base = static_cast<int>(vertices_.size());
    vertices_.insert(vertices_.end(), vertices, vertices + vertexCount);
    // Indices become absolute: with 4 vertices already stored, a quad's 0, 1, 2, 0, 2, 3 become 4,
    // 5, 6, 4, 6, 7.
    for (int i = 0; i < indexCount; ++i) indices_.push_back(base + indices[i]);
    commands_.back().indexCount += indexCount;
}

void DrawList::AddQuad(const Texture* texture, const Vertex* four) {
    static constexpr int kQuadIndices[6] = {0, 1, 2, 0, 2, 3};
    AddTriangles(texture, four, 4, kQuadIndices, 6);
}

void DrawList::PushClip(Rect screenRect) {
    Rect clip = clipStack_.empty() ? screenRect : Intersect(clips_[clipStack_.back()], screenRect);
    clips_.push_back(clip);
    clipStack_.push_back(static_cast<int>(clips_.size()) - 1);
}

void DrawList::PopClip() {
    if (clipStack_.empty()) {
        Log::Error("Draw list: PopClip without a matching PushClip");
        return;
    }
    // The rectangle stays in clips_, since recorded commands refer to it by index.
    clipStack_.pop_back();
}

}  // namespace engine
