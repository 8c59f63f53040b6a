/*
 * Resolves which store, season and displayed-offer list apply to the running mode, and answers
 * small questions about conditions and offer ids. The inEvent flag selects the event's data, but
 * the fallback differs between the lookups when that data is absent. Results are references or
 * pointers into existing content or state rather than copies, so they last no longer than their
 * owner. Offer lookups take the settings as a parameter, so a caller can pass in the store chosen
 * here.
 */
#include "store/StoreInForce.h"

#include <algorithm>

#include "model/service/StateManager.h"
#include "model/store/DataManager.h"

namespace Managers {

namespace {

// The search is linear and the first match wins. The pointer refers to the element inside the
// list, so a change to that vector can invalidate it.
template <class T>
const T* FindById(const std::vector<T>& list, int id) {
    const auto found = std::find_if(list.begin(), list.end(), [id](const T& item) { return item.Id == id; });
    return found == list.end() ? nullptr : &*found;
}

}  // namespace

const Data::StoreSettings& StoreSettingsInForce(const Managers::StateManager& stateManager,
                                                const Data::DataManager& dataManager) {
    if (stateManager.inEvent) {
        // When the event has no definition, control falls through to the base settings, so the
        // caller gets a usable store either way.
        if (const Data::Event* event = dataManager.CurrentEvent(stateManager.State())) return event->Store;
    }
    return dataManager.StoreSettings();
}

const Data::Season* SeasonInForce(const Managers::StateManager& stateManager,
                                  const Data::DataManager& dataManager) {
    if (stateManager.inEvent) {
        const Data::Event* event = dataManager.CurrentEvent(stateManager.State());
        // Unlike the store lookup, this does not fall back to the base season: an event without a
        // definition gives nullptr, which callers must check.
        return event != nullptr ? &event->SeasonSettings : nullptr;
    }
    return dataManager.Season();
}

// The reference is to the live list in the game state, so a caller's edits change that state
// directly.
std::vector<int>& DisplayedSeasonGirlOfferIds(Managers::StateManager& stateManager) {
    Data::GameState& state = stateManager.State();
    if (stateManager.inEvent && state.eventState) return state.eventState->DisplayedSeasonGirlOfferIds;
    return state.seasonState.displayedSeasonGirlOfferIds;
}

bool ConditionHolds(int conditionId, const Data::GameState& state, const Data::DataManager& dataManager,
                    bool forEvent) {
    const Data::IConditionable* condition = dataManager.Condition(conditionId);
    // An id that finds no condition counts as holding, so the offer it guards is not blocked.
    return condition == nullptr || condition->IsFulfilled(state, dataManager, forEvent);
}

bool ConditionsHold(std::span<const int> conditionIds, const Data::GameState& state,
                    const Data::DataManager& dataManager, bool forEvent) {
    // Stops at the first condition that fails. An empty list gives true, so an offer without
    // conditions passes.
    return std::all_of(conditionIds.begin(), conditionIds.end(),
                       [&](int id) { return ConditionHolds(id, state, dataManager, forEvent); });
}

bool Contains(const std::optional<std::vector<int>>& ids, int id) {
    // The explicit span selects the other overload. A bare vector converts equally well to an
    // optional and to a span, which would make the call ambiguous.
    return ids && Contains(std::span<const int>(*ids), id);
}

bool Contains(std::span<const int> ids, int id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

void AddBoughtOffer(Data::GameState& state, int offerId) {
    // The list must exist before the append. Duplicates are kept: adding offer 7 twice leaves two
    // entries of 7.
    if (!state.boughtOffers) state.boughtOffers.emplace();
    state.boughtOffers->push_back(offerId);
}

const Data::StoreOffer* FindStoreOffer(const Data::StoreSettings& settings, int offerId) {
    // The five finders differ in the list they search, so an id is looked up within one kind of
    // offer and the same number in another list is not found.
    return FindById(settings.StoreOffers, offerId);
}
const Data::AdvOffer* FindAdvOffer(const Data::StoreSettings& settings, int offerId) {
    return FindById(settings.AdvOffers, offerId);
}
const Data::ChainOffer* FindChainOffer(const Data::StoreSettings& settings, int offerId) {
    return FindById(settings.ChainOffers, offerId);
}
const Data::TrendOffer* FindTrendOffer(const Data::StoreSettings& settings, int offerId) {
    return FindById(settings.TrendOffers, offerId);
}
const Data::SaleOffer* FindSaleOffer(const Data::StoreSettings& settings, int offerId) {
    return FindById(settings.SaleOffers, offerId);
}

double SecondsSince(const Data::DateTime& from) {
    // The clock is read on each call. A start 90.5 seconds ago gives 90.5, and a later call with
    // the same start gives more as the clock advances.
    return Data::TotalSeconds(Data::DateTime::Now() - from);
}

}  // namespace Managers
