// A cached start as the app makes it: from the controller's creation to the home screen (the loading screen
// gone), against the development backend serving the content and the bundles already in the device's
// cache, on the real clock. The figure leaves out the start-up's fixed waits; the counters give the whole
// time and the time to the end of the frame that started the season.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <optional>

#include "platform/core/Log.h"

#include "../GameDevice.h"

namespace fs = std::filesystem;

namespace {

/// Sign-in begins 1.5 s after the saved state has loaded; the loading screen hides 0.5 s after the season
/// starts.
constexpr double kSignInWaitSeconds = 1.5;
constexpr double kHideLoadingWaitSeconds = 0.5;

struct StartTimes {
    double seasonDecision = 0;
    double homeScreen = 0;
};

/// Starts a phone on `data` and runs its frames until the home screen shows.
StartTimes StartOnce(const fs::path& data, const std::string& serverUrl) {
    const auto begin = std::chrono::steady_clock::now();
    auto since = [&begin] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count(); };
    StartTimes times;
    BenchGame::Device device(data, serverUrl);
    std::optional<double> decided;
    device.RunUntil(
        [&] {
            if (!decided && device.Game().LastSeasonDecision()) decided = since();
            return device.AtHomeScreen();
        },
        [&] { device.RealFrame(); });
    times.homeScreen = since();
    times.seasonDecision = decided.value_or(times.homeScreen);
    return times;
}

void BM_CachedStartToHomeScreen(benchmark::State& bench) {
    Engine::LogCapture quiet;  // keeps the start-up's log lines off the figures
    const fs::path root = fs::temp_directory_path() / "trendsetters-bench-startup";
    fs::remove_all(root);
    const auto server = BenchGame::StartBackend(fs::path(TRENDSETTERS_SOURCE_DIR) / "content", root / "server");
    const fs::path data = root / "device";
    StartOnce(data, server->BaseUrl());  // downloads and caches the content and bundles; the measured starts use them
    quiet.Clear();
    StartTimes total;
    for (auto _ : bench) {
        const StartTimes times = StartOnce(data, server->BaseUrl());
        total.homeScreen += times.homeScreen;
        total.seasonDecision += times.seasonDecision;
        bench.SetIterationTime(times.homeScreen - kSignInWaitSeconds - kHideLoadingWaitSeconds);
        quiet.Clear();
    }
    const double starts = static_cast<double>(bench.iterations());
    bench.counters["with_fixed_waits_ms"] = total.homeScreen * 1000 / starts;
    bench.counters["to_season_started_ms"] = (total.seasonDecision / starts - kSignInWaitSeconds) * 1000;
    fs::remove_all(root);
}
BENCHMARK(BM_CachedStartToHomeScreen)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
