// The built-in player's finger through the real event system: what a drag handler on a UI object gets
// from its paths, arcs and sweeps, and how they let go.
#include <algorithm>
#include <cmath>
#include <vector>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include "engine/math/Rect.h"
#include "engine/ui/ScratchSurface.h"
#include "src/autoplay/AutoplayFinger.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace {

using engine::PointerEventData;

// Every pointer event a drag handler gets, in screen pixels, with the frame it came in. Drags begin
// at the press, so every move counts.
class StrokeRecorder : public engine::Behaviour,
                       public engine::IPointerDownHandler,
                       public engine::IPointerUpHandler,
                       public engine::IInitializePotentialDragHandler,
                       public engine::IDragHandler,
                       public engine::IEndDragHandler {
public:
    static constexpr const char* kTypeName = "StrokeRecorder";
    const char* TypeName() const override { return kTypeName; }

    struct Sample {
        glm::vec2 at{0};
        int frame = 0;
    };

    void OnPointerDown(PointerEventData& e) override { downs.push_back({e.position, *frame}); }
    void OnInitializePotentialDrag(PointerEventData& e) override { e.useDragThreshold = false; }
    void OnDrag(PointerEventData& e) override { drags.push_back({e.position, *frame}); }
    void OnEndDrag(PointerEventData&) override { ++endDrags; }
    void OnPointerUp(PointerEventData& e) override { ups.push_back({e.position, *frame}); }
    void Clear() {
        downs.clear();
        drags.clear();
        ups.clear();
        endDrags = 0;
    }

    const int* frame = nullptr;
    std::vector<Sample> downs, drags, ups;
    int endDrags = 0;
};

// A pad over nearly the whole screen that records what the finger does to it.
class AutoplayFingerTest : public engine::test::UiTest {
protected:
    AutoplayFingerTest() {
        engine::GameObject* pad = MakeImage("Pad", {0, 0}, {1900, 1060})->GetGameObject();
        recorder = pad->AddComponent<StrokeRecorder>();
        recorder->frame = &frame;
    }

    // Ticks the finger and runs a frame until its gestures are over.
    void Play() {
        for (int i = 0; i < 5000 && finger.Busy(); ++i) {
            finger.Tick(kDt);
            Frame();
            ++frame;
        }
        ASSERT_FALSE(finger.Busy());
    }

    // One press, one release, one end of drag.
    void ExpectOneGesture() {
        EXPECT_EQ(recorder->downs.size(), 1u);
        EXPECT_EQ(recorder->ups.size(), 1u);
        EXPECT_EQ(recorder->endDrags, 1);
    }

    // The press is at the first corner; the drags pass through every later one in order, each lies on
    // the segment between the corners before and after it, and none goes past the last; the release is
    // at the last corner.
    void ExpectFollows(const std::vector<glm::vec2>& corners) {
        ExpectOneGesture();
        ASSERT_FALSE(recorder->downs.empty() || recorder->ups.empty() || recorder->drags.empty());
        EXPECT_LT(glm::distance(recorder->downs[0].at, corners.front()), 1e-3f);
        size_t next = 1;
        for (const StrokeRecorder::Sample& s : recorder->drags) {
            size_t to = std::min(next, corners.size() - 1);
            ASSERT_LT(DistanceToSegment(s.at, corners[next - 1], corners[to]), 1e-3f)
                << s.at.x << "," << s.at.y << " off the segment to corner " << to;
            if (next < corners.size() && glm::distance(s.at, corners[next]) < 1e-3f) ++next;
        }
        EXPECT_EQ(next, corners.size()) << "corner " << next << " was never reached";
        EXPECT_LT(glm::distance(recorder->ups[0].at, corners.back()), 1e-3f);
    }

    static float DistanceToSegment(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
        glm::vec2 ab = b - a;
        float length2 = glm::dot(ab, ab);
        float t = length2 > 0 ? glm::clamp(glm::dot(p - a, ab) / length2, 0.f, 1.f) : 0.f;
        return glm::distance(p, a + ab * t);
    }

