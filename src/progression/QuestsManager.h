/** @file QuestsManager.h The quest engine of one play mode: choice, counting, fulfilment, claims, milestones. */
#pragma once

#include <array>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "economy/TrendEconomy.h"
#include "model/BigInt.h"
#include "model/content/Event.h"
#include "model/content/Quest.h"
#include "model/content/Reward.h"
#include "model/content/Season.h"
#include "model/service/IQuestsManager.h"
#include "platform/core/Event.h"
#include "platform/core/Scheduler.h"

namespace Data {
class DataManager;
struct Chest;
}  // namespace Data
namespace Engine {
class Node;
}

namespace Managers {

class StateManager;

/** Raised with a quest id when it becomes active, and again when its row is created. */
class OnQuestStarted : public Engine::Event<int> {};
/** Raised with a quest id when its progress first reaches 1. */
class OnQuestFulfilled : public Engine::Event<int> {};
/** Raised with a quest id after the last reward of its claim was processed. */
class OnQuestRewardsClaimed : public Engine::Event<int> {};
/** Raised once per reward of a claim; the listener grants and shows it, then calls the continuation once. */
class OnProcessQuestReward : public Engine::Event<const Data::Reward&, std::function<void()>> {};
/** Raised when the event currency passes a milestone: the next milestone to reach, or nullptr after the
 * last. */
class OnProcessStepUpgrade : public Engine::Event<const Data::EventStep*> {};

/** One quest row as the engine drives it; the panel view makes them. Destroying a row removes its view. */
class IQuestRow {
public:
    virtual ~IQuestRow() = default;
    /** The quest shown (set by Setup). */
    virtual int QuestId() const = 0;
    /** Fills the row; `completeQuest` is its claim action, called with the quest id. */
    virtual void Setup(const Data::Quest& quest, StateManager& stateManager, const Data::DataManager& dataManager,
                       const Game::TrendAdapterList* adapters, std::function<void(int)> completeQuest) = 0;
    virtual void SetAsFirstSibling() = 0;
    virtual void SetAsLastSibling() = 0;
};

/** What the panel header shows after a refresh. */
struct QuestPanelHeader {
    bool eventMode = false;
    float progressFill = 0;          // the season's or the milestone's bar
    std::string progressTitle;       // "4 / 12", or "1.5K/2M" in an event
    bool showProgress = true;        // progressBarContainer
    bool showEndSeason = false;      // endSeasonButton and completeSeasonContainer
    const Data::Reward* milestoneReward = nullptr;  // event: the first reward of the current milestone
};

/** The quest panel: makes rows under its quest list and shows the header. */
class IQuestPanel {
public:
    virtual ~IQuestPanel() = default;
    /** A new row under the quest list (questsPlace). */
    virtual std::unique_ptr<IQuestRow> CreateRow() = 0;
    virtual void ShowHeader(const QuestPanelHeader& header) = 0;
    /** The season's pictures: its icon (may be empty: keep the current one) and the end chest's icon. */
    virtual void ShowSeasonPictures(const std::string& seasonIcon, const Data::Chest* endSeasonChest) = 0;
    /** The event's time left and milestone counter, every fixed step in event mode. */
    virtual void ShowEventTimer(const std::string& eventEndTitle, const std::string& milestoneTitle) = 0;
    /** The node the tutorial lifts to point at the quest list; nullptr when there is none. */
    virtual Engine::Node* QuestsPlace() = 0;
};

/**
 * The quest engine of one play mode; the root controller has one for the season and one for the running
 * event. It chooses which quests of its three lines are active (at most maxQuestsAtOnce; lines 2 and 3 one
 * each, line 1 the rest), numbers and dates them, counts the state service's reports, notices fulfilment,
 * pays a claim's rewards one after another through onProcessQuestReward, and draws rows and header through
 * an optional IQuestPanel. The event instance also runs the event timer and milestones on each fixed step.
 *
 * The content store, state service and adapter list given to Setup must outlive the binding. Main thread.
 */
class QuestsManager final : public IQuestsManager {
public:
    /** Registers the fixed-step work on `scheduler`, which must outlive the engine. */
    explicit QuestsManager(Engine::Scheduler& scheduler);
    ~QuestsManager() override;
    QuestsManager(const QuestsManager&) = delete;
    QuestsManager& operator=(const QuestsManager&) = delete;

