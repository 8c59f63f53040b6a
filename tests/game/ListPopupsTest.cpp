/** @file ListPopupsTest.cpp The trends and girls lists, the trend statistics and the girl info, headless: orders
 * with ties, card looks, the statistics arithmetic, pool borrowing and the girl info redraw. */
#include "game/views/ListPopups.h"

#include <gtest/gtest.h>

#include "economy/TrendAdapter.h"
#include "model/service/StateManager.h"
#include "model/store/DataManager.h"
#include "platform/scene/Graphic.h"
#include "ui/ViewTemplates.h"
#include "ui/cards/CardsPull.h"
#include "ui/kit/Box.h"
#include "ui/kit/Label.h"
#include "ui/widgets/SceneButton.h"
#include "ui/widgets/SmallWidgets.h"
#include "ui/unit/UiFixture.h"

namespace UI {
namespace {

class NoQuests final : public Managers::IQuestsManager {
public:
    void IncreaseQuestCounter(Data::QuestType, const Data::BigInt&, Data::CurrencyType) override {}
};

// One entry of a level table, counted from 0. Entry n holds the cards and the price for going from
// level n to n + 1, while the multipliers of level n stand in entry n - 1. So at level 1 the
// multipliers come from entry 0 and the cost from entry 1.
Data::Levelup Level(uint64_t needed, int cost, int money = 1, int speed = 1) {
    Data::Levelup level;
    level.neededCount = needed;
    level.levelupCost = cost;
    level.moneyMultiplier = money;
    level.speedMultiplier = speed;
    return level;
}

// Three entries make level 3 the last one. At level 1 the next step takes 10 cards and costs 500;
// at level 2 it takes 20 and costs 900. The base income of 10 and the cooldown of 60 s are the
// numbers that the cycle test multiplies and divides.
Data::BaseTrend Trend(int id, std::vector<int> girls = {}) {
    Data::BaseTrend trend;
    trend.id = id;
    trend.Name = "trend_" + std::to_string(id);
    trend.GirlIds = std::move(girls);
    trend.levelups = std::vector<Data::Levelup>{Level(0, 0), Level(10, 500), Level(20, 900)};
    Data::RareTrendSettings economy(Data::Rareness::Common);
    economy.BaseIncome = 10;
    economy.BaseCooldown = 60;
    trend.RareTrendSettings = {economy};
    return trend;
}

// Multipliers are x1 / x1 at level 1, x2 / x1 at level 2 and x3 / x2 at level 3, money first.
// Speed thus stays flat over the first step, which lets the tests tell one shown line from two.
Data::BaseGirl Girl(int id, Data::Rareness rareness = Data::Rareness::Common, bool all = false) {
    Data::BaseGirl girl;
    girl.id = id;
    girl.name = "Girl " + std::to_string(id);
    girl.rareness = rareness;
    girl.affectsAllTrends = all;
    girl.levelups = {Level(0, 0), Level(5, 100, 2, 1), Level(5, 200, 3, 2)};
    return girl;
}

// Level 0 means that the girl is not owned.
Data::BaseGirlState GirlState(int id, uint32_t level, uint32_t duplicates = 0) {
    Data::BaseGirlState state;
    state.GirlId = id;
    state.Level = level;
    state.DuplicatesCount = duplicates;
    return state;
}

Data::BaseTrendState TrendState(int id, uint32_t level, uint32_t duplicates = 0) {
    Data::BaseTrendState state;
    state.trendId = id;
    state.Level = level;
    state.DuplicatesCount = duplicates;
    return state;
}

class ListPopupsTest : public TestSupport::UiFixture {
protected:
    ListPopupsTest() {
        RegisterViewTemplates(scene.templates(), popupManager->PrefabsManager);
        RegisterListPopups(scene.templates(), popupManager->PrefabsManager);
        // The state manager works on the fixture's own state: tests change that object directly,
        // then raise the manager's update event, and the views read the new values.
        states.Setup(state, {}, quests, content, [] {});
    }

    Data::TrendSeason SeasonTrend(int id) {
        Data::TrendSeason entry;
        entry.trendId = id;
        return entry;
    }

