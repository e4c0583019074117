/*
 * Loads scenes from JSON files in a temporary asset folder and checks progress, activation order,
 * failures and the build list. The scene manager is added to the engine as a system, so loads
 * advance as frames run: tests request one, step frames and read the AsyncOperation. Objects made
 * from scene data report to a shared event list reached through a global pointer, which SetUp sets
 * and TearDown clears.
 */
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/SceneManager.h"
#include "tests/engine/resource/TempAssetTree.h"
#include "tests/engine/resource/TestDataTypes.h"

namespace engine {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using Events = std::vector<std::string>;

// Scene objects are made by the type registry, so the recorder writes to one shared list.
Events* gEvents = nullptr;

class SceneLoadRecorder : public Behaviour {
public:
    static constexpr const char* kTypeName = "SceneLoadRecorder";
    const char* TypeName() const override { return kTypeName; }

protected:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    void Note(const char* what) {
        // The fixture's engine is destroyed after TearDown has set the pointer to null, so
        // callbacks that came then would be dropped here.
        if (gEvents) gEvents->push_back(GetGameObject()->Name() + ":" + what);
    }
};

// Counts frames in a routine, to show that routines of surviving objects keep running.
class FrameCounter : public Behaviour {
public:
    static constexpr const char* kTypeName = "SceneLoadFrameCounter";
    const char* TypeName() const override { return kTypeName; }
    int frames = 0;

protected:
    void Start() override { StartRoutine(Count()); }

private:
    Routine Count() {
        while (true) {
            // Waiting before counting leaves out the step that runs inside Start, so the count
            // grows by one for each later frame.
            co_await NextFrame{};
            ++frames;
        }
    }
};

std::string SceneWith(const std::string& objects) { return R"({"objects": [)" + objects + "]}"; }

// A root with n empty children.
std::string Crowd(const std::string& name, size_t n) {
    std::string children;
    // The comma goes before each child but the first. Crowd("a", 2) has the children c0 and c1,
    // which makes three objects with the root.
    for (size_t i = 0; i < n; ++i) children += std::string(i ? "," : "") + R"({"name": "c)" + std::to_string(i) + "\"}";
    return R"({"name": ")" + name + R"(", "children": [)" + children + "]}";
}

class SceneLoadTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Types have to be registered before a scene is loaded, since scene data names its
        // components by type name.
        test::RegisterTestDataTypes();
        TypeRegistry::RegisterComponent<SceneLoadRecorder>();
        TypeRegistry::RegisterComponent<FrameCounter>();
        engine.AddSystem(&scenes);
        gEvents = &events;
        tree.Write("scenes/First.json", SceneWith(R"({"name": "old", "components": [{"type": "SceneLoadRecorder"}]})"));
        // TestHolder's target names an object that comes later in the data, so it can be resolved
        // only once that object exists.
        tree.Write("scenes/Second.json", SceneWith(R"(
            {"name": "new",
             "components": [{"type": "SceneLoadRecorder"}, {"type": "TestHolder", "target": "later/kid"}]},
            {"name": "later", "children": [{"name": "kid", "components": [{"type": "SceneLoadRecorder"}]}]})"));
    }
    void TearDown() override { gEvents = nullptr; }

    void Frame() { engine.Frame(0.016f); }
    // Runs frames until the operation is done; returns how many it took.
    int FramesUntilDone(const AsyncOperation& op, int limit = 50) {
        int frames = 0;
        while (!op.IsDone() && frames < limit) {
            // Cleared before each frame, so on return the list holds just the last frame's events.
            // The limit ends the loop for a load that never finishes; the caller then has to check
            // IsDone.
            events.clear();
            Frame();
            ++frames;
        }
        return frames;
    }
    World& world() { return engine.GetWorld(); }

    test::TempAssetTree tree;
    Events events;
    Engine engine;
    SceneManager scenes{engine.GetWorld()};
};

TEST_F(SceneLoadTest, ProgressRisesOverSeveralFramesAndWaitsAtNinetyPercent) {
    size_t n = SceneManager::kObjectsPerFrame;
    // Three crowds of n children and a root are 3n + 3 objects, so at n objects a frame the build
    // cannot fit into three frames and partial progress is seen several times.
    tree.Write("scenes/Big.json", SceneWith(Crowd("a", n) + "," + Crowd("b", n) + "," + Crowd("c", n)));
    std::shared_ptr<AsyncOperation> op = scenes.LoadSceneAsync("Big");
    // With activation held back the operation stops at 0.9, and it also blocks the load queued
    // behind it.
    op->SetAllowSceneActivation(false);
    scenes.LoadScene("First");  // queued behind; must wait too

    std::vector<float> progress{op->Progress()};
    for (int i = 0; i < 8; ++i) {
        Frame();
        progress.push_back(op->Progress());
    }
    EXPECT_FLOAT_EQ(progress.front(), 0);
    EXPECT_GE(std::count_if(progress.begin(), progress.end(), [](float p) { return p > 0 && p < 0.9f; }), 3)
        << "several frames of partial progress";
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_FLOAT_EQ(progress.back(), 0.9f);
    EXPECT_FALSE(op->IsDone());
    EXPECT_EQ(scenes.GetActiveScene().Name(), "Untitled") << "nothing activates, the queued load waits";
    EXPECT_TRUE(world().ActiveScene().Roots().empty()) << "staged objects stay out of the world";

    op->SetAllowSceneActivation(true);
    Frame();
    EXPECT_TRUE(op->IsDone());
    EXPECT_FLOAT_EQ(op->Progress(), 1);
    EXPECT_EQ(scenes.GetActiveScene().Name(), "Big");
    EXPECT_EQ(world().ActiveScene().Roots().size(), 3u);
    Frame();
    EXPECT_EQ(scenes.GetActiveScene().Name(), "First") << "the queued load runs after";
}

