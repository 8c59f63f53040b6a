// Building and queueing game-action log records: 10,000 per run, reported per record.
#include <benchmark/benchmark.h>

#include <chrono>

#include "backend/NetworkAPI.h"
#include "platform/core/Log.h"
#include "platform/core/Scheduler.h"

namespace {

// Takes requests and never answers: the benchmark measures the client's own work, not the network.
class SilentHttp final : public Engine::IHttpClient {
public:
    // Both arguments are taken by value and dropped on return, so no completion ever calls back
    // into the API.
    void Send(Engine::HttpRequest, Completion) override {}
};

// Builds the 13 resource fields passed with each record: six at 12345, one floating-point zero and
// six at 7. ordered_json keeps insertion order, so the fields stay in the order written here.
nlohmann::ordered_json Snapshot() {
    nlohmann::ordered_json resources = nlohmann::ordered_json::object();
    for (const char* key : {"hard", "soft", "martini", "season", "s_hard", "s_martini"})
        resources[key] = 12345;
    resources["s_usd"] = 0.0;
    for (const char* key : {"s_payments", "g_photos", "novice_event_premium_soft",
                            "s_novice_event_premium_soft", "novice_event_stage", "event_id"}) {
        resources[key] = 7;
    }
    return resources;
}

// The snapshot and the spend metadata are built once before the loop, so their cost stays out of
// the per-record figure.
void BuildAndQueueRecords(benchmark::State& state) {
    constexpr int kRecords = 10'000;
    Engine::LogCapture quiet;  // the queue logs every request; keep that off the terminal
    Engine::Scheduler scheduler;
    SilentHttp http;
    Network::NetworkAPI api(scheduler, http, {"http://127.0.0.1:8787/api/v1/", "0.1.0", 10.0, {}});
    const Network::Resources resources = Snapshot();
    const Network::NetworkAPI::SpendHardMeta meta{"0b7c4a52-6a43-4bf5-a7d4-1b8c5e0f9a21", 40, "store"};
    double totalUs = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < kRecords; ++i) {
            // The remainder rotates through three record kinds, so one run of 10,000 makes 3,334
            // girl upgrades and 3,333 of each other kind.
            switch (i % 3) {
                case 0:
                    api.LogGirlUpgrade(i, 3, 10, 250, false, 0, resources);
                    break;
                case 1:
                    api.LogSpendHard(meta, "energy", 0, 10, 0, 0, false, 0, resources);
                    break;
                default:
                    api.LogQuestComplete(i, 2, 0, 1, "middle", false, 0, resources);
                    break;
            }
        }
        totalUs +=
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
        // Emptying the pool and the captured log keeps records from piling up across runs. The
        // pause hides this from the framework's timer; totalUs has already been taken.
        state.PauseTiming();
        api.ClearPool();
        quiet.Clear();
        state.ResumeTiming();
    }
    // For example, 2 runs taking 40,000 us together give 40,000 / (2 * 10,000) = 2 us per record.
    state.counters["us_per_record"] = totalUs / (static_cast<double>(state.iterations()) * kRecords);
}
BENCHMARK(BuildAndQueueRecords)->Unit(benchmark::kMillisecond);

}  // namespace
