/** @file StoreSettings.h The store configuration ("store.json", and each event's own store). */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/BigInt.h"
#include "model/content/Enums.h"
#include "model/content/InAppProduct.h"
#include "model/content/Offers.h"
#include "model/content/Reward.h"
#include "model/json/JsonFwd.h"

namespace Data {

/** Packs, prices, cooldowns and every personal offer of the store. Cooldowns and durations are seconds. */
struct StoreSettings {
    std::vector<HardOffer> HardOffers;        // hard-currency packs sold for real money
    std::vector<MartiniOffer> MartinisOffer;  // martini packs sold for hard currency
    float CommonCardsBuyMultiplier = 0;
    float RareCardsBuyMultiplier = 0;
    float EpicCardsBuyMultiplier = 0;
    uint32_t CardsOffersCooldown = 0;  // between two draws of the card offers
    bool DisableTimeSkip = false;
    uint64_t SkipOneHourPrice = 0;  // hard currency
    uint64_t SkipFourHoursPrice = 0;
    uint64_t SkipDayPrice = 0;
    bool CanSkipTimeForAds = false;
    int AdCooldown = 0;                    // between two time skips for an advert
    uint32_t FreeChestCooldown = 0;        // between two openings of the free safe
    uint64_t CommonGirlExchangePrice = 0;  // hard-currency price of a missing common girl card
    uint64_t RareGirlExchangePrice = 0;
    uint64_t EpicGirlExchangePrice = 0;
    uint64_t TrendExchangePrice = 0;
    uint64_t MartiniExchangePrice = 0;
    float CommonGirlPrice = 0;
    float RareGirlPrice = 0;
    float EpicGirlPrice = 0;
    float TrendPrice = 0;
    float MartiniPrice = 0;
    uint32_t SeasonStartGeneratingNewGirlOffers = 0;  // season from which new-girl offers are made
    std::vector<int> AvailableGirlsForGirlsOffer;     // girls that new-girl offers may offer
    std::vector<StoreOffer> StoreOffers;
    std::vector<OfferReward> NewGirlAdditionalRewards;
    std::vector<OfferReward> NewEpicGirlAdditionalRewards;
    std::string CommonGirlOfferId;  // product id of the common new-girl offer
    float CommonGirlOfferPrice = 0;
    std::string RareGirlOfferId;
    float RareGirlOfferPrice = 0;
    std::string EpicGirlOfferId;
    float EpicGirlOfferPrice = 0;
    int NewGirlOfferCondition = 0;  // condition id of the new-girl offers
    std::vector<Data::SeasonGirlOffer> SeasonGirlOffers;
    bool CanBuyFollowersForAds = false;
    int AdvFollowersCooldown = 0;
    int cooldownForSepeedUpTrendForAds = 0;
    bool canSpeedUpTrendForAds = false;
    int speedupDuration = 0;  // length of an advert speed-up
    int speedupSeason = 0;    // season from which the advert speed-up is offered
    std::vector<AdvOffer> AdvOffers;
    int AdvOffersCooldown = 0;
    int AdvOffersSeasonNumber = 0;  // season from which advert offers are made
    std::vector<ChainOffer> ChainOffers;
    std::vector<int> ChainOffersConditions;  // condition ids
    int ChainOffersCooldown = 0;             // after the end of a chain offer before the next
    int StartSeasonOffersForNewGirls = 0;
    std::vector<OfferForNewGirl> OffersForNewGirls;
    int StartSeasonSaleOffers = 0;
    std::vector<SaleOffer> SaleOffers;
    int StartSeasonTrendOffers = 0;
    std::vector<TrendOffer> TrendOffers;
    std::vector<MultiplyIncomeOffer> MultiplyIncomeOffers;  // income boosters

    /**
     * One product per id, in this order: every hard pack, every store offer, every season girl offer, for
     * every sale its packs' ids then its packs' non-empty former ids, every trend offer, the common, epic and
     * rare new-girl offer ids (whatever their values), every chain offer. Repeats are kept.
     */
    std::vector<InAppProduct> GetAllInAppProducts() const;

    /** The first season girl offer with that id, or none. */
    const Data::SeasonGirlOffer* SeasonGirlOffer(int offerId) const;

    /** Price of the next card of a card offer; defined with the other formulas in model/formulas/. */
    BigInt PriceForCard(uint32_t alreadyBought, Rareness rareness) const;

    static const Json::FieldList<StoreSettings>& JsonFields();
};

}  // namespace Data
