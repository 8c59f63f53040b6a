/** @file QuestState.cpp JSON mapping of a quest's progress. */
#include "model/state/QuestState.h"

#include "model/json/Json.h"

namespace Data {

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
