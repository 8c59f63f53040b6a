// Tests of one trend's economy: follower prices and purchases, milestones, income, cooldown and collection.
#include "economy/TrendAdapter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string_view>
#include <limits>
#include <string>
#include <vector>

#include "EconomyFixture.h"
#include "model/NumbersFormatter.h"

using Data::BigInt;
using EconomyTest::Level;
using EconomyTest::Milestone;
using Game::TrendAdapter;

namespace {

class TrendAdapterTest : public EconomyTest::AdapterFixture {};

// Stays an exact integer for exponents such as 400, where a double has long overflowed.
BigInt Pow10(int exponent) {
    return boost::multiprecision::pow(BigInt(10), exponent);
}

}  // namespace

// With no follower levels the growth is 1.01f. Widened to double that is about 1.0099999905, so
// the second follower costs 100.999999 and not 101. Replacing the constant by a double 1.01 would
// change these prices.
TEST_F(TrendAdapterTest, PricesGrowByTheSinglePrecisionDefaultCoefficient) {
    TrendAdapter& a = Make();
    EXPECT_EQ(a.FollowerCostAt(1), 100.0);
    EXPECT_EQ(a.FollowerCostAt(2), 100.99999904632568);
    EXPECT_EQ(a.FollowerCostAt(3), 102.00999807357789);
    EXPECT_EQ(a.NextFollowersCost(3), 303);  // 303.0099971199036
    // A count of zero or less costs nothing instead of failing.
    EXPECT_EQ(a.NextFollowersCost(0), 0);
    EXPECT_EQ(a.NextFollowersCost(-4), 0);

    // From the current count on: followers 2 and 3.
    progress.FollowersCount = 1;
    EXPECT_EQ(a.NextFollowersCost(2), 203);  // 203.00999711990357
}

// The smallest int is among the indexes because subtracting one from it would overflow.
TEST_F(TrendAdapterTest, IndexesBelowOneArePricedAsTheFirstFollower) {
    TrendAdapter& a = Make();
    for (int index : {0, -1, std::numeric_limits<int>::min()}) {
        SCOPED_TRACE(index);
        EXPECT_EQ(a.FollowerCostAt(index), 100.0);
    }
}

