// Paths of Bezier segments, dragging along them, free drags, world rectangles and path lines.
#include <memory>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/resource/Template.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/World.h"
#include "engine/ui/EventTrigger.h"
#include "src/common/CommonTypes.h"
#include "src/common/CustomPath.h"
#include "src/common/DragFollowPath.h"
#include "src/common/DragObject.h"
#include "src/common/DrawPath.h"
#include "src/common/RectDetection.h"

namespace {

using engine::GameObject;
using Zav::ActionLib::CustomPath;
using Zav::ActionLib::DragFollowPath;
using Dir = Zav::ActionLib::PointDir::DirOption;
using Point = CustomPath::PointInPath;

// An anchor point at (x, y) with its incoming and outgoing handles at local offsets.
std::string Anchor(const char* name, glm::vec2 at, glm::vec2 in, glm::vec2 out, const char* extra = "") {
    // std::to_string writes six decimals, so 10/3 becomes 3.333333. The error is far below the
    // tolerances used in the tests.
    auto vec = [](glm::vec2 v) { return "[" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", 0]"; };
    // The extra text is pasted right after the transform, so it must be empty or begin with a
    // comma to keep the JSON valid.
    return std::string(R"({"name": ")") + name + R"(", "transform": {"position": )" + vec(at) + "}" + extra +
           R"(, "children": [{"name": "In", "transform": {"position": )" + vec(in) +
           R"(}}, {"name": "Out", "transform": {"position": )" + vec(out) + "}}]}";
}

// A straight path along x from 0 to 10 * segments, evenly paced (handles at thirds), each segment
// 10 long with 100 samples.
std::string StraightPath(int segments, const char* firstExtra = "") {
    std::string anchors, divisions, lengths;
    // There is one more anchor than there are segments. For two segments the anchors lie at 0, 10
    // and 20, while divisions and lengths get two entries each, which is why the loop breaks
    // before adding a third.
    for (int i = 0; i <= segments; ++i) {
        std::string name = "P" + std::to_string(i);
        // With control points at 0, 10/3, 20/3 and 10 the cubic reduces to x = 10t, so half the
        // parameter is also half the way. The tests rely on this for their expected positions.
        anchors += (i ? ", " : "") + Anchor(name.c_str(), {10.f * i, 0}, {-10 / 3.f, 0}, {10 / 3.f, 0},
                                            i == 0 ? firstExtra : "");
        if (i == segments) break;
        divisions += (i ? ", 100" : "100");
        lengths += (i ? ", 10" : "10");
    }
    return R"({"name": "Path", "components": [{"type": "CustomPath", "divisionSegments": [)" + divisions +
           R"(], "pathLengths": [)" + lengths + R"(], "totalLength": )" + std::to_string(10 * segments) +
           R"(}], "children": [)" + anchors + "]}";
}

class ToolkitPathTest : public ::testing::Test {
protected:
    ToolkitPathTest() {
        // The types must be registered before a template is built, because the JSON refers to
        // components by name, such as "CustomPath".
        engine::RegisterEngineTypes();
        RegisterCommonTypes();
        // 1920x1080 pixels over 10.8 world units: a pixel is 0.01, the screen centre is (0, 0).
        GameObject* camera = world.CreateGameObject("Main Camera");
        camera->SetTag("MainCamera");
        camera->GetTransform()->SetPosition({0, 0, -10});
        camera->AddComponent<engine::Camera>();
    }

    GameObject* Build(const std::string& json) {
        // The first character is cut off and replaced by a new opening, so the text must start
        // with its brace and have no space before it. The template is stored in the fixture to
        // keep it alive during the test.
        templates.push_back(engine::Template::Parse(R"({"type": "Template", )" + json.substr(1), "test"));
        // The function returns a value, so the ASSERT macros, which return nothing, cannot be
        // used. The failure is recorded and null is returned instead.
        EXPECT_NE(templates.back(), nullptr) << json;
        return templates.back() ? engine::Instantiate(*templates.back()) : nullptr;
    }
    CustomPath* BuildPath(const std::string& json) { return Build(json)->GetComponent<CustomPath>(); }

    // Pixels count downwards from the top while world y goes up, hence the minus. World (1, 2)
    // becomes pixel (1060, 340).
    static glm::vec2 Screen(glm::vec2 world) { return {960 + 100 * world.x, 540 - 100 * world.y}; }
    static engine::PointerEventData At(glm::vec2 world) {
        engine::PointerEventData data;
        data.position = Screen(world);
        return data;
    }

    engine::World world;
    std::vector<std::shared_ptr<engine::Template>> templates;
};

TEST_F(ToolkitPathTest, FractionsOfTheLengthFallIntoSegments) {
    // The path has no anchors at all: turning a fraction into a segment needs only the stored
    // lengths.
    CustomPath* path = BuildPath(R"({"name": "Path", "components": [{"type": "CustomPath",
        "divisionSegments": [10, 10], "pathLengths": [2, 6], "totalLength": 8}]})");
    struct Case {
        float t;
        Point expected;
    };
    // At 0.5 the distance is 4 of 8. The first segment takes 2, and the other 2 are a third of the
    // second segment's 6. At 0.25 the distance is exactly 2, which still counts as the end of
    // segment 0, not the start of segment 1. Fractions above 1 stop at the end.
    const Case cases[] = {{0, {0, 0}},       {0.125f, {0, 0.5f}}, {0.25f, {0, 1}},
                          {0.5f, {1, 1 / 3.f}}, {1, {1, 1}},       {1.5f, {1, 1}}};
    for (const Case& c : cases) {
        Point p = path->GetInforPath(c.t);
        EXPECT_EQ(p.pathOrder, c.expected.pathOrder) << c.t;
        EXPECT_FLOAT_EQ(p.delta, c.expected.delta) << c.t;
    }
}

