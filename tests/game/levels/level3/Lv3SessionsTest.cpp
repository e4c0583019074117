// The rules of the ice house's sessions a child would notice: the blade stays between down and up
// and throws once it is fully up; the saw goes only its way round the circle, never off it, and the
// hole follows; the trowel gives its cream to the first bare brick in reach; the ice close-up names a
// hammer that strikes more often than there are crack pictures.
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "engine/resource/AssetFaults.h"
#include "engine/resource/FaultSink.h"
#include "src/gameplay/tools/HammerControl.h"
#include "src/levels/level3/Lv3_Brick.h"
#include "src/levels/level3/Lv3_Session0.h"
#include "src/levels/level3/Lv3_Session1.h"
#include "src/levels/level3/Lv3_Session3.h"
#include "src/levels/level3/Lv3_Session6.h"
#include "src/levels/level3/Lv3_Session7.h"
#include "src/levels/level3/Lv3_SnowCar.h"
#include "tests/game/levels/level3/Level3TestSupport.h"

namespace level3test {
namespace {

using Level3::Lv3_Session7;
using Level3::Lv3_SnowCar;

class Lv3SessionsTest : public Level3SceneTest {
protected:
    // A point at angle degrees round world point pivot, radius world units away, on the screen.
    static glm::vec2 Round(glm::vec3 pivot, float degrees, float radius) {
        float a = glm::radians(degrees);
        return ScreenAt(pivot + glm::vec3(std::cos(a), std::sin(a), 0) * radius);
    }
};

TEST_F(Lv3SessionsTest, TheBladeStaysBetweenDownAndUpAndThrowsOnceFullyUp) {
    WaitForPlay();
    Level3::Lv3_Session3* snow = Lv3()->session3.Get();
    snow->Setup();
    Lv3_SnowCar* car = snow->car.Get();
    ASSERT_TRUE(RunUntil([&] { return car->GetGameObject()->ActiveInHierarchy() && car->Interactable(); }))
        << "the car backs up";
    int throws = 0;
    car->OnComplete = [&] { ++throws; };
    glm::vec3 pivot = car->bonnetTrans->GetTransform()->Position();
    // The blade hangs down to the right of its pivot; the finger starts on it.
    const float start = -60;
    const float reach = 0.6f;
    struct Case {
        const char* name;
        float to;  // degrees round the pivot the finger goes
        float angle;
        int throws;
    };
    for (const Case& c :
         {Case{"pushed down stays down", start - 30, 0, 0}, Case{"part way stays there", start + 20, 20, 0},
          Case{"goes on from there", start + 20, 40, 0},
          Case{"past the top stops at the top and throws", start + 60, 50, 1}}) {
        SCOPED_TRACE(c.name);
        std::vector<glm::vec2> path;
        for (int i = 1; i <= 10; ++i) path.push_back(Round(pivot, start + (c.to - start) * float(i) / 10, reach));
        PressAndMove(Round(pivot, start, reach), path);
        LiftAt(path.back());
        EXPECT_NEAR(car->BladeAngle(), c.angle, 0.5f);
        EXPECT_EQ(throws, c.throws);
    }
    EXPECT_TRUE(car->IsThrowDone());
    EXPECT_FALSE(car->snowOnBonnet->ActiveSelf()) << "the snow has flown";
}

TEST_F(Lv3SessionsTest, TwoThrowsOfSnowLandOnTheRoofAndLeaveNoSnowInTheAir) {
    ASSERT_NO_FATAL_FAILURE(WaitForPlay());
    Level3::Lv3_Session3* snow = Lv3()->session3.Get();
    int done = 0;
    snow->Setup();
    snow->OnComplete = [&] { ++done; };
    Lv3_SnowCar* car = snow->car.Get();
    engine::Transform* layers = snow->animationTrans.Get();
    for (int run = 0; run < Level3::Lv3_Session3::kRuns; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        ASSERT_TRUE(RunUntil([&] { return car->GetGameObject()->ActiveInHierarchy() && car->Interactable(); }));
        EXPECT_FALSE(House()->snowImage->ActiveSelf()) << "no snow on the roof before the last throw";
        glm::vec3 pivot = car->bonnetTrans->GetTransform()->Position();
        std::vector<glm::vec2> up;
        for (int i = 1; i <= 12; ++i) up.push_back(Round(pivot, -60 + 6.f * float(i), 0.6f));
        PressAndMove(Round(pivot, -60, 0.6f), up);
        LiftAt(up.back());
        Seconds(0.5f);
        for (int layer = 0; layer < Level3::Lv3_Session3::kLayers; ++layer)
            EXPECT_FALSE(layers->GetChild(layer)->GetGameObject()->ActiveSelf()) << "layer " << layer;
        EXPECT_EQ(layers->GetChild(Level3::Lv3_Session3::kHeap)->GetGameObject()->ActiveSelf(), run == 0)
            << "the heap lies between the throws";
    }
    ASSERT_TRUE(RunUntil([&] { return done > 0; })) << "the car drives off";
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(House()->snowImage->ActiveSelf());
}

TEST_F(Lv3SessionsTest, ASessionWhoseDataIsBrokenIsLeftOutAndTheLevelGoesOn) {
    Lv3_Session7* hole = Lv3()->session7.Get();
    // One saw place where the session needs four.
    engine::GameObject* places = World().CreateGameObject("Places", hole->GetTransform(), true);
    World().CreateGameObject("Off", places->GetTransform(), true);
    hole->sawPos = places->GetTransform();
    int done = 0;
    hole->OnComplete = [&] { ++done; };
    hole->Setup();
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(hole->session7->ActiveSelf()) << "nothing of it shows";
}

TEST_F(Lv3SessionsTest, TheHoleFillsAQuarterAtEachTurnOfTheSaw) {
    struct Case {
        const char* where;
        float x, y;
        bool left;
        int quarter;
        float fill;
    };
    for (const Case& c :
         {Case{"start", 50, -525, true, 0, 0}, Case{"left turn", -525, 0, true, 0, 0.25f},
          Case{"far side, going right", -525, 0, false, 1, 0.25f}, Case{"top", -50, 525, false, 2, 0.5f},
          Case{"right turn", 525, 0, false, 2, 0.75f}, Case{"near side, going left", 525, 0, true, 3, 0.75f},
          Case{"back at the start", 50, -525, true, 3, 1}}) {
        EXPECT_NEAR(Lv3_Session7::HoleFill(c.x, c.y, c.left, c.quarter), c.fill, 1e-3f) << c.where;
    }
}

TEST_F(Lv3SessionsTest, TheSawGoesOnlyItsWayAndNeverOffTheCircle) {
    WaitForPlay();
    Lv3_Session7* hole = Lv3()->session7.Get();
    hole->Setup();
    ASSERT_TRUE(RunUntil([&] { return hole->Sawable(); })) << "the saw comes";
    EXPECT_FALSE(hole->iceImage->RaycastTarget()) << "the ice takes no finger";
    glm::vec2 press = ScreenOf(hole->sawImage->GetGameObject());
    // To the right in the first quarter: nothing moves.
    PressAndMove(press, {press + glm::vec2(40, 0), press + glm::vec2(120, 0)});
    EXPECT_NEAR(hole->SawX(), 0, 1e-3f);
    EXPECT_FLOAT_EQ(hole->waterHole->FillAmount(), 0);
    // A fast drag far to the left: the saw stops at the circle's side and turns there.
    LiftAt(press);
    PressAndMove(press, {press - glm::vec2(60, 0), press - glm::vec2(900, 0)});
    LiftAt(press - glm::vec2(900, 0));
    EXPECT_NEAR(hole->SawX(), -Lv3_Session7::kTurnX, 1e-3f);
    EXPECT_EQ(hole->Quarter(), 1);
    EXPECT_FALSE(hole->IsLeft());
    EXPECT_NEAR(hole->waterHole->FillAmount(), 0.25f, 1e-3f);
    EXPECT_NEAR(hole->dashedLine->FillAmount(), 0.75f, 1e-3f);
    // The finger lifted over the ice can press the saw again, now behind it, and go right.
    glm::vec2 again = ScreenOf(hole->sawImage->GetGameObject());
    PressAndMove(again, {again + glm::vec2(30, 0), again + glm::vec2(120, 0)});
    LiftAt(again + glm::vec2(120, 0));
    EXPECT_GT(hole->SawX(), -Lv3_Session7::kTurnX);
    EXPECT_GT(hole->waterHole->FillAmount(), 0.25f);
}

TEST_F(Lv3SessionsTest, TheTrowelGivesItsCreamToTheFirstBareBrickInReach) {
    Level3::Lv3_Session1* cream = Lv3()->session1.Get();
    glm::vec3 brick0 = cream->dashline->GetChild(0)->Position();
    glm::vec3 brick1 = cream->dashline->GetChild(1)->Position();
    glm::vec3 between = (brick0 + brick1) * 0.5f;
    EXPECT_EQ(cream->TargetBrick(between), 0) << "the lower number wins between two";
    EXPECT_EQ(cream->TargetBrick(brick1), 1) << "a drop on a brick creams that brick";
    EXPECT_EQ(cream->TargetBrick(brick0 + glm::vec3(0, 40 * GameplayManager::CanvasScale(), 0)), 0);
    EXPECT_EQ(cream->TargetBrick(brick0 - glm::vec3(400 * GameplayManager::CanvasScale(), 0, 0)), -1)
        << "out of reach of every brick";
}

TEST_F(Lv3SessionsTest, TheIceCloseUpNamesAHammerWithMoreStrikesThanCracks) {
    Level3::Lv3_Session6* ice = Lv3()->session6.Get();
    auto faults = [&] {
        engine::FaultCollector collected;
        engine::AssetFaults sink(*ice, {});
        ice->Validate(sink);
        std::vector<std::string> lines;
        for (const engine::AssetFault& fault : collected.Faults()) lines.push_back(fault.message);
        return lines;
    };
    EXPECT_TRUE(faults().empty());
    ice->hammerControl->numberAnim = int(Lv3()->sources->breakIceImage.size()) + 1;
    std::vector<std::string> found = faults();
    ASSERT_EQ(found.size(), 1u);
    EXPECT_NE(found[0].find("strikes 5 times but there are 4 crack pictures"), std::string::npos) << found[0];
}

TEST_F(Lv3SessionsTest, TheBricksAreLaidRowByRowAroundTheCream) {
    ASSERT_NO_FATAL_FAILURE(WaitForPlay());
    Level3::Lv3_Session0* bricks = Lv3()->session0.Get();
    Level3::Lv3_IceHouse* house = House();
    auto options = [&](int k) { return ScreenOf(bricks->styleCreamObjs[size_t(k)]->GetGameObject()); };
    auto outline = [&](int i) { return ScreenOf(bricks->dashedLine->GetChild(i)->GetGameObject()); };
    auto listOpen = [&] {
        return bricks->styleCreamList->ActiveInHierarchy() &&
               bricks->styleCreamObjs[0]->GetTransform()->LocalScale().x > 0.99f;
    };
    ASSERT_TRUE(RunUntil(listOpen)) << "the brick list opens";
    Seconds(0.5f);
    // A drop beside the outline lays nothing: the same brick is still the one to lay.
    Drag(options(1), outline(0) + glm::vec2(0, 300));
    Frames(2);
    EXPECT_EQ(bricks->CurrentBrick(), 0);
    EXPECT_FALSE(house->Brick(0)->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(bricks->dashedLine->GetChild(0)->GetGameObject()->ActiveSelf()) << "the outline hides again";
    const int styles[] = {2, 0, 1, 2};
    for (int i = 0; i < 4; ++i) {
        Drag(options(styles[i]), outline(i));
        Frames(2);
        EXPECT_EQ(Record().brickType[size_t(i)], styles[i]) << "brick " << i;
        EXPECT_TRUE(house->Brick(i)->GetGameObject()->ActiveSelf()) << "brick " << i;
    }
    // The first row waits for its cream: the list goes and the cream comes.
    Level3::Lv3_Session1* cream = Lv3()->session1.Get();
    ASSERT_TRUE(RunUntil([&] { return cream->session1->ActiveInHierarchy(); })) << "the cream session starts";
    EXPECT_FALSE(bricks->styleCreamList->ActiveSelf());
    EXPECT_TRUE(bricks->session0->ActiveSelf()) << "the bricks stay";
    // Once the cream is spread the list comes back for brick 4, which rests raised on the cream.
    cream->OnComplete();
    ASSERT_TRUE(RunUntil(listOpen)) << "the brick list opens again";
    Seconds(0.5f);
    EXPECT_EQ(bricks->CurrentBrick(), 4);
    Drag(options(1), outline(4));
    Frames(2);
    EXPECT_EQ(Record().brickType[4], 1);
    EXPECT_GT(house->Brick(4)->GetTransform()->Position().y, bricks->dashedLine->GetChild(4)->Position().y)
        << "raised on the cream";
}

TEST_F(Lv3SessionsTest, CreamGoesOnlyOnABareBrickAndAMissKeepsItOnTheTrowel) {
    ASSERT_NO_FATAL_FAILURE(WaitForPlay());
    Level3::Lv3_Session1* cream = Lv3()->session1.Get();
    Level3::Lv3_IceHouse* house = House();
    house->SetupBricks();
    for (int i = 0; i < 4; ++i) house->SetNormalBrick(i, 0);
    cream->Setup();
    auto screen = [](const engine::Component* c) { return ScreenOf(c->GetGameObject()); };
    // Three cones into the bucket, then stirring until it is mixed.
    for (int scoop = 0; scoop < Level3::Lv3_Session1::kScoops; ++scoop) {
        ASSERT_TRUE(RunUntil([&] { return cream->ConeTouchable(); })) << "cone " << scoop;
        Seconds(0.5f);
        Drag(screen(cream->m_ice_creamCone.Get()), screen(cream->m_bucketDetect.Get()));
        ASSERT_TRUE(
            RunUntil([&] { return !cream->m_ice_creamCone->GetGameObject()->ActiveSelf() || cream->ConeTouchable(); }));
    }
    ASSERT_TRUE(RunUntil([&] { return cream->m_shovel->GetTransform()->GetChild(0)->GetGameObject()->ActiveSelf(); }));
    glm::vec2 shovel = screen(cream->m_shovel.Get());
    std::vector<glm::vec2> stir;
    for (int i = 0; i < 300; ++i) stir.push_back(shovel + glm::vec2(i % 2 == 0 ? 60 : -60, 0));
    PressAndMove(shovel, stir);
    LiftAt(shovel);
    // The trowel: a tap scoops, a drag spreads.
    auto ready = [&](Level3::Lv3_Session1::ShovelState state) {
        return RunUntil([&] { return cream->TrowelTouchable() && cream->TrowelState() == state; });
    };
    auto outline = [&](int i) { return ScreenOf(cream->dashline->GetChild(i)->GetGameObject()); };
    using State = Level3::Lv3_Session1::ShovelState;
    ASSERT_TRUE(ready(State::Down)) << "the trowel comes";
    Tap(screen(cream->w_shovel.Get()));
    ASSERT_TRUE(ready(State::Drag)) << "the trowel scoops";
    Drag(screen(cream->w_shovel.Get()), outline(2));
    ASSERT_TRUE(RunUntil([&] { return cream->HasCream(2) && house->Brick(2)->cream->GetGameObject()->ActiveSelf(); }));
    ASSERT_TRUE(ready(State::Down)) << "the trowel is back";
    Tap(screen(cream->w_shovel.Get()));
    ASSERT_TRUE(ready(State::Drag));
    // Over the brick that has its cream: a miss, and the cream stays on the trowel.
    glm::vec2 from = screen(cream->w_shovel.Get());
    PressAndMove(from, {from + glm::vec2(30, 0), outline(2)});
    EXPECT_FALSE(cream->dashline->GetChild(2)->GetGameObject()->ActiveSelf()) << "no outline where cream is";
    EXPECT_TRUE(cream->dashline->GetChild(3)->GetGameObject()->ActiveSelf());
    LiftAt(outline(2));
    Frames(2);
    EXPECT_TRUE(Sounding("fail"));
    ASSERT_TRUE(ready(State::Drag)) << "still loaded";
    EXPECT_TRUE(cream->w_creamOnShovel->GetGameObject()->ActiveSelf());
    // The next drag spreads it on another brick with no new scoop.
    Drag(screen(cream->w_shovel.Get()), outline(3));
    EXPECT_TRUE(RunUntil([&] { return cream->HasCream(3); }));
}

}  // namespace
}  // namespace level3test
