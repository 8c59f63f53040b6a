/** @file Quest.cpp JSON mapping and copy of a quest. */
#include "model/content/Quest.h"

#include "model/content/RandomId.h"
#include "model/json/Json.h"

namespace Data {

// Duplicates a quest under a fresh id and tells the JSON code which key belongs to which member.
// Copy starts from a default quest and assigns member by member, so a field added to Quest stays
// at its default in copies until a line is added here. JsonFields is independent of that and needs
// its own entry for a new field.
Quest Quest::Copy() const {
    Quest copy;
    copy.id = NewRandomContentId();
    copy.type = type;
    copy.objectId = objectId;
    copy.amount = amount;
    copy.objectsCount = objectsCount;
    copy.currencyType = currencyType;
    copy.rewardsDrop = rewardsDrop;
    // Goes through Reward::Copy instead of assigning the vector, so the rules of that method apply
    // to each reward, and their order is kept.
    for (const Reward& reward : possibleRewards) copy.possibleRewards.push_back(reward.Copy());
    return copy;
}

const Json::FieldList<Quest>& Quest::JsonFields() {
    static const auto fields = Json::FieldList<Quest>()
                                   .Add("id", &Quest::id)
                                   .Add("type", &Quest::type)
                                   .Add("objectId", &Quest::objectId)
                                   .Add("amount", &Quest::amount)
                                   .Add("objectsCount", &Quest::objectsCount)
                                   .Add("currencyType", &Quest::currencyType)
                                   .Add("questGroup", &Quest::questGroup)
                                   .Add("conditionId", &Quest::conditionId)
                                   .Add("rewardsDrop", &Quest::rewardsDrop)
                                   .Add("possibleRewards", &Quest::possibleRewards);
    return fields;
}

}  // namespace Data
