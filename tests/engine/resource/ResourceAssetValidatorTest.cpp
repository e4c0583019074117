/*
 * Runs ValidateAssets over a temporary asset tree and compares the faults it returns with an exact
 * expected set. Each test starts from the same fault-free project, then overwrites, adds or
 * removes files before the one validating call. Because the match is exact, a false report about
 * an untouched file fails a test just as a missed fault does.
 */
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/resource/AssetValidator.h"
#include "engine/resource/Resources.h"
#include "tests/engine/resource/TempAssetTree.h"
#include "tests/engine/resource/TestDataTypes.h"

namespace engine {
namespace {

using ::testing::AllOf;
using ::testing::Field;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

// File, object path and field must match in full, while the message need only contain the given
// text, so its wording can grow around that part.
auto FaultAt(const char* file, const char* objectPath, const char* field, const char* message) {
    return AllOf(Field(&AssetFault::file, file), Field(&AssetFault::objectPath, objectPath),
                 Field(&AssetFault::field, field), Field(&AssetFault::message, HasSubstr(message)));
}

class ResourceAssetValidatorTest : public ::testing::Test {
protected:
    // The types are registered before any validation, since the JSON below names them by string.
    void SetUp() override {
        test::RegisterTestDataTypes();
        // A clean project: a scene with a forward reference across roots, a template and its picture.
        tree.Write("scenes/build.json", R"({"scenes": ["Main"]})");
        // The target "B/Kid" names an object that comes later in the file, so it can resolve only
        // once all the roots have been read.
        tree.Write("scenes/Main.json", R"({"objects": [
            {"name": "A", "components": [{"type": "TestHolder", "target": "B/Kid", "picture": "Pictures/Fine"}]},
            {"name": "B", "children": [{"name": "Kid"}]},
            {"template": "Prefabs/Good", "name": "Copy"}
        ]})");
        tree.Write("resources/Prefabs/Good.json", R"({"type": "Template", "name": "Good",
            "components": [{"type": "TestNeedy", "anchor": ".", "id": "good"}]})");
        tree.Write("resources/Config/Settings.json",
                   R"({"type": "TestSettings", "title": "Play", "icon": "Pictures/Fine"})");
        tree.Write("resources/Pictures/Fine.pic", "fine");
    }

    Engine engine;
    test::TempAssetTree tree;
};

// Beyond finding no faults, the check must have no side effects: it has to load templates and
// pictures to test them, yet the cache and the active scene end up empty.
TEST_F(ResourceAssetValidatorTest, CleanAssetsHaveNoFaults) {
    EXPECT_THAT(ValidateAssets(), IsEmpty());
    EXPECT_EQ(Resources::CachedCount(), 0u) << "the check leaves nothing cached";
    EXPECT_EQ(engine.GetWorld().ActiveScene().Roots().size(), 0u) << "nothing joins the world";
}

// Broken.json and Second.json are absent from the build list but still expected to be reported, so
// scene files are checked whether or not the list names them. The list itself is faulted only for
// "Gone", which has no file.
TEST_F(ResourceAssetValidatorTest, EveryFaultIsFoundWithItsFileObjectAndField) {
    tree.Write("scenes/build.json", R"({"scenes": ["Main", "Gone"]})");
    tree.Write("scenes/Broken.json", R"({"objects": [)");
    // One component carries two bad fields, and later objects carry more, so the check has to go
    // on after its first fault in a component and in a file.
    tree.Write("scenes/Second.json", R"({"objects": [
        {"name": "Root", "children": [{"name": "Kid", "components": [{"type": "TestHolder", "picture": "Pictures/Nope",
                                                                      "peer": "Root/Elsewhere"}]}]},
        {"template": "Prefabs/Nope", "name": "Ghost"},
        {"name": "Odd", "components": [{"type": "Mystery"}]},
        {"name": "Canvas", "rect": {}, "children": [{"name": "Panel", "rect": "fill"}]}
    ]})");
    tree.Write("resources/Prefabs/Needy.json",
               R"({"name": "Needy", "components": [{"type": "TestNeedy", "id": "x"}]})");
    tree.Write("resources/Config/Slow.json", R"({"type": "TestSettings", "speed": "slow", "title": "t"})");
    tree.Write("resources/Config/What.json", R"({"type": "NoSuchAsset"})");
    tree.Write("resources/Pictures/Broken.pic", "bad bytes");

    // Order is free but the set is closed: these eleven faults and no others, which also keeps
    // Main and the other files from SetUp free of reports.
    EXPECT_THAT(
        ValidateAssets(),
        UnorderedElementsAre(FaultAt("scenes/Broken.json", "", "", "does not parse"),
                             FaultAt("scenes/Second.json", "Root/Kid", "TestHolder.picture", "cannot load TestPicture"),
                             FaultAt("scenes/Second.json", "Root/Kid", "TestHolder.peer", "unresolved reference"),
                             FaultAt("scenes/Second.json", "Ghost", "template", "cannot load template 'Prefabs/Nope'"),
                             FaultAt("scenes/Second.json", "Odd", "Mystery", "unknown component type"),
                             FaultAt("scenes/Second.json", "Canvas/Panel", "rect", "unknown rect shorthand \"fill\""),
                             FaultAt("scenes/build.json", "", "scenes", "no scene 'Gone'"),
                             FaultAt("resources/Prefabs/Needy.json", "Needy", "TestNeedy.anchor", "required"),
                             FaultAt("resources/Config/Slow.json", "", "speed", "expected a number"),
                             FaultAt("resources/Config/What.json", "", "type", "unknown asset type"),
                             FaultAt("resources/Pictures/Broken.pic", "", "", "does not load as TestPicture")));
}

TEST_F(ResourceAssetValidatorTest, AMissingBuildListIsAFault) {
    // SetUp has already written the list, so it is deleted here. Its absence yields two faults:
    // one for the file, one for the empty set of scenes that results.
    std::filesystem::remove(std::filesystem::path(Resources::AssetRoot()) / "scenes/build.json");
    EXPECT_THAT(ValidateAssets(), UnorderedElementsAre(FaultAt("scenes/build.json", "", "", "missing"),
                                                       FaultAt("scenes/build.json", "", "scenes", "names no scene")));
}

}  // namespace
}  // namespace engine