TEST_F(SceneLoadTest, ActivationRunsInOrderAndPersistentObjectsSurvive) {
    scenes.LoadScene("First");
    Frame();
    GameObject* keep = world().CreateGameObject("keep");
    keep->AddComponent<SceneLoadRecorder>();
    auto* counter = keep->AddComponent<FrameCounter>();
    world().DontDestroyOnLoad(keep);
    // Lets keep go through its Start now, so the activation frame shows just its Update.
    Frame();
    int framesBefore = counter->frames;

    std::shared_ptr<AsyncOperation> op = scenes.LoadSceneAsync("Second");
    scenes.SceneUnloaded().AddListener([&](const std::string& name) { events.push_back("unloaded " + name); });
    scenes.ActiveSceneChanged().AddListener(
        [&](const std::string& from, const std::string& to) { events.push_back("changed " + from + ">" + to); });
    scenes.SceneLoaded().AddListener([&](const std::string& name) { events.push_back("loaded " + name); });
    op->Completed().AddListener(
        [&](AsyncOperation& done) { events.push_back(done.IsDone() ? "completed" : "completed early"); });
    int frames = FramesUntilDone(*op);

    EXPECT_GE(frames, 3) << "parse, build and activate are separate frames";
    // The old scene is gone before anything new wakes, and the changed, loaded and completed
    // reports come only after the new objects have had Awake and OnEnable. The usual Start and
    // Update steps follow in the same frame, with keep's Update among them.
    EXPECT_THAT(events, ElementsAre("old:OnDisable", "old:OnDestroy", "unloaded First", "new:Awake", "new:OnEnable",
                                    "kid:Awake", "kid:OnEnable", "changed First>Second", "loaded Second", "completed",
                                    "new:Start", "kid:Start", "keep:Update", "new:Update", "kid:Update"));
    EXPECT_EQ(world().Find("keep"), keep);
    EXPECT_EQ(counter->frames, framesBefore + frames) << "its routine kept running through the load";
    GameObject* made = world().Find("new");
    ASSERT_TRUE(made);
    EXPECT_EQ(made->GetComponent<test::TestHolder>()->target.Get(), world().Find("kid")) << "forward reference";
}

TEST_F(SceneLoadTest, LoadSceneActivatesAtTheStartOfTheNextFrame) {
    scenes.LoadScene("First");
    EXPECT_TRUE(events.empty());
    Frame();
    EXPECT_EQ(scenes.GetActiveScene().Name(), "First");
    EXPECT_THAT(events, ElementsAre("old:Awake", "old:OnEnable", "old:Start", "old:Update"));
}

TEST_F(SceneLoadTest, AMissingOrBrokenSceneKeepsTheCurrentOne) {
    tree.Write("scenes/Broken.json", "{\"objects\": [");
    scenes.LoadScene("First");
    Frame();
    // One name has no file, one has cut-off JSON, and the last leads back to an existing file by a
    // path through "..", so there it is the form of the name that is turned down.
    for (const char* name : {"Nowhere", "Broken", "../scenes/First"}) {
        std::vector<std::string> log;
        Log::SetCapture(&log);
        std::shared_ptr<AsyncOperation> op = scenes.LoadSceneAsync(name);
        FramesUntilDone(*op);
        Log::SetCapture(nullptr);
        // The operation ends even on failure, so code waiting for it does not hang.
        EXPECT_TRUE(op->IsDone()) << name;
        EXPECT_EQ(scenes.GetActiveScene().Name(), "First") << name;
        EXPECT_TRUE(world().Find("old")) << name;
        EXPECT_THAT(log, Contains(HasSubstr("was not loaded"))) << name;
    }
}

TEST_F(SceneLoadTest, FirstSceneComesFromTheBuildList) {
    tree.Write("scenes/build.json", R"({"scenes": ["Second", "First"]})");
    // The list's own order counts: "Second" comes first here although it sorts after "First".
    EXPECT_EQ(SceneManager::FirstSceneName(), "Second");
    EXPECT_THAT(SceneManager::BuildList(), ElementsAre("Second", "First"));
}

}  // namespace
}  // namespace engine
