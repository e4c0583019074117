#pragma once

namespace engine {

// The size of the drawable area in pixels, kept up to date by the window or headless backend.
class Screen {
public:
    static int Width() { return width_; }
    static int Height() { return height_; }
    static void SetSize(int w, int h) {
        width_ = w;
        height_ = h;
    }

private:
    static inline int width_ = 1920;
    static inline int height_ = 1080;
};

}  // namespace engine
