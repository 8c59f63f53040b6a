/** @file RatingState.h The event rating and its simulated rivals. Its times are UTC. */
#pragma once

#include <string>
#include <vector>

#include "model/BigInt.h"
#include "model/DateTime.h"
#include "model/json/JsonFwd.h"

namespace Data {

/** One simulated rival of the event rating. */
struct BotState {
    int Id = 0;  // its settings (BotSettings::Id)
    std::string Name;
    DateTime LastIncreaseSpeedTime;  // UTC: last time its income per second rose
    BigInt CurrentIncomePerSec = 0;
    float PreciseCurrentIncomePerSec = 0.0f;  // the same while it is small, with fractions
    DateTime LastCashReceivedTime;            // UTC: last time its cash was credited
    BigInt CurrentCash = 0;                   // its score

    BotState() = default;
    /** A new rival at the current UTC time, no cash; the precise speed is set only below 1000. */
    BotState(int id, std::string name, const BigInt& startSpeed);

    static const Json::FieldList<BotState>& JsonFields();
};

/** The rating of the running event. */
struct RatingState {
    std::vector<BotState> Bots;
    bool IsActive = false;  // the rating runs
    DateTime StartedTime;   // UTC
    DateTime FinishedTime;  // UTC

    static const Json::FieldList<RatingState>& JsonFields();
};

}  // namespace Data
