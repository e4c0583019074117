#include "app/monkey/Monkey.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <utility>

#include "app/monkey/MonkeyPlace.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/EventSystem.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "engine/sdk/AdsTestNetwork.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/ScrollRect.h"
#include "src/autoplay/AutoplayScreen.h"
#include "src/core/GameManager.h"
#include "src/core/LoadSceneManager.h"
#include "src/gameplay/GameplayManager.h"
#include "src/gameplay/LevelGameplayBase.h"
#include "src/levels/Levels.h"
#include "src/services/AdsManager.h"
#include "src/services/network/ParentalGate.h"
#include "src/ui/CustomButton.h"
#include "src/ui/Dialog.h"
#include "src/ui/GrownUpsPanel.h"
#include "src/ui/PreviewDialog.h"
#include "src/ui/menu/HomeScreenUI.h"
#include "src/ui/menu/LevelViewMenu.h"
#include "src/ui/menu/MenuUIManager.h"

namespace {

using Clock = std::chrono::steady_clock;

// A long press may outlast a hold the game waits for (a screw takes about a second, the corner two),
// though most are shorter; a drag is quick or slow.
constexpr float kShortestLongPressSeconds = 0.4f;
constexpr float kLongestLongPressSeconds = 2.5f;
constexpr float kShortestDragSeconds = 0.05f;
constexpr float kLongestDragSeconds = 0.3f;
constexpr int kTwoPlacePresses = 4;
// How often each gesture is drawn (tap, double tap, two places, drag, long press): taps the most, as
// children tap; a long press the least, as it keeps the finger down for many frames.
constexpr double kGestureWeights[] = {6, 3, 3, 4, 1};
// Gestures thrown into one frame on a screen.
constexpr int kGesturesPerFrame = 5;
// Events a visit throws: in the first round few, so a short run sees every place, then twice as
// many each round up to the most.
constexpr long kFirstVisitEvents = 50;
constexpr long kMostVisitEvents = 3000;
// In a level, the built-in player plays on after this many events, until the session changes or
// for at most kPlayFrames.
constexpr long kStintEvents = 500;
constexpr long kPlayFrames = 1800;
// Points anywhere drawn again when they fall on the visited place's way out.
constexpr int kExitDodges = 4;
// Frames the way to a place may take (more than the game's 180 s of game time between two ads), and
// the times it may fail before the place is given up.
constexpr long kReachFrames = 200 * 60;
constexpr int kMostMisses = 3;
// Frames between two asks for the same thing: a scene or an ad takes a while to come, a dialog or
// the gate opens at once.
constexpr long kAskFrames = 120;
constexpr long kOpenFrames = 2;
// Game seconds the built-in player may find nothing to do (random presses may have left a session
// where it cannot go on).
constexpr float kPlayerIdleSeconds = 8;

bool TakesPresses(const engine::GameObject& object) {
    return object.GetComponent<engine::EventTrigger>() || object.GetComponent<engine::Button>() ||
           object.GetComponent<CustomButton>() || object.GetComponent<engine::ScrollRect>();
}

int CurrentSession() {
    GameplayManager* manager = GameplayManager::Instance();
    LevelGameplayBase* level = manager ? manager->currentLevelManager.Get() : nullptr;
    return level ? level->currentSession : -1;
}

}  // namespace

Monkey::Monkey(engine::Runtime& runtime, Options options)
    : runtime_(runtime), options_(options), random_(options.seed), finger_(runtime.Events()) {
    // Places on one scene next to each other; the ad shows over the last level.
    tour_.push_back({monkey::kHomePlace, Way::Home});
    tour_.push_back({monkey::kGatePlace, Way::Gate});
    tour_.push_back({monkey::kPanelPlace, Way::Panel});
    tour_.push_back({monkey::kMenuPlace, Way::Menu});
    tour_.push_back({monkey::kPreviewPlace, Way::Preview});
    for (const levels::LevelEntry& level : levels::All())
        if (level.plan) tour_.push_back({monkey::LevelPlace(level.number), Way::Level, level.number});
    tour_.push_back({monkey::kAdPlace, Way::Ad});
    engine::sdk::AppLauncher::SetRecording(&launches_);
}

Monkey::~Monkey() { engine::sdk::AppLauncher::SetRecording(nullptr); }

