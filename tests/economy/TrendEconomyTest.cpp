// Tests of the trend economy across adapters: building by mode, the tick's timers, speed-up draw and
// automated income over days of play on a manual clock.
#include "economy/TrendEconomy.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <vector>

#include "EconomyFixture.h"
#include "model/content/Event.h"
#include "model/content/StoreSettings.h"
#include "platform/core/Random.h"

using Data::BigInt;
using EconomyTest::Milestone;
using Game::TrendAdapter;

namespace {

// Sets just the link to the girl and the permission to automate; the remaining fields keep their
// defaults. A test that needs a milestone adds it to the returned value.
Data::TrendSeason SeasonTrend(int trendId, int girlId) {
    Data::TrendSeason trendSeason;
    trendSeason.trendId = trendId;
    trendSeason.GirlIdToActivate = girlId;
    trendSeason.CanBeAutomated = true;
    return trendSeason;
}

// A season of trends 1 (60 s, income 5, a milestone at 11 followers), 2 (30 s, income 2) and 3 (60 s), the
// girl 7 working all of them,
// and an event with its own trend 101 and girl 70. The state service is bound to a new game.
class TrendEconomyTest : public ::testing::Test {
protected:
    // The order of the last steps matters: the game state is built from the season, trends and
    // girls held by content, so content must be filled first, and the state service is set up last
    // because it takes both.
    TrendEconomyTest() {
        std::vector<Data::BaseTrend> trends = {EconomyTest::MakeTrend(1, {7}), EconomyTest::MakeTrend(2, {7}),
                                               EconomyTest::MakeTrend(3, {7})};
        trends[1].RareTrendSettings[0].BaseIncome = 2;
        // A shorter period than trend 1's makes the two trends tell apart in sums: four hours hold
        // 14400 / 30 = 480 periods here, against 14400 / 60 = 240 there.
        trends[1].RareTrendSettings[0].BaseCooldown = 30;
        trends[0].RareTrendSettings[0].FollowerLevels = std::vector<Data::FollowerLevel>{EconomyTest::Level(1.01f, 11)};
        Data::Season season;
        season.trends = {SeasonTrend(1, 7), SeasonTrend(2, 7), SeasonTrend(3, 7)};
        season.trends[0].FollowerLevelups = {Milestone(11)};  // no multipliers: only its event matters
        season.StartGirlsIds = {7};

        Data::Event event;
        event.Id = 900;
        event.Trends = {EconomyTest::MakeTrend(101, {70})};
        event.Girls = {EconomyTest::MakeGirl(70)};
        // With the base income of 5 this gives 15 a period before any event multiplier, so a test
        // can see that the event's girl took part in the sum.
        event.Girls[0].levelups[0].moneyMultiplier = 3;
        event.SeasonSettings.trends = {SeasonTrend(101, 70)};
        // The event's store allows advert followers while the general store below forbids them, so
        // the adapters' flag reveals which of the two was consulted.
        event.Store.CanBuyFollowersForAds = true;

        Data::StoreSettings store;
        store.CanBuyFollowersForAds = false;
        content.emplace(
            std::vector<Data::Season>{season}, trends, std::vector<Data::BaseGirl>{EconomyTest::MakeGirl(7)},
            std::vector<Data::Quest>{}, store, std::vector<Data::Chest>{}, std::vector<Data::Condition>{},
            std::vector<Data::SpecialOffer>{}, std::vector<Data::ChatThread>{}, std::vector<Data::ChatItem>{},
            std::vector<Data::Photo>{}, Data::ChatSettings{}, std::vector<Data::TutorialStep>{}, std::nullopt,
            std::vector<Data::Event>{event}, std::nullopt);
        state = Data::GameState(content->Seasons()[0], content->AllTrends(), content->AllGirls());
        state.currentSeason = 1;
        stateManager.Setup(state, {}, quests, *content, [] {});
    }

    const Data::Season& Season() const { return content->Seasons()[0]; }
    const Data::Event& Event() const { return content->Events()[0]; }

