/** @file QuestModelTest.cpp Titles, progress, progress texts and money goals, quest type by quest type. */
#include <gtest/gtest.h>

#include <functional>

#include "ProgressionFixture.h"
#include "progression/QuestModel.h"

namespace {

using Data::CurrencyType;
using Data::QuestType;
using Managers::QuestModel;
using ProgressionTest::MakeQuest;

// Checks what QuestModel derives from a quest, its saved state and the income of the trends:
// title, progress, progress text and money goal. Use() makes one quest active, the test changes
// state through Start(), TrendState() or StateOf(), and Progress(), Text() and Title() ask the
// model with the fixture's own content and adapters. Asking can also write: the first reading of a
// money quest fixes its goal in the state, so incomes have to be set before it. The table runs one
// case per quest type or edge, and the single tests cover missing state, fixing the goal, event
// mode and rounding.
class QuestModelTest : public ProgressionTest::ProgressionFixture {
public:
    /** One quest in line 1, active, with its state made by the new game. */
    Data::Quest& Use(Data::Quest quest) {
        quests = {quest};
        season.quests = {quest.id};
        Build();
        // Makes the quest active after Build() has created its state. A money goal is fixed for
        // active quests, so without this line it would stay 0.
        state.seasonState.actualQuests = {quest.id};
        return quests.front();
    }
    float Progress(const Data::Quest& quest) { return QuestModel::Progress(quest, stateManager, *content, &adapters); }
    std::string Text(const Data::Quest& quest) {
        return QuestModel::GetProgressTitle(quest, stateManager, *content, &adapters);
    }
    // Takes the state manager by pointer, unlike the other two, because a title can also be asked
    // for without any state.
    std::string Title(const Data::Quest& quest) {
        return QuestModel::GetTitle(quest, &stateManager, *content, &adapters);
    }
    // Both values matter: followers of a trend that is not activated do not count, as the case
    // with 40 followers and "0 / 50" shows.
    void Start(int trendId, uint64_t followers) {
        TrendState(trendId).IsActivated = true;
        TrendState(trendId).FollowersCount = followers;
    }
};

// One row of the table. The quest needs id 1, because the arrange functions reach its state
// through StateOf(1).
struct TypeCase {
    const char* name;
    Data::Quest quest;
    // Gets the running test, so it can change the state that Use() has built.
    std::function<void(QuestModelTest&)> arrange;
    float progress;
    std::string text;
    std::string title;
};

class QuestTypeTable : public QuestModelTest, public ::testing::WithParamInterface<TypeCase> {};

// Trend 201 runs at 600 per 60 s cycle and follower, i.e. 10 dollars per second per follower.
const TypeCase kTypeCases[] = {
    {"StartTrendNotStarted", MakeQuest(1, QuestType::StartTrend, 0, 201), [](QuestModelTest&) {}, 0, "0 / 1",
     "Start trend_201_name with Mia"},
    {"StartTrendStarted", MakeQuest(1, QuestType::StartTrend, 0, 201), [](QuestModelTest& t) { t.Start(201, 1); },
     1, "0 / 1", "Start trend_201_name with Mia"},
    {"FindTrendOwned", MakeQuest(1, QuestType::FindTrend, 0, 201), [](QuestModelTest&) {}, 1, "0 / 1",
     "Find the trend_201_name trend in safes"},
    {"FindTrendCardsUsedUp", MakeQuest(1, QuestType::FindTrend, 0, 201),
     [](QuestModelTest& t) { t.stateManager.Trend(201)->DuplicatesCount = 0; }, 0, "0 / 1",
     "Find the trend_201_name trend in safes"},
    {"AutomateTrend", MakeQuest(1, QuestType::AutomateTrend, 0, 202),
     [](QuestModelTest& t) {
         t.Start(202, 1);
         t.TrendState(202).IsAutomated = true;
     },
     1, "0 / 1", "Automate trend_202_name with Zoe"},
    {"EarnDollarsBelowGoal", MakeQuest(1, QuestType::EarnDollarsFromStart, 100),
     [](QuestModelTest& t) { t.state.seasonState.dollarsFromStart = 999; }, 0, "999 / 1K",
     "Earn 1000 dollars this season"},
    {"EarnDollarsAtGoal", MakeQuest(1, QuestType::EarnDollarsFromStart, 100),
     [](QuestModelTest& t) { t.state.seasonState.dollarsFromStart = 2500; }, 2, "2.5K / 1K",
     "Earn 1000 dollars this season"},
    {"ReachFollowersAtAll", MakeQuest(1, QuestType::ReachFollowersAtAll, 100),
     [](QuestModelTest& t) {
         // The followers of the started trends are added up: 30 + 20 = 50 of 100, which gives 0.5.
         t.Start(201, 30);
         t.Start(202, 20);
         t.TrendState(201).FollowersCount = 30;
     },
     0.5f, "50 / 100", "Reach 100 followers in total"},
    {"ReachFollowersForTrendNotStarted", MakeQuest(1, QuestType::ReachFollewersForTrend, 50, 201),
     [](QuestModelTest& t) { t.TrendState(201).FollowersCount = 40; }, 0, "0 / 50",
     "Reach 50 followers on Dance with Mia"},
    {"ReachFollowersForTrend", MakeQuest(1, QuestType::ReachFollewersForTrend, 50, 201),
     [](QuestModelTest& t) { t.Start(201, 25); }, 0.5f, "25 / 50", "Reach 50 followers on Dance with Mia"},
    {"ReachFollowersForTrends", MakeQuest(1, QuestType::ReachFollewersForTrends, 20, 0, 4),
     [](QuestModelTest& t) {
         // Trend 201 just reaches the 20 followers and 202 misses them by one, so 1 of 4 trends
         // counts and progress is 0.25.
         t.Start(201, 20);
         t.Start(202, 19);
     },
     0.25f, "1 / 4", "Reach 20 followers on 4 trends"},
    {"UpgradeGirl", MakeQuest(1, QuestType::UpgradeGirl, 0, 0, 4), [](QuestModelTest& t) { t.StateOf(1).counter = 1; },
     0.25f, "1 / 4", "Level up girls 4 times"},
    {"UpgradeGirlNothingLeft", MakeQuest(1, QuestType::UpgradeGirl, 0, 0, 4),
     [](QuestModelTest& t) {
         // With every girl at level 3 there is nothing left to level up. The quest then counts as
         // done although its counter is 0, since it could never be finished otherwise.
         for (auto& girl : t.state.girls) girl.Level = 3;
     },
     1, "4 / 4", "Level up girls 4 times"},
    {"UpgradeTrend", MakeQuest(1, QuestType::UpgradeTrend, 0, 0, 2), [](QuestModelTest& t) { t.StateOf(1).counter = 1; },
     0.5f, "1 / 2", "Level up trends 2 times"},
    {"EarnDollarsFromNow", MakeQuest(1, QuestType::EarnMoneyFromNow, 60),
     [](QuestModelTest& t) { t.StateOf(1).counter = 300; }, 0.5f, "300 / 600", "Earn 600 dollars"},
    {"EarnMartinisFromNow", MakeQuest(1, QuestType::EarnMoneyFromNow, 1500, 0, 0, CurrencyType::martini),
     [](QuestModelTest& t) { t.StateOf(1).counter = 750; }, 0.5f, "750 / 1.5K", "Earn 1.5K martinis"},
    {"SpendHard", MakeQuest(1, QuestType::SpendMoneyFromNow, 40, 0, 0, CurrencyType::hard),
     [](QuestModelTest& t) { t.StateOf(1).counter = 10; }, 0.25f, "10 / 40", "Spend 40 diamonds"},
    {"GetFollowerBonuses", MakeQuest(1, QuestType::GetFollowerBonuses, 4),
     [](QuestModelTest& t) { t.StateOf(1).counter = 1; }, 0.25f, "1 / 4", "Get 4 follower bonuses"},
    {"GetCards", MakeQuest(1, QuestType::GetCards, 2000), [](QuestModelTest& t) { t.StateOf(1).counter = 1000; },
     0.5f, "1000 / 2000", "Collect 2K cards"},
    {"CollectMoneyNTimes", MakeQuest(1, QuestType::CollectMoneyNTimes, 5),
     [](QuestModelTest& t) { t.StateOf(1).counter = 5; }, 1, "5 / 5", "Collect income 5 times"},
    {"None", MakeQuest(1, QuestType::None, 5), [](QuestModelTest&) {}, 0, "", "Unknown "},
};

// Some expected values look odd but are intended. Dollars from the season start give whole steps:
// the goal is 10 per second times 100 seconds = 1000, so 999 gives 0 and 2500 gives 2, while the
// "from now" types give fractions such as 300 / 600 = 0.5. Starting, finding and automating a
// trend keep the text "0 / 1" even at progress 1. Card counts are written out in the progress text
// but shortened in the title.
TEST_P(QuestTypeTable, ProgressTextAndTitle) {
    const TypeCase& c = GetParam();
    const Data::Quest& quest = Use(c.quest);
    // Has to follow Use(), which builds the state being changed, and come before the first
    // reading, which fixes a money goal.
    c.arrange(*this);
    EXPECT_FLOAT_EQ(Progress(quest), c.progress);
    EXPECT_EQ(Text(quest), c.text);
    EXPECT_EQ(Title(quest), c.title);
}

// Names each case after its name field. GoogleTest needs these names to be unique and made of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(QuestModel, QuestTypeTable, ::testing::ValuesIn(kTypeCases),
                         [](const auto& param) { return std::string(param.param.name); });

