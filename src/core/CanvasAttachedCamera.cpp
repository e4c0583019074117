/*
 * Gives the canvas on this object the main camera at start and again on each scene-loaded event,
 * because the main camera may differ after a load.
 */
#include "src/core/CanvasAttachedCamera.h"

#include "engine/render/Camera.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"

void CanvasAttachedCamera::Awake() {
    if (engine::SceneManager* scenes = engine::SceneManager::Current())
        scenes->SceneLoaded().AddListener(this, &CanvasAttachedCamera::OnSceneLoaded);
}

void CanvasAttachedCamera::Start() { Attach(); }

void CanvasAttachedCamera::OnDestroy() {
    // Awake registered this object by pointer, so the listener must not outlive it.
    if (engine::SceneManager* scenes = engine::SceneManager::Current())
        scenes->SceneLoaded().RemoveListener(this, &CanvasAttachedCamera::OnSceneLoaded);
}

void CanvasAttachedCamera::OnSceneLoaded(const std::string&) { Attach(); }

void CanvasAttachedCamera::Attach() {
    if (auto* canvas = GetComponent<engine::Canvas>()) canvas->SetCamera(engine::Camera::Main());
}
