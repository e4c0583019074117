#pragma once

// The play scene with the real windmill level, and short ways to its parts.
#include <functional>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "engine/resource/Resources.h"
#include "engine/resource/Template.h"
#include "src/core/save/LocalDataManager.h"
#include "src/gameplay/tools/ToolTypes.h"
#include "src/levels/level2/Level2Types.h"
#include "src/levels/level2/Lv2_Gameplay.h"
#include "src/levels/level2/Lv2_LevelManager.h"
#include "src/levels/level2/Lv2_Windmill.h"
#include "tests/game/gameplay/GameplayTestSupport.h"

namespace level2test {

class Level2SceneTest : public gameplaytest::PlaySceneTest {
protected:
    void SetUp() override {
        RegisterToolTypes();
        RegisterLevel2Types();
        PlaySceneTest::SetUp();
        level = engine::Resources::Load<engine::Template>("Prefabs/Level/2");
        ASSERT_NE(level, nullptr);
    }

    Level2::Lv2_LevelManager* Lv2Manager() {
        return dynamic_cast<Level2::Lv2_LevelManager*>(Manager()->currentLevelManager.Get());
    }
    Level2::Lv2_Gameplay* Lv2() { return Lv2Manager()->lv2.Get(); }
    Level2::Lv2_Windmill* Windmill() { return Lv2()->windmill.Get(); }
    // The sessions counted from the end of the level, which stay where they are as the list grows.
    static constexpr int kFences = 1;
    static constexpr int kDoor = 2;
    static constexpr int kWindow = 3;
    static constexpr int kPropeller = 4;
    static constexpr int kRoof = 5;
    static constexpr int kPainting = 6;
    static constexpr int kColour = 7;
    static constexpr int kMilk = 8;
    // Opens the play scene with only the last sessions left, from the one counted so from the end.
    void OpenPlaySceneAt(int fromEnd) {
        OpenPlayScene();
        std::vector<std::function<void()>>& sessions = Lv2Manager()->listSession;
        ASSERT_LE(size_t(fromEnd), sessions.size());
        sessions.erase(sessions.begin(), sessions.end() - fromEnd);
    }
    static UserData::Level2& Record() { return LocalDataManager::Instance()->userData.level2; }
    static bool Shows(const engine::Component* c) { return c && c->GetGameObject()->ActiveInHierarchy(); }
    static bool Shows(const engine::GameObject* obj) { return obj && obj->ActiveInHierarchy(); }

    // Waits until the list has popped in and its options can be dragged.
    void WaitForList(const engine::Ref<engine::GameObject>& list) {
        ASSERT_TRUE(RunUntil([&] { return list && list->ActiveInHierarchy(); })) << "the list opens";
        Seconds(1);
    }
    // Drags option k of a list onto a world point, and lets it go.
    void DropOn(const std::vector<engine::Ref<engine::EventTrigger>>& options, int k, glm::vec3 world) {
        Drag(ScreenOf(options[size_t(k)]->GetGameObject()), ScreenOf(world));
        Frames(2);
    }
    bool NextShown() { return NextButton()->ActiveInHierarchy(); }
    void PressNext() {
        ASSERT_TRUE(RunUntil([&] { return NextShown(); }, 120)) << "the Next button shows";
        Seconds(0.6f);
        Tap(ScreenOf(NextButton()));
    }
};

}  // namespace level2test
