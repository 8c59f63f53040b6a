// Tests of the level look-ups, the income and cooldown of a trend, income per second and card prices.
#include <gtest/gtest.h>

#include <limits>

#include "model/content/StoreSettings.h"
#include "model/formulas/TrendFormulas.h"
#include "model/service/StateManager.h"
#include "model/state/GameState.h"
#include "model/store/TestContent.h"

using Data::BigInt;

namespace {

// Only the first rarity record is changed, so the values take effect in seasons that use that
// record's rarity. The cooldown is given in seconds, while the results below are in milliseconds:
// 60 becomes 60000.
Data::BaseTrend TrendWithEconomy(uint64_t baseCooldown, const BigInt& baseIncome, int levels = 4) {
    Data::BaseTrend trend = TestContent::Trend(1, "Party", levels);
    trend.RareTrendSettings.front().BaseCooldown = baseCooldown;
    trend.RareTrendSettings.front().BaseIncome = baseIncome;
    return trend;
}

// The tests set the multiplier they measure and pass 0 for the other one, which has no part in the
// result they check.
Data::TrendSeasonFollowersLevelup Milestone(uint32_t followers, int speed, const BigInt& money,
                                            bool enabled = true) {
    Data::TrendSeasonFollowersLevelup milestone(followers);
    milestone.Enabled = enabled;
    milestone.SpeedMultiplier = speed;
    milestone.MoneyMultiplier = money;
    return milestone;
}

// The cards go into DuplicatesCount. Level 0 with cards is a case of its own below: the girl is
// unlocked but does not yet help a trend.
Data::BaseGirlState GirlState(int id, uint32_t level, uint32_t cards) {
    Data::BaseGirlState state;
    state.GirlId = id;
    state.Level = level;
    state.DuplicatesCount = cards;
    return state;
}

}  // namespace

TEST(StoreSettings, PriceForCardFollowsTheRarityFormulas) {
    struct Case {
        uint32_t alreadyBought;
        Data::Rareness rareness;
        int price;
    };
    // With n = alreadyBought + 1 the rows fit (n² + 9n) / 2 for Common, (9n² + 27n) / 2 for Rare
    // and (25n² + 95n) / 2 for Epic. For two bought, n is 3 and Epic costs (225 + 285) / 2 = 255.
    const Case cases[] = {
        {0, Data::Rareness::Common, 5},  {0, Data::Rareness::Rare, 18},  {0, Data::Rareness::Epic, 60},
        {1, Data::Rareness::Common, 11}, {1, Data::Rareness::Rare, 45},  {1, Data::Rareness::Epic, 145},
        {2, Data::Rareness::Common, 18}, {2, Data::Rareness::Rare, 81},  {2, Data::Rareness::Epic, 255},
        {9, Data::Rareness::Common, 95}, {9, Data::Rareness::Rare, 585}, {9, Data::Rareness::Epic, 1725},
    };
    // Default settings are enough, because the price follows from the two arguments and no loaded
    // content.
    const Data::StoreSettings settings;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.alreadyBought << " bought, rarity " << static_cast<int>(c.rareness));
        EXPECT_EQ(settings.PriceForCard(c.alreadyBought, c.rareness), c.price);
    }
    // A value that is none of the three rarities in the table gives a price of 0 and no error.
    EXPECT_EQ(settings.PriceForCard(0, static_cast<Data::Rareness>(3)), 0);
}

TEST(StoreSettings, PriceForCardDoesNotWrapForHugeCounts) {
    const Data::StoreSettings settings;
    // The 1 is added after the conversion to BigInt. In uint32_t the sum would wrap to 0, and the
    // formula would then give a price of 0.
    const BigInt n = BigInt(std::numeric_limits<uint32_t>::max()) + 1;
    // Here n is 2 to the power 32, so n * n alone is already past the range of uint64_t.
    EXPECT_EQ(settings.PriceForCard(std::numeric_limits<uint32_t>::max(), Data::Rareness::Epic),
              (25 * n * n + 95 * n) / 2);
}

