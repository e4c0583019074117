#pragma once

// The play scene with the real watermelon-home level, and short ways to its parts.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/resource/Resources.h"
#include "engine/resource/Template.h"
#include "src/core/save/LocalDataManager.h"
#include "src/gameplay/tools/ToolTypes.h"
#include "src/levels/level1/Level1Types.h"
#include "src/levels/level1/Lv1_Gameplay.h"
#include "src/levels/level1/Lv1_LevelManager.h"
#include "src/levels/level1/Lv1_Session0.h"
#include "src/levels/level1/Lv1_Watermelon.h"
#include "tests/game/gameplay/GameplayTestSupport.h"

namespace level1test {

class Level1SceneTest : public gameplaytest::PlaySceneTest {
protected:
    void SetUp() override {
        RegisterToolTypes();
        RegisterLevel1Types();
        PlaySceneTest::SetUp();
        level = engine::Resources::Load<engine::Template>("Prefabs/Level/1");
        ASSERT_NE(level, nullptr);
    }
    // The play scene with the level, its intro played: the leaves wait for the child.
    void OpenLevel() {
        OpenPlayScene();
        ASSERT_NE(Lv1Manager(), nullptr);
        ASSERT_TRUE(RunUntil([&] { return Lv1()->session0->GetGameObject()->ActiveInHierarchy(); }))
            << "the leaves session begins";
    }

    Level1::Lv1_LevelManager* Lv1Manager() {
        return dynamic_cast<Level1::Lv1_LevelManager*>(Manager()->currentLevelManager.Get());
    }
    Level1::Lv1_Gameplay* Lv1() { return Lv1Manager()->lv1.Get(); }
    Level1::Lv1_Watermelon* Home() { return Lv1()->watermelon.Get(); }
    static UserData::Level1& Record() { return LocalDataManager::Instance()->userData.level1; }
    static bool Shows(const engine::Component* c) { return c && c->GetGameObject()->ActiveInHierarchy(); }
    static bool Shows(const engine::GameObject* o) { return o && o->ActiveInHierarchy(); }
    // Which direct children of parent are active, in order.
    static std::vector<bool> ActiveChildren(const engine::Transform* parent) {
        std::vector<bool> active;
        for (int i = 0; parent && i < parent->ChildCount(); ++i)
            active.push_back(parent->GetChild(i)->GetGameObject()->ActiveSelf());
        return active;
    }
};

// The lines logged while it lives, joined.
struct LogLines {
    LogLines() { engine::Log::SetCapture(&lines); }
    ~LogLines() { engine::Log::SetCapture(nullptr); }
    std::string All() const {
        std::string all;
        for (const std::string& line : lines) all += line + "\n";
        return all;
    }
    std::vector<std::string> lines;
};

}  // namespace level1test
