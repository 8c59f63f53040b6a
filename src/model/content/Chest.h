/** @file Chest.h Safe definitions ("chests.json"): weighted, conditional rewards in groups. */
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "model/WeightedRandomization.h"
#include "model/content/Enums.h"
#include "model/json/JsonFwd.h"

namespace Data {

class DataManager;
class IConditionable;

/** One candidate reward of a group; its Weight (a JSON key too) is its chance within the group. */
struct ChestReward : IWeighted {
    int ConditionId = 0;    // condition the reward needs; an id that names no condition means none
    uint32_t MinCount = 0;  // smallest amount
    uint32_t MaxCount = 0;  // upper bound of the amount (excluded unless equal to MinCount)
    Data::ObjectType ObjectType = Data::ObjectType::Girl;
    bool AnyExisting = false;  // Girl and Trend: cards of one the player already has, picked at the draw
    Rareness GirlRareness = Rareness::Common;  // with AnyExisting girls: the rarity to pick
    int ObjectId = 0;                          // the girl, trend, chest or chat item, for those kinds

    /** The first entry of `conditions` whose Id is ConditionId, or none (the reward is unconditional). */
    const IConditionable* Condition(std::span<const IConditionable* const> conditions) const;

    /** A copy of every field; drawing applies copies, so a drawn reward never changes the content. */
    ChestReward Copy() const;

    /** "from 10 to 20 dollars Weight: 5", optionally after the condition's description and ", ". */
    std::string Description(bool includeCondition, const DataManager& store) const;

    static const Json::FieldList<ChestReward>& JsonFields();
};

/** A group of candidates from which a chest draws MaxRewardsCount rewards. */
struct ChestRewardGroup {
    int ConditionId = 0;           // condition the group needs; an id that names no condition means none
    uint32_t MaxRewardsCount = 0;  // draws from the group (0 draws nothing)
    std::vector<ChestReward> ChestRewards;

    /** The first entry of `conditions` whose Id is ConditionId, or none (the group is unconditional). */
    const IConditionable* Condition(std::span<const IConditionable* const> conditions) const;

    /** MaxRewardsCount, ConditionId and each reward by ChestReward::Copy. */
    ChestRewardGroup Copy() const;

    /** "max. 2 (reward; reward)", optionally after the condition's description and ", ". */
    std::string Description(bool includeCondition, const DataManager& store) const;

    static const Json::FieldList<ChestRewardGroup>& JsonFields();
};

/** A safe. */
struct Chest {
    int Id = 0;
    std::string Name;                            // text key
    std::vector<ChestRewardGroup> RewardGroups;  // drawn in this order
    bool ShowRewardsWindow = false;  // true: the safe-opening popup draws and reveals; false: granted at once
    std::string Icon;
    std::string AccentColor;  // colour text of the safe's screens
    ChestType Type = ChestType::bronseSafe;
    bool PlayAppearAnimation = false;  // carried in the file; no rule reads it
    std::string BackgroundImage;
    bool WatchAdToGet = false;  // the store's free safe opens after a rewarded advert

    /** True when some reward of some group grants energy. */
    bool ContainsEnergyReward() const;

    /** A random id, Name, ShowRewardsWindow, Icon, AccentColor and the groups copied; the rest keeps
     * defaults. */
    Chest Copy() const;

    static const Json::FieldList<Chest>& JsonFields();
};

}  // namespace Data
