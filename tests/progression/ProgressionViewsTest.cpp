/** @file ProgressionViewsTest.cpp The tutorial popups, the season intro and the quest panel, driven by their
 * named buttons on the real popup stack. */
#include <gtest/gtest.h>

#include "LoopbackBackend.h"
#include "ProgressionFixture.h"
#include "platform/scene/Canvas.h"
#include "platform/scene/Scene.h"
#include "progression/PopupTutorialScreen.h"
#include "progression/ProgressionViews.h"
#include "progression/QuestViews.h"
#include "progression/StartSeasonView.h"
#include "progression/TutorialManager.h"
#include "progression/TutorialPopups.h"
#include "ui/kit/Design.h"
#include "ui/kit/Label.h"
#include "ui/popups/PopupManager.h"
#include "ui/widgets/SceneButton.h"
#include "ui/widgets/SmallWidgets.h"

namespace {

using Data::ActionType;
using Data::ButtonType;
using Data::QuestStatus;

// Runs tutorial steps, the season intro and the quest panel on a real scene and checks what their
// buttons cause. A tutorial test fills the step list, binds it, reports a quest status to the
// tutorial manager and runs the scheduler until a popup is open. A press then travels back through
// popup and manager into the saved tutorial caches, which Done() reads as pairs of step id and
// action index. Panel tests attach a panel to the quest engine before setting the engine up, so
// that it has somewhere to make its rows. The intro tests call their view directly and read the
// logged records from a loopback backend.
Data::TutorialAction Act(ActionType type, std::string message = {}, int girlId = 0, ButtonType button = ButtonType::none,
                         int objectId = 0) {
    Data::TutorialAction action;
    action.Type = type;
    action.message = std::move(message);
    action.GirlId = girlId;
    action.ButtonToHighlight = button;
    action.ObjectId = objectId;
    return action;
}

// A test reaches the step by giving ProcessQuest the same quest id and status. The position of an
// action in the vector is the second number of its Done() pair, so the first action of step 60 is
// recorded as {60, 0}.
Data::TutorialStep StepOf(int id, int questId, QuestStatus status, std::vector<Data::TutorialAction> actions) {
    Data::TutorialStep step;
    step.Id = id;
    step.QuestId = questId;
    step.QuestStatus = status;
    step.Actions = std::move(actions);
    return step;
}

// Wires the popup stack once for all view tests. The constructor leaves content unbuilt, so a test
// can still change quests, season or tutorial before it calls Build() or BindTutorial().
class ProgressionViewsTest : public ProgressionTest::ProgressionFixture {
public:
    ProgressionViewsTest() {
        canvas = &UI::CreateScreenCanvas(scene, "Canvas");
        popupManager = &scene.CreateNode("Popups", canvas).AddComponent<UI::PopupManager>();
        // Popups show texts by key, so the manager needs the localization before the first one
        // opens.
        popupManager->SetLocalizationManager(localization.get());
        // Registers the templates with the scene and their popup types with this manager. Both are
        // needed before the tutorial screen can open anything.
        UI::RegisterProgressionViews(scene.templates(), popupManager->PrefabsManager);
        screen = std::make_unique<UI::PopupTutorialScreen>(*popupManager, scene);
        quests = {ProgressionTest::MakeQuest(1, Data::QuestType::CollectMoneyNTimes, 1),
                  ProgressionTest::MakeQuest(2, Data::QuestType::GetCards, 2),
                  ProgressionTest::MakeQuest(3, Data::QuestType::UpgradeTrend, 0, 0, 1)};
        season.quests = {1};
        season.quests2 = std::vector<int>{2};
        season.quests3 = std::vector<int>{3};
        // These are text keys, not shown texts: the intro test expects the company key to appear
        // as "Sunny Side Media".
        season.name = "season_summer_name";
        season.CompanyName = "season_summer_company";
    }