TEST_F(ToolkitPathTest, PositionsFollowTheCubicCurveInTheWorld) {
    // The parent is moved to (100, 50), so the middle of the local path, x = 5, must come out at
    // 105. A result in local space would fail.
    GameObject* rig = Build(R"({"name": "Rig", "transform": {"position": [100, 50, 0]}, "children": [)" +
                            StraightPath(1) + "]}");
    auto* path = rig->GetComponentInChildren<CustomPath>();
    glm::vec3 mid = path->GetPos(0.5f);
    EXPECT_NEAR(mid.x, 105, 1e-4);
    EXPECT_NEAR(mid.y, 50, 1e-4);

    // Handles pulled up: the curve bulges three quarters of the way to them at its middle.
    CustomPath* arch = BuildPath(R"({"name": "Arch", "components": [{"type": "CustomPath", "divisionSegments": [10],
        "pathLengths": [5], "totalLength": 5}], "children": [)" +
                                 Anchor("P0", {0, 0}, {0, 0}, {0, 2}) + ", " + Anchor("P1", {4, 0}, {0, 2}, {0, 0}) +
                                 "]}");
    // At the middle of a cubic the two inner control points together weigh 3/4, so y is 0.75 * 2 =
    // 1.5. By symmetry x is 2, halfway between the anchors.
    glm::vec3 top = arch->GetPos(Point{0, 0.5f});
    EXPECT_NEAR(top.x, 2, 1e-5);
    EXPECT_NEAR(top.y, 1.5, 1e-5);
    // At the end of a segment the position must equal the anchor exactly, with no rounding left
    // over. The index 2 below is one past the last anchor and gives null.
    EXPECT_EQ(arch->GetPos(Point{0, 1}), arch->GetPoint(1)->Position());
    EXPECT_EQ(arch->GetPoint(2), nullptr);
}

TEST_F(ToolkitPathTest, DividingSpacesPointsByArcLengthAcrossSegments) {
    CustomPath* path = BuildPath(StraightPath(2));
    std::vector<Point> points = path->DividePath(4);
    ASSERT_EQ(points.size(), 4u);
    EXPECT_EQ(points[0], (Point{0, 0}));
    // The four points are 20 / 4 = 5 apart and start at 0, so the path's end at 20 is not among
    // them. A segment of 10 with 100 samples has one every 0.1, and the tolerance allows slightly
    // more than one sample.
    for (int j = 0; j < 4; ++j) EXPECT_NEAR(path->GetPos(points[j]).x, 5.f * j, 0.15f) << "point " << j;
    EXPECT_EQ(points[3].pathOrder, 1);
    EXPECT_TRUE(path->DividePath(0).empty());
}

