#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/particles/ParticleGraphic.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "tests/engine/render/RenderTestSupport.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace engine {
namespace {

using ::testing::ElementsAre;

class ParticleGraphicTest : public test::UiTest {
protected:
    // A flat image whose red channel names it in the draw list.
    void Flat(const char* name, int red, glm::vec2 center) {
        MakeImage(name, center, {10, 10})->SetColor({red / 255.f, 0, 0, 1});
    }
    // A still, flat 10-unit particle effect of `count` particles whose red channel is `red`.
    ParticleSystem* Effect(glm::vec2 center, int red, int count) {
        GameObject* go = MakeUi("Fx", center, {0, 0});
        auto* system = go->AddComponent<ParticleSystem>();
        go->AddComponent<ParticleGraphic>();
        system->Stop();
        system->SetRateOverTime(0);
        system->StartSpeed() = 0;
        system->StartSize() = 10;
        system->StartColor() = Color{red / 255.f, 0, 0, 1};
        system->Bursts() = {{0, count}};
        system->Play();
        return system;
    }
    // Two frames: the first frame of an engine lasts no time, so the burst comes out in the second.
    void Frames() {
        Frame();
        Frame();
    }
    // The red channel of each quad in the frame's draw list, in draw order.
    std::vector<int> Reds() {
        Frames();
        std::vector<int> reds;
        const auto& v = render.LastDrawList().Vertices();
        for (size_t i = 0; i < v.size(); i += 4) reds.push_back(v[i].r);
        return reds;
    }
};

TEST_F(ParticleGraphicTest, DrawsBetweenItsSiblingsInHierarchyOrder) {
    Flat("Below", 10, {0, 0});
    Effect({0, 0}, 20, 3);
    Flat("Above", 30, {0, 0});
    EXPECT_THAT(Reds(), ElementsAre(10, 20, 20, 20, 30));
}

TEST_F(ParticleGraphicTest, ParticlesSitAtTheirObjectInCanvasUnitsAndLetThePointerThrough) {
    Effect({100, 50}, 20, 1);
    Frames();
    const auto& v = render.LastDrawList().Vertices();
    ASSERT_EQ(v.size(), 4u);
    // Canvas (100, 50) is screen (1060, 490); the quad is 10 canvas units (pixels here) across.
    float minX = std::min({v[0].x, v[1].x, v[2].x, v[3].x}), maxX = std::max({v[0].x, v[1].x, v[2].x, v[3].x});
    float minY = std::min({v[0].y, v[1].y, v[2].y, v[3].y}), maxY = std::max({v[0].y, v[1].y, v[2].y, v[3].y});
    EXPECT_NEAR((minX + maxX) / 2, 1060, 1e-3f);
    EXPECT_NEAR((minY + maxY) / 2, 490, 1e-3f);
    EXPECT_NEAR(maxX - minX, 10, 1e-3f);
    EXPECT_EQ(HitAt({100, 50}), nullptr);
}

// Particles born in world space carry the object's scale, so their picture is rasterised at the size
// they are drawn, not at the start size taken as world units (a 10-pixel spark once asked for the
// largest texture there is).
TEST_F(ParticleGraphicTest, ItsPictureIsRasterisedAtTheParticlesDrawnSizeInEitherSpace) {
    for (auto space : {ParticleSystem::SimulationSpace::Local, ParticleSystem::SimulationSpace::World}) {
        ParticleSystem* system = Effect({0, 0}, 20, 1);
        system->SetSimulationSpace(space);
        auto* graphic = system->GetGameObject()->GetComponent<ParticleGraphic>();
        graphic->SetSprite(Sprite::FromSvg(test::SolidSvg(64, 64, "#ffffff"), "spark"));
    }
    Frames();
    const auto& commands = render.LastDrawList().Commands();
    ASSERT_EQ(commands.size(), 2u);
    for (const DrawList::Command& command : commands) {
        ASSERT_NE(command.texture, nullptr);
        // 10 canvas units are 10 pixels here; sizes come in steps of about 12% from 8 pixels up.
        EXPECT_GE(command.texture->Width(), 10);
        EXPECT_LE(command.texture->Width(), 12);
    }
}

}  // namespace
}  // namespace engine
