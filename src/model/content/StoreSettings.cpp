/** @file StoreSettings.cpp JSON mapping and the product and offer look-ups of the store settings. */
#include "model/content/StoreSettings.h"

#include "model/json/Json.h"

namespace Data {

// Collects the store's product ids into one list, finds a season girl offer by its id, and maps
// the settings to JSON. The first two only read lists held by the settings, so their results
// reflect the content at the time of the call. The product list is built anew each time and
// belongs to the caller, whereas the look-up returns a pointer into the settings themselves.
std::vector<InAppProduct> StoreSettings::GetAllInAppProducts() const {
    std::vector<InAppProduct> products;
    for (const HardOffer& offer : HardOffers) products.emplace_back(offer.ProductId);
    for (const StoreOffer& offer : StoreOffers) products.emplace_back(offer.ProductId);
    // The type needs its Data:: prefix because, inside this class, the plain name SeasonGirlOffer
    // finds the member function instead.
    for (const Data::SeasonGirlOffer& offer : SeasonGirlOffers) products.emplace_back(offer.ProductId);
    for (const SaleOffer& sale : SaleOffers) {
        for (const HardOffer& offer : sale.HardOffers) products.emplace_back(offer.ProductId);
        // A second pass over the same packs, so that one sale's current ids all come before its
        // former ones. Packs "a" (formerly "x") and "b" (no former id) give "a", "b", "x"; a
        // single loop would give "a", "x", "b".
        for (const HardOffer& offer : sale.HardOffers) {
            if (!offer.OldProductId.empty()) products.emplace_back(offer.OldProductId);
        }
    }
    for (const TrendOffer& offer : TrendOffers) products.emplace_back(offer.ProductId);
    // These three are single ids, not lists, and are added without a condition, so the result
    // holds at least 3 entries even when the offer lists are empty. Epic comes before rare here,
    // although the members are declared the other way round.
    products.emplace_back(CommonGirlOfferId);
    products.emplace_back(EpicGirlOfferId);
    products.emplace_back(RareGirlOfferId);
    for (const ChainOffer& offer : ChainOffers) products.emplace_back(offer.ProductId);
    return products;
}

// Scans the list from the front, so with duplicate ids the earlier entry wins. The pointer refers
// to an element of SeasonGirlOffers: it must not be used after that vector is changed or the
// settings are destroyed. Callers have to handle nullptr, which is the result for an unknown id or
// an empty list.
const Data::SeasonGirlOffer* StoreSettings::SeasonGirlOffer(int offerId) const {
    for (const Data::SeasonGirlOffer& offer : SeasonGirlOffers) {
        if (offer.Id == offerId) return &offer;
    }
    return nullptr;
}

// Each entry ties one key to one member, and the template accepts members of different types, from
// plain numbers to lists of offers. A new setting needs both a member in the header and an entry
// here; with the member alone it keeps its default whatever the JSON says. Key spelling must match
// the content, including the keys that begin in lower case, such as "speedupDuration".
const Json::FieldList<StoreSettings>& StoreSettings::JsonFields() {
    using R = StoreSettings;
    static const auto fields =
        Json::FieldList<R>()
            .Add("HardOffers", &R::HardOffers)
            .Add("MartinisOffer", &R::MartinisOffer)
            .Add("CommonCardsBuyMultiplier", &R::CommonCardsBuyMultiplier)
            .Add("RareCardsBuyMultiplier", &R::RareCardsBuyMultiplier)
            .Add("EpicCardsBuyMultiplier", &R::EpicCardsBuyMultiplier)
            .Add("CardsOffersCooldown", &R::CardsOffersCooldown)
            .Add("DisableTimeSkip", &R::DisableTimeSkip)
            .Add("SkipOneHourPrice", &R::SkipOneHourPrice)
            .Add("SkipFourHoursPrice", &R::SkipFourHoursPrice)
            .Add("SkipDayPrice", &R::SkipDayPrice)
            .Add("CanSkipTimeForAds", &R::CanSkipTimeForAds)
            .Add("AdCooldown", &R::AdCooldown)
            .Add("FreeChestCooldown", &R::FreeChestCooldown)
            .Add("CommonGirlExchangePrice", &R::CommonGirlExchangePrice)
            .Add("RareGirlExchangePrice", &R::RareGirlExchangePrice)
            .Add("EpicGirlExchangePrice", &R::EpicGirlExchangePrice)
            .Add("TrendExchangePrice", &R::TrendExchangePrice)
            .Add("MartiniExchangePrice", &R::MartiniExchangePrice)
            .Add("CommonGirlPrice", &R::CommonGirlPrice)
            .Add("RareGirlPrice", &R::RareGirlPrice)
            .Add("EpicGirlPrice", &R::EpicGirlPrice)
            .Add("TrendPrice", &R::TrendPrice)
            .Add("MartiniPrice", &R::MartiniPrice)
            .Add("SeasonStartGeneratingNewGirlOffers", &R::SeasonStartGeneratingNewGirlOffers)
            .Add("AvailableGirlsForGirlsOffer", &R::AvailableGirlsForGirlsOffer)
            .Add("StoreOffers", &R::StoreOffers)
            .Add("NewGirlAdditionalRewards", &R::NewGirlAdditionalRewards)
            .Add("NewEpicGirlAdditionalRewards", &R::NewEpicGirlAdditionalRewards)
            .Add("CommonGirlOfferId", &R::CommonGirlOfferId)
            .Add("CommonGirlOfferPrice", &R::CommonGirlOfferPrice)
            .Add("RareGirlOfferId", &R::RareGirlOfferId)
            .Add("RareGirlOfferPrice", &R::RareGirlOfferPrice)
            .Add("EpicGirlOfferId", &R::EpicGirlOfferId)
            .Add("EpicGirlOfferPrice", &R::EpicGirlOfferPrice)
            .Add("NewGirlOfferCondition", &R::NewGirlOfferCondition)
            .Add("SeasonGirlOffers", &R::SeasonGirlOffers)
            .Add("CanBuyFollowersForAds", &R::CanBuyFollowersForAds)
            .Add("AdvFollowersCooldown", &R::AdvFollowersCooldown)
            .Add("cooldownForSepeedUpTrendForAds", &R::cooldownForSepeedUpTrendForAds)
            .Add("canSpeedUpTrendForAds", &R::canSpeedUpTrendForAds)
            .Add("speedupDuration", &R::speedupDuration)
            .Add("speedupSeason", &R::speedupSeason)
            .Add("AdvOffers", &R::AdvOffers)
            .Add("AdvOffersCooldown", &R::AdvOffersCooldown)
            .Add("AdvOffersSeasonNumber", &R::AdvOffersSeasonNumber)
            .Add("ChainOffers", &R::ChainOffers)
            .Add("ChainOffersConditions", &R::ChainOffersConditions)
            .Add("ChainOffersCooldown", &R::ChainOffersCooldown)
            .Add("StartSeasonOffersForNewGirls", &R::StartSeasonOffersForNewGirls)
            .Add("OffersForNewGirls", &R::OffersForNewGirls)
            .Add("StartSeasonSaleOffers", &R::StartSeasonSaleOffers)
            .Add("SaleOffers", &R::SaleOffers)
            .Add("StartSeasonTrendOffers", &R::StartSeasonTrendOffers)
            .Add("TrendOffers", &R::TrendOffers)
            .Add("MultiplyIncomeOffers", &R::MultiplyIncomeOffers);
    return fields;
}

}  // namespace Data
