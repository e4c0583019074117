/*
 * Plays an ad network inside the process: loads, shows, failures and rewards follow a script, and
 * their results come back as events. Calls change the unit and banner records at once but put the
 * callbacks in a queue, from which Poll runs those that are due. A full-screen unit goes from Idle
 * through Loading and Ready to Showing, and back to Idle when it is closed; one such ad can show
 * at a time. Units, banners and queued callbacks belong to one engine run, and DispatcherRoot
 * forgets them when it finds its object gone.
 */
#include "engine/sdk/AdsTestNetwork.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/sdk/AdsDispatcher.h"
#include "engine/ui/Text.h"

namespace engine::sdk {
namespace {

// Does nothing if the object is already gone or has no world. World::Destroy is deferred, so this
// can be called from a click handler on the object's own tree.
void DestroyObject(const Ref<GameObject>& object) {
    GameObject* live = object.Get();
    if (live && live->GetWorld()) live->GetWorld()->Destroy(live);
}

}  // namespace

// Made on the first call and kept until the process ends, so it can outlive the world its objects
// were built in.
AdsTestNetwork& AdsTestNetwork::Shared() {
    static AdsTestNetwork network;
    return network;
}

void AdsTestNetwork::Initialise(const std::string& sdkKey) {
    if (sdkKey.empty()) Log::Warning("ads: the SDK is initialised without a key");
    // Must come before the lines below: it may call ForgetRun, which clears initialised_ and would
    // drop a callback that was already queued.
    DispatcherRoot();
    // A repeated call has nothing to wait for, so its event is due at the next poll.
    double latency = initialised_ ? 0 : script_.loadLatencySeconds;
    Queue(latency, [this] {
        initialised_ = true;
        OnSdkInitializedEvent.Invoke();
    });
}

void AdsTestNetwork::CreateBanner(const std::string& adUnitId, BannerPosition position) {
    if (FindBanner(adUnitId)) {
        Log::Warning("ads: banner {} was already created", adUnitId);
        return;
    }
    Banner banner;
    banner.id = adUnitId;
    banner.position = position;
    banners_.push_back(std::move(banner));
    LoadBanner(banners_.back());
}

void AdsTestNetwork::SetBannerBackgroundColor(const std::string& adUnitId, Color color) {
    Banner* banner = FindBanner(adUnitId);
    if (!banner) return;
    // Stored even when no strip exists yet, because RefreshBannerStrip builds the strip with this
    // colour on the first show.
    banner->color = color;
    AdsOverlay::SetBannerColor(banner->strip.Get(), color);
}

void AdsTestNetwork::ShowBanner(const std::string& adUnitId) {
    Banner* banner = FindBanner(adUnitId);
    if (!banner) {
        Log::Warning("ads: no banner {} to show", adUnitId);
        return;
    }
    // A repeated call ends here, so it cannot count a second impression. Showing again after a
    // hide does count a new one.
    if (banner->shown) return;
    banner->shown = true;
    banner->counted = false;
    RefreshBannerStrip(*banner);
    // If the load is still under way, FinishBannerLoad counts the impression once it succeeds.
    if (banner->loaded) CountBannerImpression(*banner);
}

void AdsTestNetwork::HideBanner(const std::string& adUnitId) {
    Banner* banner = FindBanner(adUnitId);
    if (!banner) return;
    banner->shown = false;
    RefreshBannerStrip(*banner);
}

void AdsTestNetwork::Load(AdFormat format, const std::string& adUnitId) {
    if (format == AdFormat::Banner) {
        Log::Warning("ads: banners load when they are created");
        return;
    }
    // Comes before the lookup because it may clear units_, which would leave the unit pointer
    // dangling.
    DispatcherRoot();
    Unit* unit = FindUnit(format, adUnitId);
    if (!unit) {
        units_.push_back({format, adUnitId, UnitState::Idle, {}});
        unit = &units_.back();
    }
    if (unit->state != UnitState::Idle) return;
    unit->state = UnitState::Loading;
    // The outcome is settled now and only delivered after the latency, so a change to the script
    // in between does not affect this load.
    std::optional<AdsError> failure = Request(format, adUnitId);
    Queue(script_.loadLatencySeconds, [this, format, adUnitId, failure] { FinishLoad(format, adUnitId, failure); });
}

bool AdsTestNetwork::IsReady(AdFormat format, const std::string& adUnitId) const {
    const Unit* unit = FindUnit(format, adUnitId);
    return unit && unit->state == UnitState::Ready;
}

void AdsTestNetwork::Show(AdFormat format, const std::string& adUnitId, const std::string& placement) {
    GameObject* root = DispatcherRoot();
    Unit* unit = FindUnit(format, adUnitId);
    if (!unit || unit->state != UnitState::Ready)
        return FailShow(format, adUnitId, AdsErrorCode::NotReady, "no ad is ready");
    // The unit stays Ready here, so its ad can still be shown once the other one is closed.
    if (showing_) return FailShow(format, adUnitId, AdsErrorCode::AlreadyShowing, "another ad is on screen");
    int& failing = failShows_[static_cast<size_t>(format)];
    if (failing > 0) {
        --failing;
        // A scripted failure uses up the ad: the unit has to be loaded again before the next try.
        unit->state = UnitState::Idle;
        return FailShow(format, adUnitId, AdsErrorCode::ScriptedFailure, "scripted display failure");
    }
    unit->state = UnitState::Showing;
    unit->info.placement = placement;
    unit->info.revenue = script_.revenuePerImpression;
    AdsInfo info = unit->info;
    // Set even when there is no world to draw in; the view then stays empty, but the ad still
    // counts as on screen and can be closed.
    showing_ = Showing{format, adUnitId, now_, {}};
    if (root)
        showing_->view = AdsOverlay::BuildFullscreen(root, format, placement, [this] { Click(); }, [this] { Close(); });
    // Fills in the countdown at once instead of leaving it blank until the next poll.
    RefreshCloseButton();
    // Queued ahead of the revenue event from Impression. Both are due at the same time, so the
    // queue order makes listeners hear "displayed" first.
    Queue(0, [this, adUnitId, info] { Events(info.format).OnAdDisplayedEvent.Invoke(adUnitId, info); });
    Impression(std::move(info));
}

// Replaces the count left from an earlier call, it does not add to it. Zero or a negative count
// cancels the scripted failures.
void AdsTestNetwork::FailNextLoads(AdFormat format, int count) {
    failLoads_[static_cast<size_t>(format)] = std::max(0, count);
}

void AdsTestNetwork::FailNextShows(AdFormat format, int count) {
    failShows_[static_cast<size_t>(format)] = std::max(0, count);
}

void AdsTestNetwork::Poll(double now) {
    // A clock that starts again (a new run of the engine) keeps what is queued at the same distance.
    if (now < now_) {
        // With now_ at 100 and a delivery due at 103, a clock restarting at 2 gives a shift of 98
        // and a new due time of 5, still 3 seconds away.
        double shift = now_ - now;
        for (Delivery& d : deliveries_) d.due -= shift;
        if (showing_) showing_->shownAt -= shift;
    }
    now_ = now;
    // What the callbacks queue waits for the next poll, so a listener that asks again at once cannot
    // keep this loop going.
    uint64_t limit = queued_;
    // Each pass searches from the start for the earliest due delivery, the lower order winning a
    // tie, because the callback just run may have added entries or cleared the list.
    for (;;) {
        auto next = deliveries_.end();
        for (auto it = deliveries_.begin(); it != deliveries_.end(); ++it) {
            if (it->due > now_ || it->order >= limit) continue;
            if (next == deliveries_.end() || it->due < next->due || (it->due == next->due && it->order < next->order))
                next = it;
        }
        if (next == deliveries_.end()) break;
        // Taken out of the list before it runs: a callback that queues something can move the
        // entries, and the running function must not live in one of them.
        std::function<void()> run = std::move(next->run);
        deliveries_.erase(next);
        run();
    }
    RefreshCloseButton();
}

std::optional<AdFormat> AdsTestNetwork::ShowingFormat() const {
    if (!showing_) return std::nullopt;
    return showing_->format;
}

// Measured on the time of the last poll, so the answer changes only when Poll or Show has run.
bool AdsTestNetwork::CanClose() const { return showing_ && now_ - showing_->shownAt >= kCloseDelaySeconds; }

GameObject* AdsTestNetwork::CloseButton() const { return showing_ ? showing_->view.closeButton.Get() : nullptr; }

bool AdsTestNetwork::Close() {
    if (!CanClose()) return false;
    Showing shown = std::move(*showing_);
    TakeDownShowing();
    Unit* unit = FindUnit(shown.format, shown.unitId);
    AdsInfo info = unit ? unit->info : InfoFor(shown.format, shown.unitId);
    if (unit) unit->state = UnitState::Idle;
    std::string id = shown.unitId;
    // The reward is queued before the hidden event, so a listener that moves on when the ad is
    // hidden already knows about the reward. Since Close refuses until the delay is over, an ad
    // cannot pay out early.
    if (shown.format == AdFormat::Rewarded) {
        Queue(0, [this, id, info] {
            Events(AdFormat::Rewarded).OnAdReceivedRewardEvent.Invoke(id, AdsReward{"reward", 1}, info);
        });
    }
    Queue(0, [this, id, info] { Events(info.format).OnAdHiddenEvent.Invoke(id, info); });
    return true;
}

// The ad stays up and its state does not change, so each tap reports another click.
bool AdsTestNetwork::Click() {
    if (!showing_) return false;
    const Unit* unit = FindUnit(showing_->format, showing_->unitId);
    AdsInfo info = unit ? unit->info : InfoFor(showing_->format, showing_->unitId);
    std::string id = showing_->unitId;
    Queue(0, [this, id, info] { Events(info.format).OnAdClickedEvent.Invoke(id, info); });
    return true;
}

bool AdsTestNetwork::ClickBanner(const std::string& adUnitId) {
    const Banner* banner = FindBanner(adUnitId);
    // The strip is visible as soon as the banner is shown, even before its ad has loaded; taps in
    // that time are not clicks.
    if (!banner || !banner->shown || !banner->loaded) return false;
    AdsInfo info = banner->info;
    Queue(0, [this, adUnitId, info] { Events(AdFormat::Banner).OnAdClickedEvent.Invoke(adUnitId, info); });
    return true;
}

bool AdsTestNetwork::IsBannerShown(const std::string& adUnitId) const {
    const Banner* banner = FindBanner(adUnitId);
    return banner && banner->shown;
}

GameObject* AdsTestNetwork::BannerObject(const std::string& adUnitId) const {
    const Banner* banner = FindBanner(adUnitId);
    return banner && banner->shown ? banner->strip.Get() : nullptr;
}

void AdsTestNetwork::Reset() {
    // The objects have to be destroyed before ForgetRun, which only drops the references to them.
    TakeDownShowing();
    for (const Banner& banner : banners_) DestroyObject(banner.strip);
    ForgetRun();
    script_ = {};
    std::fill(failLoads_.begin(), failLoads_.end(), 0);
    std::fill(failShows_.begin(), failShows_.end(), 0);
    fillRandom_.seed(kFillSeed);
    creativeDebugger_ = true;
    now_ = 0;
    requests_.clear();
    impressions_.clear();
}

// Drops what belongs to one run without destroying objects. The script, the failure counts, the
// clock and the recorded requests and impressions stay; Reset clears those as well.
void AdsTestNetwork::ForgetRun() {
    showing_.reset();
    initialised_ = false;
    units_.clear();
    banners_.clear();
    deliveries_.clear();
    hadDispatcher_ = false;
}

AdsTestNetwork::Unit* AdsTestNetwork::FindUnit(AdFormat format, const std::string& adUnitId) {
    auto it = std::find_if(units_.begin(), units_.end(),
                           [&](const Unit& u) { return u.format == format && u.id == adUnitId; });
    return it == units_.end() ? nullptr : &*it;
}

const AdsTestNetwork::Unit* AdsTestNetwork::FindUnit(AdFormat format, const std::string& adUnitId) const {
    // Shares the lookup of the other overload, which changes nothing, so casting const away is
    // harmless.
    return const_cast<AdsTestNetwork*>(this)->FindUnit(format, adUnitId);
}

AdsTestNetwork::Banner* AdsTestNetwork::FindBanner(const std::string& adUnitId) {
    auto it = std::find_if(banners_.begin(), banners_.end(), [&](const Banner& b) { return b.id == adUnitId; });
    return it == banners_.end() ? nullptr : &*it;
}

const AdsTestNetwork::Banner* AdsTestNetwork::FindBanner(const std::string& adUnitId) const {
    return const_cast<AdsTestNetwork*>(this)->FindBanner(adUnitId);
}

std::optional<AdsError> AdsTestNetwork::Request(AdFormat format, const std::string& adUnitId) {
    // A request made before initialisation is not recorded and does not use up a scripted failure.
    if (!initialised_) return AdsError{AdsErrorCode::NotInitialised, "the SDK is not initialised"};
    // A children's game: every request asks for child-directed treatment and the mildest ads.
    requests_.push_back({format, adUnitId, true, AdContentRating::G, now_});
    int& failing = failLoads_[static_cast<size_t>(format)];
    if (failing > 0) {
        --failing;
        return AdsError{AdsErrorCode::ScriptedFailure, "scripted load failure"};
    }
    std::uniform_real_distribution<double> roll(0.0, 1.0);
    // The roll lies in [0, 1), so a fill rate of 1 fills, 0 does not, and at 0.25 a roll of 0.3 is
    // "no fill". Scripted failures return earlier and leave the random sequence where it was.
    if (roll(fillRandom_) >= script_.fillRate) return AdsError{AdsErrorCode::NoFill, "no fill"};
    return std::nullopt;
}

AdsInfo AdsTestNetwork::InfoFor(AdFormat format, const std::string& adUnitId) const {
    AdsInfo info;
    info.adUnitIdentifier = adUnitId;
    info.format = format;
    info.networkName = kNetworkName;
    return info;
}

// Due times count from the last poll: with now_ at 10, a delay of 0.5 is due at 10.5. Even a delay
// of zero waits for a poll, so callers never hear back inside their own call. The growing order
// number keeps equal due times in the order they were queued.
void AdsTestNetwork::Queue(double delaySeconds, std::function<void()> run) {
    deliveries_.push_back({now_ + std::max(0.0, delaySeconds), queued_++, std::move(run)});
}

void AdsTestNetwork::LoadBanner(Banner& banner) {
    DispatcherRoot();
    banner.loading = true;
    std::optional<AdsError> failure = Request(AdFormat::Banner, banner.id);
    Queue(script_.loadLatencySeconds, [this, id = banner.id, failure] { FinishBannerLoad(id, failure); });
}

void AdsTestNetwork::FinishBannerLoad(const std::string& adUnitId, std::optional<AdsError> failure) {
    Banner* banner = FindBanner(adUnitId);
    if (!banner) return;
    banner->loading = false;
    if (failure) {
        // Any failure leads to another try, so a banner created before initialisation still loads
        // later. The retry finds the banner by id, because banners_ may have moved its entries by
        // then, and skips one that has loaded or is loading.
        Queue(kBannerRetrySeconds, [this, adUnitId] {
            Banner* again = FindBanner(adUnitId);
            if (again && !again->loaded && !again->loading) LoadBanner(*again);
        });
        Events(AdFormat::Banner).OnAdLoadFailedEvent.Invoke(adUnitId, *failure);
        return;
    }
    banner->loaded = true;
    banner->info = InfoFor(AdFormat::Banner, adUnitId);
    // This only queues the revenue event, and for a later poll, so listeners still hear of the
    // load first.
    if (banner->shown) CountBannerImpression(*banner);
    AdsInfo info = banner->info;
    Events(AdFormat::Banner).OnAdLoadedEvent.Invoke(adUnitId, info);
}

void AdsTestNetwork::FinishLoad(AdFormat format, const std::string& adUnitId, std::optional<AdsError> failure) {
    Unit* unit = FindUnit(format, adUnitId);
    if (!unit || unit->state != UnitState::Loading) return;
    if (failure) {
        // Set before the event so that a listener can call Load again from inside it; the new
        // result waits for a later poll.
        unit->state = UnitState::Idle;
        Events(format).OnAdLoadFailedEvent.Invoke(adUnitId, *failure);
        return;
    }
    unit->state = UnitState::Ready;
    unit->info = InfoFor(format, adUnitId);
    // A copy: listeners may add units, which moves them.
    AdsInfo info = unit->info;
    Events(format).OnAdLoadedEvent.Invoke(adUnitId, info);
}

// The record is there at once, while the revenue event follows at a poll.
void AdsTestNetwork::Impression(AdsInfo info) {
    impressions_.push_back(info);
    Queue(0, [this, info] { Events(info.format).OnAdRevenuePaidEvent.Invoke(info.adUnitIdentifier, info); });
}

void AdsTestNetwork::CountBannerImpression(Banner& banner) {
    if (banner.counted) return;
    banner.counted = true;
    AdsInfo info = banner.info;
    // Goes on the copy only, so the banner's own info, which is sent with clicks, does not carry
    // the revenue.
    info.revenue = script_.revenuePerImpression;
    Impression(std::move(info));
}

// Leaves the unit's state to the caller. The info is made afresh, so it names the unit and network
// but not the requested placement.
void AdsTestNetwork::FailShow(AdFormat format, const std::string& adUnitId, AdsErrorCode code, std::string message) {
    AdsInfo info = InfoFor(format, adUnitId);
    AdsError error{code, std::move(message)};
    Queue(0, [this, adUnitId, error, info] {
        Events(info.format).OnAdDisplayFailedEvent.Invoke(adUnitId, error, info);
    });
}

void AdsTestNetwork::RefreshBannerStrip(Banner& banner) {
    // The strip is built on the first show and then reused; hiding a banner that was never shown
    // builds nothing.
    if (!banner.strip && banner.shown) {
        if (GameObject* root = DispatcherRoot())
            banner.strip = AdsOverlay::BuildBanner(root, banner.position, banner.color,
                                                   [this, id = banner.id] { ClickBanner(id); });
    }
    if (GameObject* strip = banner.strip.Get()) strip->SetActive(banner.shown);
}

void AdsTestNetwork::RefreshCloseButton() {
    if (!showing_) return;
    // With 2.1 seconds left the countdown reads "3"; at exactly 0 it disappears and the close
    // button takes its place, the same moment at which CanClose turns true.
    double left = kCloseDelaySeconds - (now_ - showing_->shownAt);
    if (GameObject* close = showing_->view.closeButton.Get()) close->SetActive(left <= 0);
    Text* countdown = showing_->view.countdown.Get();
    if (!countdown) return;
    countdown->GetGameObject()->SetActive(left > 0);
    // Whole seconds left, rounded up; the text changes only when the number does.
    std::string seconds = left > 0 ? std::to_string(static_cast<int>(std::ceil(left))) : std::string();
    if (countdown->GetText() != seconds) countdown->SetText(std::move(seconds));
}

void AdsTestNetwork::TakeDownShowing() {
    if (!showing_) return;
    DestroyObject(showing_->view.root);
    showing_.reset();
}

// Finds or makes the object that drives Poll and parents the ads' canvases. Without a world it
// returns null, and callers carry on without pictures.
GameObject* AdsTestNetwork::DispatcherRoot() {
    if (GameObject* root = dispatcher_.Get()) return root;
    // The object existed and is gone, so the world it lived in has ended, and the strips and
    // overlays below it went too. ForgetRun also clears the flag, so this happens once per lost
    // object.
    if (hadDispatcher_) ForgetRun();
    World* world = World::Current();
    if (!world) return nullptr;
    GameObject* root = world->CreateGameObject(AdsDispatcher::kObjectName);
    world->DontDestroyOnLoad(root);
    root->AddComponent<AdsDispatcher>();
    dispatcher_ = root;
    hadDispatcher_ = true;
    return root;
}

}  // namespace engine::sdk
