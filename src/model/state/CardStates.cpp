/** @file CardStates.cpp Construction and JSON mappings of the card and trend-progress states. */
#include "model/state/CardStates.h"

#include "model/content/BaseGirl.h"
#include "model/content/BaseTrend.h"
#include "model/content/Season.h"
#include "model/json/Json.h"

namespace Data {

// GameState and EventState make one such state for each trend definition they are given, so a
// later grant of cards has an entry to change; a new game then raises its start trends to level 1.
BaseTrendState::BaseTrendState(const BaseTrend& trend) : trendId(trend.id) {}

const Json::FieldList<BaseTrendState>& BaseTrendState::JsonFields() {
    // The list is built on the first call and shared by later ones, so the returned reference
    // stays valid until the program ends. Each string is the JSON key of the member beside it, so
    // renaming a member leaves the stored name alone, while editing a string changes the format.
    static const auto fields = Json::FieldList<BaseTrendState>()
                                   .Add("trendId", &BaseTrendState::trendId)
                                   .Add("Level", &BaseTrendState::Level)
                                   .Add("DuplicatesCount", &BaseTrendState::DuplicatesCount);
    return fields;
}

BaseGirlState::BaseGirlState(const BaseGirl& girl) : GirlId(girl.id) {}

const Json::FieldList<BaseGirlState>& BaseGirlState::JsonFields() {
    // The girl's id is stored as GirlId, with a capital, where the trend states use trendId.
    static const auto fields = Json::FieldList<BaseGirlState>()
                                   .Add("GirlId", &BaseGirlState::GirlId)
                                   .Add("Level", &BaseGirlState::Level)
                                   .Add("DuplicatesCount", &BaseGirlState::DuplicatesCount);
    return fields;
}

// The id is that of the trend itself, so SeasonTrend(trendId) finds this progress by the same
// number that finds the trend's card state.
TrendSeasonState::TrendSeasonState(const TrendSeason& trendSeason) : trendId(trendSeason.trendId) {}

const Json::FieldList<TrendSeasonState>& TrendSeasonState::JsonFields() {
    static const auto fields = Json::FieldList<TrendSeasonState>()
                                   .Add("trendId", &TrendSeasonState::trendId)
                                   .Add("ActivationDate", &TrendSeasonState::ActivationDate)
                                   .Add("IsActivated", &TrendSeasonState::IsActivated)
                                   .Add("IsAutomated", &TrendSeasonState::IsAutomated)
                                   .Add("FollowersCount", &TrendSeasonState::FollowersCount)
                                   .Add("LastIcome", &TrendSeasonState::LastIcome)
                                   .Add("DoubleSpeed", &TrendSeasonState::DoubleSpeed)
                                   .Add("SpeedupEnd", &TrendSeasonState::SpeedupEnd)
                                   .Add("LastFollowersAds", &TrendSeasonState::LastFollowersAds);
    return fields;
}

}  // namespace Data
