/** @file RatingState.cpp A new rating bot, and JSON mappings of the rating records. */
#include "model/state/RatingState.h"

#include <utility>

#include "model/json/Json.h"

namespace Data {

// Members are initialised in the order the struct declares them, so LastCashReceivedTime can copy
// LastIncreaseSpeedTime only while it is declared after it. The clock is read once, which gives
// both times exactly the same value.
BotState::BotState(int id, std::string name, const BigInt& startSpeed)
    : Id(id),
      Name(std::move(name)),
      LastIncreaseSpeedTime(DateTime::UtcNow()),
      CurrentIncomePerSec(startSpeed),
      LastCashReceivedTime(LastIncreaseSpeedTime) {
    // The limit is exclusive: a start speed of 999 sets the float to 999.0, while 1000 leaves it
    // at 0 and only CurrentIncomePerSec holds the speed.
    if (startSpeed < 1000) PreciseCurrentIncomePerSec = startSpeed.convert_to<float>();
}

// Both speeds are stored because the whole-number one cannot give back the fractions that the
// float holds.
const Json::FieldList<BotState>& BotState::JsonFields() {
    static const auto fields = Json::FieldList<BotState>()
                                   .Add("Id", &BotState::Id)
                                   .Add("Name", &BotState::Name)
                                   .Add("LastIncreaseSpeedTime", &BotState::LastIncreaseSpeedTime)
                                   .Add("CurrentIncomePerSec", &BotState::CurrentIncomePerSec)
                                   .Add("PreciseCurrentIncomePerSec", &BotState::PreciseCurrentIncomePerSec)
                                   .Add("LastCashReceivedTime", &BotState::LastCashReceivedTime)
                                   .Add("CurrentCash", &BotState::CurrentCash);
    return fields;
}

const Json::FieldList<RatingState>& RatingState::JsonFields() {
    static const auto fields = Json::FieldList<RatingState>()
                                   .Add("Bots", &RatingState::Bots)
                                   .Add("IsActive", &RatingState::IsActive)
                                   .Add("StartedTime", &RatingState::StartedTime)
                                   .Add("FinishedTime", &RatingState::FinishedTime);
    return fields;
}

}  // namespace Data
