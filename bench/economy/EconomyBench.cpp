// Cost of the trend economy: the tick's work for 40 automated trends, and follower price queries.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

#include "economy/TrendAdapter.h"
#include "economy/TrendEconomy.h"
#include "model/content/StoreSettings.h"
#include "model/service/StateManager.h"
#include "model/store/DataManager.h"
#include "platform/core/Clock.h"
#include "platform/core/Random.h"

#include "../HeapCounter.h"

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
    trend.levelups.emplace(5);
    (*trend.levelups)[0].moneyMultiplier = 2;
    Data::RareTrendSettings economy(Data::Rareness::Common);
    economy.BaseIncome = 1000 + id;
    economy.BaseFollowerCost = 100;
    economy.BaseCooldown = cooldownSeconds;
    for (uint32_t count : {25u, 50u, 100u, 250u, 500u, 1000u}) {
        Data::FollowerLevel level;
        level.Coefficient = 1.01f;
        level.FollowersCount = count;
        Data::MadeList(economy.FollowerLevels).push_back(level);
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
        state.currentSeason = 2;
        // The root controller's save request inside its 2 s throttle only marks the state for the next write;
        // a balance view only marks itself for the frame's redraw.
        stateManager.Setup(state, {}, quests, content, [this] {
            ++saveRequests;
            saveDirty = true;
        });
        balanceView = stateManager.OnBalanceUpdated.Subscribe([this](const Data::GameState&) {
            ++balanceEvents;
            viewDirty = true;
        });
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
    uint64_t saveRequests = 0;
    uint64_t balanceEvents = 0;
    bool saveDirty = false;
    bool viewDirty = false;
    Engine::Subscription balanceView;
};

// The economy steps of one 0.1 s tick, as the root controller runs them: read now, the speed-up draw, the
// per-trend timers, the expiry of income boosts, then the automated income with each block's progress.
void RunTicks(benchmark::State& bench, World& world) {
    Data::StoreSettings store;
    store.CanBuyFollowersForAds = true;
    store.AdvFollowersCooldown = 600;
    store.canSpeedUpTrendForAds = true;
    store.cooldownForSepeedUpTrendForAds = 300;
    store.speedupSeason = 2;
    Engine::ScopedRandom random(7);
    float progressSum = 0;
    const auto progress = [&progressSum](Game::TrendAdapter&, float part) { progressSum += part; };
    uint64_t ticks = 0;
    for (auto _ : bench) {
        world.clock->Advance(0.1);
        const Data::DateTime now = Data::DateTime::Now();
        Game::DrawSpeedupTrend(world.adapters, store, store, world.state, false, now);
        Game::UpdateTrendTimers(world.adapters, store, world.state.currentSeason, now);
        if (world.state.multiplierIncome) {
            auto& boosts = *world.state.multiplierIncome;
            for (std::size_t i = boosts.size(); i-- > 0;) {
                if (!(boosts[i].EndTime > now)) boosts.erase(boosts.begin() + static_cast<std::ptrdiff_t>(i));
            }
        }
        benchmark::DoNotOptimize(Game::PayAutomatedIncome(world.adapters, world.stateManager, now, progress));
        world.saveDirty = false;
        world.viewDirty = false;
        ++ticks;
    }
    benchmark::DoNotOptimize(progressSum);
    bench.counters["balance_events"] =
        benchmark::Counter(static_cast<double>(world.balanceEvents) / static_cast<double>(ticks));
    bench.counters["save_requests"] =
        benchmark::Counter(static_cast<double>(world.saveRequests) / static_cast<double>(ticks));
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
    ->ArgsProduct({{10, 1000, 50000, 1000000}, {1, 10, 100, kMaxCount}});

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
    ->ArgsProduct({{10, 1000, 50000, 1000000}, {1, 10, 100, kMaxCount}});

// Building one adapter with one follower.
void BM_BuildAdapter(benchmark::State& bench) {
    for (auto _ : bench) {
        PricedTrend priced(1);
        benchmark::DoNotOptimize(priced.adapter.get());
    }
}
BENCHMARK(BM_BuildAdapter);

// What a buy-max press costs right after a season start or event switch: a new adapter at a follower count,
// then the affordable count for a balance that covers about 150 more followers (or a fortune once the
// prices have left the double range). heap_bytes is what the adapter holds afterwards.
void BM_ColdBuildAndBuyMax(benchmark::State& bench) {
    const auto followers = static_cast<uint64_t>(bench.range(0));
    PricedTrend records(followers);
    const Data::BigInt price = records.adapter->NextFollowersCost(150);
    const Data::BigInt money =
        price == Game::TrendAdapter::kUnaffordablePrice() ? boost::multiprecision::pow(Data::BigInt(10), 300) : price;
    records.adapter.reset();
    long long heapBytes = 0;
    uint64_t bought = 0;
    for (auto _ : bench) {
        const HeapCounter::Scope heap;
        Game::TrendAdapter adapter(records.trend, records.season, records.progress, records.cards,
                                   std::span<const Data::BaseGirl>(), std::span<Data::BaseGirlState>(),
                                   records.state, records.stateManager, nullptr);
        bought = adapter.maxFollowersForMoney(money);
        heapBytes = heap.Bytes();
        benchmark::DoNotOptimize(bought);
    }
    bench.counters["heap_bytes"] = benchmark::Counter(static_cast<double>(heapBytes));
    bench.counters["bought"] = benchmark::Counter(static_cast<double>(bought));
}
BENCHMARK(BM_ColdBuildAndBuyMax)->ArgName("followers")->Arg(1)->Arg(100)->Arg(10'000)->Arg(100'000)->Arg(1'000'000);

}  // namespace
