/** @file TutorialManager.cpp Queueing tutorial actions by quest phase and playing them one at a time. */
#include "progression/TutorialManager.h"

#include <algorithm>
#include <exception>

#include <fmt/format.h>

#include "backend/NetworkAPI.h"
#include "model/service/StateManager.h"
#include "model/store/DataManager.h"
#include "platform/core/Log.h"
#include "platform/scene/Button.h"
#include "platform/scene/Canvas.h"
#include "platform/scene/Graphic.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "progression/QuestsManager.h"

namespace Managers {

namespace {

// The runner waits this long when it has nothing to play and again after each action, so a newly
// queued action starts up to about 0.2 s later.
constexpr double kIdleSeconds = 0.2;
// The shorter wait of an action that has begun but can't show yet, because a reward popup is up or
// its target isn't on the screen.
constexpr double kPollSeconds = 0.1;

// Both the message's portrait and the test for "same girl next" go through here, so a message with
// `GirlId` 0 and one naming `kDefaultGirlId` outright count as the same speaker.
int SpeakerOf(const Data::TutorialAction& action) {
    return action.GirlId == 0 ? TutorialManager::kDefaultGirlId : action.GirlId;
}

// A node held across frames by id: the pointer is used only while the scene still has the node.
struct NodeRef {
    Engine::Scene* scene = nullptr;
    Engine::Node* node = nullptr;
    uint32_t id = 0;