    // The angle from a to b about pivot, counter-clockwise on the screen when positive (y is down).
    static float TurnAbout(glm::vec2 pivot, glm::vec2 a, glm::vec2 b) {
        glm::vec2 u = a - pivot, v = b - pivot;
        return std::atan2(-(u.x * v.y - u.y * v.x), glm::dot(u, v));
    }

    AutoplayFinger finger{events};
    StrokeRecorder* recorder = nullptr;
    int frame = 0;
};

TEST_F(AutoplayFingerTest, APathPassesThroughItsCornersInOrderAtAnEvenSpeed) {
    const std::vector<glm::vec2> corners = {{300, 300}, {900, 300}, {900, 800}, {400, 600}};
    finger.Path(corners, 1.2f);
    Play();
    ExpectFollows(corners);

    // Halfway through its time (the 36th frame) the finger is halfway along: down the second segment
    // by the half length less the first.
    float half = (600 + 500 + glm::distance(corners[2], corners[3])) / 2;
    glm::vec2 expected = corners[1] + glm::vec2(0, half - 600);
    const StrokeRecorder::Sample* atHalf = nullptr;
    for (const StrokeRecorder::Sample& s : recorder->drags)
        if (s.frame == 35) atHalf = &s;
    ASSERT_NE(atHalf, nullptr);
    EXPECT_LT(glm::distance(atHalf->at, expected), 0.5f) << atHalf->at.x << "," << atHalf->at.y;
}

TEST_F(AutoplayFingerTest, ASweepRunsEachRowEdgeToEdgeFromTheTopAndBackAgain) {
    // 700 x 400 pixels from (600, 300), four rows: along the middles of their 100-pixel bands.
    finger.Sweep(engine::Rect{600, 300, 700, 400}, 4, 2);
    Play();
    ExpectFollows({{600, 350}, {1300, 350}, {1300, 450}, {600, 450}, {600, 550}, {1300, 550}, {1300, 650}, {600, 650}});
}

// A tool taken up where it rests: the press is there, then the sweep's rows follow as they are.
TEST_F(AutoplayFingerTest, ASweepStartingElsewherePressesThereThenRunsEveryRow) {
    finger.Trace(AutoplayStroke::Sweep(engine::Rect{600, 300, 700, 400}, 2).StartingAt({200, 900}), 1.5f);
    Play();
    ExpectFollows({{200, 900}, {600, 400}, {1300, 400}, {1300, 600}, {600, 600}});
}

TEST_F(AutoplayFingerTest, AnArcKeepsItsRadiusAndTurnsThroughItsSignedAngle) {
    const glm::vec2 pivot{960, 540};
    const float radius = 300;
    const float turn = glm::two_pi<float>();
    struct Case {
        float radians, seconds;
    };
    // A quarter turn up from the right of the pivot, half a turn the other way, three quick turns
    // (a thirtieth of a turn a frame), two and a half back.
    for (Case c : {Case{turn / 4, 0.5f}, {-turn / 2, 0.8f}, {3 * turn, 1.5f}, {-2.5f * turn, 1}}) {
        SCOPED_TRACE(c.radians);
        recorder->Clear();
        glm::vec2 from = pivot + glm::vec2(radius, 0);
        finger.Arc(pivot, from, c.radians, c.seconds);
        Play();
        ExpectOneGesture();
        ASSERT_FALSE(recorder->drags.empty() || recorder->ups.empty());

        float swept = 0;
        glm::vec2 last = from;
        for (const StrokeRecorder::Sample& s : recorder->drags) {
            ASSERT_NEAR(glm::distance(s.at, pivot), radius, 0.05f) << s.at.x << "," << s.at.y;
            swept += TurnAbout(pivot, last, s.at);
            last = s.at;
        }
        EXPECT_NEAR(swept, c.radians, 1e-3f);
        // Counter-clockwise on the screen from the right is upwards, y shrinking.
        glm::vec2 end = pivot + radius * glm::vec2(std::cos(c.radians), -std::sin(c.radians));
        EXPECT_LT(glm::distance(recorder->ups[0].at, end), 0.05f);
    }
}

