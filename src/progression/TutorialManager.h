/** @file TutorialManager.h The scripted tutorial: actions queued by quest phase and played one at a time. */
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "model/content/Enums.h"
#include "model/content/Tutorial.h"
#include "model/state/GameState.h"
#include "platform/core/Event.h"
#include "platform/core/Scheduler.h"
#include "progression/TutorialScreen.h"

namespace Data {
class DataManager;
}
namespace Engine {
class Node;
class Scene;
}  // namespace Engine
namespace Network {
class NetworkAPI;
}

namespace Managers {

class QuestsManager;
class StateManager;

/**
 * Plays the tutorial script. It listens to the quest engine of the running mode: when a quest starts, is
 * fulfilled or has its rewards claimed, the actions of the matching step that were not done before are
 * queued (and the stale ones of the quest's earlier phases dropped). A runner on the scheduler plays the
 * head of the queue one action at a time: messages, highlights (the target is lifted above the dim by its
 * own canvas with override sorting at order 100), the quest-list overlay, unlocking a section, closing the
 * top popup, scrolling to a trend. Every finished action is logged, appended to GameState.tutorialCaches and
 * saved, so it never plays again.
 *
 * Everything given to Setup must outlive the binding. Main thread only.
 */
class TutorialManager {
public:
    static constexpr int kDefaultGirlId = 729481471;  // speaks every message that names no girl
    static constexpr int kLiftedOrder = 100;          // sorting order of a lifted target
    static constexpr int kOverEverythingOrder = 10000;

    /** One queued action: its step (from the content store), the action's index in the step. */
    struct QueuedAction {
        const Data::TutorialStep* step = nullptr;
        int index = 0;
        const Data::TutorialAction& action() const { return step->Actions[static_cast<size_t>(index)]; }
    };

    /** Starts the runner on `scheduler`, which must outlive the tutorial. */
    explicit TutorialManager(Engine::Scheduler& scheduler);
    ~TutorialManager();
    TutorialManager(const TutorialManager&) = delete;
    TutorialManager& operator=(const TutorialManager&) = delete;

    /** Binds the services and listens (once) to the quest engine's started, row-added, fulfilled and claimed
     * events; a repeated Setup replaces the earlier subscriptions. `networkApi` may be null (nothing logged). */
    void Setup(const Data::DataManager& dataManager, StateManager& stateManager, QuestsManager& questsManager,
               ITutorialScreen& screen, Network::NetworkAPI* networkApi);

    void QuestStarted(int questId);
    /** Drops the queued actions of the quest's began step, then queues its ended step. */
    void QuestEnded(int questId);
    /** Drops the queued actions of the quest's began and ended steps, then queues its claimedReward step. */
    void QuestRewardClaimed(int questId);
    /** Queues the due actions of the step of that quest and phase. */
    void ProcessQuest(int questId, Data::QuestStatus questStatus);
    /** Empties the queue, abandons the action in progress and removes every highlight popup. */
    void Clear();

    /** A copy of the queue. */
    std::vector<QueuedAction> Queue2() const { return {_actionsToProcess.begin(), _actionsToProcess.end()}; }
    bool ProcessingInProgress() const { return _processingInProgress; }

    std::function<void(int)> onScrollToTrend;  // set by the root controller: scroll the trend list to a trend

private:
    Engine::Routine ProcessNextAction();
    Engine::Routine PlayMessage(QueuedAction entry);
    Engine::Routine PlayHighlight(QueuedAction entry);
    void PlayQuestInfo(QueuedAction entry);
    void CompleteAtOnce(QueuedAction entry);
    void Complete(QueuedAction entry);
    void Drop(int questId, bool includeEnded);
    bool Saved(int stepId, int index) const;
    bool Queued(const Data::TutorialStep& step, int index) const;
    bool IsHead(const QueuedAction& entry) const;
    void PopHead(const QueuedAction& entry);
    bool Abandoned(const QueuedAction& entry) const;
    void Abandon();
    std::vector<Data::TutorialCache>& Caches();
    /** The popup-stack and scene calls whose failures are of no consequence to the tutorial. */
    void Quietly(const std::function<void()>& call) const;

    const Data::DataManager* _dataManager = nullptr;
    StateManager* _stateManager = nullptr;
    QuestsManager* _questsManager = nullptr;
    ITutorialScreen* _screen = nullptr;
    Network::NetworkAPI* _networkApi = nullptr;
    bool _processingInProgress = false;
    std::optional<Data::TutorialCache> _actualAction;
    std::deque<QueuedAction> _actionsToProcess;
    bool _stopActualProcess = false;
    ITutorialScreen::PopupId _nextPopup = 0;  // message popup kept open for the same girl's next message

    Engine::Scheduler& _scheduler;
    Engine::Scheduler::Handle _runner = 0;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);  // popup callbacks check it
    std::vector<Engine::Subscription> _questSubscriptions;  // last: they reach the members above
};

/** Lifts a node above the dim: its own canvas with override sorting at `order`, and a raycaster. */
void LiftAboveDim(Engine::Node& node, int order);
/** Lets a lifted node sort with its parent canvas again. */
void LowerBelowDim(Engine::Node& node);

}  // namespace Managers
