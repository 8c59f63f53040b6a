// The engine's random-number service: ranges, a seedable generator, and one installable process instance.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <span>

namespace Engine {

// A seedable pseudo-random generator (xoshiro256**, seeded through splitmix64), identical on every platform
// for one seed. Game code uses Random::Installed(); tests install a seeded one or a scripted subclass.
// Thread-safe: one lock per instance.
class Random {
public:
    // Seeded from the system's entropy source.
    Random();
    explicit Random(uint64_t seed);
    virtual ~Random() = default;
    Random(const Random&) = delete;
    Random& operator=(const Random&) = delete;

    // Uniform whole number in [min, maxExclusive); equal bounds (or max below min) give min.
    virtual int Range(int min, int maxExclusive);
    // Uniform number between min and maxInclusive, both included; equal bounds give min. Bounds may be given
    // in either order.
    virtual float Range(float min, float maxInclusive);
    // Fills `out` with the numbers that as many Range(min, maxInclusive) calls would give, in order, taking
    // the lock once (a subclass gets its own Range called for each).
    void Ranges(float min, float maxInclusive, std::span<float> out);
    // Uniform in [0, n) without modulo bias; n == 0 gives 0.
    virtual uint64_t Next(uint64_t n);
    // 64 uniformly random bits.
    virtual uint64_t NextBits();
    // Uniform in [0, 1).
    virtual double NextDouble();

    // Restarts the sequence: the same seed always gives the same sequence.
    void Seed(uint64_t seed);

    // The process instance: a generator seeded from entropy unless a test installed another.
    static Random& Installed();
    // Installs `random` (not owned; it must outlive its installation) and returns the previous one, or
    // nullptr when that was the process default. nullptr restores the default.
    static Random* Install(Random* random);

protected:
    // Raw generator step; the caller holds no lock.
    uint64_t Step();

private:
    uint64_t StepLocked();  // the caller holds the lock
    static float FloatFrom(uint64_t bits, float min, float maxInclusive);

    std::mutex _mutex;
    uint64_t _state[4] = {};
};

// Installs a Random for its lifetime and restores the previous one. The seed constructor installs a generator
// of its own.
class ScopedRandom {
public:
    explicit ScopedRandom(uint64_t seed);
    explicit ScopedRandom(Random& random);
    ~ScopedRandom();
    ScopedRandom(const ScopedRandom&) = delete;
    ScopedRandom& operator=(const ScopedRandom&) = delete;

    Random& Get() const { return *_random; }
    Random* operator->() const { return _random; }

private:
    std::unique_ptr<Random> _own;
    Random* _random = nullptr;
    Random* _previous = nullptr;
};

}  // namespace Engine
