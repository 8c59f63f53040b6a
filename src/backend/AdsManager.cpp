// Rewarded adverts by advert kind: placements, the waiting popup, analytics reports and the load back-off.
#include "backend/AdsManager.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <exception>
#include <stdexcept>

#include <fmt/format.h>

#include "backend/Epoch.h"
#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/core/Settings.h"

namespace Game {

namespace {

// Indexed by the enum's value, so the order must match AdsType exactly. The names are also the
// keys of the counters, in the map and in the settings; renaming one orphans the record stored
// under the old name.
constexpr std::string_view kNames[] = {
    "None",           "FreeGems",     "Interstitial", "Boost",         "DoubleReward",
    "OpenSafe",       "FreeEnergy",   "FreeMemorySlot", "FreeTimeSkip", "DoubleChatRewards",
    "BuyFollowers",   "SpeedupTrend", "MainScreenOffer", "DoubleGachaFromChat"};

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

}  // namespace

std::string_view AdsTypeName(AdsType type) {
    const auto index = static_cast<size_t>(type);
    // A value outside the table, such as 14 or a negative one turned huge by the cast, reads as
    // "None".
    return index < std::size(kNames) ? kNames[index] : std::string_view("None");
}

// The first text is the placement given to the SDK and, in lower case, to analytics; the second is
// the track name. The spellings follow no single pattern, so do not derive one from another. A
// kind added to AdsType needs a row here, or Show answers false for it.
const std::map<AdsType, std::pair<std::string, std::string>> AdsManager::adsParams{
    {AdsType::FreeGems, {"freeGemsPlacement", "free_gems"}},
    {AdsType::Interstitial, {"interstitialPlacement", "interstitial"}},
    {AdsType::Boost, {"incomeBoost", "income_boost"}},
    {AdsType::DoubleReward, {"doubleReward", "double_reward"}},
    {AdsType::OpenSafe, {"openSafe", "open_safe"}},
    {AdsType::FreeEnergy, {"freeEnergy", "free_energy"}},
    {AdsType::FreeMemorySlot, {"freeMemorySlot", "free_memory_slot"}},
    {AdsType::FreeTimeSkip, {"freeTimeSkip", "free_time_skip"}},
    {AdsType::DoubleChatRewards, {"DoubleChatRewards", "double_chat_rewards"}},
    {AdsType::BuyFollowers, {"BuyFollowers", "buy_followers"}},
    {AdsType::SpeedupTrend, {"SpeedupTrend", "speedup_trend"}},
    {AdsType::MainScreenOffer, {"MainScreenOffer", "main_screen_offer"}},
    {AdsType::DoubleGachaFromChat, {"DoubleGachaFromChat", "double_gacha_from_chat"}},
};

AdsManager::Config AdsManager::Config::Load(const Engine::Settings& settings) {
    Config config;
    auto take = [&settings](std::string_view key, std::string& value) {
        // An absent or empty setting leaves the default in place.
        std::string stored = settings.GetString(key);
        if (!stored.empty()) value = std::move(stored);
    };
    take("ads_sdk_key", config.sdkKey);
    take("ads_rewarded_unit", config.rewardedAdUnit);
    take("ads_interstitial_unit", config.interstitialAdUnit);
    return config;
}

AdsManager::AdsManager(Engine::Scheduler& scheduler, Engine::MainThreadQueue& mainQueue, Engine::AdMediationSdk& sdk,
                       Engine::Settings* settings, Config config, std::function<bool()> isReachable)
    : _scheduler(scheduler),
      _mainQueue(mainQueue),
      _sdk(sdk),
      _settings(settings),
      _config(std::move(config)),
      _isReachable(std::move(isReachable)),
      _alive(std::make_shared<AdsManager*>(this)) {}

// Clearing the shared pointer turns tasks already queued on the main thread into no-ops. The
// listeners are then replaced because their functions use this object to reach the queue, and the
// timers are cancelled because their lambdas hold a bare this.
AdsManager::~AdsManager() {
    *_alive = nullptr;
    _sdk.SetRewardedListener({});
    _sdk.SetInterstitialListener({});
    _scheduler.Cancel(_interstitialReload);
    _scheduler.Cancel(_grace);
    _scheduler.Cancel(_reload);
}

// Two steps: the returned function may run on the SDK's thread and only posts; the posted task
// checks on the main thread that the service still exists. The service is also destroyed there, so
// it cannot vanish between the check and the call.
std::function<void()> AdsManager::OnMain(void (AdsManager::*fn)()) {
    return [this, fn, alive = std::weak_ptr<AdsManager*>(_alive)] {
        _mainQueue.Post([fn, alive] {
            auto self = alive.lock();
            if (self && *self != nullptr) ((*self)->*fn)();
        });
    };
}

void AdsManager::Init(IAdsPopups& popups, std::function<void()> onInitialized) {
    popupManager = &popups;
    // SetWithKey keeps an existing counter, so without the clear a second Init would hold on to
    // the old one. Counters registered by others before Init are dropped too.
    adsDatas.clear();
    // The only counter registered here. For other kinds Increment and Reset do nothing and CanShow
    // is true until someone adds a counter with SetWithKey.
    SetWithKey("FreeGems", std::make_unique<FreeGemsAdsData>(_settings));
    auto ready = std::make_shared<std::function<void()>>(std::move(onInitialized));
    std::weak_ptr<AdsManager*> alive = _alive;
    _sdk.SetSdkKey(_config.sdkKey);
    // Captures the queue and the weak pointer, not this, so a notification arriving after the
    // service has gone touches no member of it.
    _sdk.Initialize([mainQueue = &_mainQueue, alive, ready] {
        mainQueue->Post([alive, ready] {
            auto self = alive.lock();
            if (!self || *self == nullptr) return;
            AdsManager& ads = **self;
            Engine::Log::Info("Ads. SDK is initialized");
            auto loaded = ads.OnMain(&AdsManager::OnLoaded);
            auto failed = ads.OnMain(&AdsManager::OnLoadFailed);
            auto displayFailed = ads.OnMain(&AdsManager::OnDisplayFailed);
            auto rewarded = ads.OnMain(&AdsManager::OnRewardReceived);
            auto hidden = ads.OnMain(&AdsManager::OnHidden);
            Engine::RewardedAdListener listener;
            listener.onLoaded = [loaded](const std::string&) { loaded(); };
            listener.onLoadFailed = [failed](const std::string&, int) { failed(); };
            listener.onDisplayFailed = [displayFailed](const std::string&, int) { displayFailed(); };
            listener.onRewardReceived = [rewarded](const std::string&) { rewarded(); };
            listener.onHidden = [hidden](const std::string&) { hidden(); };
            ads._sdk.SetRewardedListener(std::move(listener));
            ads._sdk.SetDataProcessingOptions({});
            // Runs after the listener is set, so a first load started from this callback gets its
            // result heard. Init itself loads no advert.
            if (*ready) (*ready)();
        });
    });
}

std::string AdsManager::GetPlacement(AdsType type, const std::string& group) {
    const auto found = adsParams.find(type);
    if (found == adsParams.end()) {
        throw std::out_of_range(fmt::format("No advert placement for {}", AdsTypeName(type)));
    }
    // FreeEnergy with group "b" gives "freeEnergy_b"; without a group it gives "freeEnergy".
    return group.empty() ? found->second.first : found->second.first + "_" + group;
}

std::string AdsManager::GetTrackName(AdsType type) {
    const auto found = adsParams.find(type);
    if (found == adsParams.end()) {
        throw std::out_of_range(fmt::format("No advert track name for {}", AdsTypeName(type)));
    }
    return found->second.second;
}

// Neither asks CanShow nor counts the view: callers check the limit before and call Increment
// themselves.
void AdsManager::Show(AdsType type, const std::string& group, std::function<void(bool)> callback) {
    const int64_t nowMs = Engine::Clock::Installed().MonotonicMs();
    if (_currentPlacement) {
        // With a request accepted at 10000 ms, one at 12000 is dropped and one at 15000 replaces
        // it. Dropped requests do not touch the stored time, so repeated taps cannot extend the
        // block. Once a request has been answered the placement is empty and the next one passes
        // at once, however soon it comes.
        const bool stale = _previousRequestMs &&
                           std::llabs(nowMs - *_previousRequestMs) >= static_cast<int64_t>(kRequestReplaceSeconds * 1000);
        if (!stale) return;
    }
    // The "none" is for analytics only; the placement is built from the original group and gets no
    // such suffix.
    _playerGroup = group.empty() ? "none" : group;
    _previousRequestMs = nowMs;
    adsType = type;
    OnRewardedVideoCallback = std::move(callback);
    _rewarded = false;
    // A close timer left from the replaced request would otherwise answer this new one with false.
    _scheduler.Cancel(_grace);
    _grace = 0;
    std::string placement;
    try {
        placement = GetPlacement(type, group);
    } catch (const std::out_of_range&) {
        placement.clear();
    }
    if (placement.empty()) {
        // A kind without a placement answers at once instead of failing the caller's action.
        Engine::Log::Error(fmt::format("Ads. Placement not found: {}", AdsTypeName(type)));
        _currentPlacement.reset();
        // The member is emptied before the call, so the callback cannot be run a second time
        // through it.
        auto answer = std::exchange(OnRewardedVideoCallback, {});
        if (answer) answer(false);
        OnAdsShowed.Invoke(type, false);
        OnRewardedVideoLoaded = {};
        return;
    }
    // Set before ShowRewarded, because Report reads the placement from this member.
    _currentPlacement = placement;
    ShowRewarded(placement);
}

// A ready advert reports "success" and "start" and is shown. Otherwise "not_available" is reported
// and the start is stored for OnLoaded, which later reports "waited" and "start"; closing the
// popup reports "canceled" instead. No load is requested here: the wait relies on one already
// running or scheduled.
void AdsManager::ShowRewarded(const std::string& placement) {
    if (_sdk.IsRewardedAdReady(_config.rewardedAdUnit)) {
        Report("video_ads_available", "success");
        Report("video_ads_started", "start");
        _sdk.ShowRewardedAd(_config.rewardedAdUnit, placement);
        return;
    }
    Report("video_ads_available", "not_available");
    OnRewardedVideoLoaded = [this, placement] {
        if (popupManager != nullptr) popupManager->DismissTop();
        Report("video_ads_available", "waited");
        Report("video_ads_started", "start");
        _sdk.ShowRewardedAd(_config.rewardedAdUnit, placement);
    };
    if (popupManager != nullptr) {
        const std::string text = _localize ? _localize(kWaitTextKey) : std::string(kWaitTextKey);
        // The popup may still be open when the service goes, so its close handler checks that the
        // service exists.
        std::weak_ptr<AdsManager*> alive = _alive;
        popupManager->PresentWaiting(text, [alive] {
            auto self = alive.lock();
            if (self && *self != nullptr) (*self)->CancelWaiting();
        });
    }
}

void AdsManager::CancelWaiting() {
    // Must come before the reset below, or the event would carry an empty placement.
    Report("video_ads_available", "canceled");
    _currentPlacement.reset();
    if (popupManager != nullptr) popupManager->DismissTop();
    // Without this, an advert that loads later would start by itself after the player gave up
    // waiting.
    OnRewardedVideoLoaded = {};
}

void AdsManager::LoadRewardedAd() {
    // Several notifications lead here; dropping the pending retry keeps at most one scheduled.
    _scheduler.Cancel(_reload);
    _reload = 0;
    // With no reachability function the device counts as online.
    if (!_isReachable || _isReachable()) {
        _sdk.LoadRewardedAd(_config.rewardedAdUnit);
        return;
    }
    _reload = _scheduler.Invoke(kOfflineRetrySeconds, [this] { LoadRewardedAd(); });
}

void AdsManager::OnLoaded() {
    rewardedRetryAttempt = 0;
    // Taken out of the member before it runs, so one wait starts one advert even if a further load
    // is reported.
    if (auto lateStart = std::exchange(OnRewardedVideoLoaded, {})) lateStart();
}

void AdsManager::OnLoadFailed() {
    ++rewardedRetryAttempt;
    // The delay doubles with each failure in a row: 2, 4, 8, 16, 32, then 64 seconds for the sixth
    // and every later one. A successful load sets the count back to 0. The waiting popup stays
    // open meanwhile.
    const double delaySeconds = std::pow(2.0, std::min(6, rewardedRetryAttempt));
    _scheduler.Cancel(_reload);
    _reload = _scheduler.Invoke(delaySeconds, [this] { LoadRewardedAd(); });
}

void AdsManager::OnDisplayFailed() {
    LoadRewardedAd();
    // The caller learns of the failure instead of waiting for an answer that never comes.
    if (_currentPlacement) Showed(false);
}

// If the close came first, Showed cancels its timer and the caller gets true. A reward that
// arrives after the request was answered only triggers the next load.
void AdsManager::OnRewardReceived() {
    OnRewardedVideoLoaded = {};
    LoadRewardedAd();
    if (!_currentPlacement) return;
    Showed(true);
    // Does something only when a counter is registered under "Interstitial"; for
    // InterstitialAdsData, Reset starts the cooldown, so a rewarded advert also holds back the
    // next interstitial.
    Reset(AdsType::Interstitial);
}

void AdsManager::OnHidden() {
    OnRewardedVideoLoaded = {};
    LoadRewardedAd();
    // An empty placement means the reward already answered the request. A running timer means this
    // is a repeated close, which must not push the answer back.
    if (!_currentPlacement || _grace != 0) return;
    // The reward can follow the close: give it a moment, then answer once.
    _grace = _scheduler.Invoke(kRewardGraceSeconds, [this] {
        // Zero means no timer is pending; this one has just fired, so its handle is no longer of
        // use.
        _grace = 0;
        if (!_currentPlacement) return;
        Showed(false);
        Reset(AdsType::Interstitial);
    });
}

// The common end of every advert that reached the screen or failed to: it stops the close timer,
// reports, clears the request and then answers.
void AdsManager::Showed(bool success) {
    _scheduler.Cancel(_grace);
    _grace = 0;
    Engine::Log::Info("Showing video is completed");
    // A failing analytics call must not cost the caller the answer. The report also has to precede
    // the reset, which empties the placement it sends.
    try {
        Report("video_ads_watch", success ? "watched" : "canceled");
    } catch (const std::exception&) {
    }
    // Cleared before the answer so that the callback may ask for another advert straight away; a
    // placement still set would get that request dropped as pending.
    _currentPlacement.reset();
    OnRewardedVideoLoaded = {};
    auto answer = std::exchange(OnRewardedVideoCallback, {});
    if (answer) answer(success);
    OnAdsShowed.Invoke(adsType, success);
}

// Sends nothing until SetAnalytics has been called. The placement goes out in lower case with its
// group, so "DoubleChatRewards_b" becomes "doublechatrewards_b", and as an empty text when no
// request is open.
void AdsManager::Report(const std::string& eventName, const std::string& result) const {
    if (!_analytics) return;
    nlohmann::ordered_json parameters = nlohmann::ordered_json::object();
    parameters["ad_type"] = "rewarded";
    parameters["placement"] = Lower(_currentPlacement.value_or(""));
    parameters["result"] = result;
    parameters["connection"] = (!_isReachable || _isReachable()) ? 1 : 0;
    parameters["ab_group"] = _playerGroup;
    _analytics(eventName, parameters);
}

void AdsManager::SetHasUserConsent(bool consent) { _sdk.SetHasUserConsent(consent); }

void AdsManager::Increment(AdsType type) {
    if (AdsData* data = GetByType(type)) data->Increment();
}

void AdsManager::Reset(AdsType type) {
    if (AdsData* data = GetByType(type)) data->Reset();
}

bool AdsManager::CanShow(AdsType type) const {
    const AdsData* data = GetByType(type);
    return data == nullptr || data->CanShow();
}

void AdsManager::ResetAll() {
    // Reset is virtual and differs by counter: the free-gems one returns to zero, while an
    // interstitial one starts its cooldown.
    for (auto& [key, data] : adsDatas) data->Reset();
}

void AdsManager::SetWithKey(const std::string& key, std::unique_ptr<AdsData> adsData) {
    // A null counter is ignored, and one whose key is taken is destroyed when the call returns, so
    // keep no pointer to it.
    if (adsData && !adsDatas.contains(key)) adsDatas.emplace(key, std::move(adsData));
}

void AdsManager::InitializeInterstitialAds() {
    auto loaded = OnMain(&AdsManager::OnInterstitialLoaded);
    auto failed = OnMain(&AdsManager::OnInterstitialLoadFailed);
    auto hidden = OnMain(&AdsManager::OnInterstitialHidden);
    Engine::InterstitialAdListener listener;
    listener.onLoaded = [loaded](const std::string&) { loaded(); };
    listener.onLoadFailed = [failed](const std::string&, int) { failed(); };
    // A failed display, like a close, needs the next advert loaded.
    auto reload = OnMain(&AdsManager::LoadInterstitial);
    listener.onDisplayFailed = [reload](const std::string&, int) { reload(); };
    listener.onHidden = [hidden](const std::string&) { hidden(); };
    // Set before the first load so that its result is not missed.
    _sdk.SetInterstitialListener(std::move(listener));
    LoadInterstitial();
}

void AdsManager::LoadInterstitial() {
    _scheduler.Cancel(_interstitialReload);
    _interstitialReload = 0;
    // Unlike the rewarded load there is no network check; a load that the SDK reports as failed
    // comes back through the back-off.
    _sdk.LoadInterstitial(_config.interstitialAdUnit);
}

void AdsManager::ShowInterstitial(const std::string& placement) {
    if (_sdk.IsInterstitialReady(_config.interstitialAdUnit)) _sdk.ShowInterstitial(_config.interstitialAdUnit, placement);
}

void AdsManager::ShowInterstitial() {
    // Uses the kind of the last accepted Show. Before the first one it is None, which has no
    // placement, so only the error is logged.
    const auto found = adsParams.find(adsType);
    if (found == adsParams.end()) {
        Engine::Log::Error(fmt::format("Ads. Placement not found: {}", AdsTypeName(adsType)));
        return;
    }
    ShowInterstitial(found->second.first);
}

void AdsManager::OnInterstitialLoaded() { interstitialRetryAttempt = 0; }

void AdsManager::OnInterstitialLoadFailed() {
    ++interstitialRetryAttempt;
    // The same curve as for rewarded adverts but with its own count, so failures of one sort do
    // not slow the other: the third in a row waits 8 seconds.
    const double delaySeconds = std::pow(2.0, std::min(6, interstitialRetryAttempt));
    _scheduler.Cancel(_interstitialReload);
    _interstitialReload = _scheduler.Invoke(delaySeconds, [this] { LoadInterstitial(); });
}

void AdsManager::OnInterstitialHidden() {
    LoadInterstitial();
    // The view is counted on close, not on display, so the cooldown of a registered counter runs
    // from the moment the advert is gone.
    Increment(AdsType::Interstitial);
}

}  // namespace Game
