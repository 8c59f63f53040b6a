// Cost of the game's clock on the home screen: one 0.1-second tick and one frame's refresh with 40 trends whose
// blocks are all live, on the sample content and its English texts.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <mutex>

#include "economy/TrendAdapter.h"
#include "game/ContentLoader.h"
#include "game/GameManager.h"
#include "game/GameScene.h"
#include "game/GameTick.h"
#include "model/content/ContentFiles.h"
#include "model/service/StateManager.h"
#include "model/store/DataManager.h"
#include "platform/core/Clock.h"
#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/core/MainThreadQueue.h"
#include "platform/core/Scheduler.h"
#include "platform/core/Settings.h"
#include "platform/net/HttpClient.h"
#include "platform/scene/Scene.h"
#include "platform/sdk/AttributionSdk.h"
#include "platform/sdk/GamesSignIn.h"
#include "platform/sdk/IdentityService.h"
#include "ui/resources/AppResources.h"

namespace {

namespace fs = std::filesystem;
constexpr int kTrends = 40;

/// A started season of 40 trends, every other one automated, with the home list of blocks.
struct Home {
    // Members are built from top to bottom, and later ones use earlier ones: the scene takes the
    // scheduler, the game scene takes the scene, and the settings path uses the folder. Keep this
    // order when adding a member.
    Engine::ScopedClock clock;
    Engine::Scheduler scheduler;
    Engine::Scene scene{scheduler};
    Game::GameScene gameScene = Game::GameScene::Build(scene);
    fs::path folder = fs::temp_directory_path() / "trendsetters-bench-tick";
    Engine::Settings settings{folder / "settings.json"};
    Engine::HttpClient http;
    Services::MemoryAppResources resources;
    Engine::IdentityService identity{{Engine::IdentityService::kLocalDevelopmentKey, {}}};
    Engine::GamesSignIn games{{false, "desktop"}};
    Engine::AttributionSdk attribution;
    std::unique_ptr<Data::DataManager> data;
    std::unique_ptr<Game::GameManager> manager;

