/*
 * Plays a small built-in level in the real play scene and photographs it at fixed points.
 * RunPlaySceneShots registers the sample types, puts the template in place of a real level and
 * loads the scene; Play then waits for each state, captures it and feeds pointer events to move
 * on. ShotLevel starts ShotGameplay's session, whose drag and Next callbacks carry the play
 * through to the victory photo. A failed wait or capture ends the play early.
 */
#include "app/shots/PlaySceneShots.h"

#include <filesystem>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/input/EventSystem.h"
#include "engine/reflect/Reflector.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/resource/Resources.h"
#include "engine/resource/Template.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneManager.h"
#include "src/gameplay/GameplayBase.h"
#include "src/gameplay/GameplayManager.h"
#include "src/gameplay/LevelGameplayBase.h"
#include "src/gameplay/ObjectHandmadeBase.h"
#include "src/gameplay/characters/CharacterAnimControl.h"
#include "src/ui/CustomButton.h"
#include "src/ui/TutorialManager.h"

namespace {

// The sample home: a finished-house picture that has no looks of its own.
class ShotHome : public ObjectHandmadeBase {
public:
    // This name and those of the two classes below must match the "type" strings in kShotLevel,
    // which refers to the components by them.
    static constexpr const char* kTypeName = "ShotHome";
    const char* TypeName() const override { return kTypeName; }
};

// One session: pick a home style from the three-option list, then Next.
class ShotGameplay : public GameplayBase {
public:
    static constexpr const char* kTypeName = "ShotGameplay";
    const char* TypeName() const override { return kTypeName; }
    void Reflect(engine::Reflector& r) override {
        // The base call must stay: kShotLevel also sets levelControl on this component, and that
        // field is not listed here.
        GameplayBase::Reflect(r);
        r.Field("frame", frame);
        r.Field("optionList", optionList);
        r.Field("options", options);
        r.Field("pictures", pictures);
    }

    void PickStyle() {
        std::vector<engine::EventTrigger*> list;
        for (const auto& option : options) list.push_back(option.Get());
        // The result is kept in a member so that it still has an owner when this method returns,
        // long before the drag ends.
        dragTo = DragOptions(frame.Get(), {}, optionList.Get(), list, pictures, nullptr,
                             [this](int, bool success, int) {
                                 // A drop that misses does nothing here, so the session stays at
                                 // the option list until one succeeds.
                                 if (success) CheckAndSetNext();
                             },
                             false);
        GameplayManager::Instance()->OnClickNext = [this] {
            // The level moves on from the callback given to CloseList, not straight from the tap,
            // and this leaves the closing of the list to come first.
            CloseList(optionList->GetTransform(), [this] { levelControl->InvokeSession(); });
        };
    }

    engine::Ref<engine::RectTransform> frame;
    engine::Ref<engine::GameObject> optionList;
    std::vector<engine::Ref<engine::EventTrigger>> options;
    std::vector<std::shared_ptr<engine::Sprite>> pictures;
    std::shared_ptr<DragTo> dragTo;
};

// The level script on the template's root. It adds a single session, which hands over to
// ShotGameplay, and leaves the rest to its base class.
class ShotLevel : public LevelGameplayBase {
public:
    static constexpr const char* kTypeName = "ShotLevel";
    const char* TypeName() const override { return kTypeName; }