// Without a state there is no goal in money, so the titles fall back to English and name the raw
// seconds of the quest instead of an amount.
TEST_F(QuestModelTest, WithoutStateProgressIsZeroAndMoneyTitlesAreEnglish) {
    quests = {MakeQuest(1, QuestType::EarnDollarsFromStart, 30), MakeQuest(2, QuestType::EarnMoneyFromNow, 45)};
    Build();  // neither quest is in a line: no state
    EXPECT_EQ(Progress(quests[0]), 0);
    EXPECT_EQ(Text(quests[0]), "");
    EXPECT_EQ(Title(quests[0]), "Earn Dollars for seconds 30!");
    EXPECT_EQ(Title(quests[1]), "Earn dollars earned for 45 seconds!");
    // Null state and an unknown trend id together: the title still comes out, with a fixed text in
    // place of the trend's name.
    EXPECT_EQ(QuestModel::GetTitle(MakeQuest(3, QuestType::StartTrend, 0, 999), nullptr, *content, &adapters),
              "Start Not selected trend");
}

TEST_F(QuestModelTest, GoalIsFixedOnceFromTheIncomeOfTheActivatedTrends) {
    const Data::Quest& quest = Use(MakeQuest(1, QuestType::EarnMoneyFromNow, 10));
    Start(201, 2);  // 20 per second
    Start(202, 3);  // 30 per second
    // This first reading fixes the goal: (20 + 30) dollars per second times 10 seconds = 500.
    EXPECT_EQ(Text(quest), "0 / 500");
    // The income is now 1000 + 30 per second, which would make a goal of 10300. Were it worked out
    // again, the goal would run away from the player as the trends grow.
    TrendState(201).FollowersCount = 100;
    EXPECT_EQ(Text(quest), "0 / 500");  // a growing income does not move a fixed goal
    EXPECT_EQ(StateOf(1).cachedGoal, 500);
}

