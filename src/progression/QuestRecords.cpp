/** @file QuestRecords.cpp The quest handlers' records and analytics parameters. */
#include "progression/QuestRecords.h"

#include <algorithm>
#include <cmath>

#include "backend/NetworkAPI.h"
#include "model/content/Season.h"
#include "model/service/StateManager.h"
#include "model/state/GameState.h"
#include "model/store/DataManager.h"
#include "progression/QuestModel.h"

namespace Managers {

namespace {

// Depends on the stored event state alone, so a season quest completed while an event state exists
// also reports that event's index.
int EventIndex(const Data::DataManager& dataManager, const Data::GameState& state) {
    return state.eventState ? dataManager.EventReadableIndex(state.eventState->EventId) : 0;
}

// Turns "Start Summer trend" into "start_summer_trend". The parameter is taken by value and
// changed in place.
std::string AnalyticsName(std::string title) {
    std::replace(title.begin(), title.end(), ' ', '_');
    // The lambda takes unsigned char because tolower is undefined for negative values, which bytes
    // of non-ASCII text can have where char is signed.
    std::transform(title.begin(), title.end(), title.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return title;
}

// An unknown quest and a title that throws both give "none", so a content gap does not stop the
// analytics event from being built.
std::string TitleFor(StateManager& stateManager, const Data::DataManager& dataManager, int questId) {
    const Data::Quest* quest = dataManager.Quest(questId);
    if (!quest) return "none";
    try {
        // Passing no adapters keeps this call from fixing a money goal as a side effect of
        // logging. Such a title shows the goal stored so far, which is 0 if none is fixed.
        return AnalyticsName(QuestModel::GetTitle(*quest, &stateManager, dataManager, nullptr));
    } catch (const std::exception&) {
        return "none";
    }
}

}  // namespace

QuestLinePlace FindQuestLine(const Data::Season* season, int questId) {
    QuestLinePlace place;
    if (!season) return place;
    // ListOrEmpty lets an absent second or third line be searched like an empty one. The order
    // here must match `labels`, since one index serves both.
    const std::vector<int>* lines[] = {&season->quests, &Data::ListOrEmpty(season->quests2),
                                       &Data::ListOrEmpty(season->quests3)};
    const char* labels[] = {"left", "middle", "right"};
    for (int line = 0; line < 3; ++line) {
        const auto& ids = *lines[line];
        if (auto it = std::find(ids.begin(), ids.end(), questId); it != ids.end()) {
            place.line = line + 1;
            place.label = labels[line];
            place.position = static_cast<int>(it - ids.begin()) + 1;
            return place;
        }
    }
    return place;
}

void LogSeasonQuestFulfilled(Network::NetworkAPI& networkApi, const Data::DataManager& dataManager,
                             const Data::GameState& state, int questId) {
    // Searches the season that the content currently provides, while the season number in the
    // record comes from the player's state.
    const QuestLinePlace place = FindQuestLine(dataManager.Season(), questId);
    networkApi.LogQuestComplete(questId, static_cast<int64_t>(state.currentSeason), place.position, place.line,
                                place.label, false, EventIndex(dataManager, state), state.GetResourcesState(false));
}

void LogEventQuestFulfilled(Network::NetworkAPI& networkApi, const Data::DataManager& dataManager,
                            const Data::GameState& state, int questId) {
    const Data::Event* event = dataManager.CurrentEvent(state);
    // Both are needed below: the definition for the quest lines and the step index, the state for
    // the step. Without either, no record is sent.
    if (!event || !state.eventState) return;
    const QuestLinePlace place = FindQuestLine(&event->SeasonSettings, questId);
    networkApi.LogQuestComplete(questId, state.eventState->CurrentStepIndex(*event, true), place.position,
                                place.line, place.label, true, EventIndex(dataManager, state),
                                state.GetResourcesState(false));
}

// The three lines are added up, so it does not matter where the quests were completed: 4, 3 and 2
// complete quests meet a threshold of 9.
bool EndSeasonReached(const Data::GameState& state, const Data::Season& season) {
    int complete = 0;
    for (const auto* line : {&state.seasonState.quests, &state.seasonState.quests2, &state.seasonState.quests3})
        complete += static_cast<int>(std::count_if(line->begin(), line->end(), [](const auto& s) { return s.IsComplete; }));
    return complete >= season.questsToComplete;
}

nlohmann::ordered_json StageParameters(StateManager& stateManager, const Data::DataManager& dataManager,
                                       int questId, bool finished, const std::string& abGroup) {
    const Data::GameState& state = stateManager.State();
    const Data::QuestState* questState = stateManager.Quest(questId);
    const std::vector<int>& active = state.seasonState.actualQuests;
    // The ordered variant keeps the keys in the order they are added below.
    nlohmann::ordered_json parameters = nlohmann::ordered_json::object();
    parameters["level_number"] = state.currentSeason;
    parameters["stage_number"] = questState ? questState->QuestIndex : 0;
    // Three slots are written whatever the number of active quests, so the set of keys stays the
    // same. Active ids 12 and 7 give 12, 7 and 0, with "none" as the third name.
    for (size_t i = 0; i < 3; ++i) parameters["task_id_" + std::to_string(i + 1)] = i < active.size() ? active[i] : 0;
    for (size_t i = 0; i < 3; ++i)
        parameters["task_name_" + std::to_string(i + 1)] =
            i < active.size() ? TitleFor(stateManager, dataManager, active[i]) : std::string("none");
    if (finished) {
        // Stays 0 when the quest has no state or no start date. Otherwise the fraction is cut off,
        // so 59.9 seconds are reported as 59.
        int64_t seconds = 0;
        if (questState && questState->StartDate)
            seconds = static_cast<int64_t>(std::trunc(Data::TotalSeconds(Data::DateTime::Now() - *questState->StartDate)));
        parameters["time"] = seconds;
        parameters["completed_task_name"] = TitleFor(stateManager, dataManager, questId);
        parameters["completed_task_id"] = questId;
    } else {
        // The keys depend on the stage: a start reports the quest as received and carries no time,
        // a finish reports it as completed.
        parameters["received_task_name"] = TitleFor(stateManager, dataManager, questId);
        parameters["received_task_id"] = questId;
    }
    parameters["ab_group"] = abGroup;
    return parameters;
}

}  // namespace Managers
