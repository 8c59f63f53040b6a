/** @file QuestHandlersTest.cpp The controller's quest handlers on both engines. */
#include <gtest/gtest.h>

#include "progression/ProgressionFixture.h"
#include "game/GameContext.h"
#include "game/QuestHandlers.h"

namespace {

using ProgressionTest::MakeQuest;
using ProgressionTest::MakeReward;

// Binds QuestHandlers to a season engine and an event engine and replaces the controller's side
// with hooks that record what they are given. Quest progress enters through the engine and comes
// out as analytics, sounds, rewards and the end-of-season flag. The season test puts the game
// state into the context before it sets up the engine, because the first record is sent during
// that setup.
class QuestHandlersTest : public ProgressionTest::ProgressionFixture {
public:
    QuestHandlersTest() {
        // The quest and the season that lists it must be filled in before Build. One quest is also
        // all this season needs for completion.
        quests = {MakeQuest(1, Data::QuestType::CollectMoneyNTimes, 1)};
        season.quests = {1};
        season.questsToComplete = 1;
        Build();
        context.DataManager = content.get();
        context.StateManager = &stateManager;
        context._playerGroup = "b";
        Game::QuestHandlers::Hooks hooks;
        // The next step is called at once, so a whole claim finishes inside the call that starts
        // it.
        hooks.processReward = [this](const Data::Reward& reward, std::function<void()> next, bool showPopup) {
            granted.emplace_back(reward.minCount, showPopup);
            next();
        };
        hooks.updateTrends = [this] { ++refreshes; };
        hooks.showEndSeasonButton = [this](bool shown) { endSeason = shown; };
        hooks.playSound = [this](const std::string& name) { sounds.push_back(name); };
        hooks.analytics = [this](const std::string& name, const nlohmann::ordered_json& parameters) {
            analytics.emplace_back(name, parameters);
        };
        handlers = std::make_unique<Game::QuestHandlers>(context, engine, eventEngine, hooks);
        handlers->Bind();
        // A second set of handlers would double each record and sound, and the exact counts in the
        // tests would fail.
        handlers->Bind();  // once
    }
    // The recording vectors are declared after the handlers and would be destroyed before them.
    // Resetting here ends the handlers while all that the hooks write to still exists.
    ~QuestHandlersTest() override { handlers.reset(); }

    Game::GameContext context;
    Managers::QuestsManager eventEngine{scheduler};
    std::unique_ptr<Game::QuestHandlers> handlers;
    std::vector<std::pair<uint32_t, bool>> granted;
    std::vector<std::string> sounds;
    std::vector<std::pair<std::string, nlohmann::ordered_json>> analytics;
    int refreshes = 0;
    // Empty until the hook is called, which keeps "never told" apart from "told false".
    std::optional<bool> endSeason;
};

TEST_F(QuestHandlersTest, SeasonQuestFromStartToClaim) {
    context._state = state;  // the controller's own copy is what the handlers read and write
    stateManager.Setup(*context._state, content->AllQuests(), engine, *content, [] {});
    adapters = Game::BuildSeasonAdapters(*content, *content->Season(), *context._state, stateManager);
    SetupEngine();
    ASSERT_EQ(analytics.size(), 1u);
    EXPECT_EQ(analytics[0].first, "stage_start");
    EXPECT_EQ(analytics[0].second["received_task_id"], 1);
    EXPECT_EQ(analytics[0].second["received_task_name"], "collect_income_1_times");
    // The season has a single quest, so the second task name is filled with "none".
    EXPECT_EQ(analytics[0].second["task_name_2"], "none");
    EXPECT_EQ(analytics[0].second["ab_group"], "b");

    clock->Advance(42.5);
    engine.IncreaseQuestCounter(Data::QuestType::CollectMoneyNTimes, 1, Data::CurrencyType::dollars);
    engine.UpdateQuests();
    ASSERT_EQ(analytics.size(), 2u);
    EXPECT_EQ(analytics[1].first, "stage_finish");
    // Whole seconds since the quest started: 42.5 is reported as 42.
    EXPECT_EQ(analytics[1].second["time"], 42);
    EXPECT_EQ(sounds, (std::vector<std::string>{"quest_complete"}));
    // Completing the quest is not enough to offer the season's end, although one quest is all it
    // needs. The comparison would also fail if the hook had never been called.
    EXPECT_EQ(endSeason, false);  // nothing claimed yet

    engine.ClaimQuestRewards(1);
    EXPECT_EQ(granted, (std::vector<std::pair<uint32_t, bool>>{{100, true}}));
    EXPECT_EQ(context._state->seasonState.lastCompletedQuestId, 1);
    EXPECT_EQ(refreshes, 1);
}

TEST_F(QuestHandlersTest, EventBoostersShowTheirPopupAsTheRewardSays) {
    Data::Reward booster = MakeReward(Data::ObjectType::Booster, 1);
    booster.showRewardPopup = false;
    handlers->ProcessEventQuestReward(booster, [] {});
    handlers->ProcessEventQuestReward(MakeReward(Data::ObjectType::Dollars, 5), [] {});
    handlers->ProcessSeasonQuestReward(booster, [] {});
    // The same booster gives two results: the event path passes on its showRewardPopup of false,
    // while the season path shows the popup regardless.
    EXPECT_EQ(granted, (std::vector<std::pair<uint32_t, bool>>{{1, false}, {5, true}, {1, true}}));
    handlers->OnEventQuestRewardsClaimed(1);
    EXPECT_EQ(refreshes, 1);
}

}  // namespace
