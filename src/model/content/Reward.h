/** @file Reward.h Reward definitions of milestones, quests, event steps and saved boosters, and offer items.
 */
#pragma once

#include <cstdint>

#include "model/BigInt.h"
#include "model/content/Enums.h"
#include "model/json/JsonFwd.h"

namespace Data {

/** A reward definition: an amount drawn from [minCount, maxCount) of one kind of object. */
struct Reward {
    uint32_t minCount = 0;               // smallest amount granted
    uint32_t maxCount = 0;               // upper bound (excluded unless equal to minCount)
    ObjectType type = ObjectType::Girl;  // what is granted
    int objectId = 0;                    // the girl, trend, chest or chat item, for those kinds
    bool showRewardPopup = false;        // set: granted silently, without the reward popup
    int value = 0;                       // multiplier of a Booster reward
    int time = 0;                        // seconds of a Booster or SkipTime reward

    /** Every field but showRewardPopup, which is false in the copy. */
    Reward Copy() const;

    static const Json::FieldList<Reward>& JsonFields();
};

/** One item of an offer's content. */
struct OfferReward {
    ObjectType Type = ObjectType::Girl;
    int ObjectId = 0;
    BigInt Amount = 0;

    static const Json::FieldList<OfferReward>& JsonFields();
};

}  // namespace Data
