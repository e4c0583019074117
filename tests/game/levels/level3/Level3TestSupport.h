#pragma once

// The play scene with the real ice house level, and short ways to its parts.
#include <gtest/gtest.h>

#include "engine/resource/Resources.h"
#include "engine/resource/Template.h"
#include "src/core/save/LocalDataManager.h"
#include "src/gameplay/tools/ToolTypes.h"
#include "src/levels/level3/Level3Types.h"
#include "src/levels/level3/Lv3_Gameplay.h"
#include "src/levels/level3/Lv3_IceHouse.h"
#include "src/levels/level3/Lv3_LevelManager.h"
#include "tests/game/gameplay/GameplayTestSupport.h"

namespace level3test {

class Level3SceneTest : public gameplaytest::PlaySceneTest {
protected:
    void SetUp() override {
        RegisterToolTypes();
        RegisterLevel3Types();
        PlaySceneTest::SetUp();
        level = engine::Resources::Load<engine::Template>("Prefabs/Level/3");
        ASSERT_NE(level, nullptr);
        OpenPlayScene();
        ASSERT_NE(Lv3(), nullptr);
    }

    Level3::Lv3_Gameplay* Lv3() {
        auto* manager = dynamic_cast<Level3::Lv3_LevelManager*>(Manager()->currentLevelManager.Get());
        return manager ? manager->lv3.Get() : nullptr;
    }
    Level3::Lv3_IceHouse* House() { return Lv3()->iceHouse.Get(); }
    static UserData::Level3& Record() { return LocalDataManager::Instance()->userData.level3; }
    // The world point as the pointer gives it, at z 0.
    static glm::vec2 ScreenAt(glm::vec3 world) { return ScreenOf(glm::vec3(glm::vec2(world), 0)); }
    // Presses at from and moves the pointer through the points, one a frame, without letting go.
    void PressAndMove(glm::vec2 from, const std::vector<glm::vec2>& points) {
        runtime.Events().QueuePointerDown(from);
        Frames(1);
        for (glm::vec2 at : points) {
            runtime.Events().QueuePointerMove(at);
            Frames(1);
        }
    }
    // Waits until the intro is over and the first session has begun, when the scene takes the finger.
    void WaitForPlay() {
        ASSERT_TRUE(RunUntil([&] { return Manager()->currentLevelManager->currentSession >= 1; }));
        Seconds(0.5f);
    }
    void LiftAt(glm::vec2 at) {
        runtime.Events().QueuePointerUp(at);
        Frames(1);
    }
};

}  // namespace level3test
