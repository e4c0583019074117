/*
 * Parses a JSON description of a particle system, lets the component's Reflect pull its fields
 * through a JsonReader, and compares the getters with the data. A FaultCollector gathers problems
 * along the way, so a misspelt or unread key fails the test as well as a wrong value.
 */
#include <memory>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/particles/ParticleSystem.h"
#include "engine/reflect/JsonReader.h"
#include "engine/resource/FaultSink.h"

namespace engine {
namespace {

// Every authored field of a particle system read from a template's JSON, with keys out of order.
TEST(ParticleAuthoringTest, ReadsEveryFieldFromData) {
    // The values are picked to show through the getters. The keys of the size curve and the alpha
    // track are listed last time first, to check that reading them restores time order.
    nlohmann::json json = nlohmann::json::parse(R"({
        "duration": 2, "looping": false, "playOnAwake": false,
        "startLifetime": {"min": 0.5, "max": 1.5}, "startSpeed": {"min": 3, "max": 3},
        "startSize": {"min": 10, "max": 20}, "startRotation": {"min": 0, "max": 90},
        "rotationSpeed": {"min": -30, "max": 30}, "startColor": {"min": "#ff0000", "max": "#0000ff"},
        "gravityModifier": 2, "simulationSpace": 1, "maxParticles": 50, "rateOverTime": 4,
        "bursts": [{"time": 0.5, "count": 7}],
        "shape": {"kind": 1, "angle": 10, "radius": 3, "direction": 45},
        "sizeOverLifetime": {"keys": [{"time": 1, "value": 0}, {"time": 0, "value": 1}]},
        "colorOverLifetime": {"colorKeys": [{"color": "#00ff00", "time": 0}],
                              "alphaKeys": [{"alpha": 0, "time": 1}, {"alpha": 1, "time": 0}]}
    })");
    // Created ahead of the reader, so that faults raised during Reflect and the key check are both
    // collected.
    FaultCollector faults;
    auto system = std::make_unique<ParticleSystem>();
    JsonReader reader(json, {"Fx.json", "Fx", {}, {}}, "ParticleSystem", nullptr);
    system->Reflect(reader);
    // Has to follow Reflect, because a key counts as known once Reflect has asked for it.
    reader.ReportUnknownKeys();
    EXPECT_THAT(faults.Take(), ::testing::IsEmpty());

    EXPECT_FLOAT_EQ(system->Duration(), 2);
    EXPECT_FALSE(system->Looping());
    EXPECT_FALSE(system->PlayOnAwake());
    EXPECT_FLOAT_EQ(system->StartLifetime().max, 1.5f);
    EXPECT_FLOAT_EQ(system->StartSize().min, 10);
    EXPECT_FLOAT_EQ(system->RotationSpeed().min, -30);
    EXPECT_EQ(system->StartColor().max, Color::Hex(0x0000ff));
    EXPECT_FLOAT_EQ(system->GravityModifier(), 2);
    // The enums are stored as numbers: simulationSpace 1 reads as World, and the shape's kind 1
    // reads as Circle.
    EXPECT_EQ(system->GetSimulationSpace(), ParticleSystem::SimulationSpace::World);
    EXPECT_EQ(system->MaxParticles(), 50);
    EXPECT_FLOAT_EQ(system->RateOverTime(), 4);
    ASSERT_EQ(system->Bursts().size(), 1u);
    EXPECT_EQ(system->Bursts()[0].count, 7);
    EXPECT_EQ(system->Shape().kind, ParticleShape::Kind::Circle);
    EXPECT_FLOAT_EQ(system->Shape().direction, 45);
    EXPECT_FLOAT_EQ(system->SizeOverLifetime().Evaluate(0), 1) << "keys sorted by time once read";
    EXPECT_FLOAT_EQ(system->SizeOverLifetime().Evaluate(1), 0);
    // Halfway between alpha 1 at time 0 and alpha 0 at time 1, while the single green colour key
    // holds throughout.
    Color mid = system->ColorOverLifetime().Evaluate(0.5f);
    EXPECT_FLOAT_EQ(mid.g, 1);
    EXPECT_FLOAT_EQ(mid.a, 0.5f);
}

}  // namespace
}  // namespace engine
