/*
 * Leads one play of a level from the intro to the return to the menu. Start places the level,
 * connects its callbacks and plays the intro; StartGame then resets the scene behind the
 * transition and invokes the first session. A click on Next invokes the following session unless
 * OnClickNext replaces that, and the level's OnEnd leads through the victory walk and the photo to
 * the menu. The steps are chained by completion callbacks rather than by a per-frame update, so a
 * step that does not call back holds up all that follow.
 */
#include "src/gameplay/GameplayManager.h"

#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/reflect/Reflector.h"
#include "engine/scene/Instantiate.h"
#include "engine/tween/Tweens.h"
#include "src/audio/AudioPlayer.h"
#include "src/audio/SoundPlayer.h"
#include "src/common/DelayCallMaster.h"
#include "src/common/Master.h"
#include "src/common/TweenManager.h"
#include "src/core/GameManager.h"
#include "src/core/LoadSceneManager.h"
#include "src/core/LoadScreenKestro.h"
#include "src/core/LoadSource.h"
#include "src/core/save/LocalDataManager.h"
#include "src/gameplay/ChildActivation.h"
#include "src/gameplay/GameplayBase.h"
#include "src/gameplay/LevelGameplayBase.h"
#include "src/gameplay/ObjectHandmadeBase.h"
#include "src/gameplay/characters/CharacterAnimControl.h"
#include "src/ui/CustomButton.h"
#include "src/ui/HomePictures.h"
#include "src/services/AdsManager.h"

namespace {

constexpr const char* kMenuScene = "MenuScreen";
// World units per canvas unit on every screen (the camera shows 10.8 units over 1080 canvas units).
constexpr float kDefaultCanvasScale = 0.01f;

// Seconds of the bubble popping in and out, and the pauses of the dream.
constexpr float kBubbleTime = 0.7f;
constexpr float kBeforeBubble = 0.5f;
// Counted from the end of the pop: the home and its stars appear 0.7 + 0.5 = 1.2 s after the
// bubble starts to open.
constexpr float kBeforeStarBling = 0.5f;
// Counted from the start of the pop, so the home is in view for 3 - 1.2 = 1.8 s. It has to stay
// above 1.2, or the bubble would close before the home shows.
constexpr float kDreamTime = 3;
// Runs alongside the closing of the bubble, which takes 0.7 s; it must be the longer of the two
// for the bubble to be gone when the game starts.
constexpr float kAfterDream = 2;
// The Next button: blink peak, then a pulse to 1.2 over 0.5 s, back and forth for ever.
constexpr float kNextBlinkScale = 1.35f;
constexpr float kNextPulseScale = 1.2f;
constexpr float kNextPulseTime = 0.5f;
// The photo: the frame pops in, the flash rises to half and fades, then the menu follows.
constexpr float kPhotoPopTime = 0.5f;
constexpr float kFlashAlpha = 0.5f;
constexpr float kFlashRiseTime = 0.2f;
constexpr float kFlashFadeTime = 0.7f;
constexpr float kAfterPhoto = 1.5f;

// The index must be below the child count: a parent with one child has no index 1. A missing
// parent or child gives the world origin and a warning, so the walk still has two end points.
glm::vec3 ChildPosition(const engine::Transform* parent, int index) {
    if (!parent || parent->ChildCount() <= index) {
        engine::Log::Warning("A level's walk positions need two children");
        return glm::vec3(0);
    }
    return parent->GetChild(index)->Position();
}

}  // namespace

// A weak handle: it empties when its controller is gone, which lets the controller of the next
// play scene take the place in Awake.
engine::Ref<GameplayManager> GameplayManager::_instance;
// Static, so it keeps the last controller's scale after that play scene has closed.
float GameplayManager::canvasScale_ = kDefaultCanvasScale;
std::shared_ptr<engine::Template> GameplayManager::levelTemplateOverride_;

void GameplayManager::Reflect(engine::Reflector& r) {
    r.Field("loadScreen", loadScreen);
    r.Field("levelTrans", levelTrans);
    r.Field("backBtn", backBtn);
    r.Field("nextBtn", nextBtn);
    r.Field("thinkDialogTrans", thinkDialogTrans);
    r.Field("thinkDialogBg", thinkDialogBg);
    r.Field("thinkBg", thinkBg);
    r.Field("thinkObjImage", thinkObjImage);
    r.Field("effectTrans", effectTrans);
    r.Field("captureObj", captureObj);
    r.Field("frameCapture", frameCapture);
    r.Field("blinkCaptureImage", blinkCaptureImage);
}

GameplayManager* GameplayManager::Instance() { return _instance.Get(); }

float GameplayManager::CanvasScale() { return canvasScale_; }

