/** @file TrendEconomy.h Building the trend adapters of a season or event, and their share of the game tick.
 */
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "economy/TrendAdapter.h"
#include "model/BigInt.h"
#include "model/DateTime.h"

namespace Data {
class DataManager;
struct Event;
struct Season;
struct StoreSettings;
}  // namespace Data

namespace Managers {
class StateManager;
}

namespace Game {

/** The root controller's adapters, in the order of the running season's or event's trend list. */
using TrendAdapterList = std::vector<std::unique_ptr<TrendAdapter>>;

/**
 * One adapter per trend of `season`, in list order, from the main content's trends and girls and the
 * state's season trend states and card states. canBuyFollowersForAds is the content store's setting from
 * season 2 on. A trend without a definition or without its states in `state` is skipped with a warning.
 * Views and onLevelup are left for the caller to bind. The adapters borrow `content`, `season`, `state` and
 * `stateManager`.
 */
TrendAdapterList BuildSeasonAdapters(const Data::DataManager& content, const Data::Season& season,
                                     Data::GameState& state, const Managers::StateManager& stateManager);

/**
 * The same for a timed event: its own season settings, its girls and the event state's girl and trend
 * states; canBuyFollowersForAds from the event's store from season 2 on. Empty without an event state.
 */
TrendAdapterList BuildEventAdapters(const Data::DataManager& content, const Data::Event& event,
                                    Data::GameState& state, const Managers::StateManager& stateManager);

/**
 * The tick's speed-up draw: once more than `modeStore.cooldownForSepeedUpTrendForAds` seconds passed since
 * the mode's last draw (the event's in event mode), from season `baseStore.speedupSeason` on and when the
 * mode's store allows it, clears every canDoubleSpeed and offers the speed-up to one automated trend that is
 * not sped up, drawn uniformly with the installed random source, stamping the draw time with `now`. Returns
 * true when a trend was chosen (the caller asks for a redraw).
 */
bool DrawSpeedupTrend(const TrendAdapterList& adapters, const Data::StoreSettings& modeStore,
                      const Data::StoreSettings& baseStore, Data::GameState& state, bool inEvent,
                      const Data::DateTime& now);

/**
 * The tick's per-trend timers: a speed-up whose end lies before `now` stops, and from season 2 on, when
 * `store` allows advert followers, a trend whose last advert followers lie at least AdvFollowersCooldown
 * seconds back offers them again.
 */
void UpdateTrendTimers(const TrendAdapterList& adapters, const Data::StoreSettings& store,
                       uint32_t currentSeason, const Data::DateTime& now);

/** What one tick paid the automated trends. */
struct AutomatedIncome {
    Data::BigInt totalEarned = 0;  // paid in this tick
    bool displayPopup = false;     // some trend was paid more than one period and was automated before
    Data::DateTime lastIncome;     // `now`, or the previous income time of the last trend paid
};

/**
 * The tick's automated income: for every started trend, in list order, `progress` (when given) gets the
 * elapsed part of its period; every automated trend whose period has passed is paid its whole periods since
 * its last income, at most four hours of them, through StateManager::IncreaseMoney. Trends that are not
 * automated wait for the player.
 */
AutomatedIncome PayAutomatedIncome(const TrendAdapterList& adapters, Managers::StateManager& stateManager,
                                   const Data::DateTime& now,
                                   const std::function<void(TrendAdapter&, float)>& progress = {});

/** The advert speed-up, once the advert was watched: the period is a tenth as long for `durationSeconds`. */
void StartSpeedup(TrendAdapter& adapter, int durationSeconds, const Data::DateTime& now);

/**
 * The advert followers, once the advert was watched: the offer is used up, stamped `now`, and 10 followers
 * are added free of charge (landing exactly on a milestone raises it).
 */
void GrantAdvertFollowers(TrendAdapter& adapter, const Data::DateTime& now);

}  // namespace Game
