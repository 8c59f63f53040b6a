// Wall-clock and monotonic time behind one installable seam, so tests can run hours in milliseconds.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>

namespace Engine {

// A point in time as the player's device shows it: the instant plus the local offset from UTC in force then.
// Local wall time is `utc + utcOffset`.
struct WallTime {
    std::chrono::system_clock::time_point utc;
    std::chrono::seconds utcOffset{0};
};

// The local UTC offset the TZ rules give for an instant (daylight-saving time included).
std::chrono::seconds LocalUtcOffset(std::chrono::system_clock::time_point utc);

// Source of time for everything above the platform. Game code never reads the system clock directly; it asks
// Clock::Installed(), which tests replace with a ManualClock. Thread-safe.
class Clock {
public:
    virtual ~Clock() = default;

    // Local wall-clock now with the UTC offset in force.
    virtual WallTime LocalNow() const = 0;
    virtual std::chrono::system_clock::time_point UtcNow() const = 0;
    // Whole seconds since 1970-01-01T00:00:00Z (floor for instants before it).
    int64_t UnixSeconds() const;
    // Milliseconds on a clock that never goes back; its zero is arbitrary.
    virtual int64_t MonotonicMs() const = 0;
    // The same monotonic clock in nanoseconds; the scheduler uses it so 60 Hz frames do not drift.
    virtual int64_t MonotonicNs() const { return MonotonicMs() * 1'000'000; }

    // The clock of the process: the system clock unless a test installed another.
    static Clock& Installed();
    // Installs `clock` (not owned; it must outlive its installation) and returns the previous one, or nullptr
    // when that was the system clock. nullptr restores the system clock.
    static Clock* Install(Clock* clock);
};

// The real clock: system_clock for wall time, steady_clock for monotonic time.
class SystemClock final : public Clock {
public:
    WallTime LocalNow() const override;
    std::chrono::system_clock::time_point UtcNow() const override;
    int64_t MonotonicMs() const override;
    int64_t MonotonicNs() const override;

    static SystemClock& Instance();
};

// A clock that moves only when told. Starts at 2024-01-01T00:00:00Z, monotonic 0, offset from the TZ rules.
class ManualClock final : public Clock {
public:
    ManualClock();
    explicit ManualClock(std::chrono::system_clock::time_point utc);

    WallTime LocalNow() const override;
    std::chrono::system_clock::time_point UtcNow() const override;
    int64_t MonotonicMs() const override;
    int64_t MonotonicNs() const override;

    // Moves the wall clock to `utc` (forwards or backwards, like a user changing the device time); the
    // monotonic clock does not move.
    void Set(std::chrono::system_clock::time_point utc);
    // A fixed local offset, or std::nullopt to follow the TZ rules for each instant.
    void SetUtcOffset(std::optional<std::chrono::seconds> offset);
    // Moves wall and monotonic time forward by `seconds` (>= 0, rounded to the nanosecond).
    // Throws std::invalid_argument for a negative or non-finite amount.
    void Advance(double seconds);

private:
    mutable std::mutex _mutex;
    std::chrono::system_clock::time_point _utc;
    int64_t _monotonicNs = 0;
    std::optional<std::chrono::seconds> _offset;
};

// Installs a clock for its lifetime and restores the previous one (RAII for tests). The default constructor
// installs a ManualClock of its own, reachable through Manual() and ->.
class ScopedClock {
public:
    ScopedClock();
    explicit ScopedClock(Clock& clock);
    ~ScopedClock();
    ScopedClock(const ScopedClock&) = delete;
    ScopedClock& operator=(const ScopedClock&) = delete;

    // The installed clock as a ManualClock; throws std::logic_error when a different kind was installed.
    ManualClock& Manual() const;
    ManualClock* operator->() const { return &Manual(); }

private:
    std::unique_ptr<ManualClock> _own;
    Clock* _clock = nullptr;
    Clock* _previous = nullptr;
};

}  // namespace Engine
