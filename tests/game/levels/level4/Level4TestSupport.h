#pragma once

// The play scene with the real egg-house level, and short ways to its parts.
#include <memory>

#include <gtest/gtest.h>

#include "engine/resource/Resources.h"
#include "engine/resource/Template.h"
#include "src/core/save/LocalDataManager.h"
#include "src/gameplay/tools/ToolTypes.h"
#include "src/levels/level4/Level4Types.h"
#include "src/levels/level4/Lv4_EggHouse.h"
#include "src/levels/level4/Lv4_Gameplay.h"
#include "src/levels/level4/Lv4_LevelManager.h"
#include "tests/game/gameplay/GameplayTestSupport.h"

namespace level4test {

class Level4SceneTest : public gameplaytest::PlaySceneTest {
protected:
    void SetUp() override {
        RegisterToolTypes();
        RegisterLevel4Types();
        PlaySceneTest::SetUp();
        level = engine::Resources::Load<engine::Template>("Prefabs/Level/4");
        ASSERT_NE(level, nullptr);
    }

    Level4::Lv4_LevelManager* Lv4Manager() {
        return dynamic_cast<Level4::Lv4_LevelManager*>(Manager()->currentLevelManager.Get());
    }
    Level4::Lv4_Gameplay* Lv4() { return Lv4Manager()->lv4.Get(); }
    Level4::Lv4_EggHouse* House() { return Lv4()->eggHouse.Get(); }
    static UserData::Level4& Record() { return LocalDataManager::Instance()->userData.level4; }
    static bool Shows(const engine::Component* component) {
        return component && component->GetGameObject()->ActiveInHierarchy();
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
};

}  // namespace level4test
