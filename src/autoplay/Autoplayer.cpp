#include "src/autoplay/Autoplayer.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <thread>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/EventSystem.h"
#include "engine/input/RaycastResult.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "engine/sdk/AdsTestNetwork.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "src/autoplay/AutoplayScreen.h"
#include "src/core/settings/GameSettings.h"
#include "src/gameplay/DragTo.h"
#include "src/gameplay/GameplayManager.h"
#include "src/gameplay/LevelGameplayBase.h"
#include "src/gameplay/StirSequence.h"
#include "src/ui/CustomButton.h"
#include "src/ui/Dialog.h"
#include "src/ui/PreviewDialog.h"
#include "src/ui/menu/HomeScreenUI.h"
#include "src/ui/menu/LevelViewMenu.h"
#include "src/ui/menu/MenuUIManager.h"

namespace autoplay {

namespace {

constexpr const char* kHomeScene = "HomeScreen";
constexpr const char* kMenuScene = "MenuScreen";
constexpr const char* kPlayScene = "Gameplay";

// How long the finger takes over a drag, and how long the player looks before a
// tap or after a drop.
constexpr float kDragSeconds = 0.6f;
constexpr float kLookSeconds = 0.3f;
constexpr float kAfterDropSeconds = 0.4f;
// Game seconds from the moment a screen is ready to its picture, and into a
// session's first move.
constexpr float kScreenSettleSeconds = 0.8f;
constexpr float kSessionPictureSeconds = 0.4f;
// An island counts as on the screen when its centre lies in this middle share
// of the width.
constexpr float kIslandMargin = 0.2f;
// Seconds the finger takes from one end of a bucket to the other while it stirs.
constexpr float kStirStrokeSeconds = 0.4f;
// Most drops the player makes on one list before it takes the Next button.
constexpr int kMostDrops = 3;
// The share of a limit that must also pass in real time, for work the game does off its frames.
constexpr float kRealShareOfLimit = 0.25f;
// The flash's alpha at which the photo is worth its picture.
constexpr float kFlashAlpha = 0.4f;

// Whether a press at the trigger's centre lands on the trigger itself: an object above it with a
// trigger of its own (a rewarded-ad lock over a locked option) takes the press instead.
bool PressLandsOn(const engine::EventSystem& events, const engine::EventTrigger& trigger) {
    static std::vector<engine::RaycastResult> hits;
    const engine::GameObject* object = trigger.GetGameObject();
    if (!object->ActiveInHierarchy()) return false;
    hits.clear();
    events.RaycastAll(ScreenPointOf(object, object->GetTransform()->Position()), hits);
    const engine::GameObject* top = hits.empty() ? nullptr : hits.front().gameObject.Get();
    return top && top->GetComponentInParent<engine::EventTrigger>() == &trigger;
}

// The options of a wired, unlocked controller that a press at their centre lands on; false when
// there is none.
bool ReadyOptions(const engine::EventSystem& events, const DragTo& drag, std::vector<int>& ready) {
    ready.clear();
    if (!drag.isInit || drag.isLock || !drag.rectTrans) return false;
    for (int i = 0; i < int(drag.optionObjs.size()); ++i) {
        const engine::EventTrigger* option = drag.optionObjs[size_t(i)].Get();
        if (option && PressLandsOn(events, *option)) ready.push_back(i);
    }
    return !ready.empty();
}

// "window style" as it goes into a picture's name: "window-style".
std::string Slug(std::string text) {
    for (char& c : text)
        if (c == ' ') c = '-';
    return text;
}

}  // namespace

Autoplayer::Autoplayer(engine::Runtime& runtime, Options options)
    : runtime_(runtime),
      options_(options),
      plan_(FindLevelPlan(options.level)),
      random_(options.seed),
      finger_(runtime.Events()) {}

int Autoplayer::Run() {
    engine::Log::Info("Autoplay: playing level {} (seed {})", options_.level, options_.seed);
    while (Tick() == Status::Running) {
        if (runtime_.Step()) continue;
        failure_ = "Autoplay: the program was closed before the level was played";
        engine::Log::Error("{}", failure_);
        return 1;
    }
    if (status_ != Status::Finished) return 1;
    engine::Log::Info("Autoplay: level {} played with {} drops; back at the menu", options_.level, drops_.size());
    return 0;
}

Autoplayer::Status Autoplayer::Tick() {
    if (status_ != Status::Running) return status_;
    if (!plan_) {
        failure_ = "Autoplay: the built-in player does not know level " + std::to_string(options_.level);
        engine::Log::Error("{}", failure_);
        return status_ = Status::Stuck;
    }
    float dt = engine::Time::UnscaledDeltaTime();
    finger_.Tick(dt);
    if (!pendingMilestone_.empty() && (milestoneIn_ -= dt) <= 0) {
        std::string name = std::move(pendingMilestone_);
        pendingMilestone_.clear();
        if (onMilestone) onMilestone(name);
    }
    if (HandleAd()) return status_;
    if (finishing_) return status_ = Status::Finished;
    Observe();
    if (CheckLimits(dt)) return status_;
    if (!finger_.Busy()) Decide();
    if (finger_.Busy()) idleTime_.Restart();
    return status_;
}

// A full-screen ad takes every touch: the player waits for its close button and
// presses it. In a run with fixed frame times it waits in real time, so the
// game does not race ahead meanwhile.
bool Autoplayer::HandleAd() {
    engine::sdk::AdsTestNetwork& ads = engine::sdk::AdsTestNetwork::Shared();
    if (!ads.ShowingFormat()) return false;
    step_ = "close the test ad";
    engine::GameObject* close = ads.CloseButton();
    if (!finger_.Busy() && ads.CanClose() && Tappable(runtime_.Events(), close)) {
        finger_.Tap(ScreenPointOf(close));
        return true;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return true;
}

void Autoplayer::Observe() {
    const std::string& scene = runtime_.Scenes().GetActiveScene().Name();
    GameplayManager* manager = scene == kPlayScene ? GameplayManager::Instance() : nullptr;
    LevelGameplayBase* level = manager ? manager->currentLevelManager.Get() : nullptr;
    int session = level ? level->currentSession : -1;
    if (scene == scene_ && session == session_) return;
    scene_ = scene;
    session_ = session;
    sessionTime_.Restart();
    idleTime_.Restart();
}

void Autoplayer::Span::Restart() {
    game_ = 0;
    realStart_ = std::chrono::steady_clock::now();
}

bool Autoplayer::Span::Over(float limitSeconds) const {
    std::chrono::duration<float> real = std::chrono::steady_clock::now() - realStart_;
    return game_ > limitSeconds && real.count() >= limitSeconds * kRealShareOfLimit;
}

bool Autoplayer::CheckLimits(float dt) {
    sessionTime_.Add(dt);
    idleTime_.Add(dt);
    std::string reason;
    if (idleTime_.Over(options_.idleLimitSeconds)) {
        reason = "nothing to do for " + std::to_string(int(options_.idleLimitSeconds)) + " s";
    } else if (sessionTime_.Over(options_.sessionLimitSeconds)) {
        reason = "still not over after " + std::to_string(int(options_.sessionLimitSeconds)) + " s";
    } else {
        return false;
    }
    failure_ = "Autoplay stuck " + Where() + ", step '" + step_ + "': " + reason;
    engine::Log::Error("{}", failure_);
    status_ = Status::Stuck;
    return true;
}

void Autoplayer::AnnounceSession() {
    Announce("session-" + std::to_string(PictureNumber(session_)) + "-" + Slug(SessionName(session_)),
             kSessionPictureSeconds);
}

int Autoplayer::PictureNumber(int session) const {
    if (!plan_ || session < 1 || session > int(plan_->sessionNumbers.size())) return session;
    return plan_->sessionNumbers[size_t(session - 1)];
}

std::string Autoplayer::SessionName(int session) const {
    if (plan_ && session >= 1 && session <= int(plan_->sessions.size())) return plan_->sessions[size_t(session - 1)];
    return "session " + std::to_string(session);
}

std::string Autoplayer::Where() const {
    if (scene_ != kPlayScene) return "on the screen '" + scene_ + "'";
    std::string level = "in level " + std::to_string(options_.level);
    if (session_ <= 0) return level + " before its first session";
    return level + ", session " + std::to_string(session_) + " (" + SessionName(session_) + ")";
}

void Autoplayer::Decide() {
    if (scene_ == kHomeScene) return OnHome();
    if (scene_ == kMenuScene) return OnMenu();
    if (scene_ == kPlayScene) return OnGameplay();
    step_ = "wait for the home screen";
}

bool Autoplayer::TapWhenReady(const engine::GameObject* object, const std::string& step) {
    if (!Tappable(runtime_.Events(), object)) return false;
    step_ = step;
    finger_.Rest(kLookSeconds);
    finger_.Tap(ScreenPointOf(object));
    return true;
}

bool Autoplayer::Announce(const std::string& name, float seconds) {
    if (pendingMilestone_ == name) return true;
    if (announced_.count(name)) return false;
    // Another picture is due first.
    if (!pendingMilestone_.empty()) return true;
    announced_.insert(name);
    pendingMilestone_ = name;
    milestoneIn_ = seconds;
    return true;
}

void Autoplayer::OnHome() {
    auto* home = FindInScene<HomeScreenUI>(runtime_.GetWorld());
    const engine::GameObject* play = home ? ObjectOf(home->playBtn.Get()) : nullptr;
    step_ = "tap Play on the home screen";
    if (!Tappable(runtime_.Events(), play) || Announce("home", kScreenSettleSeconds)) return;
    TapWhenReady(play, step_);
}

void Autoplayer::OnMenu() {
    auto* menu = FindInScene<MenuUIManager>(runtime_.GetWorld());
    if (!menu) {
        step_ = "wait for the menu";
        return;
    }
    if (PreviewDialog* preview = OpenPreview()) {
        const engine::GameObject* play = ObjectOf(preview->playBtn.Get());
        step_ = "tap Play in the preview";
        if (!Tappable(runtime_.Events(), play) || Announce("preview", kScreenSettleSeconds)) return;
        TapWhenReady(play, step_);
        return;
    }
    step_ = "wait for the menu's first scroll";
    if (menu->blockArea && menu->blockArea->ActiveSelf()) return;
    step_ = "find the island of level " + std::to_string(options_.level);
    if (options_.level < 0 || options_.level >= int(menu->levelViews.size())) return;
    LevelViewMenu* island = menu->levelViews[size_t(options_.level)].Get();
    const engine::GameObject* area = island ? ObjectOf(island->_btn.Get()) : nullptr;
    if (!area) return;
    glm::vec2 at = ScreenPointOf(area);
    float width = float(engine::Screen::Width());
    if (at.x < width * kIslandMargin || at.x > width * (1 - kIslandMargin)) {
        // A swipe across the sea towards the island, then a moment for the strip to
        // glide to a stop.
        float direction = at.x > width * 0.5f ? 1.f : -1.f;
        step_ = "scroll the menu to the island of level " + std::to_string(options_.level);
        finger_.Drag({width * (0.5f + 0.25f * direction), at.y}, {width * (0.5f - 0.25f * direction), at.y}, 0.5f);
        finger_.Rest(1);
        return;
    }
    if (!Reaches(runtime_.Events(), area, at)) return;
    if (played_) {
        step_ = "look at the built home on the menu";
        if (!Announce("menu-after", kScreenSettleSeconds)) finishing_ = true;
        return;
    }
    if (Announce("menu-before", kScreenSettleSeconds)) return;
    TapWhenReady(area, "tap the island of level " + std::to_string(options_.level));
}

void Autoplayer::OnGameplay() {
    GameplayManager* manager = GameplayManager::Instance();
    LevelGameplayBase* level = manager ? manager->currentLevelManager.Get() : nullptr;
    step_ = "wait for the level to be placed";
    if (!level) return;
    if (manager->captureObj && manager->captureObj->ActiveSelf()) {
        played_ = true;
        step_ = "watch the photo";
        engine::Image* flash = manager->blinkCaptureImage.Get();
        if (flash && flash->GetColor().a > kFlashAlpha) Announce("photo", 0);
        return;
    }
    step_ = "watch the intro";
    if (session_ <= 0) return;
    if (PlayLevelMove(*level)) return;
    step_ = "wait for something to play in the " + SessionName(session_) + " session";
    if (PlayStir() || PlayDrop()) return;
    PlayNext(*manager);
}

bool Autoplayer::PlayLevelMove(LevelGameplayBase& level) {
    if (!plan_->move) return false;
    MoveContext context{finger_, runtime_.Events(), random_, step_, [this](const std::string& what) {
                            Announce("session-" + std::to_string(PictureNumber(session_)) + "-" + Slug(what),
                                     kSessionPictureSeconds);
                        }};
    LevelMove move = plan_->move(level, context);
    if (move == LevelMove::Made) AnnounceSession();
    return move != LevelMove::None;
}

bool Autoplayer::PlayStir() {
    const std::vector<StirSequence*>& live = StirSequence::Live();
    auto ready = std::find_if(live.rbegin(), live.rend(), [this](const StirSequence* stir) {
        const engine::EventTrigger* shovel = stir->GetPieces().shovel.Get();
        return stir->Stirrable() && stir->FartherEnd() && shovel && PressLandsOn(runtime_.Events(), *shovel);
    });
    if (ready == live.rend()) return false;
    const StirSequence* stir = *ready;
    const engine::GameObject* shovel = stir->GetPieces().shovel->GetGameObject();
    const engine::Transform* ends = stir->GetPieces().hintEnds.Get();
    step_ = "stir the bucket in the " + SessionName(session_) + " session";
    // From the shovel to the farther end and back and forth, for twice the time the bucket needs.
    float seconds = 2 * stir->GetSettings().mixTime;
    int strokes = 1 + int(seconds / kStirStrokeSeconds);
    int first = stir->FartherEnd() == ends->GetChild(0) ? 0 : 1;
    std::vector<glm::vec2> points{ScreenPointOf(shovel)};
    for (int i = 0; i < strokes; ++i)
        points.push_back(ScreenPointOf(shovel, ends->GetChild((first + i) % 2)->Position()));
    auto mixed = [stir] {
        const std::vector<StirSequence*>& now = StirSequence::Live();
        return std::find(now.begin(), now.end(), stir) == now.end() || stir->Mixed();
    };
    finger_.Path(std::move(points), seconds, {0.1f, mixed});
    finger_.Rest(kAfterDropSeconds);
    AnnounceSession();
    return true;
}

bool Autoplayer::PlayDrop() {
    // The newest controller goes first: it belongs to the step on the screen now, while an older one
    // may still be wired to a list that stays behind a panel.
    DragTo* drag = nullptr;
    const std::vector<DragTo*>& live = DragTo::Live();
    for (auto it = live.rbegin(); it != live.rend() && !drag; ++it)
        if (ReadyOptions(runtime_.Events(), **it, ready_)) drag = *it;
    if (!drag) return false;
    if (drag != dropList_) {
        dropList_ = drag;
        dropsMade_ = 0;
        dropsWanted_ = 1 + int(random_() % kMostDrops);
    }
    // Enough once the list has taken a drop: then only Next is left, and the list may already be closing.
    step_ = "wait for the Next button after the " + SessionName(session_) + " drops";
    if (dropsMade_ >= dropsWanted_ && drag->IsDone()) return false;
    step_ = "drop an option of the " + SessionName(session_) + " list";
    int option = ready_[random_() % ready_.size()];
    int destination = -1;
    glm::vec3 target = drag->rectTrans->Position();
    if (!drag->destinations.empty()) {
        int aim = int(random_() % drag->destinations.size());
        glm::vec3 point(drag->destinations[size_t(aim)], target.z);
        if (drag->rectDetect.CheckIn(point)) {
            destination = aim;
            target = point;
        }
    }
    const engine::GameObject* picked = ObjectOf(drag->optionObjs[size_t(option)].Get());
    glm::vec2 from = ScreenPointOf(picked, picked->GetTransform()->Position());
    glm::vec2 to = ScreenPointOf(picked, target);
    if (GameSettings::Current().easyTouch) {
        // A tap lifts the option, a tap on its place drops it there.
        finger_.Tap(from);
        finger_.Rest(kDragSeconds);
        finger_.Tap(to);
    } else {
        finger_.Drag(from, to, kDragSeconds);
    }
    finger_.Rest(kAfterDropSeconds);
    ++dropsMade_;
    drops_.push_back({session_, option, destination});
    AnnounceSession();
    return true;
}

bool Autoplayer::PlayNext(const GameplayManager& manager) {
    return TapWhenReady(ObjectOf(manager.nextBtn.Get()), "tap Next after the " + SessionName(session_) + " session");
}

}  // namespace autoplay
