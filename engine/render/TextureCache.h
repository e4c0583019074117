#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>

namespace engine {

class Texture;

// Every texture drawn from an SVG document that holds pixels, under one byte budget. A texture joins
// when it is drawn and counts its full size from then on, whether it is uploaded to the backend or
// only built into a draw list (headless runs that do not rasterise count the same bytes as a window).
// Going over the budget lets go of the textures drawn longest ago; never of one drawn this frame, as
// it may sit in the frame's draw list. A scene change lets go of everything the new scene left out.
// Main thread only.
class TextureCache {
public:
    // A tablet's share for one app beside others. What Level 0 draws in one frame at 1920x1080 fits well
    // inside, as its full-screen covers are stretched; at this budget it rasterises about 3 % more often
    // than at 64 MB.
    static constexpr size_t kDefaultBudgetBytes = size_t(48) << 20;

    // Called each time a texture is handed out to be drawn this frame.
    static void Drawn(const Texture& texture);
    // Called as a texture dies.
    static void Forget(const Texture& texture);
    // Lets go of every texture not drawn since the given frame.
    static void EvictNotDrawnSince(uint64_t frame);
    // Lets go of every texture.
    static void Clear();

    static size_t BudgetBytes();
    // Takes effect at the next draw.
    static void SetBudgetBytes(size_t bytes);

    // What the textures in the cache hold, and the most they held since the last ResetStatistics.
    static size_t Bytes();
    static size_t PeakBytes();
    static size_t TextureCount();
    // Draws that found their texture in the cache, and those that had to make it again.
    static uint64_t Hits();
    static uint64_t Misses();
    static void ResetStatistics();

    // Seconds the main thread spent rasterising SVGs, or waiting for one rasterised in the background.
    static double RasterisingSeconds();
    static void AddRasterisingSeconds(std::chrono::steady_clock::time_point since);
};

}  // namespace engine
