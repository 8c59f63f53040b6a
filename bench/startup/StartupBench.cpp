// A cached start: from the controller's creation to the season decision, against the development backend.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "DevServer.h"
#include "backend/AdsManager.h"
#include "game/GameManager.h"
#include "platform/core/Log.h"
#include "platform/core/MainThreadQueue.h"
#include "platform/core/Scheduler.h"
#include "platform/core/Settings.h"
#include "platform/net/HttpClient.h"
#include "platform/scene/Scene.h"
#include "platform/sdk/AdMediationSdk.h"
#include "platform/sdk/AttributionSdk.h"
#include "platform/sdk/GamesSignIn.h"
#include "platform/sdk/IdentityService.h"
#include "platform/sdk/InAppStoreSdk.h"
#include "ui/resources/AppResources.h"

namespace fs = std::filesystem;

namespace {

/// The start-up's fixed wait: sign-in begins 1.5 s after the saved state has loaded.
constexpr double kFixedWaitSeconds = 1.5;

struct NoPopups final : Game::IAdsPopups, Game::IStartupPopups {
    void PresentWaiting(const std::string&, std::function<void()>) override {}
    void DismissTop() override {}
    uint64_t PresentConsent(std::function<void()>) override { return 0; }
    void DismissConsent(uint64_t) override {}
    void PresentUpdateApp(std::function<void()>) override {}
};

/// Starts a controller on `data` and runs frames on the real clock until the season decision.
double StartOnce(const fs::path& data, const std::string& serverUrl) {
    const auto begin = std::chrono::steady_clock::now();
    Engine::Scheduler scheduler;
    Engine::Scene scene(scheduler);
    Engine::Settings settings(data / "settings.json");
    Engine::HttpClient http;
    Services::MemoryAppResources resources;
    Engine::IdentityService identity({Engine::IdentityService::kLocalDevelopmentKey, data / "identity.json"});
    Engine::GamesSignIn games({false, "desktop"});
    Engine::AttributionSdk attribution;
    Engine::AdMediationSdk ads;
    Engine::InAppStoreSdk store(Engine::MainThreadQueue::Main());
    NoPopups popups;
    Game::GamePlatform platform;
    platform.scheduler = &scheduler;
    platform.mainQueue = &Engine::MainThreadQueue::Main();
    platform.sceneObject = &scene.CreateNode("GameManager");
    platform.settings = &settings;
    platform.http = &http;
    platform.resources = &resources;
    platform.identity = &identity;
    platform.games = &games;
    platform.attribution = &attribution;
    platform.adSdk = &ads;
    platform.storeSdk = &store;
    platform.adsPopups = &popups;
    platform.startupPopups = &popups;
    platform.dataFolder = data;
    platform.backend.serverUrl = serverUrl + "/api/v1/";
    Game::GameManager manager(platform);
    manager.Start();
    while (!manager.LastSeasonDecision()) {
        if (std::chrono::steady_clock::now() - begin > std::chrono::seconds(30)) {
            throw std::runtime_error("start-up did not reach the season decision");
        }
        scheduler.Frame();
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
}

void BM_CachedStartToSeasonDecision(benchmark::State& bench) {
    Engine::LogCapture quiet;  // keeps the start-up's log lines off the figures
    const fs::path root = fs::temp_directory_path() / "trendsetters-bench-startup";
    fs::remove_all(root);
    DevServer::Options options;
    options.port = 0;
    options.contentDir = fs::path(TRENDSETTERS_SOURCE_DIR) / "content";
    options.dataDir = root / "server";
    DevServer::Server server(options);
    server.Start();
    const fs::path data = root / "device";
    fs::create_directories(data);
    StartOnce(data, server.BaseUrl());  // downloads and caches the content; the measured starts use the cache
    double total = 0;
    for (auto _ : bench) {
        const double seconds = StartOnce(data, server.BaseUrl());
        total += seconds;
        bench.SetIterationTime(seconds - kFixedWaitSeconds);
    }
    bench.counters["with_fixed_waits_ms"] =
        benchmark::Counter(total * 1000 / static_cast<double>(bench.iterations()));
    fs::remove_all(root);
}
BENCHMARK(BM_CachedStartToSeasonDecision)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
