/** @file ContentFormats.cpp Older property names of the content records; no stored file holds these. */
#include "model/legacy/Formats.h"

namespace Data::Legacy {

namespace {

// A trend read without economies gets one default economy per rarity, so every season rarity finds one.
void AddDefaultEconomies(BaseTrend& trend) {
    // Only a list with no element at all is filled. A list that was read with a single economy
    // stays as it is. An absent key, a null and an empty array all end up here as an empty list,
    // because the vector reader clears the field before it looks at elements.
    if (!trend.RareTrendSettings.empty()) return;
    // One element per rarity, each built from its rarity alone, so their other values are whatever
    // that constructor gives. A rarity added to the enumeration needs an element here too, or
    // trends filled by this step will have no economy for it.
    trend.RareTrendSettings = {Data::RareTrendSettings(Rareness::Common),
                               Data::RareTrendSettings(Rareness::Rare),
                               Data::RareTrendSettings(Rareness::Epic)};
}

}  // namespace

// Keys match by exact case and an unknown key is skipped without an error. Correcting an odd
// spelling such as "StartTrensIds" would therefore leave the field at its construction value when
// JSON written under the present key is read. The key is a plain string, so renaming the C++
// member does not change the format.
const Properties<Season>& Format<Season>::Get() {
    using R = Season;
    // The static must be a value, not a reference. Each builder call returns an rvalue reference
    // to the same temporary, which dies at the end of this statement, and `auto` moves the
    // finished list out of it. The order of the calls is the order in which keys are written,
    // since the JSON object keeps insertion order.
    static const auto properties = Properties<R>()
                                       .Add("id", &R::id)
                                       .Add("name", &R::name)
                                       .Decimal("startDollars", &R::startDollars)
                                       .Add("baseFollowerCostCoefficient", &R::baseFollowerCostCoefficient)
                                       .Add("StartGirlsIds", &R::StartGirlsIds)
                                       .Add("StartTrensIds", &R::StartTrensIds)
                                       .Add("GoldChestId", &R::GoldChestId)
                                       .Decimal("GoldChestPrice", &R::GoldChestPrice)
                                       .Add("SilverChestId", &R::SilverChestId)
                                       .Decimal("SilverChestPrice", &R::SilverChestPrice)
                                       .Add("FreeChestId", &R::FreeChestId)
                                       .Add("quests", &R::quests)
                                       .Add("questsToComplete", &R::questsToComplete)
                                       .Add("trends", &R::trends)
                                       .Add("specialOffers", &R::specialOffers)
                                       .Add("defaultFollowersLevelChest", &R::DefaultFollowersLevelChest)
                                       .Add("endSeasonChest", &R::EndSeasonChest);
    // The list is built on the first call, and initialisation of a local static is thread-safe.
    // Later calls return the same object, so callers may keep the reference. HasFormat accepts
    // exactly this return type; returning by value would make the record count as having no
    // format.
    return properties;
}

// The two costs are JSON strings of plain digits: "1500" is read, while the number 1500 without
// quotes or a suffixed short form fails the whole read. Capitalisation varies between the keys, so
// "activationCost" would not be recognised as "ActivationCost".
const Properties<TrendSeason>& Format<TrendSeason>::Get() {
    using R = TrendSeason;
    static const auto properties = Properties<R>()
                                       .Add("trendId", &R::trendId)
                                       .Decimal("ActivationCost", &R::ActivationCost)
                                       .Add("GirlIdToActivate", &R::GirlIdToActivate)
                                       .Add("GirlLevelToAutomate", &R::GirlLevelToAutomate)
                                       .Decimal("AutomationCost", &R::AutomationCost)
                                       .Add("GirlPosition", &R::GirlPosition)
                                       .Add("seasonRareness", &R::SeasonRareness)
                                       .Add("canBeAutomated", &R::CanBeAutomated);
    return properties;
}

// The money multiplier is a big integer in memory but a bare JSON integer in the format, so 3 is
// read and "3" is refused. Levelup has a key of the same name that works the other way round, as
// text, so the JSON of the two records is not interchangeable.
const Properties<TrendSeasonFollowersLevelup>& Format<TrendSeasonFollowersLevelup>::Get() {
    using R = TrendSeasonFollowersLevelup;
    static const auto properties = Properties<R>()
                                       .Add("followersCount", &R::FollowersCount)
                                       .IntAsBigInt("moneyMultiplier", &R::MoneyMultiplier)
                                       .Add("speedMultiplier", &R::SpeedMultiplier)
                                       .Add("overrideReward", &R::OverrideReward)
                                       .Add("rewardsDrop", &R::RewardsDrop)
                                       .Add("possibleRewards", &R::PossibleRewards);
    return properties;
}

// Both enumerations are stored as their numeric values. With three member names, 0 to 2 are
// accepted and 3 fails the read. Reordering the members of either enumeration would silently
// change the meaning of numbers already written.
const Properties<BaseGirl>& Format<BaseGirl>::Get() {
    using R = BaseGirl;
    static const auto properties = Properties<R>()
                                       .Add("id", &R::id)
                                       .Add("name", &R::name)
                                       .Add("prefab", &R::prefab)
                                       .Add("levelups", &R::levelups)
                                       .Add("smallImage", &R::smallImage)
                                       .IntAsEnum("type", &R::type)
                                       .IntAsEnum("rareness", &R::rareness)
                                       .Add("affectsAllTrends", &R::affectsAllTrends)
                                       .Add("lockTitle", &R::lockTitle);
    return properties;
}

// The fix-up works on reading only. A trend with no economies is written with an empty array and
// comes back with the three default ones, so writing and reading again does not always give an
// equal record.
const Properties<BaseTrend>& Format<BaseTrend>::Get() {
    using R = BaseTrend;
    // AfterRead holds a single function, so a second call in this chain would replace
    // AddDefaultEconomies instead of adding to it. Its place in the chain has no effect on the
    // order of the keys.
    static const auto properties = Properties<R>()
                                       .Add("id", &R::id)
                                       .Add("Name", &R::Name)
                                       .Add("GirlIds", &R::GirlIds)
                                       .Add("levelups", &R::levelups)
                                       .Add("Prefab", &R::Prefab)
                                       .Add("BackgroundImage", &R::BackgroundImage)
                                       .Add("Icon", &R::Icon)
                                       .Add("rareTrendSettings", &R::RareTrendSettings)
                                       .AfterRead(&AddDefaultEconomies);
    return properties;
}

// The three Short fields accept plain or suffixed text but are written back as full decimal
// digits, so a value read in short form does not keep its spelling. Changing one to Decimal would
// make suffixed input fail.
const Properties<Levelup>& Format<Levelup>::Get() {
    using R = Levelup;
    static const auto properties = Properties<R>()
                                       .Add("index", &R::index)
                                       .Add("neededCount", &R::neededCount)
                                       .Short("moneyMultiplier", &R::moneyMultiplier)
                                       .Short("speedMultiplier", &R::speedMultiplier)
                                       .Add("rewardsDrop", &R::rewardsDrop)
                                       .Add("currencyType", &R::currencyType)
                                       .Short("levelupCost", &R::levelupCost)
                                       .Add("possibleRewards", &R::possibleRewards)
                                       .Add("upgradedSprite", &R::upgradedSprite)
                                       .Add("coefficientModifier", &R::coefficientModifier);
    return properties;
}

// Income and follower cost are big integers read by the lenient parse. The cooldown goes through
// Add, which refuses big integers at compile time, so changing a field's type to BigInt forces a
// choice of parse here.
const Properties<RareTrendSettings>& Format<RareTrendSettings>::Get() {
    using R = RareTrendSettings;
    static const auto properties = Properties<R>()
                                       .Short("baseIncome", &R::BaseIncome)
                                       .Short("baseFollowerCost", &R::BaseFollowerCost)
                                       .Add("baseCooldown", &R::BaseCooldown)
                                       .Add("followerLevels", &R::FollowerLevels);
    return properties;
}

// A key missing from the object leaves its field at the construction value: {"followersCount": 25}
// sets the count and does not touch the coefficient.
const Properties<FollowerLevel>& Format<FollowerLevel>::Get() {
    using R = FollowerLevel;
    static const auto properties =
        Properties<R>().Add("coefficient", &R::Coefficient).Add("followersCount", &R::FollowersCount);
    return properties;
}

// The two bounds are read independently and their order is not checked here, so code that draws a
// count between them cannot take minCount <= maxCount from this reader.
const Properties<Reward>& Format<Reward>::Get() {
    using R = Reward;
    static const auto properties = Properties<R>()
                                       .Add("minCount", &R::minCount)
                                       .Add("maxCount", &R::maxCount)
                                       .Add("type", &R::type)
                                       .Add("objectId", &R::objectId);
    return properties;
}

// Unlike Reward, which has a range, this record has one amount, held as text: "250" is read and
// 250 without quotes fails.
const Properties<OfferReward>& Format<OfferReward>::Get() {
    using R = OfferReward;
    static const auto properties =
        Properties<R>().Add("type", &R::Type).Add("objectId", &R::ObjectId).Decimal("amount", &R::Amount);
    return properties;
}

// Add would not compile for a BigInt, so the base cost is of another kind, unlike the Decimal
// prices in Season.
const Properties<SpecialOffer>& Format<SpecialOffer>::Get() {
    using R = SpecialOffer;
    static const auto properties = Properties<R>()
                                       .Add("id", &R::Id)
                                       .Add("displayOnMain", &R::DisplayOnMain)
                                       .Add("baseCost", &R::BaseCost)
                                       .Add("duration", &R::Duration)
                                       .Add("startConditionId", &R::StartConditionId)
                                       .Add("rewards", &R::Rewards)
                                       .Add("productId", &R::ProductId)
                                       .Add("icon", &R::Icon)
                                       .Add("name", &R::Name);
    return properties;
}

// The places are taken as they stand. Neither their order nor an overlap with another league is
// looked at during the read.
const Properties<RatingLeague>& Format<RatingLeague>::Get() {
    using R = RatingLeague;
    static const auto properties = Properties<R>()
                                       .Add("league", &R::League)
                                       .Add("minPlace", &R::MinPlace)
                                       .Add("maxPlace", &R::MaxPlace)
                                       .Add("rewards", &R::Rewards);
    return properties;
}

// The keys and kinds match those of OfferReward, but the lists are separate, so a key changed in
// one has to be changed in the other if both are to stay alike.
const Properties<RatingReward>& Format<RatingReward>::Get() {
    using R = RatingReward;
    static const auto properties =
        Properties<R>().Add("type", &R::Type).Add("objectId", &R::ObjectId).Decimal("amount", &R::Amount);
    return properties;
}

// `R::Season` names the member of the thread, not the Season record, because the qualifier limits
// the lookup to the class.
const Properties<ChatThread>& Format<ChatThread>::Get() {
    using R = ChatThread;
    static const auto properties = Properties<R>()
                                       .Add("Id", &R::Id)
                                       .Add("Season", &R::Season)
                                       .Add("Recipients", &R::Recipients)
                                       .Add("Messages", &R::Messages)
                                       .Add("UnlockConditions", &R::UnlockConditions)
                                       .Add("Name", &R::Name)
                                       .Add("Icon", &R::Icon);
    return properties;
}

// Lists can stand in any order in this file. Formats.h declares every specialisation beforehand,
// so a nested record whose list is defined further down is still read by its own format.
const Properties<Message>& Format<Message>::Get() {
    using R = Message;
    static const auto properties = Properties<R>()
                                       .Add("Id", &R::Id)
                                       .Add("RecipientId", &R::RecipientId)
                                       .Add("Text", &R::Text)
                                       .Add("AttachmentId", &R::AttachmentId)
                                       .Add("Answers", &R::Answers);
    return properties;
}

// "Text" and "AnswerText" are two distinct properties, and neither stands in for the other when
// one is missing.
const Properties<Answer>& Format<Answer>::Get() {
    using R = Answer;
    static const auto properties = Properties<R>()
                                       .Add("Id", &R::Id)
                                       .Add("EnergyCost", &R::EnergyCost)
                                       .Add("ItemRequirements", &R::ItemRequirements)
                                       .Add("Text", &R::Text)
                                       .Add("AnswerText", &R::AnswerText);
    return properties;
}

// This amount goes through Add and so is not a big integer, whereas the "amount" of a reward or
// quest is decimal text.
const Properties<ItemRequirement>& Format<ItemRequirement>::Get() {
    using R = ItemRequirement;
    static const auto properties = Properties<R>().Add("ItemId", &R::ItemId).Add("Amount", &R::Amount);
    return properties;
}

// Add stores an enumeration by member name, while IntAsEnum in BaseGirl stores its number.
// Swapping one for the other makes JSON written before the change fail to read.
const Properties<ChatItem>& Format<ChatItem>::Get() {
    using R = ChatItem;
    static const auto properties = Properties<R>()
                                       .Add("Id", &R::Id)
                                       .Add("Name", &R::Name)
                                       .Add("Icon", &R::Icon)
                                       .Add("Rareness", &R::Rareness);
    return properties;
}

// A null given for a text is read as the empty text, so writing the record again produces "" and
// not null.
const Properties<Photo>& Format<Photo>::Get() {
    using R = Photo;
    static const auto properties = Properties<R>()
                                       .Add("Id", &R::Id)
                                       .Add("Description", &R::Description)
                                       .Add("Path", &R::Path)
                                       .Add("AtlasName", &R::AtlasName)
                                       .Add("Bundle", &R::Bundle);
    return properties;
}

// The three item prices are strict decimal text. The two offer lists rely on the EnergyOffer and
// MemorySlotsOffer formats below; without those, the static assertions in ReadValue would stop the
// build.
const Properties<ChatSettings>& Format<ChatSettings>::Get() {
    using R = ChatSettings;
    static const auto properties = Properties<R>()
                                       .Add("maxEnergy", &R::MaxEnergy)
                                       .Decimal("commonItemPrice", &R::CommonItemPrice)
                                       .Decimal("rareItemPrice", &R::RareItemPrice)
                                       .Decimal("epicItemPrice", &R::EpicItemPrice)
                                       .Add("energyRecoveryTime", &R::EnergyRecoveryTime)
                                       .Add("energyOffers", &R::EnergyOffers)
                                       .Add("defaultMemorySlotsCount", &R::DefaultMemorySlotsCount)
                                       .Add("memorySlotsOffers", &R::MemorySlotsOffers);
    return properties;
}

// The keys equal the field names, capitals included, unlike the lower-case ones of the enclosing
// ChatSettings.
const Properties<EnergyOffer>& Format<EnergyOffer>::Get() {
    using R = EnergyOffer;
    static const auto properties = Properties<R>()
                                       .Add("Icon", &R::Icon)
                                       .Add("Price", &R::Price)
                                       .Add("EnergyCount", &R::EnergyCount)
                                       .Add("IsForAd", &R::IsForAd)
                                       .Add("Cooldown", &R::Cooldown);
    return properties;
}

// This differs from EnergyOffer only in the key of its count, "SlotsCount", so an energy offer
// read as this record would leave the count at its construction value.
const Properties<MemorySlotsOffer>& Format<MemorySlotsOffer>::Get() {
    using R = MemorySlotsOffer;
    static const auto properties = Properties<R>()
                                       .Add("Icon", &R::Icon)
                                       .Add("Price", &R::Price)
                                       .Add("SlotsCount", &R::SlotsCount)
                                       .Add("IsForAd", &R::IsForAd)
                                       .Add("Cooldown", &R::Cooldown);
    return properties;
}

// "Type" and "PossibleRewards" are capitalised although their members are not, so "type" would be
// skipped as unknown. Both quantities are decimal text and may carry a sign.
const Properties<Quest>& Format<Quest>::Get() {
    using R = Quest;
    static const auto properties = Properties<R>()
                                       .Add("id", &R::id)
                                       .Add("Type", &R::type)
                                       .Add("objectId", &R::objectId)
                                       .Decimal("amount", &R::amount)
                                       .Decimal("objectsCount", &R::objectsCount)
                                       .Add("currencyType", &R::currencyType)
                                       .Add("rewardsDrop", &R::rewardsDrop)
                                       .Add("PossibleRewards", &R::possibleRewards);
    return properties;
}

}  // namespace Data::Legacy
