/** @file TutorialManagerTest.cpp The tutorial queue, its drop rules and the runner, against fake popups. */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ProgressionFixture.h"
#include "platform/scene/Button.h"
#include "platform/scene/Canvas.h"
#include "platform/scene/Graphic.h"
#include "platform/scene/Scene.h"
#include "progression/TutorialManager.h"

namespace {

using Data::ActionType;
using Data::ButtonType;
using Data::QuestStatus;
using Managers::ITutorialScreen;

/** The popup stack and tagged targets as the tutorial sees them. */
struct FakeScreen : ITutorialScreen {
    // One recorded popup of whichever kind. Entries stay in the map after they close, with `open`
    // cleared, so a test can still reach the handler of a popup that is gone. `setups` starts at 1
    // because presenting a message counts as its first setup.
    struct Popup {
        std::string kind;  // "message", "highlight", "quests"
        UI::TutorialMessagePopupInitialisingData message;
        std::function<void()> onClick;
        std::string title;
        bool overEverything = false;
        bool open = true;
        int setups = 1;
    };
    // A node the tutorial can find by its button and object id. `dependencies` are the nodes that
    // have to be lifted together with it.
    struct Target {
        ButtonType button;
        int objectId;
        Engine::Node* node;
        std::vector<Engine::Node*> dependencies;
    };

    bool IsRewardPopupShown() const override { return rewardShown; }
    PopupId PresentMessage(const UI::TutorialMessagePopupInitialisingData& data) override {
        Popup popup{"message", data, data.OnClick, {}, false};
        popups[next] = popup;
        return next++;
    }
    // Refuses an unknown or closed popup and leaves it untouched. On success the new handler
    // replaces the old one, so a later tap answers the new message.
    bool SetupMessage(PopupId id, const UI::TutorialMessagePopupInitialisingData& data) override {
        auto it = popups.find(id);
        if (it == popups.end() || !it->second.open) return false;
        it->second.message = data;
        it->second.onClick = data.OnClick;
        ++it->second.setups;
        return true;
    }
    // Calls onHidden before returning, so no scheduler time is needed for a hide. The popup stays
    // marked open here; it disappears from Open() when DismissSpecific is called for it.
    void HideMessage(PopupId id, std::function<void()> onHidden) override {
        log.push_back("hide " + std::to_string(id));
        onHidden();
    }
    // Keeps the raw target pointer apart from the popup record, so a test can compare it by
    // address with the node it expected.
    PopupId PresentHighlight(const UI::TutorialHighlighterPopupInitialisingData& data, const std::string& title,
                             bool overEverything) override {
        Popup popup{"highlight", {}, data.OnClick, title, overEverything};
        popups[next] = popup;
        highlightTarget = data.Target.get();
        return next++;
    }
    PopupId PresentQuestsHighlight(const UI::TutorialQuestHighlighterPopupInitialisingData& data) override {
        popups[next] = Popup{"quests", {}, data.OnClick, {}, false};
        return next++;
    }
    void DismissSpecific(PopupId id) override {
        if (auto it = popups.find(id); it != popups.end()) it->second.open = false;
    }
    void RemoveHighlights() override {
        for (auto& [id, popup] : popups)
            if (popup.kind == "highlight") popup.open = false;
    }
    void DismissTop() override { log.push_back("dismiss top"); }
    void RemoveNotifications() override { ++notificationsRemoved; }
    // An objectId of 0 matches whatever object has the button, and the first entry in `targets`
    // wins: with the default targets, startTrend with 0 gives Start201, with 202 gives Start202.
    Engine::Node* FindTarget(ButtonType button, int objectId) override {
        for (const Target& target : targets)
            if (target.button == button && (objectId == 0 || target.objectId == objectId)) return target.node;
        return nullptr;
    }
    std::vector<Engine::Node*> Dependencies(Engine::Node& node) override {
        for (const Target& target : targets)
            if (target.node == &node) return target.dependencies;
        return {};
    }
    void BringIntoView(ButtonType button, Engine::Node&) override {
        log.push_back("into view " + std::to_string(static_cast<int>(button)));
    }

