// The engine loop: updates, fixed steps, delayed calls, routines and end-of-frame work, driven by the Clock.
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

#include "platform/core/Event.h"

namespace Engine {

class Scheduler;

// Awaitables of a Routine. A routine never resumes in the frame in which it suspended.
struct NextFrame {};
// Resumes in the first frame whose Time() is at least the await's frame time plus `seconds`.
struct WaitSeconds {
    double seconds = 0;
};
// Checked once per frame, from the next frame on; resumes in the first frame where it returns true.
struct WaitUntil {
    std::function<bool()> condition;
};

// A per-frame routine: a coroutine returning Routine, run by Scheduler::StartRoutine. It may co_await
// NextFrame{}, WaitSeconds{s}, WaitUntil{fn}, or another Routine (which starts at once; the awaiting routine
// goes on, in the same frame, when it ends, and an exception it ended with is rethrown at the co_await).
// Move-only; destroying a Routine destroys its coroutine. A lambda coroutine keeps its captures in the
// lambda, not in the coroutine: keep such a lambda alive while its routine runs, or pass what it needs as
// parameters.
class Routine {
public:
    struct promise_type;
    using CoroutineHandle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(CoroutineHandle handle) : _handle(handle) {}
    Routine(Routine&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Destroy();
            _handle = std::exchange(other._handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Destroy(); }

    bool Valid() const { return static_cast<bool>(_handle); }
    bool Done() const { return !_handle || _handle.done(); }
    CoroutineHandle Handle() const { return _handle; }

private:
    void Destroy() {
        if (_handle) _handle.destroy();
        _handle = {};
    }
    CoroutineHandle _handle;
};

struct Routine::promise_type {
    enum class Wait { Start, None, Frame, Seconds, Until, Child };

    Scheduler* scheduler = nullptr;
    Wait wait = Wait::Start;
    uint64_t suspendFrame = 0;  // the frame the routine last suspended in
    int64_t wakeNs = 0;         // Seconds: scheduler time to resume at
    std::function<bool()> until;
    Routine child;
    std::exception_ptr error;

    Routine get_return_object() { return Routine(CoroutineHandle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }

    struct Suspend {
        bool ready = false;
        bool await_ready() const noexcept { return ready; }
        void await_suspend(std::coroutine_handle<>) const noexcept {}
        void await_resume() const noexcept {}
    };
    struct ChildAwait {
        promise_type* parent;
        bool ready;
        bool await_ready() const noexcept { return ready; }
        void await_suspend(std::coroutine_handle<>) const noexcept {}
        void await_resume() const;  // rethrows the child's exception
    };

    Suspend await_transform(NextFrame);
    Suspend await_transform(WaitSeconds wait);
    Suspend await_transform(WaitUntil wait);
    ChildAwait await_transform(Routine routine);
};

// The engine loop the game runs on. Reads Clock::Installed()'s monotonic time at each Frame(); Time() counts
// from construction, so install a test clock before constructing. Main thread only. Callbacks may add or
// cancel callbacks (their own included) during a frame: each phase iterates a snapshot taken when it starts
// (all fixed steps of a frame share one), so an addition to a running phase waits for the next frame, and a
// cancelled callback is not called again. An exception escaping a callback or routine is logged as an error;
// the callback stays scheduled, the routine ends.
//
// One Frame(), in this order:
//   1. time: Time() and DeltaTime() take the clock's new reading; FrameCount() grows by one;
//   2. MainThreadQueue::Main() is drained (tasks posted before this point);
//   3. fixed updates: one step per 20 ms of accumulated time (50 Hz), at most 5 steps per frame; time beyond
//      that is dropped, so a long stall does not cause a burst;
//   4. updates, in the order they were added;
//   5. delayed calls and repeating calls that are due, in order of due time (each repeating call at most
//      once per frame: a frame slower than its interval skips the runs it missed), then routines;
//   6. late updates;
//   7. end-of-frame callbacks: those added by AddEndOfFrame, then those queued so far (for deferred
//      destruction), each once.
class Scheduler {
public:
    using Handle = uint64_t;  // 0 is never a valid handle

    static constexpr double kFixedStepSeconds = 0.02;
    static constexpr int kMaxFixedStepsPerFrame = 5;

    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Every frame, until cancelled.
    Handle AddUpdate(std::function<void()> fn);
    Handle AddLateUpdate(std::function<void()> fn);
    // At the end of every frame, before the callbacks queued by AtEndOfFrame, until cancelled.
    Handle AddEndOfFrame(std::function<void()> fn);
    // Every fixed step (kFixedStepSeconds), until cancelled.
    Handle AddFixedUpdate(std::function<void()> fn);
    // Once, in the first frame at least `delaySeconds` after the current frame time.
    Handle Invoke(double delaySeconds, std::function<void()> fn);
    // First after `delaySeconds`, then every `intervalSeconds` (at most once per frame; <= 0 means every
    // frame), until cancelled.
    Handle InvokeRepeating(double delaySeconds, double intervalSeconds, std::function<void()> fn);
    // Runs `routine` at once up to its first co_await, then from frame to frame until it ends or is
    // cancelled. An empty or finished routine gives a handle that is already inactive.
    Handle StartRoutine(Routine routine);
    // Stops whatever `handle` names; unknown or finished handles are ignored. A routine cancelled while it
    // runs stops at its next co_await.
    void Cancel(Handle handle);
    // True while `handle` names something that will still run.
    bool IsActive(Handle handle) const;

    // Once, at the end of the current frame (or of the next frame when called outside Frame()).
    void AtEndOfFrame(std::function<void()> fn);

    // Raised with the new value when SetPaused changes the paused flag.
    Event<bool> OnApplicationPause;
    bool IsPaused() const;
    void SetPaused(bool paused);

    // Runs one frame (see the order above).
    void Frame();

    // Seconds from construction to the current frame's clock reading.
    double Time() const;
    int64_t TimeNs() const;
    // Seconds between the last two frames.
    double DeltaTime() const;
    // Frames run so far; during a frame, that frame's number (the first frame is 1).
    uint64_t FrameCount() const;

    // Test drivers: advance the installed ManualClock and run frames without sleeping. Throw std::logic_error
    // when the installed clock is not a ManualClock.
    void RunFrames(int n, double frameSeconds = 1.0 / 60);
    // Frames of `frameSeconds` until `seconds` have passed; the last frame is shorter when needed.
    void RunFor(double seconds, double frameSeconds = 1.0 / 60);

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

}  // namespace Engine
