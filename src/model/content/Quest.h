/** @file Quest.h A quest definition ("quests.json" and each event's own quests). */
#pragma once

#include <string>
#include <vector>

#include "model/BigInt.h"
#include "model/content/Enums.h"
#include "model/content/Reward.h"
#include "model/json/JsonFwd.h"

namespace Data {

/** A goal by kind, with its object, amounts, currency, offering condition and rewards. */
struct Quest {
    int id = 0;
    QuestType type = QuestType::None;
    int objectId = 0;         // the trend, for the kinds about one trend
    BigInt amount = 0;        // main amount of the goal
    BigInt objectsCount = 0;  // number of trends or of level-ups, for the kinds that count them
    CurrencyType currencyType = CurrencyType::dollars;  // for earning and spending quests
    std::string questGroup;                             // free label, shown in the row's debug text
    int conditionId = 0;                  // condition before the quest is offered; an unknown id means none
    int rewardsDrop = 0;                  // how many distinct rewards a claim pays
    std::vector<Reward> possibleRewards;  // what a claim draws from

    /** A random id and the same goal and rewards (by Reward::Copy); questGroup and conditionId are not
     * copied. */
    Quest Copy() const;

    static const Json::FieldList<Quest>& JsonFields();
};

}  // namespace Data
