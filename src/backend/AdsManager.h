// Rewarded adverts by advert kind: placements, the waiting popup, analytics reports and the load back-off.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include <nlohmann/json.hpp>

#include "backend/AdsData.h"
#include "platform/core/Event.h"
#include "platform/core/MainThreadQueue.h"
#include "platform/core/Scheduler.h"
#include "platform/sdk/AdMediationSdk.h"

namespace Engine {
class Settings;
}

namespace Game {

/// The advert kinds, written by member name.
enum class AdsType {
    None,
    FreeGems,
    Interstitial,
    Boost,
    DoubleReward,
    OpenSafe,
    FreeEnergy,
    FreeMemorySlot,
    FreeTimeSkip,
    DoubleChatRewards,
    BuyFollowers,
    SpeedupTrend,
    MainScreenOffer,
    DoubleGachaFromChat,
};
std::string_view AdsTypeName(AdsType type);

/// What the advert service needs of the popup stack: the waiting popup (kind Waiting, no parent, no sorting
/// order) and closing the top popup.
class IAdsPopups {
public:
    virtual ~IAdsPopups() = default;
    virtual void PresentWaiting(const std::string& subtitleText, std::function<void()> onClose) = 0;
    virtual void DismissTop() = 0;
};

/// Shows rewarded adverts through the ad mediation SDK and keeps one advert loaded. Created by the root
/// controller; main thread only. The SDK's notifications arrive on its own thread and are handed to the main
/// thread before they touch the service; one that arrives after the service is gone is dropped.
///
/// Each accepted Show answers its callback at most once: true when the advert was watched to its reward,
/// false when it was closed without one, failed to display, or its kind has no placement. A close that
/// comes before the reward waits kRewardGraceSeconds for a late reward before it answers.
class AdsManager {
public:
    /// The SDK key and ad units are settings; these are the local development values.
    struct Config {
        std::string sdkKey = "LocalDevelopmentAdsKey-000000000000000000000000000000000000000000000000000000000000000";
        std::string rewardedAdUnit = "0000000000000001";
        std::string interstitialAdUnit = "0000000000000002";
        static Config Load(const Engine::Settings& settings);
    };
    /// Reports an analytics event with its parameters (the event-analytics SDK).
    using Analytics = std::function<void(const std::string& eventName, const nlohmann::ordered_json& parameters)>;

    static constexpr double kRequestReplaceSeconds = 5;  // a pending request younger than this blocks a new one
    static constexpr double kOfflineRetrySeconds = 5;
    static constexpr double kRewardGraceSeconds = 1;
    static constexpr std::string_view kWaitTextKey = "wait_video_message";

    /// Every collaborator must outlive the service. `settings` keeps the view counters (may be null).
    AdsManager(Engine::Scheduler& scheduler, Engine::MainThreadQueue& mainQueue, Engine::AdMediationSdk& sdk,
               Engine::Settings* settings, Config config, std::function<bool()> isReachable = {});
    ~AdsManager();
    AdsManager(const AdsManager&) = delete;
    AdsManager& operator=(const AdsManager&) = delete;

    /// The placement table: kind to (placement, track name). None has no entry.
    static const std::map<AdsType, std::pair<std::string, std::string>> adsParams;

    Engine::Event<AdsType, int> OnAdsStarted;   // never raised
    Engine::Event<AdsType, bool> OnAdsShowed;   // after every outcome

    /// Keeps the popup stack, starts the SDK and registers the view counters; `onInitialized` runs on the main
    /// thread once the SDK reports that it is initialised.
    void Init(IAdsPopups& popupManager, std::function<void()> onInitialized);
    /// The kind's placement, followed by "_" and `group` when `group` is not empty. Throws std::out_of_range
    /// for a kind without an entry.
    static std::string GetPlacement(AdsType adsType, const std::string& group);
    static std::string GetTrackName(AdsType adsType);
    /// Shows a rewarded advert of the kind (see the class comment). A request made while another is pending
    /// and younger than 5 s is dropped and its callback never runs.
    void Show(AdsType adsType, const std::string& group, std::function<void(bool)> callback);
    /// Shows the loaded advert at once, or the waiting popup until one has loaded.
    void ShowRewarded(const std::string& placement);
    /// Loads one rewarded advert when the device has a network, else tries again after 5 s.
    void LoadRewardedAd();