TEST_F(TrendAdapterTest, HugeFollowerCountsArePricedWithoutAHugeCache) {
    // A flat price past the last level stays flat: follower two billion costs what follower 11 does.
    Economy().FollowerLevels = std::vector<Data::FollowerLevel>{Level(1.0f, 10)};
    // Two billion still fits a signed 32-bit index, so this part tests the size of the count
    // without any wrapping.
    progress.FollowersCount = 2'000'000'000;
    TrendAdapter& a = Make();
    EXPECT_EQ(a.FollowerCostAt(2'000'000'001), 100.0);
    EXPECT_EQ(a.NextFollowersCost(3), 300);
    // Counts beyond the 32-bit index wrap as they always have; below 1 they price the first follower.
    progress.FollowersCount = 3'000'000'000u;
    // 3,000,000,000 read as a signed 32-bit number is -1,294,967,296, so both followers asked for
    // have indexes below 1 and cost 100 each.
    EXPECT_EQ(a.NextFollowersCost(2), 200);
}

TEST_F(TrendAdapterTest, FollowerLevelsGiveTheCoefficientOfTheirRange) {
    // Disabled levels count for prices; past the last level its coefficient goes on.
    Economy().FollowerLevels = std::vector<Data::FollowerLevel>{Level(1.5f, 3), Level(2.0f, 5)};
    // The milestone at 3 is disabled, yet the coefficient 1.5 of the level at 3 must still be used
    // for followers 2 and 3.
    trendSeason.FollowerLevelups = {Milestone(3, false), Milestone(5, true)};
    TrendAdapter& a = Make();
    // Entry 0 is a filler, as followers are numbered from 1. Followers 2 and 3 grow by 1.5 to 150
    // and 225, followers 4 and 5 by 2 to 450 and 900, and 6 and 7 keep the factor 2 of the last
    // level.
    const std::vector<double> expected = {0, 100, 150, 225, 450, 900, 1800, 3600};
    for (int i = 1; i < static_cast<int>(expected.size()); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(a.FollowerCostAt(i), expected[static_cast<std::size_t>(i)]);
    }
    // Index 0 lies in no level's range and gets the default, although the first level reaches up
    // to 3.
    EXPECT_EQ(a.FollowerCoefficientForIndex(0), 1.01f);
    EXPECT_EQ(a.FollowerCoefficientForIndex(4), 2.0f);
}

TEST_F(TrendAdapterTest, PricesEqualTheIterativeProductAtEveryIndex) {
    // Up to the last level each price is the product itself; past it the geometric series agrees with the
    // product to its rounding, and so do the sums of a purchase.
    Economy().FollowerLevels = std::vector<Data::FollowerLevel>{Level(1.02f, 100), Level(1.001f, 1000), Level(1.0001f, 40000)};
    TrendAdapter& a = Make();
    constexpr int kLast = 90000;
    // Entry 0 stays unused, and the 300 entries past `kLast` leave room for the largest purchase
    // tried below.
    std::vector<double> reference(kLast + 301);
    reference[1] = 100;
    for (int i = 2; i < static_cast<int>(reference.size()); ++i)
        reference[static_cast<std::size_t>(i)] =
            reference[static_cast<std::size_t>(i - 1)] * static_cast<double>(a.FollowerCoefficientForIndex(i));
    // The largest relative error past follower 40000. The walk below takes each index between
    // 41000 and 39000, around the last level where the way of pricing changes, and each seventh
    // one elsewhere to save time.
    double worst = 0;
    // Asked out of order, far past the last level first.
    for (int index = kLast; index >= 1; index -= (index > 41000 || index < 39000) ? 7 : 1) {
        const double expected = reference[static_cast<std::size_t>(index)];
        // Up to the last level the doubles must match bit for bit, so the adapter has to multiply
        // in the same order and with the same widened floats as the reference.
        if (index <= 40000) {
            ASSERT_EQ(a.FollowerCostAt(index), expected) << index;
        } else {
            worst = std::max(worst, std::fabs(a.FollowerCostAt(index) / expected - 1));
        }
    }
    EXPECT_LT(worst, 1e-12);

    // The starts lie on both sides of the last level. From 39990, ten followers end exactly on
    // 40000 while 299 run past it; from 65432 the whole purchase is past it.
    for (uint64_t followers : {0u, 999u, 39990u, 39999u, 40000u, 40001u, 65432u}) {
        progress.FollowersCount = followers;
        for (int count : {1, 2, 10, 299, 300}) {
            double sum = 0;
            // The first follower bought is the one after those already owned, so `k` starts at 1.
            for (int k = 1; k <= count; ++k) sum += reference[followers + static_cast<std::size_t>(k)];
            const double got = a.NextFollowersCost(count).convert_to<double>();
            // The 1 allows for a sum so close to a half that a tiny error rounds it the other way;
            // the second term allows for the relative error of the series.
            EXPECT_LE(std::fabs(got - std::nearbyint(sum)), 1 + sum * 1e-12) << followers << " " << count;
            // Purchases that end at or before the last level use no series, so their totals must
            // be exact.
            if (followers + static_cast<uint64_t>(count) <= 40000) {
                EXPECT_EQ(a.NextFollowersCost(count), BigInt(std::nearbyint(sum))) << followers << " " << count;
            }
        }
    }
}

// The whole sum is rounded once, not each price. Base 3 shows it: 3 + 4.5 = 7.5 gives 8, while
// rounding 4.5 to 4 first would give 7.
TEST_F(TrendAdapterTest, SumsRoundHalfToEven) {
    struct Case {
        int base;
        uint64_t followers;
        int count;
        BigInt expected;
    };
    // 1.5 is exact in binary, so the halves in the cases below are real ties and not values
    // slightly beside one.
    Economy().FollowerLevels = std::vector<Data::FollowerLevel>{Level(1.5f, 10)};
    const std::vector<Case> cases = {
        {1, 0, 2, 2},  // 1 + 1.5 = 2.5
        {1, 0, 3, 5},  // 4.75
        {3, 0, 2, 8},  // 3 + 4.5 = 7.5
        {1, 1, 1, 2},  // 1.5
        {1, 2, 1, 2},  // 2.25
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.base * 100 + c.count);
        Economy().BaseFollowerCost = c.base;
        progress.FollowersCount = c.followers;
        EXPECT_EQ(Make().NextFollowersCost(c.count), c.expected);
    }
}

TEST_F(TrendAdapterTest, PricesBeyondTheDoubleRangeAreUnaffordable) {
    // 10^300 fits a double, but the next price, about 10^310, is beyond its limit of about 1.8 *
    // 10^308 and becomes infinity.
    Economy().BaseFollowerCost = BigInt("1" + std::string(300, '0'));
    Economy().FollowerLevels = std::vector<Data::FollowerLevel>{Level(1e10f, 5)};
    TrendAdapter& a = Make();
    const BigInt fortune = Pow10(400);

    EXPECT_TRUE(std::isinf(a.FollowerCostAt(2)));
    EXPECT_TRUE(std::isinf(a.FollowerCostAt(100000)));
    // The price has passed through a double, so it equals the nearest double to 10^300 and not the
    // decimal number itself.
    EXPECT_EQ(a.NextFollowersCost(1), BigInt(Economy().BaseFollowerCost.convert_to<double>()));
    // An infinite sum cannot become a `BigInt`, so a fixed price stands for it.
    EXPECT_EQ(a.NextFollowersCost(2), TrendAdapter::kUnaffordablePrice());
    EXPECT_EQ(Data::NumbersFormatter::Format(a.NextFollowersCost(2)), "999.99ZZZ");
    // Only the finite first follower can be bought, whatever the balance.
    EXPECT_EQ(a.maxFollowersForMoney(fortune), 1u);
    EXPECT_TRUE(a.CanAffordFollowers(1, fortune));
    // The refusal must come from the price being infinite, however large the balance is.
    EXPECT_FALSE(a.CanAffordFollowers(2, fortune));

    // With one follower owned the next is number 2, the first with an infinite price.
    progress.FollowersCount = 1;
    EXPECT_EQ(a.maxFollowersForMoney(fortune), 0u);
    EXPECT_FALSE(a.CanAffordFollowers(1, fortune));

    // A base price that is already too large for a double.
    Economy().BaseFollowerCost = Pow10(400);
    progress.FollowersCount = 0;
    // A new adapter is built for the new base price; `a` is gone from here on.
    TrendAdapter& b = Make();
    EXPECT_TRUE(std::isinf(b.FollowerCostAt(1)));
    EXPECT_EQ(b.maxFollowersForMoney(Pow10(500)), 0u);
}

TEST_F(TrendAdapterTest, PricesBeyondSixtyFourBitsCompareExactlyWithTheBalance) {
    // 10^20 is a double exactly: a balance one below it cannot pay, the exact balance can.
    Economy().BaseFollowerCost = Pow10(20);
    // A flat price makes three followers cost exactly 3 * 10^20.
    Economy().FollowerLevels = std::vector<Data::FollowerLevel>{Level(1.0f, 10)};
    TrendAdapter& a = Make();
    EXPECT_EQ(a.NextFollowersCost(1), Pow10(20));
    EXPECT_TRUE(a.CanAffordFollowers(1, Pow10(20)));
    // The comparison has to be made in whole numbers: as a double, 10^20 - 1 rounds up to 10^20
    // and would seem enough.
    EXPECT_FALSE(a.CanAffordFollowers(1, Pow10(20) - 1));
    EXPECT_EQ(a.maxFollowersForMoney(3 * Pow10(20)), 3u);
    EXPECT_EQ(a.maxFollowersForMoney(3 * Pow10(20) - 1), 1u);  // the bracket [1, 3] never tries 2
    EXPECT_EQ(a.maxFollowersForMoney(Pow10(20) - 1), 0u);
}

TEST_F(TrendAdapterTest, AffordableCountStopsAtTheNextEnabledMilestone) {
    Economy().BaseFollowerCost = 1;
    // With a base of 1 and flat levels, the money given is also the number of followers it could
    // buy, so a smaller result comes from a bound or from the search.
    Economy().FollowerLevels = std::vector<Data::FollowerLevel>{Level(1.0f, 20), Level(1.0f, 35), Level(1.0f, 60)};
    trendSeason.FollowerLevelups = {Milestone(20), Milestone(35, false), Milestone(60)};
    progress.FollowersCount = 35;  // the disabled milestone at 35 does not bound the purchase
    TrendAdapter& a = Make();
    // 40 would pay for 40 followers, but the milestone at 60 is only 25 away from 35.
    EXPECT_EQ(a.maxFollowersForMoney(40), 25u);  // every follower costs 1
    EXPECT_EQ(a.maxFollowersForMoney(10), 10u);
    EXPECT_EQ(a.maxFollowersForMoney(0), 0u);

    progress.FollowersCount = 60;  // past the last enabled milestone
    // With no enabled milestone ahead, one purchase is bounded by 300 followers.
    EXPECT_EQ(a.maxFollowersForMoney(1000), 300u);
    EXPECT_EQ(a.maxFollowersForMoney(299), 298u);  // the bracket [298, 300] never tries 299
}

TEST_F(TrendAdapterTest, BisectionMayBuyOneFewerThanAffordable) {
    TrendAdapter& a = Make();
    // Five, six and seven followers cost 510, 615 and 721 here.
    const BigInt sixFollowers = a.NextFollowersCost(6);
    ASSERT_LT(sixFollowers, a.NextFollowersCost(7));
    // Five can be paid and seven cannot. The search ends with the lower bound without pricing six,
    // although the money is exactly its price.
    EXPECT_EQ(a.findFollowersBetween(5, 7, sixFollowers), 5u);
    EXPECT_EQ(a.findFollowersBetween(5, 7, a.NextFollowersCost(7)), 7u);
    // If even the lower bound is too dear the answer is 0, not the bound.
    EXPECT_EQ(a.findFollowersBetween(5, 7, a.NextFollowersCost(5) - 1), 0u);
    // With money below one follower's price nothing is affordable.
    EXPECT_EQ(a.maxFollowersForMoney(99), 0u);
    EXPECT_EQ(a.maxFollowersForMoney(100), 1u);
}

TEST_F(TrendAdapterTest, BuyingOntoAMilestoneRaisesItOnceBeforeTheCountChanges) {
    Economy().BaseFollowerCost = 1;
    Economy().FollowerLevels = std::vector<Data::FollowerLevel>{Level(1.0f, 10), Level(1.0f, 20)};
    // The milestone at 10 triples income and halves the cooldown; the one at 20 multiplies income
    // by five.
    trendSeason.FollowerLevelups = {Milestone(10, true, 3, 2), Milestone(20, true, 5)};
    progress.FollowersCount = 1;
    TrendAdapter& a = Make();
    std::vector<uint32_t> raised;
    a.onLevelup = [&](const Data::TrendSeasonFollowersLevelup& milestone) {
        // A handler that reads the progress still sees the count from before the purchase, here 1
        // and not 10.
        EXPECT_EQ(progress.FollowersCount, 1u);
        raised.push_back(milestone.FollowersCount);
    };
    const int cooldownBefore = a.GetCooldown();

    EXPECT_EQ(a.BuyFollowers(9), 9);
    EXPECT_EQ(raised, std::vector<uint32_t>{10});
    EXPECT_EQ(progress.FollowersCount, 10u);
    // The money multiplier counts from the milestone on, the speed multiplier one follower later.
    EXPECT_EQ(a.TotalIncome(), 5 * 10 * 3);
    // Ten followers have reached the milestone but not passed it, so the speed multiplier does not
    // apply until the eleventh.
    EXPECT_EQ(a.GetCooldown(), cooldownBefore);
    a.BuyFollowers(1);
    EXPECT_EQ(a.GetCooldown(), cooldownBefore / 2);

    // Passing a milestone without landing on it raises nothing, yet its multipliers apply.
    progress.FollowersCount = 16;
    raised.clear();
    // The handler is replaced because the first one expects a count of 1, which no longer holds.
    a.onLevelup = [&](const Data::TrendSeasonFollowersLevelup& m) { raised.push_back(m.FollowersCount); };
    // 16 + 10 = 26 jumps over the milestone at 20. A caller that counts on `onLevelup` hears
    // nothing of it.
    a.BuyFollowers(10);
    EXPECT_TRUE(raised.empty());
    EXPECT_EQ(progress.FollowersCount, 26u);
    EXPECT_EQ(a.TotalIncome(), 5 * 26 * 3 * 5);

    // Zero and negative counts buy nothing and report 0, so they cannot be used to take followers
    // away.
    EXPECT_EQ(a.BuyFollowers(0), 0);
    EXPECT_EQ(a.BuyFollowers(-3), 0);
    EXPECT_EQ(progress.FollowersCount, 26u);
}

TEST_F(TrendAdapterTest, FollowerLevelLookUps) {
    Economy().FollowerLevels = std::vector<Data::FollowerLevel>{Level(1.1f, 10), Level(1.2f, 20), Level(1.3f, 30)};
    trendSeason.FollowerLevelups = {Milestone(10), Milestone(20, false), Milestone(30)};
    TrendAdapter& a = Make();
    struct Case {
        // Without ranges the current level is the next one strictly above the index; with ranges
        // an index that sits on a level gives that level. At 10 with disabled levels left out this
        // is 30 without ranges, as 20 is skipped, and 10 with them. Past the last level, as at 35,
        // the last one is returned.
        int index;
        bool includeDisabled;
        bool includeRanges;
        int current;   // FollowersCount of CurrentFollowerLevel, 0 for none
        // The nearest level at or below the index: index 20 gives 20 when disabled levels count
        // and 10 when they do not.
        int previous;  // of PreviousFollowerLevel
    };
    const std::vector<Case> cases = {
        {0, false, false, 10, 0},   {10, false, false, 30, 10}, {10, false, true, 10, 10},
        {15, true, false, 20, 10},  {20, true, true, 20, 20},   {20, false, false, 30, 10},
        {35, false, false, 30, 30}, {35, true, true, 30, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index * 100 + c.includeDisabled * 10 + c.includeRanges);
        const Data::FollowerLevel* current =
            a.CurrentFollowerLevel(c.index, c.includeDisabled, c.includeRanges);
        const Data::FollowerLevel* previous = a.PreviousFollowerLevel(c.index, c.includeDisabled);
        // No level in the table has a count of 0, so 0 can stand for a null result.
        EXPECT_EQ(current ? static_cast<int>(current->FollowersCount) : 0, c.current);
        EXPECT_EQ(previous ? static_cast<int>(previous->FollowersCount) : 0, c.previous);
    }

    // No enabled level at all: none, and purchases are bounded by 300 without milestones.
    trendSeason.FollowerLevelups.clear();
    TrendAdapter& b = Make();
    EXPECT_EQ(b.CurrentFollowerLevel(5, false, true), nullptr);
    EXPECT_EQ(b.PreviousFollowerLevel(5, false), nullptr);
    // A level without any milestone is treated like a disabled one: it is found when disabled
    // levels are asked for, and otherwise skipped.
    EXPECT_NE(b.CurrentFollowerLevel(5, true, true), nullptr);
}

TEST_F(TrendAdapterTest, IncomeMultipliesLevelMilestonesBoostsAndWorkingGirls) {
    (*trend.levelups)[0].moneyMultiplier = 2;
    // At 25 followers just the first of these counts: the second is disabled and the third is not
    // reached. Their multipliers differ, so a wrong one shows in the product.
    trendSeason.FollowerLevelups = {Milestone(10, true, 3), Milestone(20, false, 100),
                                    Milestone(50, true, 7)};
    girls = {EconomyTest::MakeGirl(7), EconomyTest::MakeGirl(8), EconomyTest::MakeGirl(9),
             EconomyTest::MakeGirl(10)};
    // Each girl multiplies by her own id, so the product tells who worked: 7 * 9 = 63 means that
    // girls 8 and 10 were left out.
    for (Data::BaseGirl& girl : girls) girl.levelups[0].moneyMultiplier = girl.id;
    girls[2].affectsAllTrends = true;  // girl 9 works every trend; girl 8 is not listed; girl 10 is not owned
    trend.GirlIds = {7, 10};
    girlStates = {EconomyTest::Owned(7), EconomyTest::Owned(8), EconomyTest::Owned(9),
                  EconomyTest::Owned(10, 0)};
    state.multiplierIncome = {{2, Data::DateTime::Now().AddHours(1)},
                              {3, Data::DateTime::Now().AddHours(-1)}};
    progress.FollowersCount = 0;
    TrendAdapter& a = Make();

    // No followers count as one; an expired boost still listed still counts.
    EXPECT_EQ(a.TotalIncome(), BigInt(5) * 1 * 2 * 2 * 3 * 7 * 9);
    progress.FollowersCount = 25;
    EXPECT_EQ(a.TotalIncome(), BigInt(5) * 25 * 2 * 3 * 2 * 3 * 7 * 9);
    // The trend's level and the working girls give 2 * 63 = 126. The milestone's 3 and the boosts
    // are not part of this figure, though `TotalIncome` includes them.
    EXPECT_EQ(a.IncomeMultiplier(), 2 * 7 * 9);

    // In an event only the event's boosts count.
    state.eventState.emplace();
    state.eventState->MultiplierIncome = {{4, Data::DateTime::Now()}};
    // The flag is read when income is asked for, so the adapter built before the event follows it.
    // The player's boosts of 2 and 3 give way to the event's 4.
    stateManager.inEvent = true;
    EXPECT_EQ(a.TotalIncome(), BigInt(5) * 25 * 2 * 3 * 4 * 7 * 9);
}

TEST_F(TrendAdapterTest, CooldownDividesInThirtyTwoBitsAndNeverDropsBelowOne) {
    struct Case {
        const char* name;
        uint64_t baseSeconds;
        std::vector<Data::TrendSeasonFollowersLevelup> milestones;
        uint64_t followers;
        // Divides the cooldown by ten, whatever the name suggests: 5 s become 500 ms.
        bool doubleSpeed;
        // Also decides whether `levelSpeed` counts. With 0 here a level speed of 3 leaves 60000
        // ms; with 1 it gives 20000.
        int levelMoney;
        int levelSpeed;
        int girlSpeed;
        // In milliseconds. Each division drops its fraction: 100000 goes to 50000, 7142, 714 and
        // 238 in the case with everything. The result is held between 1 and the largest 32-bit
        // int.
        int expected;
    };
    const std::vector<Case> cases = {
        {"plain", 60, {}, 1, false, 0, 0, 0, 60000},
        {"two x2 milestones passed",
         10,
         {Milestone(5, true, 0, 2), Milestone(10, true, 0, 2)},
         11,
         false,
         0,
         0,
         0,
         2500},
        {"landing on a milestone is not enough",
         10,
         {Milestone(5, true, 0, 2), Milestone(10, true, 0, 2)},
         10,
         false,
         0,
         0,
         0,
         5000},
        {"disabled and x1 milestones",
         10,
         {Milestone(5, false, 0, 2), Milestone(6, true, 0, 1)},
         11,
         false,
         0,
         0,
         0,
         10000},
        {"7 s with x2", 7, {Milestone(5, true, 0, 2)}, 6, false, 0, 0, 0, 3500},
        {"7 s with x3", 7, {Milestone(5, true, 0, 3)}, 6, false, 0, 0, 0, 2333},
        {"advert speed-up", 5, {}, 1, true, 0, 0, 0, 500},
        {"no base cooldown", 0, {}, 1, false, 0, 0, 0, 1},
        {"level speed without money multiplier", 60, {}, 1, false, 0, 3, 0, 60000},
        {"level speed with money multiplier", 60, {}, 1, false, 1, 3, 0, 20000},
        {"level money multiplier without speed", 60, {}, 1, false, 2, 0, 0, 60000},
        {"girl speed", 60, {}, 1, false, 0, 0, 4, 15000},
        {"everything", 100, {Milestone(1, true, 0, 2)}, 2, true, 1, 3, 7, 238},  // /2 /7 /10 /3
        {"longer than 32 bits of milliseconds",
         1ull << 40,
         {},
         1,
         false,
         0,
         0,
         0,
         std::numeric_limits<int32_t>::max()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case sets all the inputs again, so nothing of the case before remains.
        Economy().BaseCooldown = c.baseSeconds;
        trendSeason.FollowerLevelups = c.milestones;
        progress.FollowersCount = c.followers;
        progress.DoubleSpeed = c.doubleSpeed;
        (*trend.levelups)[0].moneyMultiplier = c.levelMoney;
        (*trend.levelups)[0].speedMultiplier = c.levelSpeed;
        girls[0].levelups[0].speedMultiplier = c.girlSpeed;
        EXPECT_EQ(Make().GetCooldown(), c.expected);
    }
}

TEST_F(TrendAdapterTest, ATrendWithoutEconomyForItsRarityEarnsNothingAndSellsNothing) {
    // The fixture's trend has a Common economy and no other, so the season's rarity finds no
    // settings.
    trendSeason.SeasonRareness = Data::Rareness::Epic;
    progress.IsActivated = progress.IsAutomated = true;
    // An hour of waiting would show as income if the missing economy were not noticed.
    progress.LastIcome = Data::DateTime::Now().AddHours(-1);
    TrendAdapter& a = Make();
    // The floor of 1 ms is for trends that have an economy. Here the cooldown is 0, so code that
    // divides by it must check first.
    EXPECT_EQ(a.GetCooldown(), 0);
    EXPECT_EQ(a.IncomeCount(), 0);
    EXPECT_EQ(a.TotalIncome(), 0);
    EXPECT_EQ(a.getIncome(true), 0);
    EXPECT_EQ(a.CooldowMultiplier(), 1);
    EXPECT_EQ(a.maxFollowersForMoney(Pow10(100)), 0u);
    EXPECT_EQ(a.IncomeProgress(Data::DateTime::Now()), 0.0f) << "a cooldown of 0 is no progress, not NaN";
}

TEST_F(TrendAdapterTest, IncomeProgressIsThePartOfThePeriodThatPassed) {
    progress.IsActivated = true;
    const Data::DateTime now = Data::DateTime::Now();
    progress.LastIcome = now.AddSeconds(-15);
    TrendAdapter& a = Make();  // a 60 s period
    EXPECT_FLOAT_EQ(a.IncomeProgress(now), 0.25f);
    // 105 s later, 120 s have passed since the last income. The result is not cut off at 1.
    EXPECT_FLOAT_EQ(a.IncomeProgress(now.AddSeconds(105)), 2.0f) << "waiting to be collected";
}

TEST_F(TrendAdapterTest, CollectingByHandPaysOnePeriodHoweverLongItWaited) {
    progress.IsActivated = true;
    progress.FollowersCount = 1;
    TrendAdapter& a = Make();
    progress.LastIcome = Data::DateTime::Now();
    // 690 s hold 11 whole periods of 60 s; the half period left over does not count.
    clock->Advance(60 * 11 + 30);  // ten periods after the first was ready
    EXPECT_EQ(a.IncomeCount(), 11);
    // Without automation the ten further periods are given up: one period pays 5, and the waiting
    // starts again from now.
    EXPECT_EQ(a.getIncome(false), 5);
    EXPECT_EQ(progress.LastIcome, Data::DateTime::Now());
    EXPECT_FALSE(a.lasIncomeAutomated);
    EXPECT_EQ(a.IncomeCount(), 0);
}

TEST_F(TrendAdapterTest, AutomatedCollectionPaysWholePeriodsCappedAtFourHours) {
    struct Case {
        double awaySeconds;
        // The four-hour cap applies when this is true. With false, ten hours pay all 600 periods.
        bool minimize;
        int64_t periods;
    };
    const std::vector<Case> cases = {
        {150, true, 2},         // the remaining 30 s are lost
        {5 * 3600, true, 240},  // 14,400,000 / 60,000
        {4 * 3600 + 59, true, 240},
        {10 * 3600, false, 600},  // a collection by hand is not capped
        {59.999, true, 0},
    };
    progress.IsActivated = progress.IsAutomated = true;
    progress.FollowersCount = 1;
    // One adapter serves all the cases, as it reads the last income from the progress record at
    // each call.
    TrendAdapter& a = Make();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.awaySeconds);
        progress.LastIcome = Data::DateTime::Now();
        clock->Advance(c.awaySeconds);
        EXPECT_EQ(a.getIncome(c.minimize), 5 * c.periods);
        // The time moves on even when no period was paid, so after 59.999 s the time waited is
        // lost as well.
        EXPECT_EQ(progress.LastIcome, Data::DateTime::Now());
        EXPECT_TRUE(a.lasIncomeAutomated);
    }
}

