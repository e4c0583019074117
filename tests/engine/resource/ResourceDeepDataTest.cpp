// Data nested far deeper than any asset needs, and resources the program needs by name: each is a
// fault with its file, never a crash.
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/resource/AssetValidator.h"
#include "engine/resource/Resources.h"
#include "engine/resource/Template.h"
#include "tests/engine/resource/TempAssetTree.h"
#include "tests/engine/resource/TestDataTypes.h"

namespace engine {
namespace {

using ::testing::AllOf;
using ::testing::Contains;
using ::testing::Field;
using ::testing::HasSubstr;
using ::testing::Not;

auto FaultAt(const std::string& file, const char* message) {
    return AllOf(Field(&AssetFault::file, file), Field(&AssetFault::message, HasSubstr(message)));
}

// An object holding one child, holding one child... depth objects in all.
std::string Nested(int depth) {
    std::string text;
    for (int i = 0; i < depth; ++i) text += R"({"name": "N", "children": [)";
    text += "{}";
    for (int i = 0; i < depth; ++i) text += "]}";
    return text;
}

class ResourceDeepDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::RegisterTestDataTypes();
        tree.Write("scenes/build.json", R"({"scenes": ["Main"]})");
    }

    Engine engine;
    test::TempAssetTree tree;
};

TEST_F(ResourceDeepDataTest, DataNestedTooDeepIsAFaultNotACrash) {
    tree.Write("scenes/Main.json", R"({"objects": [)" + Nested(100000) + "]}");
    tree.Write("resources/Prefabs/Deep.json", Nested(25000));
    // A chain of templates, each placing the next.
    constexpr int kChain = 400;
    for (int i = 0; i < kChain; ++i) {
        std::string next = i + 1 < kChain ? R"({"template": "Prefabs/Chain)" + std::to_string(i + 1) + R"("})" : "";
        tree.Write("resources/Prefabs/Chain" + std::to_string(i) + ".json",
                   R"({"name": "Link", "children": [)" + next + "]}");
    }
    std::vector<AssetFault> faults = ValidateAssets();
    EXPECT_THAT(faults, Contains(FaultAt("scenes/Main.json", "nests deeper")));
    EXPECT_THAT(faults, Contains(FaultAt("resources/Prefabs/Deep.json", "nests deeper")));
    EXPECT_THAT(faults, Contains(FaultAt("resources/Prefabs/Chain32.json", "placed inside templates")));
    // What nests within the bounds still loads.
    EXPECT_TRUE(Resources::Load<Template>("Prefabs/Chain380"));
}

TEST_F(ResourceDeepDataTest, AResourceTheProgramNeedsByNameIsReportedMissing) {
    tree.Write("scenes/Main.json", R"({"objects": []})");
    tree.Write("resources/Config/Settings.json", R"({"type": "TestSettings", "title": "Play"})");
    const std::vector<RequiredResource> required = {{"Config/Settings", "TestSettings"},
                                                    {"Config/Gone", "TestSettings"}};
    std::vector<AssetFault> faults = ValidateAssets(required);
    EXPECT_THAT(faults, Contains(FaultAt("resources/Config/Gone", "by name")));
    EXPECT_THAT(faults, Not(Contains(FaultAt("resources/Config/Settings", "by name"))));
}

}  // namespace
}  // namespace engine
