/*
 * Checks on each tick whether a running offer has used up its time, and moves the store state on
 * when it has. The functions keep nothing between calls: start times and offer ids live in the
 * store state, durations in the settings, and both are read afresh each time. The chain, advert
 * and season-girl checks write the new state themselves, while the sale check only reports what is
 * due.
 */
#include "store/OfferTimers.h"

#include <chrono>

#include "model/service/StateManager.h"
#include "model/store/DataManager.h"
#include "store/StoreInForce.h"

namespace Managers {

namespace {

Data::DateTime::Duration Seconds(int64_t count) {
    return std::chrono::seconds(count);
}

}  // namespace

// Works as a small state machine over ActiveChainOfferId and ChainOfferFailed: running, then
// failed and cooling down, then cleared. One call makes at most one step, so an offer that expires
// now cannot also finish its cooldown in the same tick.
bool OfferTimers::UpdateChainOffer(StateManager& stateManager, const Data::DataManager& dataManager) {
    Data::StoreState* store = stateManager.StoreState();
    if (store == nullptr) return false;
    const Data::StoreSettings& settings = StoreSettingsInForce(stateManager, dataManager);
    const Data::DateTime now = Data::DateTime::Now();
    if (store->ActiveChainOfferId != 0 && !store->ChainOfferFailed) {
        const Data::ChainOffer* offer = FindChainOffer(settings, store->ActiveChainOfferId);
        // The comparison is strict, so an offer is still running at the exact second its duration
        // ends. A known offer without a start time does not expire.
        const bool expired = offer == nullptr || (store->ChainOfferStart &&
                                                  *store->ChainOfferStart + Seconds(offer->Duration) < now);
        if (expired) {
            store->ChainOfferFailed = true;
            store->ActiveChainOfferId = 0;
            store->LastChainOfferId = 0;
            store->ChainOfferEnd = now;
            return true;
        }
        return false;
    }
    // Measured from the end, not the start: with an end at 12:00:00 and a cooldown of 3600, the
    // chain is cleared by the first tick after 13:00:00.
    if (store->ChainOfferFailed && store->ChainOfferEnd &&
        *store->ChainOfferEnd + Seconds(settings.ChainOffersCooldown) < now) {
        store->ChainOfferFailed = false;
        store->ChainOfferStart.reset();
        store->ChainOfferEnd.reset();
        store->ActiveChainOfferId = 0;
        return true;
    }
    return false;
}

// Looks for the running offer in the list and replaces it once its time is up. An id that is not
// listed changes nothing and returns false.
bool OfferTimers::UpdateAdvOffer(StateManager& stateManager, const Data::DataManager& dataManager) {
    Data::StoreState* store = stateManager.StoreState();
    if (store == nullptr || !store->AdvOffer) return false;
    const auto& offers = StoreSettingsInForce(stateManager, dataManager).AdvOffers;
    for (size_t index = 0; index < offers.size(); ++index) {
        if (offers[index].Id != store->AdvOffer->OfferId) continue;
        if (SecondsSince(store->AdvOffer->StartDate) < offers[index].Duration) return false;
        // The remainder wraps the last entry round to the first: with 3 offers, index 2 gives 3 %
        // 3 = 0. A list of one restarts the same offer.
        const Data::AdvOffer& next = offers[(index + 1) % offers.size()];
        store->AdvOffer = Data::AdvOfferState{next.Id, Data::DateTime::Now(), false};
        return true;
    }
    return false;
}

OfferTimers::SaleTick OfferTimers::UpdateSaleOffer(StateManager& stateManager,
                                                   const Data::DataManager& dataManager) {
    SaleTick tick;
    const Data::GameState& state = stateManager.State();
    if (!state.StoreState) return tick;
    const Data::StoreSettings& base = dataManager.StoreSettings();
    const Data::StoreState& store = *state.StoreState;
    if (!store.SaleOfferStartDate) {
        // Before the first sale, a pass is due only if there are sales to choose from and the
        // player has reached the starting season.
        tick.startPass = !base.SaleOffers.empty() &&
                         static_cast<int64_t>(state.currentSeason) >= base.StartSeasonSaleOffers;
        return tick;
    }
    const Data::SaleOffer* sale = FindSaleOffer(base, store.SaleOfferId);
    const double elapsed = SecondsSince(*store.SaleOfferStartDate);
    // A sale id that no longer resolves counts as lasting 0 seconds, so it ends at once rather
    // than blocking the next sale.
    if (elapsed >= (sale != nullptr ? sale->Duration : 0)) {
        tick.startPass = !base.SaleOffers.empty();
    } else if (sale != nullptr) {
        tick.remaining = *store.SaleOfferStartDate + Seconds(sale->Duration) - Data::DateTime::Now();
    }
    return tick;
}

bool OfferTimers::UpdateSeasonGirlOffer(StateManager& stateManager, const Data::DataManager& dataManager) {
    Data::StoreState* store = stateManager.StoreState();
    if (store == nullptr) return false;
    const Data::SeasonGirlOffer* offer =
        StoreSettingsInForce(stateManager, dataManager).SeasonGirlOffer(store->SeasonGirlOfferId);
    if (offer == nullptr) return false;
    const Data::DateTime now = Data::DateTime::Now();
    if (store->StartedSeasonGirlOffer + Seconds(offer->Duration) - now > Data::DateTime::Duration::zero()) {
        return false;
    }
    // The id has to be listed before the next line sets it to 0, or the list would receive 0
    // instead of the closed offer.
    DisplayedSeasonGirlOfferIds(stateManager).push_back(store->SeasonGirlOfferId);
    store->SeasonGirlOfferId = 0;
    store->StartedSeasonGirlOffer = now;
    return true;
}

}  // namespace Managers
