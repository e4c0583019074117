#pragma once

// The play scene on a headless run, with the sample level placed instead of a real one, and helpers
// that press, drag and release at objects by their world positions.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/input/EventSystem.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "engine/sdk/AdsTestNetwork.h"
#include "src/audio/AudioPlayer.h"
#include "src/core/LoadSource.h"
#include "src/gameplay/GameplayManager.h"
#include "src/gameplay/GameplayTypes.h"
#include "src/gameplay/characters/CharacterTypes.h"
#include "src/ui/CustomButton.h"
#include "src/ui/UiTypes.h"
#include "tests/game/GameStage.h"
#include "tests/game/gameplay/TestLevel.h"

namespace gameplaytest {

class PlaySceneTest : public gametest::GameStageTest {
protected:
    void SetUp() override {
        RegisterGameplayTypes();
        RegisterUiTypes();
        RegisterCharacterTypes();
        RegisterTestLevelTypes();
        GameStageTest::SetUp();
        // No ad fills unless a test asks for one: a test ad over the scene would take the test's taps.
        engine::sdk::AdsTestNetwork::Shared().Reset();
        engine::sdk::AdsTestNetwork::Shared().SetScript({0.0, 0.0, 0.0});
        Journal().clear();
        level = LoadTestLevel();
        ASSERT_NE(level, nullptr);
    }
    void TearDown() override {
        GameplayManager::SetLevelTemplateOverrideForTests(nullptr);
        engine::sdk::AdsTestNetwork::Shared().Reset();
        GameStageTest::TearDown();
    }

    // Opens the play scene with the sample level (as changed by the test) and runs its first frame.
    void OpenPlayScene() {
        GameplayManager::SetLevelTemplateOverrideForTests(level);
        runtime.Scenes().LoadScene("Gameplay");
        ASSERT_TRUE(RunUntil([&] { return ActiveScene() == "Gameplay"; }));
        Frames(1);
    }

    bool Journaled(const std::string& entry) const {
        return std::find(Journal().begin(), Journal().end(), entry) != Journal().end();
    }

    engine::GameObject* Find(const std::string& name) { return World().Find(name); }
    GameplayManager* Manager() { return GameplayManager::Instance(); }
    TestLevelManager* Level() { return dynamic_cast<TestLevelManager*>(Manager()->currentLevelManager.Get()); }
    TestGameplay* Script() { return Level()->Script(); }
    engine::GameObject* NextButton() { return Manager()->nextBtn->GetGameObject(); }

    static glm::vec2 ScreenOf(glm::vec3 world) { return engine::Camera::Main()->WorldToScreenPoint(world); }
    static glm::vec2 ScreenOf(engine::GameObject* object) { return ScreenOf(object->GetTransform()->Position()); }

    // The names of the sounds playing now.
    static std::vector<std::string> Sounds() {
        std::vector<std::string> names;
        for (const auto& audio : AudioPlayer::Instance()->listCurrentSound) names.emplace_back(audio->NameClip());
        return names;
    }
    static bool Sounding(const std::string& name) {
        std::vector<std::string> names = Sounds();
        return std::find(names.begin(), names.end(), name) != names.end();
    }

    std::shared_ptr<engine::Template> level;
};

// The play scene with a level that has no manager: the controller places it, logs and leaves the
// canvas to the test, which builds what it needs there.
class CanvasTest : public PlaySceneTest {
protected:
    void SetUp() override {
        PlaySceneTest::SetUp();
        level = engine::Template::Parse(R"({"type": "Template", "name": "Empty", "rect": {}})", "empty level");
        OpenPlayScene();
    }

    engine::Transform* Canvas() { return Find("Canvas")->GetTransform(); }
    // A three-option list under parent at an anchored position (canvas units).
    static engine::GameObject* OptionList(engine::Transform* parent, glm::vec2 at) {
        engine::GameObject* list = engine::Instantiate(*LoadSource::LoadPrefab("Prefabs/Gameplay/Option list"), parent);
        list->GetRectTransform()->SetAnchoredPosition(at);
        return list;
    }
    // The list's options by option, not by place: a drag brings its slot to the front of the list.
    static std::vector<engine::EventTrigger*> OptionsOf(engine::GameObject* list) {
        std::vector<engine::EventTrigger*> options;
        for (int i = 0; i < list->GetTransform()->ChildCount(); ++i)
            options.push_back(list->GetTransform()->GetChild(i)->GetChild(0)->GetComponent<engine::EventTrigger>());
        return options;
    }
};

}  // namespace gameplaytest
