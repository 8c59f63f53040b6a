// Cost of the trend economy: the tick's work for 40 automated trends, and follower price queries.
#include <benchmark/benchmark.h>

#include <memory>
#include <optional>
#include <vector>

#include "game/TrendAdapter.h"
#include "game/TrendEconomy.h"
#include "model/content/StoreSettings.h"
#include "model/service/StateManager.h"
#include "model/store/DataManager.h"
#include "platform/core/Clock.h"

namespace {

constexpr int kTrends = 40;

class NoQuests final : public Managers::IQuestsManager {
public:
    void IncreaseQuestCounter(Data::QuestType, const Data::BigInt&, Data::CurrencyType) override {}
};

Data::BaseTrend MakeTrend(int id, uint64_t cooldownSeconds) {
    Data::BaseTrend trend;
    trend.id = id;
    trend.GirlIds = {7};
    trend.levelups.resize(5);
    trend.levelups[0].moneyMultiplier = 2;
    Data::RareTrendSettings economy(Data::Rareness::Common);
    economy.BaseIncome = 1000 + id;
    economy.BaseFollowerCost = 100;
    economy.BaseCooldown = cooldownSeconds;
    for (uint32_t count : {25u, 50u, 100u, 250u, 500u, 1000u}) {
        Data::FollowerLevel level;
        level.Coefficient = 1.01f;
        level.FollowersCount = count;
        economy.FollowerLevels.push_back(level);
    }
    trend.RareTrendSettings.push_back(economy);
    return trend;
}

Data::TrendSeason MakeSeasonTrend(int id, bool milestones) {
    Data::TrendSeason trendSeason;
    trendSeason.trendId = id;
    trendSeason.GirlIdToActivate = 7;
    trendSeason.CanBeAutomated = true;
    if (milestones) {
        for (uint32_t count : {25u, 50u, 100u, 250u, 500u, 1000u}) {
            Data::TrendSeasonFollowersLevelup milestone(count);
            milestone.Enabled = true;
            milestone.MoneyMultiplier = 2;
            milestone.SpeedMultiplier = 2;
            trendSeason.FollowerLevelups.push_back(milestone);
        }
    }
    return trendSeason;
}

// A season of 40 started, automated trends with milestones, one girl working them, and a bound state service.
struct World {
    explicit World(uint64_t cooldownSeconds, bool spedUp) {
        for (int id = 1; id <= kTrends; ++id) {
            trends.push_back(MakeTrend(id, cooldownSeconds));
            seasonTrends.push_back(MakeSeasonTrend(id, true));
            progress.emplace_back(seasonTrends.back());
            cards.push_back(Data::BaseTrendState(trends.back()));
            cards.back().Level = 1;
        }
        Data::BaseGirl girl;
        girl.id = 7;
        girl.levelups.resize(3);
        girl.levelups[0].moneyMultiplier = 3;
        girl.levelups[0].speedMultiplier = 2;
        girls.push_back(girl);
        girlStates.push_back(Data::BaseGirlState(girl));
        girlStates[0].Level = 1;
        state.multiplierIncome = {{2, Data::DateTime::Now().AddDays(30)}};
        stateManager.Setup(state, {}, quests, content, [] {});
        for (int i = 0; i < kTrends; ++i) {
            adapters.push_back(std::make_unique<Game::TrendAdapter>(trends[i], seasonTrends[i], progress[i],
                                                                    cards[i], girls, girlStates, state,
                                                                    stateManager, nullptr));
            adapters.back()->Activate(0);
            adapters.back()->Automate(0);
            progress[i].FollowersCount = 30 + 20 * static_cast<uint64_t>(i);
            progress[i].DoubleSpeed = spedUp;
            progress[i].SpeedupEnd = Data::DateTime::Now().AddDays(30);
        }
    }