    // Lists open popups of one kind by rising id, which is the order they were presented in. The
    // pointers lead into the map, so they stay valid when more popups are added, but the list
    // itself is a snapshot and must be fetched again after a change.
    std::vector<const Popup*> Open(const std::string& kind) const {
        std::vector<const Popup*> open;
        for (const auto& [id, popup] : popups)
            if (popup.open && popup.kind == kind) open.push_back(&popup);
        return open;
    }
    // Ids start at 1, so this gives 0 until something has been presented. Reusing a popup leaves
    // it unchanged, which lets tests tell reuse from a new popup.
    PopupId LastId() const { return next - 1; }

    bool rewardShown = false;
    std::map<PopupId, Popup> popups;
    PopupId next = 1;
    std::vector<Target> targets;
    Engine::Node* highlightTarget = nullptr;
    std::vector<std::string> log;
    int notificationsRemoved = 0;
};

// The defaults mean "not set": girl 0 leaves the speaker to the manager, and object 0 matches any
// object in FindTarget.
Data::TutorialAction Action(ActionType type, std::string message = {}, int girlId = 0,
                            ButtonType button = ButtonType::none, int objectId = 0) {
    Data::TutorialAction action;
    action.Type = type;
    action.message = std::move(message);
    action.GirlId = girlId;
    action.ButtonToHighlight = button;
    action.ObjectId = objectId;
    return action;
}

Data::TutorialStep Step(int id, int questId, QuestStatus status, std::vector<Data::TutorialAction> actions) {
    Data::TutorialStep step;
    step.Id = id;
    step.QuestId = questId;
    step.QuestStatus = status;
    step.Actions = std::move(actions);
    return step;
}

// The constructor fills the quest, season and tutorial data, and Bind() builds the content from
// it. A test that needs other tutorial steps therefore replaces them before Bind(), while `screen`
// can be changed at any time because its targets are looked up on each call.
class TutorialManagerTest : public ProgressionTest::ProgressionFixture {
public:
    TutorialManagerTest() {
        quests = {ProgressionTest::MakeQuest(1, Data::QuestType::CollectMoneyNTimes, 1),
                  ProgressionTest::MakeQuest(2, Data::QuestType::CollectMoneyNTimes, 1)};
        season.quests = {1, 2};
        // With one quest at a time, starting the engine begins quest 1 and leaves quest 2, and
        // with it step 20, waiting.
        season.maxQuestsAtOnce = 1;
        // Tests name an action by step id and position. In step 10, positions 0 to 2 are messages,
        // 3 unlocks the girls list, 4 highlights trend 201, 5 scrolls to trend 202 and 6 closes
        // the top popup. Inserting an action shifts the pairs that the tests expect and the caches
        // they prepare.
        tutorial = {
            Step(10, 1, QuestStatus::began,
                 {Action(ActionType::message, "m0"), Action(ActionType::message, "m1", 729481471),
                  Action(ActionType::message, "m2", 101), Action(ActionType::unblock, {}, 0, ButtonType::girlsList),
                  Action(ActionType::highlightButton, {}, 0, ButtonType::startTrend, 201),
                  Action(ActionType::scrollTo, {}, 0, ButtonType::none, 202), Action(ActionType::dismissTopPopup)}),
            Step(11, 1, QuestStatus::ended, {Action(ActionType::message, "e0")}),
            Step(12, 1, QuestStatus::claimedReward, {Action(ActionType::makeItemFree)}),
            Step(20, 2, QuestStatus::began,
                 {Action(ActionType::unblock, {}, 0, ButtonType::store), Action(ActionType::message, "i1"),
                  Action(ActionType::message, "i2")}),
        };
        // These two lines reach step 20 through back(), so it has to stay last in the list. Its
        // position 1 is the last important action, which leaves position 2 as an ordinary one
        // behind it.
        tutorial.back().IsImportant = true;
        tutorial.back().Actions[1].LastImportantAction = true;

        canvasRoot = &scene.CreateNode("Canvas");
        canvasRoot->AddComponent<Engine::Canvas>();
        for (const char* name : {"Start201", "Start202", "Label", "Bar"}) {
            Engine::Node& node = scene.CreateNode(name, canvasRoot);
            node.tag = "Tutorial";
            nodes[name] = &node;
        }
        // Start201 brings Label along as its dependency, while Start202 has none and Bar is no
        // target at all. The last two serve as the nodes that must stay untouched.
        screen.targets = {{ButtonType::startTrend, 201, nodes["Start201"], {nodes["Label"]}},
                          {ButtonType::startTrend, 202, nodes["Start202"], {}}};
    }

