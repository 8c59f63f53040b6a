/** @file OfferTimers.h The game tick's rules that end running offers. */
#pragma once

#include <optional>

#include "model/DateTime.h"

namespace Data {
class DataManager;
}

namespace Managers {

class StateManager;

/**
 * The offer timers, each run by every game tick on the store state in force (the sale always on the
 * season's). Each returns true when it ended something and an offers pass is due; the caller starts it.
 */
class OfferTimers {
public:
    /**
     * A running chain offer whose Duration has passed (and that has not failed) fails: ids 0, end now. Else a
     * failed chain whose ChainOffersCooldown has passed since its end is cleared for the next draw. A chain
     * id that names no offer of the store in force ends like an expired offer.
     */
    static bool UpdateChainOffer(StateManager& stateManager, const Data::DataManager& dataManager);
    /** An advert offer that ran its Duration is replaced by the next of the list (cyclic), started now. */
    static bool UpdateAdvOffer(StateManager& stateManager, const Data::DataManager& dataManager);

    struct SaleTick {
        bool startPass = false;                             // the sale ended, or none was started yet
        std::optional<Data::DateTime::Duration> remaining;  // the top bar's countdown while a sale runs
    };
    /** The hard-currency sale of the season's store: a pass once it ran out, else its countdown. */
    static SaleTick UpdateSaleOffer(StateManager& stateManager, const Data::DataManager& dataManager);

    /**
     * A season-girl offer that ran its Duration closes: its id joins the displayed list of the mode, the
     * offer id becomes 0 and its start now. The caller rebuilds the offers bar, then starts a pass.
     */
    static bool UpdateSeasonGirlOffer(StateManager& stateManager, const Data::DataManager& dataManager);
};

}  // namespace Managers
