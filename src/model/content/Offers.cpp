/** @file Offers.cpp JSON mappings of the offer records. */
#include "model/content/Offers.h"

#include "model/json/Json.h"

namespace Data {

// Ties the offer records to their JSON keys. Each function builds its list in a function-local
// static on the first call and hands out a reference to that one list, which lasts until the
// program's static objects are destroyed. The lists are const and hold member pointers rather than
// values, so they are shared by all objects of a type. Records nest: a sale carries a vector of
// hard-currency packs, and several offers carry reward records declared elsewhere.
const Json::FieldList<HardOffer>& HardOffer::JsonFields() {
    using R = HardOffer;
    // BasePrice is text while OldPrice is a float, so the two cannot be compared or subtracted
    // without parsing the first.
    static const auto fields = Json::FieldList<R>()
                                   .Add("ProductId", &R::ProductId)
                                   .Add("OldProductId", &R::OldProductId)
                                   .Add("BasePrice", &R::BasePrice)
                                   .Add("OldPrice", &R::OldPrice)
                                   .Add("Count", &R::Count)
                                   .Add("OldCount", &R::OldCount)
                                   .Add("Icon", &R::Icon);
    return fields;
}

const Json::FieldList<MartiniOffer>& MartiniOffer::JsonFields() {
    using R = MartiniOffer;
    // Both amounts are unsigned 64-bit values. Subtracting a larger one from a smaller one wraps
    // round instead of going negative: 5 minus 6 gives 18446744073709551615.
    static const auto fields = Json::FieldList<R>()
                                   .Add("HardNeeded", &R::HardNeeded)
                                   .Add("MartinisCount", &R::MartinisCount)
                                   .Add("Icon", &R::Icon);
    return fields;
}

const Json::FieldList<StoreOffer>& StoreOffer::JsonFields() {
    using R = StoreOffer;
    // MinimalMartinisCount is a signed int, whereas MartiniOffer::MartinisCount is unsigned
    // 64-bit. In a direct comparison of the two the int is converted first, so a value of -1 would
    // count as the largest possible number.
    static const auto fields = Json::FieldList<R>()
                                   .Add("Id", &R::Id)
                                   .Add("Price", &R::Price)
                                   .Add("ProductId", &R::ProductId)
                                   .Add("AdditionalRewards", &R::AdditionalRewards)
                                   .Add("MinimalMartinisCount", &R::MinimalMartinisCount);
    return fields;
}

const Json::FieldList<SeasonGirlOffer>& SeasonGirlOffer::JsonFields() {
    using R = SeasonGirlOffer;
    // UnlockCondition is one condition id, not a list as in the Conditions key of the new-girl,
    // sale and trend offers. The girl cards have their own pair of fields, GirlId and
    // GirlCardsAmount, apart from the AdditionalRewards list.
    static const auto fields = Json::FieldList<R>()
                                   .Add("Id", &R::Id)
                                   .Add("ProductId", &R::ProductId)
                                   .Add("Name", &R::Name)
                                   .Add("Price", &R::Price)
                                   .Add("GirlId", &R::GirlId)
                                   .Add("GirlCardsAmount", &R::GirlCardsAmount)
                                   .Add("UnlockCondition", &R::UnlockCondition)
                                   .Add("Duration", &R::Duration)
                                   .Add("AdditionalRewards", &R::AdditionalRewards)
                                   .Add("StartOfferMessage", &R::StartOfferMessage)
                                   .Add("Title", &R::Title)
                                   .Add("Subtitle", &R::Subtitle)
                                   .Add("UnderCardTitle", &R::UnderCardTitle)
                                   .Add("ForegroundImage", &R::ForegroundImage)
                                   .Add("BackgroundImage", &R::BackgroundImage);
    return fields;
}

const Json::FieldList<AdvOffer>& AdvOffer::JsonFields() {
    using R = AdvOffer;
    // The key is the singular Reward and maps one OfferReward object, not an array. Records that
    // grant several use Rewards or AdditionalRewards, so the key cannot be carried over from one
    // offer type to another.
    static const auto fields =
        Json::FieldList<R>().Add("Id", &R::Id).Add("Duration", &R::Duration).Add("Reward", &R::Reward);
    return fields;
}

const Json::FieldList<ChainOffer>& ChainOffer::JsonFields() {
    using R = ChainOffer;
    // As in AdvOffer, Reward is a single object. Bundle is a std::optional, which keeps an absent
    // name distinct from an empty string; code that needs the bundle has to supply the fallback
    // itself, since the member starts without a value.
    static const auto fields = Json::FieldList<R>()
                                   .Add("Id", &R::Id)
                                   .Add("Duration", &R::Duration)
                                   .Add("ProductId", &R::ProductId)
                                   .Add("Reward", &R::Reward)
                                   .Add("Title", &R::Title)
                                   .Add("Subtitle", &R::Subtitle)
                                   .Add("BadgeTitle", &R::BadgeTitle)
                                   .Add("BadgeSubtitle", &R::BadgeSubtitle)
                                   .Add("Price", &R::Price)
                                   .Add("Icon", &R::Icon)
                                   .Add("BackgroundImage", &R::BackgroundImage)
                                   .Add("Bundle", &R::Bundle);
    return fields;
}

const Json::FieldList<OfferForNewGirl>& OfferForNewGirl::JsonFields() {
    using R = OfferForNewGirl;
    // GirlId sits beside the Rewards list and is not derived from it here; nothing in this mapping
    // checks that the two agree.
    static const auto fields = Json::FieldList<R>()
                                   .Add("Id", &R::Id)
                                   .Add("GirlId", &R::GirlId)
                                   .Add("Conditions", &R::Conditions)
                                   .Add("Price", &R::Price)
                                   .Add("ProductId", &R::ProductId)
                                   .Add("Rewards", &R::Rewards)
                                   .Add("Title", &R::Title)
                                   .Add("Subtitle", &R::Subtitle)
                                   .Add("UnderCardTitle", &R::UnderCardTitle)
                                   .Add("ForegroundImage", &R::ForegroundImage)
                                   .Add("BackgroundImage", &R::BackgroundImage);
    return fields;
}

const Json::FieldList<SaleOffer>& SaleOffer::JsonFields() {
    using R = SaleOffer;
    // HardOffers nests whole HardOffer records, so a change to the keys of HardOffer also changes
    // the format of every sale. Type is an enum that starts as Discount50Percent, which means a
    // default-built sale already looks like a real kind of sale and cannot be recognised as unset
    // by its type.
    static const auto fields = Json::FieldList<R>()
                                   .Add("Id", &R::Id)
                                   .Add("Type", &R::Type)
                                   .Add("Conditions", &R::Conditions)
                                   .Add("Duration", &R::Duration)
                                   .Add("HardOffers", &R::HardOffers);
    return fields;
}

const Json::FieldList<TrendOffer>& TrendOffer::JsonFields() {
    using R = TrendOffer;
    // TrendId and GirlId are both plain ints, so the compiler would not notice if their member
    // pointers were swapped; the key and the member have to be matched by eye. The same holds for
    // the text fields from Title to BackgroundImage.
    static const auto fields = Json::FieldList<R>()
                                   .Add("Id", &R::Id)
                                   .Add("TrendId", &R::TrendId)
                                   .Add("GirlId", &R::GirlId)
                                   .Add("ProductId", &R::ProductId)
                                   .Add("Price", &R::Price)
                                   .Add("Rewards", &R::Rewards)
                                   .Add("Conditions", &R::Conditions)
                                   .Add("Title", &R::Title)
                                   .Add("Subtitle", &R::Subtitle)
                                   .Add("BadgeTitle", &R::BadgeTitle)
                                   .Add("BackgroundImage", &R::BackgroundImage)
                                   .Add("Bundle", &R::Bundle)
                                   .Add("DisplayAsGirlOffer", &R::DisplayAsGirlOffer);
    return fields;
}

const Json::FieldList<MultiplyIncomeOffer>& MultiplyIncomeOffer::JsonFields() {
    using R = MultiplyIncomeOffer;
    // Price is an int here, unlike the float prices of the product offers, and there is no
    // ProductId. Multiplier is whole as well: converting 1.5 to it would leave 1. Bundle may hold
    // no value.
    static const auto fields = Json::FieldList<R>()
                                   .Add("Id", &R::Id)
                                   .Add("Multiplier", &R::Multiplier)
                                   .Add("Price", &R::Price)
                                   .Add("Duration", &R::Duration)
                                   .Add("Icon", &R::Icon)
                                   .Add("Bundle", &R::Bundle);
    return fields;
}

const Json::FieldList<SpecialOffer>& SpecialOffer::JsonFields() {
    using R = SpecialOffer;
    // The price text is stored under BaseCost, not under Price or BasePrice as in other offers.
    // StartConditionId holds one id, and Amount is a BigInt separate from the Rewards list. Event
    // also keeps a vector of this type, so a key changed here affects the offers inside events
    // too.
    static const auto fields = Json::FieldList<R>()
                                   .Add("Id", &R::Id)
                                   .Add("DisplayOnMain", &R::DisplayOnMain)
                                   .Add("BaseCost", &R::BaseCost)
                                   .Add("Duration", &R::Duration)
                                   .Add("StartConditionId", &R::StartConditionId)
                                   .Add("Rewards", &R::Rewards)
                                   .Add("ProductId", &R::ProductId)
                                   .Add("Icon", &R::Icon)
                                   .Add("BackgroundImage", &R::BackgroundImage)
                                   .Add("Amount", &R::Amount)
                                   .Add("Name", &R::Name)
                                   .Add("BadgeText", &R::BadgeText);
    return fields;
}

}  // namespace Data