    std::pair<std::shared_ptr<engine::Sprite>, std::shared_ptr<engine::Sprite>> GetCharacterThinkSprite() override {
        // The second sprite is the same picture that the "Home" object in kShotLevel shows, so the
        // thought matches the finished house.
        return {engine::Resources::Load<engine::Sprite>("Sprites/Gameplay/ThinkBubble"),
                engine::Resources::Load<engine::Sprite>("Sprites/Preview/Level0")};
    }
    // Nothing to stop, as this class starts no animation of its own.
    void StopGameplayAnim() override {}

protected:
    using LevelGameplayBase::AddSession;
    void AddSession() override {
        // Calls the inherited overload that takes a callback. The using-declaration above is
        // needed for that, since the override would otherwise hide it. The cast is made when the
        // session runs, and a gameplay object of another type is passed over.
        AddSession([this] {
            if (auto* script = dynamic_cast<ShotGameplay*>(gameplayObj.Get())) script->PickStyle();
        });
    }
};

// Canvas units; Kestro stands with his feet on the meadow.
constexpr const char* kShotLevel = R"({
  "type": "Template", "name": "Shot Level",
  "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
  "components": [{"type": "ShotLevel", "gameplayObj": "Gameplay", "characterAnim": "Character",
                  "handmadeObj": "Home", "introPos": "Intro", "endPos": "End"}],
  "children": [
    {"name": "Home", "rect": {"anchoredPosition": [420, -130], "sizeDelta": [600, 400]},
     "components": [{"type": "Image", "sprite": "Sprites/Preview/Level0", "raycastTarget": false}, {"type": "ShotHome"}]},
    {"name": "Intro", "rect": {}, "children": [{"name": "From", "rect": {"anchoredPosition": [-1150, -420]}},
                                               {"name": "To", "rect": {"anchoredPosition": [-480, -420]}}]},
    {"name": "End", "rect": {}, "children": [{"name": "From", "rect": {"anchoredPosition": [-480, -420]}},
                                             {"name": "To", "rect": {"anchoredPosition": [-60, -420]}}]},
    {"name": "Gameplay", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
     "components": [{"type": "ShotGameplay", "levelControl": ".", "frame": "Gameplay/Frame", "optionList": "Gameplay/Options",
                     "options": ["Gameplay/Options/Slot 0/Option", "Gameplay/Options/Slot 1/Option",
                                 "Gameplay/Options/Slot 2/Option"],
                     "pictures": ["Sprites/Preview/Level0", "Sprites/Preview/Level1", "Sprites/Preview/Level2"]}],
     "children": [{"name": "Frame", "rect": {"anchoredPosition": [420, -130], "sizeDelta": [600, 400]}},
                  {"template": "Prefabs/Gameplay/Option list", "name": "Options", "rect": {"anchoredPosition": [0, 360]}}]},
    {"template": "Prefabs/Characters/Kestro", "name": "Character"}
  ]
})";

// Frames to wait for a step before giving up: a minute of play.
constexpr int kStepLimit = 3600;

std::vector<PlaySceneShot>& AddedShots() {
    // A function-local static is built at first use, so shots may be added even while other
    // globals are still being initialised. The list is not emptied after a run, and shots are
    // taken in the order they were added.
    static std::vector<PlaySceneShot> shots;
    return shots;
}

void RegisterShotTypes() {
    engine::TypeRegistry::RegisterComponent<ShotHome>();
    engine::TypeRegistry::RegisterComponent<ShotGameplay>();
    engine::TypeRegistry::RegisterComponent<ShotLevel>();
}

// Drives the runtime frame by frame on behalf of Play. It holds the runtime by reference, so it
// must not outlive it.
class ShotRun {
public:
    ShotRun(engine::Runtime& runtime, std::filesystem::path dir) : runtime_(runtime), dir_(std::move(dir)) {}

    // Steps frames until the condition holds; false, with a log line, after the limit.
    template <class Condition>
    bool Until(const char* step, Condition condition) {
        // The condition is tested before each step, so one that already holds costs no frame. The
        // test after the loop also catches a condition that came true on the very last step.
        for (int i = 0; i < kStepLimit && !condition(); ++i) runtime_.Step();
        if (condition()) return true;
        engine::Log::Error("Play-scene shots: gave up waiting for {}", step);
        return false;
    }
    void Seconds(float seconds) {
        // Counts game frames at 60 a second, not wall-clock time: 0.5 gives 30 steps and 1 gives
        // 60. A fraction of a frame is dropped.
        for (int i = 0; i < int(seconds * 60); ++i) runtime_.Step();
    }
    bool Capture(const std::string& name) {
        // Renders one more frame with capture on, so the picture shows the game a frame later than
        // the state the caller waited for.
        runtime_.Step(true);
        std::string path = (dir_ / (name + ".png")).string();
        if (runtime_.SaveScreenshot(path)) return true;
        engine::Log::Error("Play-scene shots: could not write {}", path);
        return false;
    }
    void TapNext() {
        engine::Transform* next = GameplayManager::Instance()->nextBtn->GetTransform();
        // Worked out once, so that press and release land on the same point even if the button
        // moves in between. Each event gets a frame of its own, so the press is handled before the
        // release is queued.
        glm::vec2 at = engine::Camera::Main()->WorldToScreenPoint(next->Position());
        runtime_.Events().QueuePointerDown(at);
        runtime_.Step();
        runtime_.Events().QueuePointerUp(at);
        runtime_.Step();
    }
    // Drops the middle option onto the frame, so the Next button shows.
    void PickMiddle() {
        // Call this only while the sample level is the current one, since it needs ShotGameplay's
        // options and frame.
        auto* script = dynamic_cast<ShotGameplay*>(GameplayManager::Instance()->currentLevelManager->gameplayObj.Get());
        engine::Camera* camera = engine::Camera::Main();
        glm::vec2 from = camera->WorldToScreenPoint(script->options[1]->GetTransform()->Position());
        glm::vec2 to = camera->WorldToScreenPoint(script->frame->Position());
        runtime_.Events().QueuePointerDown(from);
        runtime_.Step();
        for (int i = 1; i <= 10; ++i) {
            // Ten moves of a tenth each, one per frame: from x 100 to 300 the pointer passes 120,
            // 140 and so on. The last one lies on the target, so the release happens over the
            // frame.
            runtime_.Events().QueuePointerMove(from + (to - from) * (float(i) / 10));
            runtime_.Step();
        }
        runtime_.Events().QueuePointerUp(to);
        runtime_.Step();
    }

private:
    engine::Runtime& runtime_;
    std::filesystem::path dir_;
};

