/** @file QuestRecords.h The quest handlers' backend records and stage analytics, bound by the root controller. */
#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace Data {
class DataManager;
struct GameState;
struct Season;
}  // namespace Data
namespace Network {
class NetworkAPI;
}

namespace Managers {

class StateManager;

/** Where a quest stands in a season's lines: line 1 to 3 with its label and 1-based position. */
struct QuestLinePlace {
    int line = 0;                // 0: in no line
    std::string label = "none";  // "left", "middle", "right"
    int position = 0;
};

/** The first line of `season` (in line order) that holds the quest; none without a season. */
QuestLinePlace FindQuestLine(const Data::Season* season, int questId);

/**
 * The season quest handler's record "quest_complete": the quest's place in the content's current season,
 * the season number, not an event quest, the running event's readable index (0 without one).
 */
void LogSeasonQuestFulfilled(Network::NetworkAPI& networkApi, const Data::DataManager& dataManager,
                             const Data::GameState& state, int questId);
/**
 * The event quest handler's record: the place in the running event's lines, the event's stage (milestones
 * passed) as the season, an event quest. Nothing without a running event definition.
 */
void LogEventQuestFulfilled(Network::NetworkAPI& networkApi, const Data::DataManager& dataManager,
                            const Data::GameState& state, int questId);

/** The end-season rule: enough quests of the season's three lines are complete. */
bool EndSeasonReached(const Data::GameState& state, const Data::Season& season);

/**
 * The parameters of the analytics event "stage_start" (`finished` false) or "stage_finish" for a season
 * quest: season and quest numbers, the three active quests with their titles, the A/B group and, when
 * finished, the whole seconds since the quest started. Titles that cannot be built read "none".
 */
nlohmann::ordered_json StageParameters(StateManager& stateManager, const Data::DataManager& dataManager,
                                       int questId, bool finished, const std::string& abGroup);

}  // namespace Managers
