// System and manual clocks, and the process's installed clock.
#include "platform/core/Clock.h"

#include <atomic>
#include <cmath>
#include <ctime>
#include <stdexcept>

namespace Engine {

namespace {
// Keeps one process-wide clock pointer, where nullptr stands for the system clock, and implements
// the real and the manual clock behind it. Callers reach the current clock through Installed(),
// and ScopedClock swaps it by way of Install() and puts the previous one back. The pointer is
// atomic and ManualClock guards its fields with a mutex, so time can be read on one thread while
// another changes it.
std::atomic<Clock*> gInstalled{nullptr};

constexpr int64_t kDefaultManualStartUnixSeconds = 1'704'067'200;  // 2024-01-01T00:00:00Z
}  // namespace

std::chrono::seconds LocalUtcOffset(std::chrono::system_clock::time_point utc) {
    // Floor rather than truncation matters before 1970: half a second before the epoch becomes -1,
    // not 0.
    const auto seconds = std::chrono::floor<std::chrono::seconds>(utc).time_since_epoch().count();
    const auto t = static_cast<std::time_t>(seconds);
    std::tm local{};
    if (localtime_r(&t, &local) == nullptr) return std::chrono::seconds(0);
    // Seconds east of UTC, so a zone two hours ahead gives 7200 and zones to the west are
    // negative.
    return std::chrono::seconds(local.tm_gmtoff);
}

int64_t Clock::UnixSeconds() const {
    return std::chrono::floor<std::chrono::seconds>(UtcNow()).time_since_epoch().count();
}

Clock& Clock::Installed() {
    // Pairs with the release in Install(), so a thread that sees a new clock also sees its
    // constructed state.
    Clock* clock = gInstalled.load(std::memory_order_acquire);
    return clock != nullptr ? *clock : SystemClock::Instance();
}

Clock* Clock::Install(Clock* clock) {
    // Stores the system clock as nullptr, so the returned previous value keeps one meaning and can
    // be passed straight back to restore it.
    if (clock == &SystemClock::Instance()) clock = nullptr;
    return gInstalled.exchange(clock, std::memory_order_acq_rel);
}

WallTime SystemClock::LocalNow() const {
    // One reading serves both fields; a second one could fall on the other side of a
    // daylight-saving change and pair the instant with the wrong offset.
    const auto utc = UtcNow();
    return WallTime{utc, LocalUtcOffset(utc)};
}

std::chrono::system_clock::time_point SystemClock::UtcNow() const {
    return std::chrono::system_clock::now();
}

int64_t SystemClock::MonotonicMs() const {
    return MonotonicNs() / 1'000'000;
}

int64_t SystemClock::MonotonicNs() const {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

SystemClock& SystemClock::Instance() {
    static SystemClock clock;
    return clock;
}

ManualClock::ManualClock()
    : ManualClock(
          std::chrono::system_clock::time_point(std::chrono::seconds(kDefaultManualStartUnixSeconds))) {}

ManualClock::ManualClock(std::chrono::system_clock::time_point utc) : _utc(utc) {}

WallTime ManualClock::LocalNow() const {
    std::lock_guard lock(_mutex);
    // Without a fixed offset it is worked out on each call, so advancing past a daylight-saving
    // change also changes the local offset.
    return WallTime{_utc, _offset ? *_offset : LocalUtcOffset(_utc)};
}

std::chrono::system_clock::time_point ManualClock::UtcNow() const {
    std::lock_guard lock(_mutex);
    return _utc;
}

int64_t ManualClock::MonotonicMs() const {
    return MonotonicNs() / 1'000'000;
}

int64_t ManualClock::MonotonicNs() const {
    std::lock_guard lock(_mutex);
    return _monotonicNs;
}

void ManualClock::Set(std::chrono::system_clock::time_point utc) {
    std::lock_guard lock(_mutex);
    _utc = utc;
}

void ManualClock::SetUtcOffset(std::optional<std::chrono::seconds> offset) {
    std::lock_guard lock(_mutex);
    _offset = offset;
}

void ManualClock::Advance(double seconds) {
    // NaN compares false with 0, so the sign test alone would let it through.
    if (!std::isfinite(seconds) || seconds < 0) {
        throw std::invalid_argument("ManualClock::Advance: seconds must be finite and not negative");
    }
    const auto ns = static_cast<int64_t>(std::llround(seconds * 1e9));
    std::lock_guard lock(_mutex);
    // Where system_clock ticks are coarser than a nanosecond, the wall time drops the remainder
    // that the monotonic count keeps.
    _utc += std::chrono::duration_cast<std::chrono::system_clock::duration>(std::chrono::nanoseconds(ns));
    _monotonicNs += ns;
}

ScopedClock::ScopedClock() : _own(std::make_unique<ManualClock>()), _clock(_own.get()) {
    _previous = Clock::Install(_clock);
}

ScopedClock::ScopedClock(Clock& clock) : _clock(&clock) {
    _previous = Clock::Install(_clock);
}

// Restores before _own is destroyed, so the installed pointer does not outlive the owned clock.
// Nested scopes must end in reverse order, or an older clock is put back too early.
ScopedClock::~ScopedClock() {
    Clock::Install(_previous);
}

ManualClock& ScopedClock::Manual() const {
    auto* manual = dynamic_cast<ManualClock*>(_clock);
    if (manual == nullptr)
        throw std::logic_error("ScopedClock::Manual: the installed clock is not a ManualClock");
    return *manual;
}

}  // namespace Engine
