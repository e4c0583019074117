#pragma once

#include <functional>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/Image.h"

// Every scene change after start-up: a full-screen panel fades in, memory is freed, the services hear
// that the scene is about to go, the new scene loads in the background, and the panel fades out.
class LoadSceneManager : public engine::Behaviour {
public:
    static constexpr const char* kTypeName = "LoadSceneManager";
    const char* TypeName() const override { return kTypeName; }
    void Reflect(engine::Reflector& r) override;

    // The instance on the "LoadScene Canvas" template under the persistent root, made on first use.
    static LoadSceneManager* Instance();
    // Changes to the named scene; onDone runs once it has loaded, before the panel fades out.
    static void LoadScene(const std::string& sceneName, std::function<void()> onDone = nullptr);
    static const std::string& CurrentScene();
    // Unloads every asset nothing references any more.
    static void FreeRAM();

    // Raised with the loaded scene's name when a load completes.
    static engine::Event<const std::string&>& OnLoadSceneDone();
    // Raised as a load begins, while the old scene is still there (music stops, hints hide).
    static engine::Event<>& BeforeExitScene();
    // Raised once per load when its progress passes one half.
    static engine::Event<>& OnLoadingScene();
    // The scene that was active when the last completed load began.
    static std::string LastScene;

    engine::Ref<engine::Image> loadScenePanel;
    // Optional: a horizontally filled bar on the panel that shows how far the load has come.
    engine::Ref<engine::Image> progressBar;

private:
    static void KillPanelTweens(engine::Image* panel);
    engine::Routine Load(std::string sceneName, std::function<void()> onDone);
    void FadeIn();
    void FadeOut();
    void ShowProgress(float progress);

    static engine::Ref<LoadSceneManager> _instance;
};
