/** @file OffersService.h The root controller's side of the offers: passes, their throttle and the timers. */
#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "economy/TrendEconomy.h"
#include "model/DateTime.h"
#include "store/OfferServices.h"
#include "store/OffersBar.h"

namespace Data {
class DataManager;
}
namespace Network {
class NetworkAPI;
}

namespace Managers {

class OffersManager;
class StateManager;

/**
 * What GameManager does around an offers pass: the guard, the OffersManager made on first use, the fit of
 * the main screen to the offers bar, the log of a failed pass; the refresh's frame throttle; and the tick's
 * offer timers, each ended offer starting a pass. Bind before use; the bound services are borrowed. Main
 * thread only.
 */
class OffersService {
public:
    static constexpr float kBottomPaddingWithoutBar = 142;  // design units
    static constexpr float kBottomPaddingWithBar = 350;

    struct Binding {
        const Game::TrendAdapterList* adapters = nullptr;  // the running mode's adapters
        StateManager* stateManager = nullptr;
        const Data::DataManager* dataManager = nullptr;
        IOfferGreeting* popupManager = nullptr;
        Network::NetworkAPI* network = nullptr;
        OfferCallbacks callbacks;  // the five show-offer actions
        /** Shows or hides the bar (alpha, input) and sets the main list's bottom padding. */
        std::function<void(bool barShown, float bottomPadding)> fitMainScreen;
    };

    OffersService();
    ~OffersService();
    OffersService(const OffersService&) = delete;
    OffersService& operator=(const OffersService&) = delete;

    /** Replaces the binding (season start, resumption, event switch); the manager and the bar are kept. */
    void Bind(Binding binding);

    /**
     * One pass, unless the state service is missing or unbound or has no store state in force. A failure
     * inside the pass is logged as an error with its message and ends the pass.
     */
    void StartSpecialOffersIfNeeded(bool forced);
    /** The per-frame refresh: a pass (not forced) when more than 50 frames passed since the last one. */
    bool UpdateOffersIfDue(int frame);
    /**
     * The tick's chain, advert and sale timers, in that order, each ended offer starting a pass. Returns the
     * sale countdown for the top bar while a sale runs.
     */
    std::optional<Data::DateTime::Duration> UpdateOfferTimers();
    /** The tick's last step: a season-girl offer that ran out closes, the bar is rebuilt, then a pass. */
    void UpdateSeasonGirlOfferTimer();
    /** Rebuilds the bar with the bound show-offer actions. */
    void SetupOffersBar(bool forced = false);

    OffersBar& offersBar() { return _offersBar; }
    /** None until the first pass. */
    const OffersManager* offersManager() const { return _offersManager.get(); }

private:
    bool Ready() const;

    Binding _binding;
    OffersBar _offersBar;
    std::unique_ptr<OffersManager> _offersManager;
    int _minFramesToUpdateOffers = 50;
    int _lastOffersUpdateFrames = -50;
};

}  // namespace Managers
