// The frame loop: fixed steps, updates, timers, routines, late updates and end-of-frame work.
#include "platform/core/Scheduler.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>
#include <string_view>
#include <vector>

#include <fmt/format.h>

#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/core/Promise.h"
#include "platform/core/MainThreadQueue.h"

namespace Engine {

namespace {
// Advances time once per Frame and runs the registered work in a fixed order of phases. Time is
// kept in whole nanoseconds since construction, and timers and routine waits are compared with it.
// Phases over cancellable entries work on snapshots of shared entries, so callbacks may add or
// cancel work meanwhile: an addition joins at that phase's next pass, and the cancelled flag stops
// an entry the snapshot still holds. A routine's awaits record in its promise what it waits for,
// and Step resumes it once that is over.
constexpr int64_t kFixedStepNs = 20'000'000;
// Stops the build if the public step in seconds and this integer step drift apart.
static_assert(kFixedStepNs == static_cast<int64_t>(Scheduler::kFixedStepSeconds * 1e9));

int64_t SecondsToNs(double seconds) {
    // NaN, infinities, zero and negatives all become 0, so an infinite delay is due at once.
    if (!std::isfinite(seconds) || seconds <= 0) return 0;
    return static_cast<int64_t>(std::llround(seconds * 1e9));
}

// Keeps an exception from one callback from ending the frame: it is logged under `what`, and the
// caller goes on with the next.
template <class F>
void Guarded(std::string_view what, F&& fn) {
    try {
        fn();
    } catch (const std::exception& error) {
        Log::Error(fmt::format("Scheduler: {} failed: {}", what, error.what()));
    } catch (...) {
        Log::Error(fmt::format("Scheduler: {} failed: unknown error", what));
    }
}

struct Callback {
    Scheduler::Handle id;
    std::function<void()> fn;
    // Set by Remove, and checked before each run because a snapshot may outlive the entry's place
    // in the list.
    bool cancelled = false;
};

struct Timer {
    Scheduler::Handle id;
    std::function<void()> fn;
    // On the same scale as Impl::timeNs, not a raw clock reading.
    int64_t dueNs;
    int64_t intervalNs;  // < 0 for a one-shot call
    bool cancelled = false;
};

struct RoutineEntry {
    Scheduler::Handle id;
    Routine routine;
    bool cancelled = false;
};

template <class T>
bool Remove(std::vector<std::shared_ptr<T>>& list, Scheduler::Handle id) {
    const auto it =
        std::find_if(list.begin(), list.end(), [id](const auto& entry) { return entry->id == id; });
    // The false result lets Cancel try one list after another.
    if (it == list.end()) return false;
    (*it)->cancelled = true;
    list.erase(it);  // a running phase still holds the entry in its snapshot
    return true;
}

template <class T>
bool Contains(const std::vector<std::shared_ptr<T>>& list, Scheduler::Handle id) {
    return std::any_of(list.begin(), list.end(), [id](const auto& entry) { return entry->id == id; });
}
}  // namespace

struct Scheduler::Impl {
    int64_t startNs = 0;
    int64_t timeNs = 0;
    int64_t deltaNs = 0;
    // Elapsed time not yet spent on fixed steps; less than one step remains after Frame has
    // counted them.
    int64_t fixedAccumulatorNs = 0;
    uint64_t frameCount = 0;
    bool paused = false;
    // One counter serves all the lists, so a handle names at most one entry, and counting starts
    // at 1.
    Handle nextHandle = 1;
    std::vector<std::shared_ptr<Callback>> updates;
    std::vector<std::shared_ptr<Callback>> lateUpdates;
    std::vector<std::shared_ptr<Callback>> fixedUpdates;
    std::vector<std::shared_ptr<Timer>> timers;
    std::vector<std::shared_ptr<RoutineEntry>> routines;
    std::vector<std::shared_ptr<Callback>> endOfFrameHooks;
    std::vector<std::function<void()>> endOfFrame;
    std::vector<std::function<void()>> endOfFrameRunning;  // kept for its capacity between frames

