// The seedable generator behind the engine's random ranges.
#include "platform/core/Random.h"

#include <algorithm>
#include <atomic>
#include <limits>
#include <random>
#include <typeinfo>

namespace Engine {

namespace {
// Produces random numbers from four 64-bit words that SplitMix64 expands from one seed. The public
// draws shape the bits of locked steps, so the order of calls decides what each one gets. An
// atomic pointer names the installed generator, with null standing for the default one.
// ScopedRandom swaps that pointer and later puts the old one back, so nested scopes must end in
// reverse order.
std::atomic<Random*> gInstalled{nullptr};

uint64_t SplitMix64(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

uint64_t Rotl(uint64_t x, int k) {
    // k must be 1 to 63, since a shift by 64 is undefined.
    return (x << k) | (x >> (64 - k));
}

uint64_t EntropySeed() {
    std::random_device device;
    return (static_cast<uint64_t>(device()) << 32) ^ device();
}

Random& DefaultRandom() {
    static Random random;
    return random;
}
}  // namespace

Random::Random() : Random(EntropySeed()) {}

Random::Random(uint64_t seed) {
    Seed(seed);
}

void Random::Seed(uint64_t seed) {
    std::lock_guard lock(_mutex);
    // SplitMix64 advances the local seed on each call, so the words differ.
    for (auto& word : _state) word = SplitMix64(seed);
}

uint64_t Random::Step() {
    // The mutex is not recursive, so code that already holds it, such as Ranges, calls StepLocked
    // instead.
    std::lock_guard lock(_mutex);
    return StepLocked();
}

uint64_t Random::StepLocked() {
    const uint64_t result = Rotl(_state[1] * 5, 7) * 9;
    const uint64_t t = _state[1] << 17;
    _state[2] ^= _state[0];
    _state[3] ^= _state[1];
    _state[1] ^= _state[2];
    _state[0] ^= _state[3];
    _state[2] ^= t;
    _state[3] = Rotl(_state[3], 45);
    return result;
}

uint64_t Random::NextBits() {
    return Step();
}

uint64_t Random::Next(uint64_t n) {
    if (n == 0) return 0;
    // Reject the low values that would make the modulo favour small results.
    const uint64_t threshold = (0 - n) % n;
    for (;;) {
        const uint64_t r = NextBits();
        // For n = 10 the threshold is 6: dropping 0 to 5 leaves a count of values that is a
        // multiple of 10.
        if (r >= threshold) return r % n;
    }
}

double Random::NextDouble() {
    // Keeps the top 53 bits, which a double holds exactly, so the largest result stays just below
    // 1.
    return static_cast<double>(NextBits() >> 11) * 0x1.0p-53;
}

int Random::Range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    // Widened before subtracting, because the distance between two ints can exceed the range of
    // int.
    const auto span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - min);
    return static_cast<int>(min + static_cast<int64_t>(Next(span)));
}

float Random::FloatFrom(uint64_t bits, float min, float maxInclusive) {
    // 24 bits give every float step in [0, 1] with 1 itself reachable.
    const double u = static_cast<double>(bits >> 40) / static_cast<double>((1ULL << 24) - 1);
    return static_cast<float>(min + (static_cast<double>(maxInclusive) - min) * u);
}

float Random::Range(float min, float maxInclusive) {
    // Equal bounds use up no step; Ranges does the same, to keep both sequences alike.
    if (min == maxInclusive) return min;
    return FloatFrom(NextBits(), min, maxInclusive);
}

void Random::Ranges(float min, float maxInclusive, std::span<float> out) {
    // Only an exact Random may take the single-lock path; it would bypass a subclass's overrides.
    if (typeid(*this) != typeid(Random)) {
        for (float& value : out) value = Range(min, maxInclusive);
        return;
    }
    if (min == maxInclusive) {
        std::fill(out.begin(), out.end(), min);
        return;
    }
    std::lock_guard lock(_mutex);
    for (float& value : out) value = FloatFrom(StepLocked(), min, maxInclusive);
}

Random& Random::Installed() {
    Random* random = gInstalled.load(std::memory_order_acquire);
    return random != nullptr ? *random : DefaultRandom();
}

Random* Random::Install(Random* random) {
    // The default is stored as null, so a later Install reports it as nullptr.
    if (random == &DefaultRandom()) random = nullptr;
    return gInstalled.exchange(random, std::memory_order_acq_rel);
}

ScopedRandom::ScopedRandom(uint64_t seed) : _own(std::make_unique<Random>(seed)), _random(_own.get()) {
    _previous = Random::Install(_random);
}

ScopedRandom::ScopedRandom(Random& random) : _random(&random) {
    _previous = Random::Install(_random);
}

ScopedRandom::~ScopedRandom() {
    Random::Install(_previous);
}

}  // namespace Engine
