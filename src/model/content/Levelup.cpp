/** @file Levelup.cpp JSON mapping and copy of a level record. */
#include "model/content/Levelup.h"

#include "model/json/Json.h"

namespace Data {

// Duplicates a level record in two stages, a plain member-wise copy followed by a rebuild of the
// reward list through Reward::Copy, and lists the record's JSON keys.
Levelup Levelup::Copy() const {
    Levelup copy = *this;
    // The assignment above has already copied the rewards. Without this clear, a level with 3
    // rewards would end up with 6.
    copy.possibleRewards.clear();
    // Iterates over this object's list while appending to the other one, so the growing vector
    // cannot invalidate the loop; order is kept.
    for (const Reward& reward : possibleRewards) copy.possibleRewards.push_back(reward.Copy());
    return copy;
}

const Json::FieldList<Levelup>& Levelup::JsonFields() {
    // Unlike the offer and event records, these keys start with a lower-case letter.
    static const auto fields = Json::FieldList<Levelup>()
                                   .Add("index", &Levelup::index)
                                   .Add("neededCount", &Levelup::neededCount)
                                   .Add("moneyMultiplier", &Levelup::moneyMultiplier)
                                   .Add("speedMultiplier", &Levelup::speedMultiplier)
                                   .Add("rewardsDrop", &Levelup::rewardsDrop)
                                   .Add("currencyType", &Levelup::currencyType)
                                   .Add("levelupCost", &Levelup::levelupCost)
                                   .Add("coefficientModifier", &Levelup::coefficientModifier)
                                   .Add("possibleRewards", &Levelup::possibleRewards)
                                   .Add("upgradedSprite", &Levelup::upgradedSprite);
    return fields;
}

}  // namespace Data