    // Fill the tutorial list before this call: Setup is handed the content that Build() has just
    // made, and later changes to the list would come too late.
    void BindTutorial() {
        Build();
        tutorialManager.Setup(*content, stateManager, engine, *screen, nullptr);
    }
    /** A tagged start button of trend 201 on the main screen. */
    Engine::Node& StartButton() {
        Engine::Node& node = scene.CreateNode("StartTrend201", canvas);
        node.tag = "Tutorial";
        node.AddComponent<Engine::Image>();
        node.AddComponent<UI::SceneButton>();
        auto& tag = node.AddComponent<UI::HighlightableButton>();
        // Type and object id must both equal those in the highlightButton action, here startTrend
        // and 201, for the step to find this button.
        tag.ButtonType = ButtonType::startTrend;
        tag.objectId = 201;
        return node;
    }
    // Pairs come in the order they were recorded. The caches are optional in the state, and absent
    // ones give an empty list, which is what a test sees before the first step ends.
    std::vector<std::pair<int, int>> Done() const {
        std::vector<std::pair<int, int>> pairs;
        if (state.tutorialCaches)
            for (const auto& cache : *state.tutorialCaches) pairs.emplace_back(cache.stepId, cache.actionIndex);
        return pairs;
    }
    // Gives null when no popup of the type is open, so the tests use it both to fetch a popup and
    // to prove that it has gone.
    template <class T>
    T* Open() const {
        return popupManager->FindOpen<T>();
    }