TEST_F(AutoplayFingerTest, ATraceLiftsWhereTheFingerIsOnceItsReleaseHolds) {
    auto pastTheMiddle = [this] { return !recorder->drags.empty() && recorder->drags.back().at.x >= 890; };
    finger.Path({{300, 500}, {1500, 500}}, 1, {.holdSeconds = 0.1f, .when = pastTheMiddle});
    Play();
    ExpectOneGesture();
    ASSERT_FALSE(recorder->drags.empty() || recorder->ups.empty());
    // 20 pixels a frame: the move that passed the middle is the last one.
    EXPECT_GE(recorder->drags.back().at.x, 890);
    EXPECT_LT(recorder->drags.back().at.x, 910);
    EXPECT_EQ(recorder->ups[0].at, recorder->drags.back().at) << "lifted where the finger was, not at the end";
    EXPECT_LE(recorder->ups[0].frame, recorder->drags.back().frame + 2);
}

TEST_F(AutoplayFingerTest, ATraceStaysStillAtItsEndForItsHoldTime) {
    finger.Path({{300, 500}, {900, 500}}, 0.5f, {.holdSeconds = 0.5f});
    Play();
    ExpectFollows({{300, 500}, {900, 500}});
    // The end comes after half a second (the 30th frame), the release half a second and a frame later.
    EXPECT_NEAR(recorder->drags.back().frame, 29, 1);
    int still = recorder->ups[0].frame - recorder->drags.back().frame;
    EXPECT_GE(still, 30);
    EXPECT_LE(still, 32);
}

TEST_F(AutoplayFingerTest, AHoldSendsNoMovesAndLiftsAtItsPointWhenReleased) {
    int held = 0;
    finger.Hold(
        {700, 400}, [&held] { return ++held > 20; }, 8);
    Play();
    ASSERT_EQ(recorder->downs.size(), 1u);
    ASSERT_EQ(recorder->ups.size(), 1u);
    EXPECT_TRUE(recorder->drags.empty());
    EXPECT_EQ(recorder->ups[0].at, glm::vec2(700, 400));
    EXPECT_NEAR(recorder->ups[0].frame - recorder->downs[0].frame, 21, 1) << "released, not timed out";
}

TEST_F(AutoplayFingerTest, AGestureWithNowhereToGoPressesNothing) {
    finger.Path({}, 1);
    finger.Trace(AutoplayStroke(), 1);
    EXPECT_FALSE(finger.Busy());
    // Nothing queued before the next tap either: it comes at once.
    finger.Tap({700, 400});
    Play();
    ASSERT_EQ(recorder->downs.size(), 1u);
    EXPECT_EQ(recorder->downs[0].at, glm::vec2(700, 400));
    EXPECT_EQ(recorder->downs[0].frame, 0);
}

// A brush's sweep over a real scratch surface: as many rows as brush widths fit its height paint all
// of it, because each row runs along the middle of its band from edge to edge.
TEST_F(AutoplayFingerTest, ASweepWithARowPerBrushWidthPaintsAWholeScratchSurface) {
    auto* surface = MakeUi("Wall", {0, 0}, {600, 300})->AddComponent<engine::ScratchSurface>();
    surface->SetBrushSize(60);
    Frame();
    finger.Sweep(canvas->ScreenRect(surface->GetGameObject()->GetRectTransform()), 5, 2);
    Play();
    EXPECT_GT(surface->ErasedFraction(), 0.995f);
    EXPECT_TRUE(recorder->downs.empty()) << "the surface in front took the strokes";
}

}  // namespace