    // The id is read now, while the node is known to exist. A null target gives an empty
    // reference, whose `Get` returns null, so callers need no check of their own.
    static NodeRef Of(Engine::Node* target) {
        if (!target) return {};
        return {&target->scene(), target, target->id()};
    }
    // The scene is asked by id, without touching `node`, which may dangle by now. The scene itself
    // must still exist.
    Engine::Node* Get() const { return scene && scene->IsAlive(id) ? node : nullptr; }
};

// The currencies bar is pointed at as a whole: only its own image takes the tap meanwhile.
void SetInnerInput(Engine::Node& target, bool enabled) {
    // Off while the bar is highlighted, on again from the highlight's tap. The bar's own image is
    // left out below so that it can still receive that tap.
    for (auto* button : target.GetComponentsInChildren<Engine::Selectable>(true)) button->interactable = enabled;
    const Engine::Image* own = target.GetComponent<Engine::Image>();
    for (auto* image : target.GetComponentsInChildren<Engine::Image>(true))
        if (image != own) image->raycastTarget = enabled;
}

}  // namespace

// Lifting twice reuses the same canvas and only overwrites the order: a `claimGatcha` target goes
// to 100 first and to 10000 once its popup is up.
void LiftAboveDim(Engine::Node& node, int order) {
    auto& canvas = node.GetOrAddComponent<Engine::Canvas>();
    canvas.overrideSorting = true;
    canvas.sortingOrder = order;
    node.GetOrAddComponent<Engine::GraphicRaycaster>();
}

// The canvas and raycaster stay on the node for the next lift; only the override is switched off.
void LowerBelowDim(Engine::Node& node) {
    node.GetOrAddComponent<Engine::Canvas>().overrideSorting = false;
}

// The runner starts before `Setup` has bound anything; until then it idles, as `_screen` and
// `_stateManager` are null.
TutorialManager::TutorialManager(Engine::Scheduler& scheduler) : _scheduler(scheduler) {
    _runner = _scheduler.StartRoutine(ProcessNextAction());
}

// Popup callbacks can outlive the manager. They hold `_alive` weakly and do nothing once it is
// false or gone, so they never reach a destroyed `this`.
TutorialManager::~TutorialManager() {
    *_alive = false;
    _scheduler.Cancel(_runner);
}

void TutorialManager::Setup(const Data::DataManager& dataManager, StateManager& stateManager,
                            QuestsManager& questsManager, ITutorialScreen& screen, Network::NetworkAPI* networkApi) {
    _dataManager = &dataManager;
    _stateManager = &stateManager;
    _questsManager = &questsManager;
    _screen = &screen;
    _networkApi = networkApi;
    // Without this, a second `Setup` would leave the old subscriptions in place and each quest
    // event would be handled twice.
    _questSubscriptions.clear();
    _questSubscriptions.push_back(questsManager.onQuestFulfilled.Subscribe([this](int id) { QuestEnded(id); }));
    _questSubscriptions.push_back(questsManager.onQuestStarted.Subscribe([this](int id) { QuestStarted(id); }));
    _questSubscriptions.push_back(
        questsManager.onQuestRewardsClaimed.Subscribe([this](int id) { QuestRewardClaimed(id); }));
    // A row being added counts as a start. A quest that reports both events doesn't get its
    // actions queued twice, because `ProcessQuest` skips those already queued.
    _questSubscriptions.push_back(questsManager.onQuestViewAdded.Subscribe([this](int id) { QuestStarted(id); }));
}

void TutorialManager::QuestStarted(int questId) {
    ProcessQuest(questId, Data::QuestStatus::began);
}

void TutorialManager::QuestEnded(int questId) {
    Drop(questId, false);
    ProcessQuest(questId, Data::QuestStatus::ended);
}

void TutorialManager::QuestRewardClaimed(int questId) {
    Drop(questId, true);
    ProcessQuest(questId, Data::QuestStatus::claimedReward);
}

// Creates the list on first use so that callers can append straight away; `Saved` reads the state
// without creating it.
std::vector<Data::TutorialCache>& TutorialManager::Caches() {
    auto& caches = _stateManager->State().tutorialCaches;
    if (!caches) caches.emplace();
    return *caches;
}

bool TutorialManager::Saved(int stepId, int index) const {
    const auto& caches = _stateManager->State().tutorialCaches;
    return caches && std::any_of(caches->begin(), caches->end(), [&](const Data::TutorialCache& cache) {
               return cache.stepId == stepId && cache.actionIndex == index;
           });
}

// Compares by step id and index, which is also how a waiting action finds out that it was dropped
// (see `Abandoned`).
bool TutorialManager::Queued(const Data::TutorialStep& step, int index) const {
    return std::any_of(_actionsToProcess.begin(), _actionsToProcess.end(),
                       [&](const QueuedAction& entry) { return entry.step->Id == step.Id && entry.index == index; });
}

void TutorialManager::ProcessQuest(int questId, Data::QuestStatus questStatus) {
    if (!_dataManager || !_stateManager) return;
    const Data::TutorialStep* step = _dataManager->TutorialStep(questId, questStatus);
    if (!step) return;
    Caches();
    const int count = static_cast<int>(step->Actions.size());
    // Index of the first action flagged `LastImportantAction`, or -1 when the step has none.
    int lastImportant = -1;
    for (int i = 0; i < count; ++i) {
        if (step->Actions[static_cast<size_t>(i)].LastImportantAction) {
            lastImportant = i;
            break;
        }
    }
    for (int i = 0; i < count; ++i) {
        // An important step plays again from its start until its last important action has been done once.
        if (step->IsImportant && (lastImportant == -1 || !Saved(step->Id, lastImportant))) {
            // Example: an important step has four actions, with index 2 flagged and 0 and 1 saved.
            // All four are queued again. Once 2 is saved, the step is treated like an ordinary one
            // and only the unsaved 3 is queued. With no flagged action, the whole step is queued
            // at every trigger.
            if (!Queued(*step, i)) _actionsToProcess.push_back({step, i});
            continue;
        }
        if (Saved(step->Id, i) || Queued(*step, i)) continue;
        const Data::QuestState* state = _stateManager->Quest(questId);
        // Applies to the began phase only; ended and claimedReward actions are queued whatever the
        // quest's state.
        if (questStatus == Data::QuestStatus::began && state && (state->IsConditionFulfilled || state->IsComplete)) {
            // Too late to show: counted as done, and a section it unlocks is unlocked all the same.
            Caches().push_back(Data::TutorialCache{step->Id, i});
            const Data::TutorialAction& action = step->Actions[static_cast<size_t>(i)];
            if (action.Type == Data::ActionType::unblock) _stateManager->UnlockSection(action.ButtonToHighlight);
            continue;
        }
        _actionsToProcess.push_back({step, i});
    }
}

// Actions of a claimedReward step are never dropped here. An action whose popup is already showing
// has left the queue, so it isn't affected either and finishes by its tap.
void TutorialManager::Drop(int questId, bool includeEnded) {
    std::erase_if(_actionsToProcess, [&](const QueuedAction& entry) {
        const bool stale = entry.step->QuestId == questId &&
                           (entry.step->QuestStatus == Data::QuestStatus::began ||
                            (includeEnded && entry.step->QuestStatus == Data::QuestStatus::ended));
        // The dropped action is the one being played, either waiting to show or stuck after a
        // failed highlight. Releasing the flag lets the runner move on; otherwise it would idle
        // for good.
        if (stale && _actualAction && _actualAction->stepId == entry.step->Id &&
            _actualAction->actionIndex == entry.index) {
            _processingInProgress = false;
            _actualAction.reset();
        }
        return stale;
    });
}

void TutorialManager::Clear() {
    _actionsToProcess.clear();
    _actualAction.reset();
    _processingInProgress = false;
    // The emptied queue alone would stop a waiting action, but the same action may be queued again
    // before its next poll. The flag makes it give up even then.
    _stopActualProcess = true;
    if (_screen) Quietly([this] { _screen->RemoveHighlights(); });
}

// Logs a `std::exception` and returns normally, so the steps after the call, such as `Complete` in
// a tap handler, still run.
void TutorialManager::Quietly(const std::function<void()>& call) const {
    try {
        call();
    } catch (const std::exception& error) {
        Engine::Log::Warning(fmt::format("Tutorial: {0}", error.what()));
    }
}

bool TutorialManager::IsHead(const QueuedAction& entry) const {
    return !_actionsToProcess.empty() && _actionsToProcess.front().step == entry.step &&
           _actionsToProcess.front().index == entry.index;
}

// The queue may have been cleared or refilled since the action was taken, so a plain `pop_front`
// could remove a different one.
void TutorialManager::PopHead(const QueuedAction& entry) {
    if (IsHead(entry)) _actionsToProcess.pop_front();
}

bool TutorialManager::Abandoned(const QueuedAction& entry) const {
    return _stopActualProcess || !Queued(*entry.step, entry.index);
}

// Lowers the stop flag so that the next action isn't abandoned too. `_processingInProgress` needs
// no reset, since `Clear` or `Drop` has already released it.
void TutorialManager::Abandon() {
    _stopActualProcess = false;
    if (_screen) Quietly([this] { _screen->RemoveHighlights(); });
}

// Releases the runner for the next action. The cache entry is appended before `SaveState`, so that
// the save includes it.
void TutorialManager::Complete(QueuedAction entry) {
    _processingInProgress = false;
    if (!_stateManager) return;
    if (_networkApi)
        _networkApi->LogTutorialStepComplete(entry.step->Id, entry.index, _stateManager->State().GetResourcesState(false));
    Caches().push_back(Data::TutorialCache{entry.step->Id, entry.index});
    _stateManager->SaveState();
}

void TutorialManager::CompleteAtOnce(QueuedAction entry) {
    PopHead(entry);
    Complete(entry);
}

// `PlayMessage` and `PlayHighlight` return once their popup is up, not when it is tapped.
// `_processingInProgress` stays true until the tap calls `Complete`, and that is what keeps
// actions one at a time.
Engine::Routine TutorialManager::ProcessNextAction() {
    for (;;) {
        _stopActualProcess = false;
        if (_actionsToProcess.empty() || _processingInProgress || !_screen || !_stateManager) {
            co_await Engine::WaitSeconds{kIdleSeconds};
            continue;
        }
        _processingInProgress = true;
        // A copy, because the queue can change while the action is suspended.
        const QueuedAction entry = _actionsToProcess.front();
        _actualAction = Data::TutorialCache{entry.step->Id, entry.index};
        const Data::TutorialAction& action = entry.action();
        switch (action.Type) {
            case Data::ActionType::message:
                co_await PlayMessage(entry);
                break;
            case Data::ActionType::highlightButton:
                co_await PlayHighlight(entry);
                break;
            case Data::ActionType::showQuestInfo:
                PlayQuestInfo(entry);
                break;
            case Data::ActionType::unblock:
                _stateManager->UnlockSection(action.ButtonToHighlight);
                CompleteAtOnce(entry);
                break;
            case Data::ActionType::dismissTopPopup:
                Quietly([this] { _screen->DismissTop(); });
                CompleteAtOnce(entry);
                break;
            case Data::ActionType::scrollTo:
                // With no handler set, the action still counts as done.
                if (onScrollToTrend) onScrollToTrend(action.ObjectId);
                CompleteAtOnce(entry);
                break;
            case Data::ActionType::makeItemFree:
                CompleteAtOnce(entry);
                break;
        }
        co_await Engine::WaitSeconds{kIdleSeconds};
    }
}

Engine::Routine TutorialManager::PlayMessage(QueuedAction entry) {
    while (_screen->IsRewardPopupShown()) {
        co_await Engine::WaitSeconds{kPollSeconds};
        if (Abandoned(entry)) {
            Abandon();
            co_return;
        }
    }
    const Data::TutorialAction& action = entry.action();
    const int speaker = SpeakerOf(action);
    // The tap handler is built before the popup exists, so both share this id, which is filled in
    // after presenting.
    auto popup = std::make_shared<ITutorialScreen::PopupId>(0);
    auto tapped = std::make_shared<bool>(false);
    std::weak_ptr<bool> alive = _alive;
    auto onClick = [this, alive, popup, tapped, entry, speaker] {
        // One tap per message: a second tap before the popup goes records nothing twice.
        auto living = alive.lock();
        if (!living || !*living || *tapped) return;
        *tapped = true;
        // This message was popped when it was shown, so the front of the queue is now the action
        // that follows it.
        const bool sameGirlNext = !_actionsToProcess.empty() &&
                                  _actionsToProcess.front().action().Type == Data::ActionType::message &&
                                  SpeakerOf(_actionsToProcess.front().action()) == speaker;
        if (sameGirlNext) {
            // The popup stays open and the next `PlayMessage` refills it instead of presenting a
            // new one.
            _nextPopup = *popup;
        } else {
            _nextPopup = 0;
            const ITutorialScreen::PopupId shown = *popup;
            Quietly([&] {
                _screen->HideMessage(shown, [this, alive, shown] {
                    if (auto still = alive.lock(); still && *still) Quietly([&] { _screen->DismissSpecific(shown); });
                });
            });
        }
        Complete(entry);
    };
    UI::TutorialMessagePopupInitialisingData data(_dataManager->Girl(speaker), action.message, onClick);
    // If the kept popup can't be refilled, a new one is presented. The kept id is cleared
    // afterwards, so it is tried once only.
    if (_nextPopup != 0 && _screen->SetupMessage(_nextPopup, data)) {
        *popup = _nextPopup;
    } else {
        *popup = _screen->PresentMessage(data);
    }
    _nextPopup = 0;
    Quietly([this] { _screen->RemoveNotifications(); });
    PopHead(entry);
}

Engine::Routine TutorialManager::PlayHighlight(QueuedAction entry) {
    const Data::TutorialAction& action = entry.action();
    for (;;) {
        if (_screen->FindTarget(action.ButtonToHighlight, action.ObjectId) && !_screen->IsRewardPopupShown()) break;
        co_await Engine::WaitSeconds{kPollSeconds};
        // Checked after each wait, since `Clear` or `Drop` may have run meanwhile.
        if (Abandoned(entry)) {
            Abandon();
            co_return;
        }
    }
    Engine::Node* found = _screen->FindTarget(action.ButtonToHighlight, action.ObjectId);
    const Data::ButtonType button = action.ButtonToHighlight;
    // A failure here leaves the action in progress at the head of the queue: nothing else plays until its
    // quest phase moves on (the action is dropped) or the tutorial is cleared.
    try {
        LiftAboveDim(*found, kLiftedOrder);
        _screen->BringIntoView(button, *found);
        if (button == Data::ButtonType::currenciesBar) SetInnerInput(*found, false);
        std::vector<NodeRef> dependencies;
        for (Engine::Node* dependency : _screen->Dependencies(*found)) {
            if (!dependency) continue;
            LiftAboveDim(*dependency, kLiftedOrder);
            dependencies.push_back(NodeRef::Of(dependency));
        }
        // Must come before the new highlight is presented, or it would remove that one as well.
        Quietly([this] { _screen->RemoveHighlights(); });

        // The tap comes in a later frame, when the target or a dependency may be gone; those are
        // then skipped.
        const NodeRef target = NodeRef::Of(found);
        auto popup = std::make_shared<ITutorialScreen::PopupId>(0);
        auto used = std::make_shared<bool>(false);
        std::weak_ptr<bool> alive = _alive;
        auto onClick = [this, alive, popup, used, entry, target, dependencies, button] {
            auto living = alive.lock();
            if (!living || !*living || *used) return;
            *used = true;
            Quietly([&] { _screen->DismissSpecific(*popup); });
            if (Engine::Node* node = target.Get()) {
                LowerBelowDim(*node);
                if (button == Data::ButtonType::currenciesBar) SetInnerInput(*node, true);
            }
            for (const NodeRef& dependency : dependencies)
                if (Engine::Node* node = dependency.Get()) LowerBelowDim(*node);
            Quietly([&] { _screen->RemoveHighlights(); });
            Complete(entry);
        };
        // This highlight is presented above everything, so its target has to be lifted again,
        // beyond the usual order, after presenting.
        const bool overEverything = button == Data::ButtonType::claimGatcha;
        *popup = _screen->PresentHighlight(UI::TutorialHighlighterPopupInitialisingData(found, onClick), fmt::format("{0} - {1}", entry.step->Id, entry.index),
                                           overEverything);
        Quietly([this] { _screen->RemoveNotifications(); });
        if (overEverything) LiftAboveDim(*found, kOverEverythingOrder);
        PopHead(entry);
    } catch (const std::exception& error) {
        Engine::Log::Error(fmt::format("Tutorial step {0} - {1}: {2}", entry.step->Id, entry.index, error.what()));
    }
}

// Unlike the other popups, this one doesn't wait for a reward popup to close. Without a quest
// panel the overlay is still shown, with nothing lifted and nothing to lower on the tap.
void TutorialManager::PlayQuestInfo(QueuedAction entry) {
    Engine::Node* place = _questsManager && _questsManager->Panel() ? _questsManager->Panel()->QuestsPlace() : nullptr;
    if (place) LiftAboveDim(*place, kLiftedOrder);
    const NodeRef placeRef = NodeRef::Of(place);
    auto popup = std::make_shared<ITutorialScreen::PopupId>(0);
    auto used = std::make_shared<bool>(false);
    std::weak_ptr<bool> alive = _alive;
    auto onClick = [this, alive, popup, used, entry, placeRef] {
        auto living = alive.lock();
        if (!living || !*living || *used) return;
        *used = true;
        Quietly([&] { _screen->DismissSpecific(*popup); });
        if (Engine::Node* node = placeRef.Get()) LowerBelowDim(*node);
        Complete(entry);
    };
    *popup = _screen->PresentQuestsHighlight(UI::TutorialQuestHighlighterPopupInitialisingData(onClick));
    Quietly([this] { _screen->RemoveNotifications(); });
    PopHead(entry);
}

}  // namespace Managers