    Data::GameState state;
    Data::DataManager content{{}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, std::nullopt, std::nullopt, std::nullopt};
    NoQuests quests;
    // Declared after the state, the content and the quests it is set up with, so it is destroyed
    // before them.
    Managers::StateManager states;
};

// ---------------------------------------------------------------- trends list

class TrendsListTest : public ListPopupsTest {
protected:
    // The content runs from 1 to 5 while the season lists 5 and then 2, so a list sorted by id or
    // by content would be noticed. Only 5 and 2 have a season state; the other trends are owned
    // but have no progress in the season.
    TrendsListTest() {
        for (int id : {1, 2, 3, 4, 5}) {
            record.Trends.push_back(Trend(id));
            state.trends.push_back(TrendState(id, 1, 0));
        }
        record.Season.trends = {SeasonTrend(5), SeasonTrend(2)};
        record.SeasonTrends = record.Season.trends;
        for (int id : {5, 2}) {
            Data::TrendSeasonState progress;
            progress.trendId = id;
            state.seasonState.trends.push_back(progress);
        }
        record.StateManager = &states;
        record.popupManager = popupManager;
        record.OnUpgrade = [this](int id) { upgraded.push_back(id); };
    }

    TrendsListPopup& Open() {
        auto* popup = dynamic_cast<TrendsListPopup*>(popupManager->PresentPopup(PopupType::TrendsList, record));
        EXPECT_NE(popup, nullptr);
        return *popup;
    }
    static std::vector<int> Ids(const TrendsListPopup& popup) {
        std::vector<int> ids;
        for (TrendCardView* card : popup.cards()) ids.push_back(card->trendId());
        return ids;
    }