    Handle Add(std::vector<std::shared_ptr<Callback>>& list, std::function<void()> fn) {
        if (!fn) throw std::invalid_argument("Scheduler: empty callback");
        const Handle id = nextHandle++;
        list.push_back(std::make_shared<Callback>(Callback{id, std::move(fn)}));
        return id;
    }

    // Runs the whole list `times` times over one snapshot: two steps of A and B give A, B, A, B. A
    // callback added during the run waits for the next call, while one cancelled between steps
    // stops at once.
    static void RunCallbacks(const std::vector<std::shared_ptr<Callback>>& list, std::string_view what,
                             int64_t times = 1) {
        if (list.empty() || times <= 0) return;
        // A phase has a few callbacks: their snapshot stays on the stack, so a frame allocates nothing.
        constexpr std::size_t kInline = 8;
        if (list.size() <= kInline) {
            std::array<std::shared_ptr<Callback>, kInline> snapshot;
            const std::size_t count = list.size();
            std::copy(list.begin(), list.end(), snapshot.begin());
            for (int64_t i = 0; i < times; ++i) {
                for (std::size_t k = 0; k < count; ++k) {
                    if (!snapshot[k]->cancelled) Guarded(what, snapshot[k]->fn);
                }
            }
            return;
        }
        // Longer lists are copied to the heap and otherwise treated the same.
        const auto snapshot = list;
        for (int64_t i = 0; i < times; ++i) {
            for (const auto& entry : snapshot) {
                if (!entry->cancelled) Guarded(what, entry->fn);
            }
        }
    }

    void RunTimers() {
        if (timers.empty()) return;
        // Due timers are collected before any runs, so a zero-delay call made by a timer waits for
        // the next frame.
        std::vector<std::shared_ptr<Timer>> due;
        for (const auto& timer : timers) {
            if (timer->dueNs <= timeNs) due.push_back(timer);
        }
        // Stable, so timers due at the same moment run in the order they were created.
        std::stable_sort(due.begin(), due.end(),
                         [](const auto& a, const auto& b) { return a->dueNs < b->dueNs; });
        for (const auto& timer : due) {
            // An earlier timer in this pass may have cancelled this one.
            if (timer->cancelled) continue;
            if (timer->intervalNs < 0) {
                Remove(timers, timer->id);  // finished before it runs, so it may schedule itself again
            } else if (timer->intervalNs == 0) {
                // Due again on the next frame; a zero interval must not reach the division below.
                timer->dueNs = timeNs;
            } else {
                // At most one run per frame: skip the runs a slow frame missed, keeping the phase.
                const int64_t missed = (timeNs - timer->dueNs) / timer->intervalNs;
                // With dueNs at 100 ms, an interval of 50 ms and the time at 230 ms, missed is 2
                // and the next run is at 250 ms.
                timer->dueNs += (missed + 1) * timer->intervalNs;
            }
            Guarded(timer->intervalNs < 0 ? "delayed call" : "repeating call", timer->fn);
        }
    }

    // Moves a routine on if its wait is over; true once it has ended.
    bool Step(Routine::CoroutineHandle handle) {
        auto& promise = handle.promise();
        // A parent waits through its child: the innermost routine's wait decides, and once the
        // child ends the parent resumes in the same frame.
        if (promise.wait == Routine::promise_type::Wait::Child) {
            if (!Step(promise.child.Handle())) return false;
        } else {
            // A routine that suspended in frame 7 can resume in frame 8 at the earliest, even
            // after a wait of zero seconds.
            if (frameCount <= promise.suspendFrame) return false;
            switch (promise.wait) {
                case Routine::promise_type::Wait::Seconds:
                    if (timeNs < promise.wakeNs) return false;
                    break;
                case Routine::promise_type::Wait::Until:
                    try {
                        if (!promise.until()) return false;
                    } catch (...) {
                        // Ends the routine as if it had thrown; an awaiting parent sees the error.
                        promise.error = std::current_exception();
                        // The body is not resumed, so handle.done() could not report this end.
                        return true;
                    }
                    break;
                default:
                    break;
            }
        }
        // Cleared before resuming, because the body may reach another await and record a new wait
        // that must survive.
        promise.wait = Routine::promise_type::Wait::None;
        promise.until = nullptr;
        handle.resume();
        return handle.done();
    }

