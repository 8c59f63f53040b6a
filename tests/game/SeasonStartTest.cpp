/** @file SeasonStartTest.cpp A new season and a resumed one, the ended-event records, a season trend without a
 * record, the state after the last season, the season intro and end, and adapters rebuilt when the state lists
 * move. */
#include <gtest/gtest.h>

#include "SeasonFixture.h"
#include "backend/NetworkAPI.h"
#include "model/content/Event.h"
#include "platform/core/Log.h"
#include "progression/EndSeasonView.h"
#include "progression/StartSeasonView.h"
#include "ui/kit/Label.h"
#include "ui/widgets/SceneButton.h"

namespace {

using SeasonTest::SeasonFixture;
using UI::TrendView;

// Counts only the Hide calls, which lets a test check both that the season start closes the
// loading screen and when. The other calls do nothing.
struct FakeLoadingScreen final : Game::ILoadingScreen {
    int hides = 0;
    void Show() override {}
    void Hide() override { ++hides; }
    void SetProgress(float) override {}
    void SetLoadingText(const std::string&) override {}
    void SetWaitTitleHidden(bool) override {}
    void ShowRetry(std::function<void()>) override {}
};

// A path with no node counts as not shown. Only the node's own flag is read, so a node switched on
// under a hidden parent still counts as shown.
bool Shown(const TrendView& view, std::string_view path) {
    const Engine::Node* node = view.FindNode(path);
    return node != nullptr && node->activeSelf();
}

// Adds nothing to the fixture but gives these tests a suite name of their own, which also names
// their data folders.
class SeasonStartTest : public SeasonFixture {};

// Calls NewGame and StartSeason separately instead of StartNewSeason, so it can spoil the state in
// between and look at the controller before the first frame has run.
TEST_F(SeasonStartTest, ANewSeasonMakesItsStateGrantsItsStartingCardsAndBuildsOneBlockPerTrend) {
    FakeLoadingScreen loading;
    manager->LoadingScreen = &loading;
    const Data::Season& season = manager->_seasons.front();
    NewGame();
    manager->_state->seasonState.dollars = 123456;  // a stale season state is replaced
    // Taken just before the start, so a longer queue afterwards can only come from StartSeason.
    const size_t queued = manager->NetworkAPI->QueueLength();
    manager->StartSeason(season, false);

    const Data::GameState& state = *manager->_state;
    EXPECT_EQ(state.seasonState.dollars, season.startDollars);
    EXPECT_EQ(state.seasonState.trends.size(), season.trends.size());
    EXPECT_EQ(state.GetTrendById(season.StartTrensIds.front())->Level, 1u);
    EXPECT_EQ(state.GetGirlById(101)->Level, 1u);
    ASSERT_TRUE(state.StoreState.has_value());
    // The card offers are dated 240 hours, ten days, back. The exact comparison holds only while
    // the clock stands still between the start and this check.
    EXPECT_EQ(state.StoreState->CardOffersStartDate, Data::DateTime::Now() - std::chrono::hours(240));
    EXPECT_FALSE(manager->StateManager->inEvent);
    EXPECT_GT(manager->NetworkAPI->QueueLength(), queued) << "the season start record";

    ASSERT_EQ(manager->adapters.size(), season.trends.size());
    ASSERT_EQ(manager->trendViews.size(), season.trends.size());
    // Checks the pairing that the fixture's View depends on: adapter i and block i both belong to
    // the season's trend i.
    for (size_t i = 0; i < season.trends.size(); ++i) {
        EXPECT_EQ(manager->adapters[i]->BaseObject.id, season.trends[i].trendId) << "in the season's order";
        ASSERT_NE(manager->trendViews[i].get(), nullptr);
        EXPECT_EQ(manager->trendViews[i]->node().parent(), manager->content.get());
        EXPECT_EQ(manager->adapters[i]->onLevelup != nullptr, true);
    }
    // The start only raises the flag; the next frame does the refresh and lowers it. The button
    // checks must therefore come after that frame.
    EXPECT_TRUE(manager->shouldUpdateTrends);
    scheduler.RunFrames(1);
    EXPECT_FALSE(manager->shouldUpdateTrends) << "the refresh ran";
    EXPECT_TRUE(Shown(View(201), TrendView::kStartTrendButton)) << "owned, not started, her girl owned";
    EXPECT_TRUE(Shown(View(202), TrendView::kCover));
    EXPECT_FALSE(Shown(View(202), TrendView::kStartTrendButton)) << "not owned";

    // One frame has run by now and the screen is still up, so the hide at the end is a delayed one
    // and not part of the start itself.
    EXPECT_EQ(loading.hides, 0);
    scheduler.RunFor(0.5);
    EXPECT_EQ(loading.hides, 1) << "half a second later";
}

// Gives the state values that a fresh start would overwrite, then resumes and checks that they are
// all still there.
TEST_F(SeasonStartTest, AResumedSeasonKeepsItsStateAndGrantsNothing) {
    NewGame();
    Data::GameState& state = *manager->_state;
    state.MessengerState.emplace();
    state.seasonState.dollars = 777;
    state.seasonState.trends.front().IsActivated = true;
    state.seasonState.trends.front().FollowersCount = 12;
    // Takes away a starting card that a new season would raise to level 1, so a grant made by
    // mistake would show.
    state.GetTrendById(201)->Level = 0;
    manager->StartSeason(manager->_seasons.front(), true);
    EXPECT_EQ(state.seasonState.dollars, 777);
    EXPECT_EQ(state.GetTrendById(201)->Level, 0u) << "no starting cards";
    EXPECT_EQ(Adapter(201).SeasonState.FollowersCount, 12u) << "bound to the saved progress";
    // Compares addresses, not values: the adapter must refer to the saved record itself, or later
    // progress would go into a copy.
    EXPECT_EQ(&Adapter(201).SeasonState, &state.seasonState.trends.front());
    EXPECT_EQ(manager->adapters.size(), manager->_seasons.front().trends.size());
}

TEST_F(SeasonStartTest, TheIntroPlaysTheFirstMessagesOfANewSeasonOnlyAndHidesAfterTheLastTap) {
    gameScene.AddSeasonIntro(scene, *manager);
    Engine::Node& node = *manager->StartSeasonView.get();
    auto& intro = *node.GetComponent<UI::StartSeasonView>();
    NewGame();
    // The resumed start comes first, while the view has not been shown yet, so an intro opened by
    // mistake can't be confused with a leftover one.
    manager->StartSeason(manager->_seasons.front(), true);
    EXPECT_FALSE(node.activeSelf()) << "a resumed season has no intro";

    StartNewSeason();
    ASSERT_TRUE(node.activeSelf());
    EXPECT_EQ(intro.Get<UI::Label>(UI::StartSeasonView::kMessageText).text(),
              manager->LocalizationManager->Get("tutorial_100_0"));
    int taps = 0;
    // The limit of 50 taps ends the loop if the intro never closes; the check after it then fails
    // instead of the test hanging.
    while (node.activeSelf() && taps < 50) {
        intro.Get<UI::SceneButton>(UI::StartSeasonView::kMainButton).Press();
        ++taps;
    }
    EXPECT_FALSE(node.activeSelf());
    // An intro that closed on its first tap would leave the count at 1, so this shows that there
    // was more than one page.
    EXPECT_GT(taps, 1) << "season 1 pages through its first messages";
}

// Cuts the safe down to one fixed reward so the payment can be checked to the exact number.
TEST_F(SeasonStartTest, TheEndOfTheSeasonRevealsItsSafeBeforeTheNextSeason) {
    // The season's safe holds ten martinis only.
    for (Data::Chest& chest : files.chests) {
        // Only the first season's safe is changed; the other chests keep their sample content.
        if (chest.Id != files.seasons.front().EndSeasonChest) continue;
        // Keeps the first group and drops the rest, whose rewards would blur the sum.
        chest.RewardGroups.resize(1);
        chest.RewardGroups[0].ConditionId = 0;
        chest.RewardGroups[0].MaxRewardsCount = 1;
        chest.RewardGroups[0].ChestRewards.resize(1);
        Data::ChestReward& martinis = chest.RewardGroups[0].ChestRewards[0];
        martinis.ConditionId = 0;
        martinis.ObjectType = Data::ObjectType::Martini;
        // Equal limits leave no room for chance: the count drawn is 10.
        martinis.MinCount = martinis.MaxCount = 10;
    }
    // The controller still holds copies of the unedited chests, so the content is handed over
    // again before the season starts.
    UseContent();
    gameScene.AddSeasonIntro(scene, *manager);
    ASSERT_NE(manager->EndSeasonView.get(), nullptr);
    Engine::Node& view = *manager->EndSeasonView.get();
    EXPECT_FALSE(view.activeSelf());
    StartNewSeason();
    // Read after the season start, so anything granted there is not counted as the safe's reward.
    const uint64_t martinis = manager->_state->martinis;
    manager->StartNextSeason();
    EXPECT_TRUE(view.activeSelf()) << "the safe is revealed, not skipped";
    EXPECT_TRUE(manager->_state->seasonState.rewardClaimed);
    EXPECT_EQ(manager->_state->martinis, martinis + 10) << "its rewards are paid as it is drawn";
    // With the view in place StartNextSeason only opens the reveal and pays the rewards; the
    // season number stays at 1 until the claim is pressed.
    EXPECT_EQ(manager->_state->currentSeason, 1u) << "the next season waits for the claim";
}

// Opens the view and its claim button by hand, without playing the reveal, because only the order
// in which taps are caught matters here.
TEST_F(SeasonStartTest, TheEndOfSeasonClaimTakesTapsOverTheTabBar) {
    gameScene.AddSeasonIntro(scene, *manager);
    Engine::Node& end = *manager->EndSeasonView.get();
    end.SetActive(true);
    const Engine::Node& claim = end.GetComponent<UI::EndSeasonView>()->GetNode(UI::EndSeasonView::kClaimButton);
    end.GetComponent<UI::EndSeasonView>()->GetNode(UI::EndSeasonView::kClaimButton).SetActive(true);
    // Runs one frame with both nodes active before positions are read and the ray is cast.
    scheduler.RunFrames(1);
    // The claim sits at the bottom, where the tab bar is.
    const auto corners = claim.transform().GetWorldCorners();
    // Corners 0 and 2 are opposite, so half their sum is the button's centre: (0, 0) and (200, 80)
    // would give (100, 40).
    const Engine::Node* top = scene.input().RaycastTop((corners[0] + corners[2]) * 0.5f);
    ASSERT_NE(top, nullptr);
    // A child of the button, such as its label, may be the topmost graphic and still counts.
    // Anything else fails, and its path is printed.
    EXPECT_TRUE(top == &claim || top->IsChildOf(claim)) << top->Path();
}

// Works on bare states without the controller, since the function under test needs only the ended
// ids, the records, the season and the stage.
TEST_F(SeasonStartTest, EndedEventRecordsAreAddedOnlyForEventsWithoutOne) {
    struct Case {
        std::vector<int> ended;
        std::optional<std::vector<int>> recorded;
        std::vector<int> expected;
    };
    // The four cases are no records at all, one record missing, all present in another order, and
    // nothing ended. The third shows that existing records keep their order: 5, 6, 4 is not sorted
    // or added to.
    const std::vector<Case> cases{
        {{4, 5, 6}, std::nullopt, {4, 5, 6}},
        {{4, 5, 6}, std::vector<int>{4, 5}, {4, 5, 6}},
        {{4, 5, 6}, std::vector<int>{5, 6, 4}, {5, 6, 4}},
        {{}, std::nullopt, {}},
    };
    for (const Case& c : cases) {
        Data::GameState state;
        state.currentSeason = 2;
        state.noviceEventStage = 3;
        state.endedEvents = c.ended;
        if (c.recorded) {
            state.endedEventStates.emplace();
            for (int id : *c.recorded) {
                Data::EndedEventState record;
                record.EventId = id;
                state.endedEventStates->push_back(record);
            }
        }
        Game::SeasonStart::AddEndedEventRecords(state);
        Game::SeasonStart::AddEndedEventRecords(state);  // a second start adds nothing more
        std::vector<int> ids;
        // With no ended events the list of records may be absent or empty; both give no ids.
        if (state.endedEventStates) {
            for (const auto& record : *state.endedEventStates) ids.push_back(record.EventId);
        }
        EXPECT_EQ(ids, c.expected);
        // Only records made from nothing are checked for their values, which come from the state
        // above: season 2 and stage 3. Records that the case supplied have neither field set by
        // the test.
        if (!c.recorded && !c.ended.empty()) {
            EXPECT_EQ(state.endedEventStates->front().EndGameSeason, 2);
            EXPECT_EQ(state.endedEventStates->front().EndStage, 3);
        }
    }
}

// Content may name a trend that has no record. The test checks that this costs one block and a log
// entry, not the whole season.
TEST_F(SeasonStartTest, ASeasonTrendWithoutARecordIsSkippedAndTheRestStarts) {
    Engine::LogCapture log;
    FakeLoadingScreen loading;
    manager->LoadingScreen = &loading;
    // A copy, so the controller's own season list stays as loaded.
    Data::Season season = manager->_seasons.front();
    Data::TrendSeason missing;
    missing.trendId = 999;
    // Placed second, so there are trends both before and after it; a start that stopped at the bad
    // entry would lose the later ones.
    season.trends.insert(season.trends.begin() + 1, missing);
    NewGame();
    manager->StartSeason(season, false);
    EXPECT_EQ(manager->adapters.size(), season.trends.size() - 1);
    // The season now reads first, 999, next. With 999 left out, adapter 1 belongs to season entry
    // 2, so the indices no longer match from here on.
    EXPECT_EQ(manager->adapters[1]->BaseObject.id, season.trends[2].trendId) << "the trends after it have blocks";
    EXPECT_TRUE(log.Contains("Content error")) << "the content author hears of it";
    EXPECT_TRUE(log.Contains("999"));
    // Slightly longer than the half second after which the loading screen is hidden.
    scheduler.RunFor(0.6);
    EXPECT_EQ(loading.hides, 1) << "the loading screen goes all the same";
}

// Starts a real season first, so there are blocks to remove and the empty lists mean something.
TEST_F(SeasonStartTest, AfterTheLastSeasonThereAreNoBlocksAndTheLastDefinitionIsCurrent) {
    StartNewSeason();
    ASSERT_FALSE(manager->adapters.empty());
    manager->StartNoSeason();
    scheduler.RunFrames(1);
    EXPECT_TRUE(manager->adapters.empty());
    EXPECT_TRUE(manager->trendViews.empty());
    Engine::Node& content = *manager->content.get();
    // Looks at the nodes under the list as well as the controller's vectors, since a block dropped
    // from the vectors could still be left in the scene.
    for (int i = 0; i < content.childCount(); ++i) {
        EXPECT_EQ(content.child(i).GetComponent<TrendView>(), nullptr) << "the old blocks are gone";
        EXPECT_FALSE(content.child(i).activeSelf()) << "the header is hidden";
    }
    ASSERT_NE(data->Season(), nullptr);
    // The store and the controller each keep a current season, and both must fall back to the last
    // definition for code that still reads it.
    EXPECT_EQ(data->Season()->id, manager->_seasons.back().id);
    EXPECT_EQ(manager->_currentSeason->id, manager->_seasons.back().id);
}

// Adapters hold references into the state's lists. The test moves those lists in two ways, by
// growth and by replacing the whole state, and expects new adapters each time.
TEST_F(SeasonStartTest, AdaptersAreRebuiltWhenTheStateListsTheyPointIntoMove) {
    StartNewSeason();
    Data::GameState& state = *manager->_state;
    const Game::TrendAdapter* before = &Adapter(201);
    // A card state the content added: the list reallocates and every girl state moves.
    state.girls.shrink_to_fit();
    Data::BaseGirlState added;
    added.GirlId = 424242;
    state.girls.push_back(added);
    ASSERT_TRUE(manager->Seasons().AdaptersAreStale());
    manager->InnerUpdate();
    EXPECT_FALSE(manager->Seasons().AdaptersAreStale());
    EXPECT_NE(&Adapter(201), before);
    // The adapter's pointer must equal the address the state gives now, which proves it was taken
    // after the move.
    EXPECT_EQ(Adapter(201).GirlStates.at(101), state.GetGirlById(101)) << "bound to the moved states";
    EXPECT_EQ(manager->trendViews.size(), manager->adapters.size());

    // A server copy replacing the whole state.
    Data::GameState copy = state;
    // Destroys the old state before building the new one, so nothing can go on working through
    // records that happen to survive.
    manager->_state.reset();
    manager->_state.emplace(std::move(copy));
    // The state manager is set up over the state too, so it has to be given the new one before the
    // next update.
    manager->StateManager->Setup(*manager->_state, manager->_allQuests, quests, *data, [] {});
    manager->InnerUpdate();
    EXPECT_EQ(&Adapter(201).SeasonState, manager->_state->seasonState.GetTrendById(201));
}

}  // namespace

