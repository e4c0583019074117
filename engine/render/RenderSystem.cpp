#include "engine/render/RenderSystem.h"

#include <algorithm>
#include <chrono>
#include <utility>

#include "engine/render/Camera.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {
RenderSystem* gCurrentRenderSystem = nullptr;
}

RenderSystem::RenderSystem(World& world) : worldLayer_(world), previous_(gCurrentRenderSystem) { gCurrentRenderSystem = this; }

RenderSystem::~RenderSystem() {
    Sprite::SetPreparingAhead(true);
    if (gCurrentRenderSystem == this) gCurrentRenderSystem = previous_;
}

RenderSystem* RenderSystem::Current() { return gCurrentRenderSystem; }

std::vector<RenderLayer*>& RenderSystem::Layers() {
    static std::vector<RenderLayer*> layers;
    return layers;
}

void RenderSystem::AddLayer(RenderLayer* layer) {
    std::vector<RenderLayer*>& layers = Layers();
    if (!layer || std::find(layers.begin(), layers.end(), layer) != layers.end()) return;
    layers.push_back(layer);
}

void RenderSystem::RemoveLayer(RenderLayer* layer) { std::erase(Layers(), layer); }

// Insertion sort: stable, allocation-free, and fast for the handful of layers a frame has.
// Sort orders may change between frames (a canvas's sorting order), so this runs every frame.
// The world comes first, so it draws below the layers that share its order.
void RenderSystem::SortLayers() {
    drawOrder_.assign(1, &worldLayer_);
    drawOrder_.insert(drawOrder_.end(), Layers().begin(), Layers().end());
    for (size_t i = 1; i < drawOrder_.size(); ++i) {
        RenderLayer* layer = drawOrder_[i];
        int order = layer->SortOrder();
        size_t j = i;
        for (; j > 0 && drawOrder_[j - 1]->SortOrder() > order; --j) drawOrder_[j] = drawOrder_[j - 1];
        drawOrder_[j] = layer;
    }
}

void RenderSystem::DrawObject(GameObject& object, const glm::mat3& screenTo, DrawList& list) {
    SortLayers();
    for (RenderLayer* layer : drawOrder_) layer->DrawObject(object, screenTo, list);
}

void RenderSystem::AfterNextDraw(std::function<void(RenderBackend&)> then) { afterDraw_.push_back(std::move(then)); }

void RenderSystem::RunAfterDraw() {
    if (afterDraw_.empty()) return;
    // What they ask for runs after the next frame, not this one.
    std::vector<std::function<void(RenderBackend&)>> now = std::exchange(afterDraw_, {});
    for (auto& then : now) then(*backend_);
}

void RenderSystem::LetGoOfUploads() const {
    for (const DrawList::Command& command : list_.Commands())
        if (command.texture) command.texture->Evict();
}

void RenderSystem::Render() {
    list_.Clear();
    SortLayers();
    // Pixels made ahead for frames that are never drawn would only take memory.
    Sprite::SetPreparingAhead(rasterise_ && backend_);
    for (RenderLayer* layer : drawOrder_) layer->Draw(list_);
    lastDrawSeconds_ = 0;
    // A frame someone waits to read is drawn even where frames are otherwise only built.
    if ((!rasterise_ && afterDraw_.empty()) || !backend_) return;
    auto start = std::chrono::steady_clock::now();
    Camera* camera = Camera::Main();
    backend_->Begin(camera ? camera->BackgroundColor() : Color::Black());
    backend_->Submit(list_);
    bool onlyRead = !rasterise_;
    RunAfterDraw();
    backend_->Present();
    // Frames around it are never drawn: its pictures would only sit in the backend.
    if (onlyRead) LetGoOfUploads();
    lastDrawSeconds_ = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace engine
