// Cost of the event rating: 100 rivals brought up to now after a week away, then ranked with the player.
#include <benchmark/benchmark.h>

#include <optional>
#include <string>
#include <vector>

#include "model/content/Event.h"
#include "model/service/StateManager.h"
#include "model/store/DataManager.h"
#include "platform/core/Clock.h"
#include "platform/core/Random.h"
#include "progression/RatingAdapter.h"

namespace {

// Satisfies StateManager::Setup without counting anything.
class NoQuests final : public Managers::IQuestsManager {
public:
    void IncreaseQuestCounter(Data::QuestType, const Data::BigInt&, Data::CurrencyType) override {}
};

// An event whose 100 rivals start slow and speed up every 15 minutes, as the sample events' do.
struct RatingWorld {
    // Sets up the event and its state, starts the rating and keeps a copy of it. The steps depend
    // on each other: eventState must exist before its fields are set, and the state manager must
    // be set up before the adapter uses it.
    RatingWorld() {
        event.Id = 1;
        // Thirty days in seconds, so the benchmarks' jump of seven days stays inside the event.
        event.Duration = 30 * 86400;
        for (int id = 1; id <= 100; ++id) {
            Data::BotSettings settings;
            settings.Id = id;
            // Start speeds run from 2 to 8 (id 7 gives 2, id 13 gives 8) and top speeds from 1025
            // to 3500, so the rivals differ from each other.
            settings.StartSpeed = 2 + id % 7;
            settings.MaxSpeed = 1000 + 25 * id;
            settings.MinSpeedStep = 1.05f;
            settings.MaxSpeedStep = 1.15f;
            // 900 seconds is 15 minutes, so a week away spans 672 speed-up periods.
            settings.SpeedUpDuration = 900;
            event.Bots.Settings.push_back(settings);
            event.Bots.Names.push_back("rival " + std::to_string(id));
        }
        state.eventState.emplace();
        state.eventState->EventId = 1;
        state.nickname = "me";
        stateManager.Setup(state, {}, quests, content, [] {});
        stateManager.inEvent = true;
        Managers::RatingAdapter(event, *state.eventState, stateManager).StartRating();
        // The snapshot is taken before the clock moves, so restoring it puts the rating back to
        // its first moment.
        fresh = *state.eventState->RatingState;
    }

    // Members are built in this order and destroyed in reverse: the clock and the random source
    // come first and outlive the rest, and the quests and content outlive the state manager that
    // was set up with them.
    Engine::ScopedClock clock;
    Engine::ScopedRandom random{11};
    Data::Event event;
    Data::GameState state;
    Data::DataManager content{{}, {}, {}, {}, {}, {},           {},           {},
                              {}, {}, {}, {}, {}, std::nullopt, std::nullopt, std::nullopt};
    NoQuests quests;
    Managers::StateManager stateManager;
    Data::RatingState fresh;
};

void BM_RatingAfterAWeekAway(benchmark::State& bench) {
    RatingWorld world;
    world.clock->Advance(7 * 86400.0);
    for (auto _ : bench) {
        bench.PauseTiming();
        *world.state.eventState->RatingState = world.fresh;
        // The restore above is left out of the timing. Without it only the first iteration would
        // have a week to catch up on.
        bench.ResumeTiming();
        Managers::RatingAdapter adapter(world.event, *world.state.eventState, world.stateManager);
        auto places = adapter.GetPlacesData();
        benchmark::DoNotOptimize(places);
    }
}
BENCHMARK(BM_RatingAfterAWeekAway)->Unit(benchmark::kMicrosecond);

// The popup's refresh a second later: the bots are already up to date.
void BM_RatingRefresh(benchmark::State& bench) {
    RatingWorld world;
    world.clock->Advance(7 * 86400.0);
    // Brings the rivals through the week once, outside the timed loop; the places it returns are
    // not needed.
    Managers::RatingAdapter(world.event, *world.state.eventState, world.stateManager).GetPlacesData();
    for (auto _ : bench) {
        // The clock moves one second per iteration, so 900 iterations cover one speed-up period.
        // The advance itself is part of the measured time.
        world.clock->Advance(1.0);
        Managers::RatingAdapter adapter(world.event, *world.state.eventState, world.stateManager);
        auto places = adapter.GetPlacesData();
        benchmark::DoNotOptimize(places);
    }
}
BENCHMARK(BM_RatingRefresh)->Unit(benchmark::kMicrosecond);

}  // namespace

