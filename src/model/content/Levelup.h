/** @file Levelup.h One level of a girl or a trend. */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/BigInt.h"
#include "model/content/Enums.h"
#include "model/content/Reward.h"
#include "model/json/JsonFwd.h"

namespace Data {

/** Level L (counted from 1) of a girl or trend is element L - 1 of its `levelups`. */
struct Levelup {
    int index = 0;                                      // position of the level in its list
    uint64_t neededCount = 0;                           // cards needed to reach this level
    BigInt moneyMultiplier = 0;                         // income multiplier at this level, when above 0
    BigInt speedMultiplier = 0;                         // cooldown divisor at this level, when above 0
    int rewardsDrop = 0;                                // carried in the file; no rule reads it
    CurrencyType currencyType = CurrencyType::dollars;  // carried; level-ups are always paid in soft currency
    BigInt levelupCost = 0;                             // price of reaching this level
    float coefficientModifier = 0;                      // carried in the file; no rule reads it
    std::vector<Reward> possibleRewards;                // carried in the file; no rule reads it
    std::string upgradedSprite;                         // picture of the trend at this level

    /** Every field; the rewards by Reward::Copy. */
    Levelup Copy() const;

    static const Json::FieldList<Levelup>& JsonFields();
};

}  // namespace Data