bool HandShown() {
    Tutorial::TutorialManager* tutorial = Tutorial::TutorialManager::Instance();
    // Can be polled at any time: a missing manager or pointer counts as no hand shown.
    return tutorial && tutorial->pointer && tutorial->pointer->GetGameObject()->ActiveSelf();
}

bool Play(ShotRun& run, engine::Runtime& runtime) {
    // Tests the manager and its level, because the steps below use both.
    auto placed = [] { return GameplayManager::Instance() && GameplayManager::Instance()->currentLevelManager; };
    if (!run.Until("the play scene", placed)) return false;
    GameplayManager* gameplay = GameplayManager::Instance();
    if (!run.Until("the think bubble", [&] { return gameplay->thinkObjImage->GetGameObject()->ActiveInHierarchy(); }))
        return false;
    run.Seconds(0.6f);
    if (!run.Capture("intro-think-bubble")) return false;
    if (!run.Until("the option list's hint", HandShown)) return false;
    run.Seconds(0.5f);
    if (!run.Capture("option-list")) return false;
    for (const PlaySceneShot& shot : AddedShots()) {
        // Either function may be left empty. Without a stage function the shot simply shows the
        // option list as it stands.
        if (shot.stage) shot.stage(runtime);
        run.Seconds(0.5f);
        if (!run.Capture(shot.name)) return false;
        if (shot.unstage) shot.unstage(runtime);
    }
    // Comes after the added shots, because they need the option list still open and the pick ends
    // that state.
    run.PickMiddle();
    run.Seconds(1);
    run.TapNext();
    if (!run.Until("the photo", [&] { return gameplay->captureObj->ActiveSelf(); })) return false;
    // Waiting for the flash to pass 0.4 alpha ties the half second below to the flash itself, not
    // to the moment the photo object became active.
    if (!run.Until("the flash", [&] { return gameplay->blinkCaptureImage->GetColor().a > 0.4f; })) return false;
    run.Seconds(0.5f);
    return run.Capture("photo-frame");
}

}  // namespace

void AddPlaySceneShot(PlaySceneShot shot) { AddedShots().push_back(std::move(shot)); }

int RunPlaySceneShots(engine::Runtime& runtime, const std::string& dir) {
    std::error_code ec;
    // The error_code overload does not throw on failure, and a directory that already exists is no
    // error.
    std::filesystem::create_directories(dir, ec);
    // Done before the template is used, as the template names these types only by string.
    RegisterShotTypes();
    std::shared_ptr<engine::Template> level = engine::Template::Parse(kShotLevel, "play-scene shots");
    if (!level) return 1;
    // Must be set before the scene is loaded, so that the sample level is in place when the play
    // scene looks for one. It is taken back below whether or not the play succeeded; the early
    // return above comes before it was set.
    GameplayManager::SetLevelTemplateOverrideForTests(level);
    runtime.Scenes().LoadScene("Gameplay");
    ShotRun run(runtime, dir);
    bool written = Play(run, runtime);
    GameplayManager::SetLevelTemplateOverrideForTests(nullptr);
    return written ? 0 : 1;
}
