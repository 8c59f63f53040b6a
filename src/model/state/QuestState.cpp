/** @file QuestState.cpp JSON mapping of a quest's progress. */
#include "model/state/QuestState.h"

#include "model/json/Json.h"

namespace Data {

// Keeps a one-to-one match with the ids given: {7, 9} yields two states with QuestId 7 and 9, a
// repeated id yields two separate states, and an empty line yields an empty list.
std::vector<QuestState> QuestStatesFor(const std::vector<int>& questIds) {
    std::vector<QuestState> states;
    states.reserve(questIds.size());
    for (int id : questIds) states.emplace_back(id);
    return states;
}

// Key spelling is mixed, with "counter" and "cachedGoal" starting in lower case, and must stay so
// to match stored saves. The goal is stored beside the counter because it is fixed once, not
// worked out again on each load.
const Json::FieldList<QuestState>& QuestState::JsonFields() {
    static const auto fields = Json::FieldList<QuestState>()
                                   .Add("QuestId", &QuestState::QuestId)
                                   .Add("IsComplete", &QuestState::IsComplete)
                                   .Add("IsConditionFulfilled", &QuestState::IsConditionFulfilled)
                                   .Add("counter", &QuestState::counter)
                                   .Add("cachedGoal", &QuestState::cachedGoal)
                                   .Add("StartDate", &QuestState::StartDate)
                                   .Add("QuestIndex", &QuestState::QuestIndex);
    return fields;
}

}  // namespace Data
