/*
 * Runs a real engine and physics world one fixed step at a time and checks which collision and
 * trigger callbacks the objects hear, in which step and in what order. Each box carries a recorder
 * that turns a callback into a "Kind:other" string, so the tests mostly build a scene, step it and
 * compare whole logs. Hooks on the recorder let a test act from inside a callback, for instance to
 * disable a collider, throw or destroy an object. Because one step adds at most one Enter, Stay or
 * Exit per pair here, the number of log entries also pins down the timing.
 */
#include <stdexcept>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "tests/engine/physics/PhysicsTestSupport.h"

namespace engine::test {
namespace {

using ::testing::AllOf;
using ::testing::Contains;
using ::testing::Each;
using ::testing::HasSubstr;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

using PhysicsContactTest = PhysicsFixture;

// The entries of a log that start with prefix ("Collision" or "Trigger").
ContactLog Only(const ContactLog& log, const std::string& prefix) {
    // The order of the entries is kept, so the result can still be compared as a sequence.
    ContactLog out;
    for (const std::string& line : log)
        if (line.starts_with(prefix)) out.push_back(line);
    return out;
}

TEST_F(PhysicsContactTest, FallingBodyEntersOnceThenStaysEachStepOnBothObjects) {
    GameObject* ground = MakeBox("ground", {0, 0}, {10, 1});
    GameObject* ball = MakeBox("ball", {0, 3}, {1, 1}, RigidbodyType2D::Dynamic);
    ball->SetTag("Player");
    std::string otherTag;
    // The hook follows the collider it is handed back to its object and reads the tag, which shows
    // that the argument really leads to the ball and not just to something with its name.
    ground->GetComponent<ContactRecorder>()->hook = [&](const std::string&, Collider2D* other) {
        otherTag = other->GetGameObject()->Tag();
    };

    int steps = 0;
    // Steps until the first callback of any kind; the cap of 200 keeps a missing callback from
    // hanging the test, and the log comparison below then fails.
    while (Log(ball).empty() && steps < 200) {
        Step();
        ++steps;
    }
    ASSERT_GT(steps, 1) << "the ball must fall for a while before it lands";
    // The ground's top is at 0.5, so the resting centre is at 1 (plus Box2D's skin).
    EXPECT_LT(Position(ball).y, 1.05f) << "enter comes in the step the boxes meet, not before";
    EXPECT_GT(Position(ball).y, 0.95f);
    Step(5);

    ContactLog expectedBall = {"CollisionEnter:ground"};
    ContactLog expectedGround = {"CollisionEnter:ball"};
    // The landing step gave the Enter, so the five further steps must give exactly five Stays and
    // no second Enter.
    for (int i = 0; i < 5; ++i) {
        expectedBall.push_back("CollisionStay:ground");
        expectedGround.push_back("CollisionStay:ball");
    }
    EXPECT_EQ(Log(ball), expectedBall);
    EXPECT_EQ(Log(ground), expectedGround);
    EXPECT_EQ(otherTag, "Player");
    EXPECT_NEAR(Position(ball).y, 1.f, 0.03f) << "the transform follows the body at rest";
}

// The same drag is run for a kinematic and a dynamic body, which must log the same sequence.
class PhysicsDraggedThroughTriggerTest : public PhysicsFixture,
                                         public ::testing::WithParamInterface<RigidbodyType2D> {};

TEST_P(PhysicsDraggedThroughTriggerTest, EntersInTheStepItArrivesStaysWhileHeldAndExits) {
    // Centred on 3 and 2 wide, the zone spans x from 2 to 4; the mover reaches 0.25 to each side
    // of its centre.
    GameObject* zone = MakeBox("zone", {3, 0}, {2, 2}, std::nullopt, true);
    GameObject* mover = MakeBox("mover", {0, 0}, {0.5f, 0.5f}, GetParam());
    // Dragged: a move every step, as a pointer drag does.
    auto moveTo = [&](float x) {
        // Gravity stays on in this test, so the dynamic mover keeps its height because each step
        // has its own move. A step without one would let it fall and break the check on y.
        Body(mover)->MovePosition({x, 0});
        Step();
        EXPECT_FLOAT_EQ(Position(mover).x, x) << "a move position reaches its target in one step";
        EXPECT_FLOAT_EQ(Position(mover).y, 0) << "without gravity";
    };

    moveTo(1);  // right edge at 1.25, zone starts at 2: apart
    EXPECT_THAT(Log(mover), IsEmpty());
    // One jump from outside to 2.75..3.25, well inside the zone; the Enter must come in this very
    // step, not in the next.
    moveTo(3);
    EXPECT_THAT(Log(mover), ElementsAre("TriggerEnter:zone"));
    // Holding still on the same target still counts as contact, so these three steps add three
    // Stays.
    for (int i = 0; i < 3; ++i) moveTo(3);
    moveTo(4.9f);  // left edge at 4.65, the zone ends at 4
    EXPECT_THAT(Log(mover), ElementsAre("TriggerEnter:zone", "TriggerStay:zone", "TriggerStay:zone",
                                        "TriggerStay:zone", "TriggerExit:zone"));
    EXPECT_THAT(Log(zone), ElementsAre("TriggerEnter:mover", "TriggerStay:mover", "TriggerStay:mover",
                                       "TriggerStay:mover", "TriggerExit:mover"));
    moveTo(4.9f);
    EXPECT_EQ(Log(mover).size(), 5u) << "nothing after the exit";
}

INSTANTIATE_TEST_SUITE_P(Bodies, PhysicsDraggedThroughTriggerTest,
                         ::testing::Values(RigidbodyType2D::Kinematic, RigidbodyType2D::Dynamic),
                         [](const auto& info) {
                             return info.param == RigidbodyType2D::Kinematic ? "Kinematic" : "Dynamic";
                         });

// The ball's bottom and the ground's top both lie at 0.5, so the pair touches from the start and
// one step is enough for the Enter.
TEST_F(PhysicsContactTest, CallbacksReachDisabledBehaviours) {
    GameObject* ground = MakeBox("ground", {0, 0}, {10, 1});
    MakeBox("ball", {0, 1}, {1, 1}, RigidbodyType2D::Dynamic);
    ground->GetComponent<ContactRecorder>()->SetEnabled(false);
    Step();
    EXPECT_THAT(Log(ground), ElementsAre("CollisionEnter:ball"));
}

TEST_F(PhysicsContactTest, ColliderDisabledInsideItsEnterCallbackGetsExitNextStep) {
    GameObject* obstacle = MakeBox("obstacle", {0, 0}, {1, 1});
    // The chisel spans 0.4 to 1.4 and the obstacle ends at 0.5, so they overlap by 0.1 from the
    // first step.
    GameObject* chisel = MakeBox("chisel", {0.9f, 0}, {1, 1}, RigidbodyType2D::Kinematic);
    // Needed for this pair to report at all: the obstacle has no body, and a kinematic body hears
    // of such a collider only with full contacts on, as the pair table below also shows.
    Body(chisel)->SetUseFullKinematicContacts(true);
    // Acts on the Enter alone. The chisel must still get its own Enter from that step, then both
    // get an Exit in the second step and nothing in the third.
    obstacle->GetComponent<ContactRecorder>()->hook = [obstacle](const std::string& kind, Collider2D*) {
        if (kind == "CollisionEnter") obstacle->GetComponent<BoxCollider2D>()->SetEnabled(false);
    };
    Step(3);
    EXPECT_THAT(Log(obstacle), ElementsAre("CollisionEnter:chisel", "CollisionExit:chisel"));
    EXPECT_THAT(Log(chisel), ElementsAre("CollisionEnter:obstacle", "CollisionExit:obstacle"));
}

TEST_F(PhysicsContactTest, AThrowingCallbackIsLoggedAndTheOtherObjectStillHears) {
    GameObject* ground = MakeBox("ground", {0, 0}, {10, 1});
    GameObject* ball = MakeBox("ball", {0, 1}, {1, 1}, RigidbodyType2D::Dynamic);
    // The recorder notes the callback before it runs the hook, so the logs stay complete although
    // every call throws. With both objects throwing, the test does not depend on which of them is
    // called first.
    auto boom = [](const std::string&, Collider2D*) { throw std::runtime_error("boom"); };
    for (GameObject* go : {ground, ball}) go->GetComponent<ContactRecorder>()->hook = boom;
    std::vector<std::string> lines;
    engine::Log::SetCapture(&lines);
    Step(2);
    // The log holds a pointer to the local vector, so the capture has to end before that vector
    // goes out of scope.
    engine::Log::SetCapture(nullptr);

    EXPECT_THAT(Log(ground), ElementsAre("CollisionEnter:ball", "CollisionStay:ball"));
    EXPECT_THAT(Log(ball), ElementsAre("CollisionEnter:ground", "CollisionStay:ground"));
    // A single line has to name the callback, the object and the exception's text; three separate
    // lines would not match.
    EXPECT_THAT(lines, Contains(AllOf(HasSubstr("OnCollisionEnter2D"), HasSubstr("ball"), HasSubstr("boom"))));
}

struct PairCase {
    const char* name;
    // An empty value means the box gets a collider but no body.
    std::optional<RigidbodyType2D> a, b;
    bool fullKinematicA = false;
    bool triggerB = false;
    bool simulatedA = true;
    // The callback kind both objects should log each step, or null for none.
    const char* expected = nullptr;
};

class PhysicsPairTest : public PhysicsFixture, public ::testing::WithParamInterface<PairCase> {};

TEST_P(PhysicsPairTest, OverlappingPairReportsOnlyWhenItCanCollide) {
    // Box a ends at x 0.5 and b starts at 0.4, so the pair overlaps from the first step. With
    // gravity off, a dynamic box can't fall out of the contact.
    const PairCase& c = GetParam();
    physics.SetGravity({0, 0});
    GameObject* a = MakeBox("a", {0, 0}, {1, 1}, c.a);
    GameObject* b = MakeBox("b", {0.9f, 0}, {1, 1}, c.b, c.triggerB);
    // Both settings belong to the body, so they are skipped when a has none.
    if (c.a) {
        Body(a)->SetUseFullKinematicContacts(c.fullKinematicA);
        Body(a)->SetSimulated(c.simulatedA);
    }
    Step(3);
    if (!c.expected) {
        EXPECT_THAT(Log(a), IsEmpty());
        EXPECT_THAT(Log(b), IsEmpty());
        return;
    }
    std::string kind = c.expected;
    // Three steps give one Enter and two Stays, with the same kind on both sides.
    EXPECT_THAT(Log(a), ElementsAre(kind + "Enter:b", kind + "Stay:b", kind + "Stay:b"));
    EXPECT_THAT(Log(b), ElementsAre(kind + "Enter:a", kind + "Stay:a", kind + "Stay:a"));
}

constexpr auto kDynamic = RigidbodyType2D::Dynamic;
constexpr auto kKinematic = RigidbodyType2D::Kinematic;
constexpr auto kStatic = RigidbodyType2D::Static;

// Rows that leave out the last field expect silence. Read in pairs they show the rule:
// KinematicAndStatic is silent, and turning on full contacts alone makes it a Collision, while
// making b a trigger alone makes it a Trigger. A dynamic body collides without any flag, two
// static sides never report even with a trigger, and a body that isn't simulated reports nothing.
INSTANTIATE_TEST_SUITE_P(
    Pairs, PhysicsPairTest,
    ::testing::Values(PairCase{"StaticWithoutBodies", {}, {}},
                      PairCase{"StaticBodyAndStaticCollider", kStatic, {}},
                      PairCase{"StaticTriggerAndStatic", kStatic, {}, false, true},
                      PairCase{"KinematicAndKinematic", kKinematic, kKinematic},
                      PairCase{"KinematicAndStatic", kKinematic, {}},
                      PairCase{"FullKinematicAndStatic", kKinematic, {}, true, false, true, "Collision"},
                      PairCase{"FullKinematicAndKinematic", kKinematic, kKinematic, true, false, true, "Collision"},
                      PairCase{"KinematicAndStaticTrigger", kKinematic, {}, false, true, true, "Trigger"},
                      PairCase{"KinematicAndKinematicTrigger", kKinematic, kKinematic, false, true, true, "Trigger"},
                      PairCase{"DynamicAndStatic", kDynamic, {}, false, false, true, "Collision"},
                      PairCase{"DynamicAndKinematic", kDynamic, kKinematic, false, false, true, "Collision"},
                      PairCase{"DynamicAndStaticTrigger", kDynamic, {}, false, true, true, "Trigger"},
                      PairCase{"UnsimulatedDynamicAndStatic", kDynamic, {}, false, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Ways of taking the ground out from under a resting ball.
struct EndCase {
    const char* name;
    // Called between two steps, not from inside a callback.
    void (*end)(GameObject* ground);
};

class PhysicsContactEndTest : public PhysicsFixture, public ::testing::WithParamInterface<EndCase> {};

// Thirty steps give one Enter and 29 Stays, so the Stays must go on while the ball sleeps. The
// Exit then has to come exactly once within the next ten steps, also on the ground's side, even
// when the ground is the object that was deactivated.
TEST_P(PhysicsContactEndTest, RemovingTheGroundSendsExitOnceAndTheBallFalls) {
    GameObject* ground = MakeBox("ground", {0, 0}, {10, 1});
    GameObject* ball = MakeBox("ball", {0, 1}, {1, 1}, RigidbodyType2D::Dynamic);
    constexpr int kResting = 30;  // long enough for Box2D to put the ball to sleep
    Step(kResting);

    GetParam().end(ground);
    Step(10);
    for (auto [self, other] : {std::pair{ball, "ground"}, std::pair{ground, "ball"}}) {
        ContactLog expected = {std::string("CollisionEnter:") + other};
        expected.insert(expected.end(), kResting - 1, std::string("CollisionStay:") + other);
        expected.push_back(std::string("CollisionExit:") + other);
        // Trigger entries are filtered out because a ground turned into a trigger still overlaps
        // the falling ball and may log them as well.
        EXPECT_EQ(Only(Log(self), "Collision"), expected) << self->Name();
    }
    // The ball rested at 1, so it gets below 0.9 only if losing its support also woke it.
    EXPECT_LT(Position(ball).y, 0.9f) << "nothing holds the ball up any more";
}

void DisableCollider(GameObject* g) { g->GetComponent<BoxCollider2D>()->SetEnabled(false); }
void Deactivate(GameObject* g) { g->SetActive(false); }
void TurnIntoTrigger(GameObject* g) { g->GetComponent<BoxCollider2D>()->SetIsTrigger(true); }

INSTANTIATE_TEST_SUITE_P(Ends, PhysicsContactEndTest,
                         ::testing::Values(EndCase{"ColliderDisabled", &DisableCollider},
                                           EndCase{"ObjectDeactivated", &Deactivate},
                                           EndCase{"TurnedIntoTrigger", &TurnIntoTrigger}),
                         [](const auto& info) { return std::string(info.param.name); });

// The ground spans x from -5 to 5, so both balls touch it in the first step.
TEST_F(PhysicsContactTest, DestroyedObjectEndsItsContactsWithoutDanglingCallbacks) {
    GameObject* ground = MakeBox("ground", {0, 0}, {10, 1});
    GameObject* ball = MakeBox("ball", {0, 1}, {1, 1}, RigidbodyType2D::Dynamic);
    GameObject* other = MakeBox("other", {3, 1}, {1, 1}, RigidbodyType2D::Dynamic);
    // The ball destroys the ground from inside its own enter callback; the second ball is still
    // in the same step's list of pairs.
    ball->GetComponent<ContactRecorder>()->hook = [&](const std::string& kind, Collider2D*) {
        if (kind == "CollisionEnter") engine.GetWorld().Destroy(ground);
    };
    // Tracks the ground's lifetime, since the raw pointer must not be used once the frame has
    // destroyed the object.
    Ref<GameObject> groundRef(ground);
    Step();
    EXPECT_FALSE(groundRef) << "destroyed at the end of the frame";
    Step(10);

    // An Exit is allowed but not required; a Stay would mean that a pair with the destroyed ground
    // was kept into a later step.
    for (GameObject* go : {ball, other})
        EXPECT_THAT(Log(go), Each(::testing::Not(HasSubstr("Stay")))) << go->Name();
    EXPECT_LT(Position(ball).y, 0.9f);
    EXPECT_LT(Position(other).y, 0.9f);
}

// Uses no fixture because the order is reversed here: the physics world goes first and the engine
// with its objects lives on.
TEST(PhysicsWorldLifetimeTest, CollidersOutlivingTheirPhysicsWorldAreSafe) {
    Engine engine;
    GameObject* box = nullptr;
    {
        PhysicsWorld2D physics;
        engine.AddSystem(&physics);
        box = engine.GetWorld().CreateGameObject("box");
        box->AddComponent<Rigidbody2D>();
        box->AddComponent<BoxCollider2D>();
        engine.Frame(0);
        // The first frame has no delta, so this one runs the step that brings the body and
        // collider into the simulation.
        engine.Frame(0.02f);
        // Has to come before the closing brace, or the engine would keep a pointer to a destroyed
        // system.
        engine.RemoveSystem(&physics);
    }
    EXPECT_EQ(PhysicsWorld2D::Current(), nullptr);
    // Disabling, enabling and destroying the collider must all cope with having no current physics
    // world.
    box->GetComponent<BoxCollider2D>()->SetEnabled(false);
    box->GetComponent<BoxCollider2D>()->SetEnabled(true);
    engine.GetWorld().Destroy(box);
    engine.Frame(0.02f);
}

}  // namespace
}  // namespace engine::test
