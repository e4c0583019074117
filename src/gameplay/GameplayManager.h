#pragma once

#include <functional>
#include <memory>

#include "engine/core/Object.h"
#include "engine/resource/Template.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "src/common/ParticleSystemCallMaster.h"

class CustomButton;
class LevelGameplayBase;
class LoadScreenKestro;

// The play scene's controller, on its canvas: places the current level, walks the character in to
// dream of the finished home, covers the reset with the transition, runs the sessions one after
// another behind the Next button, then the victory walk and photo, and returns to the menu.
class GameplayManager : public engine::Behaviour {
public:
    static constexpr const char* kTypeName = "GameplayManager";
    const char* TypeName() const override { return kTypeName; }
    void Reflect(engine::Reflector& r) override;

    // The controller of the open play scene; null when there is none.
    static GameplayManager* Instance();
    // World units per canvas unit (the controller's own x scale when it was created); 0.01 before any.
    static float CanvasScale();

    // Test seam: a level template to place instead of "Prefabs/Level/" + the current level, for
    // sample levels built outside the game's assets. Null restores the real levels.
    static void SetLevelTemplateOverrideForTests(std::shared_ptr<engine::Template> level);

    engine::Ref<LoadScreenKestro> loadScreen;
    engine::Ref<engine::Transform> levelTrans;
    engine::Ref<CustomButton> backBtn;
    engine::Ref<CustomButton> nextBtn;
    engine::Ref<engine::Transform> thinkDialogTrans;
    engine::Ref<engine::RectTransform> thinkDialogBg;
    engine::Ref<engine::Image> thinkBg;
    engine::Ref<engine::Image> thinkObjImage;
    engine::Ref<engine::Transform> effectTrans;
    engine::Ref<engine::GameObject> captureObj;
    engine::Ref<engine::GameObject> frameCapture;
    engine::Ref<engine::Image> blinkCaptureImage;
    // The bubble's running "Star bling", or null.
    std::shared_ptr<ParticleSystemCallMaster::Par> blinkPar;
    engine::Ref<LevelGameplayBase> currentLevelManager;
    // A one-shot replacement for the Next button's default action; cleared after its click.
    std::function<void()> OnClickNext;
    // True when the intro walk goes from left to right.
    bool isCharacterLeft = false;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Shows or hides the think bubble.
    void ShowDialog(bool isShow);

private:
    void PlaceLevel();
    void PlayIntro(std::function<void()> onComplete);
    void StartGame();
    void OnNextable(bool nextable);
    void OnFocusNext();
    void OnClickNextButton();
    void PlayVictory();
    void ShowPhoto();
    void FlashPhoto();
    // Kills the Next button's tweens, sets its scale to 1 over no time, then runs then.
    void ResetNextButton(std::function<void()> then);
    void BlinkNextButton();
    // Waits seconds of game time on this controller, then calls then.
    void After(float seconds, std::function<void()> then);

    static engine::Ref<GameplayManager> _instance;
    static float canvasScale_;
    static std::shared_ptr<engine::Template> levelTemplateOverride_;
};
