#pragma once

// The play scene with the real can-house level, and short ways to its parts.
#include <algorithm>
#include <iterator>
#include <vector>

#include <gtest/gtest.h>

#include "engine/resource/Resources.h"
#include "engine/resource/Template.h"
#include "src/autoplay/AutoplayFinger.h"
#include "src/core/save/LocalDataManager.h"
#include "src/gameplay/tools/ToolTypes.h"
#include "src/levels/level5/Level5Types.h"
#include "src/levels/level5/Lv5_CanHouse.h"
#include "src/levels/level5/Lv5_Gameplay.h"
#include "src/levels/level5/Lv5_LevelManager.h"
#include "tests/game/gameplay/GameplayTestSupport.h"

namespace level5test {

class Level5SceneTest : public gameplaytest::PlaySceneTest {
protected:
    void SetUp() override {
        RegisterToolTypes();
        RegisterLevel5Types();
        PlaySceneTest::SetUp();
        level = engine::Resources::Load<engine::Template>("Prefabs/Level/5");
        ASSERT_NE(level, nullptr);
    }

    Level5::Lv5_LevelManager* Lv5Manager() {
        return dynamic_cast<Level5::Lv5_LevelManager*>(Manager()->currentLevelManager.Get());
    }
    Level5::Lv5_Gameplay* Lv5() { return Lv5Manager()->lv5.Get(); }
    Level5::Lv5_CanHouse* House() { return Lv5()->canHouse.Get(); }
    static UserData::Level5& Record() { return LocalDataManager::Instance()->userData.level5; }
    static bool Shows(const engine::Component* component) {
        return component && component->GetGameObject()->ActiveInHierarchy();
    }

    // Opens the play scene with the sessions before this one taken off the list: the level begins with
    // it, on the bare can.
    void OpenAt(int session) {
        OpenPlayScene();
        auto& sessions = Lv5Manager()->listSession;
        const auto& order = Level5::Lv5_Gameplay::kPlayOrder;
        auto at = std::find(std::begin(order), std::end(order), session);
        ASSERT_NE(at, std::end(order)) << "session " << session << " is played";
        sessions.erase(sessions.begin(), sessions.begin() + (at - std::begin(order)));
        sessions.insert(sessions.begin(), [this] {
            House()->SetNormal();
            Lv5Manager()->InvokeSession();
        });
    }
    // Waits until the list has popped in and its options can be dragged.
    void WaitForList(const engine::Ref<engine::GameObject>& list) {
        ASSERT_TRUE(RunUntil([&] { return list && list->ActiveInHierarchy(); })) << "the list opens";
        Seconds(1);
    }
    // Drags option k of a list and lets go at a world point.
    void DropAt(const std::vector<engine::Ref<engine::EventTrigger>>& options, int k, glm::vec3 world) {
        Drag(ScreenOf(options[size_t(k)]->GetGameObject()), ScreenOf(world));
        Frames(2);
    }
    // The finger through the screen points over seconds, then up; true when it let go.
    bool Stroke(std::vector<glm::vec2> points, float seconds) {
        AutoplayFinger finger(runtime.Events());
        finger.Path(std::move(points), seconds);
        for (int i = 0; i < 2000 && finger.Busy(); ++i) {
            finger.Tick(1.f / 60);
            Frames(1);
        }
        return !finger.Busy();
    }
};

}  // namespace level5test
