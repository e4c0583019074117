/*
 * Loads templates from JSON in a temporary tree, instantiates them and inspects the resulting
 * objects. Spawn covers the path from file to live object, and Child then finds parts of the copy
 * by path. The tests look at how references resolve within one copy and across nested templates,
 * how overrides and rects merge, and what the resource cache keeps. A collector that lives as long
 * as the fixture gathers the faults, so a test can also demand that there were none.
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
#include "engine/scene/RectTransform.h"
#include "tests/engine/resource/TempAssetTree.h"
#include "tests/engine/resource/TestDataTypes.h"

namespace engine {
namespace {

using test::TestHolder;
using test::TestPicture;

class ResourceTemplateLoadTest : public ::testing::Test {
protected:
    void SetUp() override { test::RegisterTestDataTypes(); }

    // Returns null when the template does not load. A second call for the same path gets the
    // cached template but a new copy, which the tests use to compare two instances.
    GameObject* Spawn(const std::string& path) {
        std::shared_ptr<Template> t = Resources::Load<Template>(path);
        return t ? Instantiate(*t) : nullptr;
    }
    // The path is relative to root and leaves out its name, as in "Face/Eye". A missing object
    // gives null, which some tests expect.
    static GameObject* Child(GameObject* root, const char* path) {
        Transform* t = root->GetTransform()->Find(path);
        return t ? t->GetGameObject() : nullptr;
    }

    Engine engine;
    test::TempAssetTree tree;
    // Constructed with the fixture, so it is already listening when a test makes its first load.
    FaultCollector faults;
};

TEST_F(ResourceTemplateLoadTest, ReferencesPointIntoEachInstanceAndMissingAssetsStayEmpty) {
    // Card and Face refer to each other, and Card's target precedes the child it names, so no
    // order of creation could fill in every reference at once. Face is also inactive, with its
    // component disabled, to show that both flags survive the copy.
    tree.Write("resources/Prefabs/Card.json", R"({
        // Comments are allowed.
        "type": "Template", "name": "Card", "tag": "Player", "layer": 3,
        "transform": {"position": [1, 2, 3], "scale": [2, 2, 2]},
        "components": [{"type": "TestHolder", "target": "Face/Eye", "where": ".", "peer": "Face",
                        "label": "hi", "count": 4, "tint": "#ff000080", "friends": ["Face", "."]}],
        "children": [{"name": "Face", "active": false,
                      "components": [{"type": "TestHolder", "enabled": false, "peer": "."}],
                      "children": [{"name": "Eye"}]}]
    })");
    // Two copies of one template: references that still pointed into the template or into the
    // other copy would show up below.
    GameObject* a = Spawn("Prefabs/Card");
    GameObject* b = Spawn("Prefabs/Card");
    ASSERT_TRUE(a && b);
    EXPECT_THAT(faults.Faults(), ::testing::IsEmpty());

    auto* holder = a->GetComponent<TestHolder>();
    GameObject* face = Child(a, "Face");
    ASSERT_TRUE(holder && face);
    EXPECT_EQ(holder->target.Get(), Child(a, "Face/Eye")) << "forward reference into this instance";
    EXPECT_EQ(holder->where.Get(), a->GetTransform());
    // The JSON gives only an object's path; the type of the field decides that the reference lands
    // on the TestHolder there.
    EXPECT_EQ(holder->peer.Get(), face->GetComponent<TestHolder>());
    // Face wrote "." and gets Card's component, so paths are measured from the template's root and
    // not from the object that holds them.
    EXPECT_EQ(face->GetComponent<TestHolder>()->peer.Get(), holder);
    ASSERT_EQ(holder->friends.size(), 2u);
    EXPECT_EQ(holder->friends[0].Get(), face);
    EXPECT_EQ(holder->friends[1].Get(), a);
    EXPECT_EQ(b->GetComponent<TestHolder>()->target.Get(), Child(b, "Face/Eye")) << "each copy has its own";
    // The JSON never mentions picture, so it stays null without a fault.
    EXPECT_EQ(holder->picture, nullptr);
    EXPECT_EQ(holder->label, "hi");
    EXPECT_EQ(holder->count, 4);
    EXPECT_FLOAT_EQ(holder->tint.r, 1);
    // The last two hex digits are alpha: 80 is 128, and 128 / 255 is about 0.502.
    EXPECT_NEAR(holder->tint.a, 128 / 255.f, 1e-6);

    EXPECT_EQ(a->Tag(), "Player");
    EXPECT_EQ(a->Layer(), 3);
    EXPECT_EQ(a->GetTransform()->LocalPosition(), glm::vec3(1, 2, 3));
    EXPECT_EQ(a->GetTransform()->LocalScale(), glm::vec3(2));
    EXPECT_FALSE(face->ActiveSelf());
    EXPECT_FALSE(face->GetComponent<TestHolder>()->Enabled());
    EXPECT_EQ(holder->awakeCount, 1) << "instantiate awakes the copy";
    EXPECT_EQ(face->GetComponent<TestHolder>()->awakeCount, 0) << "an inactive child is not awoken";
}

TEST_F(ResourceTemplateLoadTest, NestedInstanceTakesOverridesAndOuterReferences) {
    // The button has its own "Other", so a reference resolved in the wrong scope picks the wrong one.
    tree.Write("resources/Prefabs/Button.json", R"({
        "type": "Template", "name": "Button", "rect": {"sizeDelta": [200, 100]},
        "components": [{"type": "TestHolder", "label": "button", "target": "Label"}],
        "children": [{"name": "Label", "rect": {}, "components": [{"type": "TestHolder", "label": "text"}]},
                     {"name": "Other", "rect": {}}]
    })");
    // An override key is an object path, a component type and a field: "Label/TestHolder.label"
    // reaches into the child, "TestHolder.count" has no path and so means the instance's root, and
    // "Label.active" sets a property of the object itself. The keys use the child's name from the
    // template even though one of them renames it to Caption.
    tree.Write("resources/Prefabs/Panel.json", R"({
        "type": "Template", "name": "Panel", "rect": {"sizeDelta": [800, 600]},
        "children": [
            {"template": "Prefabs/Button", "name": "Play", "rect": {"anchoredPosition": [10, 20]},
             "overrides": {"Label/TestHolder.label": "Play", "Label/TestHolder.target": "Other",
                           "Label.active": false, "Label.name": "Caption", "TestHolder.count": 7,
                           "TestHolder.picture": "Pictures/Star"}},
            {"name": "Other", "rect": {}}
        ]
    })");
    tree.Write("resources/Pictures/Star.pic", "star");
    GameObject* panel = Spawn("Prefabs/Panel");
    ASSERT_TRUE(panel);
    EXPECT_THAT(faults.Faults(), ::testing::IsEmpty());

    GameObject* play = Child(panel, "Play");
    GameObject* caption = Child(panel, "Play/Caption");
    ASSERT_TRUE(play && caption);
    EXPECT_EQ(Child(panel, "Play/Label"), nullptr) << "renamed";
    EXPECT_FALSE(caption->ActiveSelf());
    EXPECT_EQ(caption->GetComponent<TestHolder>()->label, "Play");
    // An override's reference is resolved from Panel, where it was written, so this is Panel's
    // "Other" and not the one inside Play.
    EXPECT_EQ(caption->GetComponent<TestHolder>()->target.Get(), Child(panel, "Other")) << "outer scope";
    auto* button = play->GetComponent<TestHolder>();
    // This reference came from Button's own file, so it is resolved inside the instance and
    // survives the renaming of its target.
    EXPECT_EQ(button->target.Get(), caption) << "the template's own reference follows the copy";
    EXPECT_EQ(button->count, 7);
    // The label override was aimed at the child, so the root's component of the same type keeps
    // its text.
    EXPECT_EQ(button->label, "button");
    ASSERT_TRUE(button->picture);
    EXPECT_EQ(button->picture->text, "star");
    RectTransform* rect = play->GetRectTransform();
    ASSERT_TRUE(rect);
    EXPECT_EQ(rect->AnchoredPosition(), glm::vec2(10, 20));
    EXPECT_EQ(rect->SizeDelta(), glm::vec2(200, 100)) << "keys left out keep the template's values";
}

TEST_F(ResourceTemplateLoadTest, AStretchRectCoversItsParentLikeItsLongFormAndResetsAnInstancesPlace) {
    // The corner badge sits off-centre with its own pivot, so a shorthand that kept any of its place
    // would show; its scale is not part of the place and stays.
    tree.Write("resources/Prefabs/Badge.json", R"({
        "type": "Template", "name": "Badge",
        "rect": {"anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [0, 1], "anchoredPosition": [-10, -10],
                 "sizeDelta": [50, 50], "scale": [2, 2, 1]}
    })");
    tree.Write("resources/Prefabs/Panel.json", R"({
        "type": "Template", "name": "Panel", "rect": {"pivot": [0, 1], "sizeDelta": [800, 600]},
        "children": [
            {"name": "Long", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}},
            {"name": "Short", "rect": "stretch"},
            {"template": "Prefabs/Badge", "name": "Badge", "rect": "stretch"}
        ]
    })");
    GameObject* panel = Spawn("Prefabs/Panel");
    ASSERT_TRUE(panel);
    EXPECT_THAT(faults.Faults(), ::testing::IsEmpty());

    // The spelled-out form serves as the reference for the position check below.
    RectTransform* longForm = Child(panel, "Long")->GetRectTransform();
    // Short is a plain child and Badge an instance with its own rect, so the shorthand is tested
    // both from defaults and over existing values.
    for (const char* name : {"Short", "Badge"}) {
        SCOPED_TRACE(name);
        RectTransform* rect = Child(panel, name)->GetRectTransform();
        ASSERT_TRUE(rect);
        EXPECT_EQ(rect->AnchorMin(), glm::vec2(0, 0));
        EXPECT_EQ(rect->AnchorMax(), glm::vec2(1, 1));
        EXPECT_EQ(rect->Pivot(), glm::vec2(0.5f, 0.5f));
        EXPECT_EQ(rect->AnchoredPosition(), glm::vec2(0, 0));
        EXPECT_EQ(rect->SizeDelta(), glm::vec2(0, 0));
        // The anchors span the whole parent and sizeDelta adds nothing, giving 800 by 600. Had
        // Badge kept its sizeDelta of 50, it would be 850 by 650.
        EXPECT_EQ(rect->Size(), glm::vec2(800, 600));
        EXPECT_EQ(rect->LocalPosition(), longForm->LocalPosition());
    }
    EXPECT_EQ(Child(panel, "Badge")->GetTransform()->LocalScale(), glm::vec3(2, 2, 1));
}

TEST_F(ResourceTemplateLoadTest, LoadsAreCachedByPathAndType) {
    tree.Write("resources/Prefabs/Dot.json", R"({"name": "Dot"})");
    std::shared_ptr<Template> first = Resources::Load<Template>("Prefabs/Dot");
    // Compares pointers, so an equal template parsed a second time would fail.
    EXPECT_EQ(Resources::Load<Template>("Prefabs/Dot"), first);
    EXPECT_EQ(Resources::Load<TestPicture>("Prefabs/Dot"), nullptr) << "no picture at that path";
    // The failed picture lookup shares the path but adds no entry, leaving only the template.
    EXPECT_EQ(Resources::CachedCount(), 1u);
}

// The inner placement is dropped while the outer template still loads, so the result is a single
// object with no children and a fault on the "template" key.
TEST_F(ResourceTemplateLoadTest, TemplateThatIncludesItselfIsCutOff) {
    tree.Write("resources/Prefabs/Loop.json", R"({"name": "Loop", "children": [{"template": "Prefabs/Loop"}]})");
    GameObject* loop = Spawn("Prefabs/Loop");
    ASSERT_TRUE(loop);
    EXPECT_TRUE(loop->Children().empty());
    // Stops the test here if nothing was reported, as front() on an empty list is undefined.
    ASSERT_FALSE(faults.Faults().empty());
    EXPECT_EQ(faults.Faults().front().field, "template");
}

TEST_F(ResourceTemplateLoadTest, UnloadUnusedAssetsDropsWhatNothingHolds) {
    tree.Write("resources/Prefabs/Framed.json",
               R"({"name": "F", "components": [{"type": "TestHolder", "picture": "Pictures/A"}]})");
    tree.Write("resources/Pictures/A.pic", "a");
    tree.Write("resources/Pictures/B.pic", "b");
    // The returned pointer is thrown away, so afterwards nothing but the cache holds the template,
    // and picture A is held only by the template and the cache.
    ASSERT_TRUE(Resources::Load<Template>("Prefabs/Framed"));
    std::shared_ptr<TestPicture> held = Resources::Load<TestPicture>("Pictures/B");
    ASSERT_TRUE(held);
    // Framed, the picture it pulled in, and B.
    EXPECT_EQ(Resources::CachedCount(), 3u);

    // The template goes first; the picture only it held follows it.
    Resources::UnloadUnusedAssets();
    // One call has to release both Framed and A. A single pass that looked at A before its
    // template would leave two entries.
    EXPECT_EQ(Resources::CachedCount(), 1u);
    // The same pointer comes back, so B stayed in the cache because held still owns it.
    EXPECT_EQ(Resources::Load<TestPicture>("Pictures/B"), held);
    // Gives up the last owner outside the cache, so the next call can drop B as well.
    held.reset();
    Resources::UnloadUnusedAssets();
    EXPECT_EQ(Resources::CachedCount(), 0u);
}

}  // namespace
}  // namespace engine