// With no trend activated the income would be 0 and so would the goal. Trend 201 counts instead,
// as if it had one follower: 10 per second times 10 seconds = 100.
TEST_F(QuestModelTest, GoalBeforeAnyTrendRunsComesFromTheFirstTrend) {
    const Data::Quest& quest = Use(MakeQuest(1, QuestType::EarnDollarsFromStart, 10));
    EXPECT_EQ(Title(quest), "Earn 100 dollars this season");
}

TEST_F(QuestModelTest, InactiveQuestsAndMissingAdaptersLeaveTheGoalOpen) {
    const Data::Quest& quest = Use(MakeQuest(1, QuestType::EarnMoneyFromNow, 10));
    state.seasonState.actualQuests.clear();
    EXPECT_EQ(Text(quest), "0 / 0");
    // A cached goal of 0 means that it is still open, so it can be fixed later, once the quest is
    // active and adapters are there.
    EXPECT_EQ(StateOf(1).cachedGoal, 0);
    state.seasonState.actualQuests = {1};
    EXPECT_EQ(QuestModel::Progress(quest, stateManager, *content, nullptr), 0);
    EXPECT_EQ(StateOf(1).cachedGoal, 0);
}

TEST_F(QuestModelTest, EventModeNamesTheEventsSoftCurrencyAndTakesAllItsTrendsForTheGoal) {
    Data::Event event;
    event.Id = 77;
    event.SoftName = "event_soft";
    event.SeasonSettings.trends = {ProgressionTest::MakeTrendSeason(201, 101), ProgressionTest::MakeTrendSeason(202, 102)};
    // Set before Use(), because Use() builds the content from which the event is read below.
    eventDefinitions = std::vector<Data::Event>{event};
    const Data::Quest& martini = Use(MakeQuest(1, QuestType::EarnMoneyFromNow, 10, 0, 0, CurrencyType::martini));
    // Amounts in martinis are taken as they stand. Only dollar quests turn seconds into money
    // through the income.
    EXPECT_EQ(Title(martini), "Earn 10 martinis");
    state.eventState.emplace(content->Events().front());
    state.eventState->SeasonTrends = {Data::TrendSeasonState(event.SeasonSettings.trends[0]),
                                      Data::TrendSeasonState(event.SeasonSettings.trends[1])};
    // Event mode has its own quest states and its own active list, so both quests need an entry
    // here besides the one in the season.
    state.eventState->Quests = {Data::QuestState(1), Data::QuestState(2)};
    state.eventState->ActualQuests = {1, 2};
    // The same quest is asked again after this switch. The running mode alone turns "martinis"
    // into the event's own currency name.
    stateManager.inEvent = true;
    EXPECT_EQ(Title(martini), "Earn 10 tokens");

    // No event trend runs yet: every one of them counts (10 per second each).
    const Data::Quest dollars = MakeQuest(2, QuestType::EarnMoneyFromNow, 10);
    // Two trends at 10 per second over 10 seconds make 200. The season rule of taking just the
    // first trend would give 100.
    EXPECT_EQ(Text(dollars), "0 / 200");
}

// The rate is income per cycle turned into income per second, with the cycle in milliseconds: 10 *
// 1000 / 4000 = 2.5. That case tells the rounding apart, since rounding halves up would give 3,
// while 3.5 becomes 4 either way. A cycle of 0 gives 0 instead of a division by zero.
TEST(QuestModelGoalRate, RoundsHalvesToEven) {
    EXPECT_EQ(QuestModel::GoalRate(10, 4000), 2);   // 2.5
    EXPECT_EQ(QuestModel::GoalRate(14, 4000), 4);   // 3.5
    EXPECT_EQ(QuestModel::GoalRate(11, 4000), 3);   // 2.75
    EXPECT_EQ(QuestModel::GoalRate(600, 0), 0);     // no economy
}

}  // namespace
