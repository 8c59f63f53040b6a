/** @file StoreState.h Store and offer progress of the season or of an event, and the offer state records. */
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "model/DateTime.h"
#include "model/content/Reward.h"
#include "model/json/JsonFwd.h"

namespace Data {

/** A card offered in the store and how many of it were bought. */
struct CardOfferState {
    int CardId = 0;
    uint32_t AlreadyBought = 0;

    CardOfferState() = default;
    explicit CardOfferState(int cardId) : CardId(cardId) {}

    static const Json::FieldList<CardOfferState>& JsonFields();
};

/** A running special offer. */
struct SpecialOfferState {
    int OfferId = 0;
    DateTime StartDate;

    static const Json::FieldList<SpecialOfferState>& JsonFields();
};

/** The advert offer shown now. */
struct AdvOfferState {
    int OfferId = 0;
    DateTime StartDate;
    bool Bought = false;

    static const Json::FieldList<AdvOfferState>& JsonFields();
};

/** An automate offer; held in memory only, never saved. */
struct AutomateOffer {
    int StoreOfferId = 0;
    int GirlId = 0;
    int CardsCount = 0;
    int MartinisCount = 0;
};

/** How often an advert offer of the messenger was taken, and when last. */
struct OfferCooldownCache {
    int OfferCount = 0;  // the energy or slot count of the offer: the entry's key
    DateTime OfferBoughtDate;

    static const Json::FieldList<OfferCooldownCache>& JsonFields();
};

/**
 * Store and offer progress: one in GameState for the season, one in EventState for an event. AutomateOffer
 * and GirlToBuyOffer describe what is on screen and are not saved: a state read back has neither.
 */
struct StoreState {
    std::vector<CardOfferState> CardOffers;            // the card offers of the store now
    DateTime CardOffersStartDate;                      // when the current card offers were drawn
    DateTime FreeChestOpenedDate;                      // when the free safe was last opened
    std::optional<Data::AutomateOffer> AutomateOffer;  // not saved
    int GirlToBuyOffer = 0;                            // not saved: the girl of the new-girl offer shown now
    DateTime StartedSeasonGirlOffer;                   // when the running season girl offer started
    int SeasonGirlOfferId = 0;                         // the running season girl offer, 0 when none
    DateTime SkipForAdsDate;                           // last time skip taken for an advert
    std::optional<AdvOfferState> AdvOffer;             // the advert offer now
    std::optional<DateTime> LastBoughtAdvOffer;        // when an advert offer was last taken
    int NewGirlOfferId = 0;                            // carried in the file; no rule reads it
    std::optional<DateTime> SaleOfferStartDate;        // when the running hard-currency sale started
    int SaleOfferId = 0;
    int TrendOfferId = 0;
    std::optional<std::vector<Reward>>
        SavedRewards;  // boosters and time skips kept for later; absent at first
    std::optional<DateTime> ChainOfferStart;
    std::optional<DateTime> ChainOfferEnd;
    int ActiveChainOfferId = 0;
    int LastChainOfferId = 0;
    bool ChainOfferFailed = false;  // the chain offer ran out or was taken; cleared after the chain cooldown

    static const Json::FieldList<StoreState>& JsonFields();
};

}  // namespace Data
