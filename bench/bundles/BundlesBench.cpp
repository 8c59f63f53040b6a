// Packing and loading of every generated bundle (MB/s), and the start-up load from a filled cache.
#include "platform/core/Clock.h"
#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/core/MainThreadQueue.h"
#include "platform/core/Scheduler.h"
#include "platform/net/HttpClient.h"
#include "platform/scene/Scene.h"
#include "ui/bundles/BundleLists.h"
#include "ui/bundles/BundlesManager.h"
#include "ui/bundles/Sha256.h"

#include <benchmark/benchmark.h>

#include <map>

namespace {

// Measures bundle work on the files the build generated, which must exist before the program runs.
// Files() holds their bytes in memory for all three benchmarks. The first two work on those bytes
// directly and report throughput from TotalBytes(), while the third writes them to a temporary
// disk cache and drives a real bundle manager frame by frame until its start-up load ends.
const std::filesystem::path kBundles =
    std::filesystem::path(TRENDSETTERS_BINARY_DIR) / "assets" / "bundles" / "android" / "0.1.0";

// The static map is filled on the first call and shared afterwards. Being a std::map, it gives the
// bundles in name order, whatever order the directory lists them in. A missing folder makes
// directory_iterator throw.
const std::map<std::string, std::string>& Files() {
    static const std::map<std::string, std::string> files = [] {
        std::map<std::string, std::string> all;
        for (const auto& entry : std::filesystem::directory_iterator(kBundles)) {
            all[entry.path().filename().string()] = *Engine::Files::ReadText(entry.path());
        }
        return all;
    }();
    return files;
}

// Bytes handled in one iteration; the benchmarks multiply it by the iteration count, so files of 3
// and 5 bytes over 10 iterations report 80.
std::size_t TotalBytes() {
    std::size_t total = 0;
    for (const auto& [name, bytes] : Files()) total += bytes.size();
    return total;
}

// Writes every bundle anew from its assets (the packer's share of the generator).
void BM_PackAllBundles(benchmark::State& state) {
    // Parsing is done ahead of the timed loop, which leaves only the writing to be measured.
    std::vector<Services::BundleFile> parsed;
    for (const auto& [name, bytes] : Files()) parsed.push_back(Services::BundleFile::Parse(bytes));
    for (auto _ : state) {
        for (const auto& file : parsed) {
            Services::BundleWriter writer(file.Name());
            for (const auto& asset : file.Assets())
                writer.Add(asset.path, asset.type, std::string(file.Bytes(asset)));
            benchmark::DoNotOptimize(writer.Build());
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * TotalBytes()));
}
BENCHMARK(BM_PackAllBundles)->Unit(benchmark::kMillisecond);

// What loading a cached bundle costs: the hash check and the header read of every file.
void BM_HashAndReadAllBundles(benchmark::State& state) {
    for (auto _ : state) {
        for (const auto& [name, bytes] : Files()) {
            benchmark::DoNotOptimize(Services::Sha256Hex(bytes));
            benchmark::DoNotOptimize(Services::BundleFile::Parse(bytes));
        }
    }
    // Each file counts once per iteration, although it is both hashed and parsed.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * TotalBytes()));
}
BENCHMARK(BM_HashAndReadAllBundles)->Unit(benchmark::kMillisecond);

// A load that waited on a request sent here would get no answer, and would show up as the
// unfinished-load error below.
class NoHttp final : public Engine::IHttpClient {
public:
    void Send(Engine::HttpRequest, Completion) override {}
};

// The start-up load of a second, offline start: manifest check and the 47 start-up bundles from the cache.
void BM_StartupLoadFromCache(benchmark::State& state) {
    // Leftovers of an interrupted run are removed first, so the cache folder starts with nothing
    // but the bundles stored here.
    const auto root = std::filesystem::temp_directory_path() / "ts-bench-bundles";
    std::filesystem::remove_all(root);
    Services::BundleCache cache(root);
    for (const auto& [name, bytes] : Files()) cache.Store(name, Services::Sha256Hex(bytes), bytes);
    Engine::ScopedClock clock;
    Engine::LogCapture quiet;
    NoHttp http;
    for (auto _ : state) {
        // A new scheduler, scene and manager in each iteration keep loaded bundles from carrying
        // over; the filled cache is what the iterations share.
        Engine::Scheduler scheduler;
        Engine::Scene scene(scheduler);
        Services::BundlesManager manager(scheduler, http, cache,
                                         Services::AssetDecoder(scene.textures(), scene.audio()),
                                         {"http://unused/{0}/{1}", "0.1.0", {}}, [] { return false; });
        auto init = manager.Init(false, true);
        auto load = manager.LoadInitialBundles();
        int frames = 0;
        // Runs one frame at a time until the load completes. The cap of 10,000 frames turns a
        // stuck load into a reported error instead of an endless loop.
        while (load.IsPending() && frames < 10000) {
            scheduler.RunFrames(1);
            ++frames;
        }
        if (load.IsPending()) state.SkipWithError("the start-up load did not finish");
        // Overwritten in each iteration, so the report shows the frame count of the last one.
        state.counters["frames"] = frames;
        quiet.Clear();
    }
    std::filesystem::remove_all(root);
}
BENCHMARK(BM_StartupLoadFromCache)->Unit(benchmark::kMillisecond);

}  // namespace