    TrendsListPopupInitialisingData record;
    std::vector<int> upgraded;
};

// All years puts the season's 5 and 2 in front and then goes on with 1, 3 and 4; neither season
// trend is repeated.
TEST_F(TrendsListTest, ThisYearInSeasonOrderAllYearsSeasonFirstThenContentOrder) {
    TrendsListPopup& popup = Open();
    EXPECT_EQ(Ids(popup), (std::vector<int>{5, 2}));
    popup.Get<SceneButton>(TrendsListPopup::kAllYears).Press();
    Frames(1);
    EXPECT_EQ(Ids(popup), (std::vector<int>{5, 2, 1, 3, 4}));
    EXPECT_TRUE(Played("button_press"));
    popup.Get<SceneButton>(TrendsListPopup::kThisYear).Press();
    Frames(1);
    EXPECT_EQ(Ids(popup), (std::vector<int>{5, 2}));
}

TEST_F(TrendsListTest, AnUpgradeFromACardCallsBackWithTheTrendAndRebuilds) {
    state.GetTrendById(2)->DuplicatesCount = 10;
    TrendsListPopup& popup = Open();
    // Index 1 is trend 2, as trend 5 leads the list. The ten cards set above are what its step
    // from level 1 needs.
    TrendCardView* first = popup.cards().at(1);
    first->Get<SceneButton>(TrendCardView::kUpgradeButton).Press();
    Frames(1);
    EXPECT_EQ(upgraded, std::vector<int>{2});
    EXPECT_EQ(Ids(popup), (std::vector<int>{5, 2}));
}

TEST_F(TrendsListTest, CardLooksFromTheLiveState) {
    // The season now lists four trends, one for each look, but the season states are still those
    // of 5 and 2.
    record.Season.trends = {SeasonTrend(1), SeasonTrend(2), SeasonTrend(3), SeasonTrend(4)};
    *state.GetTrendById(1) = TrendState(1, 0, 0);   // locked
    *state.GetTrendById(2) = TrendState(2, 1, 7);   // 7 of 10
    *state.GetTrendById(3) = TrendState(3, 1, 10);  // ready
    *state.GetTrendById(4) = TrendState(4, 3, 4);   // last level
    TrendsListPopup& popup = Open();
    const auto cards = popup.cards();
    ASSERT_EQ(cards.size(), 4u);
    auto text = [](TrendCardView* card, std::string_view path) { return card->Get<Label>(path).text(); };
    auto shown = [](TrendCardView* card, std::string_view path) { return card->GetNode(path).activeSelf(); };
    auto fill = [](TrendCardView* card) { return card->Get<Engine::Image>(TrendCardView::kDuplicatesBar).fillAmount; };

    EXPECT_EQ(text(cards[0], TrendCardView::kDuplicates), texts.Get("default_locked_title"));
    EXPECT_TRUE(shown(cards[0], TrendCardView::kLock));
    EXPECT_FALSE(shown(cards[0], TrendCardView::kOwned));
    // Level 0 locks the card: no count, and no statistics to open.
    EXPECT_FALSE(cards[0]->Get<SceneButton>(TrendCardView::kStatsButton).interactable());

    EXPECT_EQ(text(cards[1], TrendCardView::kDuplicates), "7/10");
    EXPECT_NEAR(fill(cards[1]), 0.7f, 1e-5);
    EXPECT_TRUE(shown(cards[1], TrendCardView::kLevelBackground));
    EXPECT_FALSE(shown(cards[1], TrendCardView::kUpgradeAvailable));
    EXPECT_EQ(text(cards[1], TrendCardView::kUpgradeCost), "500");

    EXPECT_EQ(fill(cards[2]), 1.0f);
    EXPECT_TRUE(shown(cards[2], TrendCardView::kUpgradeAvailable));
    EXPECT_FALSE(shown(cards[2], TrendCardView::kLevelBackground));

    // Level 3 equals the size of the level table, so there is no next entry: the cost is hidden
    // and the button is off.
    EXPECT_FALSE(shown(cards[3], TrendCardView::kCostFrame));
    EXPECT_FALSE(cards[3]->Get<SceneButton>(TrendCardView::kUpgradeButton).interactable());
    EXPECT_EQ(text(cards[3], TrendCardView::kLevel), texts.Get("max_level"));
    // Trends 3 and 4 have no season state: a trend outside the running season.
    EXPECT_EQ(text(cards[3], TrendCardView::kIncome), "N/A");
    EXPECT_EQ(text(cards[3], TrendCardView::kAutomateTitle), texts.Get("trend_list_card_noautomated"));

    // Another trend's event changes nothing; the card's own redraws it from the live state.
    state.GetTrendById(2)->DuplicatesCount = 10;
    // The state already holds 10 cards here, so the unchanged 7/10 shows that the card compares
    // the id in the event with its own.
    states.onTrendUpdated.Invoke(3);
    Frames(1);
    EXPECT_EQ(text(cards[1], TrendCardView::kDuplicates), "7/10");
    states.onTrendUpdated.Invoke(2);
    Frames(1);
    EXPECT_EQ(text(cards[1], TrendCardView::kDuplicates), "10/10");
    EXPECT_TRUE(shown(cards[1], TrendCardView::kUpgradeAvailable));
}

// The cooldown is in milliseconds: 1234 per 2000 ms is 617 a second. Halves go to the even
// neighbour, so 0.5 gives 0, 1.5 gives 2, 2.5 gives 2 and 3.5 gives 4; rounding halves up would
// turn the first into 1 and the third into 3. A cooldown of 0 gives 0 instead of a division by
// zero.
TEST(TrendCardIncome, PerSecondRoundsHalvesToEven) {
    struct Case {
        int income;
        int cooldown;
        int shown;
    };
    for (const Case c : {Case{1234, 2000, 617}, Case{1, 2000, 0}, Case{3, 2000, 2}, Case{5, 2000, 2}, Case{7, 2000, 4},
                         Case{10, 0, 0}}) {
        EXPECT_EQ(TrendCardView::IncomePerSecond(c.income, c.cooldown), c.shown) << c.income << "/" << c.cooldown;
    }
}

// ---------------------------------------------------------------- trend statistics

TEST_F(ListPopupsTest, TheCycleOfTheStatisticsFromContentAndState) {
    Data::BaseTrend trend = Trend(1, {7});
    Data::BaseGirl girl = Girl(7);
    girl.levelups = {Level(0, 0, 3, 2)};
    std::vector<Data::BaseGirl> girls{girl};
    state.girls = {GirlState(7, 1, 1)};
    const Data::BaseTrendState card = TrendState(1, 1, 0);
    Data::TrendSeason season = SeasonTrend(1);
    Data::TrendSeasonState progress;
    progress.trendId = 1;
    progress.FollowersCount = 5;
    state.multiplierIncome = std::vector<Data::MultiplierIncomeState>{{}, {}};
    (*state.multiplierIncome)[0].Multiplier = 2;
    (*state.multiplierIncome)[1].Multiplier = 0;  // counts as 1

    TrendCycle cycle = ComputeTrendCycle(trend, &season, &card, &progress, state, states, girls);
    ASSERT_TRUE(cycle.known);
    EXPECT_EQ(cycle.income, 300);  // 10 x 5 followers x 2 boost x 3 girl
    // The 60 s cooldown halved by the girl's x2 speed. The text drops trailing zeros, hence "30"
    // and not "30.00".
    EXPECT_EQ(UpToTwoDecimals(float(cycle.seconds)), "30");
    // Despite its name this flag cuts the cycle to a tenth, from 30 s to 3 s.
    progress.DoubleSpeed = true;
    EXPECT_EQ(UpToTwoDecimals(float(ComputeTrendCycle(trend, &season, &card, &progress, state, states, girls).seconds)),
              "3");
    // Without a season state the followers count as 1; without a season trend nothing is known.
    EXPECT_EQ(ComputeTrendCycle(trend, &season, &card, nullptr, state, states, girls).income, 60);
    // Callers have to test known before they use income or seconds.
    EXPECT_FALSE(ComputeTrendCycle(trend, nullptr, &card, nullptr, state, states, girls).known);

    EXPECT_EQ(UpToTwoDecimals(10.0f / 3), "3.33");
    EXPECT_EQ(UpToTwoDecimals(2.5f), "2.5");
}

// TrendRarity returns a pointer into the trend's own vector, so the checks compare addresses, and
// the pointer lasts only as long as that vector is left unchanged.
TEST(TrendRarity, EqualRarityFirstThenPositionThenTheFirst) {
    Data::BaseTrend trend;
    trend.RareTrendSettings = {Data::RareTrendSettings(Data::Rareness::Epic), Data::RareTrendSettings(Data::Rareness::Common)};
    Data::TrendSeason season;
    season.SeasonRareness = Data::Rareness::Common;
    EXPECT_EQ(TrendRarity(trend, &season), &trend.RareTrendSettings[1]);  // by rarity, not by position 0
    // With no entry of equal rareness, the season's rareness is used as a position: Rare stands
    // for 1, as Common would for 0.
    season.SeasonRareness = Data::Rareness::Rare;                          // none equal: position 1
    EXPECT_EQ(TrendRarity(trend, &season), &trend.RareTrendSettings[1]);
    trend.RareTrendSettings.pop_back();
    EXPECT_EQ(TrendRarity(trend, &season), &trend.RareTrendSettings[0]);  // no position 1: the first
    EXPECT_EQ(TrendRarity(trend, nullptr), &trend.RareTrendSettings[0]);
    trend.RareTrendSettings.clear();
    // An empty list gives null even with a season, so callers must check the result.
    EXPECT_EQ(TrendRarity(trend, &season), nullptr);
}

TEST_F(ListPopupsTest, StatisticsRowsForOwnedGirlsOnceEachAndTheGirlInfoFromARow) {
    TrendStatsPopupInitialisingData record;
    record.Trend = Trend(1, {7, 8, 9});
    // The girls come in another order than the trend's ids, so the expected 7, 9, 10 shows that
    // rows follow the trend first and the boosters after. Girl 9 is in both groups and must get
    // one row only.
    record.Girls = {Girl(9, Data::Rareness::Common, true), Girl(7), Girl(8), Girl(10, Data::Rareness::Rare, true)};
    state.girls = {GirlState(7, 1, 1), GirlState(8, 0, 0), GirlState(9, 2, 1), GirlState(10, 3, 0)};
    record.StateManager = &states;
    record.popupManager = popupManager;
    record.OnClose = [this] { popupManager->DismissTop(); };
    auto* popup = dynamic_cast<TrendStatsPopup*>(popupManager->PresentPopup(PopupType::TrendStats, record));
    ASSERT_NE(popup, nullptr);
    // No season trend: both values "n_a"; the girls are still listed.
    EXPECT_EQ(popup->Get<Label>(TrendStatsPopup::kIncome).text(), texts.Get("n_a"));
    auto ids = [popup] {
        std::vector<int> found;
        for (auto* row : popup->rows()) found.push_back(row->girlId());
        return found;
    };
    EXPECT_EQ(ids(), (std::vector<int>{7, 9, 10}));  // 8 is not owned; 9 among the trend's own girls
    // A second Setup has to replace the rows; if it added to them, six ids would come back.
    popup->Setup(record);
    Frames(1);
    EXPECT_EQ(ids(), (std::vector<int>{7, 9, 10}));

    // Girl 7 at level 1 (x1 money, x1 speed) to x2 / x1: the money line only. Girl 10 is at her last level
    // (x3, x2): both lines, current values only.
    GirlForTrendStatsPopup* last = popup->rows().at(2);
    auto lines = [](GirlForTrendStatsPopup* row) { return row->GetNode(GirlForTrendStatsPopup::kStatsLayout).children().size(); };
    // Speed is x1 now and x1 at the next level, so its line is left out.
    EXPECT_EQ(lines(popup->rows().at(0)), 1u);
    EXPECT_EQ(lines(last), 2u);
    for (const auto& line : last->GetNode(GirlForTrendStatsPopup::kStatsLayout).children()) {
        // There is no next level to point to, so the second value is hidden.
        EXPECT_FALSE(line->FindChild("To")->activeSelf());
    }
    popup->rows().at(0)->Get<SceneButton>(GirlForTrendStatsPopup::kViewGirl).Press();
    Frames(1);
    auto* info = dynamic_cast<GirlInfoPopup*>(popupManager->Top());
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->girlId(), 7);
}

// ---------------------------------------------------------------- girls list

TEST(GirlsListOrder, BoostersFirstThenOwnedThenTrendThenRareness) {
    // Girl 3 leads as a booster. Of the owned girls, 4 belongs to trend 3 and 1 to trend 7, so 4
    // comes first; girl 2 is last because she is not owned, although she is in trend 3 too.
    Data::BaseGirl a = Girl(1, Data::Rareness::Rare), b = Girl(2), c = Girl(3, Data::Rareness::Epic, true), d = Girl(4);
    const std::vector<Data::BaseGirl> girls{a, b, c, d};
    const std::vector<Data::BaseTrend> trends{Trend(3, {2, 4}), Trend(7, {1})};
    auto owned = [](int id) { return id != 2; };
    auto ids = [](const std::vector<const Data::BaseGirl*>& list) {
        std::vector<int> found;
        for (auto* g : list) found.push_back(g->id);
        return found;
    };
    EXPECT_EQ(ids(GirlsListPopup::Ordered(ListViewOption::AllYears, girls, {}, trends, owned)),
              (std::vector<int>{3, 4, 1, 2}));

    // Same trend: common, rare, epic; equal keys keep the content order; no trend sorts as 0.
    const std::vector<Data::BaseGirl> same{Girl(10, Data::Rareness::Epic), Girl(11), Girl(12, Data::Rareness::Rare),
                                           Girl(13), Girl(14, Data::Rareness::Epic)};
    // Girl 14 is left out of this trend, so she comes before the others in spite of being epic.
    const std::vector<Data::BaseTrend> one{Trend(5, {10, 11, 12, 13})};
    EXPECT_EQ(ids(GirlsListPopup::Ordered(ListViewOption::AllYears, same, {}, one, [](int) { return true; })),
              (std::vector<int>{14, 11, 13, 12, 10}));

    // This year: each season-trend girl once, plus every booster.
    const std::vector<Data::BaseTrend> season{Trend(3, {4, 2}), Trend(7, {2, 1})};
    // Nobody is owned here, so ownership decides nothing. Girls 4 and 2 tie on the sort keys and
    // keep the order of the season trend, 4 before 2, not that of the content; girl 2 is in both
    // season trends and appears once.
    EXPECT_EQ(ids(GirlsListPopup::Ordered(ListViewOption::ThisYear, girls, season, trends, [](int) { return false; })),
              (std::vector<int>{3, 4, 2, 1}));
    // A booster that a season trend lists as well has one card, not two.
    const std::vector<Data::BaseTrend> withBooster{Trend(3, {3, 4})};
    EXPECT_EQ(ids(GirlsListPopup::Ordered(ListViewOption::ThisYear, girls, withBooster, trends, [](int) { return false; })),
              (std::vector<int>{3, 4}));
}

class GirlsListTest : public ListPopupsTest {
protected:
    GirlsListTest() {
        // The pool hangs on the canvas and not inside the popup, so its cards can outlive a popup
        // that borrows them.
        pool = &Box(*canvas).AddChild("Pool").Fill().Add<CardsPull>();
        pool->Populate();
        record.Girls = {Girl(1), Girl(2, Data::Rareness::Rare), Girl(3)};
        state.girls = {GirlState(1, 1, 5), GirlState(2, 1, 0), GirlState(3, 0, 0)};
        // Girls 1 and 2 belong to the season, girl 3 only to trend 2, so this year shows two cards
        // and all years three. Girl 3 is not owned and still gets a card.
        record.SeasonTrends = {Trend(1, {1, 2})};
        record.AllTrends = {Trend(1, {1, 2}), Trend(2, {3})};
        record.StateManager = &states;
        record.popupManager = popupManager;
        record.cardsPull = pool;
        record.OnUpgrade = [this](int id) { upgraded.push_back(id); };
    }
    GirlsListPopupInitialisingData record;
    CardsPull* pool = nullptr;
    std::vector<int> upgraded;
};

TEST_F(GirlsListTest, CardsAreBorrowedFromThePoolAndAllReturned) {
    auto* popup = dynamic_cast<GirlsListPopup*>(popupManager->PresentPopup(PopupType::GirlsList, record));
    ASSERT_NE(popup, nullptr);
    Frames(1);
    EXPECT_EQ(popup->shownGirls(), (std::vector<int>{1, 2}));
    EXPECT_EQ(pool->usedCount(), 2u);
    // The pool holds 30 girl cards once populated; a larger number would mean that the popup had
    // added its own.
    EXPECT_EQ(pool->GetAll(pool->GirlCard).size(), 30u);  // no card was made
    popup->Get<SceneButton>(GirlsListPopup::kAllYears).Press();
    // The cards change hands during the press itself, so no frame is run before these checks.
    EXPECT_EQ(popup->shownGirls(), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(pool->usedCount(), 3u);
    popup->Get<SceneButton>(GirlsListPopup::kThisYear).Press();
    EXPECT_EQ(pool->usedCount(), 2u);
    popupManager->DismissAll();
    Frames(2);
    EXPECT_EQ(pool->usedCount(), 0u);
    // Returned cards must be hidden but alive: a card destroyed along with the popup could not be
    // lent again.
    for (GirlCardView* card : pool->GetAll(pool->GirlCard)) {
        EXPECT_FALSE(card->node().activeSelf());
        EXPECT_FALSE(card->node().destroyed());
    }
}

TEST_F(GirlsListTest, TappingACardOpensTheGirlInfoWhoseUpgradeCallsBackAndRebuilds) {
    auto* popup = dynamic_cast<GirlsListPopup*>(popupManager->PresentPopup(PopupType::GirlsList, record));
    ASSERT_NE(popup, nullptr);
    Frames(1);
    GirlCardView* first = nullptr;
    // The pool's order need not be the list's order, so the test takes whichever card is in use
    // and compares with the id that the info popup reports.
    for (GirlCardView* card : pool->GetAll(pool->GirlCard)) {
        if (card->node().activeSelf()) {
            first = card;
            break;
        }
    }
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(first->OnClick);
    first->OnClick();
    auto* info = dynamic_cast<GirlInfoPopup*>(popupManager->Top());
    ASSERT_NE(info, nullptr);
    info->Get<SceneButton>(GirlInfoPopup::kUpgradeButton).Press();
    EXPECT_EQ(upgraded, std::vector<int>{info->girlId()});
    EXPECT_EQ(pool->usedCount(), 2u);  // rebuilt, still two cards
}

// ---------------------------------------------------------------- girl info

class GirlInfoTest : public ListPopupsTest {
protected:
    // Each call replaces both girls and the martinis, so the cases of a loop do not affect one
    // another. Girl 8 is there so that an update for someone else can be raised.
    GirlInfoPopup& Open(uint32_t level, uint32_t duplicates, int martinis) {
        state.girls = {GirlState(7, level, duplicates), GirlState(8, 1, 0)};
        state.martinis = martinis;
        GirlInfoPopupInitialisingData record;
        record.Girl = Girl(7);
        record.Girl.levelups = {Level(0, 0, 1, 1), Level(5, 1234567, 2, 1), Level(5, 99, 3, 2)};
        record.StateManager = &states;
        record.OnUpgrade = [this] { ++upgrades; };
        auto* popup = dynamic_cast<GirlInfoPopup*>(popupManager->PresentPopup(PopupType::GirlInfo, record));
        EXPECT_NE(popup, nullptr);
        return *popup;
    }
    static bool Shown(const GirlInfoPopup& popup, std::string_view path) { return popup.GetNode(path).activeSelf(); }
    // Counts active children only, so a line that exists but is hidden does not count as shown.
    static size_t Lines(const GirlInfoPopup& popup) {
        size_t n = 0;
        for (const auto& child : popup.GetNode(GirlInfoPopup::kStatsPlace).children()) n += child->activeSelf() ? 1 : 0;
        return n;
    }
    int upgrades = 0;
};

TEST_F(GirlInfoTest, CardsAndMartinisDecideTheLookAndTheCostShowsEveryDigit) {
    struct Case {
        uint32_t duplicates;
        int martinis;
        float fill;
        bool badge;
    };
    // 4 of 5 cards fill 0.8 and give no badge in spite of enough martinis; 5 cards with 10
    // martinis fill the bar but cannot pay 1234567; only the third case has both.
    for (const Case c : {Case{4, 2000000, 0.8f, false}, Case{5, 10, 1.0f, false}, Case{5, 2000000, 1.0f, true}}) {
        GirlInfoPopup& popup = Open(1, c.duplicates, c.martinis);
        EXPECT_NEAR(popup.targetFill(), c.fill, 1e-5);
        EXPECT_EQ(popup.Get<Label>(GirlInfoPopup::kDuplicates).text(), std::to_string(c.duplicates) + "/5");
        EXPECT_EQ(Shown(popup, GirlInfoPopup::kUpgradeAvailable), c.badge);
        EXPECT_EQ(Shown(popup, GirlInfoPopup::kLevelBackground), !c.badge);
        EXPECT_EQ(popup.Get<Label>(GirlInfoPopup::kUpgradeCost).text(), "1234567");
        EXPECT_EQ(popup.Get<Label>(GirlInfoPopup::kGirlType).text(), texts.Get("rareness_common"));
        // Level 1 at x1 with a next level at x2: only the money line.
        EXPECT_EQ(Lines(popup), 1u);
        popupManager->DismissAll();
        Frames(2);
    }
}

TEST_F(GirlInfoTest, AtTheLastLevelTheCostHidesAndTheButtonIsOff) {
    // Level 3 is the size of the level table. With no next step the count stands alone as "2",
    // without a needed number. Both multipliers, x3 and x2, are above x1, so both lines show.
    GirlInfoPopup& popup = Open(3, 2, 0);
    EXPECT_FALSE(Shown(popup, GirlInfoPopup::kCostFrame));
    EXPECT_FALSE(popup.Get<SceneButton>(GirlInfoPopup::kUpgradeButton).interactable());
    EXPECT_EQ(popup.Get<Label>(GirlInfoPopup::kLevel).text(), texts.Get("max_level"));
    EXPECT_EQ(popup.Get<Label>(GirlInfoPopup::kDuplicates).text(), "2");
    ASSERT_EQ(Lines(popup), 2u);
    for (const auto& line : popup.GetNode(GirlInfoPopup::kStatsPlace).children()) {
        if (line->activeSelf()) {
            EXPECT_FALSE(line->FindChild("To")->activeSelf());
        }
    }
}

TEST_F(GirlInfoTest, RedrawsAfterItsGirlsUpgradeAndIgnoresOtherGirls) {
    GirlInfoPopup& popup = Open(1, 5, 2000000);
    popup.Get<SceneButton>(GirlInfoPopup::kUpgradeButton).Press();
    EXPECT_EQ(upgrades, 1);  // the popup upgrades nothing itself
    EXPECT_EQ(popup.Get<Label>(GirlInfoPopup::kLevel).text(), "1");

    state.girls[0].Level = 2;
    state.girls[0].DuplicatesCount = 0;
    states.onGirlUpdated.Invoke(8);
    // Half a second is as long as the real redraw gets below, 0.1 s and 0.4 s, so a redraw caused
    // by girl 8 would have shown by now.
    RunFor(0.5);
    EXPECT_EQ(popup.Get<Label>(GirlInfoPopup::kLevel).text(), "1");
    states.onGirlUpdated.Invoke(7);
    RunFor(0.1);
    EXPECT_EQ(popup.Get<Label>(GirlInfoPopup::kLevel).text(), "1");  // the hand-over runs first
    RunFor(0.4);
    EXPECT_EQ(popup.Get<Label>(GirlInfoPopup::kLevel).text(), "2");
    // At level 2 the cards and the price come from entry 2 of the table: 5 cards and 99.
    EXPECT_EQ(popup.Get<Label>(GirlInfoPopup::kDuplicates).text(), "0/5");
    EXPECT_EQ(popup.Get<Label>(GirlInfoPopup::kUpgradeCost).text(), "99");
    EXPECT_EQ(Lines(popup), 2u);  // x2 to x3 money, x1 to x2 speed
    EXPECT_TRUE(Shown(popup, GirlInfoPopup::kStars));
}

}  // namespace
}  // namespace UI