void GameplayManager::SetLevelTemplateOverrideForTests(std::shared_ptr<engine::Template> level) {
    levelTemplateOverride_ = std::move(level);
}

void GameplayManager::Awake() {
    // The first living controller keeps the place; a second one beside it does not replace it.
    if (!_instance) _instance = this;
    if (backBtn) backBtn->AddListener([] { LoadSceneManager::LoadScene(kMenuScene, [] {}); });
    canvasScale_ = GetTransform()->LocalScale().x;
}

void GameplayManager::Start() {
    PlaceLevel();
    LevelGameplayBase* level = currentLevelManager.Get();
    // Without a level no intro plays and Next stays unconnected, but the back button works, as
    // Awake has already connected it.
    if (!level) return;
    // Walking from x = -3 to x = 2 gives true. ShowDialog needs this to choose the side of the
    // bubble, so it is settled before the intro starts.
    isCharacterLeft = ChildPosition(level->introPos.Get(), 0).x < ChildPosition(level->introPos.Get(), 1).x;
    // These two callbacks are set before Init, so the level can already use them there. OnEnd is
    // set after Init and replaces whatever Init may have put in it.
    level->OnNextable = [this](bool nextable) { OnNextable(nextable); };
    level->OnFocusNext = [this] { OnFocusNext(); };
    level->Init();
    level->OnEnd = [this] { PlayVictory(); };
    if (nextBtn) nextBtn->AddListener(this, &GameplayManager::OnClickNextButton);
    PlayIntro([this] { StartGame(); });
}

void GameplayManager::OnDestroy() {
    // The counterpart of BeginLevel in PlaceLevel. It hangs on the controller's end, so it does
    // not matter whether the play reached its photo or was left by the back button.
    if (LocalDataManager* data = LocalDataManager::Loaded()) data->EndLevel();
}

void GameplayManager::PlaceLevel() {
    GameManager* game = GameManager::Instance();
    // Without a GameManager the number is 0, which leads to "Prefabs/Level/0".
    const int levelNumber = game ? game->CurrentLevel() : 0;
    // The home as last finished is kept until this play reaches its end.
    if (LocalDataManager* data = LocalDataManager::Instance()) data->BeginLevel(levelNumber);
    std::string path = "Prefabs/Level/" + std::to_string(levelNumber);
    // An override wins and the real prefab is not loaded; the path then goes unused.
    std::shared_ptr<engine::Template> level = levelTemplateOverride_;
    if (!level) level = LoadSource::LoadPrefab(path);
    if (!level) {
        engine::Log::Warning("No level template at '{}'", path);
        return;
    }
    engine::GameObject* placed = engine::Instantiate(*level, levelTrans.Get());
    currentLevelManager = placed ? placed->GetComponent<LevelGameplayBase>() : nullptr;
    if (!currentLevelManager) engine::Log::Warning("The level template '{}' has no level manager", level->Root().Name());
}

void GameplayManager::After(float seconds, std::function<void()> then) {
    // The callbacks given to After use this without a check, so the wait has to be a routine of
    // this controller and must not outlive it.
    StartRoutine(Zav::Common::DelayCallMaster::WaitAndDoIE(seconds, std::move(then)));
}

// The intro ------------------------------------------------------------------------------------------

void GameplayManager::PlayIntro(std::function<void()> onComplete) {
    // The level is not checked here: Start calls this only when it has one.
    LevelGameplayBase* level = currentLevelManager.Get();
    CharacterAnimControl* character = level->characterAnim.Get();
    glm::vec3 from = ChildPosition(level->introPos.Get(), 0);
    glm::vec3 to = ChildPosition(level->introPos.Get(), 1);
    if (thinkDialogTrans) thinkDialogTrans->GetGameObject()->SetActive(false);
    SetActive(captureObj.Get(), false);
    if (!character) {
        engine::Log::Warning("The level has no character; the intro is skipped");
        // Skipping the intro must still start the game, and onComplete is what does it.
        if (onComplete) onComplete();
        return;
    }
    character->GetTransform()->SetPosition(from);
    engine::Ref<CharacterAnimControl> walker = character;
    // After the walk and the Think callback come 0.5 s until the bubble, 3 s of dream and 2 s of
    // the happy character, so onComplete runs 5.5 s after that callback.
    character->Run(from, to, [this, walker, onComplete = std::move(onComplete)] {
        // If the character goes during the walk, the chain ends here without onComplete. Later on
        // its loss costs only the Happy step.
        if (!walker) return;
        walker->Think([this, walker, onComplete] {
            After(kBeforeBubble, [this, walker, onComplete] {
                ShowDialog(true);
                After(kDreamTime, [this, walker, onComplete] {
                    if (walker) walker->Happy();
                    After(kAfterDream, onComplete);
                    ShowDialog(false);
                });
            });
        });
    });
}