    Engine::ScopedClock clock;
    std::vector<Data::BaseTrend> trends;
    std::vector<Data::TrendSeason> seasonTrends;
    std::vector<Data::TrendSeasonState> progress;
    std::vector<Data::BaseTrendState> cards;
    std::vector<Data::BaseGirl> girls;
    std::vector<Data::BaseGirlState> girlStates;
    Data::GameState state;
    Data::DataManager content{{}, {}, {}, {}, {}, {},           {},           {},
                              {}, {}, {}, {}, {}, std::nullopt, std::nullopt, std::nullopt};
    NoQuests quests;
    Managers::StateManager stateManager;
    Game::TrendAdapterList adapters;
};

// The economy steps of one 0.1 s tick: read now, the per-trend timers, then the automated income.
void RunTicks(benchmark::State& bench, World& world) {
    Data::StoreSettings store;
    store.CanBuyFollowersForAds = true;
    store.AdvFollowersCooldown = 600;
    for (auto _ : bench) {
        world.clock->Advance(0.1);
        const Data::DateTime now = Data::DateTime::Now();
        Game::UpdateTrendTimers(world.adapters, store, 2, now);
        benchmark::DoNotOptimize(Game::PayAutomatedIncome(world.adapters, world.stateManager, now));
    }
}

// Every trend's period has passed at every tick: 40 incomes computed and paid per tick.
void BM_TickFortyTrendsPaying(benchmark::State& bench) {
    World world(1, true);  // 1 s sped up to 100 ms
    RunTicks(bench, world);
}
BENCHMARK(BM_TickFortyTrendsPaying);

// The usual tick: 40 automated trends, none of them due.
void BM_TickFortyTrendsWaiting(benchmark::State& bench) {
    World world(3600, false);
    RunTicks(bench, world);
}
BENCHMARK(BM_TickFortyTrendsWaiting);

// One trend without milestones (purchases bounded by 300) at a given follower count.
struct PricedTrend {
    explicit PricedTrend(uint64_t followers) : trend(MakeTrend(1, 60)), season(MakeSeasonTrend(1, false)) {
        progress.FollowersCount = followers;
        adapter = std::make_unique<Game::TrendAdapter>(
            trend, season, progress, cards, std::span<const Data::BaseGirl>(),
            std::span<Data::BaseGirlState>(), state, stateManager, nullptr);
    }

    Data::BaseTrend trend;
    Data::TrendSeason season;
    Data::TrendSeasonState progress;
    Data::BaseTrendState cards;
    Data::GameState state;
    Managers::StateManager stateManager;
    std::unique_ptr<Game::TrendAdapter> adapter;
};

constexpr int kMaxCount = 0;  // stands for "as many as the money buys"

// Price of the next n followers (or the affordable count) at a follower count, after a first query.
void BM_PriceQuery(benchmark::State& bench) {
    PricedTrend priced(static_cast<uint64_t>(bench.range(0)));
    const int count = static_cast<int>(bench.range(1));
    Game::TrendAdapter& adapter = *priced.adapter;
    const Data::BigInt money = adapter.NextFollowersCost(250);
    benchmark::DoNotOptimize(count == kMaxCount ? Data::BigInt(adapter.maxFollowersForMoney(money))
                                                : adapter.NextFollowersCost(count));
    for (auto _ : bench) {
        if (count == kMaxCount) {
            benchmark::DoNotOptimize(adapter.maxFollowersForMoney(money));
        } else {
            benchmark::DoNotOptimize(adapter.NextFollowersCost(count));
        }
    }
}
BENCHMARK(BM_PriceQuery)
    ->ArgNames({"followers", "count"})
    ->ArgsProduct({{10, 1000, 50000}, {1, 10, 100, kMaxCount}});

// The same right after a purchase: the follower count changed, so the running sums start again.
void BM_PriceQueryAfterPurchase(benchmark::State& bench) {
    const auto followers = static_cast<uint64_t>(bench.range(0));
    PricedTrend priced(followers);
    const int count = static_cast<int>(bench.range(1));
    Game::TrendAdapter& adapter = *priced.adapter;
    const Data::BigInt money = adapter.NextFollowersCost(250);
    adapter.NextFollowersCost(400);  // the prices themselves are known from here on
    uint64_t step = 0;
    for (auto _ : bench) {
        priced.progress.FollowersCount = followers + (++step & 1);
        if (count == kMaxCount) {
            benchmark::DoNotOptimize(adapter.maxFollowersForMoney(money));
        } else {
            benchmark::DoNotOptimize(adapter.NextFollowersCost(count));
        }
    }
}
BENCHMARK(BM_PriceQueryAfterPurchase)
    ->ArgNames({"followers", "count"})
    ->ArgsProduct({{10, 1000, 50000}, {1, 10, 100, kMaxCount}});

// Building one adapter: the prices of followers 1 to 1999.
void BM_BuildAdapter(benchmark::State& bench) {
    for (auto _ : bench) {
        PricedTrend priced(1);
        benchmark::DoNotOptimize(priced.adapter.get());
    }
}
BENCHMARK(BM_BuildAdapter);

}  // namespace