TEST(Levels, TrendLevelLookUpsClampToTheRecords) {
    // Level numbers start at 1 and indexes at 0, so level 2 is Levels()[1]. The checks compare
    // addresses: the look-ups return pointers into the trend's own records, not copies.
    const Data::BaseTrend trend = TestContent::Trend(1, "Party", 4);
    auto at = [](uint32_t level) {
        Data::BaseTrendState state;
        state.Level = level;
        return state;
    };
    // Level 0 falls back to the first record for a trend; for a girl the same level has none.
    EXPECT_EQ(trend.CurrentLevel(at(0)), &trend.Levels()[0]);
    EXPECT_EQ(trend.CurrentLevel(at(1)), &trend.Levels()[0]);
    EXPECT_EQ(trend.CurrentLevel(at(2)), &trend.Levels()[1]);
    EXPECT_EQ(trend.CurrentLevel(at(4)), &trend.Levels()[3]);
    EXPECT_EQ(trend.CurrentLevel(at(9)), &trend.Levels()[3]);
    // At level 0 the next level is the first record as well, so current and next coincide there.
    EXPECT_EQ(trend.NextLevel(at(0)), &trend.Levels()[0]);
    EXPECT_EQ(trend.NextLevel(at(3)), &trend.Levels()[3]);
    // Unlike the current level, the next one does not clamp: at the top it is null, which tells
    // the caller that no upgrade is left.
    EXPECT_EQ(trend.NextLevel(at(4)), nullptr);
    // Levelup clamps only upward. Zero and negative numbers give null, though CurrentLevel takes
    // level 0 to the first record.
    EXPECT_EQ(trend.Levelup(0), nullptr);
    EXPECT_EQ(trend.Levelup(-1), nullptr);
    EXPECT_EQ(trend.Levelup(2), &trend.Levels()[1]);
    EXPECT_EQ(trend.Levelup(9), &trend.Levels()[3]);
    // With no records there is nothing to clamp to, so callers must be ready for null. The trend
    // is a temporary, which is fine as the pointer is only compared.
    EXPECT_EQ(TestContent::Trend(2, "Empty", 0).CurrentLevel(at(0)), nullptr);
}

TEST(Levels, GirlAtLevelZeroHasNoCurrentLevel) {
    const Data::BaseGirl girl = TestContent::Girl(7, "Anna", 3);
    // Five cards do not make up for level 0: the current level depends on Level alone.
    EXPECT_EQ(girl.CurrentLevel(GirlState(7, 0, 5)), nullptr);
    EXPECT_EQ(girl.CurrentLevel(GirlState(7, 2, 0)), &girl.levelups[1]);
    EXPECT_EQ(girl.CurrentLevel(GirlState(7, 5, 0)), &girl.levelups[2]);
    EXPECT_EQ(girl.NextLevel(GirlState(7, 0, 0)), &girl.levelups[0]);
    EXPECT_EQ(girl.NextLevel(GirlState(7, 3, 0)), nullptr);
    // Either a level or a card is enough to unlock; only a state with neither is locked.
    EXPECT_FALSE(GirlState(7, 0, 0).IsUnlocked());
    EXPECT_TRUE(GirlState(7, 0, 1).IsUnlocked());
    EXPECT_TRUE(GirlState(7, 1, 0).IsUnlocked());
}

