/*
 * Copies a small object tree with Instantiate and checks which parts of the copy are new, which
 * are shared and which are left out. The fixture builds the tree anew for each test, with
 * references that point within it, back to its root and out of it. A reference to something in the
 * tree has to land on the matching part of the copy, while a reference to something beside it
 * keeps its target. Component types have to be registered before they can be cloned, so the setup
 * does that first.
 */
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/RectTransform.h"
#include "tests/engine/resource/TestDataTypes.h"

namespace engine {
namespace {

using test::TestHolder;
using ::testing::Contains;
using ::testing::HasSubstr;

// Never registered, so clones cannot make it.
class Unlisted : public Component {
public:
    static constexpr const char* kTypeName = "ReflectCloneTestUnlisted";
    const char* TypeName() const override { return kTypeName; }
};

// Root (holder) -> Child (disabled holder), Off (inactive); Outside stands beside the tree.
class ReflectCloneTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::RegisterTestDataTypes();
        World& w = engine.GetWorld();
        outside = w.CreateGameObject("Outside");
        outsideHolder = outside->AddComponent<TestHolder>();
        root = w.CreateGameObject("Root");
        root->SetTag("Player");
        root->SetLayer(2);
        // The root has no parent, so these local values are also its world pose.
        root->GetTransform()->SetLocalPosition({1, 2, 0});
        root->GetTransform()->SetLocalScale({2, 2, 1});
        rootHolder = root->AddComponent<TestHolder>();
        child = w.CreateGameObject("Child", root->GetTransform());
        child->GetTransform()->SetLocalPosition({0, 5, 0});
        childHolder = child->AddComponent<TestHolder>();
        childHolder->SetEnabled(false);
        GameObject* off = w.CreateGameObject("Off", root->GetTransform());
        off->SetActive(false);

        // The references cover an object, a transform and a component, and friends mixes one
        // target inside the tree with one outside, so a list must be remapped element by element.
        rootHolder->target = child;
        rootHolder->where = child->GetTransform();
        rootHolder->peer = outsideHolder;
        rootHolder->friends = {root, outside};
        rootHolder->label = "x";
        rootHolder->count = 9;
        rootHolder->picture = std::make_shared<test::TestPicture>();
        // Points back up to the root, so together with the root's target the references form a
        // cycle between root and child.
        childHolder->peer = rootHolder;
        childHolder->target = outside;
    }

    // Gives null for a path that matches nothing, so callers assert before using the result.
    static GameObject* Find(GameObject* from, const char* path) {
        Transform* t = from->GetTransform()->Find(path);
        return t ? t->GetGameObject() : nullptr;
    }

    // The engine's world holds the objects that the raw pointers below refer to; the fixture never
    // deletes them.
    Engine engine;
    GameObject* outside = nullptr;
    TestHolder* outsideHolder = nullptr;
    GameObject* root = nullptr;
    TestHolder* rootHolder = nullptr;
    GameObject* child = nullptr;
    TestHolder* childHolder = nullptr;
};

TEST_F(ReflectCloneTest, ReferencesInsideFollowTheCopyAndOutsideOnesStay) {
    GameObject* copy = Instantiate(root);
    ASSERT_TRUE(copy);
    ASSERT_NE(copy, root);
    GameObject* copyChild = Find(copy, "Child");
    auto* holder = copy->GetComponent<TestHolder>();
    ASSERT_TRUE(copyChild && holder);
    auto* copyChildHolder = copyChild->GetComponent<TestHolder>();

    EXPECT_EQ(holder->target.Get(), copyChild);
    EXPECT_EQ(holder->where.Get(), copyChild->GetTransform());
    EXPECT_EQ(holder->peer.Get(), outsideHolder);
    ASSERT_EQ(holder->friends.size(), 2u);
    // The root itself was in the list and is the object being copied, so its entry becomes copy;
    // Outside is not part of the tree and stays.
    EXPECT_EQ(holder->friends[0].Get(), copy);
    EXPECT_EQ(holder->friends[1].Get(), outside);
    EXPECT_EQ(copyChildHolder->peer.Get(), holder);
    EXPECT_EQ(copyChildHolder->target.Get(), outside);
    EXPECT_EQ(holder->picture, rootHolder->picture) << "assets are shared, not copied";
    EXPECT_EQ(holder->label, "x");
    EXPECT_EQ(holder->count, 9);

    EXPECT_EQ(rootHolder->target.Get(), child) << "the original is untouched";
    EXPECT_EQ(childHolder->peer.Get(), rootHolder);
}