TEST_F(TrendAdapterTest, ALastIncomeInTheFuturePaysNoPeriods) {
    progress.IsActivated = progress.IsAutomated = true;
    progress.FollowersCount = 1;
    progress.LastIcome = Data::DateTime::Now().AddHours(3);  // the device clock was set back
    TrendAdapter& a = Make();
    // The negative time counts as no periods, so it takes nothing from the player.
    EXPECT_EQ(a.IncomeCount(), 0);
    EXPECT_EQ(a.getIncome(true), 0);
    // Collecting brings the last income back to the present. Otherwise the trend would earn
    // nothing until the clock had caught up the three hours.
    EXPECT_EQ(progress.LastIcome, Data::DateTime::Now());
}

TEST_F(TrendAdapterTest, ActivationNeedsTheGirlAndTheMoneyAndResetsFollowers) {
    // Neither a level nor a card, so the girl counts as not owned although her record exists.
    girlStates[0] = EconomyTest::Owned(7, 0);
    progress.FollowersCount = 40;
    TrendAdapter& a = Make();
    EXPECT_FALSE(a.CanBeActivated(1000));
    // A refused activation returns 0 and leaves the progress as it was, including the 40
    // followers.
    EXPECT_EQ(a.Activate(1000), 0);
    EXPECT_FALSE(progress.IsActivated);
    EXPECT_EQ(progress.FollowersCount, 40u);

    girlStates[0].DuplicatesCount = 1;  // a card without a level still owns the girl
    EXPECT_FALSE(a.CanBeActivated(49));
    EXPECT_TRUE(a.CanBeActivated(50));
    // Moves the time on, so that the dates checked below must have been written by the activation
    // itself.
    clock->Advance(90);
    // The return value is the price of the activation, not the money left.
    EXPECT_EQ(a.Activate(50), 50);
    EXPECT_TRUE(progress.IsActivated);
    // Starting a trend sets its followers to 1, whatever the record held before.
    EXPECT_EQ(progress.FollowersCount, 1u);
    EXPECT_EQ(progress.ActivationDate, Data::DateTime::Now());
    EXPECT_EQ(progress.LastIcome, Data::DateTime::Now());

    // The trend girl is not among the girl states: never startable.
    trendSeason.GirlIdToActivate = 99;
    EXPECT_FALSE(Make().CanBeActivated(1000));
}