void GameplayManager::ShowDialog(bool isShow) {
    engine::Transform* bubble = thinkDialogTrans.Get();
    if (!bubble || !thinkDialogBg) return;
    if (!isShow) {
        if (blinkPar) ParticleSystemCallMaster::RemoveParticle(blinkPar);
        TweenManager::TweenScaleTime(thinkDialogBg.Get(), glm::vec3(1, 1, 0), glm::vec3(0), kBubbleTime)
            .OnComplete([bubble = engine::Ref<engine::Transform>(bubble)] {
                if (bubble) bubble->GetGameObject()->SetActive(false);
            });
        return;
    }
    auto [bg, home] = currentLevelManager->GetCharacterThinkSprite();
    if (thinkBg) thinkBg->SetSprite(bg);
    if (engine::Image* picture = thinkObjImage.Get()) {
        picture->SetSprite(home);
        // Follows SetSprite because the native size comes from the sprite in place. The home then
        // stays hidden until the stars start.
        picture->SetNativeSize();
        picture->GetGameObject()->SetActive(false);
    }
    bubble->GetGameObject()->SetActive(true);
    // Mirrored so that it stays beside the character, whichever way it walked in.
    bubble->SetLocalScale({isCharacterLeft ? 1.f : -1.f, 1, 1});
    // The pop scales thinkDialogBg, while the mirroring sits on the bubble's own transform, so the
    // tween up to 1 does not undo it.
    TweenManager::TweenScaleTime(thinkDialogBg.Get(), glm::vec3(0), glm::vec3(1, 1, 0), kBubbleTime)
        .SetEase(engine::Ease::OutBack)
        .OnComplete([this] {
            ParticleSystemCallMaster::PlayParticle(effectTrans.Get(), "Smoke");
            After(kBeforeStarBling, [this] {
                blinkPar = ParticleSystemCallMaster::PlayParticle(effectTrans.Get(), "Star bling");
                SetActive(thinkObjImage ? thinkObjImage->GetGameObject() : nullptr, true);
            });
        });
}

void GameplayManager::StartGame() {
    LevelGameplayBase* level = currentLevelManager.Get();
    auto onLoadInDone = [this] {
        // Looked up again rather than captured, since the transition calls this later and the
        // level may be gone by then.
        LevelGameplayBase* level = currentLevelManager.Get();
        if (!level) return;
        if (CharacterAnimControl* character = level->characterAnim.Get()) {
            // Takes back the intro walk. It comes before Setup, so a level that wants its
            // character elsewhere can move it there.
            character->GetTransform()->SetPosition(ChildPosition(level->introPos.Get(), 0));
            character->SetupDefault();
        }
        level->Setup();
        // isStartAtLoadDone picks the moment of the first session: false starts it here, right
        // after Setup, true leaves it to onDone. The two tests are opposites, so as long as the
        // flag stays the same the session starts once.
        if (!level->isStartAtLoadDone) level->InvokeSession();
    };
    auto onDone = [this] {
        LevelGameplayBase* level = currentLevelManager.Get();
        if (level && level->isStartAtLoadDone) level->InvokeSession();
    };
    if (!level) return;
    if (!loadScreen) {
        engine::Log::Warning("The play scene has no transition; the level starts at once");
        // Both callbacks still run, in the transition's order, so the level starts whichever way
        // its flag is set.
        onLoadInDone();
        onDone();
        return;
    }
    loadScreen->Load(onLoadInDone, onDone);
}

// The Next button --------------------------------------------------------------------------------------

void GameplayManager::ResetNextButton(std::function<void()> then) {
    engine::Transform* button = nextBtn ? nextBtn->GetTransform() : nullptr;
    if (!button) return;
    // The pulse loops for ever and would go on writing the scale, so it has to be killed before
    // the scale is put back to 1.
    if (engine::Tweens* tweens = engine::Tweens::Current()) tweens->Kill(button);
    engine::Tween reset = TweenManager::TweenScale(button, 1, 0);
    // Runs from the completion of the reset, so a blink started here begins at scale 1 and not in
    // the middle of a pulse. Without a button it is not called.
    if (then) reset.OnComplete(std::move(then));
}

void GameplayManager::BlinkNextButton() {
    engine::Ref<engine::Transform> button = nextBtn ? nextBtn->GetTransform() : nullptr;
    TweenManager::ScaleBlinkEffect(
        button.Get(),
        [button] {
            // Starts when the blink has ended: 0.5 s up to 1.2 and 0.5 s back, one pulse a second,
            // until ResetNextButton kills it.
            TweenManager::TweenScale(button.Get(), kNextPulseScale, kNextPulseTime)
                .SetLoops(-1, engine::LoopType::Yoyo);
        },
        kNextBlinkScale);
}

