/*
 * Checks that pictures a scene may show later are rasterised by a worker before they are needed,
 * at the size they will be drawn. The fixture builds objects that are hidden, shrunk or idle and
 * notes the expected pixel size of each. Tests then call PicturesAhead::Prepare, wait for the
 * worker and ask each sprite for a texture of that size. The texture cache and the preparer are
 * static, so the fixture resets them around each test.
 */
#include <future>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Worker.h"
#include "engine/particles/ParticleGraphic.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/runtime/PicturesAhead.h"
#include "tests/engine/render/RenderTestSupport.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace engine {
namespace {

// The scene's objects, shown or not, each with its own picture; one canvas unit is one pixel and a
// world unit is 100 pixels (orthographic size 5.4 on 1080 rows).
class PicturesAheadTest : public test::UiTest {
protected:
    struct Case {
        std::string name;
        std::shared_ptr<Sprite> sprite;
        glm::vec2 pixels;
    };

    PicturesAheadTest() {
        TextureCache::Clear();
        Image* hidden = MakeImage("Hidden", {0, 0}, {200, 100});
        hidden->SetSprite(Picture());
        hidden->GetGameObject()->SetActive(false);
        cases.push_back({"a switched-off image at its rect", hidden->GetSprite(), {200, 100}});

        Image* popIn = MakeImage("Pop-in", {0, 0}, {300, 150});
        popIn->SetSprite(Picture());
        popIn->GetGameObject()->GetTransform()->SetLocalScale({0, 0, 0});
        cases.push_back({"an image shrunk to nothing at its full size", popIn->GetSprite(), {300, 150}});

        GameObject* thing = world().CreateGameObject("Thing");
        thing->GetTransform()->SetLocalScale({2, 2, 1});
        auto* renderer = thing->AddComponent<SpriteRenderer>();
        renderer->SetSprite(Picture());
        thing->SetActive(false);
        // The 120 by 60 picture at scale 2 gives 240 by 120 pixels.
        cases.push_back({"a world sprite at its scale", renderer->GetSprite(), {240, 120}});

        GameObject* fx = MakeUi("Fx", {0, 0}, {0, 0});
        auto* system = fx->AddComponent<ParticleSystem>();
        system->Stop();
        system->StartSize() = 40;
        auto* graphic = fx->AddComponent<ParticleGraphic>();
        graphic->SetSprite(Picture());
        cases.push_back({"an effect not playing at its particles' size", graphic->GetSprite(), {40, 40}});
        // The canvas fits itself to the screen on the first frame.
        Frame();
        // Frames without a backend are never drawn, so nothing would be made ahead for them.
        Sprite::SetPreparingAhead(true);
    }
    ~PicturesAheadTest() override {
        Sprite::Preparer().Stop();
        // The budget is static, so the zero set by one test must not reach the next.
        TextureCache::SetBudgetBytes(TextureCache::kDefaultBudgetBytes);
        TextureCache::Clear();
    }

    // The natural 120 by 60 matches none of the expected sizes, so a texture made without regard
    // to the scene would fail the width checks.
    static std::shared_ptr<Sprite> Picture() { return Sprite::FromSvg(test::SolidSvg(120, 60, "#00ff00"), "picture"); }

    static void WaitForTheWorker() {
        std::promise<void> reached;
        std::future<void> done = reached.get_future();
        // Posted after the preparing jobs, so once it has run they are done, as long as the worker
        // keeps posting order. ASSERT_TRUE leaves only this helper, which also skips a wait that
        // nothing would end.
        ASSERT_TRUE(Sprite::Preparer().Post([&reached] { reached.set_value(); }));
        done.wait();
    }

    std::vector<Case> cases;
};

TEST_F(PicturesAheadTest, EveryPictureTheSceneMayShowIsMadeAheadAtItsDrawnSize) {
    PicturesAhead::Prepare(world());
    WaitForTheWorker();
    double before = Sprite::RasterisingSeconds();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Texture* texture = c.sprite->TextureForSize(c.pixels.x, c.pixels.y);
        ASSERT_NE(texture, nullptr);
        EXPECT_TRUE(texture->Ready());
        EXPECT_GE(texture->Width(), int(c.pixels.x));
        // Up to 15 percent of extra width is allowed: a 200 pixel picture may be 200 to 230 wide.
        EXPECT_LE(texture->Width(), int(c.pixels.x * 1.15f));
        EXPECT_EQ(test::Unpack(texture->Pixels()[0]), test::kGreen);
    }
    // The first reading was taken after the worker had finished, so an unchanged total means the
    // loop rasterised nothing itself.
    EXPECT_EQ(Sprite::RasterisingSeconds(), before);
}

TEST_F(PicturesAheadTest, NothingIsMadeAheadOnceTheCacheIsFull) {
    TextureCache::SetBudgetBytes(0);
    PicturesAhead::Prepare(world());
    WaitForTheWorker();
    // A texture object is still returned, but it is not ready.
    for (const Case& c : cases) EXPECT_FALSE(c.sprite->TextureForSize(c.pixels.x, c.pixels.y)->Ready()) << c.name;
}

}  // namespace
}  // namespace engine
