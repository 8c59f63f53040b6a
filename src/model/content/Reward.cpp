/** @file Reward.cpp JSON mappings and copies of rewards. */
#include "model/content/Reward.h"

#include "model/json/Json.h"

namespace Data {

// Copies a reward definition and holds the key tables of the two reward types. The copy keeps both
// bounds as they are, so one with minCount 2 and maxCount 5 still grants 2, 3 or 4.
Reward Reward::Copy() const {
    Reward copy;
    copy.minCount = minCount;
    copy.maxCount = maxCount;
    copy.type = type;
    copy.objectId = objectId;
    copy.value = value;
    copy.time = time;
    return copy;
}

const Json::FieldList<Reward>& Reward::JsonFields() {
    static const auto fields = Json::FieldList<Reward>()
                                   .Add("minCount", &Reward::minCount)
                                   .Add("maxCount", &Reward::maxCount)
                                   .Add("type", &Reward::type)
                                   .Add("objectId", &Reward::objectId)
                                   .Add("showRewardPopup", &Reward::showRewardPopup)
                                   .Add("value", &Reward::value)
                                   .Add("time", &Reward::time);
    return fields;
}

// The keys here start with capitals, unlike "type" and "objectId" of Reward, so JSON written for
// one type does not use the key names of the other.
const Json::FieldList<OfferReward>& OfferReward::JsonFields() {
    static const auto fields = Json::FieldList<OfferReward>()
                                   .Add("Type", &OfferReward::Type)
                                   .Add("ObjectId", &OfferReward::ObjectId)
                                   .Add("Amount", &OfferReward::Amount);
    return fields;
}

}  // namespace Data
