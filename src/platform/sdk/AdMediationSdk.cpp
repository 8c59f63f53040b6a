// The ad mediation stand-in.
#include "platform/sdk/AdMediationSdk.h"

#include <future>
#include <utility>

namespace Engine {

// Plays a scripted ad service. Calls change the state under one mutex and post the outcome to the
// worker, which copies the current listener under the lock and notifies it after releasing it. A
// unit goes from _loading to _ready when its load succeeds and leaves _ready when shown, so every
// further show needs a new load. Rewarded and interstitial adverts have separate listeners but
// share the ready and loading sets, the load script, the request count and the list of placements.
AdMediationSdk::AdMediationSdk() = default;
AdMediationSdk::~AdMediationSdk() = default;

void AdMediationSdk::SetSdkKey(std::string key) {
    std::lock_guard lock(_mutex);
    _key = std::move(key);
}

std::string AdMediationSdk::SdkKey() const {
    std::lock_guard lock(_mutex);
    return _key;
}

void AdMediationSdk::Initialize(std::function<void()> onInitialized) {
    _worker.Post([this, onInitialized = std::move(onInitialized)] {
        {
            std::lock_guard lock(_mutex);
            // Read when the job runs, not when Initialize is called, so a script change made in
            // between still takes effect.
            if (!_initAnswers) return;
            _initialized = true;
        }
        // Runs after the lock is released because the mutex is not recursive: a callback that asks
        // IsInitialized would otherwise deadlock. The flag is already set, so it gets true.
        if (onInitialized) onInitialized();
    });
}

bool AdMediationSdk::IsInitialized() const {
    std::lock_guard lock(_mutex);
    return _initialized;
}

void AdMediationSdk::SetRewardedListener(RewardedAdListener listener) {
    std::lock_guard lock(_mutex);
    _listener = std::move(listener);
}

void AdMediationSdk::SetHasUserConsent(bool consent) {
    std::lock_guard lock(_mutex);
    _consent = consent;
}

bool AdMediationSdk::HasUserConsent() const {
    std::lock_guard lock(_mutex);
    return _consent;
}

void AdMediationSdk::SetDataProcessingOptions(std::vector<std::string> options) {
    std::lock_guard lock(_mutex);
    _dataProcessing = std::move(options);
}

bool AdMediationSdk::IsRewardedAdReady(const std::string& adUnit) const {
    std::lock_guard lock(_mutex);
    return _ready.contains(adUnit);
}

void AdMediationSdk::LoadRewardedAd(const std::string& adUnit) {
    Load load;
    {
        std::lock_guard lock(_mutex);
        // Counts every request, including those dropped on the next line as duplicates.
        ++_loadRequests;
        if (_ready.contains(adUnit) || _loading.contains(adUnit)) return;
        load = Load::Ready;
        // Only an accepted request takes a step from the script. With Fail, Ready queued, a load
        // for a unit that is already ready leaves both in place.
        if (!_loads.empty()) {
            load = _loads.front();
            _loads.pop_front();
        }
        // Marked under the same lock as the check above, so of two threads loading the same unit
        // only one gets through.
        _loading.insert(adUnit);
        // The unit stays in _loading, so later loads of it are ignored until CompletePendingLoad
        // answers.
        if (load == Load::Never) {
            _pendingUnit = adUnit;
            return;
        }
    }
    _worker.Post([this, adUnit, load] {
        RewardedAdListener listener;
        {
            // Leaving _loading and entering _ready happen under one lock; otherwise a load
            // arriving in between would see neither and start again. After a failure the unit is
            // in neither set, so it can be requested again at once.
            std::lock_guard lock(_mutex);
            _loading.erase(adUnit);
            if (load == Load::Ready) _ready.insert(adUnit);
            listener = _listener;
        }
        if (load == Load::Ready) {
            if (listener.onLoaded) listener.onLoaded(adUnit);
        } else if (listener.onLoadFailed) {
            listener.onLoadFailed(adUnit, 204);
        }
    });
}

void AdMediationSdk::CompletePendingLoad() {
    std::string unit;
    {
        std::lock_guard lock(_mutex);
        // Taking and clearing the unit in one step makes a second call find nothing pending and
        // return.
        unit = std::exchange(_pendingUnit, {});
        if (unit.empty()) return;
    }
    _worker.Post([this, unit] {
        RewardedAdListener listener;
        {
            std::lock_guard lock(_mutex);
            _loading.erase(unit);
            _ready.insert(unit);
            listener = _listener;
        }
        if (listener.onLoaded) listener.onLoaded(unit);
    });
}

void AdMediationSdk::ShowRewardedAd(const std::string& adUnit, const std::string& placement) {
    Player player;
    Show show = Show::Watched;
    {
        std::lock_guard lock(_mutex);
        // Recorded before the readiness check, so ShownPlacements also lists shows that failed to
        // display.
        _shown.push_back(placement);
        if (!_ready.contains(adUnit)) {
            show = Show::FailToDisplay;
        } else {
            // The advert is used up here, before it has played: a second show of the unit fails
            // until another load succeeds.
            _ready.erase(adUnit);
            player = _player;
            // With a player set, the show script is left untouched for later, since the player
            // decides the outcome.
            if (!player && !_shows.empty()) {
                show = _shows.front();
                _shows.pop_front();
            }
        }
    }
    // The player is called on the caller's thread with the lock released. Its finish callback may
    // come from any thread, so it posts to the worker, which keeps the listener calls there.
    if (player && show != Show::FailToDisplay) {
        player(placement, [this, adUnit](Show outcome) {
            _worker.Post([this, adUnit, outcome] { Finish(adUnit, outcome); });
        });
        return;
    }
    _worker.Post([this, adUnit, show] { Finish(adUnit, show); });
}

// Turns an outcome into its series of listener calls, run on the worker. Each callback is tested
// separately because a listener may leave some unset.
void AdMediationSdk::Finish(const std::string& adUnit, Show show) {
    RewardedAdListener listener;
    {
        std::lock_guard lock(_mutex);
        listener = _listener;
    }
    auto call = [&adUnit](const std::function<void(const std::string&)>& fn) {
        if (fn) fn(adUnit);
    };
    switch (show) {
        case Show::FailToDisplay:
            if (listener.onDisplayFailed) listener.onDisplayFailed(adUnit, -1);
            return;
        case Show::Watched:
            call(listener.onDisplayed);
            call(listener.onRewardReceived);
            call(listener.onHidden);
            return;
        case Show::Closed:
            call(listener.onDisplayed);
            call(listener.onHidden);
            return;
        // The reward comes after the close, so a receiver that settles the result in onHidden
        // meets the late reward here.
        case Show::ClosedThenReward:
            call(listener.onDisplayed);
            call(listener.onHidden);
            call(listener.onRewardReceived);
            return;
    }
}

void AdMediationSdk::SetInterstitialListener(InterstitialAdListener listener) {
    std::lock_guard lock(_mutex);
    _interstitialListener = std::move(listener);
}

// Works for both kinds because they share _ready.
bool AdMediationSdk::IsInterstitialReady(const std::string& adUnit) const { return IsRewardedAdReady(adUnit); }

void AdMediationSdk::LoadInterstitial(const std::string& adUnit) {
    Load load = Load::Ready;
    {
        std::lock_guard lock(_mutex);
        ++_loadRequests;
        if (_ready.contains(adUnit) || _loading.contains(adUnit)) return;
        if (!_loads.empty()) {
            load = _loads.front();
            _loads.pop_front();
        }
        if (load == Load::Never) return;  // the answer never comes
        _loading.insert(adUnit);
    }
    // Same handover as for rewarded adverts, but the answer goes to the interstitial listener.
    _worker.Post([this, adUnit, load] {
        InterstitialAdListener listener;
        {
            std::lock_guard lock(_mutex);
            _loading.erase(adUnit);
            if (load == Load::Ready) _ready.insert(adUnit);
            listener = _interstitialListener;
        }
        if (load == Load::Ready) {
            if (listener.onLoaded) listener.onLoaded(adUnit);
        } else if (listener.onLoadFailed) {
            listener.onLoadFailed(adUnit, 204);
        }
    });
}

void AdMediationSdk::ShowInterstitial(const std::string& adUnit, const std::string& placement) {
    bool ready = false;
    {
        std::lock_guard lock(_mutex);
        _shown.push_back(placement);
        // erase returns how many entries it removed, so this checks for the advert and uses it up
        // in one step.
        ready = _ready.erase(adUnit) > 0;
    }
    _worker.Post([this, adUnit, ready] {
        InterstitialAdListener listener;
        {
            std::lock_guard lock(_mutex);
            listener = _interstitialListener;
        }
        // Neither the show script nor the player is consulted: a ready interstitial always ends in
        // onHidden.
        if (!ready) {
            if (listener.onDisplayFailed) listener.onDisplayFailed(adUnit, -1);
        } else if (listener.onHidden) {
            listener.onHidden(adUnit);
        }
    });
}

void AdMediationSdk::ScriptInitialization(bool answers) {
    std::lock_guard lock(_mutex);
    _initAnswers = answers;
}

void AdMediationSdk::QueueLoads(std::vector<Load> loads) {
    std::lock_guard lock(_mutex);
    _loads.insert(_loads.end(), loads.begin(), loads.end());
}

void AdMediationSdk::QueueShows(std::vector<Show> shows) {
    std::lock_guard lock(_mutex);
    _shows.insert(_shows.end(), shows.begin(), shows.end());
}

void AdMediationSdk::SetPlayer(Player player) {
    std::lock_guard lock(_mutex);
    _player = std::move(player);
}

// Posts a marker job and blocks until the worker reaches it. Do not call it from a listener
// callback: that runs on the worker, which would then wait for itself.
void AdMediationSdk::Flush() {
    std::promise<void> done;
    auto future = done.get_future();
    _worker.Post([&done] { done.set_value(); });
    future.wait();
}

int AdMediationSdk::LoadRequests() const {
    std::lock_guard lock(_mutex);
    return _loadRequests;
}

std::vector<std::string> AdMediationSdk::ShownPlacements() const {
    std::lock_guard lock(_mutex);
    return _shown;
}

}  // namespace Engine
