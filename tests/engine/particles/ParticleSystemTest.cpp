/*
 * Drives particle systems by hand with fixed time steps and checks emission, lifetime, motion,
 * appearance, child control and drawing. The fixture hands each test a stopped, empty system; a
 * test sets its fields, calls Play, advances time with Run or Simulate, and then reads the
 * particles. Loops that reuse the system have to stop and clear it first, or particles and clock
 * time from the previous case would leak into the next. The last two tests draw through a
 * ParticleSystemRenderer and inspect the resulting draw list.
 */
#include <vector>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleSystemRenderer.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/scene/World.h"
#include "tests/engine/render/RenderTestSupport.h"

namespace engine {
namespace {

constexpr float kStep = 0.02f;

// A stopped, empty system on a fresh object: long-lived particles, no emission until a test sets it.
class ParticleSystemTest : public ::testing::Test {
protected:
    ParticleSystemTest() {
        object = world.CreateGameObject("Fx");
        system = Make(object);
    }
    // Also used for child systems. The duration of 100 and lifetime of 10 outlast the runs in
    // these tests, so cycles restart and particles die just where a test shortens them.
    static ParticleSystem* Make(GameObject* go) {
        auto* s = go->AddComponent<ParticleSystem>();
        s->Stop();
        s->Clear();
        s->SetRateOverTime(0);
        s->SetDuration(100);
        s->StartLifetime() = 10;
        s->StartSpeed() = 1;
        return s;
    }
    // Stopped, emptied and playing again from its start.
    void PlayAfresh() {
        system->Stop();
        system->Clear();
        system->Play();
    }
    // Fixed steps of kStep seconds, as the frame loop gives them.
    void Run(float seconds, ParticleSystem* s = nullptr) {
        s = s ? s : system;
        // Adding 0.5 rounds to the nearest step count; a quotient landing slightly under a whole
        // number would otherwise lose a step.
        for (int i = 0, n = int(seconds / kStep + 0.5f); i < n; ++i) s->Simulate(kStep);
    }
    std::vector<glm::vec2> Positions() const {
        std::vector<glm::vec2> out;
        for (int i = 0; i < system->ParticleCount(); ++i) out.push_back(system->Particles()[i].position);
        return out;
    }

