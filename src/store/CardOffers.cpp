/*
 * Draws a small random set of cards the player already owns, prices them and sells them copy by
 * copy, and decides which store button the top bar shows. UpdateCardOffersIfNeeded drives it: it
 * works out the buttons, then calls GenerateCardOffers unless the last draw is still cooling down.
 * The draw writes the offers and their start date into the store state in force, which
 * PriceOfNextCard and BuyCardOffer read back. Each purchase raises an offer's AlreadyBought count,
 * and the next price is computed from that count.
 */
#include "store/CardOffers.h"

#include <algorithm>
#include <limits>

#include "backend/NetworkAPI.h"
#include "model/DateUtils.h"
#include "model/service/StateManager.h"
#include "model/store/DataManager.h"
#include "platform/core/Random.h"
#include "store/StoreInForce.h"

namespace Managers {

namespace {

constexpr size_t kOffersCount = 3;

// Clamps before the cast: 3000000000 becomes 2147483647 instead of a negative cooldown.
int CooldownSeconds(uint32_t seconds) {
    return static_cast<int>(std::min<uint32_t>(seconds, std::numeric_limits<int>::max()));
}

// Duplicates alone are enough: a card at level 0 with 2 duplicates counts as owned.
bool Owned(uint32_t level, uint32_t duplicates) {
    return level > 0 || duplicates > 0;
}

}  // namespace

// The network, save and updateTrends may be empty, and each is tested before use. The state and
// data managers are held by reference and must outlive this object.
CardOffers::CardOffers(StateManager& stateManager, const Data::DataManager& dataManager,
                       Network::NetworkAPI* network, std::function<void(bool)> save,
                       std::function<void()> updateTrends, Shuffle shuffle)
    : _stateManager(stateManager),
      _dataManager(dataManager),
      _network(network),
      _save(std::move(save)),
      _updateTrends(std::move(updateTrends)),
      _shuffle(shuffle ? std::move(shuffle) : Shuffle(&CardOffers::ShuffleInPlace)) {}

void CardOffers::ShuffleInPlace(std::vector<int>& ids) {
    // With three ids, index 2 is swapped with one of 0 to 2, then index 1 with one of 0 to 1. An
    // element may be swapped with itself, and an empty or single-element list is left as it is.
    for (size_t n = ids.size(); n > 1; --n) {
        const auto k = static_cast<size_t>(Engine::Random::Installed().Next(n));
        std::swap(ids[n - 1], ids[k]);
    }
}

std::optional<TopBarOfferButtons> CardOffers::UpdateCardOffersIfNeeded() {
    if (!_stateManager.IsBound()) return std::nullopt;
    // Stays empty without a store state. The draw below can create that state, so the buttons are
    // then decided on the next call.
    std::optional<TopBarOfferButtons> buttons;
    if (const Data::StoreState* store = _stateManager.StoreState()) {
        const Data::GameState& state = _stateManager.State();
        const Data::StoreSettings& settings = StoreSettingsInForce(_stateManager, _dataManager);
        buttons.emplace();
        const bool coolingDown = Data::DateUtils::IsDateLessWithCooldown(
            store->FreeChestOpenedDate, CooldownSeconds(settings.FreeChestCooldown), true);
        // The sale button is considered only while the free safe cannot be offered, so the two are
        // never shown together. If no sale is found either, both stay hidden.
        if (coolingDown || state.isStoreLocked) {
            // The sale id comes from the season's own store state, even when the settings in force
            // are an event's.
            const Data::SaleOffer* sale =
                state.StoreState ? FindSaleOffer(_dataManager.StoreSettings(), state.StoreState->SaleOfferId)
                                 : nullptr;
            if (sale != nullptr) {
                buttons->saleShown = true;
                buttons->saleTitle = sale->Type == Data::SaleOfferType::MultiplyX2 ? "x2" : "-50%";
            }
        } else {
            buttons->freeSafeShown = true;
            buttons->pulse = true;
        }
        if (Data::DateUtils::IsDateLessWithCooldown(store->CardOffersStartDate,
                                                    CooldownSeconds(settings.CardsOffersCooldown), true)) {
            return buttons;
        }
    }
    GenerateCardOffers();
    return buttons;
}

// The early returns leave the old offers and their start date untouched, so a later tick tries
// again.
void CardOffers::GenerateCardOffers() {
    if (_dataManager.Seasons().empty() || !_stateManager.IsBound()) return;
    Data::GameState& state = _stateManager.State();
    if (state.currentSeason == 0) return;
    const Data::Season* season = SeasonInForce(_stateManager, _dataManager);
    if (season == nullptr) return;

    std::vector<int> ids;
    for (const Data::TrendSeason& trend : season->trends) {
        const Data::BaseTrendState* cards = _stateManager.Trend(trend.trendId);
        if (cards != nullptr && Owned(cards->Level, cards->DuplicatesCount)) ids.push_back(trend.trendId);
    }
    std::vector<int> girlIds;
    // Girls are collected in a separate list so that this loop walks trend ids only. Girls of
    // trends the player does not own are never considered.
    for (size_t i = 0, trends = ids.size(); i < trends; ++i) {
        const Data::BaseTrend* trend = _dataManager.Trend(ids[i]);
        if (trend == nullptr) continue;
        for (int girlId : trend->GirlIds) {
            // A girl listed in two trends is added once; otherwise she would have double the
            // chance and could fill two offers.
            if (Contains(std::span<const int>(girlIds), girlId)) continue;
            const Data::BaseGirlState* cards = state.GetGirlById(girlId);
            if (cards != nullptr && Owned(cards->Level, cards->DuplicatesCount)) girlIds.push_back(girlId);
        }
    }
    ids.insert(ids.end(), girlIds.begin(), girlIds.end());
    // Shuffled before the cut, so trends and girls compete for the same places: of 7 ids, the
    // first 3 after the shuffle remain. With fewer than 3, all are offered.
    _shuffle(ids);
    if (ids.size() > kOffersCount) ids.resize(kOffersCount);

    if (_stateManager.StoreState() == nullptr) _stateManager.SetStoreState(Data::StoreState{});
    Data::StoreState* store = _stateManager.StoreState();
    if (store == nullptr) return;  // event mode without an event state
    // Clearing also discards the old offers' AlreadyBought counts.
    store->CardOffers.clear();
    for (int id : ids) store->CardOffers.emplace_back(id);
    // Stamped even when no card was eligible, so an empty draw also waits out the cooldown.
    store->CardOffersStartDate = Data::DateTime::Now();
    if (_save) _save(false);
}

std::optional<Data::BigInt> CardOffers::PriceOfNextCard(int cardId) const {
    const Data::StoreState* store = _stateManager.StoreState();
    if (store == nullptr) return std::nullopt;
    const auto offer = std::find_if(store->CardOffers.begin(), store->CardOffers.end(),
                                    [cardId](const Data::CardOfferState& o) { return o.CardId == cardId; });
    if (offer == store->CardOffers.end()) return std::nullopt;
    const Data::BaseGirl* girl = _dataManager.Girl(cardId);
    // A card that is not a girl, such as a trend, is priced as Common.
    const Data::Rareness rareness = girl != nullptr ? girl->rareness : Data::Rareness::Common;
    return StoreSettingsInForce(_stateManager, _dataManager).PriceForCard(offer->AlreadyBought, rareness);
}

CardOfferBuy CardOffers::BuyCardOffer(int cardId) {
    Data::StoreState* store = _stateManager.StoreState();
    const std::optional<Data::BigInt> price = PriceOfNextCard(cardId);
    if (store == nullptr || !price) return CardOfferBuy::NotOffered;
    // A balance equal to the price is enough: 100 buys a card costing 100.
    if (*price > _stateManager.Soft()) return CardOfferBuy::TooExpensive;

    const Data::BaseTrend* trend = _dataManager.Trend(cardId);
    const Data::BaseGirl* girl = _dataManager.Girl(cardId);
    _stateManager.DecreaseMartini(static_cast<uint64_t>(*price));
    // Found again: the payment's listeners run before the count grows.
    store = _stateManager.StoreState();
    uint32_t bought = 0;
    if (store != nullptr) {
        const auto offer =
            std::find_if(store->CardOffers.begin(), store->CardOffers.end(),
                         [cardId](const Data::CardOfferState& o) { return o.CardId == cardId; });
        // Holds the count including this copy, so the first purchase gives 1. It stays 0 if the
        // offer disappeared during the payment, and the card is still granted.
        if (offer != store->CardOffers.end()) bought = ++offer->AlreadyBought;
    }

    if (_network != nullptr) {
        const Data::GameState& state = _stateManager.State();
        const int eventId = state.eventState ? _dataManager.EventReadableIndex(state.eventState->EventId) : 0;
        // Sent after the payment and before the grant, so the resources are read with the price
        // already taken.
        _network->LogBuyCard(cardId, girl != nullptr ? "girl" : "studio", bought, *price,
                             _stateManager.inEvent, eventId, state.GetResourcesState(_stateManager.inEvent));
    }
    if (trend != nullptr) _stateManager.IncreaseTrendDuplicates(cardId, 1);
    if (girl != nullptr) _stateManager.IncreaseGirlDuplicates(cardId, 1);
    // Saved after both the payment and the grant, so one save covers the whole purchase.
    if (_save) _save(false);
    if (_updateTrends) _updateTrends();
    return CardOfferBuy::Bought;
}

}  // namespace Managers
