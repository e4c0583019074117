/*
 * Pins down when and in what order the engine calls a behaviour's lifecycle callbacks, and how
 * object trees, references and transforms react to changes. Recorder components append their
 * callbacks to one event list owned by the fixture. Tests attach objects, step the engine frame by
 * frame and compare the list, often clearing it first so that only the step under test is seen.
 * Awake and OnEnable arrive during attaching, Start and the updates during a frame, and
 * destruction at the end of the frame.
 */
#include <functional>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/scene/Behaviour.h"

namespace engine {
namespace {

using ::testing::ElementsAre;
using Events = std::vector<std::string>;

// Records every lifecycle callback as "name:Callback" and runs optional hooks.
class Recorder : public Behaviour {
public:
    static constexpr const char* kTypeName = "Recorder";
    const char* TypeName() const override { return kTypeName; }

    // Must be set before the object is attached, because Attach calls Awake and Note writes
    // through this pointer.
    Events* events = nullptr;
    std::function<void()> onAwake, onStart, onUpdate;

protected:
    void Awake() override { Note("Awake", onAwake); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start", onStart); }
    void Update() override { Note("Update", onUpdate); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    void Note(const char* what, const std::function<void()>& hook = nullptr) {
        events->push_back(GetGameObject()->Name() + ":" + what);
        // The hook runs after its event is recorded, so whatever it causes appears later in the
        // list: "spawner:Update" comes before "new:Awake".
        if (hook) hook();
    }
};

class SceneLifecycleTest : public ::testing::Test {
protected:
    // Builds a detached object with a recorder, for attaching later.
    std::unique_ptr<GameObject> Detached(const std::string& name, bool active = true) {
        auto go = GameObject::CreateDetached(name);
        go->SetActive(active);
        go->AddComponent<Recorder>()->events = &events;
        return go;
    }
    Recorder* Make(const std::string& name, Transform* parent = nullptr, bool active = true) {
        return world().Attach(Detached(name, active), parent)->GetComponent<Recorder>();
    }
    World& world() { return engine.GetWorld(); }
    void Frame() { engine.Frame(0.016f); }

    // Declared before the engine and therefore destroyed after it, so the recorders' pointers stay
    // valid for as long as the engine lives.
    Events events;
    Engine engine;
};

TEST_F(SceneLifecycleTest, CallbacksRunInOrderAcrossFrames) {
    Recorder* a = Make("a");
    EXPECT_THAT(events, ElementsAre("a:Awake", "a:OnEnable"));
    events.clear();
    Frame();
    EXPECT_THAT(events, ElementsAre("a:Start", "a:Update", "a:LateUpdate"));
    events.clear();
    world().Destroy(a->GetGameObject());
    Frame();
    // Destroy only marks the object: it still gets a full Update and LateUpdate before OnDisable
    // and OnDestroy.
    EXPECT_THAT(events, ElementsAre("a:Update", "a:LateUpdate", "a:OnDisable", "a:OnDestroy"));
}

TEST_F(SceneLifecycleTest, AttachingATreePairsAwakeWithOnEnableParentFirst) {
    auto root = Detached("root");
    root->AdoptChild(Detached("child"));
    root->AdoptChild(Detached("off", false));
    EXPECT_TRUE(events.empty()) << "detached objects get no callbacks";
    world().Attach(std::move(root));
    // The pair is finished for the parent before the child begins, and the inactive "off" gets
    // nothing, not even Awake.
    EXPECT_THAT(events, ElementsAre("root:Awake", "root:OnEnable", "child:Awake", "child:OnEnable"));
}

TEST_F(SceneLifecycleTest, ObjectMadeDuringUpdateStartsThisFrameAndUpdatesNextFrame) {
    Recorder* spawner = Make("spawner");
    // Uses up the spawner's own Start, so the next frame opens with its Update.
    Frame();
    bool spawned = false;
    spawner->onUpdate = [&] {
        if (spawned) return;
        spawned = true;
        Make("new");
        events.push_back("returned");
    };
    events.clear();
    Frame();
    // Awake and OnEnable run inside Make, before it returns, while Start comes later in the same
    // frame. Only the first five events are compared, which leaves the LateUpdate calls out.
    EXPECT_THAT(std::vector<std::string>(events.begin(), events.begin() + 5),
                ElementsAre("spawner:Update", "new:Awake", "new:OnEnable", "returned", "new:Start"));
    events.clear();
    Frame();
    EXPECT_NE(std::find(events.begin(), events.end(), "new:Update"), events.end());
    EXPECT_EQ(std::count(events.begin(), events.end(), "new:Start"), 0);
}

TEST_F(SceneLifecycleTest, DeactivatingAParentReachesActiveChildrenAndKeepsTheirFlags) {
    Recorder* parent = Make("parent");
    Recorder* child = Make("child", parent->GetTransform());
    Recorder* sleeper = Make("sleeper", parent->GetTransform(), false);
    Frame();
    events.clear();

    parent->GetGameObject()->SetActive(false);
    EXPECT_THAT(events, ElementsAre("parent:OnDisable", "child:OnDisable"));
    EXPECT_TRUE(child->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(child->GetGameObject()->ActiveInHierarchy());

    events.clear();
    parent->GetGameObject()->SetActive(true);
    // Awake is not repeated on reactivation. The sleeper's own flag is still false, so it stays
    // out until it is switched on itself.
    EXPECT_THAT(events, ElementsAre("parent:OnEnable", "child:OnEnable"));
    EXPECT_FALSE(sleeper->GetGameObject()->ActiveInHierarchy());

    events.clear();
    sleeper->GetGameObject()->SetActive(true);
    EXPECT_THAT(events, ElementsAre("sleeper:Awake", "sleeper:OnEnable"));
}

TEST_F(SceneLifecycleTest, DisabledBehaviourAwakesButStartsOnlyWhenEnabled) {
    auto go = Detached("b");
    go->GetComponent<Recorder>()->SetEnabled(false);
    Recorder* r = world().Attach(std::move(go))->GetComponent<Recorder>();
    Frame();
    EXPECT_THAT(events, ElementsAre("b:Awake"));
    events.clear();
    r->SetEnabled(true);
    Frame();
    // Attaching gave Awake alone; the Start missed in the first frame is made up in the first
    // frame after enabling, ahead of Update.
    EXPECT_THAT(events, ElementsAre("b:OnEnable", "b:Start", "b:Update", "b:LateUpdate"));
}

TEST_F(SceneLifecycleTest, DestroyIsDeferredAndRefsFailAfterwards) {
    Recorder* r = Make("doomed");
    Ref<GameObject> object = r->GetGameObject();
    Ref<Recorder> behaviour = r;
    world().Destroy(r->GetGameObject());
    EXPECT_TRUE(object) << "still alive until the end of the frame";
    Frame();
    EXPECT_FALSE(object);
    EXPECT_FALSE(behaviour);
    EXPECT_TRUE(behaviour == nullptr);
    // A Ref notices that its target is gone and throws on use; the raw pointer r has no such check
    // and must not be used after the frame.
    EXPECT_THROW(behaviour->Enabled(), MissingReferenceError);
}

TEST_F(SceneLifecycleTest, DestroyReachesTheSubtreeAndNeverActiveObjectsGetNoOnDestroy) {
    Recorder* parent = Make("parent");
    Make("child", parent->GetTransform());
    Make("never", parent->GetTransform(), false);
    Frame();
    events.clear();
    world().Destroy(parent->GetGameObject());
    Frame();
    // Both OnDisable calls come before either OnDestroy. Only the last four events are taken
    // because Update and LateUpdate still ran first, and "never" is missing because it was never
    // awake.
    EXPECT_THAT(std::vector<std::string>(events.end() - 4, events.end()),
                ElementsAre("parent:OnDisable", "child:OnDisable", "parent:OnDestroy", "child:OnDestroy"));
}

TEST_F(SceneLifecycleTest, ExceptionInOneUpdateIsLoggedAndOthersStillRun) {
    Recorder* bad = Make("bad");
    Make("good");
    bad->onUpdate = [] { throw std::runtime_error("boom"); };
    std::vector<std::string> logged;
    Log::SetCapture(&logged);
    Frame();
    Log::SetCapture(nullptr);
    // The exception must be caught around the single callback, or it would leave Frame and fail
    // the test.
    EXPECT_NE(std::find(events.begin(), events.end(), "good:Update"), events.end());
    ASSERT_FALSE(logged.empty());
    EXPECT_THAT(logged.back(), ::testing::HasSubstr("boom"));
}

TEST_F(SceneLifecycleTest, ReparentingUnderAnInactiveParentDisables) {
    Recorder* off = Make("off", nullptr, false);
    Recorder* mover = Make("mover");
    Frame();
    events.clear();
    mover->GetTransform()->SetParent(off->GetTransform());
    // No frame is needed: SetParent itself sends OnDisable as soon as the mover has an inactive
    // ancestor.
    EXPECT_THAT(events, ElementsAre("mover:OnDisable"));
    EXPECT_EQ(mover->GetTransform()->Parent(), off->GetTransform());
}

TEST_F(SceneLifecycleTest, SiblingOrderAndPathLookup) {
    GameObject* root = world().CreateGameObject("root");
    GameObject* a = world().CreateGameObject("a", root->GetTransform());
    GameObject* b = world().CreateGameObject("b", root->GetTransform());
    world().CreateGameObject("leaf", b->GetTransform());
    a->GetTransform()->SetAsLastSibling();
    EXPECT_EQ(root->GetTransform()->GetChild(0), b->GetTransform());
    EXPECT_EQ(a->GetTransform()->SiblingIndex(), 1);
    // Find takes a path relative to the transform it is called on, without "root", while Path
    // starts at the top.
    EXPECT_EQ(root->GetTransform()->Find("b/leaf")->GetGameObject()->Path(), "root/b/leaf");
    EXPECT_EQ(root->GetTransform()->Find("b/none"), nullptr);
}

TEST_F(SceneLifecycleTest, WorldPoseStaysWhenReparenting) {
    GameObject* parent = world().CreateGameObject("parent");
    parent->GetTransform()->SetLocalPosition({10, 5, 0});
    parent->GetTransform()->SetLocalScale({2, 2, 1});
    GameObject* child = world().CreateGameObject("child");
    child->GetTransform()->SetLocalPosition({4, 1, 0});
    child->GetTransform()->SetParent(parent->GetTransform(), true);
    glm::vec3 p = child->GetTransform()->Position();
    EXPECT_NEAR(p.x, 4, 1e-4);
    EXPECT_NEAR(p.y, 1, 1e-4);
    // World x of 4 under a parent at 10 with scale 2 is (4 - 10) / 2 = -3 locally, and scale 1
    // becomes 1 / 2 = 0.5.
    EXPECT_NEAR(child->GetTransform()->LocalPosition().x, -3, 1e-4);
    EXPECT_NEAR(child->GetTransform()->LocalScale().x, 0.5, 1e-4);
}

}  // namespace
}  // namespace engine