TEST_F(ReflectCloneTest, CopiesNamesFlagsPosesAndEnabledStates) {
    GameObject* copy = Instantiate(root);
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->Name(), "Root");
    EXPECT_EQ(copy->Tag(), "Player");
    EXPECT_EQ(copy->Layer(), 2);
    EXPECT_EQ(copy->GetTransform()->Position(), glm::vec3(1, 2, 0));
    EXPECT_EQ(copy->GetTransform()->LocalScale(), glm::vec3(2, 2, 1));
    GameObject* copyChild = Find(copy, "Child");
    GameObject* copyOff = Find(copy, "Off");
    ASSERT_TRUE(copyChild && copyOff);
    EXPECT_EQ(copyChild->GetTransform()->LocalPosition(), glm::vec3(0, 5, 0));
    EXPECT_FALSE(copyChild->GetComponent<TestHolder>()->Enabled());
    EXPECT_FALSE(copyOff->ActiveSelf());
    EXPECT_EQ(copy->GetComponent<TestHolder>()->awakeCount, 1) << "awoken before Instantiate returns";
    EXPECT_EQ(copyChild->GetComponent<TestHolder>()->awakeCount, 1) << "a disabled behaviour still wakes";
}

TEST_F(ReflectCloneTest, UnderAParentTheLocalPoseIsKept) {
    outside->GetTransform()->SetLocalPosition({10, 0, 0});
    // The local pose is carried over unchanged and the parent's is added on top: (10, 0, 0) + (1,
    // 2, 0) = (11, 2, 0).
    GameObject* copy = Instantiate(root, outside->GetTransform());
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->Parent(), outside);
    EXPECT_EQ(copy->GetTransform()->LocalPosition(), glm::vec3(1, 2, 0));
    EXPECT_EQ(copy->GetTransform()->Position(), glm::vec3(11, 2, 0));
}

TEST_F(ReflectCloneTest, UiObjectsKeepTheirRectangles) {
    GameObject* panel = engine.GetWorld().CreateGameObject("Panel", nullptr, true);
    RectTransform* rect = panel->GetRectTransform();
    // The values have unequal parts and mixed signs, so swapped members or axes would show.
    rect->SetAnchors({0, 0}, {1, 0.5f});
    rect->SetPivot({0, 1});
    rect->SetSizeDelta({-20, 40});
    rect->SetAnchoredPosition({5, -7});
    RectTransform* copy = Instantiate(panel, outside->GetTransform())->GetRectTransform();
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->AnchorMin(), glm::vec2(0, 0));
    EXPECT_EQ(copy->AnchorMax(), glm::vec2(1, 0.5f));
    EXPECT_EQ(copy->Pivot(), glm::vec2(0, 1));
    EXPECT_EQ(copy->SizeDelta(), glm::vec2(-20, 40));
    EXPECT_EQ(copy->AnchoredPosition(), glm::vec2(5, -7));
}

TEST_F(ReflectCloneTest, UnregisteredComponentsAreLeftOutWithALogLine) {
    root->AddComponent<Unlisted>();
    std::vector<std::string> log;
    // Capture covers just the copy, and it is turned off before the assertions so that a failing
    // one cannot leave Log pointing at a dead local vector.
    Log::SetCapture(&log);
    GameObject* copy = Instantiate(root);
    Log::SetCapture(nullptr);
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->GetComponent<Unlisted>(), nullptr);
    EXPECT_TRUE(copy->GetComponent<TestHolder>());
    EXPECT_THAT(log, Contains(HasSubstr(Unlisted::kTypeName)));
}

TEST_F(ReflectCloneTest, NullOriginalGivesNull) {
    std::vector<std::string> log;
    Log::SetCapture(&log);
    // The cast gives the null an object type, which a bare nullptr lacks. A null original is
    // logged as well as answered with null.
    EXPECT_EQ(Instantiate(static_cast<GameObject*>(nullptr)), nullptr);
    Log::SetCapture(nullptr);
    EXPECT_FALSE(log.empty());
}

}  // namespace
}  // namespace engine