void GameplayManager::OnNextable(bool nextable) {
    if (!nextBtn) return;
    if (!nextable) {
        nextBtn->GetGameObject()->SetActive(false);
        ResetNextButton(nullptr);
        return;
    }
    // The button is activated only after the reset, so it does not come into view at a leftover
    // size.
    ResetNextButton([this] {
        if (nextBtn) nextBtn->GetGameObject()->SetActive(true);
        BlinkNextButton();
    });
}

void GameplayManager::OnFocusNext() {
    // Does not activate the button; it restarts the blink of one already shown.
    ResetNextButton([this] { BlinkNextButton(); });
}

void GameplayManager::OnClickNextButton() {
    LevelGameplayBase* level = currentLevelManager.Get();
    // Hidden before the action runs. A session that lets the child go on at once shows the button
    // again, and hiding it afterwards would undo that.
    if (level && level->OnNextable) level->OnNextable(false);
    // A replacement takes the place of InvokeSession altogether, so it has to bring on the next
    // session itself where one is wanted.
    if (!OnClickNext) {
        if (level) level->InvokeSession();
        return;
    }
    // A copy runs, and whatever it stores in OnClickNext meanwhile is cleared with it: one click, one use.
    std::function<void()> oneShot = OnClickNext;
    // EndByItself, for one, sets OnClickNext to null. Called from within the member itself, that
    // would destroy the function while it is still running.
    oneShot();
    OnClickNext = nullptr;
}

// The victory -------------------------------------------------------------------------------------------

void GameplayManager::PlayVictory() {
    LevelGameplayBase* level = currentLevelManager.Get();
    CharacterAnimControl* character = level ? level->characterAnim.Get() : nullptr;
    if (!character) {
        engine::Log::Warning("The level has no character; the victory walk is skipped");
        return;
    }
    character->Run(ChildPosition(level->endPos.Get(), 0), ChildPosition(level->endPos.Get(), 1),
                   [this] { ShowPhoto(); });
}

void GameplayManager::ShowPhoto() {
    // The banner would cover the bottom of the photo; the menu shows it again.
    if (Zav::AdMediation::AdsManager* ads = Zav::AdMediation::AdsManager::Instance()) ads->HideBanner();
    SetActive(captureObj.Get(), true);
    if (frameCapture)
        TweenManager::TweenScaleTime(frameCapture->GetTransform(), glm::vec3(0), glm::vec3(1, 1, 0), kPhotoPopTime)
            .SetEase(engine::Ease::OutBack);
    // Made clear before the jump, so the flash image does not veil the photo beforehand and later
    // rises from 0 to 0.5.
    Zav::Common::Master::ChangeAlpha(blinkCaptureImage.Get(), 0);
    CharacterAnimControl* character = currentLevelManager ? currentLevelManager->characterAnim.Get() : nullptr;
    if (!character) return;
    int endFrame = character->CaptureFrame();
    character->JumpVictory(endFrame, 1, [this] { FlashPhoto(); });
}

void GameplayManager::FlashPhoto() {
    if (SoundPlayer* sounds = AudioPlayer::SoundGlobalI()) sounds->PlayCamera();
    // Stopped at the click, because the picture is kept only after the flash has faded and must
    // still show this moment.
    if (currentLevelManager) currentLevelManager->StopGameplayAnim();
    engine::Ref<engine::Image> flash = blinkCaptureImage;
    auto toMenu = [this] {
        // The picture the camera took, kept for the grown-ups' corner to save: taken once the flash has
        // faded, when the scene stands still as it was at the click, so the time it takes shows nowhere.
        if (engine::GameObject* frame = frameCapture.Get()) HomePictures::KeepPhoto(*frame);
        After(kAfterPhoto, [] { LoadSceneManager::LoadScene(kMenuScene); });
    };
    // Without a flash image the picture is kept at once and the menu follows 1.5 s later.
    if (!flash) return toMenu();
    // The flash takes 0.2 s up and 0.7 s down, so the picture is kept about 0.9 s after the click
    // and the menu is called for at about 2.4 s.
    TweenManager::TweenChangeAlphaImage(flash.Get(), kFlashAlpha, kFlashRiseTime).OnComplete([flash, toMenu] {
        TweenManager::TweenChangeAlphaImage(flash.Get(), 0, kFlashFadeTime)
            .SetEase(engine::Ease::InCubic)
            .OnComplete(toMenu);
    });
}
