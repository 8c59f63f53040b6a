/** @file OffersBar.h Which badges the main screen's offers bar shows, and their countdowns. */
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "model/DateTime.h"
#include "platform/core/Event.h"
#include "store/OfferServices.h"

namespace Data {
class DataManager;
}

namespace Managers {

class StateManager;

/** The kind of one badge of the bar; the bar lists them in this order. */
enum class OfferBadgeKind { NewGirl, Automate, SeasonGirl, Adv, Trend, Chain };

/** One badge: what it shows (a girl id or an offer id) and what its tap opens. */
struct OfferBadge {
    OfferBadgeKind kind = OfferBadgeKind::NewGirl;
    int id = 0;  // girl id for the three girl offers, else the offer id
    std::function<void()> onTap;
};

/** The localised unit suffixes of a countdown ("hours_short", "minutes_short", "seconds_short"). */
struct CountdownSuffixes {
    std::string hours;
    std::string minutes;
    std::string seconds;
};

/**
 * The model of the offers bar: the badges of the running offers, rebuilt by Setup unless nothing changed,
 * and their countdowns. Its view redraws on OnRebuilt. The remembered ids live only in memory. Main thread.
 */
class OffersBar {
public:
    /**
     * Rebuilds the badges (raising OnRebuilt) unless `forced` is false and the new-girl, automate,
     * season-girl, advert, trend and chain offers are those of the last rebuild. An advert offer missing from
     * the advert list of the store in force gets OfferId 0 (the next pass draws another) and no badge.
     * `onOpenSaleOffer` of the callbacks is not used: the sale has no badge.
     */
    void Setup(const Data::DataManager& dataManager, StateManager& stateManager,
               const OfferCallbacks& callbacks, bool forced);
    /** Forgets the remembered ids and removes every badge (raising OnRebuilt). */
    void Clear();
    /** True when no badge exists. */
    bool IsEmpty() const { return _badges.empty(); }
    /** The badges in display order: new girl, automate, season girl, advert, trend, chain. */
    const std::vector<OfferBadge>& Badges() const { return _badges; }

    /**
     * Time left of a timed badge (season girl, advert, chain) from the live store state; none for the others
     * or while its offer is not found (the chain also needs its start date).
     */
    static std::optional<Data::DateTime::Duration> Remaining(OfferBadgeKind kind, StateManager& stateManager,
                                                             const Data::DataManager& dataManager);
    /**
     * "HH<h> MM<m>" from one hour on (whole hours, any number of digits), else "MM<m> SS<s>"; each number has
     * at least two digits. A negative span shows as zero.
     */
    static std::string FormatCountdown(Data::DateTime::Duration remaining, const CountdownSuffixes& suffixes);

    Engine::Event<> OnRebuilt;

private:
    bool Unchanged(StateManager& stateManager) const;

    int _cachedGirlId = 0;
    int _cachedAutomateOfferId = 0;
    int _cachedSeasonGirlOffer = 0;
    int _cachedAdvOfferId = 0;
    int _cachedTrendOfferId = 0;
    int _cachedChainOfferId = 0;
    std::vector<OfferBadge> _badges;
    StateManager* _stateManager = nullptr;
};

}  // namespace Managers