TEST(TrendCooldown, DividesInOrderAndTruncates) {
    struct Case {
        const char* name;
        uint64_t baseCooldown;
        int level;
        int levelSpeed;      // speedMultiplier of every level record
        int milestoneSpeed;  // SpeedMultiplier of the one milestone at 10 followers (0: none)
        uint64_t followers;
        bool doubleSpeed;
        uint64_t expectedMs;
    };
    // For the row with level then milestone, 100 s is 100000 ms; divided by 3 it truncates to
    // 33333, and divided by 2 to 16666. Level 9 is past the four records and uses the last one. A
    // zero base or a negative quotient ends at the minimum of 1 ms.
    const Case cases[] = {
        {"plain", 60, 0, 0, 0, 0, false, 60000},
        {"double speed divides by ten", 60, 0, 0, 0, 0, true, 6000},
        {"zero base gives one", 0, 0, 0, 0, 0, false, 1},
        {"level then milestone, each truncated", 100, 1, 3, 2, 10, false, 16666},
        {"level 0 ignores the level divisor", 100, 0, 3, 0, 0, false, 100000},
        {"highest level keeps its divisor", 100, 9, 3, 0, 0, false, 33333},
        {"milestone not reached", 100, 0, 0, 2, 9, false, 100000},
        {"negative divisor ends at one", 100, 0, 0, -2, 10, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Data::BaseTrend trend = TrendWithEconomy(c.baseCooldown, 1);
        // All records get the same divisor, so the rows show whether a level applies, not which
        // record was picked.
        for (Data::Levelup& level : *trend.levelups) level.speedMultiplier = c.levelSpeed;
        Data::TrendSeason season = TestContent::SeasonTrend(1);
        // A speed of 0 adds no milestone at all, so those rows run with an empty list.
        if (c.milestoneSpeed != 0) season.FollowerLevelups.push_back(Milestone(10, c.milestoneSpeed, 0));
        Data::TrendSeasonState progress(season);
        progress.FollowersCount = c.followers;
        progress.DoubleSpeed = c.doubleSpeed;
        // The two empty lists are the girls and their states, which keeps girl divisors out of
        // this table.
        EXPECT_EQ(trend.Cooldown(c.level, season, progress, {}, {}), c.expectedMs);
    }
}

TEST(TrendCooldown, CountsOnlyOwnedGirlsWhoWorkTheTrend) {
    Data::BaseTrend trend = TrendWithEconomy(100, 1);
    trend.GirlIds = {7};
    std::vector<Data::BaseGirl> girls = {TestContent::Girl(7, "Anna"), TestContent::Girl(8, "Bella"),
                                         TestContent::Girl(9, "Cleo")};
    for (Data::BaseGirl& girl : girls) {
        // Each girl halves the time at any level, so the result tells how many were counted:
        // 100000 for none, 50000 for one, 25000 for two.
        for (Data::Levelup& level : girl.levelups) level.speedMultiplier = 2;
    }
    // Cleo is not in GirlIds; this flag alone makes her count for the trend.
    girls[2].affectsAllTrends = true;
    Data::TrendSeason season = TestContent::SeasonTrend(1);
    // With 0 followers this milestone is already reached, so only Enabled keeps it out. If it
    // counted, the rows without a girl would give 20000 instead of 100000.
    season.FollowerLevelups.push_back(Milestone(0, 5, 0, /*enabled*/ false));
    const Data::TrendSeasonState progress(season);

    struct Case {
        const char* name;
        std::vector<Data::BaseGirlState> states;
        uint64_t expectedMs;
    };
    // Level 0 with cards does not count, although such a girl is unlocked. A state whose id
    // matches no girl is passed over without an error.
    const Case cases[] = {
        {"listed girl", {GirlState(7, 1, 0)}, 50000},
        {"listed girl at level 0 with cards", {GirlState(7, 0, 4)}, 100000},
        {"girl not listed", {GirlState(8, 1, 0)}, 100000},
        {"girl of every trend", {GirlState(9, 1, 0)}, 50000},
        {"state without a girl", {GirlState(42, 1, 0)}, 100000},
        {"two girls", {GirlState(7, 2, 0), GirlState(9, 3, 0)}, 25000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The trend level is 0, so no level record divides the time here.
        EXPECT_EQ(trend.Cooldown(0, season, progress, girls, c.states), c.expectedMs);
    }
}

TEST(TrendCooldown, TrendWithoutEconomyForTheRarityTakesOneMillisecond) {
    const Data::BaseTrend trend = TrendWithEconomy(60, 5);
    const Data::TrendSeason season = TestContent::SeasonTrend(1, Data::Rareness::Epic);
    // Without a record for Epic the cooldown is 1 and not 0, which keeps it usable as a divisor,
    // while the income is 0.
    EXPECT_EQ(trend.Cooldown(1, season, Data::TrendSeasonState(season), {}, {}), 1u);
    EXPECT_EQ(Data::TrendFormulas::Income(trend, 1, season, Data::TrendSeasonState(season), {}, {}, {}), 0);
}

TEST(TrendIncome, MultipliesEveryFactorExactly) {
    Data::BaseTrend trend = TrendWithEconomy(60, 7, 3);
    trend.GirlIds = {7};
    (*trend.levelups)[0].moneyMultiplier = 2;
    (*trend.levelups)[2].moneyMultiplier = 5;
    std::vector<Data::BaseGirl> girls = {TestContent::Girl(7, "Anna")};
    girls[0].levelups[0].moneyMultiplier = 3;
    Data::TrendSeason season = TestContent::SeasonTrend(1);
    // The middle milestone is disabled; its factor of 13 must not turn up in any expected product.
    season.FollowerLevelups = {Milestone(10, 0, 11), Milestone(20, 0, 13, /*enabled*/ false),
                               Milestone(30, 0, 17)};
    Data::MultiplierIncomeState expiredBoost;  // its EndTime passed long ago: it still counts while listed
    expiredBoost.Multiplier = 2;
    Data::MultiplierIncomeState zeroBoost;  // counts as 1
    const std::vector<Data::MultiplierIncomeState> boosts = {expiredBoost, zeroBoost};

    struct Case {
        const char* name;
        int level;
        uint64_t followers;
        std::vector<Data::BaseGirlState> girlStates;
        bool withBoosts;
        BigInt expected;
    };
    // With 25 followers the milestones at 10 and 20 are reached, but the one at 20 is disabled: 7
    // * 25 * 11 = 1925. In the last row 30 followers reach the milestone at exactly 30, and level
    // 3 gives 5, the boost 2 and the girl 3, for 1178100 in all.
    const Case cases[] = {
        {"no followers count as one", 0, 0, {}, false, 7},
        {"followers", 0, 4, {}, false, 28},
        {"level multiplier", 1, 1, {}, false, 14},
        {"highest level keeps its multiplier", 8, 1, {}, false, 35},
        {"reached and enabled milestones", 0, 25, {}, false, 7 * 25 * 11},
        {"boosts", 0, 1, {}, true, 14},
        {"owned girl", 0, 1, {GirlState(7, 1, 0)}, false, 21},
        {"girl at level 0 with cards", 0, 1, {GirlState(7, 0, 3)}, false, 7},
        {"all together", 3, 30, {GirlState(7, 1, 1)}, true, BigInt(7) * 30 * 5 * 2 * 11 * 17 * 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Data::TrendSeasonState progress(season);
        progress.FollowersCount = c.followers;
        // The span only views the vector above, which therefore has to outlive the call. Both
        // branches name the span type because a vector and an empty span need a common type.
        const std::span<const Data::MultiplierIncomeState> applied =
            c.withBoosts ? std::span<const Data::MultiplierIncomeState>(boosts)
                         : std::span<const Data::MultiplierIncomeState>();
        EXPECT_EQ(Data::TrendFormulas::Income(trend, c.level, season, progress, girls, c.girlStates, applied),
                  c.expected);
    }
}

TEST(TrendIncome, IsExactForHugeNumbers) {
    // Built from text because the number is too long for any integer literal.
    const BigInt huge = BigInt("123456789012345678901234567890123456789");
    Data::BaseTrend trend = TrendWithEconomy(60, huge, 1);
    (*trend.levelups)[0].moneyMultiplier = huge;
    const Data::TrendSeason season = TestContent::SeasonTrend(1);
    Data::TrendSeasonState progress(season);
    progress.FollowersCount = std::numeric_limits<uint64_t>::max();
    // The product has 96 digits, far more than a double can hold exactly, so a floating-point step
    // anywhere in the income would show up as a difference.
    EXPECT_EQ(Data::TrendFormulas::Income(trend, 1, season, progress, {}, {}, {}),
              huge * huge * std::numeric_limits<uint64_t>::max());
}

TEST(TrendIncome, BoostsInForceFollowTheMode) {
    Data::GameState state;
    // A fresh state has neither the main list nor an event state; both modes must give an empty
    // result instead of failing.
    EXPECT_TRUE(Data::TrendFormulas::BoostsInForce(state, false).empty());
    EXPECT_TRUE(Data::TrendFormulas::BoostsInForce(state, true).empty());
    // One boost in the main list and two in the event list, so the size alone shows which list was
    // chosen.
    state.multiplierIncome.emplace(1);
    state.eventState.emplace();
    state.eventState->MultiplierIncome.resize(2);
    EXPECT_EQ(Data::TrendFormulas::BoostsInForce(state, false).size(), 1u);
    EXPECT_EQ(Data::TrendFormulas::BoostsInForce(state, true).size(), 2u);
}

TEST(IncomePerSecond, RoundsHalfToEven) {
    struct Case {
        BigInt income;
        uint64_t cooldownMs;
        BigInt expected;
    };
    const BigInt big = BigInt(10) * BigInt("1" + std::string(399, '0'));  // 10^400: beyond a double
    // The exact value is income * 1000 / cooldownMs: 5 per 2000 ms is 2.5 and goes down to 2,
    // while 7 gives 3.5 and goes up to 4. In the last row (big + 1) / 3 truncates and leaves two
    // thirds, hence the added 1.
    const Case cases[] = {
        {150, 1000, 150},
        {1, 3000, 0},
        {5, 2000, 2},  // 2.5
        {7, 2000, 4},  // 3.5
        {3, 0, 3000},  // a zero cooldown counts as 1 ms
        {big, 1000, big},
        {big * 2 + 1, 2000, big},                // exactly half: the even neighbour
        {big * 2 + 3, 2000, big + 2},            // exactly half again
        {big * 2 + 2, 6000, (big + 1) / 3 + 1},  // two thirds round up
    };
    for (const Case& c : cases) {
        // Only the first 12 digits go into the trace, since the big values run to about 400.
        SCOPED_TRACE(testing::Message() << c.income.str().substr(0, 12) << " per " << c.cooldownMs << " ms");
        EXPECT_EQ(Data::TrendFormulas::IncomePerSecond(c.income, c.cooldownMs), c.expected);
    }
}

namespace {

// Setup needs a quest manager, but the income tests look at no quest counters, so this one ignores
// each call.
class NoQuests final : public Managers::IQuestsManager {
public:
    void IncreaseQuestCounter(Data::QuestType, const BigInt&, Data::CurrencyType) override {}
};

}  // namespace

TEST(TrendIncome, MemberTakesTheBoostsOfTheServiceMode) {
    const Data::BaseTrend trend = TrendWithEconomy(60, 10, 1);
    const Data::TrendSeason season = TestContent::SeasonTrend(1);
    const Data::TrendSeasonState progress(season);
    Data::GameState state;
    // One boost of 2 in the main list against 3 and 5 in the event list, so each mode has a
    // product of its own: 2 or 15.
    state.multiplierIncome = std::vector<Data::MultiplierIncomeState>{{2, Data::DateTime()}};
    state.eventState.emplace();
    state.eventState->MultiplierIncome = {{3, Data::DateTime()}, {5, Data::DateTime()}};
    const Data::DataManager store = TestContent::Lists().Build();
    NoQuests quests;
    Managers::StateManager service;
    // The service keeps working on this same state object: the reset of eventState below changes
    // the income without another Setup. The state must therefore outlive the service, as the order
    // of declaration ensures.
    service.Setup(state, {}, quests, store, [] {});
    const Data::BaseTrendState card;

    // The last argument switches the boosts on. The base of 10 gives 20 with the main boost, and
    // 10 without; zero followers count as one.
    EXPECT_EQ(trend.Income(1, card, season, progress, {}, {}, service, true), 20);
    EXPECT_EQ(trend.Income(1, card, season, progress, {}, {}, service, false), 10);
    // Now the event list applies instead of the main one, not on top of it: 10 * 3 * 5 = 150.
    service.inEvent = true;
    EXPECT_EQ(trend.Income(1, card, season, progress, {}, {}, service, true), 150);
    // The service is still in event mode, and the main boost of 2 does not step in for the missing
    // event state.
    state.eventState.reset();
    EXPECT_EQ(trend.Income(1, card, season, progress, {}, {}, service, true), 10)
        << "no event state: no boosts";
}
