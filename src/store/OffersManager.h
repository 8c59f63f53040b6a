/** @file OffersManager.h The offers pass: which personal offers the player has, written into the state. */
#pragma once

#include "economy/TrendEconomy.h"
#include "store/OfferServices.h"

namespace Data {
class DataManager;
}
namespace Network {
class NetworkAPI;
}

namespace Managers {

class OffersBar;
class StateManager;

/**
 * Runs the eight offer generators in their fixed order (advert, automate, new girl, special, season girl,
 * sale, trend, chain), greets at most one newly offered girl and rebuilds the offers bar. Each generator
 * reads the store settings and writes the store state of the running mode, except the sale, which is always
 * the season's. Draws use the installed random source. The two caches of the greeted and reported girls
 * live only in memory. Main thread only; a pass runs to its end inside the caller.
 */
class OffersManager {
public:
    OffersBar* offersBar = nullptr;  // set by the root controller; none: the bar is not rebuilt

    /**
     * One pass. Does nothing while GameState.currentSeason is 0. `network` may be none (no records).
     * The caller has checked that the state service is bound and has a store state in force.
     * Exceptions of a generator reach the caller, which logs them; the generators already run keep their
     * work.
     */
    void StartSpecialOffersIfNeeded(const Game::TrendAdapterList& adapters, StateManager& stateManager,
                                    const Data::DataManager& dataManager, IOfferGreeting& popupManager,
                                    Network::NetworkAPI* network, const OfferCallbacks& callbacks,
                                    bool forced);

    int CachedAutomateOfferId() const { return _cachedAutomateOfferId; }
    int CachedNewGirlOfferId() const { return _cachedNewGirlOfferId; }

private:
    void GenerateAdvOffer(const Data::DataManager& dataManager, StateManager& stateManager);
    void GenerateAutomateTrendOffer(const Data::DataManager& dataManager, StateManager& stateManager,
                                    Network::NetworkAPI* network, bool& showAutomateOfferTutorial);
    void GenerateNewGirlOffer(const Game::TrendAdapterList& adapters, const Data::DataManager& dataManager,
                              StateManager& stateManager, Network::NetworkAPI* network,
                              bool& showNewGirlTutorial);
    void GenerateSpecialOffer(const Data::DataManager& dataManager, StateManager& stateManager);
    void GenerateSeasonGirlOffer(const Game::TrendAdapterList& adapters, StateManager& stateManager,
                                 const Data::DataManager& dataManager, Network::NetworkAPI* networkApi,
                                 bool& trendForAutomationIsActive, bool showAutomateOfferTutorial,
                                 bool& showSeasonGirlOffer);
    void GenerateSaleOffer(StateManager& stateManager, const Data::DataManager& dataManager);
    void GenerateTrendOffer(StateManager& stateManager, const Data::DataManager& dataManager,
                            Network::NetworkAPI* networkApi, const Game::TrendAdapterList& adapters);
    void GenerateChainOffer(StateManager& stateManager, const Data::DataManager& dataManager);

    int _cachedAutomateOfferId = 0;  // girl of the automate offer last greeted; 0 = none
    int _cachedNewGirlOfferId = 0;   // girl of the new-girl offer last reported; 0 = none
};

}  // namespace Managers
