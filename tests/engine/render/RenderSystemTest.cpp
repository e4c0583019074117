/*
 * Runs whole engine frames and checks what the render system makes of them: the order of layers,
 * the clear colour, the draw-call count and which system is current. A backend that only notes its
 * calls takes the place of real drawing. Marker layers draw with a texture of their own, so the
 * textures in the last draw list, read in sequence, tell who drew when. Layers are registered by
 * address and live on the test's stack, so a test removes those it added before they go out of
 * scope.
 */
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderLayer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "tests/engine/render/RenderTestSupport.h"

namespace engine {
namespace {

// Remembers what the render system handed it.
class RecordingBackend : public RenderBackend {
public:
    void Begin(Color clear) override {
        began = true;
        clearColor = clear;
    }
    void Submit(const DrawList& list) override { submittedCommands = list.DrawCallCount(); }
    void Present() override { presented = true; }
    glm::ivec2 OutputSize() const override { return {1920, 1080}; }
    bool ReadPixels(std::vector<uint32_t>&, int&, int&) override { return false; }
    bool SavePng(const std::string&) override { return false; }
    void ReleaseTexture(const Texture&) override {}

    bool began = false;
    bool presented = false;
    Color clearColor = Color::Clear();
    // -1 means that nothing was submitted yet, which differs from an empty list submitted with 0
    // commands.
    int submittedCommands = -1;
};

// A layer that draws one quad with its own texture, so the draw list shows where it went.
class MarkerLayer : public RenderLayer {
public:
    explicit MarkerLayer(int order) : order(order) {}
    int SortOrder() const override { return order; }
    void Draw(DrawList& list) override {
        // Where the quad lies does not matter; the tests look only at its texture and at the
        // number of commands.
        Vertex v[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        list.AddQuad(&marker, v);
    }

    // Public, so that a test can change it between two frames.
    int order;
    Texture marker{1, 1, {0xffffffffu}};
};

class RenderSystemTest : public ::testing::Test {
protected:
    RenderSystemTest() {
        render.SetBackend(&backend);
        engine.AddSystem(&render);
    }

    // Gives one entry per draw command, in drawing order. Textures are compared by address, so two
    // layers are told apart although their pixels are the same.
    std::vector<const Texture*> DrawnTextures() const {
        std::vector<const Texture*> textures;
        for (const auto& command : render.LastDrawList().Commands()) textures.push_back(command.texture);
        return textures;
    }

    // Declared before render, whose initialiser takes this engine's world.
    Engine engine;
    RenderSystem render{engine.GetWorld()};
    RecordingBackend backend;
};

TEST_F(RenderSystemTest, LayersDrawInAscendingOrderWithTheWorldAtZeroBeforeLaterLayersOfZero) {
    GameObject* cam = engine.GetWorld().CreateGameObject("Camera");
    cam->AddComponent<Camera>();
    auto* sprite = engine.GetWorld().CreateGameObject("Sprite")->AddComponent<SpriteRenderer>();
    sprite->SetSprite(Sprite::FromSvg(test::SolidSvg(100, 100, "#fff"), "white"));
    const Texture* world = sprite->GetSprite()->TextureForSize(100, 100);

    // Added as 5, -1, 0, 5 and expected as -1, the world, 0, 5, 5. Equal orders keep the sequence
    // in which they were added, so top comes before alsoTop, and the world's sprites come before a
    // layer that is also at 0.
    MarkerLayer top(5), behind(-1), sameAsWorld(0), alsoTop(5);
    for (MarkerLayer* layer : {&top, &behind, &sameAsWorld, &alsoTop}) render.AddLayer(layer);
    // Adding it again must neither draw it twice nor move it behind alsoTop.
    render.AddLayer(&top);  // twice: no effect
    engine.Frame(0.016f);
    EXPECT_THAT(DrawnTextures(),
                ::testing::ElementsAre(&behind.marker, world, &sameAsWorld.marker, &top.marker, &alsoTop.marker));

    // Orders are read every frame.
    behind.order = 10;
    render.RemoveLayer(&top);
    engine.Frame(0.016f);
    EXPECT_THAT(DrawnTextures(), ::testing::ElementsAre(world, &sameAsWorld.marker, &alsoTop.marker, &behind.marker));
    for (MarkerLayer* layer : {&behind, &sameAsWorld, &alsoTop}) render.RemoveLayer(layer);
}

// Without a camera the frame is still begun, with black; once there is a camera, its colour is
// taken in the next frame.
TEST_F(RenderSystemTest, TheMainCamerasBackgroundIsTheClearColour) {
    engine.Frame(0.016f);
    EXPECT_EQ(backend.clearColor, Color::Black()) << "no camera";
    Camera* camera = engine.GetWorld().CreateGameObject("Camera")->AddComponent<Camera>();
    camera->SetBackgroundColor(Color::Hex(0x336699));
    engine.Frame(0.016f);
    EXPECT_EQ(backend.clearColor, Color::Hex(0x336699));
    EXPECT_TRUE(backend.presented);
}

// The count comes from the built draw list, so it is 2 although the backend was not even begun.
// The two markers use different textures and so cannot share a command.
TEST_F(RenderSystemTest, FramesAreBuiltAndCountedButNotRasterisedWhileRasterisingIsOff) {
    MarkerLayer a(1), b(2);
    render.AddLayer(&a);
    render.AddLayer(&b);
    render.SetRasterise(false);
    engine.Frame(0.016f);
    EXPECT_FALSE(backend.began);
    EXPECT_EQ(render.DrawCallCount(), 2);

    render.SetRasterise(true);
    engine.Frame(0.016f);
    EXPECT_TRUE(backend.began);
    EXPECT_EQ(backend.submittedCommands, 2);
    render.RemoveLayer(&a);
    render.RemoveLayer(&b);
}

// When the inner system ends, the outer one becomes current again, so destroying a system must not
// simply leave Current() empty while another lives.
TEST_F(RenderSystemTest, CurrentIsTheNewestLiveSystem) {
    EXPECT_EQ(RenderSystem::Current(), &render);
    {
        RenderSystem inner(engine.GetWorld());
        EXPECT_EQ(RenderSystem::Current(), &inner);
    }
    EXPECT_EQ(RenderSystem::Current(), &render);
}

TEST_F(RenderSystemTest, WithoutABackendFramesAreStillBuilt) {
    render.SetBackend(nullptr);
    MarkerLayer a(1);
    render.AddLayer(&a);
    engine.Frame(0.016f);
    EXPECT_EQ(render.DrawCallCount(), 1);
    render.RemoveLayer(&a);
}

// AddLayer is static and the list of layers does not belong to one system: a layer registered
// early waits there until a system draws.
TEST(RenderSystemLayersTest, ALayerAddedBeforeAnyRenderSystemIsDrawnByTheNextOne) {
    Engine engine;
    MarkerLayer early(1);
    RenderSystem::AddLayer(&early);
    RenderSystem render(engine.GetWorld());
    engine.AddSystem(&render);
    engine.Frame(0.016f);
    EXPECT_EQ(render.DrawCallCount(), 1);
    RenderSystem::RemoveLayer(&early);
    engine.Frame(0.016f);
    EXPECT_EQ(render.DrawCallCount(), 0);
    // render is declared after engine and so is destroyed first; the engine must not be left
    // holding its address.
    engine.RemoveSystem(&render);
}

}  // namespace
}  // namespace engine
