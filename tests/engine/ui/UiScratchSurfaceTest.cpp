#include <vector>

#include <gtest/gtest.h>

#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/ScratchSurface.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace engine {
namespace {

// A 200 x 100 surface centred on the canvas with a 20-unit brush: a full-width stroke through the
// middle covers a band of 20 / 100 of its height.
class UiScratchSurfaceTest : public test::UiTest {
protected:
    UiScratchSurfaceTest() {
        surface = MakeUi("Card", {0, 0}, {200, 100})->AddComponent<ScratchSurface>();
        surface->SetBrushSize(20);
        surface->OnErasedFractionChanged().AddListener([this](float f) { reported.push_back(f); });
    }
    void StrokeAcross() {
        surface->StrokeTo({-100, 0});
        surface->StrokeTo({100, 0});
        surface->EndStroke();
    }
    // Alpha 0..1 of the drawn mask under a canvas point of the surface.
    float AlphaAt(glm::vec2 local) {
        const Texture* t = surface->SurfaceTexture();
        return t->AlphaAt(int((local.x + 100) / 200 * t->Width()), int((50 - local.y) / 100 * t->Height()));
    }
    // Press, drag in one move and release through the event system, each in its own frame.
    void DragAcross(glm::vec2 from, glm::vec2 to) {
        events.QueuePointerDown(ScreenOf(from));
        Frame();
        events.QueuePointerMove(ScreenOf(to));
        Frame();
        events.QueuePointerUp(ScreenOf(to));
        Frame();
    }

    ScratchSurface* surface = nullptr;
    std::vector<float> reported;
};

TEST_F(UiScratchSurfaceTest, AStrokeErasesItsBandAndReportsTheFraction) {
    EXPECT_FLOAT_EQ(surface->ErasedFraction(), 0);
    StrokeAcross();
    EXPECT_NEAR(surface->ErasedFraction(), 0.2f, 0.015f);
    ASSERT_EQ(reported.size(), 2u) << "the first dab and the segment from it";
    EXPECT_FLOAT_EQ(reported.back(), surface->ErasedFraction());
    EXPECT_FLOAT_EQ(AlphaAt({0, 0}), 0);
    EXPECT_FLOAT_EQ(AlphaAt({0, 8}), 0);
    EXPECT_FLOAT_EQ(AlphaAt({0, 13}), 1) << "outside the brush";
    StrokeAcross();
    EXPECT_EQ(reported.size(), 2u) << "stroking erased texels changes nothing";
}

TEST_F(UiScratchSurfaceTest, FillClearAndRestoreMode) {
    surface->Fill();
    EXPECT_FLOAT_EQ(surface->ErasedFraction(), 1);
    EXPECT_FLOAT_EQ(AlphaAt({50, 30}), 0);
    surface->SetMode(ScratchSurface::Mode::Restore);
    StrokeAcross();
    EXPECT_NEAR(surface->ErasedFraction(), 0.8f, 0.015f);
    EXPECT_FLOAT_EQ(AlphaAt({0, 0}), 1);
    EXPECT_FLOAT_EQ(AlphaAt({50, 30}), 0);
    surface->Clear();
    EXPECT_FLOAT_EQ(surface->ErasedFraction(), 0);
    EXPECT_FLOAT_EQ(AlphaAt({50, 30}), 1);
    surface->Clear();
    // Fill, the stroke's dab and segment, the first Clear; the second Clear changes nothing.
    ASSERT_EQ(reported.size(), 4u);
    EXPECT_FLOAT_EQ(reported[0], 1);
    EXPECT_FLOAT_EQ(reported[3], 0);
}

TEST_F(UiScratchSurfaceTest, StrokesOutsideTheSurfaceOrWithoutABrushChangeNothing) {
    surface->StrokeTo({150, 0});
    surface->StrokeTo({300, 80});
    surface->EndStroke();
    surface->SetBrushSize(0);
    StrokeAcross();
    EXPECT_FLOAT_EQ(surface->ErasedFraction(), 0);
    EXPECT_TRUE(reported.empty());
}

// The pointer's press and one long move are joined by a straight stroke, mapped to the surface
// through its canvas or through a camera it is given.
TEST_F(UiScratchSurfaceTest, PointerDragsStrokeBetweenSamplesUnlessInputIsOff) {
    struct Case {
        bool viaCamera;
        bool inputEnabled;
    };
    for (Case c : {Case{false, true}, Case{true, true}, Case{false, false}}) {
        surface->Clear();
        surface->SetCamera(c.viaCamera ? camera : nullptr);
        surface->SetInputEnabled(c.inputEnabled);
        DragAcross({-80, 0}, {80, 0});
        SCOPED_TRACE(c.viaCamera ? "camera" : c.inputEnabled ? "canvas" : "input off");
        if (!c.inputEnabled) {
            EXPECT_FLOAT_EQ(surface->ErasedFraction(), 0);
            continue;
        }
        // A 160-unit capsule of diameter 20 over 20000 square units.
        EXPECT_NEAR(surface->ErasedFraction(), (160 * 20 + 3.14159f * 100) / 20000, 0.015f);
        EXPECT_FLOAT_EQ(AlphaAt({0, 0}), 0) << "between the two samples";
        EXPECT_FLOAT_EQ(AlphaAt({95, 0}), 1) << "past the release";
    }
}

TEST_F(UiScratchSurfaceTest, OnlyTheOpaquePartOfThePictureCounts) {
    // Left half transparent, right half opaque.
    surface->SetSprite(Sprite::FromSvg(R"(<svg xmlns="http://www.w3.org/2000/svg" width="200" height="100">)"
                                       R"(<rect x="100" width="100" height="100" fill="#aa5500"/></svg>)",
                                       "half"));
    // A brush as wide as a half, run down its middle, covers exactly that half.
    surface->SetBrushSize(100);
    surface->StrokeTo({-50, -60});
    surface->StrokeTo({-50, 60});
    surface->EndStroke();
    EXPECT_NEAR(surface->ErasedFraction(), 0, 0.02f) << "rubbing the empty half";
    surface->StrokeTo({50, -60});
    surface->StrokeTo({50, 60});
    EXPECT_NEAR(surface->ErasedFraction(), 1, 0.02f);
}

TEST_F(UiScratchSurfaceTest, DrawsItsMaskOverItsRect) {
    Frame();
    const DrawList& list = render.LastDrawList();
    ASSERT_EQ(list.Commands().size(), 1u);
    EXPECT_EQ(list.Commands()[0].texture, surface->SurfaceTexture());
}

}  // namespace
}  // namespace engine
