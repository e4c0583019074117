/*
 * Checks that malformed templates and resource paths that climb out of their folder end in a
 * report rather than a crash or a stray load. The first suite writes each table row to
 * Prefabs/Bad.json, loads it under a FaultCollector, instantiates whatever came back and looks for
 * the row's fault. The second hands bad paths straight to Resources and reads the captured log
 * instead.
 */
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/resource/FaultSink.h"
#include "engine/resource/Resources.h"
#include "engine/resource/Template.h"
#include "engine/scene/Instantiate.h"
#include "tests/engine/resource/TempAssetTree.h"
#include "tests/engine/resource/TestDataTypes.h"

namespace engine {
namespace {

using ::testing::AllOf;
using ::testing::Contains;
using ::testing::Field;
using ::testing::HasSubstr;

// One row of the table: a broken template and the fault it has to produce.
struct BadInput {
    // Printed when the expectation fails; the test's own name carries only the row's index.
    const char* what;
    const char* json;  // the template file resources/Prefabs/Bad.json
    // Slash-separated names from the template's root, such as "Bad/Kid"; left empty when the fault
    // belongs to the file and not to an object in it.
    const char* objectPath;
    // Usually the component type and its field, with a zero-based index for arrays: in "friends":
    // [".", 3] the bad element is TestHolder.friends[1]. Faults outside a component's fields use
    // the JSON key or the component type alone.
    const char* field;
    // Only a part of the message, matched as a substring.
    const char* message;
};

// A new row is best added at the end, because test names come from the index and inserting one
// renames every case after it.
const BadInput kBadInputs[] = {
    {"parse error", R"({"name": "Bad", "children": [}})", "", "", "does not parse"},
    {"unknown component", R"({"name": "Bad", "components": [{"type": "NoSuchThing"}]})", "Bad", "NoSuchThing",
     "unknown component type"},
    {"component without type", R"({"name": "Bad", "components": [{"label": "x"}]})", "Bad", "components[0]",
     "needs a \"type\""},
    {"wrong field type", R"({"name": "Bad", "components": [{"type": "TestHolder", "count": "four"}]})", "Bad",
     "TestHolder.count", "expected a whole number"},
    {"wrong type deep in the tree",
     R"({"name": "Bad", "children": [{"name": "Kid", "components": [{"type": "TestHolder", "tint": "#12345"}]}]})",
     "Bad/Kid", "TestHolder.tint", "expected a colour"},
    {"wrong array element", R"({"name": "Bad", "components": [{"type": "TestHolder", "friends": [".", 3]}]})", "Bad",
     "TestHolder.friends[1]", "expected an object path"},
    {"unknown field", R"({"name": "Bad", "components": [{"type": "TestHolder", "lable": "x"}]})", "Bad",
     "TestHolder.lable", "unknown field"},
    {"unresolved reference", R"({"name": "Bad", "components": [{"type": "TestHolder", "target": "Nowhere"}]})", "Bad",
     "TestHolder.target", "unresolved reference 'Nowhere'"},
    {"reference to an object without that component",
     R"({"name": "Bad", "components": [{"type": "TestHolder", "peer": "Kid"}], "children": [{"name": "Kid"}]})", "Bad",
     "TestHolder.peer", "has no TestHolder"},
    {"missing required field", R"({"name": "Bad", "components": [{"type": "TestNeedy", "anchor": "."}]})", "Bad",
     "TestNeedy.id", "required field is missing"},
    {"asset path with ..", R"({"name": "Bad", "components": [{"type": "TestHolder", "picture": "../secret"}]})", "Bad",
     "TestHolder.picture", "cannot load TestPicture '../secret'"},
    {"absolute asset path", R"({"name": "Bad", "components": [{"type": "TestHolder", "picture": "/etc/hostname"}]})",
     "Bad", "TestHolder.picture", "cannot load"},
    {"template path with ..", R"({"name": "Bad", "children": [{"template": "../../secret", "name": "Sneaky"}]})",
     "Bad/Sneaky", "template", "cannot load template"},
    {"override of a missing child", R"({"name": "Bad", "children": [{"template": "Prefabs/Good",
       "overrides": {"Nope.active": false}}]})",
     "Bad/Good", "overrides.Nope.active", "no object or component"},
    {"override of a missing field", R"({"name": "Bad", "children": [{"template": "Prefabs/Good",
       "overrides": {"TestHolder.colour": "#ffffff"}}]})",
     "Bad/Good", "TestHolder.colour", "unknown field"},
    {"transform on a UI object", R"({"name": "Bad", "rect": {}, "transform": {"position": [1, 2, 3]}})", "Bad",
     "transform", "placed by \"rect\""},
    {"unknown rect shorthand", R"({"name": "Bad", "children": [{"name": "Panel", "rect": "strech"}]})", "Bad/Panel",
     "rect", "unknown rect shorthand \"strech\""},
    {"rect neither an object nor a word", R"({"name": "Bad", "rect": [0, 0, 1, 1]})", "Bad", "rect",
     "expected an object or \"stretch\""},
    {"shorthand for a world object", R"({"name": "Bad", "transform": "stretch"})", "Bad", "transform",
     "expected an object"},
    {"wrong type of template file", R"({"type": "TestSettings", "name": "Bad"})", "", "type", "\"Template\""},
};

