// A component's own check of its authored data: run on templates and scenes once their references
// resolve, reported with the file, the object and the component's field, and run again on a live
// component when asked, where the same lines are logged.
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/reflect/Reflector.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/resource/AssetFaults.h"
#include "engine/resource/AssetValidator.h"
#include "engine/resource/FaultSink.h"
#include "engine/resource/Template.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "tests/engine/resource/TempAssetTree.h"
#include "tests/engine/resource/TestDataTypes.h"

namespace engine {
namespace {

using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

// Needs one slot per item: the slots are the children of slotHolder.
class TestSlots : public Behaviour {
public:
    static constexpr const char* kTypeName = "TestSlots";
    const char* TypeName() const override { return kTypeName; }
    void Reflect(Reflector& r) override {
        r.Field("items", items);
        r.Field("slotHolder", slotHolder);
    }
    void Validate(AssetFaults& faults) const override {
        if (!slotHolder || slotHolder->ChildCount() == int(items.size())) return;
        faults.Report("slotHolder", fmt::format("{} items but '{}' has {} slots", items.size(),
                                                faults.PathOf(slotHolder.Get()), slotHolder->ChildCount()));
    }

    std::vector<Ref<GameObject>> items;
    Ref<Transform> slotHolder;
};

std::vector<std::string> Lines(const std::vector<AssetFault>& faults) {
    std::vector<std::string> lines;
    for (const AssetFault& fault : faults) lines.push_back(fault.ToString());
    return lines;
}

// A shelf with two items and as many slots as asked for; prefix starts its references ("" in a
// template, its root's name in a scene).
std::string Shelf(int slots, const std::string& name = "Shelf", const std::string& prefix = "") {
    std::string children;
    for (int i = 0; i < slots; ++i) children += fmt::format(R"({}{{"name": "Slot {}"}})", i ? "," : "", i);
    return fmt::format(R"({{"name": "{}", "components": [{{"type": "TestSlots", "items": ["{}A", "{}B"],
        "slotHolder": "{}Board/Slots"}}],
        "children": [{{"name": "A"}}, {{"name": "B"}}, {{"name": "Board", "children": [{{"name": "Slots",
        "children": [{}]}}]}}]}})",
                       name, prefix, prefix, prefix, children);
}

class ResourceComponentValidateTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::RegisterTestDataTypes();
        TypeRegistry::RegisterComponent<TestSlots>();
        tree.Write("scenes/build.json", R"({"scenes": ["Main"]})");
    }

    Engine engine;
    test::TempAssetTree tree;
};

TEST_F(ResourceComponentValidateTest, TemplatesAndScenesAreCheckedWithTheirReferencesResolved) {
    tree.Write("resources/Prefabs/Shelf.json", Shelf(2));
    tree.Write("resources/Prefabs/ShortShelf.json", Shelf(1));
    // The scene's own shelf is over, and it also holds a copy of the short template.
    tree.Write("scenes/Main.json", fmt::format(R"({{"objects": [{},
        {{"template": "Prefabs/ShortShelf", "name": "Copy"}}]}})",
                                               Shelf(3, "Room", "Room/")));
    EXPECT_THAT(
        Lines(ValidateAssets()),
        UnorderedElementsAre(
            "resources/Prefabs/ShortShelf.json: Shelf: TestSlots.slotHolder: 2 items but 'Board/Slots' has 1 slots",
            "scenes/Main.json: Room: TestSlots.slotHolder: 2 items but 'Board/Slots' has 3 slots",
            "scenes/Main.json: Copy: TestSlots.slotHolder: 2 items but 'Board/Slots' has 1 slots"));
}

TEST_F(ResourceComponentValidateTest, ALiveComponentLogsTheSameLineWithItsObjectPath) {
    for (int slots : {1, 2}) {
        SCOPED_TRACE(std::to_string(slots) + " slots");
        std::shared_ptr<Template> shelf;
        {
            FaultCollector parsing;  // the template's own report, checked above
            shelf = Template::Parse(Shelf(slots), "Shelf fixture");
        }
        ASSERT_NE(shelf, nullptr);
        auto* component = shelf->Root().GetComponent<TestSlots>();
        ASSERT_NE(component, nullptr);
        std::vector<std::string> logged;
        Log::SetCapture(&logged);
        bool sound = ValidateComponent(*component);
        Log::SetCapture(nullptr);
        EXPECT_EQ(sound, slots == 2);
        if (slots == 2) {
            EXPECT_THAT(logged, IsEmpty());
            continue;
        }
        ASSERT_EQ(logged.size(), 1u);
        EXPECT_NE(logged[0].find("Shelf: TestSlots.slotHolder: 2 items but 'Board/Slots' has 1 slots"),
                  std::string::npos)
            << logged[0];
    }
}

}  // namespace
}  // namespace engine
