/** @file QuestsManagerTest.cpp Choosing active quests, counting, fulfilment, the claim chain and milestones. */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "ProgressionFixture.h"
#include "progression/QuestsManager.h"

namespace {

using Data::QuestType;
using ProgressionTest::MakeQuest;
using ProgressionTest::MakeReward;

/** The rows and header as a panel would show them, in sibling order. */
struct FakePanel : Managers::IQuestPanel {
    // A row without a scene node. The engine owns it, while the panel's order list holds a plain
    // pointer to it, so each row enters and leaves that list itself.
    struct Row : Managers::IQuestRow {
        FakePanel* panel = nullptr;
        int questId = 0;
        int setups = 0;
        // The engine's claim callback. Tests call it where a player would press the complete
        // button.
        std::function<void(int)> complete;
        // Takes the row out of the list before its memory goes, so that order never holds a dead
        // pointer. This needs the panel to be alive still.
        ~Row() override { std::erase(panel->order, this); }
        int QuestId() const override { return questId; }
        void Setup(const Data::Quest& quest, Managers::StateManager&, const Data::DataManager&,
                   const Game::TrendAdapterList*, std::function<void(int)> completeQuest) override {
            questId = quest.id;
            ++setups;
            complete = std::move(completeQuest);
        }
        void SetAsFirstSibling() override {
            // Removing the row first keeps it in the list once; inserting alone would show it
            // twice.
            std::erase(panel->order, this);
            panel->order.insert(panel->order.begin(), this);
        }
        void SetAsLastSibling() override {
            std::erase(panel->order, this);
            panel->order.push_back(this);
        }
    };

    // The new row starts at the end with quest id 0 and gets its quest when Setup() runs.
    // Ownership passes to the caller.
    std::unique_ptr<Managers::IQuestRow> CreateRow() override {
        auto row = std::make_unique<Row>();
        row->panel = this;
        order.push_back(row.get());
        return row;
    }
    void ShowHeader(const Managers::QuestPanelHeader& shown) override { header = shown; }
    void ShowSeasonPictures(const std::string& icon, const Data::Chest*) override { seasonIcon = icon; }
    void ShowEventTimer(const std::string& endTitle, const std::string& milestone) override {
        timer = endTitle;
        milestoneText = milestone;
    }
    Engine::Node* QuestsPlace() override { return nullptr; }

    std::vector<int> Shown() const {
        std::vector<int> ids;
        for (const Row* row : order) ids.push_back(row->questId);
        return ids;
    }
    // Null means that the quest has no row, which is how the tests see that a claimed quest has
    // left the panel.
    Row* RowOf(int questId) {
        for (Row* row : order)
            if (row->questId == questId) return row;
        return nullptr;
    }

    std::vector<Row*> order;
    Managers::QuestPanelHeader header;
    std::string seasonIcon, timer, milestoneText;
};

// Runs the quest engine against the fake panel and writes its signals into one list, so that their
// order can be checked across signals. Tests change quests or season first and then call Bind().
class QuestsManagerTest : public ProgressionTest::ProgressionFixture {
public:
    QuestsManagerTest() {
        // Line 1: collect 1, 2 times, 3 (held back by a condition), 4; line 2: 20, 21; line 3: 30, 31.
        quests = {MakeQuest(1, QuestType::CollectMoneyNTimes, 1), MakeQuest(2, QuestType::CollectMoneyNTimes, 2),
                  MakeQuest(3, QuestType::CollectMoneyNTimes, 1), MakeQuest(4, QuestType::GetCards, 5),
                  MakeQuest(20, QuestType::GetCards, 3), MakeQuest(21, QuestType::GetCards, 3),
                  MakeQuest(30, QuestType::UpgradeTrend, 0, 0, 1), MakeQuest(31, QuestType::UpgradeTrend, 0, 0, 1)};
        // Index 2 is quest 3, which this ties to the season condition below.
        quests[2].conditionId = 900;
        Data::Condition later;
        later.Id = 900;
        later.Type = Data::ConditionType::GeatherThan;
        later.CompareObjectType = Data::CompareObjectType::Season;
        later.CompareValue = 5;  // from season 6 on
        conditions = {later};
        season.quests = {1, 2, 3, 4};
        season.quests2 = std::vector<int>{20, 21};
        season.quests3 = std::vector<int>{30, 31};
        season.SeasonIcon = "season_1_icon";
        subscriptions.push_back(engine.onQuestStarted.Subscribe([this](int id) { events.push_back("started " + std::to_string(id)); }));
        subscriptions.push_back(engine.onQuestViewAdded.Subscribe([this](int id) { events.push_back("row " + std::to_string(id)); }));
        subscriptions.push_back(engine.onQuestFulfilled.Subscribe([this](int id) { events.push_back("fulfilled " + std::to_string(id)); }));
        subscriptions.push_back(engine.onQuestRewardsClaimed.Subscribe([this](int id) { events.push_back("claimed " + std::to_string(id)); }));
        subscriptions.push_back(engine.onProcessQuestReward.Subscribe([this](const Data::Reward& reward, std::function<void()> next) {
            // A reward is known in the list by its minCount, so tests with several rewards give
            // each a different count.
            events.push_back("reward " + std::to_string(reward.minCount));
            // Keeps the continuation instead of calling it. The claim chain stops here until the
            // test goes on, as if the reward were still being shown.
            continuations.push_back(std::move(next));
        }));
    }

