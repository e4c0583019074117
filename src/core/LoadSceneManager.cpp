/*
 * Carries out a scene change as a coroutine on a manager that lives under the persistent root, so
 * it outlasts the scene it replaces. LoadScene frees unused assets and starts Load, which fades
 * the panel in, raises BeforeExitScene and then polls the asynchronous load once per frame to
 * drive the bar. On completion OnLoadSceneDone is raised, the caller's callback runs and the panel
 * fades out, in that order. A failed load turns back to the scene being left.
 */
#include "src/core/LoadSceneManager.h"

#include <algorithm>
#include <memory>

#include "engine/core/Log.h"
#include "engine/resource/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "engine/tween/Tweens.h"
#include "src/common/TweenManager.h"
#include "src/core/DDOL.h"
#include "src/core/LoadSource.h"

namespace {

// Seconds of each fade of the panel.
constexpr float kFadeTime = 0.5f;
// The engine's load progress stops at 0.9 until the scene is activated.
constexpr float kLoadedProgress = 0.9f;

}  // namespace

engine::Ref<LoadSceneManager> LoadSceneManager::_instance;
std::string LoadSceneManager::LastScene;

void LoadSceneManager::Reflect(engine::Reflector& r) {
    r.Field("loadScenePanel", loadScenePanel);
    r.Field("progressBar", progressBar);
}

void LoadSceneManager::ShowProgress(float progress) {
    if (engine::Image* bar = progressBar.Get()) bar->SetFillAmount(progress);
}

LoadSceneManager* LoadSceneManager::Instance() {
    if (LoadSceneManager* existing = _instance.Get()) return existing;
    std::shared_ptr<engine::Template> prefab = LoadSource::LoadPrefab("LoadScene Canvas");
    Zav::Common::DDOL* root = Zav::Common::DDOL::Instance();
    if (!prefab || !root) return nullptr;
    engine::GameObject* canvas = engine::Instantiate(*prefab, root->GetTransform());
    LoadSceneManager* created = canvas ? canvas->GetComponent<LoadSceneManager>() : nullptr;
    if (!created) {
        engine::Log::Error("LoadScene Canvas has no LoadSceneManager");
        return nullptr;
    }
    _instance = engine::Ref<LoadSceneManager>(created);
    // Making the instance must not cover the screen; FadeIn activates the panel when a load
    // starts.
    if (engine::Image* panel = created->loadScenePanel.Get()) panel->GetGameObject()->SetActive(false);
    return created;
}

// The panel's running fades, whoever started them.
void LoadSceneManager::KillPanelTweens(engine::Image* panel) {
    if (engine::Tweens* tweens = engine::Tweens::Current()) tweens->Kill(panel);
}

engine::Event<const std::string&>& LoadSceneManager::OnLoadSceneDone() {
    // Built on the first call, so a subscriber needs neither a manager instance nor a particular
    // order of static initialisation.
    static engine::Event<const std::string&> event;
    return event;
}

engine::Event<>& LoadSceneManager::BeforeExitScene() {
    static engine::Event<> event;
    return event;
}

engine::Event<>& LoadSceneManager::OnLoadingScene() {
    static engine::Event<> event;
    return event;
}

const std::string& LoadSceneManager::CurrentScene() {
    // Gives the returned reference something lasting to point at when there is no scene manager.
    static const std::string none;
    engine::SceneManager* scenes = engine::SceneManager::Current();
    return scenes ? scenes->GetActiveScene().Name() : none;
}

void LoadSceneManager::FreeRAM() { engine::Resources::UnloadUnusedAssets(); }

void LoadSceneManager::LoadScene(const std::string& sceneName, std::function<void()> onDone) {
    FreeRAM();
    LoadSceneManager* manager = Instance();
    if (!manager) return;
    manager->StartRoutine(manager->Load(sceneName, std::move(onDone)));
}

void LoadSceneManager::FadeIn() {
    ShowProgress(0);
    engine::Image* panel = loadScenePanel.Get();
    if (!panel) return;
    panel->GetGameObject()->SetActive(true);
    // A fade-out left over from the previous load would work against this fade and deactivate the
    // panel when it completed.
    KillPanelTweens(panel);
    TweenManager* tweens = TweenManager::Instance();
    if (!tweens) return;
    tweens->TweenChangeAlphaImage(panel, 0.f, 1.f, kFadeTime);
}

void LoadSceneManager::FadeOut() {
    engine::Image* panel = loadScenePanel.Get();
    if (!panel) return;
    KillPanelTweens(panel);
    TweenManager* tweens = TweenManager::Instance();
    // With nothing to run the fade, the panel is hidden at once; otherwise it would stay over the
    // new scene.
    if (!tweens) return panel->GetGameObject()->SetActive(false);
    // Held weakly, because the panel may be destroyed while the fade is still running.
    engine::Ref<engine::Image> ref(panel);
    tweens->TweenChangeAlphaImage(panel, 1.f, 0.f, kFadeTime).OnComplete([ref] {
        if (engine::Image* p = ref.Get()) p->GetGameObject()->SetActive(false);
    });
}

engine::Routine LoadSceneManager::Load(std::string sceneName, std::function<void()> onDone) {
    FadeIn();
    // Copied before the load starts, since CurrentScene follows the active scene and will name the
    // new one afterwards.
    const std::string leaving = CurrentScene();
    BeforeExitScene().Invoke();
    engine::SceneManager* scenes = engine::SceneManager::Current();
    if (!scenes) co_return;
    std::shared_ptr<engine::AsyncOperation> load = scenes->LoadSceneAsync(sceneName);
    bool halfWay = true;
    while (true) {
        if (load->Failed()) {
            // Nothing was replaced, but the scene has heard it is going (its music stopped): it is
            // loaded again, so the child is back on a screen that works.
            engine::Log::Error("the scene '{}' could not be loaded; going back to '{}'", sceneName, leaving);
            // Going back to the scene that has just failed would fail again and repeat without
            // end, so the panel is simply lifted.
            if (leaving.empty() || leaving == sceneName) {
                FadeOut();
                co_return;
            }
            // The callback is dropped, as it was meant for the scene that did not load.
            StartRoutine(Load(leaving, nullptr));
            co_return;
        }
        if (load->IsDone()) {
            ShowProgress(1);
            // Set before the event and the callback, so both can already read which scene was
            // left.
            LastScene = leaving;
            OnLoadSceneDone().Invoke(sceneName);
            if (onDone) onDone();
            FadeOut();
            co_return;
        }
        // Stretches the engine's 0 to 0.9 over the whole bar: 0.45 shows as one half and 0.9 as
        // full.
        const float progress = std::clamp(load->Progress() / kLoadedProgress, 0.f, 1.f);
        ShowProgress(progress);
        // The flag keeps later frames from raising the event again. A load that is done before a
        // frame sees more than one half completes without it.
        if (halfWay && progress > 0.5f) {
            OnLoadingScene().Invoke();
            halfWay = false;
        }
        co_await engine::NextFrame{};
    }
}
