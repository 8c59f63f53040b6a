/*
 * Builds the list of offer badges from the store state and supplies their countdown texts. Setup
 * compares the offer ids in the state with those cached at the last rebuild, and unless forced it
 * does nothing when they match. Otherwise it refills the badges in a fixed order, updates the
 * cache as it goes and then notifies through OnRebuilt. Each badge carries its own tap action with
 * the data it needs, so a tap does not read the store again.
 */
#include "store/OffersBar.h"

#include <algorithm>
#include <chrono>

#include <fmt/format.h>

#include "model/service/StateManager.h"
#include "model/store/DataManager.h"
#include "store/StoreInForce.h"

namespace Managers {

// Compares ids only, so a changed price or duration under the same id does not cause a rebuild;
// that takes a forced Setup. Without a store state it reports a change, which lets Setup empty the
// bar.
bool OffersBar::Unchanged(StateManager& stateManager) const {
    const Data::StoreState* store = stateManager.StoreState();
    if (store == nullptr) return false;
    // A missing advert record is treated as id 0, the value Setup caches when it shows no advert
    // badge.
    const int advOfferId = store->AdvOffer ? store->AdvOffer->OfferId : 0;
    return _cachedGirlId == store->GirlToBuyOffer && store->AutomateOffer &&
           _cachedAutomateOfferId == store->AutomateOffer->GirlId &&
           _cachedSeasonGirlOffer == store->SeasonGirlOfferId && _cachedAdvOfferId == advOfferId &&
           _cachedTrendOfferId == store->TrendOfferId && _cachedChainOfferId == store->ActiveChainOfferId;
}

void OffersBar::Setup(const Data::DataManager& dataManager, StateManager& stateManager,
                      const OfferCallbacks& callbacks, bool forced) {
    _stateManager = &stateManager;
    if (!forced && Unchanged(stateManager)) return;
    // Cleared before the store check, so losing the store state leaves an empty bar and listeners
    // are still told.
    _badges.clear();
    Data::StoreState* store = stateManager.StoreState();
    if (store == nullptr) {
        OnRebuilt.Invoke();
        return;
    }
    const Data::StoreSettings& settings = StoreSettingsInForce(stateManager, dataManager);
    // Taps open what the badge showed at this rebuild: callbacks and records are captured by value.
    auto girlTap = [open = callbacks.showGirlOfferPopup](GirlOfferType type) {
        // Builds the tap action for one kind of girl offer. The callback is tested when tapped
        // because an empty std::function would throw.
        return [open, type] {
            if (open) open(type);
        };
    };

    if (store->GirlToBuyOffer != 0) {
        _badges.push_back({OfferBadgeKind::NewGirl, store->GirlToBuyOffer, girlTap(GirlOfferType::NewGirl)});
        _cachedGirlId = store->GirlToBuyOffer;
    }
    // The badge needs more than an offer: the girl must belong to a trend that is already
    // activated in the current season.
    if (store->AutomateOffer && store->AutomateOffer->GirlId != 0) {
        const int girlId = store->AutomateOffer->GirlId;
        const auto& trends = dataManager.AllTrends();
        const auto trend = std::find_if(trends.begin(), trends.end(), [girlId](const Data::BaseTrend& t) {
            return std::find(t.GirlIds.begin(), t.GirlIds.end(), girlId) != t.GirlIds.end();
        });
        const Data::TrendSeasonState* progress =
            trend == trends.end() ? nullptr : stateManager.SeasonTrend(trend->id);
        if (progress != nullptr && progress->IsActivated) {
            _badges.push_back({OfferBadgeKind::Automate, girlId, girlTap(GirlOfferType::Automate)});
            // Cached only together with the badge. A girl not shown before therefore still differs
            // from the cache while her trend is inactive, and unforced calls keep rebuilding until
            // the badge can appear.
            _cachedAutomateOfferId = girlId;
        }
    }
    if (store->SeasonGirlOfferId != 0) {
        const Data::SeasonGirlOffer* offer = settings.SeasonGirlOffer(store->SeasonGirlOfferId);
        _badges.push_back({OfferBadgeKind::SeasonGirl, offer != nullptr ? offer->GirlId : 0,
                           girlTap(GirlOfferType::StoreOffer)});
        _cachedSeasonGirlOffer = store->SeasonGirlOfferId;
    }
    // Reset first, so an offer that has gone does not leave its old id in the cache.
    _cachedAdvOfferId = 0;
    if (store->AdvOffer) {
        if (const Data::AdvOffer* offer = FindAdvOffer(settings, store->AdvOffer->OfferId)) {
            _badges.push_back(
                {OfferBadgeKind::Adv, offer->Id, [open = callbacks.showAdvOfferPopup, copy = *offer] {
                     if (open) open(copy);
                 }});
            _cachedAdvOfferId = offer->Id;
        } else {
            // Setup also writes to the store state here: an id that names no offer is dropped.
            // State and cache then both hold 0, and the next comparison sees no difference.
            store->AdvOffer->OfferId = 0;
        }
    }
    _cachedTrendOfferId = 0;
    if (const Data::TrendOffer* offer = FindTrendOffer(settings, store->TrendOfferId)) {
        _badges.push_back(
            {OfferBadgeKind::Trend, offer->Id, [open = callbacks.showTrendOfferPopup, copy = *offer] {
                 if (open) open(copy);
             }});
        _cachedTrendOfferId = offer->Id;
    }
    // Cached whether or not a badge follows. A chain that failed or cannot be found would
    // otherwise look like a change on every call.
    _cachedChainOfferId = store->ActiveChainOfferId;
    if (store->ActiveChainOfferId != 0 && !store->ChainOfferFailed) {
        // A chain id that names no offer any more gets no badge: there is nothing to open.
        if (const Data::ChainOffer* offer = FindChainOffer(settings, store->ActiveChainOfferId)) {
            _badges.push_back(
                {OfferBadgeKind::Chain, offer->Id, [open = callbacks.onChainOfferTap, copy = *offer] {
                     if (open) open(copy);
                 }});
        }
    }
    // Comes last so that listeners find the complete list.
    OnRebuilt.Invoke();
}

// Zeroes the cache along with the badges. If the old ids stayed, a later unforced Setup with the
// same offers would see no change and leave the bar empty.
void OffersBar::Clear() {
    _cachedGirlId = _cachedAutomateOfferId = _cachedSeasonGirlOffer = 0;
    _cachedAdvOfferId = _cachedTrendOfferId = _cachedChainOfferId = 0;
    _badges.clear();
    OnRebuilt.Invoke();
}

// Computes start plus duration minus now, so the result turns negative once the time has passed
// and before the timers close the offer. New-girl, automate and trend badges have no countdown and
// give nullopt, as does an offer whose id does not resolve.
std::optional<Data::DateTime::Duration> OffersBar::Remaining(OfferBadgeKind kind, StateManager& stateManager,
                                                             const Data::DataManager& dataManager) {
    const Data::StoreState* store = stateManager.StoreState();
    if (store == nullptr) return std::nullopt;
    const Data::StoreSettings& settings = StoreSettingsInForce(stateManager, dataManager);
    const Data::DateTime now = Data::DateTime::Now();
    const auto seconds = [](int count) { return Data::DateTime::Duration(std::chrono::seconds(count)); };
    switch (kind) {
        case OfferBadgeKind::SeasonGirl:
            if (const Data::SeasonGirlOffer* offer = settings.SeasonGirlOffer(store->SeasonGirlOfferId)) {
                return store->StartedSeasonGirlOffer + seconds(offer->Duration) - now;
            }
            return std::nullopt;
        case OfferBadgeKind::Adv:
            if (!store->AdvOffer) return std::nullopt;
            if (const Data::AdvOffer* offer = FindAdvOffer(settings, store->AdvOffer->OfferId)) {
                return store->AdvOffer->StartDate + seconds(offer->Duration) - now;
            }
            return std::nullopt;
        case OfferBadgeKind::Chain:
            // The start is optional for a chain, and without it there is no end to count towards.
            if (!store->ChainOfferStart) return std::nullopt;
            if (const Data::ChainOffer* offer = FindChainOffer(settings, store->ActiveChainOfferId)) {
                return *store->ChainOfferStart + seconds(offer->Duration) - now;
            }
            return std::nullopt;
        default:
            return std::nullopt;
    }
}

// Shows the two largest useful units, switching from minutes and seconds to hours and minutes at
// one hour. With suffixes h, m and s, 3725 seconds gives 3725 / 3600 = 1 and 3725 / 60 % 60 = 2,
// so "01h 02m", while 65 seconds gives "01m 05s". Hours are not split into days, so 100 hours
// reads "100h 00m".
std::string OffersBar::FormatCountdown(Data::DateTime::Duration remaining,
                                       const CountdownSuffixes& suffixes) {
    // Fractions of a second are cut off, and negative time becomes 0, so an offer waiting for its
    // timer shows zeros instead of a minus sign.
    const int64_t total =
        std::max<int64_t>(0, std::chrono::duration_cast<std::chrono::seconds>(remaining).count());
    const int64_t hours = total / 3600;
    const int64_t minutes = total / 60 % 60;
    const int64_t seconds = total % 60;
    if (hours >= 1) return fmt::format("{:02}{} {:02}{}", hours, suffixes.hours, minutes, suffixes.minutes);
    return fmt::format("{:02}{} {:02}{}", minutes, suffixes.minutes, seconds, suffixes.seconds);
}

}  // namespace Managers
