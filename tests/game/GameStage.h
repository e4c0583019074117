#pragma once

// The stage the game's screens are played on in a test: the main camera (orthographic, 5.4 units up
// from the centre, at z = -10), a 1920x1080 screen canvas with its scaler, and frame loops that run
// until a scene is active or a condition holds.
#include <chrono>
#include <string>
#include <thread>

#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "tests/game/GameTestSupport.h"

namespace gametest {

class GameStageTest : public GameRuntimeTest {
protected:
    // The camera the game's scenes have, tagged as the main one.
    engine::Camera* AddMainCamera() {
        engine::GameObject* camera = World().CreateGameObject("Main Camera");
        camera->SetTag("MainCamera");
        camera->GetTransform()->SetPosition({0, 0, -10});
        engine::Camera* lens = camera->AddComponent<engine::Camera>();
        lens->SetOrthographicSize(5.4f);
        return lens;
    }
    // A screen canvas with the default scaler.
    engine::GameObject* AddCanvas(const std::string& name = "Canvas") {
        engine::GameObject* canvas = World().CreateGameObject(name, nullptr, true);
        canvas->AddComponent<engine::Canvas>();
        canvas->AddComponent<engine::CanvasScaler>();
        return canvas;
    }

    const std::string& ActiveScene() { return runtime.Scenes().GetActiveScene().Name(); }

    // Steps frames until the condition holds; false after limit frames.
    template <class Condition>
    bool RunUntil(Condition condition, int limit = 3000) {
        for (int i = 0; i < limit && !condition(); ++i) Frames(1);
        return condition();
    }
    // Steps frames until the named scene is active; false after limit frames. Frames run much faster
    // than real time here, so each also leaves a millisecond to the work done off the frames (scene
    // loads, the analytics check on the SDK's worker thread).
    bool RunUntilScene(const std::string& name, int limit = 2000) {
        for (int i = 0; i < limit && ActiveScene() != name; ++i) {
            Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return ActiveScene() == name;
    }
};

}  // namespace gametest