    /** The panel rows and header are drawn on (not owned; nullptr: none). Clears the rows first. */
    void SetPanel(IQuestPanel* panel);
    IQuestPanel* Panel() const { return _panel; }

    /** Binds a season: its lines' quests, pictures, drops saved states that left their line, raises the
     * running index to the saved states', then UpdateQuests. */
    void Setup(const Data::DataManager& dataManager, StateManager& stateManager, const Data::Season& currentSeason,
               const Game::TrendAdapterList* adapters);
    /** Binds an event: its season settings' lines; the index continues the season's numbering. */
    void Setup(const Data::DataManager& dataManager, StateManager& stateManager, const Data::Event& event,
               const Game::TrendAdapterList* adapters);

    /** Tidies and chooses the active quests, redraws header and rows, and announces fulfilment. */
    void UpdateQuests();
    /** Destroys every row. */
    void ClearQuestViews();
    /** The running quest number back to 0 (a new season). */
    void ResetQuestsIndex() { _index = 0; }
    /**
     * Claims a fulfilled quest: marks it complete, draws min(rewardsDrop, rewards) distinct rewards and
     * processes them one after another. A quest without state, already complete or not fulfilled is left
     * alone, so a second tap never pays twice.
     */
    void ClaimQuestRewards(int questId);
    /** Raises onProcessQuestReward for the next queued reward; nothing when none is queued. */
    void ProcessNextReward();
    void IncreaseQuestCounter(Data::QuestType questType, const Data::BigInt& increase,
                              Data::CurrencyType currencyType) override;
    /** The event timer and milestone check; runs on each fixed step. */
    void FixedUpdate();

    /** "{0:00}{1}" of a number and suffix; empty for a number not above 0 unless includeZero. */
    static std::string StringFormat(int number, std::string_view suffix, bool includeZero);

    OnQuestStarted onQuestStarted;
    OnQuestStarted onQuestViewAdded;
    OnQuestFulfilled onQuestFulfilled;
    OnQuestRewardsClaimed onQuestRewardsClaimed;
    OnProcessQuestReward onProcessQuestReward;
    OnProcessStepUpgrade onProcessStepUpgrade;

    std::string eventEndTitle;   // event time left, after the last fixed step
    std::string milestoneTitle;  // event milestone counter

    // Read-outs.
    const std::vector<std::unique_ptr<IQuestRow>>& QuestViews() const { return _questViews; }
    int Index() const { return _index; }
    const Data::Event* CurrentEvent() const { return _event; }
    const Data::Season* CurrentSeason() const { return _currentSeason; }
    StateManager* BoundStateManager() const { return _stateManager; }
    /** Expires when the engine goes (views that outlive it check it). */
    std::weak_ptr<bool> Lifetime() const { return _alive; }
    /** The line (1 to 3) of a quest in the bound season or event settings; 0 when none. */
    int LineOf(int questId) const;

private:
    using Lines = std::array<std::vector<Data::QuestState>*, 3>;
    bool ModeLists(Lines& lines, std::vector<int>*& active) const;
    const Data::Quest* SeasonQuest(int questId) const;
    bool Offered(const Data::Quest& quest) const;
    void Stamp(Data::QuestState& state);
    QuestPanelHeader Header(int completed) const;
    void SetupRow(IQuestRow& row, const Data::Quest& quest);

    std::vector<const Data::Quest*> _seasonQuests;
    const Data::DataManager* _dataManager = nullptr;
    StateManager* _stateManager = nullptr;
    const Data::Season* _currentSeason = nullptr;
    const Data::Event* _event = nullptr;  // the event instance keeps it after the event ends
    const Game::TrendAdapterList* _trendAdapters = nullptr;
    IQuestPanel* _panel = nullptr;
    std::vector<std::unique_ptr<IQuestRow>> _questViews;
    std::deque<std::pair<int, Data::Reward>> _rewardsToProcess;
    int _index = 0;

    Engine::Scheduler& _scheduler;
    Engine::Scheduler::Handle _fixedStep = 0;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);  // continuations check it
};

}  // namespace Managers