int Monkey::Run() {
    engine::Log::Info("Monkey: {} s of random input (seed {})", options_.seconds, options_.seed);
    const Clock::time_point start = Clock::now();
    const auto limit = std::chrono::duration<double>(options_.seconds);
    Clock::time_point now = start;
    while (now - start < limit) {
        Frame();
        finger_.Tick(engine::Time::UnscaledDeltaTime());
        if (!runtime_.Step()) break;
        ++frames_;
        Clock::time_point before = std::exchange(now, Clock::now());
        double seconds = std::chrono::duration<double>(now - before).count();
        if (stop_ && phase_ == Phase::Reach)
            tour_[*stop_].secondsOnTheWay += seconds;
        else
            secondsAt_[place_] += seconds;
    }
    Report(std::chrono::duration<double>(Clock::now() - start).count());
    return 0;
}

void Monkey::Frame() {
    launched_ += long(launches_.size());
    launches_.clear();
    // A gesture that takes frames runs to its end first.
    if (finger_.Busy()) return;
    place_ = monkey::PlaceName(runtime_);
    // A full-screen ad takes every touch, whatever the visit: the player plays with it.
    if (place_ == monkey::kAdPlace) {
        player_.reset();
        if (phase_ == Phase::Play) phase_ = Phase::Throw;
        return Throw();
    }
    if (stop_ && visitEvents_ >= visitQuota_) stop_.reset();
    if (!stop_) PickStop();
    if (!stop_) return Throw();
    ++phaseFrames_;
    switch (phase_) {
        case Phase::Reach:
            return Reach();
        case Phase::Throw:
            return Stay();
        case Phase::Play:
            return Play();
    }
}

// Round after round in the tour's order, each place is brought up to the round's mark: every place
// gets as many events, and places on one scene follow each other, so few scenes load.
void Monkey::PickStop() {
    for (int pass = 0; pass < 2 && !stop_; ++pass) {
        for (size_t k = 0; k < tour_.size() && !stop_; ++k) {
            size_t i = (next_ + k) % tour_.size();
            if (tour_[i].misses < kMostMisses && EventsAt(tour_[i].place) < mark_) stop_ = i;
        }
        if (!stop_) mark_ += std::clamp(mark_, kFirstVisitEvents, kMostVisitEvents);
    }
    if (!stop_) return;
    next_ = *stop_ + 1;
    visitEvents_ = 0;
    visitQuota_ = mark_ - EventsAt(tour_[*stop_].place);
    phase_ = Phase::Reach;
    phaseFrames_ = 0;
    askedAt_.reset();
    player_.reset();
}

void Monkey::Reach() {
    const Stop& stop = tour_[*stop_];
    if (place_ == stop.place) {
        player_.reset();
        phase_ = Phase::Throw;
        stintEvents_ = 0;
        return;
    }
    if (phaseFrames_ > kReachFrames) return Miss("the way there took too long");
    Route(stop);
}

void Monkey::Route(const Stop& stop) {
    if (place_ == monkey::kLoadingPlace) return;
    switch (stop.way) {
        case Way::Home:
            return GoToScene("HomeScreen", monkey::kHomePlace);
        case Way::Menu:
            return GoToScene("MenuScreen", monkey::kMenuPlace);
        case Way::Preview: {
            // The island's tap, for a level at random.
            auto* menu = autoplay::FindInScene<MenuUIManager>(runtime_.GetWorld());
            if (place_ != monkey::kMenuPlace || !menu || menu->levelViews.empty())
                return GoToScene("MenuScreen", monkey::kMenuPlace);
            int level = int(random_() % menu->levelViews.size());
            LevelViewMenu* island = menu->levelViews[size_t(level)].Get();
            GameManager* game = GameManager::Instance();
            if (!island || !game || !MayAsk(kOpenFrames)) return;
            game->SetCurrentLevel(level);
            if (Dialog* dialogs = Dialog::Instance()) dialogs->OpenPreviewDialog(level, island->IsUpdate());
            return;
        }
        case Way::Level:
            if (!player_ && place_ != monkey::kMenuPlace) return GoToScene("MenuScreen", monkey::kMenuPlace);
            if (!player_) StartPlayer(stop.level);
            if (player_->Tick() == autoplay::Autoplayer::Status::Stuck) Miss(player_->Failure());
            return;
        case Way::Ad: {
            // As a locked option asks for a rewarded ad; between sessions the game shows the others.
            auto* ads = Zav::AdMediation::AdsManager::Instance();
            if (!ads || !MayAsk(kAskFrames)) return;
            if (ads->HasReward()) return ads->ShowReward();
            return ads->ShowInterstitial();
        }
        case Way::Gate:
        case Way::Panel: {
            auto* home = autoplay::FindInScene<HomeScreenUI>(runtime_.GetWorld());
            if (place_ != monkey::kHomePlace || !home) return GoToScene("HomeScreen", monkey::kHomePlace);
            if (!MayAsk(kOpenFrames)) return;
            // What the corner's two-second hold opens, and what the gate's right answer opens.
            if (stop.way == Way::Gate) return home->OpenGrownUpsCorner();
            GrownUpsPanel::Open();
            return;
        }
    }
}