    // Members are destroyed in reverse order: the tutorial manager goes before the screen it was
    // set up with, and the screen before the scene and popup manager it refers to. Keep this order
    // when adding fields.
    Engine::Scene scene{scheduler};
    Engine::Node* canvas = nullptr;
    UI::PopupManager* popupManager = nullptr;
    std::unique_ptr<UI::PopupTutorialScreen> screen;
    Managers::TutorialManager tutorialManager{scheduler};
};

TEST_F(ProgressionViewsTest, EveryTemplateBuildsWithItsNamedChildrenAndKnownTexts) {
    // The capture must exist before the first template is built, since missing texts are logged
    // while views are built or in their first frame.
    Engine::LogCapture capture;
    for (const std::string& path : scene.templates().Paths()) {
        SCOPED_TRACE(path);
        Engine::Node* built = nullptr;
        // The assert leaves the test when a template throws. Going on would use built while it is
        // still null.
        ASSERT_NO_THROW(built = &scene.templates().Instantiate(path, canvas));
        scheduler.RunFrames(1);
        built->Destroy();
    }
    for (UI::PopupType type : {UI::PopupType::TutorialHighlight, UI::PopupType::TutorialMessage,
                               UI::PopupType::TutorialQuestsHighlight}) {
        const UI::PopupPrefab* prefab = popupManager->PrefabsManager.Find(type);
        ASSERT_NE(prefab, nullptr);
        Engine::Node& root = scene.templates().Instantiate(prefab->prefab, canvas);
        EXPECT_NE(root.GetComponent<UI::BasePopupView>(), nullptr);
        root.Destroy();
    }
    // Gives the destroyed popups a frame to go, so that anything they log on the way out is
    // captured too.
    scheduler.RunFrames(1);
    EXPECT_FALSE(capture.Has(Engine::LogLevel::Error, ""));
    EXPECT_FALSE(capture.Has(Engine::LogLevel::Warning, "")) << "a text key is missing";
}

// Covers the normal way out of a highlight. While the lifted button can be used, the dim swallows
// taps, so the player has to use the button itself.
TEST_F(ProgressionViewsTest, HighlightEndsWhenTheLiftedButtonIsUsedNotWhenTheDimIsTapped) {
    tutorial = {StepOf(50, 1, QuestStatus::began, {Act(ActionType::highlightButton, {}, 0, ButtonType::startTrend, 201)})};
    BindTutorial();
    Engine::Node& button = StartButton();
    tutorialManager.ProcessQuest(1, QuestStatus::began);
    // The popup does not open within ProcessQuest, so the scheduler has to run before Open() can
    // find it.
    scheduler.RunFor(0.3);
    auto* highlight = Open<UI::TutorialHighlighterPopup>();
    ASSERT_NE(highlight, nullptr);
    // The title is built from step id and action index, here step 50 and action 0.
    EXPECT_EQ(highlight->title, "50 - 0");
    ASSERT_NE(highlight->hand(), nullptr);
    EXPECT_EQ(highlight->hand()->parent(), &button);  // the hand points from the button itself
    // Overriding the sorting of the button's own canvas is what lifts it above the dim. It has to
    // be undone when the popup closes, or the button would stay on top of later popups.
    EXPECT_TRUE(button.GetComponent<Engine::Canvas>()->overrideSorting);

    highlight->Get<UI::SceneButton>(UI::BasePopupView::kDimm).Press();  // the button can be used: nothing
    EXPECT_TRUE(Done().empty());

    button.GetComponent<UI::SceneButton>()->Press();
    EXPECT_EQ(Done(), (std::vector<std::pair<int, int>>{{50, 0}}));
    // The step was recorded during the press itself, but the popup needs these frames to go and to
    // put the button back.
    scheduler.RunFrames(2);
    EXPECT_EQ(Open<UI::TutorialHighlighterPopup>(), nullptr);
    EXPECT_FALSE(button.GetComponent<Engine::Canvas>()->overrideSorting);
    EXPECT_EQ(button.FindChild(UI::TutorialHighlighterPopup::kHand), nullptr);  // the hand went with the popup

    button.GetComponent<UI::SceneButton>()->Press();  // used again: no second step
    EXPECT_EQ(Done().size(), 1u);
}

TEST_F(ProgressionViewsTest, TappingTheDimEndsTheStepWhenTheButtonCannotBeUsed) {
    tutorial = {StepOf(51, 1, QuestStatus::began, {Act(ActionType::highlightButton, {}, 0, ButtonType::startTrend, 201)})};
    BindTutorial();
    Engine::Node& button = StartButton();
    tutorialManager.ProcessQuest(1, QuestStatus::began);
    scheduler.RunFor(0.3);
    auto* highlight = Open<UI::TutorialHighlighterPopup>();
    ASSERT_NE(highlight, nullptr);
    // Disabled after the highlight has opened, so the dim has to look at the button at the moment
    // of the tap. Without this way out the player would be stuck behind a button that does
    // nothing.
    button.GetComponent<UI::SceneButton>()->SetInteractable(false);
    highlight->Get<UI::SceneButton>(UI::BasePopupView::kDimm).Press();
    EXPECT_EQ(Done(), (std::vector<std::pair<int, int>>{{51, 0}}));
}

// The first two messages have girl id 0, the default girl, and share one popup. The third names
// girl 101, which forces a new popup on the other side.
TEST_F(ProgressionViewsTest, MessagesOfOneGirlShareThePopupAndAnotherGirlSpeaksFromTheRight) {
    tutorial = {StepOf(60, 1, QuestStatus::began,
                       {Act(ActionType::message, "tutorial_100_0"), Act(ActionType::message, "tutorial_100_1"),
                        Act(ActionType::message, "tutorial_100_2", 101)})};
    BindTutorial();
    tutorialManager.ProcessQuest(1, QuestStatus::began);
    scheduler.RunFor(0.3);
    auto* message = Open<UI::TutorialMessageView>();
    ASSERT_NE(message, nullptr);
    EXPECT_TRUE(message->onLeft());  // the default girl
    EXPECT_EQ(message->shownText(), localization->Get("tutorial_100_0"));

    // The reference stays good for the second message because the same popup shows it. After the
    // press that brings in the other girl it must not be used again.
    auto& next = message->Get<UI::SceneButton>(UI::TutorialMessageView::kContinueButton);
    next.Press();
    next.Press();  // a second tap before the next message: recorded once
    EXPECT_EQ(Done(), (std::vector<std::pair<int, int>>{{60, 0}}));
    // Time for the next message to arrive. The second tap above fell into this gap and must not
    // count for the message that follows.
    scheduler.RunFor(0.5);
    EXPECT_EQ(Open<UI::TutorialMessageView>(), message);  // the same popup, new text
    EXPECT_EQ(message->shownText(), localization->Get("tutorial_100_1"));

    next.Press();  // another girl comes next: this one slides out and goes
    scheduler.RunFor(0.4);
    auto* other = Open<UI::TutorialMessageView>();
    ASSERT_NE(other, nullptr);
    // The first popup may be gone by now, so its address is compared and nothing is read through
    // it.
    EXPECT_NE(other, message);
    EXPECT_FALSE(other->onLeft());
    EXPECT_EQ(other->shownText(), localization->Get("tutorial_100_2"));
    // Actions 0 and 1 are recorded. The third message is still on screen and counts once it is
    // tapped.
    EXPECT_EQ(Done().size(), 2u);
}

TEST_F(ProgressionViewsTest, TheQuestListOverlayLiftsTheListUntilTapped) {
    tutorial = {StepOf(70, 1, QuestStatus::began, {Act(ActionType::showQuestInfo)})};
    BindTutorial();
    // The panel has to be in the scene before the step starts, because the overlay lifts this
    // panel's list. Rows are not needed, so the engine is not set up here.
    auto& panel = scene.templates().Instantiate<UI::QuestPanelView>(UI::QuestPanelView::kTemplate, canvas);
    panel.Attach(engine);
    tutorialManager.ProcessQuest(1, QuestStatus::began);
    scheduler.RunFor(0.3);
    auto* overlay = Open<UI::TutorialQuestHighlighterPopup>();
    ASSERT_NE(overlay, nullptr);
    Engine::Node& list = *panel.QuestsPlace();
    EXPECT_TRUE(list.GetComponent<Engine::Canvas>()->overrideSorting);
    overlay->Get<UI::SceneButton>(UI::TutorialQuestHighlighterPopup::kButton).Press();
    // No frame runs between the press and these checks: lowering the list and recording the step
    // both happen inside the press.
    EXPECT_FALSE(list.GetComponent<Engine::Canvas>()->overrideSorting);
    EXPECT_EQ(Done(), (std::vector<std::pair<int, int>>{{70, 0}}));
}

TEST_F(ProgressionViewsTest, QuestPanelOrdersRowsAndClaimsFromTheCompleteButton) {
    Build();
    auto& panel = scene.templates().Instantiate<UI::QuestPanelView>(UI::QuestPanelView::kTemplate, canvas);
    // Attach comes before SetupEngine() so that the rows made during setup land in this panel.
    panel.Attach(engine);
    SetupEngine();
    Engine::Node& list = *panel.QuestsPlace();
    ASSERT_EQ(list.childCount(), 3);
    auto rowId = [&](int i) { return list.child(i).GetComponent<UI::QuestView>()->QuestId; };
    EXPECT_EQ(rowId(0), 1);  // line 1 first, line 3 last
    EXPECT_EQ(rowId(2), 3);
    // The 4 is the season's target of completed quests and not the number of its quests, which is
    // three here.
    EXPECT_EQ(panel.Get<UI::Label>(UI::QuestPanelView::kSeasonProgressTitle).text(), "0 / 4");
    auto& row = *list.child(0).GetComponent<UI::QuestView>();
    EXPECT_EQ(row.Get<UI::Label>(UI::QuestView::kTitle).text(), "Collect income 1 times");
    EXPECT_FALSE(row.GetNode(UI::QuestView::kCompleteButton).activeSelf());

    int rewards = 0;
    // Calling next() at once stands for a reward whose presentation ends immediately, so the whole
    // claim finishes within the press. A subscriber that never calls it would leave the claim
    // hanging.
    auto paid = engine.onProcessQuestReward.Subscribe([&](const Data::Reward&, std::function<void()> next) {
        ++rewards;
        next();
    });
    engine.IncreaseQuestCounter(Data::QuestType::CollectMoneyNTimes, 1, Data::CurrencyType::dollars);
    // Counting alone changes the state. The row shows "1 / 1" and its complete button after this
    // update.
    engine.UpdateQuests();
    EXPECT_EQ(row.Get<UI::Label>(UI::QuestView::kProgressTitle).text(), "1 / 1");
    auto& complete = row.Get<UI::SceneButton>(UI::QuestView::kCompleteButton);
    ASSERT_TRUE(complete.node().activeSelf());
    complete.Press();
    // The second press comes while the row is still there, since the row goes with the next
    // update. The claim itself has to refuse it.
    complete.Press();
    EXPECT_EQ(rewards, 1);
    engine.UpdateQuests();
    // The row's node leaves the list with this frame. From here on, row and complete refer to a
    // destroyed view and must not be used.
    scheduler.RunFrames(1);
    EXPECT_EQ(list.childCount(), 2);  // the claimed row went
    EXPECT_EQ(panel.Get<UI::Label>(UI::QuestPanelView::kSeasonProgressTitle).text(), "1 / 4");
}

// The engine belongs to the base fixture and so outlives the scene and every panel in it. A panel
// that goes first must therefore detach itself, and the engine must drop its row views with it.
TEST_F(ProgressionViewsTest, PanelDestroyedBeforeItsEngineLeavesNoRowsBehind) {
    Build();
    auto& panel = scene.templates().Instantiate<UI::QuestPanelView>(UI::QuestPanelView::kTemplate, canvas);
    panel.Attach(engine);
    SetupEngine();
    panel.node().Destroy();
    scheduler.RunFrames(1);
    EXPECT_EQ(engine.Panel(), nullptr);
    engine.UpdateQuests();  // draws nowhere
    EXPECT_TRUE(engine.QuestViews().empty());
}

// Plays the season intro without a tutorial manager. The three messages are actions of one step,
// number 100, with the status onFirstStart.
class SeasonIntroTest : public ProgressionViewsTest {
public:
    SeasonIntroTest() {
        tutorial = {StepOf(100, 1, QuestStatus::onFirstStart,
                           {Act(ActionType::message, "tutorial_100_0"), Act(ActionType::message, "tutorial_100_1"),
                            Act(ActionType::message, "tutorial_100_2")})};
        // Comes after the tutorial list is filled, because the tests pass the steps to the intro
        // out of the built content.
        Build();
        intro = &scene.templates().Instantiate<UI::StartSeasonView>(UI::StartSeasonView::kTemplate, canvas);
        // The view gets its network and state by plain pointers, and both are set before
        // StartSeason() is called.
        intro->NetworkApi = backend.api.get();
        intro->StateManager = &stateManager;
    }
    std::string Message() const { return intro->Get<UI::Label>(UI::StartSeasonView::kMessageText).text(); }
    void Tap() { intro->Get<UI::SceneButton>(UI::StartSeasonView::kMainButton).Press(); }

