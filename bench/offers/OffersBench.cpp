// One full offers pass over the sample content in season 2, as the refresh runs it every ~50 frames.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "economy/TrendEconomy.h"
#include "model/content/ContentFiles.h"
#include "model/service/StateManager.h"
#include "model/store/DataManager.h"
#include "platform/core/Clock.h"
#include "platform/core/Random.h"
#include "store/OffersBar.h"
#include "store/OffersManager.h"

namespace {

// Takes the place of the quests manager that StateManager::Setup requires and ignores what it is
// told.
class NoQuests final : public Managers::IQuestsManager {
public:
    void IncreaseQuestCounter(Data::QuestType, const Data::BigInt&, Data::CurrencyType) override {}
};

// Reports no tutorial message and shows no greeting. The callback passed to ShowGreeting is never
// run, so nothing that waits for a greeting to close happens here.
class NoPopups final : public Managers::IOfferGreeting {
public:
    bool IsTutorialMessageShown() const override { return false; }
    void ShowGreeting(int, const std::string&, std::function<void()>) override {}
};

void OffersPass(benchmark::State& run) {
    Engine::ScopedClock clock;
    // A fixed seed gives each run the same random sequence.
    Engine::ScopedRandom random(3);
    Data::ContentLoad load =
        Data::LoadContentFolder(std::filesystem::path(TRENDSETTERS_SOURCE_DIR) / "content");
    // Must come before the content is used: the code below takes the front season and dereferences
    // the current one.
    if (!load.Ok()) {
        run.SkipWithError("sample content does not load");
        return;
    }
    Data::DataManager content(std::move(load.files));
    Data::GameState state(content.Seasons().front(), content.AllTrends(), content.AllGirls());
    // Selects the season in the content before Season() is read. The state was built from the
    // front season, so its season number and seasonState are replaced below to match.
    content.SetSeason(1);
    const Data::Season& season = *content.Season();
    state.currentSeason = 2;
    state.seasonState = Data::SeasonState(season.startDollars, season.trends, season.quests,
                                          Data::ListOrEmpty(season.quests2), Data::ListOrEmpty(season.quests3),
                                          season.maxQuestsAtOnce);
    // GetGirlById is dereferenced unchecked, so each starting girl of the season has to be among
    // the content's girls.
    for (int girlId : season.StartGirlsIds) state.GetGirlById(girlId)->Level = 1;
    for (auto& progress : state.seasonState.trends) progress.IsActivated = true;
    state.StoreState.emplace();
    NoQuests quests;
    Managers::StateManager stateManager;
    stateManager.Setup(state, {}, quests, content, [] {});
    // The adapters are built last, from the state with its trends activated and its store state
    // present.
    const Game::TrendAdapterList adapters = Game::BuildSeasonAdapters(content, season, state, stateManager);
    NoPopups popups;
    Managers::OffersBar bar;
    Managers::OffersManager manager;
    manager.offersBar = &bar;
    const Managers::OfferCallbacks callbacks;
    for (auto _ : run) {
        // The same manager, bar and state serve all iterations, so a pass after the first meets
        // whatever offers the earlier ones started.
        manager.StartSpecialOffersIfNeeded(adapters, stateManager, content, popups, nullptr, callbacks,
                                           false);
        benchmark::DoNotOptimize(bar.Badges().size());
    }
}
BENCHMARK(OffersPass)->Unit(benchmark::kMicrosecond);

}  // namespace