// Closes what lies over the scene, then changes scenes the way the game's buttons do.
void Monkey::GoToScene(const char* scene, const char* place) {
    if (place_ == place) return;
    if (ParentalGate* gate = ParentalGate::Current()) return gate->Close();
    Dialog* dialogs = Dialog::Instance();
    if (dialogs && !dialogs->listOpeningDialogs.empty()) return dialogs->CloseAllCurrentDialogs();
    if (runtime_.Scenes().GetActiveScene().Name() == scene) return;
    if (MayAsk(kAskFrames)) LoadSceneManager::LoadScene(scene);
}

void Monkey::StartPlayer(int level) {
    autoplay::Autoplayer::Options options;
    options.level = level;
    options.seed = options_.seed + ++players_;
    options.idleLimitSeconds = kPlayerIdleSeconds;
    player_.emplace(runtime_, options);
}

void Monkey::Stay() {
    const Stop& stop = tour_[*stop_];
    if (place_ != stop.place) {
        phase_ = Phase::Reach;
        phaseFrames_ = 0;
        askedAt_.reset();
        return;
    }
    Throw();
    if (stop.way != Way::Level || stintEvents_ < kStintEvents) return;
    StartPlayer(stop.level);
    playSession_ = CurrentSession();
    phase_ = Phase::Play;
    phaseFrames_ = 0;
}

void Monkey::Play() {
    bool playing = place_ == tour_[*stop_].place && player_->Tick() == autoplay::Autoplayer::Status::Running;
    if (playing && CurrentSession() == playSession_ && phaseFrames_ < kPlayFrames) return;
    player_.reset();
    phase_ = Phase::Throw;
    stintEvents_ = 0;
}

void Monkey::Miss(const std::string& why) {
    Stop& stop = tour_[*stop_];
    ++stop.misses;
    engine::Log::Warning("Monkey: could not get to the {} ({}); now at the {}", stop.place, why, place_);
    stop_.reset();
    player_.reset();
}

long Monkey::EventsAt(const std::string& place) const {
    auto found = events_.find(place);
    return found == events_.end() ? 0 : found->second;
}

bool Monkey::MayAsk(long frames) {
    if (askedAt_ && frames_ - *askedAt_ < frames) return false;
    askedAt_ = frames_;
    return true;
}

void Monkey::Throw() {
    FindPressable();
    int gestures = monkey::IsOverlay(place_) ? 1 : kGesturesPerFrame;
    for (int i = 0; i < gestures && !finger_.Busy(); ++i) ThrowGesture();
}

void Monkey::ThrowGesture() {
    ++events_[place_];
    if (stop_ && place_ == tour_[*stop_].place) {
        ++visitEvents_;
        ++stintEvents_;
    }
    glm::vec2 at = Target();
    std::discrete_distribution<int> gesture(std::begin(kGestureWeights), std::end(kGestureWeights));
    switch (Gesture(gesture(random_))) {
        case Gesture::Tap:
            return Tap(at);
        case Gesture::DoubleTap:
            Tap(at);
            return Tap(at);
        case Gesture::TwoPlaces: {
            glm::vec2 other = Target();
            for (int i = 0; i < kTwoPlacePresses; ++i) Tap(i % 2 ? other : at);
            return;
        }
        case Gesture::Drag:
            return finger_.Drag(at, Anywhere(), Between(kShortestDragSeconds, kLongestDragSeconds));
        case Gesture::LongPress: {
            float share = Between(0, 1);
            float seconds = std::lerp(kShortestLongPressSeconds, kLongestLongPressSeconds, share * share);
            return finger_.Hold(at, nullptr, seconds);
        }
        case Gesture::Count:
            return;
    }
}

// A touch down and up within the frame: the event system takes them in order, as it takes a quick
// tap that came during a slow frame.
void Monkey::Tap(glm::vec2 at) {
    runtime_.Events().QueuePointerDown(at, engine::PointerSource::Touch);
    runtime_.Events().QueuePointerUp(at, engine::PointerSource::Touch);
}

glm::vec2 Monkey::Target() {
    engine::sdk::AdsTestNetwork& ads = engine::sdk::AdsTestNetwork::Shared();
    bool aimed = std::bernoulli_distribution(0.5)(random_);
    if (aimed && ads.ShowingFormat() && ads.CanClose() && ads.CloseButton())
        return autoplay::ScreenPointOf(ads.CloseButton());
    if (!aimed || pressable_.empty()) return Anywhere();
    size_t choice = std::discrete_distribution<size_t>(weights_.begin(), weights_.end())(random_);
    if (choice == 0) return Anywhere();
    engine::GameObject* pick = pressable_[choice - 1];
    ++pressed_[pick->Path()];
    return autoplay::ScreenPointOf(pick);
}