    // Season adapters with every trend started with one follower and the given ones automated.
    Game::TrendAdapterList StartedSeason(std::vector<int> automated) {
        // Activation and automation each pay the cost the season asks, so a test that compares
        // dollars must read its starting amount after this call. Ids in the list that match no
        // adapter are ignored.
        Game::TrendAdapterList adapters = Game::BuildSeasonAdapters(*content, Season(), state, stateManager);
        for (const auto& adapter : adapters) {
            adapter->Activate(adapter->SeasonObject.ActivationCost);
            for (int id : automated) {
                if (adapter->BaseObject.id == id) adapter->Automate(adapter->SeasonObject.AutomationCost);
            }
            // Marks the previous income as automated for the automated trends. The popup depends
            // on this: a trend whose previous income was not automated is paid without one, even
            // after a long absence.
            adapter->lasIncomeAutomated = adapter->SeasonState.IsAutomated;
        }
        return adapters;
    }

    // Pays at the manual clock's current time, so a test advances the clock first. No progress
    // callback is passed, so these ticks do not add to a test's count of progress calls.
    Game::AutomatedIncome Tick(const Game::TrendAdapterList& adapters) {
        return Game::PayAutomatedIncome(adapters, stateManager, Data::DateTime::Now());
    }

    // Members are built in declaration order and destroyed in reverse, so the manual clock is in
    // place before the state is created and outlasts it. In the same way content, state and quests
    // outlive the state service set up with them.
    Engine::ScopedClock clock;
    std::optional<Data::DataManager> content;
    Data::GameState state;
    EconomyTest::NoQuests quests;
    Managers::StateManager stateManager;
};

}  // namespace

TEST_F(TrendEconomyTest, SeasonAdaptersFollowTheSeasonAndSkipTrendsTheyCannotBind) {
    // A copy, so that the extra entry stays out of the fixture's content. The list becomes 1, 555,
    // 2, 3; 555 has no base trend and 3 loses its progress, which leaves 1 and 2 in season order.
    Data::Season season = Season();
    season.trends.insert(season.trends.begin() + 1, SeasonTrend(555, 7));  // no such trend
    state.seasonState.trends.pop_back();                                   // trend 3 has no progress
    Game::TrendAdapterList adapters = Game::BuildSeasonAdapters(*content, season, state, stateManager);
    ASSERT_EQ(adapters.size(), 2u);
    EXPECT_EQ(adapters[0]->BaseObject.id, 1);
    EXPECT_EQ(adapters[1]->BaseObject.id, 2);
    // Addresses are compared, not values: an adapter must work on the game state itself, or
    // progress made through it would be lost to the saved state.
    EXPECT_EQ(&adapters[1]->SeasonState, state.seasonState.GetTrendById(2));
    EXPECT_EQ(&adapters[1]->State, state.GetTrendById(2));
    EXPECT_FALSE(adapters[0]->canBuyFollowersForAds);
    EXPECT_TRUE(adapters[0]->CanBeActivated(0));  // the season's starting girl is owned
}

TEST_F(TrendEconomyTest, AdvertFollowersAreOfferedFromSeasonTwoWhenTheStoreAllowsThem) {
    struct Case {
        uint32_t season;
        bool inEvent;
        bool expected;
    };
    state.eventState.emplace(Event());
    for (const Case c :
         {Case{1, false, false}, Case{2, false, false}, Case{1, true, false}, Case{2, true, true}}) {
        // Puts both inputs in one number for a failure message: season 2 inside the event reads
        // 21, season 1 outside it reads 10.
        SCOPED_TRACE(c.season * 10 + c.inEvent);
        // Must come before the adapters are built, because the flag checked below is worked out
        // during building.
        state.currentSeason = c.season;
        const Game::TrendAdapterList adapters =
            c.inEvent ? Game::BuildEventAdapters(*content, Event(), state, stateManager)
                      : Game::BuildSeasonAdapters(*content, Season(), state, stateManager);
        ASSERT_FALSE(adapters.empty());
        EXPECT_EQ(adapters[0]->canBuyFollowersForAds, c.expected);
    }
}

