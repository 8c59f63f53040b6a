/** @file TrendEconomy.cpp Adapter building by mode, the tick's trend timers and automated income. */
#include "economy/TrendEconomy.h"

#include <algorithm>
#include <chrono>

#include "model/content/Event.h"
#include "model/content/Season.h"
#include "model/content/StoreSettings.h"
#include "model/service/StateManager.h"
#include "model/store/DataManager.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"

namespace Game {

namespace {

// Builds the list of trend adapters for a season or an event, then does the tick's work on that
// list. The adapters keep references into the content and the game state, so a list is usable only
// while those stay in place. Offers are flags on the adapters, raised by the builders, the draw
// and the timers, and used up by StartSpeedup and GrantAdvertFollowers, which record the result in
// the saved trend progress. Money is paid out only by the automated income step.
constexpr int kAdvertFollowers = 10;

// Returns a pointer into `trends`, or null when no id matches. With duplicate ids the first entry
// wins. The pointer lasts only as long as the vector keeps its elements in place.
const Data::BaseTrend* FirstTrend(const std::vector<Data::BaseTrend>& trends, int trendId) {
    const auto found =
        std::find_if(trends.begin(), trends.end(), [&](const Data::BaseTrend& t) { return t.id == trendId; });
    return found == trends.end() ? nullptr : &*found;
}

void SkipTrend(int trendId, const char* missing) {
    Engine::Log::Warning("Trend " + std::to_string(trendId) + " gets no economy: " + missing);
}

Data::DateTime::Duration Seconds(double seconds) {
    return std::chrono::duration_cast<Data::DateTime::Duration>(std::chrono::duration<double>(seconds));
}

}  // namespace

TrendAdapterList BuildSeasonAdapters(const Data::DataManager& content, const Data::Season& season,
                                     Data::GameState& state, const Managers::StateManager& stateManager) {
    TrendAdapterList adapters;
    for (const Data::TrendSeason& trendSeason : season.trends) {
        const int id = trendSeason.trendId;
        const Data::BaseTrend* trend = FirstTrend(content.AllTrends(), id);
        Data::TrendSeasonState* progress = state.seasonState.GetTrendById(id);
        Data::BaseTrendState* cards = state.GetTrendById(id);
        // All three lookups can give null and the adapter takes references, so a trend has to pass
        // both checks before anything is dereferenced.
        if (trend == nullptr) {
            SkipTrend(id, "no trend definition has its id");
            continue;
        }
        if (progress == nullptr || cards == nullptr) {
            SkipTrend(id, "the saved state holds no progress or card state for it");
            continue;
        }
        auto adapter =
            std::make_unique<TrendAdapter>(*trend, trendSeason, *progress, *cards, content.AllGirls(),
                                           state.girls, state, stateManager, nullptr);
        // The adapter stamps the state generations itself but is never handed the content store.
        // Without this line IsStale() would not notice that the content was loaded again.
        adapter->Borrow(content.generation(), "the content store");
        adapter->canBuyFollowersForAds =
            state.currentSeason >= 2 && content.StoreSettings().CanBuyFollowersForAds;
        adapters.push_back(std::move(adapter));
    }
    return adapters;
}

TrendAdapterList BuildEventAdapters(const Data::DataManager& content, const Data::Event& event,
                                    Data::GameState& state, const Managers::StateManager& stateManager) {
    TrendAdapterList adapters;
    if (!state.eventState) return adapters;
    Data::EventState& eventState = *state.eventState;
    for (const Data::TrendSeason& trendSeason : event.SeasonSettings.trends) {
        const int id = trendSeason.trendId;
        const Data::BaseTrend* trend = content.Trend(id);
        Data::TrendSeasonState* progress = eventState.SeasonTrend(id);
        // Progress comes from the event state, but the trend's card state is the player's own,
        // shared with the normal season.
        Data::BaseTrendState* cards = state.GetTrendById(id);
        if (trend == nullptr) continue;  // an event trend without a definition gets no block, as always
        if (progress == nullptr || cards == nullptr) {
            SkipTrend(id, "the event state holds no progress or card state for it");
            continue;
        }
        auto adapter = std::make_unique<TrendAdapter>(*trend, trendSeason, *progress, *cards, event.Girls,
                                                      eventState.Girls, state, stateManager, nullptr);
        adapter->Borrow(content.generation(), "the content store");
        adapter->canBuyFollowersForAds = state.currentSeason >= 2 && event.Store.CanBuyFollowersForAds;
        adapters.push_back(std::move(adapter));
    }
    return adapters;
}

bool DrawSpeedupTrend(const TrendAdapterList& adapters, const Data::StoreSettings& modeStore,
                      const Data::StoreSettings& baseStore, Data::GameState& state, bool inEvent,
                      const Data::DateTime& now) {
    if (!modeStore.canSpeedUpTrendForAds) return false;
    if (static_cast<int64_t>(state.currentSeason) < baseStore.speedupSeason) return false;
    if (inEvent && !state.eventState) return false;
    // A reference, so that the stamp at the end lands in the clock of the mode being played.
    // Season and event draws wait independently.
    Data::DateTime& lastDraw = inEvent ? state.eventState->LastSpeedUp : state.seasonState.lastSpeedUp;
    // Strictly more than the cooldown must have passed: with 300 seconds, a draw at exactly 300 is
    // still refused.
    if (Data::TotalSeconds(now - lastDraw) <= modeStore.cooldownForSepeedUpTrendForAds) return false;

    std::vector<TrendAdapter*> candidates;
    for (const auto& adapter : adapters) {
        // Cleared for every trend before the choice, so an offer nobody took lapses and at most
        // one remains.
        adapter->canDoubleSpeed = false;
        if (adapter->SeasonState.IsAutomated && !adapter->SeasonState.DoubleSpeed)
            candidates.push_back(adapter.get());
    }
    // Leaves the draw time unstamped, so the next tick tries again without waiting out another
    // cooldown.
    if (candidates.empty()) return false;
    const int chosen = Engine::Random::Installed().Range(0, static_cast<int>(candidates.size()));
    candidates[static_cast<std::size_t>(chosen)]->canDoubleSpeed = true;
    lastDraw = now;
    return true;
}

void UpdateTrendTimers(const TrendAdapterList& adapters, const Data::StoreSettings& store,
                       uint32_t currentSeason, const Data::DateTime& now) {
    const bool advertFollowers = store.CanBuyFollowersForAds && currentSeason > 1;
    for (const auto& adapter : adapters) {
        Data::TrendSeasonState& progress = adapter->SeasonState;
        // At exactly SpeedupEnd the trend is still sped up; it stops on the first tick after it.
        if (progress.DoubleSpeed && now > progress.SpeedupEnd) progress.DoubleSpeed = false;
        // A trend that never received advert followers has no time here and keeps the flag its
        // builder set.
        if (advertFollowers && progress.LastFollowersAds &&
            Data::TotalSeconds(now - *progress.LastFollowersAds) >= store.AdvFollowersCooldown) {
            adapter->canBuyFollowersForAds = true;
        }
    }
}

AutomatedIncome PayAutomatedIncome(const TrendAdapterList& adapters, Managers::StateManager& stateManager,
                                   const Data::DateTime& now,
                                   const std::function<void(TrendAdapter&, float)>& progress) {
    AutomatedIncome paid;
    paid.lastIncome = now;
    for (const auto& adapter : adapters) {
        Data::TrendSeasonState& trend = adapter->SeasonState;
        if (!trend.IsActivated) continue;
        const double elapsedMs = Data::TotalMilliseconds(now - trend.LastIcome);
        const int cooldown = adapter->GetCooldown();
        // Reported before the checks below, so trends without an economy and those waiting for a
        // manual collection still update their display.
        if (progress) progress(*adapter, adapter->IncomeProgress(now));
        if (cooldown <= 0) continue;  // no economy for the season's rarity: nothing to pay
        // The fraction is cut off: 999.9 ms counts as 999 and is not yet due for a cooldown of
        // 1000. A last income in the future gives a negative value and also waits.
        if (static_cast<int64_t>(elapsedMs) < cooldown) continue;
        if (!trend.IsAutomated) continue;  // waits for the player to collect
        // The cooldown is worked out once per trend and tick: it walks the milestones and the girls.
        if (!paid.displayPopup)
            paid.displayPopup = adapter->IncomeCount(now, cooldown) > 1 && adapter->lasIncomeAutomated;
        // Must be read before getIncome, which overwrites LastIcome with `now`.
        paid.lastIncome = trend.LastIcome;
        // `true` applies the four-hour cap: with a cooldown of 60,000 ms, five hours away are 300
        // periods, but 14,400,000 / 60,000 = 240 are paid. The remainder is not carried over,
        // since the last income becomes `now`.
        const Data::BigInt income = adapter->getIncome(true, now, cooldown);
        paid.totalEarned += income;
        stateManager.IncreaseMoney(income);
    }
    return paid;
}

void StartSpeedup(TrendAdapter& adapter, int durationSeconds, const Data::DateTime& now) {
    adapter.canDoubleSpeed = false;
    adapter.SeasonState.DoubleSpeed = true;
    // Counts from `now` and replaces any earlier end instead of extending it. UpdateTrendTimers
    // later switches DoubleSpeed off.
    adapter.SeasonState.SpeedupEnd = now + Seconds(durationSeconds);
}

void GrantAdvertFollowers(TrendAdapter& adapter, const Data::DateTime& now) {
    // The offer is withdrawn and stamped before the followers are added, because BuyFollowers may
    // raise onLevelup and its handler then already sees the offer as used.
    adapter.canBuyFollowersForAds = false;
    adapter.SeasonState.LastFollowersAds = now;
    adapter.BuyFollowers(kAdvertFollowers);  // a gift: the price is not charged
}

}  // namespace Game
