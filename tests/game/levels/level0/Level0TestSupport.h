/*
 * Registers the tool and level types, sets up the play scene and then loads the level template,
 * failing if it is missing. The accessors form a chain from the current level manager through its
 * script to the house, each relying on the one before, so they are for use once the play scene is
 * open.
 */
#pragma once

// The play scene with the real house-with-a-garden level, and short ways to its parts.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/resource/Resources.h"
#include "engine/resource/Template.h"
#include "src/gameplay/tools/ToolTypes.h"
#include "src/core/save/LocalDataManager.h"
#include "src/levels/level0/Level0Types.h"
#include "src/levels/level0/Lv0_Gameplay.h"
#include "src/levels/level0/Lv0_House.h"
#include "src/levels/level0/Lv0_LevelManager.h"
#include "tests/game/gameplay/GameplayTestSupport.h"

namespace level0test {

class Level0SceneTest : public gameplaytest::PlaySceneTest {
protected:
    void SetUp() override {
        RegisterToolTypes();
        RegisterLevel0Types();
        PlaySceneTest::SetUp();
        level = engine::Resources::Load<engine::Template>("Prefabs/Level/0");
        ASSERT_NE(level, nullptr);
    }

    Level0::Lv0_LevelManager* Lv0Manager() {
        // The cast gives null when the current manager belongs to another level.
        return dynamic_cast<Level0::Lv0_LevelManager*>(Manager()->currentLevelManager.Get());
    }
    Level0::Lv0_Gameplay* Lv0() { return Lv0Manager()->lv0.Get(); }
    Level0::Lv0_House* House() { return Lv0()->house.Get(); }
    static UserData::Level0& Record() { return LocalDataManager::Instance()->userData.level0; }
};

}  // namespace level0test