TEST_F(TrendEconomyTest, EventAdaptersEarnWithTheEventsGirlsAndPayTheEventCurrency) {
    EXPECT_TRUE(Game::BuildEventAdapters(*content, Event(), state, stateManager).empty());  // no event state

    state.eventState.emplace(Event());
    // The event names no starting girl, so the test hands over girl 70 itself before the trend is
    // activated.
    state.eventState->Girls[0] = EconomyTest::Owned(70);
    state.eventState->MultiplierIncome = {{2, Data::DateTime::Now().AddHours(4)}};
    state.multiplierIncome = {{5, Data::DateTime::Now().AddHours(4)}};  // the season's: not in the event
    stateManager.inEvent = true;
    Game::TrendAdapterList adapters = Game::BuildEventAdapters(*content, Event(), state, stateManager);
    ASSERT_EQ(adapters.size(), 1u);
    TrendAdapter& a = *adapters[0];
    EXPECT_EQ(&a.SeasonState, &state.eventState->SeasonTrends[0]);
    ASSERT_TRUE(a.CanBeActivated(0));
    a.Activate(0);
    a.Automate(0);
    // Base 5, times 3 for the girl, times 2 for the event's multiplier, is 30. Had the season's
    // multiplier of 5 been used in place of the event's, the result would be 75.
    EXPECT_EQ(a.TotalIncome(), 5 * 3 * 2);

    const BigInt seasonDollars = state.seasonState.dollars;
    // Five hours away exceed the four-hour limit, so 14400 / 60 = 240 periods are paid. All of
    // them count at 30, although the multiplier ran out an hour before this tick.
    clock->Advance(5 * 3600);
    const Game::AutomatedIncome paid = Tick(adapters);
    EXPECT_EQ(paid.totalEarned, 240 * 30);
    EXPECT_EQ(state.eventState->Currency, 240 * 30);
    EXPECT_EQ(state.eventState->CurrencyFromStart, 240 * 30);
    EXPECT_EQ(state.seasonState.dollars, seasonDollars);
}

TEST_F(TrendEconomyTest, DaysOfPlayPayEveryWholePeriodAndAtMostFourHoursAway) {
    Game::TrendAdapterList adapters = StartedSeason({1, 2});
    std::map<int, int> progressCalls;
    const BigInt start = state.seasonState.dollars;
    BigInt expected = start;
    for (int day = 0; day < 3; ++day) {
        SCOPED_TRACE(day);
        // Five minutes of play, ticking every 0.1 s: trend 1 pays 5 periods of 5, trend 2 10 periods of 2.
        for (int tick = 0; tick < 3000; ++tick) {
            clock->Advance(0.1);
            // The callback counts progress reports per trend id, which shows that a trend can be
            // visited by the tick without being paid.
            const Game::AutomatedIncome paid = Game::PayAutomatedIncome(
                adapters, stateManager, Data::DateTime::Now(),
                [&](TrendAdapter& adapter, float) { ++progressCalls[adapter.BaseObject.id]; });
            EXPECT_FALSE(paid.displayPopup);
        }
        expected += 5 * 5 + 10 * 2;
        EXPECT_EQ(state.seasonState.dollars, expected);

        // Eight hours away: four hours of periods each, the rest is lost.
        const Data::DateTime leftAt = Data::DateTime::Now();
        clock->Advance(8 * 3600);
        const Game::AutomatedIncome paid = Tick(adapters);
        EXPECT_TRUE(paid.displayPopup);
        // 1200 from trend 1 and 960 from trend 2 make 2160. With the 45 earned in play, a day
        // brings 2205 and the three days 6615.
        EXPECT_EQ(paid.totalEarned, 240 * 5 + 480 * 2);
        EXPECT_EQ(paid.lastIncome, leftAt);
        expected += paid.totalEarned;
        EXPECT_EQ(state.seasonState.dollars, expected);
    }
    // Trend 3 is collected by hand only: never paid, but its progress bar moves.
    EXPECT_EQ(adapters[2]->SeasonState.LastIcome, adapters[2]->SeasonState.ActivationDate);
    // Three days of 3000 ticks. The long absences go through the helper without a callback and are
    // not counted.
    EXPECT_EQ(progressCalls[3], 9000);
    EXPECT_EQ(state.seasonState.dollarsFromStart, expected - start);
}

