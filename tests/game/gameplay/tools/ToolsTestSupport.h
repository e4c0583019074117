#pragma once

// The game stage with the tool templates, plus a full-screen touch
// pad wired the way a session wires a tool, so presses and releases go through the real pointer path.
#include <functional>
#include <string>

#include <glm/vec2.hpp>

#include "engine/core/Time.h"
#include "engine/input/EventSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "src/core/LoadSource.h"
#include "src/gameplay/tools/ToolTypes.h"
#include "tests/game/GameStage.h"

namespace toolstest {

class ToolTest : public gametest::GameStageTest {
protected:
    void SetUp() override {
        RegisterToolTypes();
        GameStageTest::SetUp();
        AddMainCamera();
        canvas = AddCanvas();
        Frames(1);
    }

    // An instance of a tool template on the canvas, and its control behaviour.
    template <class T>
    T* Spawn(const std::string& prefab, glm::vec2 at = {0, 0}) {
        auto source = LoadSource::LoadPrefab(prefab);
        if (!source) return nullptr;
        engine::GameObject* tool = engine::Instantiate(*source, canvas->GetTransform());
        if (!tool) return nullptr;
        tool->GetRectTransform()->SetAnchoredPosition(at);
        return tool->GetComponent<T>();
    }

    // A touch area over the whole screen, drawn above the tools, calling onDown and onUp.
    void MakePad(std::function<void()> onDown, std::function<void()> onUp = nullptr) {
        engine::GameObject* pad = World().CreateGameObject("Pad", canvas->GetTransform(), true);
        engine::RectTransform* rect = pad->GetRectTransform();
        rect->SetAnchors({0, 0}, {1, 1});
        rect->SetSizeDelta({0, 0});
        pad->AddComponent<engine::Image>()->SetColor({1, 1, 1, 0});
        auto* trigger = pad->AddComponent<engine::EventTrigger>();
        trigger->AddEntry(engine::EventTriggerType::PointerDown).AddListener([onDown](engine::PointerEventData&) {
            if (onDown) onDown();
        });
        trigger->AddEntry(engine::EventTriggerType::PointerUp).AddListener([onUp](engine::PointerEventData&) {
            if (onUp) onUp();
        });
    }
    // A press (and a release) on the pad, each reaching it in the next frame.
    void Press() { GameRuntimeTest::Press(kScreenCentre); }
    void Release() { GameRuntimeTest::Release(kScreenCentre); }
    void Tap() { GameRuntimeTest::Tap(kScreenCentre); }
    // Seconds of game time since the run began.
    static float Now() { return float(engine::Time::GetTime()); }

    static constexpr glm::vec2 kScreenCentre{960, 540};
    // One frame of the fixed-step run, seconds.
    static constexpr float kFrame = 1.f / 60.f;
    engine::GameObject* canvas = nullptr;
};

}  // namespace toolstest
