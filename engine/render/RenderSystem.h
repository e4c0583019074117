#pragma once

#include <functional>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/render/DrawList.h"
#include "engine/render/WorldLayer.h"

namespace engine {

class GameObject;
class RenderBackend;
class RenderLayer;
class World;

// Builds each frame's draw list from its layers (the world first, then canvases and overlays, in
// ascending sort order; equal orders keep registration order) and hands it to the backend. The
// list is built every frame, so draw calls are counted even when rasterisation is off.
class RenderSystem : public EngineSystem {
public:
    explicit RenderSystem(World& world);
    ~RenderSystem() override;
    RenderSystem(const RenderSystem&) = delete;
    RenderSystem& operator=(const RenderSystem&) = delete;

    // The most recently created render system that is still alive.
    static RenderSystem* Current();

    // Not owned; null draws nowhere.
    void SetBackend(RenderBackend* backend) { backend_ = backend; }
    RenderBackend* Backend() const { return backend_; }

    // Layers are not owned and must be removed before they die. Adding one twice has no effect.
    // The list is the program's, not one system's, so a layer may join before any render system exists.
    static void AddLayer(RenderLayer* layer);
    static void RemoveLayer(RenderLayer* layer);

    // While off, frames are built but not rasterised (headless runs turn it on for the frames they
    // capture). On by default.
    void SetRasterise(bool rasterise) { rasterise_ = rasterise; }
    bool Rasterises() const { return rasterise_; }

    // Draw calls in the last frame built.
    int DrawCallCount() const { return list_.DrawCallCount(); }
    const DrawList& LastDrawList() const { return list_; }
    // Seconds the backend took to draw the last frame (0 when it was not rasterised), SVGs rasterised
    // on their first upload included.
    double LastDrawSeconds() const { return lastDrawSeconds_; }

    // Builds the frame's draw list and, when rasterising, draws it with the main camera's
    // background colour (black without a camera) as the clear colour.
    void Render() override;
    // Appends what every layer draws of one object and everything under it, in the frame's layer
    // order, each screen point mapped by screenTo (see RenderLayer::DrawObject). Nothing is rasterised.
    void DrawObject(GameObject& object, const glm::mat3& screenTo, DrawList& list);
    // Runs then with the backend once the next frame is drawn and before it is shown, on the main
    // thread: a frame's pixels can be read there. Asked while a frame is being made (by a behaviour, a
    // routine or a tween), it runs in that frame, which is drawn even while rasterising is off. Each
    // runs once; none run while there is no backend.
    void AfterNextDraw(std::function<void(RenderBackend&)> then);

private:
    void SortLayers();
    void RunAfterDraw();
    void LetGoOfUploads() const;

    // Every added layer, in registration order.
    static std::vector<RenderLayer*>& Layers();

    WorldLayer worldLayer_;
    std::vector<RenderLayer*> drawOrder_;  // this frame's order, reused
    DrawList list_;
    std::vector<std::function<void(RenderBackend&)>> afterDraw_;
    RenderBackend* backend_ = nullptr;
    bool rasterise_ = true;
    double lastDrawSeconds_ = 0;
    RenderSystem* previous_ = nullptr;
};

}  // namespace engine