TEST_F(TrendEconomyTest, AutomatingPaysTheHourSinceTheLastCollectionByHand) {
    Game::TrendAdapterList adapters = StartedSeason({});
    TrendAdapter& a = *adapters[0];
    clock->Advance(60);
    EXPECT_EQ(a.getIncome(false), 5);
    clock->Advance(3600);
    EXPECT_EQ(Tick(adapters).totalEarned, 0);  // waits for the player
    // Automating does not pay by itself and does not restart the period: the next tick still
    // counts from the collection by hand, so 3600 / 60 = 60 periods are due.
    a.Automate(0);
    const Game::AutomatedIncome paid = Tick(adapters);
    EXPECT_EQ(paid.totalEarned, 60 * 5);
    EXPECT_FALSE(paid.displayPopup);  // it was not automated at its previous income
    EXPECT_TRUE(a.lasIncomeAutomated);
}

TEST_F(TrendEconomyTest, SpeedUpShortensThePeriodUntilItsEndHasPassed) {
    Game::TrendAdapterList adapters = StartedSeason({1});
    TrendAdapter& a = *adapters[0];
    Data::StoreSettings store;
    a.canDoubleSpeed = true;
    Game::StartSpeedup(a, 30, Data::DateTime::Now());
    EXPECT_FALSE(a.canDoubleSpeed);
    // The cooldown is in milliseconds: the 60 s period drops to a tenth, 6 s.
    EXPECT_EQ(a.GetCooldown(), 6000);

    BigInt earned = 0;
    for (int tick = 0; tick < 300; ++tick) {  // 30 s of 0.1 s ticks
        clock->Advance(0.1);
        // Timers run before payment, so a speed-up that ends on a tick already affects that tick's
        // income. If it ended at exactly 30 s, the fifth payment would face a 60 s period again
        // and the sum would be 20.
        Game::UpdateTrendTimers(adapters, store, state.currentSeason, Data::DateTime::Now());
        earned += Tick(adapters).totalEarned;
    }
    EXPECT_EQ(earned, 5 * 5);                // paid at 6, 12, 18, 24 and 30 s
    EXPECT_TRUE(a.SeasonState.DoubleSpeed);  // the end is not yet passed at exactly its time
    clock->Advance(0.1);
    Game::UpdateTrendTimers(adapters, store, state.currentSeason, Data::DateTime::Now());
    EXPECT_FALSE(a.SeasonState.DoubleSpeed);
    EXPECT_EQ(a.GetCooldown(), 60000);
}

TEST_F(TrendEconomyTest, AdvertFollowersReturnOnceTheirCooldownHasPassed) {
    Game::TrendAdapterList adapters = StartedSeason({});
    TrendAdapter& a = *adapters[0];
    Data::StoreSettings store;
    store.CanBuyFollowersForAds = true;
    store.AdvFollowersCooldown = 600;
    const auto update = [&](uint32_t season, const Data::StoreSettings& settings) {
        // Cleared before each update, so that a true result can come only from this call and not
        // from an earlier one.
        a.canBuyFollowersForAds = false;
        Game::UpdateTrendTimers(adapters, settings, season, Data::DateTime::Now());
        return a.canBuyFollowersForAds;
    };

    EXPECT_FALSE(update(2, store));  // never watched: no value to wait from
    Game::GrantAdvertFollowers(a, Data::DateTime::Now());
    // The grant adds ten followers to the one each started trend has.
    EXPECT_EQ(a.SeasonState.FollowersCount, 11u);
    EXPECT_EQ(a.SeasonState.LastFollowersAds, Data::DateTime::Now());
    clock->Advance(599.9);
    EXPECT_FALSE(update(2, store));
    // Reaches exactly 600 s, which is enough here. The speed-up's end and the draw's cooldown
    // differ: both need the time to be exceeded.
    clock->Advance(0.1);
    EXPECT_TRUE(update(2, store));
    EXPECT_FALSE(update(1, store));
    Data::StoreSettings closed = store;
    closed.CanBuyFollowersForAds = false;
    EXPECT_FALSE(update(2, closed));
}

TEST_F(TrendEconomyTest, AdvertFollowersLandingOnAMilestoneRaiseIt) {
    Game::TrendAdapterList adapters = StartedSeason({});
    TrendAdapter& a = *adapters[0];
    int raised = 0;
    // One follower plus the ten granted lands exactly on the milestone at 11, so the handler must
    // run once.
    a.onLevelup = [&](const Data::TrendSeasonFollowersLevelup& milestone) {
        EXPECT_EQ(milestone.FollowersCount, 11u);
        ++raised;
    };
    Game::GrantAdvertFollowers(a, Data::DateTime::Now());
    EXPECT_EQ(raised, 1);
    EXPECT_FALSE(a.canBuyFollowersForAds);
}