TEST_F(TrendAdapterTest, AutomationNeedsTheSeasonTheMoneyAndTheGirlLevel) {
    progress.LastIcome = Data::DateTime::Now().AddHours(-1);
    const Data::DateTime lastIncome = progress.LastIcome;
    TrendAdapter& a = Make();
    // The money is enough here; the girl's level alone stands in the way. The steps below change
    // one condition at a time, so each refusal has a single cause.
    EXPECT_FALSE(a.CanBeAutomated(500));  // girl level 1 of 2
    girlStates[0].Level = 2;
    EXPECT_FALSE(a.CanBeAutomated(499));
    trendSeason.CanBeAutomated = false;
    EXPECT_FALSE(a.CanBeAutomated(500));
    EXPECT_EQ(a.Automate(500), 0);
    EXPECT_FALSE(progress.IsAutomated);
    trendSeason.CanBeAutomated = true;

    // Whether the trend was started is not tested; the last income stays.
    EXPECT_EQ(a.Automate(500), 500);
    EXPECT_TRUE(progress.IsAutomated);
    EXPECT_EQ(progress.LastIcome, lastIncome);
    // As the last income was kept, the hour before the automation is waiting to be paid: 3600 s /
    // 60 s = 60 periods.
    EXPECT_EQ(a.IncomeCount(), 60);
}

