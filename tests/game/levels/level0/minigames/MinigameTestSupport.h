#pragma once

// The game stage with the mini-game dialog on its canvas, plus presses that
// go through the real pointer path at the screen centre, where an open close-up board lies.
#include <string>

#include <glm/vec2.hpp>
#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

#include "engine/input/EventSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/RectTransform.h"
#include "src/core/LoadSource.h"
#include "src/gameplay/tools/ToolTypes.h"
#include "src/levels/level0/Lv0_Minigame0.h"
#include "src/levels/level0/Lv0_Minigame1.h"
#include "src/levels/level0/Lv0_MinigameDialog.h"
#include "src/levels/level0/Lv0_MinigameTypes.h"
#include "tests/game/GameStage.h"

namespace minigametest {

class MinigameTest : public gametest::GameStageTest {
protected:
    void SetUp() override {
        RegisterToolTypes();
        RegisterLevel0MinigameTypes();
        GameStageTest::SetUp();
        AddMainCamera();
        canvas = AddCanvas();
        auto source = LoadSource::LoadPrefab("Prefabs/Level0/Minigames/Dialog");
        ASSERT_NE(source, nullptr);
        engine::GameObject* object = engine::Instantiate(*source, canvas->GetTransform());
        ASSERT_NE(object, nullptr);
        dialog = object->GetComponent<Level0::Lv0_MinigameDialog>();
        ASSERT_NE(dialog, nullptr);
        ASSERT_TRUE(dialog->minigame0 && dialog->minigame1);
        Frames(1);
    }

    Level0::Lv0_Minigame0* Door() { return dialog->minigame0.Get(); }
    Level0::Lv0_Minigame1* Window() { return dialog->minigame1.Get(); }
    UserData::Level0& Record() { return LocalDataManager::Instance()->userData.level0; }

    void Press() { GameRuntimeTest::Press(kScreenCentre); }
    void Release() { GameRuntimeTest::Release(kScreenCentre); }
    void Tap() { GameRuntimeTest::Tap(kScreenCentre); }

    static bool Active(engine::Transform* t) { return t->GetGameObject()->ActiveSelf(); }
    // Distance in world units.
    static float Apart(glm::vec3 a, glm::vec3 b) { return glm::length(glm::vec2(a - b)); }

    static constexpr glm::vec2 kScreenCentre{960, 540};
    // A world distance below any visible offset (a hundredth of a canvas unit).
    static constexpr float kNear = 1e-4f;
    engine::GameObject* canvas = nullptr;
    Level0::Lv0_MinigameDialog* dialog = nullptr;
    int completions = 0;
};

}  // namespace minigametest
