/** @file CardOffers.h The store's card offers and the top bar's free-safe and sale buttons. */
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "model/BigInt.h"

namespace Data {
class DataManager;
}
namespace Network {
class NetworkAPI;
}

namespace Managers {

class StateManager;

/** What the tick's card-offer step asks of the top bar. */
struct TopBarOfferButtons {
    bool freeSafeShown = false;  // the free safe is ready and the store unlocked
    bool pulse = false;          // the free-safe button pulses (exactly while it is shown)
    bool saleShown = false;      // a sale named by the season's SaleOfferId exists
    std::string saleTitle;       // "x2" or "-50%"
};

/** Outcome of buying one card of a card offer. */
enum class CardOfferBuy { Bought, TooExpensive, NotOffered };

/**
 * Up to three cards of owned girls and trends, sold one copy at a time for the soft currency of the running
 * mode at a price rising with each copy, drawn again every CardsOffersCooldown seconds. Season and event
 * keep their own offers in their own store states. Main thread only.
 */
class CardOffers {
public:
    using Shuffle = std::function<void(std::vector<int>&)>;

    /** `shuffle` none: the in-place shuffle of the installed random source. `save` asks for a save. */
    CardOffers(StateManager& stateManager, const Data::DataManager& dataManager, Network::NetworkAPI* network,
               std::function<void(bool forced)> save, std::function<void()> updateTrends,
               Shuffle shuffle = {});

    /**
     * The tick's step: decides the top bar's two buttons (none without a store state in force) and draws
     * new offers once the cooldown since the last draw has run out, or when the store state is missing.
     */
    std::optional<TopBarOfferButtons> UpdateCardOffersIfNeeded();
    /** Draws up to three offers among the owned trends of the season in force and their owned girls. */
    void GenerateCardOffers();
    /** The price of the next copy of an offered card; none when the card is not offered. */
    std::optional<Data::BigInt> PriceOfNextCard(int cardId) const;
    /**
     * Buys one copy: pays the price in the mode's soft currency, counts it, sends "buy_card" (or its event
     * form), grants the card, saves and refreshes. Too expensive or not offered: nothing changes.
     */
    CardOfferBuy BuyCardOffer(int cardId);

    /** From the last element down, each swapped with one at a random index up to it. */
    static void ShuffleInPlace(std::vector<int>& ids);

private:
    StateManager& _stateManager;
    const Data::DataManager& _dataManager;
    Network::NetworkAPI* _network;
    std::function<void(bool)> _save;
    std::function<void()> _updateTrends;
    Shuffle _shuffle;
};

}  // namespace Managers