    // Build() comes first because Setup dereferences `content`.
    void Bind() {
        Build();
        tutorialManager.Setup(*content, stateManager, engine, screen, nullptr);
        tutorialManager.onScrollToTrend = [this](int trendId) { scrolledTo.push_back(trendId); };
    }
    // The waiting actions as (step id, action index), in the order they will play. An action the
    // runner has already taken is no longer listed.
    std::vector<std::pair<int, int>> Queue() const {
        std::vector<std::pair<int, int>> entries;
        for (const auto& entry : tutorialManager.Queue2()) entries.emplace_back(entry.step->Id, entry.index);
        return entries;
    }
    // The saved finished actions as (step id, action index). An unset cache reads as an empty
    // list, so tests need not create one.
    std::vector<std::pair<int, int>> Done() const {
        std::vector<std::pair<int, int>> pairs;
        if (state.tutorialCaches)
            for (const auto& cache : *state.tutorialCaches) pairs.emplace_back(cache.stepId, cache.actionIndex);
        return pairs;
    }
    // Taps the popup presented last, even if it is already closed, which is how a double tap is
    // played. The popup is copied first, so the handler keeps running on its own copy if it sets
    // up or closes the stored one. Without any popup, at() throws.
    void Tap() {
        auto open = screen.popups.at(screen.LastId());
        open.onClick();
    }

