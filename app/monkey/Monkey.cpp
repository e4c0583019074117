#include "app/monkey/Monkey.h"

#include <chrono>
#include <cstdio>
#include <thread>

#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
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
#include "src/services/network/ParentalGate.h"
#include "src/ui/CustomButton.h"

namespace {

using Clock = std::chrono::steady_clock;

// A long press may outlast a hold the game waits for (a screw takes about a second); a double tap
// comes well within the click interval.
constexpr float kLongPressSeconds = 1.5f;
constexpr float kDoubleTapGap = 0.1f;
constexpr int kTwoPlacePresses = 4;

bool TakesPresses(const engine::GameObject& object) {
    return object.GetComponent<engine::EventTrigger>() || object.GetComponent<engine::Button>() ||
           object.GetComponent<CustomButton>() || object.GetComponent<engine::ScrollRect>();
}

}  // namespace

Monkey::Monkey(engine::Runtime& runtime, Options options)
    : runtime_(runtime), options_(options), random_(options.seed), finger_(runtime.Events()) {}

int Monkey::Run() {
    engine::Log::Info("Monkey: {} s of random input (seed {})", options_.seconds, options_.seed);
    const Clock::time_point start = Clock::now();
    const auto limit = std::chrono::duration<double>(options_.seconds);
    while (Clock::now() - start < limit) {
        if (!finger_.Busy()) Throw();
        finger_.Tick(engine::Time::UnscaledDeltaTime());
        if (!runtime_.Step()) break;
        // A full-screen ad waits in real time; the game need not race ahead meanwhile.
        if (engine::sdk::AdsTestNetwork::Shared().ShowingFormat())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    Report(std::chrono::duration<double>(Clock::now() - start).count());
    return 0;
}

// Where the gesture lands: an ad or the parental gate over everything, a level of the play scene,
// or the scene.
std::string Monkey::Place() const {
    if (engine::sdk::AdsTestNetwork::Shared().ShowingFormat()) return "ad";
    if (ParentalGate::Current()) return "parental gate";
    const std::string& scene = runtime_.Scenes().GetActiveScene().Name();
    GameManager* game = GameManager::Instance();
    if (scene == "Gameplay" && game) return scene + " level " + std::to_string(game->CurrentLevel());
    return scene;
}

void Monkey::Throw() {
    ++events_[Place()];
    glm::vec2 at = Target();
    switch (Gesture(std::uniform_int_distribution<int>(0, int(Gesture::Count) - 1)(random_))) {
        case Gesture::Tap:
            return finger_.Tap(at);
        case Gesture::Drag:
            return finger_.Drag(at, Anywhere(), Between(0.05f, 0.6f));
        case Gesture::LongPress:
            return finger_.Hold(at, nullptr, Between(0.4f, kLongPressSeconds));
        case Gesture::DoubleTap:
            finger_.Tap(at);
            finger_.Rest(kDoubleTapGap);
            return finger_.Tap(at);
        case Gesture::TwoPlaces: {
            glm::vec2 other = Target();
            for (int i = 0; i < kTwoPlacePresses; ++i) finger_.Tap(i % 2 ? other : at);
            return;
        }
        case Gesture::Count:
            return;
    }
}

glm::vec2 Monkey::Target() {
    engine::sdk::AdsTestNetwork& ads = engine::sdk::AdsTestNetwork::Shared();
    bool aimed = std::bernoulli_distribution(0.5)(random_);
    if (aimed && ads.ShowingFormat() && ads.CanClose() && ads.CloseButton())
        return autoplay::ScreenPointOf(ads.CloseButton());
    if (!aimed) return Anywhere();
    FindPressable();
    // What was pressed least is likeliest, against a point anywhere as one more choice: the way on
    // (a Play button, a session's options) is found soon, and the ever-present ones (back, home) do
    // not keep play from getting anywhere.
    std::vector<double> weights{1.0};
    for (engine::GameObject* object : pressable_) weights.push_back(1.0 / (1 + pressed_[object->Path()]));
    size_t choice = std::discrete_distribution<size_t>(weights.begin(), weights.end())(random_);
    if (choice == 0) return Anywhere();
    engine::GameObject* pick = pressable_[choice - 1];
    ++pressed_[pick->Path()];
    return autoplay::ScreenPointOf(pick);
}

glm::vec2 Monkey::Anywhere() {
    return {Between(0, float(engine::Screen::Width())), Between(0, float(engine::Screen::Height()))};
}

void Monkey::FindPressable() {
    pressable_.clear();
    std::vector<engine::GameObject*> open;
    runtime_.GetWorld().ForEachRoot([&open](engine::GameObject* root) { open.push_back(root); });
    while (!open.empty()) {
        engine::GameObject* object = open.back();
        open.pop_back();
        if (!object->ActiveInHierarchy()) continue;
        if (TakesPresses(*object) && autoplay::Tappable(runtime_.Events(), object)) pressable_.push_back(object);
        for (const auto& child : object->Children()) open.push_back(child.get());
    }
}

float Monkey::Between(float low, float high) { return std::uniform_real_distribution<float>(low, high)(random_); }

void Monkey::Report(double seconds) const {
    long total = 0;
    for (const auto& [scene, count] : events_) total += count;
    std::printf("Monkey: %ld events in %.0f s (seed %u), no crash\n", total, seconds, options_.seed);
    for (const auto& [scene, count] : events_) std::printf("  %-20s %ld\n", scene.c_str(), count);
}