TEST_F(TrendEconomyTest, SpeedUpDrawOffersOneAutomatedTrendOncePerCooldown) {
    Engine::ScopedRandom random(42);
    Game::TrendAdapterList adapters = StartedSeason({1, 3});
    Data::StoreSettings store;
    store.canSpeedUpTrendForAds = true;
    store.cooldownForSepeedUpTrendForAds = 300;
    store.speedupSeason = 1;
    adapters[1]->canDoubleSpeed = true;  // not automated: cleared by the draw
    // Places the last draw exactly one cooldown back, so a step of 0.1 s separates refusal from
    // success.
    state.seasonState.lastSpeedUp = Data::DateTime::Now().AddSeconds(-300);
    const auto offered = [&] {
        std::vector<int> ids;
        for (const auto& adapter : adapters) {
            if (adapter->canDoubleSpeed) ids.push_back(adapter->BaseObject.id);
        }
        return ids;
    };

    const auto draw = [&] {
        return Game::DrawSpeedupTrend(adapters, store, store, state, false, Data::DateTime::Now());
    };
    EXPECT_FALSE(draw());  // exactly the cooldown: not more
    clock->Advance(0.1);
    ASSERT_TRUE(draw());
    ASSERT_EQ(offered().size(), 1u);
    // Trends 1 and 3 are both candidates and either may be drawn; only the trend that is not
    // automated is ruled out, so the check does not depend on the random sequence.
    EXPECT_NE(offered()[0], 2);
    EXPECT_EQ(state.seasonState.lastSpeedUp, Data::DateTime::Now());

    // A sped-up trend is no candidate; with none left the flags are cleared and the time kept.
    clock->Advance(301);
    // Leaves trend 3 as the sole candidate, which makes the outcome certain whatever the random
    // source gives.
    adapters[0]->SeasonState.DoubleSpeed = true;
    ASSERT_TRUE(draw());
    EXPECT_EQ(offered(), std::vector<int>{3});
    clock->Advance(301);
    adapters[2]->SeasonState.DoubleSpeed = true;
    const Data::DateTime lastDraw = state.seasonState.lastSpeedUp;
    EXPECT_FALSE(draw());
    EXPECT_TRUE(offered().empty());
    EXPECT_EQ(state.seasonState.lastSpeedUp, lastDraw);

    // Too early a season, or a store without the offer: no draw at all.
    adapters[2]->SeasonState.DoubleSpeed = false;
    store.speedupSeason = 2;
    EXPECT_FALSE(draw());
    store.speedupSeason = 1;
    store.canSpeedUpTrendForAds = false;
    EXPECT_FALSE(draw());
}

TEST_F(TrendEconomyTest, EventSpeedUpDrawUsesTheEventsStoreAndDrawTime) {
    state.eventState.emplace(Event());
    state.eventState->Girls[0] = EconomyTest::Owned(70);
    stateManager.inEvent = true;
    Game::TrendAdapterList adapters = Game::BuildEventAdapters(*content, Event(), state, stateManager);
    adapters[0]->Activate(0);
    adapters[0]->Automate(0);
    Data::StoreSettings eventStore;
    eventStore.canSpeedUpTrendForAds = true;
    Data::StoreSettings baseStore;  // does not allow it: only its season threshold counts
    // Kept to show that the event's draw leaves the season's own draw time alone; a shared time
    // would let one mode's draw delay the other's.
    const Data::DateTime seasonDraw = state.seasonState.lastSpeedUp;

    EXPECT_TRUE(Game::DrawSpeedupTrend(adapters, eventStore, baseStore, state, true, Data::DateTime::Now()));
    EXPECT_TRUE(adapters[0]->canDoubleSpeed);
    EXPECT_EQ(state.eventState->LastSpeedUp, Data::DateTime::Now());
    EXPECT_EQ(state.seasonState.lastSpeedUp, seasonDraw);
}