    // Declaration order matters: members are destroyed in reverse, so the tutorial manager goes
    // before the screen it was given and before the scene whose nodes it may have lifted.
    Engine::Scene scene{scheduler};
    Engine::Node* canvasRoot = nullptr;
    std::map<std::string, Engine::Node*> nodes;
    FakeScreen screen;
    Managers::TutorialManager tutorialManager{scheduler};
    std::vector<int> scrolledTo;
};

TEST_F(TutorialManagerTest, QueuesOnlyActionsNotDoneAndNotQueued) {
    Bind();
    state.tutorialCaches = std::vector<Data::TutorialCache>{{10, 1}};
    // Position 1 is already in the cache and is skipped. The second call finds the other six
    // waiting in the queue and adds none of them again.
    tutorialManager.ProcessQuest(1, QuestStatus::began);
    tutorialManager.ProcessQuest(1, QuestStatus::began);
    EXPECT_EQ(Queue(), (std::vector<std::pair<int, int>>{{10, 0}, {10, 2}, {10, 3}, {10, 4}, {10, 5}, {10, 6}}));
    tutorialManager.ProcessQuest(99, QuestStatus::began);  // no step
    EXPECT_EQ(Queue().size(), 6u);
}

TEST_F(TutorialManagerTest, ABeganStepOfAFulfilledQuestIsSavedUnseenAndStillUnlocks) {
    Bind();
    state.isGirlsListLocked = true;
    StateOf(1).IsConditionFulfilled = true;
    tutorialManager.ProcessQuest(1, QuestStatus::began);
    EXPECT_TRUE(Queue().empty());
    // All seven actions of step 10 are recorded as done without a popup or any scheduler time. The
    // unlock still has to take effect, or the player would be left with a locked girls list and no
    // action to open it.
    EXPECT_EQ(Done().size(), 7u);
    EXPECT_FALSE(state.isGirlsListLocked);
}

TEST_F(TutorialManagerTest, LaterPhasesDropTheStaleActionsOfEarlierOnes) {
    Bind();
    tutorialManager.ProcessQuest(1, QuestStatus::began);
    // Each later phase first removes what is left of the earlier one: the seven entries of step 10
    // give way to (11, 0), and that in turn to (12, 0).
    tutorialManager.QuestEnded(1);
    EXPECT_EQ(Queue(), (std::vector<std::pair<int, int>>{{11, 0}}));
    tutorialManager.QuestRewardClaimed(1);
    EXPECT_EQ(Queue(), (std::vector<std::pair<int, int>>{{12, 0}}));
}

TEST_F(TutorialManagerTest, AnImportantStepReplaysFromItsStartUntilItsLastImportantActionIsDone) {
    Bind();
    state.tutorialCaches = std::vector<Data::TutorialCache>{{20, 0}};  // interrupted after its first action
    tutorialManager.ProcessQuest(2, QuestStatus::began);
    // Position 0 is queued again although it is cached, because position 1, the last important
    // action, is not done yet.
    EXPECT_EQ(Queue(), (std::vector<std::pair<int, int>>{{20, 0}, {20, 1}, {20, 2}}));
    // The three entries from the first call would otherwise still be in the queue and hide what
    // the second call decides. With (20, 1) cached the important part is over, so the usual rule
    // applies and just position 2 remains.
    tutorialManager.Clear();
    state.tutorialCaches->push_back({20, 1});
    tutorialManager.ProcessQuest(2, QuestStatus::began);
    EXPECT_EQ(Queue(), (std::vector<std::pair<int, int>>{{20, 2}}));
}

TEST_F(TutorialManagerTest, MessagesOfOneGirlShareAPopupAndEachTapCountsOnce) {
    Bind();
    tutorialManager.ProcessQuest(1, QuestStatus::began);
    scheduler.RunFor(0.3);
    auto messages = screen.Open("message");
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0]->message.Message, "m0");
    ASSERT_NE(messages[0]->message.Girl, nullptr);
    EXPECT_EQ(messages[0]->message.Girl->id, 729481471);  // no girl named: the default one
    EXPECT_EQ(screen.notificationsRemoved, 1);

    // Both taps run the same handler with no scheduler time between them, so the handler itself
    // has to ignore the second one. Otherwise m1 would be marked as done unseen, or the state
    // saved twice.
    Tap();
    Tap();  // a second tap before the runner's next pass
    EXPECT_EQ(Done(), (std::vector<std::pair<int, int>>{{10, 0}}));
    EXPECT_EQ(saves, 1);
    scheduler.RunFor(0.5);
    messages = screen.Open("message");
    ASSERT_EQ(messages.size(), 1u);  // the same popup, set up again
    EXPECT_EQ(messages[0]->message.Message, "m1");
    EXPECT_EQ(messages[0]->setups, 2);

    Tap();  // the next message is another girl's: this popup hides and goes
    EXPECT_TRUE(screen.Open("message").empty());
    EXPECT_EQ(screen.log, (std::vector<std::string>{"hide 1"}));
    scheduler.RunFor(0.5);
    messages = screen.Open("message");
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0]->message.Girl->id, 101);
    // Three messages needed two popups: m0 and m1 share the default girl and popup 1, and m2 with
    // girl 101 gets popup 2.
    EXPECT_EQ(screen.LastId(), 2u);
}

TEST_F(TutorialManagerTest, AMessageWaitsWhileARewardPopupIsOpen) {
    Bind();
    screen.rewardShown = true;
    tutorialManager.ProcessQuest(1, QuestStatus::ended);
    // Two seconds is well beyond the 0.3 that is enough to show the message once the reward popup
    // has closed, so the wait is not just a slow start.
    scheduler.RunFor(2);
    EXPECT_TRUE(screen.Open("message").empty());
    screen.rewardShown = false;
    scheduler.RunFor(0.3);
    EXPECT_EQ(screen.Open("message").size(), 1u);
}

