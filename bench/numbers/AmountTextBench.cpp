// Reading and writing the largest amounts the readers accept (target: each well under 5 ms), and refusing a
// longer text.
#include <benchmark/benchmark.h>

#include <string>

#include "model/NumbersFormatter.h"
#include "model/state/SaveFile.h"

namespace {

using Data::NumbersFormatter;

// A sign and 168 digits: the longest text read.
const std::string kLongestPlain = "-" + std::string(NumbersFormatter::kMaxTextLength - 1, '9');
// The largest value an accepted text can stand for: the longest digits times 10^165.
const std::string kLongestSuffixed = std::string(NumbersFormatter::kMaxTextLength - 3, '9') + "ZZZ";

void BM_ReadAmountText(benchmark::State& state, const std::string& text) {
    for (auto _ : state) benchmark::DoNotOptimize(NumbersFormatter::Format(std::string_view(text)));
    state.SetLabel(std::to_string(text.size()) + " characters");
}

void BM_WriteAmount(benchmark::State& state, const std::string& text) {
    const Data::BigInt value = NumbersFormatter::Format(std::string_view(text));
    for (auto _ : state) benchmark::DoNotOptimize(Data::ToString(value));
    state.SetLabel(std::to_string(Data::ToString(value).size()) + " digits");
}

void BM_SaveWithTheLargestAmount(benchmark::State& state) {
    const std::string text = R"({"hardCurrency":")" + kLongestSuffixed + "\"}";
    for (auto _ : state) {
        const Data::SaveFile::LoadResult read = Data::SaveFile::Parse(text);
        benchmark::DoNotOptimize(Data::SaveFile::Serialize(*read.state));
    }
}

void BM_RefuseAMillionDigits(benchmark::State& state) {
    const std::string text = R"({"hardCurrency":")" + std::string(1'000'000, '7') + "\"}";
    for (auto _ : state) benchmark::DoNotOptimize(Data::SaveFile::Parse(text));
}

}  // namespace

BENCHMARK_CAPTURE(BM_ReadAmountText, longestPlain, kLongestPlain)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ReadAmountText, longestSuffixed, kLongestSuffixed)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_WriteAmount, longestPlain, kLongestPlain)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_WriteAmount, longestSuffixed, kLongestSuffixed)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SaveWithTheLargestAmount)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RefuseAMillionDigits)->Unit(benchmark::kMillisecond);