TEST_F(ToolkitPathTest, MovementConvertsToAStepAlongTheStretch) {
    struct Case {
        const char* name;
        glm::vec3 drag, move;
        Dir dir;
        glm::vec3 expected;
    };
    const glm::vec3 diagonal = glm::normalize(glm::vec3(1, 1, 0));
    const glm::vec3 downhill = glm::normalize(glm::vec3(2, -1, 0));
    // On a slope the direction picks the axis to keep, and the slope gives the other. Dragging
    // (0.1, 0.3) to the right keeps dx and gives (0.1, 0.1), shorter than the finger's way, so it
    // is used. Dragging (0.3, 0) would give (0.3, 0.3), about 0.42 long, so the step is cut to 0.3
    // along the diagonal.
    const Case cases[] = {
        {"vertical step keeps only dy", {0.5f, 0.2f, 0}, {0, 1, 0}, Dir::Right, {0, 0.2f, 0}},
        {"horizontal step keeps only dx", {0.5f, 0.2f, 0}, {1, 0, 0}, Dir::Up, {0.5f, 0, 0}},
        {"long projection falls back to the finger's length", {0.3f, 0, 0}, {1, 1, 0}, Dir::Right, diagonal * 0.3f},
        {"short projection is taken", {0.1f, 0.3f, 0}, {1, 1, 0}, Dir::Right, {0.1f, 0.1f, 0}},
        {"down a slope", {0, -0.2f, 0}, {2, -1, 0}, Dir::Down, downhill * 0.2f},
        {"no direction, no move", {0.3f, 0.3f, 0}, {1, 1, 0}, Dir::None, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        glm::vec3 got = DragFollowPath::ConvertMove(c.drag, c.move, c.dir);
        EXPECT_NEAR(got.x, c.expected.x, 1e-5) << c.name;
        EXPECT_NEAR(got.y, c.expected.y, 1e-5) << c.name;
        EXPECT_EQ(got.z, 0) << c.name;
    }
}

TEST_F(ToolkitPathTest, EachStretchAllowsOneDirection) {
    struct Case {
        Dir dir;
        glm::vec3 drag;
        bool allowed;
    };
    // Only the sign on the direction's own axis decides. For Right, (0, 0.1) is refused because dx
    // is zero, so standing still on that axis is not enough. For Left, (0.1, 0.5) is refused
    // whatever dy is.
    const Case cases[] = {{Dir::Up, {0, 0.1f, 0}, true},     {Dir::Up, {0.5f, -0.1f, 0}, false},
                          {Dir::Down, {0, -0.1f, 0}, true},  {Dir::Down, {0, 0.1f, 0}, false},
                          {Dir::Left, {-0.1f, 0, 0}, true},  {Dir::Left, {0.1f, 0.5f, 0}, false},
                          {Dir::Right, {0.1f, 0, 0}, true},  {Dir::Right, {0, 0.1f, 0}, false},
                          {Dir::None, {0.1f, 0.1f, 0}, false}};
    for (const Case& c : cases)
        EXPECT_EQ(DragFollowPath::IsAllowed(c.dir, c.drag), c.allowed)
            << int(c.dir) << " " << c.drag.x << "," << c.drag.y;
}

// A path from (0, 0) to (3, 0) whose first point asks for rightward drags, and a handle dragged on it.
class ToolkitDragFollowPathTest : public ToolkitPathTest {
protected:
    void SetUp() override {
        // The x scale of 0.3 shrinks the path from 10 to 3 world units. The handle begins at (7,
        // 7), away from the path, so the tests can tell that Init() has moved it to the start.
        GameObject* rig = Build(R"({"name": "Rig", "transform": {"scale": [0.3, 1, 1]}, "children": [)" +
                                StraightPath(1, R"(, "components": [{"type": "PointDir", "dir": 4}])") +
                                R"(, {"name": "Handle", "transform": {"position": [7, 7, 0]}, "components": [
                                    {"type": "EventTrigger"},
                                    {"type": "DragFollowPath", "dragObject": "Handle", "movePath": "Path"}]}]})");
        // This stops the set-up before a null rig is used in the lines below.
        ASSERT_NE(rig, nullptr);
        follow = rig->GetComponentInChildren<DragFollowPath>();
        handle = follow->GetTransform();
        // The callback is attached before Init(), so a report sent too early would also land in
        // the list and be noticed.
        follow->OnProgress = [this](float p) { progress.push_back(p); };
        follow->Init();
    }
    void Press(float x) {
        auto e = At({x, 0});
        follow->DragObject()->OnPointerDown(e);
    }
    void DragTo(float x, float y = 0) {
        auto e = At({x, y});
        follow->DragObject()->OnDrag(e);
    }

    DragFollowPath* follow = nullptr;
    engine::Transform* handle = nullptr;
    std::vector<float> progress;
};