    ProgressionTest::LoopbackBackend backend{scheduler};
    UI::StartSeasonView* intro = nullptr;
};

// Three messages take three taps: the first two bring the next text and the third closes the view.
// The hands change from phone to contract with the last message.
TEST_F(SeasonIntroTest, SeasonOnePlaysItsIntroMessagesAndLogsEachWhenTappedPast) {
    intro->StartSeason(1, *content->Season(), content->AllTutorialSteps());
    EXPECT_EQ(Message(), localization->Get("tutorial_100_0"));
    EXPECT_EQ(intro->Get<UI::Label>(UI::StartSeasonView::kCompanyName).text(), "Sunny Side Media");
    EXPECT_TRUE(intro->GetNode(UI::StartSeasonView::kHandsWithPhone).activeSelf());
    Tap();
    EXPECT_EQ(Message(), localization->Get("tutorial_100_1"));
    Tap();
    EXPECT_EQ(Message(), localization->Get("tutorial_100_2"));
    EXPECT_TRUE(intro->GetNode(UI::StartSeasonView::kHandsWithContract).activeSelf());
    EXPECT_FALSE(intro->GetNode(UI::StartSeasonView::kHandsWithPhone).activeSelf());
    EXPECT_TRUE(intro->node().activeSelf());
    Tap();
    EXPECT_FALSE(intro->node().activeSelf());

    const auto records = backend.Stored(3);
    ASSERT_EQ(records.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(records[static_cast<size_t>(i)]["name"], "tutorial_step_complete");
        // The records come in tapping order, with the step id and the action index, so a message
        // that was shown but not yet tapped past has no record.
        EXPECT_EQ(records[static_cast<size_t>(i)]["data"]["tutorial_step"], 100);
        EXPECT_EQ(records[static_cast<size_t>(i)]["data"]["tutorial_action"], i);
    }
}

TEST_F(SeasonIntroTest, LaterSeasonsShowOneTextAndLogNothing) {
    // The same tutorial steps are passed as for season 1, so the season number alone decides that
    // they are not played.
    intro->StartSeason(2, *content->Season(), content->AllTutorialSteps());
    EXPECT_EQ(Message(), localization->Get("start_season_text"));
    EXPECT_TRUE(intro->GetNode(UI::StartSeasonView::kHandsWithContract).activeSelf());
    Tap();
    EXPECT_FALSE(intro->node().activeSelf());
    EXPECT_TRUE(backend.Stored(1).empty());
}

}  // namespace