TEST_F(TutorialManagerTest, ImmediateActionsUnlockScrollAndCloseTheTopPopup) {
    Bind();
    // Leaves positions 3, 5 and 6, the actions that need no tap. The runner gets through them in
    // one go, and with the four cached here the finished list reaches seven.
    state.tutorialCaches = std::vector<Data::TutorialCache>{{10, 0}, {10, 1}, {10, 2}, {10, 4}};
    state.isGirlsListLocked = true;
    tutorialManager.ProcessQuest(1, QuestStatus::began);
    scheduler.RunFor(1);
    EXPECT_FALSE(state.isGirlsListLocked);
    EXPECT_EQ(scrolledTo, (std::vector<int>{202}));
    EXPECT_EQ(screen.log, (std::vector<std::string>{"dismiss top"}));
    EXPECT_TRUE(Queue().empty());
    EXPECT_FALSE(tutorialManager.ProcessingInProgress());
    EXPECT_EQ(Done().size(), 7u);
}

TEST_F(TutorialManagerTest, HighlightLiftsExactlyTheTargetAndItsDependenciesUntilUsed) {
    Bind();
    state.tutorialCaches = std::vector<Data::TutorialCache>{{10, 0}, {10, 1}, {10, 2}, {10, 3}};
    tutorialManager.ProcessQuest(1, QuestStatus::began);
    scheduler.RunFor(0.3);
    ASSERT_EQ(screen.Open("highlight").size(), 1u);
    // The title is built from the step id and the action index.
    EXPECT_EQ(screen.Open("highlight")[0]->title, "10 - 4");
    EXPECT_EQ(screen.highlightTarget, nodes["Start201"]);
    // A node counts as lifted when it has its own canvas, sorted separately at order 100, and a
    // raycaster so that it can still take taps there. A node that was never lifted may have no
    // canvas, hence the null check.
    auto lifted = [&](const char* name) {
        const auto* canvas = nodes[name]->GetComponent<Engine::Canvas>();
        return canvas && canvas->overrideSorting && canvas->sortingOrder == 100 &&
               nodes[name]->GetComponent<Engine::GraphicRaycaster>();
    };
    EXPECT_TRUE(lifted("Start201"));
    EXPECT_TRUE(lifted("Label"));  // its dependency
    EXPECT_FALSE(lifted("Start202"));
    EXPECT_FALSE(lifted("Bar"));
    // Overriding the root canvas would raise the whole screen and not just the target.
    EXPECT_FALSE(canvasRoot->GetComponent<Engine::Canvas>()->overrideSorting);

    scheduler.RunFor(1);  // nothing plays while the highlight waits for its button
    // The highlight has left the queue but is still being processed; the scroll and the dismissal
    // behind it make the two entries.
    EXPECT_TRUE(Queue().size() == 2u && tutorialManager.ProcessingInProgress());

    // The handler is copied out because the first call closes the highlight, after which Open()
    // returns an empty list with no element 0.
    auto onClick = screen.Open("highlight")[0]->onClick;
    onClick();
    onClick();  // the same button used again ends no second step
    EXPECT_TRUE(screen.Open("highlight").empty());
    // Putting a node back switches the override off but keeps the canvas component, so it can be
    // read here without a null check.
    EXPECT_FALSE(nodes["Start201"]->GetComponent<Engine::Canvas>()->overrideSorting);
    EXPECT_FALSE(nodes["Label"]->GetComponent<Engine::Canvas>()->overrideSorting);
    const auto done = Done();
    EXPECT_EQ(std::count(done.begin(), done.end(), std::pair<int, int>{10, 4}), 1);
    scheduler.RunFor(1);
    EXPECT_EQ(scrolledTo, (std::vector<int>{202}));
}

