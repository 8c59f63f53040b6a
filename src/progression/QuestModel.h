/** @file QuestModel.h What a quest shows and tests: title, progress, progress text and its money goal. */
#pragma once

#include <string>
#include <vector>

#include "economy/TrendEconomy.h"
#include "model/BigInt.h"
#include "model/content/Enums.h"
#include "model/content/Quest.h"
#include "model/state/QuestState.h"

namespace Data {
class DataManager;
struct TrendSeasonState;
}  // namespace Data

namespace Managers {

class StateManager;

/**
 * The rules that turn a quest definition and its state in the running mode (StateManager::Quest) into what
 * the player sees. `adapters` are the trend models of the running mode; without them (nullptr) the money
 * goal is never fixed. Progress and titles fix the goal of the money quests lazily (see CalculateCachedGoal)
 * and UpgradeGirl/UpgradeTrend progress sets the counter when nothing is left to upgrade, so they take the
 * state service mutable. Main thread only.
 */
class QuestModel {
public:
    /**
     * The localised title. Without a state service the English forms of the trend quests are used; without
     * a quest state the two money kinds read their English forms. Throws std::runtime_error when the title
     * names a trend whose activating girl cannot be found (the caller keeps its previous text).
     */
    static std::string GetTitle(const Data::Quest& quest, StateManager* stateManager,
                                const Data::DataManager& dataManager, const Game::TrendAdapterList* adapters);
    /** 1 or more means fulfilled; 0 without a quest state. */
    static float Progress(const Data::Quest& quest, StateManager& stateManager,
                          const Data::DataManager& dataManager, const Game::TrendAdapterList* adapters);
    /** The row's progress text ("3 / 10", "1.5K / 2M"); empty without a quest state. */
    static std::string GetProgressTitle(const Data::Quest& quest, StateManager& stateManager,
                                        const Data::DataManager& dataManager,
                                        const Game::TrendAdapterList* adapters);
    /**
     * Fixes the money goal of EarnDollarsFromStart and dollar EarnMoneyFromNow quests once: the income per
     * second of the mode's activated trends (each rounded half to even) times `amount` seconds. Does nothing
     * without adapters, when the goal is already fixed, or for other kinds.
     */
    static void CalculateCachedGoal(Data::QuestState& questState, const Data::Quest& quest,
                                    StateManager& stateManager, const Data::DataManager& dataManager,
                                    const Game::TrendAdapterList* adapters);
    /** Localised "dollars", "martini" or "hard"; empty for any other value. */
    static std::string CurrencyName(Data::CurrencyType type);

    /** Income of one cycle over its length in milliseconds, per second, rounded half to even; 0 for a
     * cooldown of 0. */
    static Data::BigInt GoalRate(const Data::BigInt& totalIncome, int cooldownMs);

    // The running mode's parts, shared with the quest engine.
    /** SeasonState.trends, or EventState.SeasonTrends in event mode (empty without an event state). */
    static std::vector<Data::TrendSeasonState>* ModeTrends(StateManager& stateManager);
    /** SeasonState.actualQuests, or EventState.ActualQuests in event mode (none without an event state). */
    static std::vector<int>* ModeActiveQuests(StateManager& stateManager);
    /** SeasonState.dollarsFromStart, or EventState.CurrencyFromStart in event mode (0 without an event state). */
    static Data::BigInt ModeEarnedFromStart(StateManager& stateManager);
};

}  // namespace Managers
