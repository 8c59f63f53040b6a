// A whole frame of the started game on the home screen with 40 trends at work and the messenger open over
// it: the tick's share (one 0.1-second tick every sixth frame), the late refresh, the scene's updates and
// the draw list the window asks for. One iteration is one frame of 1/60 s on the manual clock. Also the
// resident memory once every bundle is loaded.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "economy/TrendAdapter.h"
#include "game/views/TrendView.h"
#include "messenger/MessengerManager.h"
#include "messenger/views/ChatPopup.h"
#include "model/service/StateManager.h"
#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/scene/DrawList.h"
#include "ui/popups/PopupManager.h"

#include "../GameDevice.h"

namespace {

namespace fs = std::filesystem;
constexpr int kTrends = 40;
constexpr int kFirstExtraTrendId = 5000;

/// The sample content with season 1 grown to 40 trends: its own, then copies of its first trend.
void WriteFortyTrendContent(const fs::path& folder) {
    BenchGame::CopyContent(folder);
    auto read = [&](const char* name) {
        return nlohmann::ordered_json::parse(*Engine::Files::ReadText(folder / name));
    };
    auto seasons = read("seasons.json");
    auto trends = read("trends.json");
    auto& seasonTrends = seasons.at(0).at("trends");
    const auto firstEntry = seasonTrends.at(0);
    nlohmann::ordered_json firstTrend;
    for (const auto& trend : trends) {
        if (trend.at("id") == firstEntry.at("trendId")) firstTrend = trend;
    }
    for (int id = kFirstExtraTrendId; static_cast<int>(seasonTrends.size()) < kTrends; ++id) {
        auto trend = firstTrend;
        trend["id"] = id;
        trends.push_back(std::move(trend));
        auto entry = firstEntry;
        entry["trendId"] = id;
        seasonTrends.push_back(std::move(entry));
    }
    Engine::Files::WriteAtomic(folder / "seasons.json", seasons.dump());
    Engine::Files::WriteAtomic(folder / "trends.json", trends.dump());
}

/// The backend and a new phone started to the home screen on the manual clock (its first start).
struct StartedGame {
    Engine::LogCapture quiet;
    Engine::ScopedClock clock;
    fs::path root;
    std::unique_ptr<DevServer::Server> server;
    std::unique_ptr<BenchGame::Device> device;

    explicit StartedGame(const char* name) : root(fs::temp_directory_path() / name) {
        fs::remove_all(root);
        WriteFortyTrendContent(root / "content");
        server = BenchGame::StartBackend(root / "content", root / "server");
        device = std::make_unique<BenchGame::Device>(root / "device", server->BaseUrl());
        device->RunUntil([this] { return device->AtHomeScreen(); }, [this] { device->ManualFrame(); });
    }
    ~StartedGame() {
        device.reset();
        server.reset();
        fs::remove_all(root);
    }
    void Play(double seconds) {
        const double end = device->scheduler.Time() + seconds;
        while (device->scheduler.Time() + 1e-9 < end) device->ManualFrame();
    }
};

/// Every trend owned and started, every other one automated, and the messenger open on the first chat.
void StartTrendsAndOpenChat(StartedGame& game) {
    Game::GameManager& m = game.device->Game();
    for (size_t i = 0; i < m.adapters.size(); ++i) {
        Game::TrendAdapter& adapter = *m.adapters[i];
        adapter.State.Level = 1;
        adapter.State.DuplicatesCount = 1;
        adapter.SeasonState.IsActivated = true;
        adapter.SeasonState.FollowersCount = 5 + static_cast<uint32_t>(i);
        adapter.SeasonState.IsAutomated = i % 2 == 0;
        adapter.SeasonState.LastIcome = Data::DateTime::Now();
    }
    for (const auto& girl : m._allGirls) m.StateManager->IncreaseGirlDuplicates(girl.id, 1);
    m.StateManager->IncreaseMoney(Data::BigInt("1000000000"));
    m.MessengerManager->IncreaseEnergy(50);
    m.MessengerManager->UpdateChats();
    m.UpdateTrends();
    m.OpenMessenger("");
    game.Play(10);  // the popup's opening and a few deliveries
}

/// Resident memory of the started game (the in-process backend included) once every bundle is loaded.
/// Registered first, so that no other benchmark of the program has grown the heap before it.
void BM_ResidentMemoryEveryBundle(benchmark::State& state) {
    for (auto _ : state) {
        StartedGame game("trendsetters-bench-memory");
        BenchGame::Device& device = *game.device;
        device.LoadEveryBundle([&device] { device.ManualFrame(); });
        game.Play(1);
        state.counters["bundles"] = static_cast<double>(device.bundles->LoadedBundleNames().size());
        state.counters["rss_mb"] = BenchGame::ResidentBytes() / (1024.0 * 1024.0);
    }
}
BENCHMARK(BM_ResidentMemoryEveryBundle)->Iterations(1)->Unit(benchmark::kMillisecond);

/// One frame as the window runs it: the scheduler's frame, then the draw list. `refresh` asks for the
/// late refresh first, as an action or a tick that changed the state does.
void RunFrames(benchmark::State& state, bool refresh) {
    StartedGame game(refresh ? "trendsetters-bench-frame-refresh" : "trendsetters-bench-frame");
    StartTrendsAndOpenChat(game);
    BenchGame::Device& device = *game.device;
    if (device.Game().PopupManager->FindOpen<UI::ChatPopup>() == nullptr) {
        state.SkipWithError("the messenger did not open");
        return;
    }
    Engine::DrawList list;
    double drawSeconds = 0;
    for (auto _ : state) {
        if (refresh) device.Game().UpdateTrends();
        device.scheduler.RunFrames(1);
        const auto begin = std::chrono::steady_clock::now();
        device.scene.BuildDrawList(list);
        drawSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
        benchmark::DoNotOptimize(list.vertices.data());
        game.quiet.Clear();
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["draw_list_us"] = drawSeconds * 1e6 / frames;
    state.counters["commands"] = static_cast<double>(list.commands.size());
    state.counters["trend_blocks"] =
        static_cast<double>(device.gameScene.mainScreen->GetComponentsInChildren<UI::TrendView>().size());
}

// Frames as they come: the tick runs in one frame of six, and the refresh follows when it changed the state.
void BM_HomeFrameWithOpenChat(benchmark::State& state) { RunFrames(state, false); }
BENCHMARK(BM_HomeFrameWithOpenChat)->Unit(benchmark::kMicrosecond);

// A frame with the late refresh of the 40 blocks, the chats, quests, header and tab buttons.
void BM_HomeFrameWithRefresh(benchmark::State& state) { RunFrames(state, true); }
BENCHMARK(BM_HomeFrameWithRefresh)->Unit(benchmark::kMicrosecond);

}  // namespace
