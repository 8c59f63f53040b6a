/** @file Season.cpp JSON mappings and copies of seasons and their trend settings. */
#include "model/content/Season.h"

#include "model/content/RandomId.h"
#include "model/json/Json.h"

namespace Data {

// Copies a season from the top down and maps the same tree to JSON keys. Season::Copy calls
// TrendSeason::Copy for each trend, that calls this method for each milestone, and this one calls
// Reward::Copy. Only the season gets a new id; trends keep their trendId and rewards their
// objectId, so they still refer to the same content.
TrendSeasonFollowersLevelup TrendSeasonFollowersLevelup::Copy() const {
    TrendSeasonFollowersLevelup copy = *this;
    // The assignment above has already brought over the source's rewards. Without the clear, the
    // loop would append to them, and a milestone with 2 rewards would end up with 4.
    copy.PossibleRewards.clear();
    for (const Reward& reward : PossibleRewards) copy.PossibleRewards.push_back(reward.Copy());
    return copy;
}

const Json::FieldList<TrendSeasonFollowersLevelup>& TrendSeasonFollowersLevelup::JsonFields() {
    using L = TrendSeasonFollowersLevelup;
    // Built on the first call and shared by later ones. The auto holds the list by value, so the
    // returned reference stays valid after the temporary that the Add chain starts from is gone.
    static const auto fields = Json::FieldList<L>()
                                   .Add("Enabled", &L::Enabled)
                                   .Add("FollowersCount", &L::FollowersCount)
                                   .Add("MoneyMultiplier", &L::MoneyMultiplier)
                                   .Add("SpeedMultiplier", &L::SpeedMultiplier)
                                   .Add("OverrideReward", &L::OverrideReward)
                                   .Add("RewardsDrop", &L::RewardsDrop)
                                   .Add("PossibleRewards", &L::PossibleRewards);
    return fields;
}

// Assigns field by field from a default object, unlike the milestone copy, which starts from
// *this. A new member of TrendSeason therefore needs its own line here to reach the copy, while a
// new plain member of a milestone is carried over without one.
TrendSeason TrendSeason::Copy() const {
    TrendSeason copy;
    copy.trendId = trendId;
    copy.ActivationCost = ActivationCost;
    copy.GirlIdToActivate = GirlIdToActivate;
    copy.GirlLevelToAutomate = GirlLevelToAutomate;
    copy.AutomationCost = AutomationCost;
    copy.GirlPosition = GirlPosition;
    copy.SeasonRareness = SeasonRareness;
    copy.CanBeAutomated = CanBeAutomated;
    // Keeps the milestones in their source order; a trend without milestones gives an empty list.
    for (const TrendSeasonFollowersLevelup& levelup : FollowerLevelups)
        copy.FollowerLevelups.push_back(levelup.Copy());
    return copy;
}

const Json::FieldList<TrendSeason>& TrendSeason::JsonFields() {
    static const auto fields = Json::FieldList<TrendSeason>()
                                   .Add("trendId", &TrendSeason::trendId)
                                   .Add("ActivationCost", &TrendSeason::ActivationCost)
                                   .Add("GirlIdToActivate", &TrendSeason::GirlIdToActivate)
                                   .Add("GirlLevelToAutomate", &TrendSeason::GirlLevelToAutomate)
                                   .Add("AutomationCost", &TrendSeason::AutomationCost)
                                   .Add("GirlPosition", &TrendSeason::GirlPosition)
                                   .Add("FollowerLevelups", &TrendSeason::FollowerLevelups)
                                   .Add("SeasonRareness", &TrendSeason::SeasonRareness)
                                   .Add("CanBeAutomated", &TrendSeason::CanBeAutomated)
                                   .Add("GatchaIdForRift", &TrendSeason::GatchaIdForRift);
    return fields;
}

// Builds the duplicate from a default Season, so what is not assigned below keeps the header's
// initial value. The source is const and is left unchanged, and the result shares no storage with
// it, so either can be edited without affecting the other.
Season Season::Copy() const {
    Season copy;
    // Drawn anew on each call, so two copies of one season get ids drawn independently of each
    // other and of the source's id.
    copy.id = NewRandomContentId();
    // The suffix is added each time: copying "A" gives "A (copy)", and copying that gives "A
    // (copy) (copy)".
    copy.name = name + " (copy)";
    copy.startDollars = startDollars;
    copy.StartGirlsIds = StartGirlsIds;
    copy.StartTrensIds = StartTrensIds;
    // These are quest ids, not quests. The copied season points at the same quest definitions in
    // the same order, and Quest::Copy is not involved.
    copy.quests = quests;
    copy.questsToComplete = questsToComplete;
    copy.baseFollowerCostCoefficient = baseFollowerCostCoefficient;
    for (const TrendSeason& trend : trends) copy.trends.push_back(trend.Copy());
    copy.GoldChestId = GoldChestId;
    copy.GoldChestPrice = GoldChestPrice;
    copy.SilverChestId = SilverChestId;
    copy.SilverChestPrice = SilverChestPrice;
    copy.FreeChestId = FreeChestId;
    copy.DefaultFollowersLevelChest = DefaultFollowersLevelChest;
    copy.EndSeasonChest = EndSeasonChest;
    return copy;
}

// The key strings are the names used in the JSON, so a C++ member can be renamed freely as long as
// its key here stays the same.
const Json::FieldList<Season>& Season::JsonFields() {
    static const auto fields = Json::FieldList<Season>()
                                   .Add("id", &Season::id)
                                   .Add("name", &Season::name)
                                   .Add("startDollars", &Season::startDollars)
                                   .Add("baseFollowerCostCoefficient", &Season::baseFollowerCostCoefficient)
                                   .Add("StartGirlsIds", &Season::StartGirlsIds)
                                   .Add("StartTrensIds", &Season::StartTrensIds)
                                   .Add("GoldChestId", &Season::GoldChestId)
                                   .Add("GoldChestPrice", &Season::GoldChestPrice)
                                   .Add("SilverChestId", &Season::SilverChestId)
                                   .Add("SilverChestPrice", &Season::SilverChestPrice)
                                   .Add("FreeChestId", &Season::FreeChestId)
                                   .Add("quests", &Season::quests)
                                   .Add("quests2", &Season::quests2)
                                   .Add("quests3", &Season::quests3)
                                   .Add("questsToComplete", &Season::questsToComplete)
                                   .Add("maxQuestsAtOnce", &Season::maxQuestsAtOnce)
                                   .Add("specialOffers", &Season::specialOffers)
                                   .Add("girlOffers", &Season::girlOffers)
                                   .Add("trends", &Season::trends)
                                   .Add("DefaultFollowersLevelChest", &Season::DefaultFollowersLevelChest)
                                   .Add("EndSeasonChest", &Season::EndSeasonChest)
                                   .Add("SeasonIcon", &Season::SeasonIcon)
                                   .Add("SeasonIconSmall", &Season::SeasonIconSmall)
                                   .Add("Cover", &Season::Cover)
                                   .Add("CompanyName", &Season::CompanyName);
    return fields;
}

}  // namespace Data
