#include <vector>

#include <gtest/gtest.h>

#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScratchSurface.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace engine {
namespace {

// A tool that owns the pointer: it follows the finger and strokes the surface it is given at its own
// position, as a brush or a paint gun does.
class Brush : public Behaviour, public IPointerDownHandler, public IDragHandler, public IPointerUpHandler {
public:
    static constexpr const char* kTypeName = "Brush";
    const char* TypeName() const override { return kTypeName; }
    ScratchSurface* surface = nullptr;

    void OnPointerDown(PointerEventData&) override { surface->StrokeAtWorld(GetTransform()->Position()); }
    void OnDrag(PointerEventData& eventData) override {
        Canvas* canvas = Canvas::RootCanvasOf(GetGameObject());
        glm::vec2 canvasPoint;
        ASSERT_TRUE(canvas->ScreenToLocal(canvas->GetTransform(), eventData.position, canvasPoint));
        GetGameObject()->GetRectTransform()->SetAnchoredPosition(canvasPoint);
        surface->StrokeAtWorld(GetTransform()->Position());
    }
    void OnPointerUp(PointerEventData&) override { surface->EndStroke(); }
};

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

    // The world point of a canvas point: the canvas is placed in the world, a canvas unit much smaller
    // than a world unit.
    glm::vec3 WorldOf(glm::vec2 canvasPoint) const {
        return canvasObject->GetTransform()->TransformPoint(glm::vec3(canvasPoint, 0));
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

// The surface's own input never sees a drag that starts on what lies above it; the brush that owns
// that drag strokes the surface itself, input on or off.
TEST_F(UiScratchSurfaceTest, ABrushOverASurfaceCoveredByAButtonPaintsIt) {
    MakeImage("Button", {0, 0}, {200, 100})->GetGameObject()->AddComponent<Button>();
    DragAcross({-80, 0}, {80, 0});
    ASSERT_FLOAT_EQ(surface->ErasedFraction(), 0) << "the button takes the pointer";
    GameObject* brushObject = MakeUi("Brush", {-80, 0}, {20, 20});
    brushObject->AddComponent<Image>();
    brushObject->AddComponent<Brush>()->surface = surface;
    for (bool inputEnabled : {true, false}) {
        SCOPED_TRACE(inputEnabled ? "input on" : "input off");
        surface->Clear();
        surface->SetInputEnabled(inputEnabled);
        brushObject->GetRectTransform()->SetAnchoredPosition({-80, 0});
        DragAcross({-80, 0}, {80, 0});
        EXPECT_NEAR(surface->ErasedFraction(), (160 * 20 + 3.14159f * 100) / 20000, 0.015f);
        EXPECT_FLOAT_EQ(AlphaAt({0, 0}), 0) << "between the two samples";
        EXPECT_FLOAT_EQ(AlphaAt({95, 0}), 1) << "past the release";
    }
}

TEST_F(UiScratchSurfaceTest, AToolStrokeReachesOnlyTheSurfaceItIsMadeOn) {
    auto* over = MakeUi("Card over it", {0, 0}, {200, 100})->AddComponent<ScratchSurface>();
    over->SetBrushSize(20);
    std::vector<float> overReported;
    over->OnErasedFractionChanged().AddListener([&](float f) { overReported.push_back(f); });
    surface->StrokeAtWorld(WorldOf({-100, 0}));
    surface->StrokeAtWorld(WorldOf({100, 0}));
    surface->EndStroke();
    EXPECT_NEAR(surface->ErasedFraction(), 0.2f, 0.015f);
    EXPECT_FLOAT_EQ(over->ErasedFraction(), 0);
    EXPECT_TRUE(overReported.empty());
}

TEST_F(UiScratchSurfaceTest, AFastToolDragLeavesNoGapsAndEndStrokeBreaksTheLine) {
    // The whole width in one step.
    surface->StrokeAtWorld(WorldOf({-90, -20}));
    surface->StrokeAtWorld(WorldOf({90, -20}));
    for (float x = -90; x <= 90; x += 15) EXPECT_FLOAT_EQ(AlphaAt({x, -20}), 0) << "at x " << x;
    surface->EndStroke();
    surface->StrokeAtWorld(WorldOf({90, 30}));
    EXPECT_FLOAT_EQ(AlphaAt({90, 30}), 0);
    EXPECT_FLOAT_EQ(AlphaAt({90, 5}), 1) << "a new stroke does not join the last one";
}

TEST_F(UiScratchSurfaceTest, ToolStrokesRestoreInRestoreModeAndReportTheFraction) {
    surface->Fill();
    surface->SetMode(ScratchSurface::Mode::Restore);
    reported.clear();
    surface->StrokeAtWorld(WorldOf({-100, 0}));
    surface->StrokeAtWorld(WorldOf({100, 0}));
    EXPECT_NEAR(surface->ErasedFraction(), 0.8f, 0.015f);
    EXPECT_FLOAT_EQ(AlphaAt({0, 0}), 1);
    EXPECT_FLOAT_EQ(AlphaAt({0, 30}), 0);
    ASSERT_EQ(reported.size(), 2u) << "the first dab and the segment from it";
    EXPECT_FLOAT_EQ(reported.back(), surface->ErasedFraction());
}

// A press on the surface while a tool stroke is under way starts the pointer's own line; the tool's
// next point continues the tool's line, not the pointer's.
TEST_F(UiScratchSurfaceTest, ToolAndPointerStrokesDoNotJoinEachOther) {
    surface->StrokeAtWorld(WorldOf({-80, -30}));
    events.QueuePointerDown(ScreenOf({0, 30}));
    Frame();
    surface->StrokeAtWorld(WorldOf({80, -30}));
    EXPECT_FLOAT_EQ(AlphaAt({0, -30}), 0) << "the tool's line";
    EXPECT_FLOAT_EQ(AlphaAt({0, 30}), 0) << "the pointer's dab";
    EXPECT_FLOAT_EQ(AlphaAt({-40, 0}), 1) << "nothing joins the tool's first point to the press";
    EXPECT_FLOAT_EQ(AlphaAt({40, 0}), 1) << "nothing joins the press to the tool's next point";
}

}  // namespace
}  // namespace engine
