/** @file QuestModel.cpp Titles, progress, progress texts and money goals of quests. */
#include "progression/QuestModel.h"

#include <algorithm>
#include <cfenv>
#include <cmath>
#include <stdexcept>

#include <fmt/format.h>

#include "model/NumbersFormatter.h"
#include "model/service/StateManager.h"
#include "model/store/DataManager.h"
#include "ui/localization/LocalizationManager.h"

namespace Managers {

namespace {

using Data::BigInt;
using Data::QuestType;

// Shown in place of a trend's name when its definition cannot be found. It is a plain English text
// that StoredTrendName returns without a look-up in the localisation.
constexpr const char* kNotSelected = "Not selected";

// The result is a fresh string, so callers can replace placeholders in it without touching the
// stored text.
std::string Localised(std::string_view key) {
    return Services::LocalizationManager::instance().Get(key);
}

// Full digits, for followers, counts and the EarnDollarsFromStart title. Money in progress texts
// goes through Short instead.
std::string Plain(const BigInt& value) {
    return Data::ToString(value);
}

std::string Short(const BigInt& value) {
    return Data::NumbersFormatter::Format(value);
}

// The search resumes behind the inserted text, so a replacement that contains the placeholder
// itself is not expanded again and the loop ends.
void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
    // An empty pattern matches at every position, so without this exit the loop would go on
    // inserting forever.
    if (from.empty()) return;
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

// Both sides become doubles before the division, because dividing two BigInts drops the fraction:
// 3 of 4 gives 0.75 here and would give 0 as whole numbers.
double Ratio(const BigInt& numerator, const BigInt& denominator) {
    return static_cast<double>(numerator) / static_cast<double>(denominator);
}

// These are the kinds whose `amount` counts seconds of income instead of money. EarnMoneyFromNow
// in another currency uses `amount` directly as its goal, so it must not reach the goal
// calculation.
bool IsMoneyGoalKind(const Data::Quest& quest) {
    return quest.type == QuestType::EarnDollarsFromStart ||
           (quest.type == QuestType::EarnMoneyFromNow && quest.currencyType == Data::CurrencyType::dollars);
}

// A mode without a quest list, such as event mode with no event state, has no active quests.
bool IsActive(StateManager& stateManager, int questId) {
    const std::vector<int>* active = QuestModel::ModeActiveQuests(stateManager);
    return active && std::find(active->begin(), active->end(), questId) != active->end();
}

// Progress and progress texts fix the goal only for quests that are active in the running mode.
void FixGoalIfActive(Data::QuestState& state, const Data::Quest& quest, StateManager& stateManager,
                     const Data::DataManager& dataManager, const Game::TrendAdapterList* adapters) {
    // An inactive quest keeps goal 0 here. Progress then returns 0 before dividing, and the
    // progress text shows 0 as the goal. A goal fixed earlier is left alone, so later income
    // growth does not move the target.
    if (state.cachedGoal == 0 && IsActive(stateManager, quest.id))
        QuestModel::CalculateCachedGoal(state, quest, stateManager, dataManager, adapters);
}

// Sums as BigInt so that the total has no fixed upper limit from the type of a single trend's
// count. Trends that are not activated add nothing, and a mode without trends gives 0.
BigInt FollowersOfActivated(StateManager& stateManager) {
    BigInt sum = 0;
    if (auto* trends = QuestModel::ModeTrends(stateManager)) {
        for (const auto& trend : *trends)
            if (trend.IsActivated) sum += trend.FollowersCount;
    }
    return sum;
}

// The limit is inclusive: with a limit of 100, activated trends at 99, 100 and 250 followers count
// as 2.
int ActivatedAtLeast(StateManager& stateManager, const BigInt& followers) {
    int count = 0;
    if (auto* trends = QuestModel::ModeTrends(stateManager)) {
        for (const auto& trend : *trends)
            if (trend.IsActivated && BigInt(trend.FollowersCount) >= followers) ++count;
    }
    return count;
}

// A trend that is unknown or not yet activated reads as 0 followers, which agrees with the 0 that
// Progress returns for it.
uint64_t FollowersOfTrend(StateManager& stateManager, int trendId) {
    const Data::TrendSeasonState* trend = stateManager.SeasonTrend(trendId);
    return trend && trend->IsActivated ? trend->FollowersCount : 0;
}

// The girl who starts a trend: the current season's settings of it, else the first event that has it.
const Data::BaseGirl* ActivatingGirl(const Data::DataManager& dataManager, int trendId) {
    // The current season has priority. The events are searched just when it lacks the trend, so a
    // trend found in both takes its girl from the season.
    const Data::TrendSeason* setting = dataManager.SeasonTrend(trendId);
    if (!setting) {
        for (const Data::Event& event : dataManager.Events()) {
            const auto& trends = event.SeasonSettings.trends;
            auto it = std::find_if(trends.begin(), trends.end(),
                                   [&](const Data::TrendSeason& t) { return t.trendId == trendId; });
            if (it != trends.end()) {
                // The pointer stays good after the loop because `event` is a reference into the
                // list that was iterated, not a local copy.
                setting = &*it;
                break;
            }
        }
    }
    // Both failures throw instead of returning null, so GetTitle can use the returned girl without
    // a check. Callers of GetTitle must therefore be ready for an exception; the quest row and the
    // analytics titles both catch it.
    if (!setting) throw std::runtime_error(fmt::format("trend {0} has no season settings", trendId));
    const Data::BaseGirl* girl = dataManager.Girl(setting->GirlIdToActivate);
    if (!girl)
        throw std::runtime_error(
            fmt::format("girl {0} of trend {1} does not exist", setting->GirlIdToActivate, trendId));
    return girl;
}

// Returns the name as stored in the definition, without localising it.
std::string StoredTrendName(const Data::DataManager& dataManager, int trendId) {
    const Data::BaseTrend* trend = dataManager.Trend(trendId);
    return trend ? trend->Name : kNotSelected;
}

std::string ModeCurrencyName(const Data::Quest& quest, StateManager& stateManager,
                             const Data::DataManager& dataManager) {
    // During an event the martini currency takes the event's own name, from SoftName. Other
    // currencies, and martini when no current event definition is found, fall through to the
    // general name.
    if (stateManager.inEvent && quest.currencyType == Data::CurrencyType::martini) {
        if (const Data::Event* event = dataManager.CurrentEvent(stateManager.State()))
            return Localised(event->SoftName);
    }
    return QuestModel::CurrencyName(quest.currencyType);
}

// True when no owned item has a next level left. Progress uses it to complete upgrade quests that
// could otherwise not be finished.
bool NothingToUpgrade(QuestType type, StateManager& stateManager, const Data::DataManager& dataManager) {
    const Data::GameState& state = stateManager.State();
    if (type == QuestType::UpgradeGirl) {
        // An entry whose definition is missing counts as having nothing to upgrade. With an empty
        // list none_of is true, so the answer is then true as well.
        return std::none_of(state.girls.begin(), state.girls.end(), [&](const Data::BaseGirlState& girl) {
            const Data::BaseGirl* definition = dataManager.Girl(girl.GirlId);
            return definition && definition->NextLevel(girl);
        });
    }
    // Walks the general trend states, not the season trends that ModeTrends returns, so the answer
    // does not depend on the running mode.
    return std::none_of(state.trends.begin(), state.trends.end(), [&](const Data::BaseTrendState& trend) {
        const Data::BaseTrend* definition = dataManager.Trend(trend.trendId);
        return definition && definition->NextLevel(trend);
    });
}

}  // namespace

// The pointer leads into the live game state: changes made through it change the state, and it
// must not be kept beyond the life of the event state. Null means event mode without an event
// state, so callers test it first.
std::vector<Data::TrendSeasonState>* QuestModel::ModeTrends(StateManager& stateManager) {
    Data::GameState& state = stateManager.State();
    if (!stateManager.inEvent) return &state.seasonState.trends;
    return state.eventState ? &state.eventState->SeasonTrends : nullptr;
}

// Follows the same rule as ModeTrends: a pointer into the live state, null in event mode without
// an event state.
std::vector<int>* QuestModel::ModeActiveQuests(StateManager& stateManager) {
    Data::GameState& state = stateManager.State();
    if (!stateManager.inEvent) return &state.seasonState.actualQuests;
    return state.eventState ? &state.eventState->ActualQuests : nullptr;
}

// Returns a copy, so unlike the two list getters it can answer 0 instead of null when the event
// state is absent.
BigInt QuestModel::ModeEarnedFromStart(StateManager& stateManager) {
    const Data::GameState& state = stateManager.State();
    if (!stateManager.inEvent) return state.seasonState.dollarsFromStart;
    return state.eventState ? state.eventState->CurrencyFromStart : BigInt(0);
}

std::string QuestModel::CurrencyName(Data::CurrencyType type) {
    switch (type) {
        case Data::CurrencyType::dollars:
            return Localised("dollars");
        case Data::CurrencyType::martini:
            return Localised("martini");
        case Data::CurrencyType::hard:
            return Localised("hard");
    }
    return {};
}

// Example: an income of 500 per 8000 ms is 62.5 per second and gives 62, while 1500 per 8000 ms is
// 187.5 and gives 188.
BigInt QuestModel::GoalRate(const BigInt& totalIncome, int cooldownMs) {
    // Handled before the division, so a cooldown of 0 or less contributes nothing to a goal.
    if (cooldownMs <= 0) return 0;
    const double rate = static_cast<double>(totalIncome) / cooldownMs * 1000.0;
    // An income too large for a double becomes infinity, which has no whole number to convert to,
    // so it counts as 0.
    if (!std::isfinite(rate)) return 0;
    // Halves go to the even neighbour, whatever rounding mode is in force.
    const int previous = std::fegetround();
    // nearbyint follows the thread's current rounding mode, so the mode is set first and the
    // caller's mode is put back right after. Leaving it changed would alter later floating-point
    // results elsewhere on the thread.
    std::fesetround(FE_TONEAREST);
    const double rounded = std::nearbyint(rate);
    std::fesetround(previous);
    return BigInt(rounded);
}

// With two activated trends at 62 and 188 per second and an `amount` of 60, the goal is 62 * 60 +
// 188 * 60 = 15000. Rounding happens per trend before the multiplication, so the result can differ
// from rounding the summed income.
void QuestModel::CalculateCachedGoal(Data::QuestState& questState, const Data::Quest& quest,
                                     StateManager& stateManager, const Data::DataManager& dataManager,
                                     const Game::TrendAdapterList* adapters) {
    // A goal of 0 doubles as the mark for "not fixed yet". That is why a non-zero goal ends the
    // call here, and why a calculation that came out as 0 is tried again on the next call.
    if (!adapters || questState.cachedGoal != 0 || !IsMoneyGoalKind(quest)) return;
    std::vector<Data::TrendSeasonState>* modeTrends = ModeTrends(stateManager);
    if (!modeTrends) return;

    // Holds pointers into the mode's trend list, which is valid because the list is not changed
    // while this method runs.
    std::vector<const Data::TrendSeasonState*> counted;
    for (const auto& trend : *modeTrends)
        if (trend.IsActivated) counted.push_back(&trend);
    if (counted.empty()) {
        // Before any trend runs, the goal comes from the first trend (in an event: from all of them).
        if (quest.type == QuestType::EarnMoneyFromNow && stateManager.inEvent) {
            // Just EarnMoneyFromNow in an event takes this branch; EarnDollarsFromStart uses the
            // first trend in both modes.
            for (const auto& trend : *modeTrends) counted.push_back(&trend);
        } else if (!modeTrends->empty()) {
            // The emptiness test above is needed because front() on an empty vector is undefined.
            // With no trends at all, the goal stays 0.
            counted.push_back(&modeTrends->front());
        }
    }

    BigInt goal = 0;
    for (const Data::TrendSeasonState* trendState : counted) {
        // Trends without a definition or without an adapter are skipped, not treated as errors, so
        // the goal covers the trends that can be evaluated now.
        if (!dataManager.Trend(trendState->trendId)) continue;
        auto adapter = std::find_if(adapters->begin(), adapters->end(), [&](const auto& candidate) {
            // The list may hold empty entries, so the pointer is tested before its object is read.
            return candidate && candidate->BaseObject.id == trendState->trendId;
        });
        if (adapter == adapters->end()) continue;
        goal += GoalRate((*adapter)->TotalIncome(), (*adapter)->GetCooldown()) * quest.amount;
    }
    // Written once at the end, so the state does not hold a partial sum while the trends are being
    // added up.
    questState.cachedGoal = goal;
}

// The value is not capped: 150 followers of 100 give 1.5, and the row clamps it for its bar.
// Besides reading, this call can fix a money goal or raise an upgrade counter.
float QuestModel::Progress(const Data::Quest& quest, StateManager& stateManager,
                           const Data::DataManager& dataManager, const Game::TrendAdapterList* adapters) {
    Data::QuestState* state = stateManager.Quest(quest.id);
    if (!state) return 0;
    switch (quest.type) {
        // The one-step kinds know just 0 and 1, and a missing trend entry counts as not done.
        case QuestType::StartTrend: {
            const auto* trend = stateManager.SeasonTrend(quest.objectId);
            return trend && trend->IsActivated ? 1.f : 0.f;
        }
        case QuestType::FindTrend: {
            // Reads the general trend state rather than the season's one, because finding a trend
            // is judged by its cards and not by its being activated.
            const auto* cards = stateManager.Trend(quest.objectId);
            return cards && cards->DuplicatesCount != 0 ? 1.f : 0.f;
        }
        case QuestType::AutomateTrend: {
            const auto* trend = stateManager.SeasonTrend(quest.objectId);
            return trend && trend->IsAutomated ? 1.f : 0.f;
        }
        case QuestType::EarnDollarsFromStart:
            FixGoalIfActive(*state, quest, stateManager, dataManager, adapters);
            // Guards the division below, since the goal can still be 0 for an inactive quest,
            // without adapters or with no income. For a goal of 1000, earnings of 900 give 0 and
            // 2500 give 2.
            if (state->cachedGoal == 0) return 0;
            // A whole quotient: 0 until the goal is reached.
            return static_cast<float>(static_cast<double>(ModeEarnedFromStart(stateManager) / state->cachedGoal));
        case QuestType::ReachFollowersAtAll:
            return static_cast<float>(Ratio(FollowersOfActivated(stateManager), quest.amount));
        case QuestType::ReachFollewersForTrend: {
            const auto* trend = stateManager.SeasonTrend(quest.objectId);
            if (!trend || !trend->IsActivated) return 0;
            return static_cast<float>(Ratio(trend->FollowersCount, quest.amount));
        }
        case QuestType::ReachFollewersForTrends:
            // Progress counts trends, not followers: if 3 trends reach `amount` and `objectsCount`
            // is 4, the result is 0.75, however close the fourth trend is.
            return static_cast<float>(Ratio(ActivatedAtLeast(stateManager, quest.amount), quest.objectsCount));
        case QuestType::UpgradeGirl:
        case QuestType::UpgradeTrend:
            if (NothingToUpgrade(quest.type, stateManager, dataManager)) {
                // The counter is raised in the stored state as well, so GetProgressTitle called
                // afterwards shows a full count such as "5 / 5".
                state->counter = quest.objectsCount;
                return 1;
            }
            return static_cast<float>(Ratio(state->counter, quest.objectsCount));
        case QuestType::EarnMoneyFromNow:
            if (quest.currencyType == Data::CurrencyType::dollars) {
                FixGoalIfActive(*state, quest, stateManager, dataManager, adapters);
                if (state->cachedGoal == 0) return 0;
                // Here the counter holds the money earned for this quest, so the ratio moves
                // gradually, unlike the whole quotient of EarnDollarsFromStart.
                return static_cast<float>(Ratio(state->counter, state->cachedGoal));
            }
            return static_cast<float>(Ratio(state->counter, quest.amount));
        case QuestType::SpendMoneyFromNow:
        case QuestType::GetFollowerBonuses:
        case QuestType::GetCards:
        case QuestType::CollectMoneyNTimes:
            return static_cast<float>(Ratio(state->counter, quest.amount));
        case QuestType::None:
            break;
    }
    return 0;
}

// Uses the same sources as Progress for counters and goals, but does not raise the upgrade counter
// itself. Call Progress first when the text must show a quest completed for lack of upgrades.
std::string QuestModel::GetProgressTitle(const Data::Quest& quest, StateManager& stateManager,
                                         const Data::DataManager& dataManager,
                                         const Game::TrendAdapterList* adapters) {
    Data::QuestState* state = stateManager.Quest(quest.id);
    if (!state) return {};
    auto pair = [](const auto& done, const auto& goal) { return fmt::format("{0} / {1}", done, goal); };
    switch (quest.type) {
        case QuestType::StartTrend:
        case QuestType::FindTrend:
        case QuestType::AutomateTrend:
            // A fixed text that does not follow the state; whether the step is done is told by
            // Progress.
            return "0 / 1";
        case QuestType::EarnDollarsFromStart:
            FixGoalIfActive(*state, quest, stateManager, dataManager, adapters);
            // The goal has to be fixed before this line, otherwise a first call would print 0 on
            // the right side.
            return Short(ModeEarnedFromStart(stateManager)) + " / " + Short(state->cachedGoal);
        case QuestType::ReachFollowersAtAll:
            return pair(Plain(FollowersOfActivated(stateManager)), Plain(quest.amount));
        case QuestType::ReachFollewersForTrend:
            return pair(FollowersOfTrend(stateManager, quest.objectId), Plain(quest.amount));
        case QuestType::ReachFollewersForTrends:
            return pair(ActivatedAtLeast(stateManager, quest.amount), Plain(quest.objectsCount));
        case QuestType::UpgradeGirl:
        case QuestType::UpgradeTrend:
            return pair(Plain(state->counter), Plain(quest.objectsCount));
        case QuestType::EarnMoneyFromNow:
            if (quest.currencyType == Data::CurrencyType::dollars) {
                FixGoalIfActive(*state, quest, stateManager, dataManager, adapters);
                return Short(state->counter) + " / " + Short(state->cachedGoal);
            }
            return Short(state->counter) + " / " + Short(quest.amount);
        case QuestType::SpendMoneyFromNow:
        case QuestType::GetFollowerBonuses:
        case QuestType::GetCards:
        case QuestType::CollectMoneyNTimes:
            return pair(Plain(state->counter), Plain(quest.amount));
        case QuestType::None:
            break;
    }
    return {};
}

std::string QuestModel::GetTitle(const Data::Quest& quest, StateManager* stateManager,
                                 const Data::DataManager& dataManager, const Game::TrendAdapterList* adapters) {
    // A non-null quest state implies a state service, so branches that have tested `state` may
    // also use `stateManager`.
    Data::QuestState* state = stateManager ? stateManager->Quest(quest.id) : nullptr;
    // Placeholders are replaced in the order listed, throughout the text. A translation may leave
    // one out or repeat it, since a placeholder that is not found changes nothing.
    auto text = [](std::string_view key, std::initializer_list<std::pair<std::string_view, std::string>> values) {
        std::string title = Localised(key);
        for (const auto& [placeholder, value] : values) ReplaceAll(title, placeholder, value);
        return title;
    };
    // A lambda, so the girl is looked up just for the titles that name her. Calling it up front
    // would let a missing girl break titles that do not need one.
    auto girlName = [&] { return Localised(ActivatingGirl(dataManager, quest.objectId)->name); };
    // The money quests' goal is fixed by the title whether or not the quest is active.
    auto goal = [&]() -> BigInt {
        // Both pointers are used unchecked, so this may be called only after `state` was found to
        // be non-null. If the goal cannot be calculated, the stored 0 is returned.
        CalculateCachedGoal(*state, quest, *stateManager, dataManager, adapters);
        return state->cachedGoal;
    };

    switch (quest.type) {
        case QuestType::StartTrend:
            // Leaves before girlName() is called, so this English form cannot throw for a missing
            // girl.
            if (!stateManager) return "Start " + StoredTrendName(dataManager, quest.objectId) + " trend";
            return text("quest_start_trend", {{"%trend_name%", StoredTrendName(dataManager, quest.objectId)},
                                              {"%girl_name%", girlName()}});
        case QuestType::FindTrend:
            return text("quest_find_trend", {{"%trend_name%", StoredTrendName(dataManager, quest.objectId)}});
        case QuestType::AutomateTrend:
            if (!stateManager) return "Automate " + StoredTrendName(dataManager, quest.objectId) + " trend";
            return text("quest_automate_trend", {{"%trend_name%", StoredTrendName(dataManager, quest.objectId)},
                                                 {"%girl_name%", girlName()}});
        case QuestType::EarnDollarsFromStart:
            // Without a quest state there is nowhere to keep a goal, so the title gives the
            // seconds from `amount` instead of a sum of money.
            if (!state) return "Earn Dollars for seconds " + Plain(quest.amount) + "!";
            return text("quest_dollars", {{"%dollars_count%", Plain(goal())}});
        case QuestType::ReachFollowersAtAll:
            return text("quest_reach_followers_for_all", {{"%followers_count%", Plain(quest.amount)}});
        case QuestType::ReachFollewersForTrend:
            if (!stateManager)
                return "Reach " + Plain(quest.amount) + " followers for trend " +
                       StoredTrendName(dataManager, quest.objectId) + " trend";
            return text("quest_reach_followers_for_trend",
                        {{"%count%", Plain(quest.amount)},
                         {"%trend_name%", Localised(StoredTrendName(dataManager, quest.objectId))},
                         {"%girl_name%", girlName()}});
        case QuestType::ReachFollewersForTrends:
            return text("quest_reach_followers_for_many_trends",
                        {{"%count%", Plain(quest.amount)}, {"%trends_count%", Plain(quest.objectsCount)}});
        case QuestType::UpgradeGirl:
            return text("quest_upgrade_girls", {{"%count%", Plain(quest.objectsCount)}});
        case QuestType::UpgradeTrend:
            return text("quest_upgrade_trends", {{"%count%", Plain(quest.objectsCount)}});
        case QuestType::EarnMoneyFromNow: {
            const bool dollars = quest.currencyType == Data::CurrencyType::dollars;
            // Needed before the goal is read below. Other currencies need no quest state, because
            // their goal is `amount` itself.
            if (dollars && !state)
                return "Earn " + CurrencyName(quest.currencyType) + " earned for " + Short(quest.amount) +
                       " seconds!";
            const std::string currency = stateManager ? ModeCurrencyName(quest, *stateManager, dataManager)
                                                      : CurrencyName(quest.currencyType);
            // The conditional calls goal() for dollars alone. For an `amount` of 60 in dollars the
            // title shows the income of 60 seconds, while 60 in another currency is shown as 60.
            return text("quest_earn_some_currency",
                        {{"%count%", Short(dollars ? goal() : quest.amount)}, {"%currency_name%", currency}});
        }
        case QuestType::SpendMoneyFromNow: {
            const std::string currency = stateManager ? ModeCurrencyName(quest, *stateManager, dataManager)
                                                      : CurrencyName(quest.currencyType);
            return text("quest_spend_some_currency", {{"%count%", Short(quest.amount)}, {"%currency_name%", currency}});
        }
        case QuestType::GetFollowerBonuses:
            return text("quest_get_follower_bonuses", {{"%count%", Short(quest.amount)}});
        case QuestType::GetCards:
            return text("quest_get_cards", {{"%count%", Short(quest.amount)}});
        case QuestType::CollectMoneyNTimes:
            return text("quest_collect_money_n_times", {{"%count%", Short(quest.amount)}});
        case QuestType::None:
            break;
    }
    return "Unknown ";
}

}  // namespace Managers