    Home() {
        fs::create_directories(folder);
        // The built-in English texts, as the app packs them: no label falls back to its key.
        if (auto english = Engine::Files::ReadText(fs::path(TRENDSETTERS_SOURCE_DIR) / "content" / "English.json")) {
            resources.SetText("Locales/English", *english);
        }
        Data::ContentLoad load = Data::LoadContentFolder(fs::path(TRENDSETTERS_SOURCE_DIR) / "content");
        // The platform is filled with raw pointers to this object's own members, so a Home must
        // stay at its address while the manager lives.
        Game::GamePlatform platform;
        platform.scheduler = &scheduler;
        platform.mainQueue = &Engine::MainThreadQueue::Main();
        platform.sceneObject = gameScene.controller.get();
        platform.settings = &settings;
        platform.http = &http;
        platform.resources = &resources;
        platform.identity = &identity;
        platform.games = &games;
        platform.attribution = &attribution;
        platform.popupManager = gameScene.popups.get();
        platform.dataFolder = folder;
        // A loopback address, so the manager's requests stay on this machine.
        platform.backend.serverUrl = "http://127.0.0.1:9/api/v1/";
        manager = std::make_unique<Game::GameManager>(platform);
        gameScene.AddHomeScreen(*manager, {});
        manager->Start();
        // From here the content is written straight into the manager's fields, in dependent steps:
        // the lists first, then the data manager built from them, then the state, then the season
        // start.
        Game::GameManager& m = *manager;
        Data::ContentFiles& files = load.files;
        // Forty trends like the first one, each with its own id.
        const Data::BaseTrend model = files.trends.front();
        // Both models are copies, because the season's list is cleared on the next line and the
        // trend list grows in the loop; references into them would dangle.
        const Data::TrendSeason seasonModel = files.seasons.front().trends.front();
        files.seasons.front().trends.clear();
        for (int i = 0; i < kTrends; ++i) {
            Data::BaseTrend trend = model;
            trend.id = 5000 + i;
            // The new trends join the sample ones in the full list, while the season's list was
            // emptied and ends up with just these 40.
            files.trends.push_back(trend);
            Data::TrendSeason entry = seasonModel;
            entry.trendId = trend.id;
            files.seasons.front().trends.push_back(entry);
        }
        m._seasons = files.seasons;
        m._allTrends = files.trends;
        m._allGirls = files.girls;
        m._allQuests = files.quests;
        m._storeSettings = files.store;
        m._allChests = files.chests;
        m._chatSettings = files.chatSettings;
        m._events = files.events;
        data = std::make_unique<Data::DataManager>(m._seasons, m._allTrends, m._allGirls, m._allQuests, m._storeSettings,
                                                   m._allChests, m._allConditions, m._allSpecialOffers,
                                                   m._allChatThreads, m._allChatItems, m._allPhotos, m._chatSettings,
                                                   m._tutorialSteps, std::nullopt, m._events, m._orConditions);
        // The manager gets a plain pointer; the object itself belongs to this struct's data
        // member.
        m.DataManager = data.get();
        m._state.emplace(m._seasons.front(), m._allTrends, m._allGirls);
        Game::AddMissingStates(*m._state, *data);
        m.StartSeason(m._seasons.front(), false);
        m._gameStarted = true;
        // Levels and activation are set by hand on each adapter so that its trend is running from
        // the start. Even indexes are automated, which is 20 of 40, and follower counts differ
        // from trend to trend, beginning at 5.
        for (size_t i = 0; i < m.adapters.size(); ++i) {
            Game::TrendAdapter& adapter = *m.adapters[i];
            adapter.State.Level = 1;
            adapter.State.DuplicatesCount = 1;
            adapter.SeasonState.IsActivated = true;
            adapter.SeasonState.FollowersCount = 5 + i;
            adapter.SeasonState.IsAutomated = i % 2 == 0;
            adapter.SeasonState.LastIcome = Data::DateTime::Now();
        }
        m._state->seasonState.dollars = Data::BigInt("1000000000");
        // One refresh, two frames and a further stretch of scheduler time are run here so that
        // first-time work is not charged to the measured loops.
        m.UpdateTrends();
        scheduler.RunFrames(2);
        scheduler.RunFor(1);
    }
    // The manager goes first, because it still holds the plain pointer to the data manager
    // released after it.
    ~Home() {
        manager.reset();
        data.reset();
    }
};

void BM_TickAndRefresh40Trends(benchmark::State& state) {
    // The library may call this function several times while it looks for an iteration count, and
    // each call builds a fresh Home outside the timed loop.
    Home home;
    Game::GameManager& m = *home.manager;
    for (auto _ : state) {
        // Game time moves by 0.1 s per iteration however long the iteration really takes, so 1000
        // iterations are 100 seconds of play. The tick comes first and the two refresh calls then
        // work on its results.
        home.clock->Advance(0.1);
        m.InnerUpdate();
        m.UpdateTrends();
        m.Tick().LateRefresh();
    }
    // Read from the manager rather than from the constant, so the report shows how many adapters
    // were really refreshed.
    state.counters["trends"] = static_cast<double>(m.adapters.size());
}
BENCHMARK(BM_TickAndRefresh40Trends)->Unit(benchmark::kMicrosecond);

// The same refresh calls without the clock step and the tick. The gap between this figure and the
// one above is roughly what the tick adds.
void BM_Refresh40Trends(benchmark::State& state) {
    Home home;
    Game::GameManager& m = *home.manager;
    for (auto _ : state) {
        m.UpdateTrends();
        m.Tick().LateRefresh();
    }
}
BENCHMARK(BM_Refresh40Trends)->Unit(benchmark::kMicrosecond);

}  // namespace