glm::vec2 Monkey::Anywhere() {
    glm::vec2 at{0};
    for (int tries = 0; tries < kExitDodges; ++tries) {
        at = {Between(0, float(engine::Screen::Width())), Between(0, float(engine::Screen::Height()))};
        if (!exit_ || !autoplay::Reaches(runtime_.Events(), exit_, at)) return at;
    }
    return at;
}

// The least pressed of what is on the screen is as likely as a point anywhere, and each press more
// than that makes a thing less likely: the way on (a Play button, a session's options) is found
// soon, and the ever-present ones (back, home) do not keep play from getting anywhere.
void Monkey::FindPressable() {
    pressable_.clear();
    exit_ = Exit();
    std::vector<engine::GameObject*> open;
    runtime_.GetWorld().ForEachRoot([&open](engine::GameObject* root) { open.push_back(root); });
    while (!open.empty()) {
        engine::GameObject* object = open.back();
        open.pop_back();
        if (!object->ActiveInHierarchy()) continue;
        if (object != exit_ && TakesPresses(*object) && autoplay::Tappable(runtime_.Events(), object))
            pressable_.push_back(object);
        for (const auto& child : object->Children()) open.push_back(child.get());
    }
    std::vector<int> counts;
    for (engine::GameObject* object : pressable_) counts.push_back(pressed_[object->Path()]);
    int least = counts.empty() ? 0 : *std::min_element(counts.begin(), counts.end());
    weights_.assign(1, 1.0);
    for (int count : counts) weights_.push_back(1.0 / (1 + count - least));
}

// The button that leaves the visited place for another scene (a level's back button, the Play
// buttons of the home screen and of a preview, the menu's home button). Pressed as often as the
// rest (the home screen's Play button covers a good share of the screen), it would end most visits
// within a few dozen events and spend the time on loading scenes; the monkey leaves it alone there,
// and takes the same way out itself when a visit ends.
const engine::GameObject* Monkey::Exit() const {
    if (!stop_) return nullptr;
    const engine::World& world = runtime_.GetWorld();
    switch (tour_[*stop_].way) {
        case Way::Home: {
            auto* home = autoplay::FindInScene<HomeScreenUI>(world);
            return home ? autoplay::ObjectOf(home->playBtn.Get()) : nullptr;
        }
        case Way::Menu: {
            auto* menu = autoplay::FindInScene<MenuUIManager>(world);
            return menu ? autoplay::ObjectOf(menu->homeBtn.Get()) : nullptr;
        }
        case Way::Preview: {
            PreviewDialog* preview = autoplay::OpenPreview();
            return preview ? autoplay::ObjectOf(preview->playBtn.Get()) : nullptr;
        }
        case Way::Level: {
            GameplayManager* manager = GameplayManager::Instance();
            return manager ? autoplay::ObjectOf(manager->backBtn.Get()) : nullptr;
        }
        default:
            return nullptr;
    }
}

float Monkey::Between(float low, float high) { return std::uniform_real_distribution<float>(low, high)(random_); }

void Monkey::Report(double seconds) const {
    long total = 0;
    for (const auto& [place, count] : events_) total += count;
    bool everywhere = std::all_of(tour_.begin(), tour_.end(), [this](const Stop& stop) { return EventsAt(stop.place); });
    std::printf("Monkey: %ld events in %.0f s (%.0f a second, %ld frames; seed %u), no crash; %s\n", total, seconds,
                double(total) / seconds, frames_, options_.seed,
                everywhere ? "every place visited" : "some places not reached");
    std::printf("  %-20s %10s %10s %12s\n", "place", "events", "s there", "s getting there");
    for (const auto& [place, count] : events_) {
        const std::string& name = place;
        auto stop = std::find_if(tour_.begin(), tour_.end(), [&name](const Stop& s) { return s.place == name; });
        auto there = secondsAt_.find(place);
        std::printf("  %-20s %10ld %10.1f %12.1f\n", place.c_str(), count, there == secondsAt_.end() ? 0 : there->second,
                    stop == tour_.end() ? 0 : stop->secondsOnTheWay);
    }
    for (const Stop& stop : tour_)
        if (!EventsAt(stop.place)) std::printf("  not reached: %s\n", stop.place.c_str());
    if (launched_) std::printf("  pages or apps it would have opened: %ld\n", launched_);
}