// The path is walked in 30 steps, each 3 / 30 = 0.1 world units long. The handle may stop within a
// step, but progress is reported only when a step is completed.
TEST_F(ToolkitDragFollowPathTest, StepsForwardOnlyWithTheAllowedDirection) {
    EXPECT_NEAR(handle->Position().x, 0, 1e-5) << "placed at the start";
    EXPECT_EQ(follow->CurrentDir(), Dir::Right);
    Press(0);
    // The handle stays put, but the finger's last position must still become -0.5. The next drag
    // to -0.46 then counts as 0.04 to the right. Measured from the press at 0, it would be
    // leftward and ignored.
    DragTo(-0.5f);
    EXPECT_NEAR(handle->Position().x, 0, 1e-5) << "a leftward movement is ignored";
    DragTo(-0.46f, 0.3f);
    EXPECT_NEAR(handle->Position().x, 0.04f, 1e-4) << "moves by the finger's distance along the path";
    EXPECT_NEAR(handle->Position().y, 0, 1e-5);
    EXPECT_TRUE(progress.empty());
    // This adds 0.1 to the 0.04 already covered. The sum of 0.14 passes the end of the step at
    // 0.1, so the handle stops there and the rest is dropped.
    DragTo(-0.36f);
    EXPECT_NEAR(handle->Position().x, 0.1f, 1e-4) << "snaps to the end of the step";
    EXPECT_EQ(progress, (std::vector<float>{1 / 30.f}));
}

TEST_F(ToolkitDragFollowPathTest, ProgressRisesOncePerStepUpToOne) {
    Press(0);
    // Each drag moves the finger 0.2, twice the length of a step, yet completes only one. The path
    // is therefore done after 30 drags, and the last ten must report nothing more.
    for (int i = 1; i <= 40; ++i) DragTo(0.2f * i);
    // An ASSERT is used because the loop below reads 30 elements and would run past the end of a
    // shorter list.
    ASSERT_EQ(progress.size(), 30u);
    for (int k = 1; k <= 30; ++k) EXPECT_FLOAT_EQ(progress[k - 1], k / 30.f);
    EXPECT_NEAR(handle->Position().x, 3, 1e-4);
    EXPECT_FLOAT_EQ(follow->Progress(), 1);

    follow->Reset();
    EXPECT_NEAR(handle->Position().x, 0, 1e-5);
    EXPECT_EQ(follow->Progress(), 0);
}