    void RunRoutines() {
        if (routines.empty()) return;
        // A resumed routine may start or cancel others, which changes `routines` during the loop;
        // the snapshot also keeps a routine that cancels itself alive until its step returns.
        const auto snapshot = routines;
        for (const auto& entry : snapshot) {
            if (entry->cancelled) continue;
            auto handle = entry->routine.Handle();
            if (!Step(handle)) continue;
            Finish(*entry);
        }
    }

    // Logs the error of a routine that StartRoutine launched. A child's error goes to its parent
    // through await_resume instead. Removing an entry that was already cancelled does nothing.
    void Finish(RoutineEntry& entry) {
        auto handle = entry.routine.Handle();
        if (handle && handle.promise().error) {
            Log::Error(fmt::format("Scheduler: routine failed: {}", ErrorMessage(handle.promise().error)));
        }
        Remove(routines, entry.id);
    }
};

// --- Routine awaitables ---

namespace {
// StartRoutine sets the scheduler of a routine it launches, and an awaiting parent sets its
// child's; either must happen before the first resume.
Scheduler& SchedulerOf(const Routine::promise_type& promise) {
    if (promise.scheduler == nullptr)
        throw std::logic_error("Routine awaited outside Scheduler::StartRoutine");
    return *promise.scheduler;
}
}  // namespace

Routine::promise_type::Suspend Routine::promise_type::await_transform(NextFrame) {
    suspendFrame = SchedulerOf(*this).FrameCount();
    wait = Wait::Frame;
    return Suspend{false};
}

Routine::promise_type::Suspend Routine::promise_type::await_transform(WaitSeconds w) {
    auto& owner = SchedulerOf(*this);
    suspendFrame = owner.FrameCount();
    // Counted from the frame's time, not from the clock at this instant: a wait of 0.05 s begun at
    // 1.00 s with 20 ms frames ends in the frame at 1.06 s.
    wakeNs = owner.TimeNs() + SecondsToNs(w.seconds);
    wait = Wait::Seconds;
    return Suspend{false};
}

Routine::promise_type::Suspend Routine::promise_type::await_transform(WaitUntil w) {
    suspendFrame = SchedulerOf(*this).FrameCount();
    // An empty condition waits one frame, as NextFrame does; calling it in Step would throw.
    if (w.condition) {
        until = std::move(w.condition);
        wait = Wait::Until;
    } else {
        wait = Wait::Frame;
    }
    return Suspend{false};
}

Routine::promise_type::ChildAwait Routine::promise_type::await_transform(Routine routine) {
    auto& owner = SchedulerOf(*this);
    // Kept in the promise so that the child lives on while the parent is suspended.
    child = std::move(routine);
    if (child.Done()) return ChildAwait{this, true};
    child.Handle().promise().scheduler = &owner;
    // The child runs at once up to its first wait, so one that never waits costs the parent no
    // frame. Its scheduler is set first because its own awaits look it up.
    child.Handle().resume();
    if (child.Done()) return ChildAwait{this, true};
    wait = Wait::Child;
    return ChildAwait{this, false};
}

void Routine::promise_type::ChildAwait::await_resume() const {
    std::exception_ptr error;
    // Copied out before the child is replaced, then rethrown at the parent's await, where the
    // parent can catch it.
    if (parent->child.Valid()) error = parent->child.Handle().promise().error;
    parent->child = Routine();
    if (error) std::rethrow_exception(error);
}

// --- Scheduler ---

Scheduler::Scheduler() : _impl(std::make_unique<Impl>()) {
    // Makes the scheduler's time start at zero.
    _impl->startNs = Clock::Installed().MonotonicNs();
}

Scheduler::~Scheduler() = default;

Scheduler::Handle Scheduler::AddUpdate(std::function<void()> fn) {
    return _impl->Add(_impl->updates, std::move(fn));
}

Scheduler::Handle Scheduler::AddLateUpdate(std::function<void()> fn) {
    return _impl->Add(_impl->lateUpdates, std::move(fn));
}

Scheduler::Handle Scheduler::AddEndOfFrame(std::function<void()> fn) {
    return _impl->Add(_impl->endOfFrameHooks, std::move(fn));
}

Scheduler::Handle Scheduler::AddFixedUpdate(std::function<void()> fn) {
    return _impl->Add(_impl->fixedUpdates, std::move(fn));
}

Scheduler::Handle Scheduler::Invoke(double delaySeconds, std::function<void()> fn) {
    if (!fn) throw std::invalid_argument("Scheduler::Invoke: empty callback");
    const Handle id = _impl->nextHandle++;
    // The interval of -1 marks a one-shot call. A call with no delay made from an update runs in
    // the same frame, as timers come after updates.
    _impl->timers.push_back(
        std::make_shared<Timer>(Timer{id, std::move(fn), _impl->timeNs + SecondsToNs(delaySeconds), -1}));
    return id;
}

Scheduler::Handle Scheduler::InvokeRepeating(double delaySeconds, double intervalSeconds,
                                             std::function<void()> fn) {
    if (!fn) throw std::invalid_argument("Scheduler::InvokeRepeating: empty callback");
    const Handle id = _impl->nextHandle++;
    // SecondsToNs never gives a negative, so an interval of zero or less means every frame and is
    // not taken for a one-shot call.
    _impl->timers.push_back(std::make_shared<Timer>(
        Timer{id, std::move(fn), _impl->timeNs + SecondsToNs(delaySeconds), SecondsToNs(intervalSeconds)}));
    return id;
}

Scheduler::Handle Scheduler::StartRoutine(Routine routine) {
    const Handle id = _impl->nextHandle++;
    // Nothing to run: the handle returned is never active.
    if (routine.Done()) return id;
    auto entry = std::make_shared<RoutineEntry>(RoutineEntry{id, std::move(routine)});
    auto handle = entry->routine.Handle();
    handle.promise().scheduler = this;
    handle.promise().suspendFrame = _impl->frameCount;
    // Listed before the first resume, so routines started by its body come after it and Finish can
    // remove it if it ends at once.
    _impl->routines.push_back(entry);
    handle.promise().wait = Routine::promise_type::Wait::None;
    handle.resume();
    if (handle.done()) _impl->Finish(*entry);
    return id;
}

void Scheduler::Cancel(Handle handle) {
    auto& impl = *_impl;
    // Stops at the first list that holds the handle; an unknown or finished handle changes
    // nothing.
    Remove(impl.updates, handle) || Remove(impl.lateUpdates, handle) || Remove(impl.fixedUpdates, handle) ||
        Remove(impl.endOfFrameHooks, handle) || Remove(impl.timers, handle) || Remove(impl.routines, handle);
}

bool Scheduler::IsActive(Handle handle) const {
    const auto& impl = *_impl;
    return Contains(impl.updates, handle) || Contains(impl.lateUpdates, handle) ||
           Contains(impl.fixedUpdates, handle) || Contains(impl.endOfFrameHooks, handle) ||
           Contains(impl.timers, handle) || Contains(impl.routines, handle);
}

void Scheduler::AtEndOfFrame(std::function<void()> fn) {
    if (fn) _impl->endOfFrame.push_back(std::move(fn));
}

bool Scheduler::IsPaused() const {
    return _impl->paused;
}

void Scheduler::SetPaused(bool paused) {
    if (_impl->paused == paused) return;
    // Stored before the event, so listeners that ask IsPaused get the new value.
    _impl->paused = paused;
    OnApplicationPause.Invoke(paused);
}

void Scheduler::Frame() {
    auto& impl = *_impl;
    // A clock swapped mid-run may read earlier; time never goes back.
    const int64_t now = std::max(Clock::Installed().MonotonicNs() - impl.startNs, impl.timeNs);
    impl.deltaNs = now - impl.timeNs;
    impl.timeNs = now;
    // Time and frame count are settled before any callback, so every phase of a frame sees the
    // same values.
    ++impl.frameCount;

    auto& mainQueue = MainThreadQueue::Main();
    // Drain throws off the main thread, so a scheduler run on another thread leaves the queue
    // alone.
    if (mainQueue.Pending() > 0 && mainQueue.IsMainThread()) mainQueue.Drain();

    impl.fixedAccumulatorNs += impl.deltaNs;
    // With 50 ms accumulated, two 20 ms steps run and 10 ms carry over.
    int64_t steps = impl.fixedAccumulatorNs / kFixedStepNs;
    if (steps > kMaxFixedStepsPerFrame) {
        steps = kMaxFixedStepsPerFrame;
        // Drops the whole steps beyond the cap and keeps the fraction, so one long frame leaves no
        // backlog for those after it.
        impl.fixedAccumulatorNs %= kFixedStepNs;
    } else {
        impl.fixedAccumulatorNs -= steps * kFixedStepNs;
    }
    Impl::RunCallbacks(impl.fixedUpdates, "fixed update", steps);

    Impl::RunCallbacks(impl.updates, "update");
    impl.RunTimers();
    // Routines come after updates and timers, so a condition sees what those changed this frame.
    impl.RunRoutines();
    Impl::RunCallbacks(impl.lateUpdates, "late update");
    Impl::RunCallbacks(impl.endOfFrameHooks, "end-of-frame callback");

    if (impl.endOfFrame.empty()) return;
    // Run a swapped-out list, whose buffer is kept for the next frame; callbacks queue for the next one.
    std::vector<std::function<void()>> endOfFrame = std::move(impl.endOfFrameRunning);
    endOfFrame.clear();
    // The two buffers trade places each time, so new calls go into the emptied one.
    endOfFrame.swap(impl.endOfFrame);
    for (auto& fn : endOfFrame) Guarded("end-of-frame callback", fn);
    // Destroys the callbacks and what they captured now, while the buffer keeps its capacity.
    endOfFrame.clear();
    impl.endOfFrameRunning = std::move(endOfFrame);
}

double Scheduler::Time() const {
    return static_cast<double>(_impl->timeNs) / 1e9;
}

int64_t Scheduler::TimeNs() const {
    return _impl->timeNs;
}

double Scheduler::DeltaTime() const {
    return static_cast<double>(_impl->deltaNs) / 1e9;
}

uint64_t Scheduler::FrameCount() const {
    return _impl->frameCount;
}

namespace {
ManualClock& InstalledManualClock() {
    auto* clock = dynamic_cast<ManualClock*>(&Clock::Installed());
    if (clock == nullptr) throw std::logic_error("Scheduler test drivers need an installed ManualClock");
    return *clock;
}
}  // namespace

void Scheduler::RunFrames(int n, double frameSeconds) {
    auto& clock = InstalledManualClock();
    for (int i = 0; i < n; ++i) {
        clock.Advance(frameSeconds);
        Frame();
    }
}

void Scheduler::RunFor(double seconds, double frameSeconds) {
    auto& clock = InstalledManualClock();
    const int64_t frameNs = SecondsToNs(frameSeconds);
    // A frame that rounds to zero nanoseconds would never reduce `remaining`, and the loop would
    // not end.
    if (frameNs <= 0) throw std::invalid_argument("Scheduler::RunFor: frameSeconds must be positive");
    for (int64_t remaining = SecondsToNs(seconds); remaining > 0;) {
        // The last frame is cut to fit: 0.05 s in 0.02 s frames advances 20, 20 and 10 ms.
        const int64_t stepNs = std::min(frameNs, remaining);
        clock.Advance(static_cast<double>(stepNs) / 1e9);
        Frame();
        remaining -= stepNs;
    }
}

}  // namespace Engine
