/** @file CardStates.h The player's cards of one trend or girl, and a trend's progress in a season or event.
 */
#pragma once

#include <cstdint>
#include <optional>

#include "model/DateTime.h"
#include "model/json/JsonFwd.h"

namespace Data {

struct BaseTrend;
struct BaseGirl;
struct TrendSeason;

/** The cards of one trend: its level (0 while not owned) and the cards held. */
struct BaseTrendState {
    int trendId = 0;
    uint32_t Level = 0;            // never above the number of the trend's levels
    uint32_t DuplicatesCount = 0;  // cards held

    BaseTrendState() = default;
    /** Not owned: the trend's id, level 0, no cards. */
    explicit BaseTrendState(const BaseTrend& trend);

    static const Json::FieldList<BaseTrendState>& JsonFields();
};

/** The cards of one girl: her level (0 while not owned) and the cards held. */
struct BaseGirlState {
    int GirlId = 0;
    uint32_t Level = 0;            // never above the number of the girl's levels
    uint32_t DuplicatesCount = 0;  // cards held

    BaseGirlState() = default;
    /** Not owned: the girl's id, level 0, no cards. */
    explicit BaseGirlState(const BaseGirl& girl);

    /** The girl is owned: she has cards or a level. */
    bool IsUnlocked() const { return DuplicatesCount != 0 || Level != 0; }

    static const Json::FieldList<BaseGirlState>& JsonFields();
};

/** A trend's progress in the running season or event. */
struct TrendSeasonState {
    int trendId = 0;
    DateTime ActivationDate;                   // when the trend was started
    bool IsActivated = false;                  // the trend has been started
    bool IsAutomated = false;                  // the trend earns by itself
    uint64_t FollowersCount = 0;               // followers bought
    DateTime LastIcome;                        // time of the last income
    bool DoubleSpeed = false;                  // a speed-up runs: the cooldown is divided by 10
    DateTime SpeedupEnd;                       // end of the running speed-up
    std::optional<DateTime> LastFollowersAds;  // last time followers were bought for an advert

    TrendSeasonState() = default;
    /** A trend not yet started: only trendId is set. */
    explicit TrendSeasonState(const TrendSeason& trendSeason);

    static const Json::FieldList<TrendSeasonState>& JsonFields();
};

}  // namespace Data