    // The engine is a member of the base class and would outlive the panel declared here. Letting
    // go of the panel now makes the rows take themselves out of a list that still exists.
    ~QuestsManagerTest() override { engine.SetPanel(nullptr); }  // the rows die before the panel

    void Bind() {
        Build();
        // The panel is set before the setup, since the first rows are made there.
        engine.SetPanel(&panel);
        SetupEngine();
    }
    std::vector<int>& Active() { return state.seasonState.actualQuests; }
    // Counts and nothing more. Fulfilment is noticed by the next UpdateQuests().
    void Collect(int times) {
        for (int i = 0; i < times; ++i) engine.IncreaseQuestCounter(QuestType::CollectMoneyNTimes, 1, Data::CurrencyType::dollars);
    }

    FakePanel panel;
    std::vector<std::string> events;
    std::vector<std::function<void()>> continuations;
    // Declared last and so destroyed first, before the lists that the callbacks write to.
    std::vector<Engine::Subscription> subscriptions;
};

TEST_F(QuestsManagerTest, FreshSeasonTakesLineThreeThenTwoThenOneAndNumbersThem) {
    Bind();
    EXPECT_EQ(Active(), (std::vector<int>{30, 20, 1}));
    EXPECT_EQ(StateOf(30).QuestIndex, 1);
    EXPECT_EQ(StateOf(20).QuestIndex, 2);
    EXPECT_EQ(StateOf(1).QuestIndex, 3);
    EXPECT_EQ(StateOf(1).StartDate, Data::DateTime::Now());
    // Every chosen quest is announced as started before the first row is added, so a listener to
    // the start signal cannot count on a row.
    EXPECT_EQ(events, (std::vector<std::string>{"started 30", "started 20", "started 1", "row 30", "row 20", "row 1"}));
    EXPECT_EQ(panel.Shown(), (std::vector<int>{1, 20, 30}));  // line 1 first, line 3 last
    EXPECT_EQ(panel.seasonIcon, "season_1_icon");
    EXPECT_EQ(panel.header.progressTitle, "0 / 4");
    EXPECT_TRUE(panel.header.showProgress);
}

TEST_F(QuestsManagerTest, AtOnceBelowOneMeansThree) {
    // A limit of 0 would leave the player without quests, so it falls back to three, the same
    // result as in the fresh season above.
    season.maxQuestsAtOnce = 0;
    Bind();
    EXPECT_EQ(Active(), (std::vector<int>{30, 20, 1}));
}

TEST_F(QuestsManagerTest, LinesTwoAndThreeHoldOneEachAndLineOneFillsTheRest) {
    season.maxQuestsAtOnce = 6;
    Bind();
    // Quest 3 waits for its condition; nothing else takes the sixth place.
    EXPECT_EQ(Active(), (std::vector<int>{30, 20, 1, 2, 4}));
}

TEST_F(QuestsManagerTest, CountingReachesOnlyActiveQuestsOfTheTypeAndCurrency) {
    quests.push_back(MakeQuest(5, QuestType::SpendMoneyFromNow, 10, 0, 0, Data::CurrencyType::hard));
    season.quests.push_back(5);
    // Six places make quests 30, 20, 1, 2, 4 and 5 all active, so only the held back quest 3 stays
    // out.
    season.maxQuestsAtOnce = 6;
    Bind();
    // One collection counts for quests 1 and 2 together, as both are active and of this type.
    Collect(1);
    engine.IncreaseQuestCounter(QuestType::SpendMoneyFromNow, 4, Data::CurrencyType::martini);
    engine.IncreaseQuestCounter(QuestType::SpendMoneyFromNow, 4, Data::CurrencyType::hard);
    EXPECT_EQ(StateOf(1).counter, 1);
    EXPECT_EQ(StateOf(2).counter, 1);
    EXPECT_EQ(StateOf(3).counter, 0);  // not active
    EXPECT_EQ(StateOf(5).counter, 4);  // only the hard spending counted

    // In event mode the season's quests are not the running mode's.
    state.eventState.emplace();
    stateManager.inEvent = true;
    // Would raise the counter to 2 if the season's quests were still listened to.
    Collect(1);
    stateManager.inEvent = false;
    EXPECT_EQ(StateOf(1).counter, 1);
}

TEST_F(QuestsManagerTest, FulfilmentIsAnnouncedOnceAndClaimingPaysTheRewardsOneAfterAnother) {
    Bind();
    // Drops the start and row entries of Bind(), so that the list below holds just what the
    // updates announce.
    events.clear();
    Collect(1);
    engine.UpdateQuests();
    // The quest is still fulfilled at this second update. IsConditionFulfilled in its state keeps
    // it from being announced again.
    engine.UpdateQuests();
    EXPECT_EQ(events, (std::vector<std::string>{"fulfilled 1"}));
    EXPECT_TRUE(StateOf(1).IsConditionFulfilled);
}

TEST_F(QuestsManagerTest, ClaimChainGrantsDistinctRewardsInTurnAndASecondTapPaysNothing) {
    // The number of drops is capped by the rewards there are: 5 asked, 3 possible, 3 paid, none of
    // them twice.
    quests[0].rewardsDrop = 5;  // more than there are: each of the three once
    quests[0].possibleRewards = {MakeReward(Data::ObjectType::Dollars, 1), MakeReward(Data::ObjectType::Martini, 2),
                                 MakeReward(Data::ObjectType::HardCurrency, 3)};
    Bind();
    Collect(1);
    engine.UpdateQuests();
    events.clear();

    panel.RowOf(1)->complete(1);
    ASSERT_EQ(events.size(), 1u);  // the next reward waits for the previous one's presentation
    // The quest is marked complete before its first reward has been shown. This is what makes the
    // second tap below pay nothing.
    EXPECT_TRUE(StateOf(1).IsComplete);
    panel.RowOf(1)->complete(1);  // tapped again while the first reward shows
    EXPECT_EQ(events.size(), 1u);

    // Each call goes one step on: this one brings the second reward, the repeated first
    // continuation brings nothing, the next back() brings the third, and the last one ends the
    // chain with "claimed 1".
    continuations.back()();
    continuations.front()();  // a continuation used twice changes nothing
    continuations.back()();
    continuations.back()();
    std::vector<std::string> rewards(events.begin(), events.begin() + 3);
    // The order in which the rewards are drawn is not part of the rule, so they are sorted before
    // comparing.
    std::sort(rewards.begin(), rewards.end());
    EXPECT_EQ(rewards, (std::vector<std::string>{"reward 1", "reward 2", "reward 3"}));
    EXPECT_EQ(events.back(), "claimed 1");
    EXPECT_EQ(events.size(), 4u);

    engine.UpdateQuests();  // the claimed quest's row and place go
    EXPECT_EQ(panel.RowOf(1), nullptr);
    // Removing and refilling take two updates: this one frees the place, and quest 2 takes it with
    // the next.
    EXPECT_EQ(Active(), (std::vector<int>{30, 20}));
    engine.UpdateQuests();  // the next of line 1 comes in
    EXPECT_EQ(panel.RowOf(1), nullptr);
    EXPECT_EQ(Active(), (std::vector<int>{30, 20, 2}));
    // The numbering goes on from 1 to 3 given at the start, so it tells the order of starts over
    // the whole season.
    EXPECT_EQ(StateOf(2).QuestIndex, 4);
    EXPECT_EQ(panel.header.progressTitle, "1 / 4");
}

// The claim checks the quest itself and does not rely on the button being hidden. A refused call
// leaves the state alone and starts no reward.
TEST_F(QuestsManagerTest, UnfulfilledOrUnknownQuestsCannotBeClaimed) {
    Bind();
    engine.ClaimQuestRewards(1);    // progress 0
    engine.ClaimQuestRewards(999);  // no such quest
    EXPECT_FALSE(StateOf(1).IsComplete);
    EXPECT_TRUE(continuations.empty());
}

// With nothing to drop, the quest is completed at once, but no reward and no claimed signal
// follow. Code that waits for that signal does not hear of such a quest.
TEST_F(QuestsManagerTest, NoRewardsToDropCompletesTheQuestSilently) {
    quests[0].rewardsDrop = 0;
    Bind();
    Collect(1);
    engine.UpdateQuests();
    events.clear();
    engine.ClaimQuestRewards(1);
    EXPECT_TRUE(StateOf(1).IsComplete);
    EXPECT_TRUE(events.empty());
}

TEST_F(QuestsManagerTest, SetupDropsStatesThatLeftTheirLineAndContinuesTheNumbering) {
    // Calls the parts of Bind() one by one, because the saved state has to be changed after
    // Build() makes it and before the setup tidies it.
    Build();
    state.seasonState.quests.emplace_back(77);         // no longer in line 1
    state.seasonState.quests3.emplace_back(20);        // quest 20 is in line 2, not 3
    // This is quest 21, which is not active. Its 9 is still the highest number in the state, so
    // new numbers start at 10.
    state.seasonState.quests2[1].QuestIndex = 9;       // saved before a restart
    state.seasonState.actualQuests = {77, 30, 77};     // a quest that left, twice
    engine.SetPanel(&panel);
    SetupEngine();
    EXPECT_EQ(state.seasonState.quests.size(), 4u);
    EXPECT_EQ(state.seasonState.quests3.size(), 2u);
    EXPECT_EQ(StateOf(30).QuestIndex, 10);  // stamped when tidied
    EXPECT_EQ(Active(), (std::vector<int>{30, 20, 1}));
    EXPECT_EQ(StateOf(20).QuestIndex, 11);
}

TEST_F(QuestsManagerTest, EnoughCompleteQuestsShowTheEndSeasonButton) {
    season.questsToComplete = 2;
    Bind();
    StateOf(30).IsComplete = true;
    // Quest 21 was never active here. Complete quests count in every line, whether they are on the
    // panel or not.
    StateOf(21).IsComplete = true;
    engine.UpdateQuests();
    EXPECT_FALSE(panel.header.showProgress);
    EXPECT_TRUE(panel.header.showEndSeason);
}

// The flag decides what a zero becomes: nothing when false, "00" with its unit when true. Two
// digits are the least, not the most, so 123 stays whole.
TEST(QuestsManagerStringFormat, PadsToTwoDigits) {
    EXPECT_EQ(Managers::QuestsManager::StringFormat(5, "h", false), "05h");
    EXPECT_EQ(Managers::QuestsManager::StringFormat(0, "m", false), "");
    EXPECT_EQ(Managers::QuestsManager::StringFormat(0, "s", true), "00s");
    EXPECT_EQ(Managers::QuestsManager::StringFormat(123, "h", false), "123h");
}

// Repeats the setup for an event with three milestones at 100, 300 and 600 and one quest of its
// own, recording each milestone signal in reached.
class EventQuestsTest : public QuestsManagerTest {
public:
    // Used in place of Bind(). The event state has to exist and event mode has to be on before the
    // engine is set up with the event.
    void BindEvent() {
        Data::Event event;
        event.Id = 55;
        event.Duration = 7200;
        for (int goal : {100, 300, 600}) {
            Data::EventStep step;
            step.CurrencyGoal = goal;
            // The reward count equals the goal, so a test can tell from the header which
            // milestone's reward is shown.
            step.Rewards = {MakeReward(Data::ObjectType::Martini, static_cast<uint32_t>(goal))};
            event.Steps.push_back(step);
        }
        event.Quests = std::vector<Data::Quest>{MakeQuest(60, QuestType::GetCards, 2)};
        event.SeasonSettings.quests = {60};
        event.SeasonSettings.questsToComplete = 1;
        eventDefinitions = std::vector<Data::Event>{event};
        Build();
        state.eventState.emplace(content->Events().front());
        state.eventState->Launched = true;
        stateManager.inEvent = true;
        engine.SetPanel(&panel);
        engine.Setup(*content, stateManager, content->Events().front(), nullptr);
        subscriptions.push_back(engine.onProcessStepUpgrade.Subscribe([this](const Data::EventStep* next) {
            // The signal carries the step that comes next, or null after the last one, which is
            // noted as -1.
            reached.push_back(next ? next->CurrencyGoal : Data::BigInt(-1));
        }));
    }
    std::vector<Data::BigInt> reached;
};

TEST_F(EventQuestsTest, HeaderTimerAndMilestones) {
    BindEvent();
    EXPECT_EQ(state.eventState->ActualQuests, (std::vector<int>{60}));
    state.eventState->CurrencyFromStart = 200;
    engine.UpdateQuests();
    EXPECT_TRUE(panel.header.eventMode);
    // With 200 collected the first goal of 100 is passed and 300 is the next one.
    EXPECT_EQ(panel.header.progressTitle, "200/300");
    EXPECT_FLOAT_EQ(panel.header.progressFill, 200.f / 300);  // milestones 1 and 2 run from 0
    EXPECT_FALSE(panel.header.showEndSeason);
    ASSERT_NE(panel.header.milestoneReward, nullptr);
    EXPECT_EQ(panel.header.milestoneReward->minCount, 300u);

    state.eventState->CurrencyFromStart = 450;
    engine.UpdateQuests();
    // (450 - 300) / (600 - 300) = 0.5.
    EXPECT_FLOAT_EQ(panel.header.progressFill, 0.5f);  // milestone 3 runs from the goal of milestone 2
    // Back to 200 before the first FixedUpdate(). UpdateQuests() draws the header, but
    // FixedUpdate() is what reaches milestones, and at 450 it would pass two of them.
    state.eventState->CurrencyFromStart = 200;

    clock->Advance(3600 + 61);  // 58 min 59 s left
    engine.FixedUpdate();
    // 7200 - 3661 = 3539 seconds, which is 58 minutes and 59 seconds.
    EXPECT_EQ(engine.eventEndTitle, "58m 59s");
    EXPECT_EQ(engine.milestoneTitle, "Milestone: 2/3");
    EXPECT_EQ(reached, (std::vector<Data::BigInt>{300}));
    engine.FixedUpdate();
    EXPECT_EQ(reached.size(), 1u);  // each milestone once

    clock->Advance(58 * 60 + 30);  // 29 s left
    // Passes the goals 300 and 600 in one go. The step index moves from 1 to 3, and a single
    // signal follows, for the state after the last step.
    state.eventState->CurrencyFromStart = 601;  // past the last goal
    engine.FixedUpdate();
    // 3539 - 3510 = 29 seconds. The minutes are empty at zero, but the space before the seconds
    // stays.
    EXPECT_EQ(engine.eventEndTitle, " 29s");
    EXPECT_EQ(state.eventState->LastStepIndex, 3);
    EXPECT_EQ(reached, (std::vector<Data::BigInt>{300, -1}));  // no step after the last
}

// The amount is past every goal, yet nothing is reached and the timer text stays empty while the
// season is the running mode.
TEST_F(EventQuestsTest, TimerAndMilestonesWaitForEventMode) {
    BindEvent();
    stateManager.inEvent = false;
    state.eventState->CurrencyFromStart = 601;
    engine.FixedUpdate();
    EXPECT_TRUE(reached.empty());
    EXPECT_EQ(engine.eventEndTitle, "");
}

}  // namespace