TEST_F(TrendAdapterTest, CooldownMultiplierOfWorkingGirls) {
    // Entry 1 is the level-up of level 2, which the girl is given on the next line.
    girls[0].levelups[1].speedMultiplier = 3;
    girlStates[0].Level = 2;
    EXPECT_EQ(Make().CooldowMultiplier(), 3);
    // Uses the adapter that `Make()` has just stored: 60000 / 3 = 20000.
    EXPECT_EQ(adapter->GetCooldown(), 20000);
}

TEST_F(TrendAdapterTest, ItIsStaleOnceAnythingItHoldsByAddressMovesOn) {
    TrendAdapter& plain = Make();
    state.hardCurrency = 40;
    state.seasonState.dollars = 9;
    EXPECT_FALSE(plain.IsStale()) << "balances change in place";
    // An event that starts later takes nothing away from an adapter built without one, so it stays
    // usable.
    state.eventState.emplace();
    EXPECT_FALSE(plain.IsStale()) << "it was built on no event state";

    // Each of these frees or moves what an adapter built over the event holds.
    struct Case {
        const char* name;
        std::function<void()> change;
        std::string_view reason;
    };
    // Stands for the records of whoever builds the adapter. `Bump()` announces that addresses into
    // them may no longer hold.
    Data::Generation records;
    const std::vector<Case> cases = {
        {"the event ends", [&] { state.eventState.reset(); }, "the event state"},
        {"the server's copy replaces the state", [&] { state = Data::GameState(); }, "the player state"},
        {"a new season state", [&] { state.seasonState = Data::SeasonState(); }, "the season state"},
        {"card states were added", [&] { state.generation.Bump(); }, "the player state"},
        {"records the builder named", [&] { records.Bump(); }, "the event's records"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Earlier cases end the event or replace the whole state, so each case needs a fresh event
        // state, set before the adapter is built over it.
        state.eventState.emplace();
        TrendAdapter& built = Make();
        // The text given here comes back from `StaleReason()` when these records move on.
        built.Borrow(records, "the event's records");
        // The adapter must be current before the change; otherwise the checks after it would prove
        // nothing.
        ASSERT_FALSE(built.IsStale());
        ASSERT_TRUE(built.StaleReason().empty());
        c.change();
        EXPECT_TRUE(built.IsStale());
        // Replacing the whole state also replaces its event and season parts, and the reason must
        // then name the player state and not one of the parts.
        EXPECT_EQ(built.StaleReason(), c.reason);
    }

}
