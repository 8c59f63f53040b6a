// The controller's event actions: the rating's nickname gate, the leave-event question, the boosters gate and
// the tick's event step reaching the main screen's button.
#include "game/EventActions.h"

#include <gtest/gtest.h>

#include "game/GameContext.h"
#include "progression/EventsFixture.h"
#include "progression/RatingViews.h"
#include "ui/popups/SimpleYesNoPopup.h"
#include "ui/widgets/SceneButton.h"

namespace {

// Drives the event actions over a real state, state manager and popup manager, with hooks that
// only record what the controller would have been asked to do. Begin must run first, since it
// fills the context and creates the actions; CheckEvent then starts the event that the rating and
// leaving tests need. The tests call an action and read the outcome from the recorded hooks, the
// open popups and the shared state.
class EventActionsTest : public ProgressionTest::EventsFixture {
protected:
    void Begin() {
        Build();
        context._state = state;
        // Set up on the context's own state, so that state must already be assigned.
        stateManager.Setup(*context._state, content->AllQuests(), engine, *content, [] {});
        context.StateManager = &stateManager;
        context.DataManager = content.get();
        context.PopupManager = popupManager;
        // One season listed three times: the tests need a count of seasons, not different ones.
        context._seasons = {season, season, season};
        context.switchModesButton = &button->node();
        Game::EventActions::Hooks hooks;
        hooks.save = [this](bool forced) { saveCalls.push_back(forced); };
        hooks.startSeason = [this](const Data::Season&, bool isResume) { resumes.push_back(isResume); };
        hooks.startNoSeason = [this] { ++noSeason; };
        // The callback is kept and not called, so a test decides when the settings close and what
        // has changed by then.
        hooks.presentNicknameSettings = [this](std::function<void()> onClose) { closeSettings = std::move(onClose); };
        hooks.presentBoosters = [this] { ++boosters; };
        hooks.selectRatingTab = [this] { ++ratingTab; };
        // Comes last because the hooks are moved in and must be complete by now.
        actions = std::make_unique<Game::EventActions>(context, scheduler, std::move(hooks));
    }

    Game::GameContext context;
    std::unique_ptr<Game::EventActions> actions;
    std::vector<bool> resumes;
    int noSeason = 0;
    int boosters = 0;
    int ratingTab = 0;
    std::function<void()> closeSettings;
};

TEST_F(EventActionsTest, TheRatingAsksForANicknameFirst) {
    Begin();
    actions->CheckEvent();  // the first event starts and its popup opens
    ASSERT_TRUE(context._state->eventState);
    EXPECT_TRUE(button->node().activeSelf());
    // Clears the event's start popup, so that later lookups see only what the actions open.
    popupManager->DismissAll();

    actions->OpenRating();
    ASSERT_TRUE(closeSettings);
    EXPECT_EQ(popupManager->FindOpen<UI::RatingPopup>(), nullptr);
    // Closed without a name: saved, and the rating stays closed.
    closeSettings();
    EXPECT_EQ(saveCalls, (std::vector<bool>{true, false}));
    EXPECT_EQ(popupManager->FindOpen<UI::RatingPopup>(), nullptr);
    // With a name it opens the rating.
    context._state->nickname = "Mira";
    // The same callback runs a second time with the nickname now set, which shows that the name is
    // read on closing and not when the rating was asked for.
    closeSettings();
    ASSERT_NE(popupManager->FindOpen<UI::RatingPopup>(), nullptr);
    EXPECT_EQ(context._actualScreen, Game::MainScreenType::EventRating);
    EXPECT_EQ(ratingTab, 1);
}

TEST_F(EventActionsTest, LeavingTheEventAsksFirstAndResumesTheSeason) {
    Begin();
    actions->CheckEvent();
    popupManager->DismissAll();
    actions->OpenCloseEventPopup();
    auto* question = popupManager->FindOpen<UI::SimpleYesNoPopup>();
    ASSERT_NE(question, nullptr);
    question->Get<UI::SceneButton>(UI::SimpleYesNoPopup::kNo).Press();
    EXPECT_TRUE(resumes.empty());
    actions->OpenCloseEventPopup();
    popupManager->FindOpen<UI::SimpleYesNoPopup>()->Get<UI::SceneButton>(UI::SimpleYesNoPopup::kYes).Press();
    // The single true means that the season is resumed and not started afresh, and that the
    // earlier "no" added nothing.
    EXPECT_EQ(resumes, std::vector<bool>{true});
    EXPECT_TRUE(context._state->eventState);  // the event keeps running

    // After the last playable season, leaving goes to the no-season state.
    context._state->currentSeason = 3;
    // With currentSeason at 3 and three seasons listed there is none to return to. LeaveEvent is
    // called directly, so no question is asked.
    actions->LeaveEvent();
    EXPECT_EQ(noSeason, 1);
}

TEST_F(EventActionsTest, BoostersFromTheSecondSeasonOn) {
    // The season number is left as the fixture made it, which is too early for boosters, so the
    // first call must do nothing.
    Begin();
    actions->OpenBuyBoostersPopup();
    EXPECT_EQ(boosters, 0);
    context._state->currentSeason = 2;
    actions->OpenBuyBoostersPopup();
    EXPECT_EQ(boosters, 1);
}

}  // namespace
