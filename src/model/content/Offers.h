/** @file Offers.h The offer records of the store settings and "specialOffers.json". */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "model/BigInt.h"
#include "model/content/Enums.h"
#include "model/content/Reward.h"
#include "model/json/JsonFwd.h"

// Prices of real-money products are floats in the store's currency; martini and hard prices are whole
// numbers.

namespace Data {

/** A hard-currency pack sold for real money. */
struct HardOffer {
    std::string ProductId;     // in-app product id
    std::string OldProductId;  // product id of the former pack, kept on sale
    std::string BasePrice;     // price shown before the store's price is known
    float OldPrice = 0;
    uint64_t Count = 0;     // hard currency given
    uint64_t OldCount = 0;  // amount of the former pack
    std::string Icon;

    static const Json::FieldList<HardOffer>& JsonFields();
};

/** A martini pack sold for hard currency. */
struct MartiniOffer {
    uint64_t HardNeeded = 0;
    uint64_t MartinisCount = 0;
    std::string Icon;

    static const Json::FieldList<MartiniOffer>& JsonFields();
};

/** A real-money store offer. */
struct StoreOffer {
    int Id = 0;
    float Price = 0;
    std::string ProductId;
    std::vector<OfferReward> AdditionalRewards;
    int MinimalMartinisCount = 0;

    static const Json::FieldList<StoreOffer>& JsonFields();
};

/** A season girl offer. */
struct SeasonGirlOffer {
    int Id = 0;
    std::string ProductId;
    std::string Name;
    float Price = 0;
    int GirlId = 0;
    int GirlCardsAmount = 0;
    int UnlockCondition = 0;  // condition id
    int Duration = 0;         // seconds
    std::vector<OfferReward> AdditionalRewards;
    std::string StartOfferMessage;
    std::string Title;
    std::string Subtitle;
    std::string UnderCardTitle;
    std::string ForegroundImage;
    std::string BackgroundImage;

    static const Json::FieldList<SeasonGirlOffer>& JsonFields();
};

/** An offer taken for a rewarded advert. */
struct AdvOffer {
    int Id = 0;
    int Duration = 0;  // seconds
    OfferReward Reward;

    static const Json::FieldList<AdvOffer>& JsonFields();
};

/** One offer of the chain of offers. */
struct ChainOffer {
    int Id = 0;
    int Duration = 0;  // seconds
    std::string ProductId;
    OfferReward Reward;
    std::string Title;
    std::string Subtitle;
    std::string BadgeTitle;
    std::string BadgeSubtitle;
    float Price = 0;
    std::string Icon;
    std::string BackgroundImage;
    std::optional<std::string> Bundle;  // absent: "base"

    static const Json::FieldList<ChainOffer>& JsonFields();
};

/** An offer for a new girl. */
struct OfferForNewGirl {
    int Id = 0;
    int GirlId = 0;
    std::vector<int> Conditions;  // condition ids
    float Price = 0;
    std::string ProductId;
    std::vector<OfferReward> Rewards;
    std::string Title;
    std::string Subtitle;
    std::string UnderCardTitle;
    std::string ForegroundImage;
    std::string BackgroundImage;

    static const Json::FieldList<OfferForNewGirl>& JsonFields();
};

/** A hard-currency sale. */
struct SaleOffer {
    int Id = 0;
    SaleOfferType Type = SaleOfferType::Discount50Percent;
    std::vector<int> Conditions;        // condition ids
    int Duration = 0;                   // seconds
    std::vector<HardOffer> HardOffers;  // the packs on sale

    static const Json::FieldList<SaleOffer>& JsonFields();
};

/** A trend offer. */
struct TrendOffer {
    int Id = 0;
    int TrendId = 0;
    int GirlId = 0;
    std::string ProductId;
    float Price = 0;
    std::vector<OfferReward> Rewards;
    std::vector<int> Conditions;  // condition ids
    std::string Title;
    std::string Subtitle;
    std::string BadgeTitle;
    std::string BackgroundImage;
    std::optional<std::string> Bundle;  // absent: "base"
    bool DisplayAsGirlOffer = false;  // shown as a girl offer

    static const Json::FieldList<TrendOffer>& JsonFields();
};

/** An income booster sold in the store. */
struct MultiplyIncomeOffer {
    int Id = 0;
    int Multiplier = 0;  // income multiplier
    int Price = 0;
    int Duration = 0;  // seconds
    std::string Icon;
    std::optional<std::string> Bundle;  // absent: "base"

    static const Json::FieldList<MultiplyIncomeOffer>& JsonFields();
};

/** A special offer ("specialOffers.json", and each event's own). */
struct SpecialOffer {
    int Id = 0;
    bool DisplayOnMain = false;
    std::string BaseCost;      // price shown before the store's price is known
    int Duration = 0;          // seconds
    int StartConditionId = 0;  // condition id
    std::vector<OfferReward> Rewards;
    std::string ProductId;
    std::string Icon;
    std::string BackgroundImage;
    BigInt Amount = 0;
    std::string Name;
    std::string BadgeText;

    static const Json::FieldList<SpecialOffer>& JsonFields();
};

}  // namespace Data
