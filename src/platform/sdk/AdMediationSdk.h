// Stand-in for the ad mediation SDK: rewarded adverts by ad unit, scriptable for tests and the desktop.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "platform/sdk/SdkWorker.h"

namespace Engine {

/// The rewarded-advert notifications. The SDK calls them on its own worker thread, as the real one does;
/// the receiver hands them to the main thread.
struct RewardedAdListener {
    std::function<void(const std::string& adUnit)> onLoaded;
    std::function<void(const std::string& adUnit, int errorCode)> onLoadFailed;
    std::function<void(const std::string& adUnit, int errorCode)> onDisplayFailed;
    std::function<void(const std::string& adUnit)> onDisplayed;
    std::function<void(const std::string& adUnit)> onClicked;
    std::function<void(const std::string& adUnit)> onHidden;
    std::function<void(const std::string& adUnit)> onRewardReceived;
};

/// The interstitial notifications, on the SDK's worker thread like the rewarded ones.
struct InterstitialAdListener {
    std::function<void(const std::string& adUnit)> onLoaded;
    std::function<void(const std::string& adUnit, int errorCode)> onLoadFailed;
    std::function<void(const std::string& adUnit, int errorCode)> onDisplayFailed;
    std::function<void(const std::string& adUnit)> onHidden;
};

/// Initialises, loads and shows rewarded and interstitial adverts. Nothing is real: what a load or a show does comes from a
/// script (by default every load succeeds and every advert is watched to its reward, then closed).
/// Thread-safe.
class AdMediationSdk {
public:
    /// What the next load request does.
    enum class Load { Ready, Fail, Never };
    /// What the next shown advert does.
    enum class Show {
        Watched,          // displayed, reward, closed
        Closed,           // displayed, closed without reward
        ClosedThenReward, // displayed, closed, then the reward arrives late
        FailToDisplay,    // the display fails
    };
    /// Plays a shown advert (the desktop's video overlay); calls `finish` with how it ended, on any thread.
    using Player = std::function<void(const std::string& placement, std::function<void(Show)> finish)>;

    AdMediationSdk();
    ~AdMediationSdk();
    AdMediationSdk(const AdMediationSdk&) = delete;
    AdMediationSdk& operator=(const AdMediationSdk&) = delete;

    void SetSdkKey(std::string key);
    /// Starts the SDK; `onInitialized` runs on the worker once it is (never, when scripted so).
    void Initialize(std::function<void()> onInitialized);
    bool IsInitialized() const;
    void SetRewardedListener(RewardedAdListener listener);
    void SetHasUserConsent(bool consent);
    bool HasUserConsent() const;
    void SetDataProcessingOptions(std::vector<std::string> options);

    bool IsRewardedAdReady(const std::string& adUnit) const;
    /// Loads one advert of the unit; ignored while one is loading or ready.
    void LoadRewardedAd(const std::string& adUnit);
    /// Shows the ready advert of the unit under `placement`; without one the display fails.
    void ShowRewardedAd(const std::string& adUnit, const std::string& placement);

    void SetInterstitialListener(InterstitialAdListener listener);
    bool IsInterstitialReady(const std::string& adUnit) const;
    /// Loads one interstitial of the unit (the load script applies); ignored while one is loading or ready.
    void LoadInterstitial(const std::string& adUnit);
    /// Shows the ready interstitial (displayed, then closed); without one the display fails.
    void ShowInterstitial(const std::string& adUnit, const std::string& placement);

    // --- script ---
    /// false: Initialize never answers.
    void ScriptInitialization(bool answers);
    /// Appends what the next loads do; after the script runs out, every load is Ready.
    void QueueLoads(std::vector<Load> loads);
    /// Appends what the next shown adverts do; after the script runs out, every advert is Watched.
    void QueueShows(std::vector<Show> shows);
    /// Hands shown adverts to `player` instead of the script (the desktop).
    void SetPlayer(Player player);
    /// Answers a load left pending by Load::Never (the advert becomes ready).
    void CompletePendingLoad();
    /// Waits until the worker has run everything posted so far.
    void Flush();

    int LoadRequests() const;
    std::vector<std::string> ShownPlacements() const;
    std::string SdkKey() const;

private:
    void Finish(const std::string& adUnit, Show show);

    mutable std::mutex _mutex;
    std::string _key;
    bool _initialized = false;
    bool _initAnswers = true;
    bool _consent = false;
    std::vector<std::string> _dataProcessing;
    RewardedAdListener _listener;
    InterstitialAdListener _interstitialListener;
    std::deque<Load> _loads;
    std::deque<Show> _shows;
    Player _player;
    std::set<std::string> _ready;
    std::set<std::string> _loading;
    std::string _pendingUnit;  // the unit of a load scripted Never
    int _loadRequests = 0;
    std::vector<std::string> _shown;
    SdkWorker _worker;  // last: joined first
};

}  // namespace Engine
