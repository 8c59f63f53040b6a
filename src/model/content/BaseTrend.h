/** @file BaseTrend.h A trend's definition ("trends.json" and each event's own trends) and its per-rarity
 * economy. */
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "model/BigInt.h"
#include "model/OptionalList.h"
#include "model/content/BaseGirl.h"
#include "model/content/Enums.h"
#include "model/content/Levelup.h"
#include "model/json/JsonFwd.h"

namespace Managers {
class StateManager;
}

namespace Data {

struct BaseTrendState;
struct BaseGirlState;
struct TrendSeason;
struct TrendSeasonState;

/** One follower price step of a trend's economy. */
struct FollowerLevel {
    float Coefficient = 0;                                          // price coefficient of the step
    uint32_t FollowersCount = 0;                                    // followers at which the step begins
    float CachedCoefficient = 0;                                    // carried in the file; no rule reads it
    uint32_t CachedFollowersCount = 0;                              // carried in the file; no rule reads it
    BigInt CachedPrice = 0;                                         // carried in the file; no rule reads it
    std::optional<std::map<int, double>> CachedPriceIndexed;        // not stored; no rule reads it
    std::optional<std::map<int, double>> CachedCoeffecientIndexed;  // not stored; no rule reads it

    /** FollowersCount, Coefficient and the three cached values; the two maps stay absent. */
    FollowerLevel Copy() const;

    static const Json::FieldList<FollowerLevel>& JsonFields();
};

/** A trend's economy at one rarity; a season picks the entry of its trend's SeasonRareness. */
struct RareTrendSettings {
    Data::Rareness Rareness = Data::Rareness::Common;
    BigInt BaseIncome = 0;                      // income of one collection per follower before multipliers
    BigInt BaseFollowerCost = 0;                // base price of a follower
    uint64_t BaseCooldown = 0;                  // seconds before divisors; 0 when read without the key
    std::optional<std::vector<FollowerLevel>> FollowerLevels;  // price steps by ascending FollowersCount; absent

    /** Nothing set: what a JSON read starts from (so BaseCooldown stays 0 without its key). */
    RareTrendSettings() = default;
    /** The given rarity, BaseIncome 0, BaseFollowerCost 0, BaseCooldown 1 and an empty follower-level list. */
    explicit RareTrendSettings(Data::Rareness rareness);

    /** The follower price steps; none when the list is absent. */
    const std::vector<FollowerLevel>& Steps() const { return ListOrEmpty(FollowerLevels); }
    /** Made by the rarity construction, then the economy fields and the follower levels copied (an absent
     * list stays absent). */
    RareTrendSettings Copy() const;

    static const Json::FieldList<RareTrendSettings>& JsonFields();
};

/** A trend: its girls, levels, pictures and economy per rarity. */
struct BaseTrend {
    int id = 0;
    std::string Name;                     // display name (text key)
    std::vector<int> GirlIds;             // girls whose levels multiply its income and divide its cooldown
    std::optional<std::vector<Data::Levelup>> levelups;  // its levels; level L is element L - 1; absent
    std::string Prefab;                   // name of its view template
    std::string BackgroundImage;          // background of its cards and block
    std::string Icon;
    std::string CardImage;                                   // picture of its small card
    std::optional<std::string> Bundle;                       // asset bundle of its pictures; absent: "base"
    std::optional<std::string> Atlas;                        // picture atlas, or none
    std::vector<Data::RareTrendSettings> RareTrendSettings;  // economy per rarity
    std::string TrendLockedTitle;                            // text shown while it is locked (text key)

    /**
     * A random id, the name followed by " (copy)", and every other field, lists copied element by element; an
     * absent level list stays absent.
     */
    BaseTrend Copy() const;

    // Level and economy formulas; defined with the other formulas in model/formulas/.
    /** Its levels; none when the list is absent. */
    const std::vector<Data::Levelup>& Levels() const { return ListOrEmpty(levelups); }
    /** The last level at and past the highest; else element max(Level - 1, 0); none without levels. */
    const Data::Levelup* CurrentLevel(const BaseTrendState& state) const;
    /** None for level 0; the last level at and past the highest; else element level - 1. */
    const Data::Levelup* Levelup(int level) const;
    /** None at and past the highest level; else element Level. */
    const Data::Levelup* NextLevel(const BaseTrendState& state) const;
    /** The income of one collection: an exact big-integer product. */
    BigInt Income(int level, const BaseTrendState& trendState, const TrendSeason& trendSeason,
                  const TrendSeasonState& trendSeasonState, std::span<const BaseGirl> girls,
                  std::span<const BaseGirlState> girlStates, const Managers::StateManager& stateManager,
                  bool includeBoosters) const;
    /** The cooldown in milliseconds, at least 1; every division truncates. */
    uint64_t Cooldown(int level, const TrendSeason& trendSeason, const TrendSeasonState& trendSeasonState,
                      std::span<const BaseGirl> girls, std::span<const BaseGirlState> girlStates) const;

    static const Json::FieldList<BaseTrend>& JsonFields();
};

}  // namespace Data
