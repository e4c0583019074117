#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/scene/Behaviour.h"

namespace engine {
namespace {

std::vector<std::string>* gEvents = nullptr;

// Records every lifecycle callback as "name:Callback".
class Recorder : public Behaviour {
public:
    static constexpr const char* kTypeName = "Recorder";
    const char* TypeName() const override { return kTypeName; }
    std::string tag;
    std::function<void()> onUpdate;
    std::function<void()> onAwake;

protected:
    void Awake() override { Log("Awake"); if (onAwake) onAwake(); }
    void OnEnable() override { Log("OnEnable"); }
    void Start() override { Log("Start"); }
    void Update() override { Log("Update"); if (onUpdate) onUpdate(); }
    void LateUpdate() override { Log("LateUpdate"); }
    void OnDisable() override { Log("OnDisable"); }
    void OnDestroy() override { Log("OnDestroy"); }

private:
    void Log(const char* what) { gEvents->push_back((tag.empty() ? GetGameObject()->Name() : tag) + ":" + what); }
};

class SceneLifecycleTest : public ::testing::Test {
protected:
    SceneLifecycleTest() { gEvents = &events; }
    ~SceneLifecycleTest() override { gEvents = nullptr; }

    Recorder* Make(const std::string& name, Transform* parent = nullptr, bool active = true) {
        auto detached = GameObject::CreateDetached(name);
        detached->SetActive(active);
        auto* r = detached->AddComponent<Recorder>();
        engine.GetWorld().Attach(std::move(detached), parent);
        return r;
    }

    std::vector<std::string> events;
    Engine engine;
};

TEST_F(SceneLifecycleTest, CallbacksRunInOrderAcrossFrames) {
    Recorder* a = Make("a");
    EXPECT_EQ(events, (std::vector<std::string>{"a:Awake", "a:OnEnable"}));
    events.clear();
    engine.Frame(0.016f);
    EXPECT_EQ(events, (std::vector<std::string>{"a:Start", "a:Update", "a:LateUpdate"}));
    events.clear();
    engine.GetWorld().Destroy(a->GetGameObject());
    engine.Frame(0.016f);
    EXPECT_EQ(events, (std::vector<std::string>{"a:Update", "a:LateUpdate", "a:OnDisable", "a:OnDestroy"}));
}

}  // namespace
}  // namespace engine
