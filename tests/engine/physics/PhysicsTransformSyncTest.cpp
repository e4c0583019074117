/*
 * Checks that transforms and physics bodies follow each other in both directions. A transform
 * changed by the game has to move its body or reshape its collider by the next step, and what the
 * simulation does to a body has to show up in the transform. The tests change one side, step the
 * world and read the other side, or use the contact logs of small probe boxes to find out where a
 * collider really is. Later tests cover bodies that are shared with a child, added late or
 * switched off, and the effect of mass.
 */
#include <cmath>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/scene/RectTransform.h"
#include "tests/engine/physics/PhysicsTestSupport.h"

namespace engine::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

using PhysicsTransformSyncTest = PhysicsFixture;

TEST_F(PhysicsTransformSyncTest, TeleportedTransformMovesItsBody) {
    MakeBox("ground", {0, 0}, {10, 1});
    GameObject* ball = MakeBox("ball", {0, 1}, {1, 1}, RigidbodyType2D::Dynamic);
    Step(30);  // long enough for Box2D to put the resting ball to sleep
    ball->GetTransform()->SetPosition({20, 10, 0});
    Step();

    EXPECT_NEAR(Body(ball)->Position().x, 20.f, 1e-4f);
    // The body has already fallen for one step when it is read, so y gets a wider tolerance than
    // x.
    EXPECT_NEAR(Body(ball)->Position().y, 10.f, 0.01f);
    EXPECT_LT(Position(ball).y, 10.f) << "the teleported body woke up and falls";
    // The Exit belongs to the step of the teleport itself, as no other step has run since.
    EXPECT_EQ(Log(ball).back(), "CollisionExit:ground");
}

TEST_F(PhysicsTransformSyncTest, MovedStaticColliderLeavesTheBallWithoutSupport) {
    GameObject* ground = MakeBox("ground", {0, 0}, {10, 1});
    GameObject* ball = MakeBox("ball", {0, 1}, {1, 1}, RigidbodyType2D::Dynamic);
    Step(30);
    // The ground has no body, so this moves a static collider, which now spans x from 25 to 35.
    // The sleeping ball must be woken by that, or it would hang in the air at 1.
    ground->GetTransform()->SetPosition({30, 0, 0});
    Step(15);
    EXPECT_LT(Position(ball).y, 0.9f);
}

TEST_F(PhysicsTransformSyncTest, KinematicVelocityMovesTheTransformAndKeepsItsRotation) {
    GameObject* slider = MakeBox("slider", {2, 3}, {1, 1}, RigidbodyType2D::Kinematic);
    // Set after the body was added but before the first step; the body has to take over the angle
    // and must not write back a zero rotation along with its position.
    slider->GetTransform()->SetEulerAngles({0, 0, 30});
    Body(slider)->SetVelocity({1, 0});
    Step(10);  // 0.2 s, no gravity for kinematic bodies

    // One unit per second over ten steps of 0.02 s is 0.2, so x goes from 2 to 2.2.
    EXPECT_NEAR(Position(slider).x, 2.2f, 1e-4f);
    EXPECT_NEAR(Position(slider).y, 3.f, 1e-4f);
    EXPECT_NEAR(slider->GetTransform()->EulerAngles().z, 30.f, 1e-3f);
}

// The parameter says whether the rotation is frozen.
class PhysicsTiltedLandingTest : public PhysicsFixture, public ::testing::WithParamInterface<bool> {};