TEST_F(ToolkitPathTest, FreeDragFollowsThePointerOnTheAllowedAxes) {
    struct Case {
        bool horizontal, vertical, dragable;
        glm::vec3 expected;
    };
    // Grabbed 0.5 left of and 0.2 below its centre at (1, 1, 2), then dragged to (3, 4).
    const Case cases[] = {{true, true, true, {2.5f, 3.8f, 2}},
                          {true, false, true, {2.5f, 1, 2}},
                          {false, true, true, {1, 3.8f, 2}},
                          {true, true, false, {1, 1, 2}}};
    for (const Case& c : cases) {
        GameObject* box = Build(R"({"name": "Box", "transform": {"position": [1, 1, 2]}, "components": [
            {"type": "EventTrigger"}, {"type": "DragObject", "eventTrigger": "."}]})");
        auto* drag = box->GetComponent<Zav::ActionLib::DragObject>();
        // Start calls are deferred, so they are run here before the box gets its first pointer
        // event.
        world.FlushStarts();
        drag->SetHorizontal(c.horizontal);
        drag->SetVertical(c.vertical);
        drag->SetIsDragable(c.dragable);
        auto press = At({1.5f, 1.2f});
        drag->EventTrigger()->OnPointerDown(press);
        auto move = At({3, 4});
        drag->EventTrigger()->OnDrag(move);
        glm::vec3 p = box->GetTransform()->Position();
        EXPECT_NEAR(p.x, c.expected.x, 1e-4) << c.horizontal << c.vertical << c.dragable;
        EXPECT_NEAR(p.y, c.expected.y, 1e-4) << c.horizontal << c.vertical << c.dragable;
        EXPECT_FLOAT_EQ(p.z, c.expected.z);

        drag->RemoveAllListener();
        auto later = At({-3, -3});
        drag->EventTrigger()->OnDrag(later);
        // The comparison is exact because the box must not move at all once its listeners are
        // removed.
        EXPECT_EQ(box->GetTransform()->Position(), p) << "no longer listening";
    }
}

TEST_F(ToolkitPathTest, RectangleTestsIncludeTheLowEdgesOnly) {
    GameObject* ui = world.CreateGameObject("Target", nullptr, true);
    ui->GetRectTransform()->SetSizeDelta({200, 100});
    ui->GetRectTransform()->SetAnchoredPosition({1, 2});
    // The second argument scales the size: 200 by 100 at 0.01 is 2 by 1 world units. Around the
    // centre (1, 2) this covers x from 0 to 2 and y from 1.5 to 2.5.
    Zav::ActionLib::RectDetection detect(ui->GetRectTransform(), 0.01f);
    struct Case {
        glm::vec3 pos;
        bool inside;
        glm::vec3 near;
    };
    // The point (2, 2) lies on the high edge, so CheckIn refuses it, while NearPos returns it
    // unchanged because it may give back points on that edge. Outside points are clamped axis by
    // axis, (5, 0) to (2, 1.5), and z passes through as it is.
    const Case cases[] = {{{0, 1.5f, 0}, true, {0, 1.5f, 0}},       {{1.99f, 2.49f, 0}, true, {1.99f, 2.49f, 0}},
                          {{2, 2, 0}, false, {2, 2, 0}},             {{1, 2.5f, 0}, false, {1, 2.5f, 0}},
                          {{-0.5f, 2, 3}, false, {0, 2, 3}},         {{5, 0, -1}, false, {2, 1.5f, -1}}};
    for (const Case& c : cases) {
        EXPECT_EQ(detect.CheckIn(c.pos), c.inside) << c.pos.x << "," << c.pos.y;
        EXPECT_EQ(detect.NearPos(c.pos), c.near) << c.pos.x << "," << c.pos.y;
    }
    GameObject* other = world.CreateGameObject("Other", nullptr, true);
    other->GetRectTransform()->SetAnchoredPosition({-3, 0});
    // The same detector must now answer for the other rectangle alone, so the first target's
    // centre, inside until now, is outside.
    detect.ChangeRect(other->GetRectTransform());
    EXPECT_TRUE(detect.CheckIn(other->GetTransform()));
    EXPECT_FALSE(detect.CheckIn(ui->GetTransform()));
}

TEST_F(ToolkitPathTest, DrawnLineSpacesPointsByFractionAndEndsAtTheEnd) {
    GameObject* rig = Build(R"({"name": "Rig", "children": [)" + StraightPath(1) + R"(,
        {"name": "Line", "components": [{"type": "LineRenderer"},
            {"type": "DrawPath", "line": "Line", "path": "Path", "pointNumb": 4}]}]})");
    rig->GetComponentInChildren<Zav::ActionLib::DrawPath>()->RendererPath();
    const auto& points = rig->GetComponentInChildren<engine::LineRenderer>()->Positions();
    // The first three points lie at 0, 1/4 and 2/4 of the path. The last is set to the end, 10,
    // instead of 3/4, so the line reaches the final anchor and its last gap is wider.
    const float expected[] = {0, 2.5f, 5, 10};
    ASSERT_EQ(points.size(), 4u);
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(points[i].x, expected[i], 1e-4) << i;
}

}  // namespace
