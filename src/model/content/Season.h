/** @file Season.h A season's definition ("seasons.json", and each event's own settings) with its trends. */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "model/BigInt.h"
#include "model/OptionalList.h"
#include "model/content/Enums.h"
#include "model/content/Reward.h"
#include "model/json/JsonFwd.h"

namespace Data {

/** One follower milestone of a trend in a season. */
struct TrendSeasonFollowersLevelup {
    bool Enabled = false;         // the milestone counts only when true
    uint32_t FollowersCount = 0;  // followers at which it is reached
    BigInt MoneyMultiplier = 0;   // income multiplier from the milestone on, when above 0
    int SpeedMultiplier = 0;      // cooldown divisor from the milestone on, when not 0
    bool OverrideReward = false;  // true: grants every PossibleRewards entry; false: one free chest
    int RewardsDrop = 0;          // carried in the file; no rule reads it
    std::vector<Reward> PossibleRewards;

    TrendSeasonFollowersLevelup() = default;
    /** Sets FollowersCount only. */
    explicit TrendSeasonFollowersLevelup(uint32_t followersCount) : FollowersCount(followersCount) {}

    /** Every field; the rewards by Reward::Copy. */
    TrendSeasonFollowersLevelup Copy() const;

    static const Json::FieldList<TrendSeasonFollowersLevelup>& JsonFields();
};

/** A trend's settings within one season. */
struct TrendSeason {
    int trendId = 0;
    BigInt ActivationCost = 0;    // price of starting the trend in this season
    int GirlIdToActivate = 0;     // girl the player must own to start it
    int GirlLevelToAutomate = 0;  // level that girl needs before it can be automated
    BigInt AutomationCost = 0;
    Data::GirlPosition GirlPosition = Data::GirlPosition::Big;
    std::vector<TrendSeasonFollowersLevelup> FollowerLevelups;  // the follower milestones
    Rareness SeasonRareness = Rareness::Common;                 // chooses the trend's RareTrendSettings
    bool CanBeAutomated = false;
    int GatchaIdForRift = 0;  // chest of a milestone in place of the season's default, when it exists

    /** Every field but GatchaIdForRift, which keeps its default; milestones by their own copy. */
    TrendSeason Copy() const;

    static const Json::FieldList<TrendSeason>& JsonFields();
};

/** A season: its money, starting cards, safes, quest lines, offers and trends. */
struct Season {
    int id = 0;
    std::string name;                       // text key
    BigInt startDollars = 0;                // dollars (an event's currency) a new season state starts with
    float baseFollowerCostCoefficient = 0;  // carried in the file; no rule reads it
    std::vector<int> StartGirlsIds;         // girls owned from a new game on
    std::vector<int> StartTrensIds;         // trends owned from a new game on
    int GoldChestId = 0;
    BigInt GoldChestPrice = 0;
    int SilverChestId = 0;
    BigInt SilverChestPrice = 0;
    int FreeChestId = 0;
    std::vector<int> quests;         // quest line 1 ("left"), in order
    std::optional<std::vector<int>> quests2;  // quest line 2 ("middle"); absent counts as empty
    std::optional<std::vector<int>> quests3;  // quest line 3 ("right"); absent counts as empty
    int questsToComplete = 0;        // completed quests after which the season can be ended
    int maxQuestsAtOnce = 0;         // quests active at once
    std::optional<std::vector<int>> specialOffers;  // ids of the season's special offers; absent: none
    std::optional<std::vector<int>> girlOffers;     // ids of the season's girl offers; absent: none
    std::vector<TrendSeason> trends;
    int DefaultFollowersLevelChest = 0;  // chest of a follower milestone without rewards of its own
    int EndSeasonChest = 0;
    std::string SeasonIcon;
    std::string SeasonIconSmall;
    std::string Cover;
    std::string CompanyName;  // text shown when the season starts (text key)

    /**
     * A random id, the name followed by " (copy)", startDollars, the start ids, quests, questsToComplete,
     * baseFollowerCostCoefficient, trends (by TrendSeason::Copy) and the chest fields; every other field
     * keeps its default (the other lists stay absent).
     */
    Season Copy() const;

    static const Json::FieldList<Season>& JsonFields();
};

}  // namespace Data
