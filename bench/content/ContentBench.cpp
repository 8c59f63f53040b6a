// Parsing the whole sample content: the strict mapping against parsing the same files as plain JSON.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "model/content/ContentFiles.h"

namespace {

// Every content file read into memory once, so the benchmarks measure parsing, not the disk.
const std::map<std::string, std::string>& Texts() {
    // The lambda runs once, on the first call; later calls return the same map.
    static const std::map<std::string, std::string> texts = [] {
        std::map<std::string, std::string> out;
        const std::filesystem::path folder = std::filesystem::path(TRENDSETTERS_SOURCE_DIR) / "content";
        for (std::string_view name : Data::kContentFileNames) {
            // Binary mode keeps the bytes as they are on disk, so the sizes summed in TotalBytes()
            // match the files. A file that cannot be opened leaves an empty text, which the plain
            // parse rejects with an exception.
            std::ifstream stream(folder / std::string(name), std::ios::binary);
            out.emplace(std::string(name), std::string(std::istreambuf_iterator<char>(stream),
                                                       std::istreambuf_iterator<char>()));
        }
        return out;
    }();
    return texts;
}

// LoadContent asks for each file by name and is answered from memory. A name outside
// kContentFileNames makes at() throw.
Data::ContentLoad LoadStrict() {
    return Data::LoadContent([](std::string_view name) {
        Data::ContentText text;
        text.status = Data::ContentText::Status::Found;
        text.text = Texts().at(std::string(name));
        return text;
    });
}

// size() counts only top-level elements, so [1, [2, 3]] adds 2. The sum matters only as a result
// that depends on each parse, which keeps the work from being optimised away.
std::size_t ParsePlain() {
    std::size_t values = 0;
    for (const auto& [name, text] : Texts()) values += nlohmann::json::parse(text).size();
    return values;
}

std::size_t TotalBytes() {
    std::size_t bytes = 0;
    for (const auto& [name, text] : Texts()) bytes += text.size();
    return bytes;
}

void BM_StrictContent(benchmark::State& state) {
    for (auto _ : state) {
        Data::ContentLoad load = LoadStrict();
        // A load with errors fails the benchmark with its first message, so a rejected load is not
        // reported as a timing.
        if (!load.Ok()) state.SkipWithError(load.errors.front().c_str());
        benchmark::DoNotOptimize(load);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * TotalBytes()));
}
BENCHMARK(BM_StrictContent)->Unit(benchmark::kMillisecond);

// Uses the same texts and byte total as BM_StrictContent, so the two throughputs compare directly.
void BM_PlainJson(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(ParsePlain());
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * TotalBytes()));
}
BENCHMARK(BM_PlainJson)->Unit(benchmark::kMillisecond);

// Both in one loop, reporting the milliseconds of each and their ratio (the cost of the strict mapping).
void BM_StrictToPlainRatio(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    // The braces start both sums at zero; a duration declared without them would be uninitialised.
    Clock::duration strict{}, plain{};
    for (auto _ : state) {
        const auto start = Clock::now();
        benchmark::DoNotOptimize(LoadStrict());
        // One clock reading ends the strict span and begins the plain one, so no time falls
        // between them.
        const auto middle = Clock::now();
        benchmark::DoNotOptimize(ParsePlain());
        plain += Clock::now() - middle;
        strict += middle - start;
    }
    const double runs = static_cast<double>(state.iterations());
    const double strictMs = std::chrono::duration<double, std::milli>(strict).count() / runs;
    const double plainMs = std::chrono::duration<double, std::milli>(plain).count() / runs;
    state.counters["strict_ms"] = strictMs;
    state.counters["plain_ms"] = plainMs;
    // A strict time of 30 ms against 10 ms plain gives 3. A plain time of zero reports 0 instead
    // of dividing by it.
    state.counters["ratio"] = plainMs > 0 ? strictMs / plainMs : 0;
}
BENCHMARK(BM_StrictToPlainRatio)->Unit(benchmark::kMillisecond);

}  // namespace