namespace {

/** How often a line containing `text` was logged. */
size_t Count(const Engine::LogCapture& log, std::string_view text) {
    // Counts lines, not occurrences: a line that holds the text twice still adds one.
    size_t count = 0;
    for (const auto& line : log.Snapshot()) count += line.text.find(text) != std::string::npos ? 1 : 0;
    return count;
}

// The start shared by the season and the event message, so counting it catches a rebuild of either
// kind.
constexpr std::string_view kRebuilt = "Rebuilt the ";

// Replaces first the state and then the content while adapters are live, and checks each time that
// the next frames rebuild them a single time from the new data.
TEST_F(SeasonStartTest, AServerCopyOrNewContentUnderLiveAdaptersRebuildsThemOnceOverTheNewData) {
    StartNewSeason();
    Engine::LogCapture log;

    // The sign-in's copy of the state, with trend 201 further on, moved over the live one.
    Data::GameState copy = *manager->_state;
    // Marks the copy with values the live state doesn't have, so the checks below can tell which
    // one the new adapters read.
    copy.seasonState.GetTrendById(201)->FollowersCount = 77;
    copy.GetTrendById(201)->Level = 3;
    ASSERT_FALSE(manager->Seasons().AdaptersAreStale());
    // Assigns into the existing state object, so the object keeps its address while its lists take
    // over the copy's memory. Comparing the address of the state alone would miss this change.
    manager->_state = std::move(copy);
    EXPECT_TRUE(manager->Seasons().AdaptersAreStale());
    // Checked before any frame has run: between the swap and the rebuild, a lookup gives null.
    EXPECT_EQ(manager->Trends().Find(201), nullptr) << "a tap meanwhile does not reach the stale adapter";
    manager->StateManager->Setup(*manager->_state, manager->_allQuests, quests, *data, [] {});
    // Three frames rather than one: the first rebuilds, and the others show that the new adapters
    // are not taken for stale again.
    scheduler.RunFrames(3);
    EXPECT_EQ(Adapter(201).SeasonState.FollowersCount, 77u);
    EXPECT_EQ(Adapter(201).State.Level, 3u);
    EXPECT_EQ(Count(log, kRebuilt), 1u);
    EXPECT_TRUE(log.Contains("Rebuilt the season trend blocks"));
    EXPECT_TRUE(log.Contains("the player state"));
    // The adapter's own handle and the controller's list must lead to the same new block.
    ASSERT_TRUE(Adapter(201).view.get() != nullptr) << "bound to its new block";
    EXPECT_EQ(Adapter(201).view.get(), &View(201));

    // New content: the trend's records are read from the new store, not the freed one.
    log.Clear();
    // Changes only the fixture's files; the controller sees the new name after UseContent below.
    for (auto& trend : files.trends) {
        if (trend.id == 201) trend.Name = "Renamed by the new content";
    }
    // Only the trend blocks are watched here: the controller's other services are bound to a content store
    // when a season starts, so their part of the tick and the refresh is left out.
    for (const std::string& step : Game::GameTick::StepNames()) {
        // Replaces every other step of the tick with an empty one and leaves the step that looks
        // for stale adapters running.
        if (step != "adapters") manager->Tick().OverrideStep(step, [] {});
    }
    manager->Tick().Services().refreshScreens = {};
    manager->Tick().Services().reevaluateOffers = {};
    // Frees the store that the live adapters were built from, so the next frame must rebuild them
    // before anything reads their records.
    UseContent();
    manager->StateManager->Setup(*manager->_state, manager->_allQuests, quests, *data, [] {});
    scheduler.RunFrames(3);
    EXPECT_EQ(Adapter(201).BaseObject.Name, "Renamed by the new content");
    EXPECT_EQ(Count(log, kRebuilt), 1u);
    EXPECT_TRUE(log.Contains("the content store"));

    // The block destroyed on its own: the adapter's handle lets go of it.
    View(201).node().Destroy();
    // The handle turns null when its node is destroyed, so code that goes from an adapter to its
    // block has to check it first.
    EXPECT_EQ(Adapter(201).view.get(), nullptr);
}

// The event's states live inside an optional that is emptied when the event ends. The test empties
// it under live blocks and expects the adapters to be dropped, not rebuilt over nothing.
TEST_F(SeasonStartTest, AnEventEndingUnderItsBlocksLeavesNoAdapterOverItsFreedStates) {
    StartNewSeason();
    ASSERT_TRUE(manager->_events && !manager->_events->empty());
    const Data::Event& event = manager->_events->front();
    Data::GameState& state = *manager->_state;
    state.eventState.emplace(event);
    manager->StateManager->inEvent = true;
    // Switches off the tick's own event handling, so the blocks and the event state change only
    // where the test changes them.
    manager->Tick().OverrideStep("events", [] {});
    // Builds the event's blocks directly, after the event state exists, because their adapters
    // refer to its records.
    manager->Seasons().BuildTrendBlocks(event.SeasonSettings.trends, Game::TrendMode::Event, &event);
    ASSERT_FALSE(manager->adapters.empty());
    Engine::LogCapture log;

    state.eventState.reset();
    scheduler.RunFrames(3);
    EXPECT_TRUE(manager->adapters.empty()) << "no block reads the ended event's states";
    // The empty result counts as one finished rebuild; the later frames don't try again.
    EXPECT_EQ(Count(log, kRebuilt), 1u);
    EXPECT_TRUE(log.Contains("Rebuilt the event trend blocks"));
    EXPECT_TRUE(log.Contains("the event state"));
    // Trends without records are expected once the event is over, so they must not be reported as
    // faulty content.
    EXPECT_FALSE(log.Contains("Content error"));

    // Leaving the event builds the season's blocks again.
    manager->StateManager->inEvent = false;
    // Resumes the season, which keeps its saved progress and grants no starting cards again. The
    // event flag is lowered first, so the blocks are built for the season.
    manager->StartSeason(manager->_seasons.front(), true);
    scheduler.RunFrames(1);
    EXPECT_FALSE(manager->adapters.empty());
    // The fixture's Adapter throws when a trend has none, so a quiet return means trend 201 is
    // back.
    EXPECT_NO_THROW(Adapter(201));
}

}  // namespace