    // The two pointers below refer to objects made through this world; the fixture never deletes
    // them itself.
    World world;
    GameObject* object = nullptr;
    ParticleSystem* system = nullptr;
};

TEST_F(ParticleSystemTest, RateEmitsThatManyPerSecond) {
    struct Case {
        float rate, seconds;
        int expected;
    };
    // Fractions carry over between steps: at 25 per second a step is worth half a particle, and 20
    // steps give 10. A rate of 3 for 0.3 seconds adds up to 0.9, so nothing is born yet.
    const Case cases[] = {{10, 1, 10}, {25, 0.4f, 10}, {50, 2, 100}, {3, 0.3f, 0}, {0, 1, 0}};
    for (const Case& c : cases) {
        system->Stop();
        system->Clear();
        system->SetRateOverTime(c.rate);
        system->Play();
        Run(c.seconds);
        EXPECT_EQ(system->ParticleCount(), c.expected) << c.rate << "/s for " << c.seconds << " s";
    }
}

// The clock reads 0.3, 0.6, 1.1 and 1.6 at the four checks. With a one second cycle that passes
// the bursts at 0, 0.5, 1 and 1.5, so the count goes 5, 8, 13, 16.
TEST_F(ParticleSystemTest, BurstsFireWhenTheClockPassesThemEachCycle) {
    system->SetDuration(1);
    system->Bursts() = {{0, 5}, {0.5f, 3}};
    system->Play();
    Run(0.3f);
    EXPECT_EQ(system->ParticleCount(), 5);
    Run(0.3f);
    EXPECT_EQ(system->ParticleCount(), 8);
    Run(0.5f);
    EXPECT_EQ(system->ParticleCount(), 13) << "the second cycle fires the first burst again";
    Run(0.5f);
    EXPECT_EQ(system->ParticleCount(), 16);
}

TEST_F(ParticleSystemTest, AOneShotSystemEmitsOnceThenStopsPlayingWhenEmpty) {
    system->SetDuration(1);
    system->SetLooping(false);
    system->Bursts() = {{0, 5}, {0.5f, 3}};
    system->StartLifetime() = 1.5f;
    system->Play();
    // At 1.2 the single cycle is over, but the bursts live until about 1.5 and 2. One more second
    // brings the clock to 2.2, when both are gone.
    Run(1.2f);
    EXPECT_EQ(system->ParticleCount(), 8);
    EXPECT_FALSE(system->IsEmitting());
    EXPECT_TRUE(system->IsPlaying()) << "still playing while its particles live";
    Run(1);
    EXPECT_EQ(system->ParticleCount(), 0);
    EXPECT_FALSE(system->IsPlaying());
    EXPECT_FALSE(system->IsAlive());
}

TEST_F(ParticleSystemTest, ParticlesDieAtTheEndOfTheirLifetime) {
    system->Bursts() = {{0, 10}};
    system->StartLifetime() = 0.5f;
    system->Play();
    // 24 steps stop just short of the 0.5 second lifetime and two more pass it, so neither check
    // depends on rounding at the exact end.
    Run(0.48f);
    EXPECT_EQ(system->ParticleCount(), 10);
    for (int i = 0; i < system->ParticleCount(); ++i) EXPECT_NEAR(system->Particles()[i].age, 0.48f, 1e-4f);
    Run(0.04f);
    EXPECT_EQ(system->ParticleCount(), 0);
}

TEST_F(ParticleSystemTest, StopEndsEmissionButParticlesFinishTheirLives) {
    system->SetRateOverTime(20);
    system->StartLifetime() = 1;
    system->Play();
    Run(0.5f);
    ASSERT_EQ(system->ParticleCount(), 10);
    system->Stop();
    EXPECT_FALSE(system->IsPlaying());
    EXPECT_TRUE(system->IsAlive());
    Run(0.2f);
    EXPECT_EQ(system->ParticleCount(), 10) << "none born, none old enough to die";
    // The clock is now at 1.55, so even a particle born right before Stop at 0.5 has outlived its
    // one second.
    Run(0.85f);
    EXPECT_EQ(system->ParticleCount(), 0);
    EXPECT_FALSE(system->IsAlive());
}

TEST_F(ParticleSystemTest, ClearRemovesParticlesAndAPlayingSystemGoesOn) {
    system->SetRateOverTime(10);
    system->Play();
    Run(1);
    system->Clear();
    EXPECT_EQ(system->ParticleCount(), 0);
    // Clear does not stop emission: half a second at 10 per second gives 5 new particles.
    Run(0.5f);
    EXPECT_EQ(system->ParticleCount(), 5);
}

TEST_F(ParticleSystemTest, MaxParticlesCapsTheCount) {
    system->SetMaxParticles(7);
    system->Bursts() = {{0, 20}};
    system->SetRateOverTime(100);
    system->Play();
    Run(0.5f);
    EXPECT_EQ(system->ParticleCount(), 7);
    // The cap holds for direct Emit calls as well as for the burst and the rate.
    system->Emit(5);
    EXPECT_EQ(system->ParticleCount(), 7);
}

TEST_F(ParticleSystemTest, EmitAddsParticlesToAStoppedSystemThatThenLiveOut) {
    system->StartLifetime() = 0.3f;
    // Emit works without Play, so the system is alive through its particles while not playing.
    // They still age and are gone after 0.4 seconds.
    system->Emit(4);
    EXPECT_EQ(system->ParticleCount(), 4);
    EXPECT_TRUE(system->IsAlive());
    EXPECT_FALSE(system->IsPlaying());
    Run(0.4f);
    EXPECT_EQ(system->ParticleCount(), 0);
}

TEST_F(ParticleSystemTest, TheSameSeedRepeatsTheSameParticles) {
    system->Shape().kind = ParticleShape::Kind::Circle;
    system->Shape().radius = 2;
    system->StartSpeed() = {1, 4};
    system->Bursts() = {{0, 30}};
    auto runWithSeed = [&](uint32_t seed) {
        system->Stop();
        system->Clear();
        // Random is shared state, so it is seeded right before Play; the draws for the burst at
        // time 0 then start from the same point in each run.
        Random::InitState(seed);
        system->Play();
        Run(0.5f);
        return Positions();
    };
    std::vector<glm::vec2> first = runWithSeed(42);
    ASSERT_EQ(first.size(), 30u);
    EXPECT_EQ(runWithSeed(42), first);
    EXPECT_NE(runWithSeed(43), first);
}

TEST_F(ParticleSystemTest, GravityBendsTheFlightAndLongFramesAreSplitIntoShortSteps) {
    system->Shape().angle = 0;  // straight up at speed 2
    system->StartSpeed() = 2;
    system->SetGravityModifier(1);
    system->Bursts() = {{0, 1}};
    system->Play();
    // One long call must match the ten short ones below. Taken as a single step, gravity would be
    // integrated more coarsely and y would differ.
    system->Simulate(0.3f);
    ASSERT_EQ(system->ParticleCount(), 1);
    glm::vec2 oneFrame = system->Particles()[0].position;
    PlayAfresh();
    for (int i = 0; i < 10; ++i) system->Simulate(0.03f);
    glm::vec2 tenSteps = system->Particles()[0].position;
    EXPECT_NEAR(oneFrame.y, tenSteps.y, 1e-5f);
    // Close to the exact flight 2t - g t^2 / 2.
    EXPECT_NEAR(oneFrame.y, 2 * 0.3f - 0.5f * ParticleSystem::kGravity * 0.09f, 0.05f);
    EXPECT_NEAR(oneFrame.x, 0, 1e-5f);
}

TEST_F(ParticleSystemTest, GravityPullsDownTheScreenHoweverTheObjectIsTurned) {
    object->GetTransform()->SetEulerAngles({0, 0, 90});
    system->StartSpeed() = 0;
    system->SetGravityModifier(1);
    system->Bursts() = {{0, 1}};
    for (auto space : {ParticleSystem::SimulationSpace::Local, ParticleSystem::SimulationSpace::World}) {
        system->SetSimulationSpace(space);
        PlayAfresh();
        Run(0.5f);
        ASSERT_EQ(system->ParticleCount(), 1);
        // Mapping through SimulationToWorld lets one check serve both spaces: in local space the
        // stored position is relative to the turned object, and the fall shows as straight down
        // just after the mapping.
        glm::vec4 world = system->SimulationToWorld() * glm::vec4(system->Particles()[0].position, 0, 1);
        EXPECT_NEAR(world.x, 0, 1e-4f);
        // The fall is g t^2 / 2 with t = 0.5, hence the 0.25; the tolerance leaves room for
        // stepwise integration.
        EXPECT_NEAR(world.y, -0.5f * ParticleSystem::kGravity * 0.25f, 0.1f);
    }
}

TEST_F(ParticleSystemTest, SizeAndColourChangeOverLifetime) {
    system->StartSize() = 2;
    system->StartColor() = Color{1, 0.5f, 1, 1};
    system->SizeOverLifetime() = AnimationCurve::Linear(0, 1, 1, 0);
    // With no colour keys the gradient is white, so the start colour's green of 0.5 passes through
    // unchanged, while alpha is 0.5 at half the lifetime.
    system->ColorOverLifetime() = Gradient({}, {{1, 0}, {0, 1}});
    system->StartLifetime() = 1;
    system->Bursts() = {{0, 1}};
    system->Play();
    Run(0.5f);
    int quads = 0;
    system->ForEachQuad([&](const ParticleSystem::Quad& q) {
        ++quads;
        EXPECT_NEAR(glm::distance(q.corners[0], q.corners[1]), 1, 1e-4f) << "half of size 2";
        EXPECT_NEAR(q.color.g, 0.5f, 1e-5f);
        EXPECT_NEAR(q.color.a, 0.5f, 1e-5f);
    });
    // Without this count the test would pass even if the callback were never called.
    EXPECT_EQ(quads, 1);
}

TEST_F(ParticleSystemTest, PlayAndStopReachChildSystemsUnlessAskedNot) {
    ParticleSystem* child = Make(world.CreateGameObject("Child", object->GetTransform()));
    ParticleSystem* grandchild = Make(world.CreateGameObject("Grandchild", child->GetTransform()));
    // Passing false limits the call to this system; the default reaches down to the grandchild.
    // Stop and IsAlive take the same argument.
    system->Play(false);
    EXPECT_FALSE(child->IsPlaying());
    system->Play();
    EXPECT_TRUE(child->IsPlaying());
    EXPECT_TRUE(grandchild->IsPlaying());
    system->Stop(false);
    EXPECT_TRUE(system->IsAlive()) << "its children still play";
    EXPECT_FALSE(system->IsAlive(false));
    system->Stop();
    EXPECT_FALSE(grandchild->IsPlaying());
}

TEST_F(ParticleSystemTest, DisablingClearsAndPlayOnAwakeStartsItAgain) {
    system->SetPlayOnAwake(true);
    system->SetRateOverTime(10);
    system->Play();
    Run(1);
    object->SetActive(false);
    EXPECT_EQ(system->ParticleCount(), 0);
    EXPECT_FALSE(system->IsPlaying());
    // Nothing calls Play here, so playing again has to come from the play-on-awake flag when the
    // object is activated.
    object->SetActive(true);
    EXPECT_TRUE(system->IsPlaying());
}

// Local particles ride along with their object; world particles stay where they were born.
TEST_F(ParticleSystemTest, SimulationSpaceDecidesWhetherParticlesFollowTheObject) {
    auto* renderer = object->AddComponent<ParticleSystemRenderer>();
    GameObject* camObject = world.CreateGameObject("Camera");
    auto* camera = camObject->AddComponent<Camera>();
    system->Shape().angle = 0;
    system->StartSpeed() = 0;
    system->Bursts() = {{0, 1}};
    for (auto space : {ParticleSystem::SimulationSpace::Local, ParticleSystem::SimulationSpace::World}) {
        // Put back at 1 before the particle is born, since the previous pass left the object at 4.
        object->GetTransform()->SetPosition({1, 0, 0});
        system->SetSimulationSpace(space);
        PlayAfresh();
        Run(0.1f);
        // Moved after the last step and with no further Simulate, so a local particle follows at
        // draw time through the transform, while a world particle stays at 1.
        object->GetTransform()->SetPosition({4, 0, 0});
        DrawList list;
        // Screen pixels equal world units here, so the quad centre is the particle's world position.
        renderer->Draw(list, *camera, glm::mat4(1));
        ASSERT_EQ(list.Vertices().size(), 4u);
        // Vertices 0 and 2 are opposite corners of the quad, so their average is its centre.
        float centreX = (list.Vertices()[0].x + list.Vertices()[2].x) / 2;
        bool local = space == ParticleSystem::SimulationSpace::Local;
        EXPECT_NEAR(centreX, local ? 4 : 1, 1e-4f) << (local ? "local" : "world");
    }
}

// Sizes born in world space carry the object's scale, and the picture is rasterised at the size the
// particles are drawn in either space.
TEST_F(ParticleSystemTest, ItsPictureIsRasterisedAtTheParticlesDrawnSizeInEitherSpace) {
    auto* renderer = object->AddComponent<ParticleSystemRenderer>();
    renderer->SetSprite(Sprite::FromSvg(test::SolidSvg(64, 64, "#ffffff"), "spark"));
    GameObject* camObject = world.CreateGameObject("Camera");
    auto* camera = camObject->AddComponent<Camera>();
    // Set before PlayAfresh, because a world-space particle takes the object's scale when it is
    // born.
    object->GetTransform()->SetLocalScale({0.25f, 0.25f, 1});
    system->StartSize() = 40;
    system->Bursts() = {{0, 1}};
    for (auto space : {ParticleSystem::SimulationSpace::Local, ParticleSystem::SimulationSpace::World}) {
        system->SetSimulationSpace(space);
        PlayAfresh();
        Run(0.1f);
        DrawList list;
        // Screen pixels equal world units here: 40 units at a quarter are 10 pixels.
        renderer->Draw(list, *camera, glm::mat4(1));
        ASSERT_EQ(list.Commands().size(), 1u);
        ASSERT_NE(list.Commands()[0].texture, nullptr);
        // The source picture is 64 wide and the unscaled size is 40, so a width of 10 to 12 shows
        // that the scaled size was used, rounded up by at most one size step.
        EXPECT_GE(list.Commands()[0].texture->Width(), 10);
        EXPECT_LE(list.Commands()[0].texture->Width(), 12);
    }
}

}  // namespace
}  // namespace engine
