#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/sdl/SdlRenderBackend.h"

namespace engine::test {

// An SVG of the given size (SVG units) filled with one colour, e.g. "#ff0000".
inline std::string SolidSvg(float width, float height, const std::string& fill) {
    return fmt::format(R"(<svg xmlns="http://www.w3.org/2000/svg" width="{0}" height="{1}">)"
                       R"(<rect width="{0}" height="{1}" fill="{2}"/></svg>)",
                       width, height, fill);
}

// Left half one colour, right half another.
inline std::string SplitSvg(float width, float height, const std::string& left, const std::string& right) {
    return fmt::format(
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="{0}" height="{1}">)"
        R"(<rect width="{2}" height="{1}" fill="{3}"/><rect x="{2}" width="{2}" height="{1}" fill="{4}"/>)"
        R"(</svg>)",
        width, height, width / 2, left, right);
}

// Top half one colour, bottom half another.
inline std::string StackedSvg(float width, float height, const std::string& top, const std::string& bottom) {
    return fmt::format(
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="{0}" height="{1}">)"
        R"(<rect width="{0}" height="{2}" fill="{3}"/><rect y="{2}" width="{0}" height="{2}" fill="{4}"/>)"
        R"(</svg>)",
        width, height, height / 2, top, bottom);
}

struct Rgba {
    uint8_t r, g, b, a;
    bool operator==(const Rgba&) const = default;
};

inline Rgba Unpack(uint32_t pixel) {
    return {uint8_t(pixel & 0xff), uint8_t((pixel >> 8) & 0xff), uint8_t((pixel >> 16) & 0xff), uint8_t(pixel >> 24)};
}

// The backend's current frame, read back once.
class Frame {
public:
    explicit Frame(RenderBackend& backend) { ok_ = backend.ReadPixels(pixels_, width_, height_); }
    bool Ok() const { return ok_; }
    Rgba At(int x, int y) const { return Unpack(pixels_[size_t(y) * size_t(width_) + size_t(x)]); }
    int Width() const { return width_; }
    int Height() const { return height_; }

private:
    std::vector<uint32_t> pixels_;
    int width_ = 0;
    int height_ = 0;
    bool ok_ = false;
};

inline void PrintTo(const Rgba& c, std::ostream* os) { *os << fmt::format("rgba({}, {}, {}, {})", c.r, c.g, c.b, c.a); }

constexpr Rgba kRed{255, 0, 0, 255};
constexpr Rgba kBlue{0, 0, 255, 255};
constexpr Rgba kGreen{0, 255, 0, 255};
constexpr Rgba kBlack{0, 0, 0, 255};

// A world drawn headless at 200 x 100 pixels by a camera at the origin of orthographic size 5,
// so one world unit is 10 pixels and world (0, 0) is pixel (100, 50). The background is black.
class HeadlessWorldTest : public ::testing::Test {
protected:
    static constexpr int kWidth = 200;
    static constexpr int kHeight = 100;

    HeadlessWorldTest() {
        Screen::SetSize(kWidth, kHeight);
        render.SetBackend(backend.get());
        engine.AddSystem(&render);
        GameObject* go = engine.GetWorld().CreateGameObject("Main Camera");
        go->GetTransform()->SetPosition({0, 0, -10});
        camera = go->AddComponent<Camera>();
        camera->SetOrthographicSize(5);
        camera->SetBackgroundColor(Color::Black());
    }
    ~HeadlessWorldTest() override { Screen::SetSize(1920, 1080); }

    GameObject* Make(const char* name, glm::vec3 position = {0, 0, 0}, Transform* parent = nullptr) {
        GameObject* go = engine.GetWorld().CreateGameObject(name, parent);
        go->GetTransform()->SetPosition(position);
        return go;
    }
    // Runs one frame and reads back what it drew.
    Frame Draw() {
        engine.Frame(0.016f);
        return Frame(*backend);
    }

    Engine engine;
    RenderSystem render{engine.GetWorld()};
    std::unique_ptr<SdlRenderBackend> backend = SdlRenderBackend::Headless(kWidth, kHeight);
    Camera* camera = nullptr;
};

}  // namespace engine::test
