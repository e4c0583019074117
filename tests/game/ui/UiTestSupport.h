#pragma once

// A headless run with the UI types, a main camera, and taps through the real pointer path.
#include <glm/vec2.hpp>

#include "engine/input/EventSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "src/ui/UiTypes.h"
#include "tests/game/GameStage.h"

namespace uitest {

class UiTest : public gametest::GameStageTest {
protected:
    void SetUp() override {
        RegisterUiTypes();
        GameStageTest::SetUp();
        AddMainCamera();
        Frames(1);
    }

    // The centre of a UI object on screen, in pixels.
    static glm::vec2 ScreenCenter(const engine::GameObject* object) {
        engine::Canvas* canvas = engine::Canvas::RootCanvasOf(object);
        canvas->Refresh();
        return canvas->ScreenRect(object->GetRectTransform()).Center();
    }
    using GameRuntimeTest::Tap;
    void Tap(const engine::GameObject* object) { Tap(ScreenCenter(object)); }
};

}  // namespace uitest