TEST_F(TutorialManagerTest, AHighlightWaitingForItsButtonIsDroppedWhenTheQuestIsFulfilled) {
    screen.targets.clear();  // the start button is not on screen
    Bind();
    state.tutorialCaches = std::vector<Data::TutorialCache>{{10, 0}, {10, 1}, {10, 2}, {10, 3}};
    tutorialManager.ProcessQuest(1, QuestStatus::began);
    scheduler.RunFor(1);
    // With no target to be found, the runner keeps waiting on the highlight instead of skipping
    // it.
    EXPECT_TRUE(tutorialManager.ProcessingInProgress());

    // Ending the quest has to do two things: drop the queued rest of step 10 and release the
    // runner from its wait. If it stayed in the wait, e0 would be queued but not shown.
    tutorialManager.QuestEnded(1);
    EXPECT_EQ(Queue(), (std::vector<std::pair<int, int>>{{11, 0}}));
    scheduler.RunFor(1);
    ASSERT_EQ(screen.Open("message").size(), 1u);
    EXPECT_EQ(screen.Open("message")[0]->message.Message, "e0");
    EXPECT_TRUE(screen.Open("highlight").empty());
}

TEST_F(TutorialManagerTest, ClearAbandonsTheWaitingActionAndRemovesHighlights) {
    screen.targets.clear();
    Bind();
    state.tutorialCaches = std::vector<Data::TutorialCache>{{10, 0}, {10, 1}, {10, 2}, {10, 3}};
    tutorialManager.ProcessQuest(1, QuestStatus::began);
    scheduler.RunFor(0.5);
    tutorialManager.Clear();
    EXPECT_TRUE(Queue().empty());
    EXPECT_FALSE(tutorialManager.ProcessingInProgress());
    // The target turns up only after Clear(). A wait that had survived would find it now, open a
    // highlight and give Start201 a canvas, which the last two checks rule out.
    screen.targets = {{ButtonType::startTrend, 201, nodes["Start201"], {}}};
    scheduler.RunFor(1);
    EXPECT_TRUE(screen.Open("highlight").empty());
    EXPECT_EQ(nodes["Start201"]->GetComponent<Engine::Canvas>(), nullptr);
}

TEST_F(TutorialManagerTest, TheCurrenciesBarTakesTapsOnlyOnItsOwnImageWhileHighlighted) {
    // Replaces the default steps before Bind() builds the content, so quest 1 begins with this
    // single highlight.
    tutorial = {Step(30, 1, QuestStatus::began, {Action(ActionType::highlightButton, {}, 0, ButtonType::currenciesBar)})};
    Engine::Node& bar = *nodes["Bar"];
    auto& own = bar.AddComponent<Engine::Image>();
    // Plus is a child of the bar and would take taps meant for it. During the highlight its image
    // and button are switched off while the bar's own image keeps receiving taps, and using the
    // highlight restores both.
    Engine::Node& plus = scene.CreateNode("Plus", &bar);
    auto& plusImage = plus.AddComponent<Engine::Image>();
    auto& plusButton = plus.AddComponent<Engine::Button>();
    screen.targets = {{ButtonType::currenciesBar, 0, &bar, {}}};
    Bind();
    tutorialManager.ProcessQuest(1, QuestStatus::began);
    scheduler.RunFor(0.3);
    EXPECT_TRUE(own.raycastTarget);
    EXPECT_FALSE(plusImage.raycastTarget);
    EXPECT_FALSE(plusButton.interactable);
    screen.Open("highlight")[0]->onClick();
    EXPECT_TRUE(plusImage.raycastTarget);
    EXPECT_TRUE(plusButton.interactable);
}

TEST_F(TutorialManagerTest, ListensToTheQuestEngineOnceAcrossRepeatedSetups) {
    Bind();
    tutorialManager.Setup(*content, stateManager, engine, screen, nullptr);
    SetupEngine();  // quest 1 starts and gets no row (no panel): one began phase
    // The seven actions of step 10 arrive through the engine's own quest start, not through a
    // direct ProcessQuest call. Quest 2 has not begun, so step 20 adds nothing.
    EXPECT_EQ(Queue().size(), 7u);
}

}  // namespace
