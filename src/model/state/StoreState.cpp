/** @file StoreState.cpp JSON mappings of the store state and the offer state records. */
#include "model/state/StoreState.h"

#include "model/json/Json.h"

namespace Data {

// The bought mark is stored with the card's id in one record, so the two stay paired whatever
// position the offer has in its list.
const Json::FieldList<CardOfferState>& CardOfferState::JsonFields() {
    static const auto fields = Json::FieldList<CardOfferState>()
                                   .Add("CardId", &CardOfferState::CardId)
                                   .Add("AlreadyBought", &CardOfferState::AlreadyBought);
    return fields;
}

// Used for the season's specialOffers list. Only the id and the start time are stored; no end time
// is kept, so the offer's length has to come from somewhere other than this record.
const Json::FieldList<SpecialOfferState>& SpecialOfferState::JsonFields() {
    static const auto fields = Json::FieldList<SpecialOfferState>()
                                   .Add("OfferId", &SpecialOfferState::OfferId)
                                   .Add("StartDate", &SpecialOfferState::StartDate);
    return fields;
}

// The first two keys are the same as in SpecialOfferState, but the lists are independent: a key
// added to one record does not appear in the other.
const Json::FieldList<AdvOfferState>& AdvOfferState::JsonFields() {
    static const auto fields = Json::FieldList<AdvOfferState>()
                                   .Add("OfferId", &AdvOfferState::OfferId)
                                   .Add("StartDate", &AdvOfferState::StartDate)
                                   .Add("Bought", &AdvOfferState::Bought);
    return fields;
}

// Pairs a count with the date of a purchase. The messenger's EnergyAdsCache and MemoryAdsCache are
// lists of this record, so its keys appear in the messenger's part of the save as well as being
// defined with the store's.
const Json::FieldList<OfferCooldownCache>& OfferCooldownCache::JsonFields() {
    static const auto fields = Json::FieldList<OfferCooldownCache>()
                                   .Add("OfferCount", &OfferCooldownCache::OfferCount)
                                   .Add("OfferBoughtDate", &OfferCooldownCache::OfferBoughtDate);
    return fields;
}

// The store section of the save, which GameState holds as an optional value until a season starts.
// A new member is saved only once it also has an Add line here; without one it compiles but falls
// back to its default after a reload. Each key goes with the member named beside it, and two
// members of the same type could be swapped without the compiler noticing.
const Json::FieldList<StoreState>& StoreState::JsonFields() {
    // AutomateOffer and GirlToBuyOffer are not stored: they have no key, so a read ignores them too.
    static const auto fields = Json::FieldList<StoreState>()
                                   .Add("CardOffers", &StoreState::CardOffers)
                                   .Add("CardOffersStartDate", &StoreState::CardOffersStartDate)
                                   .Add("FreeChestOpenedDate", &StoreState::FreeChestOpenedDate)
                                   .Add("StartedSeasonGirlOffer", &StoreState::StartedSeasonGirlOffer)
                                   .Add("SeasonGirlOfferId", &StoreState::SeasonGirlOfferId)
                                   .Add("SkipForAdsDate", &StoreState::SkipForAdsDate)
                                   .Add("AdvOffer", &StoreState::AdvOffer)
                                   .Add("LastBoughtAdvOffer", &StoreState::LastBoughtAdvOffer)
                                   .Add("NewGirlOfferId", &StoreState::NewGirlOfferId)
                                   .Add("SaleOfferStartDate", &StoreState::SaleOfferStartDate)
                                   .Add("SaleOfferId", &StoreState::SaleOfferId)
                                   .Add("TrendOfferId", &StoreState::TrendOfferId)
                                   .Add("SavedRewards", &StoreState::SavedRewards)
                                   .Add("ChainOfferStart", &StoreState::ChainOfferStart)
                                   .Add("ChainOfferEnd", &StoreState::ChainOfferEnd)
                                   .Add("ActiveChainOfferId", &StoreState::ActiveChainOfferId)
                                   .Add("LastChainOfferId", &StoreState::LastChainOfferId)
                                   .Add("ChainOfferFailed", &StoreState::ChainOfferFailed);
    // The reference stays valid after the call because `fields` is static; a plain local would
    // leave the caller with a dangling one.
    return fields;
}

}  // namespace Data