    // View counters, stored in the settings under the kind's name.
    void Increment(AdsType adsType);
    void Reset(AdsType adsType);
    /// True for a kind without a counter.
    bool CanShow(AdsType adsType) const;
    void ResetAll();
    /// The registered counter of the kind (or under `key`) when it is a T; nullptr otherwise.
    template <class T = AdsData>
    T* GetByType(AdsType type) const {
        return GetByKey<T>(std::string(AdsTypeName(type)));
    }
    template <class T = AdsData>
    T* GetByKey(const std::string& key) const {
        const auto found = adsDatas.find(key);
        return found == adsDatas.end() ? nullptr : dynamic_cast<T*>(found->second.get());
    }
    /// Registers a counter under `key`; a key already taken keeps its counter.
    void SetWithKey(const std::string& key, std::unique_ptr<AdsData> adsData);

    // Interstitial adverts: built for completeness; the game flow shows none.
    /// Listens to the interstitial notifications and loads one.
    void InitializeInterstitialAds();
    void LoadInterstitial();
    /// Shows a ready interstitial under `placement`; nothing when none is ready.
    void ShowInterstitial(const std::string& placement);
    /// The same under the placement of the current advert kind, without a group.
    void ShowInterstitial();
    int InterstitialRetryAttempt() const { return interstitialRetryAttempt; }

    /// The SDK's consent flag (the consent popup's yes).
    void SetHasUserConsent(bool consent);
    void SetAnalytics(Analytics analytics) { _analytics = std::move(analytics); }
    /// Localises the waiting popup's text (identity until set).
    void SetLocalize(std::function<std::string(std::string_view)> localize) { _localize = std::move(localize); }

    // State, for tests.
    const std::optional<std::string>& CurrentPlacement() const { return _currentPlacement; }
    int RewardedRetryAttempt() const { return rewardedRetryAttempt; }
    bool IsWaitingForLoad() const { return static_cast<bool>(OnRewardedVideoLoaded); }

private:
    void OnLoaded();
    void OnLoadFailed();
    void OnDisplayFailed();
    void OnRewardReceived();
    void OnHidden();
    void Showed(bool success);
    void CancelWaiting();
    void Report(const std::string& eventName, const std::string& result) const;
    void OnInterstitialLoaded();
    void OnInterstitialLoadFailed();
    void OnInterstitialHidden();
    /// Runs `fn` on the main thread if the service still exists.
    std::function<void()> OnMain(void (AdsManager::*fn)());

    Engine::Scheduler& _scheduler;
    Engine::MainThreadQueue& _mainQueue;
    Engine::AdMediationSdk& _sdk;
    Engine::Settings* _settings;
    Config _config;
    std::function<bool()> _isReachable;
    Analytics _analytics;
    std::function<std::string(std::string_view)> _localize;

    std::function<void(bool)> OnRewardedVideoCallback;  // the current caller's callback
    std::optional<std::string> _currentPlacement;        // the advert shown or waited for
    std::function<void()> OnRewardedVideoLoaded;         // the late start while the waiting popup is up
    IAdsPopups* popupManager = nullptr;
    AdsType adsType = AdsType::None;
    std::map<std::string, std::unique_ptr<AdsData>> adsDatas;  // the registered view counters by key
    int interstitialRetryAttempt = 0;
    int rewardedRetryAttempt = 0;
    std::string _playerGroup;
    std::optional<int64_t> _previousRequestMs;  // monotonic time of the last accepted Show
    bool _rewarded = false;                     // the current advert's reward has arrived
    Engine::Scheduler::Handle _grace = 0;
    Engine::Scheduler::Handle _reload = 0;
    Engine::Scheduler::Handle _interstitialReload = 0;
    std::shared_ptr<AdsManager*> _alive;
};

}  // namespace Game
