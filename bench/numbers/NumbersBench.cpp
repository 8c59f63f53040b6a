// Cost of the short number texts formatted every frame for the visible amounts.
#include "model/NumbersFormatter.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using Data::BigInt;
using Data::NumbersFormatter;

// Small amounts, a 20-digit amount (the per-frame target: under 300 ns) and 160 digits.
const std::string kSmallText = "12345";
const std::string kTwentyDigits = "12345678901234567890";
const std::string kHundredSixtyDigits = std::string(160, '7');

// Format works both ways: given text it reads a BigInt, given a BigInt it writes the short text.
// The reading happens once, before the loop, so only the writing is timed.
void BM_FormatBigInt(benchmark::State& state, const std::string& digits) {
    const BigInt value = NumbersFormatter::Format(digits);
    for (auto _ : state) benchmark::DoNotOptimize(NumbersFormatter::Format(value));
}

void BM_FormatUInt64(benchmark::State& state, std::uint64_t value) {
    for (auto _ : state) {
        // Makes the compiler treat the value as changed in each iteration, so it can't work out
        // the text once and reuse it.
        benchmark::DoNotOptimize(value);
        benchmark::DoNotOptimize(NumbersFormatter::Format(value));
    }
}

void BM_FormatText(benchmark::State& state, const std::string& text) {
    for (auto _ : state) benchmark::DoNotOptimize(NumbersFormatter::Format(std::string_view(text)));
}

BENCHMARK_CAPTURE(BM_FormatBigInt, small, kSmallText);
BENCHMARK_CAPTURE(BM_FormatBigInt, digits20, kTwentyDigits);
BENCHMARK_CAPTURE(BM_FormatBigInt, digits160, kHundredSixtyDigits);
BENCHMARK_CAPTURE(BM_FormatUInt64, small, std::uint64_t{12345});
// Twenty digits still fit: the largest uint64_t is 18446744073709551615. The value is above the
// signed 64-bit range, hence the ULL.
BENCHMARK_CAPTURE(BM_FormatUInt64, digits20, std::uint64_t{12345678901234567890ULL});
BENCHMARK_CAPTURE(BM_FormatText, small, kSmallText);
BENCHMARK_CAPTURE(BM_FormatText, suffixed, std::string("5KK"));
BENCHMARK_CAPTURE(BM_FormatText, digits20, kTwentyDigits);
BENCHMARK_CAPTURE(BM_FormatText, digits160, kHundredSixtyDigits);

}  // namespace
