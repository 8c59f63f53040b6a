/** @file StoreInForce.h The store settings, store state and season definition of the running mode. */
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "model/DateTime.h"
#include "model/content/Offers.h"
#include "model/content/Season.h"
#include "model/content/StoreSettings.h"

namespace Data {
class DataManager;
struct GameState;
}  // namespace Data
namespace Managers {

class StateManager;

/** The running event's store while an event runs and its definition exists, else the base store settings. */
const Data::StoreSettings& StoreSettingsInForce(const Managers::StateManager& stateManager,
                                                const Data::DataManager& dataManager);
/** The running event's own season while an event runs, else the current season; none without either. */
const Data::Season* SeasonInForce(const Managers::StateManager& stateManager,
                                  const Data::DataManager& dataManager);
/**
 * The displayed season-girl offer ids of the running mode: the event state's during an event, else the
 * season state's. The event branch without an event state falls back to the season's list.
 */
std::vector<int>& DisplayedSeasonGirlOfferIds(Managers::StateManager& stateManager);

/** True when `conditionId` names no condition or one that holds (evaluated for the event when `forEvent`). */
bool ConditionHolds(int conditionId, const Data::GameState& state, const Data::DataManager& dataManager,
                    bool forEvent);
/** True when every id of the list names no condition or one that holds. */
bool ConditionsHold(std::span<const int> conditionIds, const Data::GameState& state,
                    const Data::DataManager& dataManager, bool forEvent);

/** True when `id` is in the optional list (absent: false). */
bool Contains(const std::optional<std::vector<int>>& ids, int id);
bool Contains(std::span<const int> ids, int id);
/** Appends `id` to the list, creating it when absent. */
void AddBoughtOffer(Data::GameState& state, int offerId);

// First entry with that id in the given settings; nullptr when none.
const Data::StoreOffer* FindStoreOffer(const Data::StoreSettings& settings, int offerId);
const Data::AdvOffer* FindAdvOffer(const Data::StoreSettings& settings, int offerId);
const Data::ChainOffer* FindChainOffer(const Data::StoreSettings& settings, int offerId);
const Data::TrendOffer* FindTrendOffer(const Data::StoreSettings& settings, int offerId);
const Data::SaleOffer* FindSaleOffer(const Data::StoreSettings& settings, int offerId);

/** Seconds from `from` to now on the installed clock, with fractions (negative for a date in the future). */
double SecondsSince(const Data::DateTime& from);

}  // namespace Managers
