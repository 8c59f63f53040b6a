/** @file QuestState.h The player's progress of one quest, saved in the season and event states. */
#pragma once

#include <optional>
#include <vector>

#include "model/BigInt.h"
#include "model/DateTime.h"
#include "model/json/JsonFwd.h"

namespace Data {

/** Progress of one quest; the quest engine writes it, the conditions read IsComplete. */
struct QuestState {
    int QuestId = 0;
    bool IsComplete = false;            // rewards claimed
    bool IsConditionFulfilled = false;  // progress reached 1 and the fulfilment was announced
    BigInt counter = 0;                 // progress counted by the quest engine
    BigInt cachedGoal = 0;              // money goal fixed once for the earning quests; 0 while not fixed
    std::optional<DateTime> StartDate;  // when the quest became active
    int QuestIndex = 0;                 // running number of the quest in its season; 0 while never active

    QuestState() = default;
    /** A quest not started: that id, not complete, counter and goal 0. */
    explicit QuestState(int questId) : QuestId(questId) {}

    static const Json::FieldList<QuestState>& JsonFields();
};

/** Not-started states for a quest line, one per id, in the line's order. */
std::vector<QuestState> QuestStatesFor(const std::vector<int>& questIds);

}  // namespace Data