TEST_P(PhysicsTiltedLandingTest, TiltedBoxTipsFlatUnlessItsRotationIsFrozen) {
    bool frozen = GetParam();
    MakeBox("ground", {0, 0}, {10, 1});
    GameObject* box = MakeBox("box", {0, 2}, {1, 1}, RigidbodyType2D::Dynamic);
    box->GetTransform()->SetEulerAngles({0, 0, 30});
    Body(box)->SetFreezeRotation(frozen);
    // Three seconds, which gives the free box time to land on its corner, tip over and settle.
    Step(150);

    float angle = box->GetTransform()->EulerAngles().z;
    if (frozen) {
        EXPECT_NEAR(angle, 30.f, 0.01f);
    } else {
        // Any of the four faces may end up below. The remainder is the signed distance to the
        // nearest multiple of 90, so 89.6 gives -0.4 and passes, where a plain modulo would give
        // 89.6 and fail.
        EXPECT_NEAR(std::remainder(angle, 90.f), 0.f, 1.f) << "lies on a face, at " << angle;
    }
}

INSTANTIATE_TEST_SUITE_P(Rotation, PhysicsTiltedLandingTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Frozen" : "Free"; });

TEST_F(PhysicsTransformSyncTest, DynamicMovePositionIgnoresGravityAndStopsAtAWall) {
    MakeBox("wall", {3, 0}, {1, 4});
    GameObject* block = MakeBox("block", {0, 0}, {1, 1}, RigidbodyType2D::Dynamic);
    Body(block)->MovePosition({1, 0.5f});
    Step();
    EXPECT_NEAR(Position(block).x, 1.f, 1e-4f);
    EXPECT_NEAR(Position(block).y, 0.5f, 1e-4f) << "no gravity while it is moved";

    Body(block)->MovePosition({4, 0.5f});  // inside the wall, whose left face is at 2.5
    Step();
    // With a half width of 0.5 the block's centre can get to about 2.5 - 0.5 = 2.
    EXPECT_LT(Position(block).x, 2.05f) << "stopped short by the wall";
    // The first move ended clear of the wall, so the second step's Enter is the sole entry.
    EXPECT_THAT(Log(block), ElementsAre("CollisionEnter:wall"));
}

// Gravity is off because nothing carries the crate.
TEST_F(PhysicsTransformSyncTest, KinematicMoveIsNeverStoppedAndPushesDynamicBodies) {
    physics.SetGravity({0, 0});
    GameObject* pusher = MakeBox("pusher", {0, 0}, {1, 1}, RigidbodyType2D::Kinematic);
    GameObject* crate = MakeBox("crate", {2, 0}, {1, 1}, RigidbodyType2D::Dynamic);
    // The pusher's right edge reaches the crate's left side, at 1.5, with the second move. The
    // last two moves push on, and the pusher must still land exactly on each target.
    for (float x : {0.5f, 1.f, 1.5f, 2.f}) {
        Body(pusher)->MovePosition({x, 0});
        Step();
        EXPECT_FLOAT_EQ(Position(pusher).x, x);
    }
    // The pusher ends with its right edge at 2.5, which puts the crate's centre at about 3; the
    // limit leaves a little slack for overlap.
    EXPECT_GT(Position(crate).x, 2.9f) << "pushed ahead of the pusher";
    EXPECT_EQ(Log(crate).front(), "CollisionEnter:pusher");
}

// A box of 1x1 local units is placed by a transform; a small kinematic probe shows where it is.
struct ShapeCase {
    const char* name;
    glm::vec3 scale;
    float rotationZ;  // degrees
    // In the box's local units, so the transform's scale applies to it too.
    glm::vec2 offset;
    // Centre of the probe, which reaches 0.05 to each side.
    glm::vec2 probe;
    bool overlaps;
};

class PhysicsBoxShapeTest : public PhysicsFixture, public ::testing::WithParamInterface<ShapeCase> {};

TEST_P(PhysicsBoxShapeTest, BoxFollowsTheTransformsScaleRotationAndOffset) {
    const ShapeCase& c = GetParam();
    GameObject* zone = MakeBox("zone", {0, 0}, {1, 1}, std::nullopt, true);
    zone->GetComponent<BoxCollider2D>()->SetOffset(c.offset);
    // Applied after the first step too, so a changed transform rebuilds the shape.
    Step();
    zone->GetTransform()->SetLocalScale(c.scale);
    zone->GetTransform()->SetEulerAngles({0, 0, c.rotationZ});
    // Created after the transform has changed, so its log can speak only of the new shape.
    GameObject* probe = MakeBox("probe", c.probe, {0.1f, 0.1f}, RigidbodyType2D::Kinematic);
    Step();
    if (c.overlaps) {
        EXPECT_THAT(Log(probe), ElementsAre("TriggerEnter:zone"));
    } else {
        EXPECT_THAT(Log(probe), IsEmpty());
    }
}

// The probe at x 1.2 starts at 1.15: a half width of 0.5 misses it, and a scale of 3 makes that
// 1.5 and hits. A turn by 90 degrees swaps which axis is long, so the hit moves from the side to
// above. In the last row the offset 1 becomes 2 and the box spans 1 to 3, which holds the probe at
// 2.2; an unscaled offset would end the box at 2 and miss.
INSTANTIATE_TEST_SUITE_P(Shapes, PhysicsBoxShapeTest,
                         ::testing::Values(ShapeCase{"UnscaledMisses", {1, 1, 1}, 0, {0, 0}, {1.2f, 0}, false},
                                           ShapeCase{"WideHits", {3, 1, 1}, 0, {0, 0}, {1.2f, 0}, true},
                                           ShapeCase{"WideMissesAbove", {3, 1, 1}, 0, {0, 0}, {0, 0.8f}, false},
                                           ShapeCase{"TurnedWideHitsAbove", {3, 1, 1}, 90, {0, 0}, {0, 1.2f}, true},
                                           ShapeCase{"TurnedWideMissesSide", {3, 1, 1}, 90, {0, 0}, {1.2f, 0}, false},
                                           ShapeCase{"OffsetHits", {1, 1, 1}, 0, {1, 0}, {1.2f, 0}, true},
                                           ShapeCase{"ScaledOffsetHits", {2, 1, 1}, 0, {1, 0}, {2.2f, 0}, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTransformSyncTest, AutoSizedBoxCoversTheRectInWorldUnits) {
    GameObject* panel = engine.GetWorld().CreateGameObject("panel", nullptr, true);
    panel->GetRectTransform()->SetSizeDelta({200, 100});  // canvas units
    // The 200 by 100 rect becomes 2 by 1 world units, so the box covers x from -1 to 1 and y from
    // -0.5 to 0.5. The probe called above starts at y 0.55 and misses.
    panel->GetTransform()->SetLocalScale(glm::vec3(0.01f));
    auto* box = panel->AddComponent<BoxCollider2D>();
    box->SetAutoSizeFromRect(true);
    box->SetIsTrigger(true);
    // The size stays in canvas units and is right before any step has run.
    EXPECT_EQ(box->Size(), glm::vec2(200, 100));

    GameObject* inside = MakeBox("inside", {0.9f, 0.4f}, {0.1f, 0.1f}, RigidbodyType2D::Kinematic);
    GameObject* above = MakeBox("above", {0, 0.6f}, {0.1f, 0.1f}, RigidbodyType2D::Kinematic);
    Step();
    EXPECT_THAT(Log(inside), ElementsAre("TriggerEnter:panel"));
    EXPECT_THAT(Log(above), IsEmpty());

    // Now 2 world units high, the box reaches up to y 1 and takes in the upper probe, with no call
    // on the collider itself.
    panel->GetRectTransform()->SetSizeDelta({200, 200});
    Step();
    EXPECT_THAT(Log(above), ElementsAre("TriggerEnter:panel")) << "a resized rect resizes the box";
}

// The cart has a body but no collider, and the wheel has a collider but no body, so the cart can
// land only if the wheel's shape is attached to the parent's body.
TEST_F(PhysicsTransformSyncTest, ColliderOnAChildMovesWithTheParentsBody) {
    MakeBox("ground", {0, 0}, {10, 1});
    GameObject* cart = engine.GetWorld().CreateGameObject("cart");
    cart->GetTransform()->SetPosition({0, 3, 0});
    cart->AddComponent<ContactRecorder>();
    cart->AddComponent<Rigidbody2D>();
    GameObject* wheel = engine.GetWorld().CreateGameObject("wheel", cart->GetTransform());
    wheel->GetTransform()->SetLocalPosition({0, -1, 0});
    wheel->AddComponent<ContactRecorder>();
    wheel->AddComponent<BoxCollider2D>();
    Step(100);

    // The wheel (1x1, one unit below the cart) rests on the ground's top at 0.5.
    EXPECT_NEAR(cart->GetTransform()->Position().y, 2.f, 0.03f);
    EXPECT_EQ(Log(wheel).front(), "CollisionEnter:ground");
    // Both recorders name the other side of the contact, the ground, so the two logs must match
    // entry for entry.
    EXPECT_EQ(Log(cart), Log(wheel)) << "the body's object hears of its child's contacts too";
    EXPECT_EQ(wheel->GetComponent<BoxCollider2D>()->AttachedRigidbody(), cart->GetComponent<Rigidbody2D>());
}

TEST_F(PhysicsTransformSyncTest, ColliderFollowsABodyAddedLaterAndStandsStillWithoutIt) {
    GameObject* box = MakeBox("box", {0, 5});
    Step(5);
    // Compared exactly, because nothing may write to the transform of a static object.
    EXPECT_EQ(Position(box).y, 5.f) << "a collider without a body is static";

    auto* rb = box->AddComponent<Rigidbody2D>();
    Step(5);
    EXPECT_LT(Position(box).y, 4.99f) << "the collider now moves with the new body";
    EXPECT_EQ(box->GetComponent<BoxCollider2D>()->AttachedRigidbody(), rb);

    // Disabling the body is enough to detach the collider; the component itself stays on the
    // object.
    rb->SetEnabled(false);
    float y = Position(box).y;
    Step(5);
    EXPECT_EQ(Position(box).y, y) << "static again once the body is gone";
    EXPECT_EQ(box->GetComponent<BoxCollider2D>()->AttachedRigidbody(), nullptr);
}

// The masses of the two boxes, with the one that is given a velocity first.
struct MassCase {
    float moving, resting;  // kilograms
};

class PhysicsMassTest : public PhysicsFixture, public ::testing::WithParamInterface<MassCase> {};

TEST_P(PhysicsMassTest, BoxesThatStickTogetherKeepTheMomentum) {
    physics.SetGravity({0, 0});
    GameObject* moving = MakeBox("moving", {0, 0}, {1, 1}, RigidbodyType2D::Dynamic);
    GameObject* resting = MakeBox("resting", {2, 0}, {1, 1}, RigidbodyType2D::Dynamic);
    Body(moving)->SetMass(GetParam().moving);
    Body(resting)->SetMass(GetParam().resting);
    // The gap between the boxes is 1 unit, so at 5 units per second they meet after about 0.2 s,
    // or ten of the thirty steps. The rest is time to settle on one speed.
    Body(moving)->SetVelocity({5, 0});
    Step(30);
    // Without bounce both end with the shared velocity m1 v / (m1 + m2).
    float shared = GetParam().moving * 5 / (GetParam().moving + GetParam().resting);
    EXPECT_NEAR(Body(resting)->Velocity().x, shared, 0.05f);
    EXPECT_NEAR(Body(moving)->Velocity().x, shared, 0.05f);
}

// With 10 against 1 the shared speed is 50 / 11, about 4.55; with 1 against 10 it is 5 / 11, about
// 0.45. Ignoring the masses would give 2.5 in both cases.
INSTANTIATE_TEST_SUITE_P(Masses, PhysicsMassTest,
                         ::testing::Values(MassCase{10, 1}, MassCase{1, 1}, MassCase{1, 10}, MassCase{0.5f, 2}));

}  // namespace
}  // namespace engine::test