class ResourceBadInputTest : public ::testing::TestWithParam<BadInput> {
protected:
    void SetUp() override { test::RegisterTestDataTypes(); }

    Engine engine;
    test::TempAssetTree tree;
};

// A row may either fail to load or load with the bad part left out. Both are accepted, so the
// reported fault is what decides the case.
TEST_P(ResourceBadInputTest, IsReportedWithFileObjectAndFieldAndSkipped) {
    const BadInput& input = GetParam();
    // Written for every row because the override rows place it as a child. That child has no name
    // of its own there, so its faults appear under "Bad/Good", still charged to Bad.json, which
    // holds the overrides.
    tree.Write("resources/Prefabs/Good.json", R"({"name": "Good", "components": [{"type": "TestHolder"}]})");
    tree.Write("resources/Prefabs/Bad.json", input.json);
    // Something worth stealing just outside the asset root.
    tree.WriteOutside("secret.pic", "secret");

    // Has to exist before the load, since faults are reported while the file is being read.
    FaultCollector faults;
    std::shared_ptr<Template> loaded = Resources::Load<Template>("Prefabs/Bad");
    if (loaded) {
        EXPECT_TRUE(Instantiate(*loaded)) << "what loads can be used";
    }

    // One matching fault is enough; a row may cause others as well.
    EXPECT_THAT(faults.Faults(),
                Contains(AllOf(Field(&AssetFault::file, "resources/Prefabs/Bad.json"),
                               Field(&AssetFault::objectPath, input.objectPath), Field(&AssetFault::field, input.field),
                               Field(&AssetFault::message, HasSubstr(input.message)))))
        << input.what;
}

// Test names may hold only letters, digits and underscores and must be unique, so the index is
// used and not the text in what, which has spaces.
INSTANTIATE_TEST_SUITE_P(Cases, ResourceBadInputTest, ::testing::ValuesIn(kBadInputs),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

class ResourcePathSafetyTest : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override { test::RegisterTestDataTypes(); }
    test::TempAssetTree tree;
};

// The same picture is planted both outside the asset root and inside it above resources, so
// "../secret" and "../../secret" point at real files. Without them a null result could simply mean
// that nothing was there.
TEST_P(ResourcePathSafetyTest, PathsLeavingTheResourceFolderAreRefused) {
    tree.WriteOutside("secret.pic", "secret");
    tree.Write("secret.pic", "secret");
    tree.Write("resources/Pictures/Ok.pic", "ok");
    std::vector<std::string> log;
    // The capture keeps a pointer to this local vector, so it is switched off again before the
    // vector goes out of scope.
    Log::SetCapture(&log);
    EXPECT_EQ(Resources::Load<test::TestPicture>(GetParam()), nullptr);
    EXPECT_FALSE(Resources::Exists(GetParam(), test::TestPicture::kTypeName));
    Log::SetCapture(nullptr);
    EXPECT_THAT(log, Contains(HasSubstr("Refusing resource path")));
    // A good path still loads in the same tree, so the null above comes from the path and not from
    // a broken setup.
    EXPECT_TRUE(Resources::Load<test::TestPicture>("Pictures/Ok")) << "the folder itself is readable";
}

// The climbs come in several spellings: "Pictures/../../secret" enters a subfolder first and still
// ends beside resources, and the backslash form does the same with the other separator.
INSTANTIATE_TEST_SUITE_P(Paths, ResourcePathSafetyTest,
                         ::testing::Values("../secret", "../../secret", "Pictures/../../secret", "/tmp/secret",
                                           "Pictures\\..\\..\\secret", "C:secret", ""));

}  // namespace
}  // namespace engine
