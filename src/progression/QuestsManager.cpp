/** @file QuestsManager.cpp Choosing, counting, fulfilling and claiming quests; the event timer. */
#include "progression/QuestsManager.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <set>

#include <fmt/format.h>

#include "model/DateTime.h"
#include "model/NumbersFormatter.h"
#include "model/service/StateManager.h"
#include "model/store/DataManager.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "progression/QuestModel.h"
#include "ui/localization/LocalizationManager.h"

namespace Managers {

namespace {

bool Contains(const std::vector<int>& ids, int id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// Returns 0 when all three lists are empty. UpdateQuests reads a QuestIndex of 0 as "not numbered
// yet", so real numbers start at 1.
int HighestIndex(const Data::SeasonState& season) {
    int highest = 0;
    for (const auto* list : {&season.quests, &season.quests2, &season.quests3})
        for (const auto& state : *list) highest = std::max(highest, state.QuestIndex);
    return highest;
}

}  // namespace

// The scheduled callback captures the raw this pointer, so the handle is kept and the destructor
// cancels it.
QuestsManager::QuestsManager(Engine::Scheduler& scheduler) : _scheduler(scheduler) {
    _fixedStep = _scheduler.AddFixedUpdate([this] { FixedUpdate(); });
}

// The flag is cleared first because claim callbacks and reward continuations may still be held by
// rows or listeners. They keep only a weak pointer to it and do nothing once it reads false or is
// gone.
QuestsManager::~QuestsManager() {
    *_alive = false;
    _scheduler.Cancel(_fixedStep);
}

// Rows come from the current panel's CreateRow, so they are dropped before the panel is swapped.
// No new rows are built here; the next UpdateQuests does that. A null panel is accepted: choosing,
// counting and fulfilment go on without drawing.
void QuestsManager::SetPanel(IQuestPanel* panel) {
    ClearQuestViews();
    _panel = panel;
}

// Binds the engine to a season. Only the addresses of the arguments are kept, so the store, the
// state manager, the season and the adapters must outlive their use here. The panel should be set
// beforehand, since the pictures are sent once, at this point.
void QuestsManager::Setup(const Data::DataManager& dataManager, StateManager& stateManager,
                          const Data::Season& currentSeason, const Game::TrendAdapterList* adapters) {
    _dataManager = &dataManager;
    _stateManager = &stateManager;
    _currentSeason = &currentSeason;
    _trendAdapters = adapters;
    _seasonQuests = dataManager.Quests(currentSeason.quests, Data::ListOrEmpty(currentSeason.quests2),
                                       Data::ListOrEmpty(currentSeason.quests3));

    const Data::Season* contentSeason = dataManager.Season();
    if (_panel && contentSeason) {
        _panel->ShowSeasonPictures(contentSeason->SeasonIcon, dataManager.Chest(contentSeason->EndSeasonChest));
    }

    // States of quests that left their line are dropped, so the lines match the content again.
    Data::SeasonState& season = stateManager.Season();
    // Pairs each saved line with the content ids it must match. A season without a second or third
    // line gets an empty id list there, so every state saved in that line is dropped.
    const std::array<std::pair<std::vector<Data::QuestState>*, const std::vector<int>*>, 3> lines{
        {{&season.quests, &currentSeason.quests},
         {&season.quests2, &Data::ListOrEmpty(currentSeason.quests2)},
         {&season.quests3, &Data::ListOrEmpty(currentSeason.quests3)}}};
    for (const auto& [states, ids] : lines) {
        // Erasing a state also discards its counter, dates and completed flag, so a finished quest
        // that left the content no longer counts towards the season's progress.
        std::erase_if(*states, [ids = ids](const Data::QuestState& state) { return !Contains(*ids, state.QuestId); });
    }

    // Keeps numbering above what was saved and never lowers it: with _index at 0 and a highest
    // saved index of 7, the next quest started gets 8.
    _index = std::max(_index, HighestIndex(season));
    UpdateQuests();
}

// Binds the engine to an event, whose embedded season settings supply the lines and the number of
// quests at once. The event must stay alive while bound, because _event and _currentSeason both
// point into it.
void QuestsManager::Setup(const Data::DataManager& dataManager, StateManager& stateManager, const Data::Event& event,
                          const Game::TrendAdapterList* adapters) {
    _dataManager = &dataManager;
    _stateManager = &stateManager;
    _event = &event;
    _currentSeason = &event.SeasonSettings;
    _trendAdapters = adapters;
    const Data::Season& settings = event.SeasonSettings;
    _seasonQuests.clear();
    std::set<int> seen;
    // _seasonQuests follows the store's order here, not the order of the lines. That is enough
    // because it serves for look-up by id and for counting; the order in which quests are offered
    // comes from the saved states.
    for (const Data::Quest& quest : dataManager.GetAllQuests(true)) {
        const bool inLines = Contains(settings.quests, quest.id) ||
                             Contains(Data::ListOrEmpty(settings.quests2), quest.id) ||
                             Contains(Data::ListOrEmpty(settings.quests3), quest.id);
        // The first definition of an id wins, as in the content store's look-up.
        if (inLines && seen.insert(quest.id).second) _seasonQuests.push_back(&quest);
    }
    // Event quests continue the season's numbering.
    _index = std::max(_index, HighestIndex(stateManager.Season()));
    UpdateQuests();
}

// Points lines and active at the live lists of the mode being played. Returns false, leaving both
// untouched, when an event is played without event state. The pointers lead into the game state,
// so callers fetch them again after invoking listeners that could replace it.
bool QuestsManager::ModeLists(Lines& lines, std::vector<int>*& active) const {
    Data::GameState& state = _stateManager->State();
    if (_stateManager->inEvent) {
        if (!state.eventState) return false;
        Data::EventState& event = *state.eventState;
        lines = {&event.Quests, &event.Quests2, &event.Quests3};
        active = &event.ActualQuests;
    } else {
        Data::SeasonState& season = state.seasonState;
        lines = {&season.quests, &season.quests2, &season.quests3};
        active = &season.actualQuests;
    }
    return true;
}

// Searches only the quests of the bound season or event, so null means the id does not belong to
// it, even if the content store knows the quest.
const Data::Quest* QuestsManager::SeasonQuest(int questId) const {
    auto it = std::find_if(_seasonQuests.begin(), _seasonQuests.end(),
                           [&](const Data::Quest* quest) { return quest->id == questId; });
    return it == _seasonQuests.end() ? nullptr : *it;
}

// A quest whose condition id resolves to nothing is offered unconditionally.
bool QuestsManager::Offered(const Data::Quest& quest) const {
    const Data::IConditionable* condition = _dataManager->Condition(quest.conditionId);
    return !condition || condition->IsFulfilled(_stateManager->State(), *_dataManager, false);
}

// Increments before assigning, so the first number given is 1 and 0 stays free to mean "not
// numbered".
void QuestsManager::Stamp(Data::QuestState& state) {
    state.StartDate = Data::DateTime::Now();
    state.QuestIndex = ++_index;
}

// Lines are numbered from 1, and 0 stands for an id in none of them or for an engine that is not
// set up yet. An id listed in several lines belongs to the lowest one.
int QuestsManager::LineOf(int questId) const {
    if (!_currentSeason) return 0;
    if (Contains(_currentSeason->quests, questId)) return 1;
    if (Contains(Data::ListOrEmpty(_currentSeason->quests2), questId)) return 2;
    if (Contains(Data::ListOrEmpty(_currentSeason->quests3), questId)) return 3;
    return 0;
}

// Used for new rows and for refreshing old ones, so the claim callback is handed over again on
// every refresh. It checks the weak flag before touching this, which keeps a late tap from
// reaching a destroyed engine.
void QuestsManager::SetupRow(IQuestRow& row, const Data::Quest& quest) {
    std::weak_ptr<bool> alive = _alive;
    row.Setup(quest, *_stateManager, *_dataManager, _trendAdapters, [this, alive](int questId) {
        if (auto living = alive.lock(); living && *living) ClaimQuestRewards(questId);
    });
}

// Brings the active list, the header and the rows in line with the state, in a fixed order.
// Claimed quests leave the active list in the last step, after new ones were chosen, so a claimed
// quest still holds its slot during this pass and its replacement is chosen on the next call.
void QuestsManager::UpdateQuests() {
    if (!_stateManager || !_dataManager || !_currentSeason) return;
    Lines lines{};
    std::vector<int>* active = nullptr;
    if (!ModeLists(lines, active)) return;
    // A limit below 1 counts as not set and becomes 3.
    const int atOnce = _currentSeason->maxQuestsAtOnce < 1 ? 3 : _currentSeason->maxQuestsAtOnce;

    // 1. Tidy the active list: ids that left the lines go, the rest are dated and numbered.
    for (int i = static_cast<int>(active->size()) - 1; i >= 0; --i) {
        // One turn can remove two entries, so the index may lie past the end. With the active list
        // {5, 5} and quest 5 gone from the content, the turn at index 1 empties the list and index
        // 0 must be skipped.
        if (i >= static_cast<int>(active->size())) continue;
        const int id = (*active)[static_cast<size_t>(i)];
        if (!SeasonQuest(id)) {
            active->erase(active->begin() + i);
            if (auto again = std::find(active->begin(), active->end(), id); again != active->end()) active->erase(again);
            continue;
        }
        if (Data::QuestState* state = _stateManager->Quest(id)) {
            // Only missing values are filled in, so a restored quest keeps its original start and
            // number, and visiting an entry twice after a double erase changes nothing.
            if (!state->StartDate) state->StartDate = Data::DateTime::Now();
            if (state->QuestIndex == 0) state->QuestIndex = ++_index;
        }
    }

    // 2. Choose new quests: one each from lines 3 and 2 when none of theirs is active, line 1 fills the rest.
    if (static_cast<int>(active->size()) < atOnce) {
        std::vector<int> chosen;
        auto taken = [&](int id) { return Contains(*active, id) || Contains(chosen, id); };
        // Collects startable quests in saved order: not complete, not active, known to the bound
        // content and with their condition met. It does not look at chosen, which is why callers
        // also ask taken.
        auto candidates = [&](const std::vector<Data::QuestState>& line) {
            std::vector<int> ids;
            for (const auto& state : line) {
                const Data::Quest* quest = SeasonQuest(state.QuestId);
                if (!state.IsComplete && !Contains(*active, state.QuestId) && quest && Offered(*quest))
                    ids.push_back(state.QuestId);
            }
            return ids;
        };
        int free = atOnce - static_cast<int>(active->size());
        for (int line : {2, 1}) {
            const auto& states = *lines[static_cast<size_t>(line)];
            // A claimed quest that is still in the active list also counts here, so its line gets
            // no successor until it has been removed.
            const bool lineActive = std::any_of(states.begin(), states.end(),
                                                [&](const Data::QuestState& s) { return Contains(*active, s.QuestId); });
            if (lineActive || free <= 0) continue;
            const auto ids = candidates(states);
            if (!ids.empty() && !taken(ids.front())) {
                chosen.push_back(ids.front());
                --free;
            }
        }
        for (int id : candidates(*lines[0])) {
            if (free <= 0) break;
            if (taken(id)) continue;
            chosen.push_back(id);
            --free;
        }
        for (int id : chosen)
            if (Data::QuestState* state = _stateManager->Quest(id)) Stamp(*state);
        // All chosen quests are dated, numbered and active before the first listener hears of
        // them. The notifying loop walks the local list, so a listener that changes the active
        // list does not disturb it.
        active->insert(active->end(), chosen.begin(), chosen.end());
        for (int id : chosen) onQuestStarted.Invoke(id);
    }
    // A started-quest listener may have switched the mode or rebound the engine.
    if (!ModeLists(lines, active)) return;

    // 3-5. Header.
    int completed = 0;
    for (const auto* line : lines)
        completed += static_cast<int>(std::count_if(line->begin(), line->end(), [](const auto& s) { return s.IsComplete; }));
    if (_panel) _panel->ShowHeader(Header(completed));

    // 6. Refresh every row.
    for (const auto& row : _questViews)
        if (const Data::Quest* quest = _dataManager->Quest(row->QuestId())) SetupRow(*row, *quest);

    // 7. Rows of complete quests go.
    for (const auto* line : lines) {
        // Completed states stay in their line for the header's count, so this runs over all of
        // them on each pass; for most there is no row left to erase.
        for (const auto& state : *line) {
            if (!state.IsComplete) continue;
            std::erase_if(_questViews, [&](const auto& row) { return row->QuestId() == state.QuestId; });
        }
    }

    // 8. Rows for active quests without one, then line 1 first and line 3 last.
    if (_panel && static_cast<int>(_questViews.size()) < atOnce) {
        // Walks a copy because onQuestViewAdded runs inside the loop and its listeners may change
        // the live list.
        const std::vector<int> ids = *active;
        for (int id : ids) {
            const bool shown = std::any_of(_questViews.begin(), _questViews.end(),
                                           [&](const auto& row) { return row->QuestId() == id; });
            const Data::Quest* quest = _dataManager->Quest(id);
            // A claimed quest waits only to leave the active list below: it gets no row again.
            const Data::QuestState* state = _stateManager->Quest(id);
            if (shown || !quest || (state && state->IsComplete)) continue;
            auto row = _panel->CreateRow();
            // A panel may decline to create a row; the quest stays active without one and is tried
            // again on the next pass.
            if (!row) continue;
            SetupRow(*row, *quest);
            _questViews.push_back(std::move(row));
            onQuestViewAdded.Invoke(id);
        }
        const Data::Season* lineSource = _stateManager->inEvent
                                             ? (_dataManager->CurrentEvent(_stateManager->State())
                                                    ? &_dataManager->CurrentEvent(_stateManager->State())->SeasonSettings
                                                    : nullptr)
                                             : _dataManager->Season();
        if (lineSource) {
            for (const auto& row : _questViews) {
                if (Contains(lineSource->quests, row->QuestId())) row->SetAsFirstSibling();
                if (Contains(Data::ListOrEmpty(lineSource->quests3), row->QuestId())) row->SetAsLastSibling();
            }
        }
        // The row listeners may have changed the mode, so the list pointers are fetched again
        // before the last step uses them.
        if (!ModeLists(lines, active)) return;
    }

    // 9. Fulfilment; ids of claimed quests leave the active list.
    for (int i = static_cast<int>(active->size()) - 1; i >= 0; --i) {
        // Each turn fetches the lists anew and checks the index, since a fulfilment listener may
        // have switched the mode or shortened the list. Going backwards lets the erase below leave
        // unvisited entries in place.
        if (!ModeLists(lines, active) || i >= static_cast<int>(active->size())) break;
        const int id = (*active)[static_cast<size_t>(i)];
        Data::QuestState* state = _stateManager->Quest(id);
        const Data::Quest* quest = SeasonQuest(id);
        if (!state || !quest) continue;
        // The flag makes the notification fire once per quest. A quest reaching progress 1 is
        // flagged and announced on one pass, left alone on later ones, and erased once a claim has
        // set IsComplete.
        if (QuestModel::Progress(*quest, *_stateManager, *_dataManager, _trendAdapters) >= 1 &&
            !state->IsConditionFulfilled) {
            state->IsConditionFulfilled = true;
            onQuestFulfilled.Invoke(id);
        } else if (state->IsComplete) {
            active->erase(active->begin() + i);
        }
    }
}

// Needs the state manager and season to be set, which UpdateQuests checks before calling. The
// event form is used when an event is bound and event state exists; otherwise the season's count
// is shown, for example 3 of 10 as "3 / 10" with the bar at 0.3.
QuestPanelHeader QuestsManager::Header(int completed) const {
    QuestPanelHeader header;
    const int toComplete = _currentSeason->questsToComplete;
    header.progressFill = static_cast<float>(static_cast<double>(completed) / toComplete);
    const Data::EventState* eventState =
        _stateManager->State().eventState ? &*_stateManager->State().eventState : nullptr;
    if ((_event || _stateManager->inEvent) && _event && eventState) {
        header.eventMode = true;
        header.showProgress = true;
        header.showEndSeason = false;
        const Data::EventStep* current = eventState->CurrentStep(*_event);
        const Data::BigInt goal = current ? current->CurrencyGoal : Data::BigInt(0);
        header.progressTitle = Data::NumbersFormatter::Format(eventState->CurrencyFromStart) + "/" +
                               Data::NumbersFormatter::Format(goal);
        const int s = eventState->CurrentStepIndex(*_event, false);
        Data::BigInt previous = 0;
        if (s > 2 && static_cast<size_t>(s - 2) < _event->Steps.size())
            previous = _event->Steps[static_cast<size_t>(s - 2)].CurrencyGoal;
        header.progressFill = static_cast<float>(static_cast<double>(eventState->CurrencyFromStart - previous) /
                                                 static_cast<double>(goal - previous));
        // Points into the event's content rather than owning the reward, so the header must not be
        // kept longer than the event.
        if (current && !current->Rewards.empty()) header.milestoneReward = &current->Rewards.front();
        return header;
    }
    // Progress and the end-season button exclude each other: the button replaces the bar as soon
    // as the completed count reaches the target.
    if (completed < toComplete) {
        header.showProgress = true;
        header.progressTitle = fmt::format("{0} / {1}", completed, toComplete);
        header.showEndSeason = false;
    } else {
        header.showProgress = false;
        header.showEndSeason = true;
    }
    return header;
}

void QuestsManager::ClearQuestViews() {
    _questViews.clear();
}

// Progress is computed again here instead of relying on the stored fulfilled flag, so a claim
// counts only if the quest is fulfilled at this moment.
void QuestsManager::ClaimQuestRewards(int questId) {
    if (!_stateManager || !_dataManager) return;
    Data::QuestState* state = _stateManager->Quest(questId);
    const Data::Quest* quest = _dataManager->Quest(questId);
    // A claimed (or unknown) quest pays nothing: a second tap on a row that is still shown must not pay again.
    if (!state || !quest || state->IsComplete) return;
    if (QuestModel::Progress(*quest, *_stateManager, *_dataManager, _trendAdapters) < 1) return;
    // Set before any reward is handed out, so a listener that leads back into this method for the
    // same quest is turned away by the check above.
    state->IsComplete = true;
    const int available = static_cast<int>(quest->possibleRewards.size());
    // Capping the draws at the number of rewards lets the loop below end, because it accepts only
    // indexes not drawn yet. With 5 possible rewards and a drop of 2, rolls of 3, 3 and 1 give
    // rewards 3 and 1.
    const int draws = std::min(quest->rewardsDrop, available);
    std::vector<int> drawn;
    while (static_cast<int>(drawn.size()) < draws) {
        const int index = Engine::Random::Installed().Range(0, available);
        if (!Contains(drawn, index)) drawn.push_back(index);
    }
    for (int index : drawn) _rewardsToProcess.emplace_back(questId, quest->possibleRewards[static_cast<size_t>(index)]);
    ProcessNextReward();
}

// Hands one queued reward to the listener, whose continuation fetches the next. For quest 12 with
// two rewards, the first continuation sends the second reward, and the second finds the queue
// empty and reports quest 12 as claimed.
void QuestsManager::ProcessNextReward() {
    if (_rewardsToProcess.empty()) return;
    auto [questId, reward] = std::move(_rewardsToProcess.front());
    // Removed before the listener runs, because the listener may call the continuation at once and
    // so re-enter this method.
    _rewardsToProcess.pop_front();
    std::weak_ptr<bool> alive = _alive;
    // Shared rather than captured by value, since copies of the continuation must agree on whether
    // it was already called.
    auto used = std::make_shared<bool>(false);
    // The listener calls this once the reward was granted and shown; a second call changes nothing.
    auto continuation = [this, alive, used, questId = questId] {
        auto living = alive.lock();
        if (!living || !*living || *used) return;
        *used = true;
        if (_rewardsToProcess.empty()) {
            onQuestRewardsClaimed.Invoke(questId);
        } else {
            ProcessNextReward();
        }
    };
    onProcessQuestReward.Invoke(reward, continuation);
}

// Adds to the counters of matching quests that are active in the current mode. The currency is
// compared only for the two money types and ignored for the others. Rows and fulfilment are not
// refreshed here; that takes a call to UpdateQuests.
void QuestsManager::IncreaseQuestCounter(Data::QuestType questType, const Data::BigInt& increase,
                                         Data::CurrencyType currencyType) {
    if (!_stateManager) return;
    const std::vector<int>* active = QuestModel::ModeActiveQuests(*_stateManager);
    if (!active) return;
    const bool byCurrency =
        questType == Data::QuestType::EarnMoneyFromNow || questType == Data::QuestType::SpendMoneyFromNow;
    for (const Data::Quest* quest : _seasonQuests) {
        if (quest->type != questType) continue;
        if (byCurrency && quest->currencyType != currencyType) continue;
        if (!Contains(*active, quest->id)) continue;
        if (Data::QuestState* state = _stateManager->Quest(quest->id)) state->counter += increase;
    }
}

// Pads to two digits, so 5 with suffix "m" gives "05m". Zero gives an empty string, or "00m" when
// includeZero is set.
std::string QuestsManager::StringFormat(int number, std::string_view suffix, bool includeZero) {
    if (number <= 0 && !includeZero) return {};
    return fmt::format("{0:02}{1}", number, suffix);
}

// Runs on every fixed step but does work only while a bound event is being played and its state
// exists. It refreshes the two titles, passes them to the panel if there is one, and then reports
// newly reached milestones.
void QuestsManager::FixedUpdate() {
    if (!_stateManager || !_stateManager->IsBound() || !_stateManager->inEvent || !_event) return;
    Data::GameState& state = _stateManager->State();
    if (!state.eventState) return;
    Data::EventState& eventState = *state.eventState;
    const auto& text = Services::LocalizationManager::instance();

    const auto left = eventState.SeasonStartDate.AddSeconds(_event->Duration) - Data::DateTime::Now();
    const int64_t totalSeconds = static_cast<int64_t>(std::trunc(Data::TotalSeconds(left)));
    // Hours are not wrapped into days, so 100000 seconds show as 27 hours. Minutes and seconds are
    // remainders: 7385 seconds left split into 2 hours, 3 minutes and 5 seconds.
    const int hours = static_cast<int>(std::floor(Data::TotalSeconds(left) / 3600.0));
    const int minutes = static_cast<int>((totalSeconds / 60) % 60);
    const int seconds = static_cast<int>(totalSeconds % 60);
    const std::string minutesPart = StringFormat(minutes, text.Get("minutes_short"), false);
    // Below one hour the title switches from hours and minutes to minutes and seconds: 185 seconds
    // left show 03 and 05 with their suffixes.
    if (Data::TotalSeconds(left) < 3600.0) {
        eventEndTitle = minutesPart + " " + StringFormat(seconds, text.Get("seconds_short"), true);
    } else {
        eventEndTitle = StringFormat(hours, text.Get("hours_short"), false) + " " + minutesPart;
    }
    milestoneTitle = fmt::format("{0}: {1}/{2}", text.Get("Milestone"), eventState.CurrentStepIndex(*_event, false),
                                 _event->Steps.size());
    if (_panel) _panel->ShowEventTimer(eventEndTitle, milestoneTitle);

    const int reached = eventState.CurrentStepIndex(*_event, true);
    if (eventState.LastStepIndex < reached) {
        // Stored before the listener is called, so each advance is reported once. A jump over
        // several milestones gives a single call: going from 1 to 3 in an event of 5 steps passes
        // Steps[3], while in an event of 3 steps it passes null.
        eventState.LastStepIndex = reached;
        // After the last milestone there is no next one to hand over; the listener reads the one reached.
        const auto next = static_cast<size_t>(eventState.LastStepIndex);
        onProcessStepUpgrade.Invoke(next < _event->Steps.size() ? &_event->Steps[next] : nullptr);
    }
}

}  // namespace Managers
