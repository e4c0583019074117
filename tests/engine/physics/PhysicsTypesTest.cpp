/*
 * Checks that the physics components can be created by their registered names and filled from
 * JSON. Each test hands a type name and a text to one loader, which reports any fault, and then
 * compares the getters with the authored values.
 */
#include <memory>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/reflect/JsonReader.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/resource/FaultSink.h"

namespace engine {
namespace {

using ::testing::IsEmpty;

// Builds a component by its registered name and reads its fields from JSON; no fault may be reported.
template <class T>
std::unique_ptr<T> Load(const char* typeName, const std::string& text) {
    // Has to come first, because the component is looked up by name in the registry.
    RegisterPhysicsTypes();
    std::unique_ptr<Component> c = TypeRegistry::CreateComponent(typeName);
    EXPECT_NE(dynamic_cast<T*>(c.get()), nullptr) << typeName;
    FaultCollector collector;
    nlohmann::json json = nlohmann::json::parse(text);
    JsonReader reader(json, {"file.json", "Root/Thing", {}, {}}, typeName, nullptr);
    c->Reflect(reader);
    // Runs after the fields were read, so a key that no field asked for shows up as a fault and
    // fails the test.
    reader.ReportUnknownKeys();
    EXPECT_THAT(collector.Faults(), IsEmpty());
    // Hands the ownership over to a pointer of the concrete type.
    return std::unique_ptr<T>(static_cast<T*>(c.release()));
}

TEST(PhysicsTypesTest, RigidbodyReadsEveryAuthoredField) {
    auto rb = Load<Rigidbody2D>("Rigidbody2D", R"({"bodyType": 1, "gravityScale": 0.5, "mass": 3,
        "simulated": false, "useFullKinematicContacts": true, "freezeRotation": true})");
    // The number 1 in the text must arrive as the kinematic type.
    EXPECT_EQ(rb->BodyType(), RigidbodyType2D::Kinematic);
    EXPECT_EQ(rb->GravityScale(), 0.5f);
    EXPECT_EQ(rb->Mass(), 3.f);
    EXPECT_FALSE(rb->Simulated());
    EXPECT_TRUE(rb->UseFullKinematicContacts());
    EXPECT_TRUE(rb->FreezeRotation());
}

TEST(PhysicsTypesTest, BoxColliderReadsEveryAuthoredField) {
    auto box = Load<BoxCollider2D>(
        "BoxCollider2D", R"({"size": [2, 3], "offset": [1, -1], "isTrigger": true, "autoSizeFromRect": true})");
    EXPECT_EQ(box->Size(), glm::vec2(2, 3)) << "no rect to size from outside an object";
    EXPECT_EQ(box->Offset(), glm::vec2(1, -1));
    EXPECT_TRUE(box->IsTrigger());
    EXPECT_TRUE(box->AutoSizeFromRect());
}

}  // namespace
}  // namespace engine
