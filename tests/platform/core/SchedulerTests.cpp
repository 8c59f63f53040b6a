// Tests of the frame loop: phase order, fixed steps, timers, routines, pause, end of frame.
#include "platform/core/Scheduler.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/core/MainThreadQueue.h"

using Engine::NextFrame;
using Engine::Routine;
using Engine::Scheduler;
using Engine::WaitSeconds;
using Engine::WaitUntil;

namespace {
// Runs the frame loop by hand on a scoped clock and checks which callbacks ran, in which frame and
// in what order. Callbacks are registered on the shared scheduler, RunFrames or RunFor advances
// time, and the test then compares what was collected with the expected list. Many tests collect
// through Record and calls; others count runs or note times and frame numbers. Nothing runs
// between the driver calls except the first part of a routine, which runs inside StartRoutine.
class SchedulerTest : public ::testing::Test {
protected:
    Engine::ScopedClock clock;  // before the scheduler: its time counts from construction
    Scheduler scheduler;
    std::vector<std::string> calls;

    // The closure owns its copy of the name but reaches calls through this, so it must not run
    // after the fixture is gone.
    auto Record(std::string name) {
        return [this, name] { calls.push_back(name); };
    }
};
}  // namespace

// Registration order differs from phase order on purpose (late before update before fixed), so the
// expected list can only come from the phases themselves. The posted task is registered last and
// still runs first in the frame.
TEST_F(SchedulerTest, OneFrameRunsItsPhasesInOrder) {
    scheduler.AddLateUpdate(Record("late"));
    scheduler.AddUpdate(Record("update"));
    scheduler.AddFixedUpdate(Record("fixed"));
    scheduler.Invoke(0, Record("invoke"));
    // calls is passed as a parameter, not captured: this lambda is a temporary that dies with the
    // statement, while the coroutine resumes in a later frame and would then read a capture from a
    // dead closure.
    scheduler.StartRoutine([](std::vector<std::string>& out) -> Routine {
        out.push_back("routine start");
        co_await NextFrame{};
        out.push_back("routine");
    }(calls));
    // The one-shot is added before the recurring hook yet runs after it: in the end phase the
    // hooks go first.
    scheduler.AtEndOfFrame(Record("end of frame"));
    scheduler.AddEndOfFrame(Record("every end"));
    Engine::MainThreadQueue::Main().Post(Record("posted"));

    // The frame is exactly one 20 ms fixed step long, so "fixed" appears exactly once.
    scheduler.RunFrames(1, 0.02);
    EXPECT_EQ(calls, (std::vector<std::string>{"routine start", "posted", "fixed", "update", "invoke",
                                               "routine", "late", "every end", "end of frame"}));
    EXPECT_EQ(scheduler.FrameCount(), 1u);
    EXPECT_DOUBLE_EQ(scheduler.Time(), 0.02);
    EXPECT_DOUBLE_EQ(scheduler.DeltaTime(), 0.02);
}

// A hook stays registered after it runs, while an AtEndOfFrame call is used up. Three frames give
// hook+once, hook, hook, which is four entries; the frame after Cancel must leave the count at
// four.
TEST_F(SchedulerTest, EndOfFrameHooksRunEveryFrameUntilCancelled) {
    const Scheduler::Handle hook = scheduler.AddEndOfFrame(Record("hook"));
    scheduler.AtEndOfFrame(Record("once"));
    scheduler.RunFrames(3);
    EXPECT_EQ(calls, (std::vector<std::string>{"hook", "once", "hook", "hook"}));
    EXPECT_TRUE(scheduler.IsActive(hook));
    scheduler.Cancel(hook);
    EXPECT_FALSE(scheduler.IsActive(hook));
    scheduler.RunFrames(1);
    EXPECT_EQ(calls.size(), 4u);
}

TEST_F(SchedulerTest, FixedStepRunsAtFiftyHertzOverHours) {
    int steps = 0;
    scheduler.AddFixedUpdate([&] { ++steps; });
    // 108,000 frames of 0.1 s owe five steps each, 540,000 in all. Five is also the most one frame
    // may run, so a step pushed into the next frame by rounding could be lost to the clamp. 0.1
    // has no exact binary form, which is why the run is this long and the count is compared
    // exactly.
    scheduler.RunFor(3 * 3600.0, 0.1);
    EXPECT_EQ(steps, 3 * 3600 * 50);
    EXPECT_DOUBLE_EQ(scheduler.Time(), 3 * 3600.0);

    // 60 Hz frames do not divide 20 ms; the accumulator keeps the count exact.
    steps = 0;
    // A frame of about 16.7 ms is shorter than a step, so it runs either none or one; 60 s at 50
    // steps a second gives 3000.
    scheduler.RunFor(60.0);
    EXPECT_EQ(steps, 3000);
}

// The cases share one scheduler, so their order matters: each starts with the time the one before
// left over. 10 ms gives no step, another 10 ms completes one, and 50 ms gives two with 10 ms
// left.
TEST_F(SchedulerTest, FixedStepCatchUpIsClampedAndTheExcessDropped) {
    int steps = 0;
    scheduler.AddFixedUpdate([&] { ++steps; });
    struct Case {
        double frameSeconds;
        int expectedSteps;
    };
    // The 10 s frame is cut to five steps, and the single step of the next 20 ms frame shows that
    // no backlog stayed. Likewise 0.119 s is five steps plus 19 ms; were that rest kept, the
    // following 1 ms would complete another step, but none is expected.
    const Case cases[] = {{0.01, 0}, {0.01, 1}, {0.05, 2}, {10.0, 5}, {0.02, 1}, {0.119, 5}, {0.001, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.frameSeconds);
        steps = 0;
        scheduler.RunFrames(1, c.frameSeconds);
        EXPECT_EQ(steps, c.expectedSteps);
    }
}

TEST_F(SchedulerTest, DelayedCallRunsInTheFirstFrameAtItsTime) {
    std::vector<double> at;
    scheduler.Invoke(1.0, [&] { at.push_back(scheduler.Time()); });
    // Were this call to run in spite of Cancel, its -1 would break both the emptiness check and
    // the size check below.
    const auto cancelled = scheduler.Invoke(0.5, [&] { at.push_back(-1); });
    scheduler.Cancel(cancelled);
    EXPECT_FALSE(scheduler.IsActive(cancelled));
    // This leaves the time at 0.95, so the next 0.1 s frame ends at 1.05 and is the first to reach
    // 1.0. The callback therefore reads 1.05, the time of its frame, and not the 1.0 it was due
    // at.
    scheduler.RunFor(0.95, 0.1);
    EXPECT_TRUE(at.empty());
    scheduler.RunFrames(1, 0.1);
    ASSERT_EQ(at.size(), 1u);
    EXPECT_NEAR(at[0], 1.05, 1e-9);
    // Five more seconds pass to show that a plain Invoke does not repeat.
    scheduler.RunFor(5, 0.1);
    EXPECT_EQ(at.size(), 1u);

    // Negative delays mean "this frame"; a call scheduled by a delayed call waits for the next frame.
    int chained = 0;
    scheduler.Invoke(-3, [&] {
        ++chained;
        // This call is already due when it is added. Holding it back a frame means that a callback
        // which keeps scheduling itself with no delay cannot keep a frame from ending.
        scheduler.Invoke(0, [&] { ++chained; });
    });
    scheduler.RunFrames(1);
    EXPECT_EQ(chained, 1);
    scheduler.RunFrames(1);
    EXPECT_EQ(chained, 2);
}

// A frame runs a repeating call once at most, however many due times it passes. With 2 s frames
// the call runs at 2, 4, 6, 8 and 10, five times instead of nineteen; a single 10 s frame runs it
// once.
TEST_F(SchedulerTest, RepeatingCallRunsAtMostOncePerFrame) {
    struct Case {
        const char* name;
        double frameSeconds;
        int expectedRuns;
    };
    // Delay 1 s, interval 0.5 s, over 10 s: due at 1.0, 1.5, ..., 10.0.
    const Case cases[] = {{"fast frames", 0.1, 19},
                          {"frames equal to the interval", 0.5, 19},
                          {"slow frames skip missed runs", 2.0, 5},
                          {"one huge frame", 10.0, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case has its own clock and scheduler, so due times count from zero and no repeating
        // call carries over from the case before.
        Engine::ScopedClock localClock;
        Scheduler local;
        int runs = 0;
        local.InvokeRepeating(1.0, 0.5, [&] { ++runs; });
        local.RunFor(10.0, c.frameSeconds);
        EXPECT_EQ(runs, c.expectedRuns);
    }

    int everyFrame = 0;
    // An interval of zero means once in each frame, starting with the first, and does not loop
    // within a frame.
    const auto handle = scheduler.InvokeRepeating(0, 0, [&] { ++everyFrame; });
    scheduler.RunFrames(10);
    EXPECT_EQ(everyFrame, 10);
    scheduler.Cancel(handle);
    scheduler.RunFrames(10);
    EXPECT_EQ(everyFrame, 10);
}

TEST_F(SchedulerTest, CallbacksMayAddAndCancelDuringAFrame) {
    // The callback captures both handles by reference because they are known only after AddUpdate
    // returns. That is early enough, since the callback first runs inside RunFrames.
    Scheduler::Handle self = 0, later = 0;
    self = scheduler.AddUpdate([&] {
        calls.push_back("self");
        scheduler.Cancel(self);
        // "later" stands behind this callback in the same update phase, so the cancel must take
        // effect within the running frame.
        scheduler.Cancel(later);
        // A callback added while its phase is running first runs in the next frame, so "added" is
        // missing from the first result.
        scheduler.AddUpdate(Record("added"));
    });
    later = scheduler.AddUpdate(Record("later"));
    // In frame 1 the late update adds an end-of-frame call that still runs in frame 1. The call
    // which that one adds in turn waits for the end of frame 2, so "next end" shows up once after
    // two frames.
    scheduler.AddLateUpdate(
        [&] { scheduler.AtEndOfFrame([&] { scheduler.AtEndOfFrame(Record("next end")); }); });

    scheduler.RunFrames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"self"}));
    scheduler.RunFrames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"self", "added", "next end"}));
    EXPECT_FALSE(scheduler.IsActive(self));
}

// The throwing callback is registered first, so "next" in both frames shows that the exception
// ended neither the phase nor the loop. The log line names the phase and carries the exception's
// text.
TEST_F(SchedulerTest, AFailingCallbackIsLoggedAndTheFrameGoesOn) {
    Engine::LogCapture log;
    scheduler.AddUpdate([] { throw std::runtime_error("boom"); });
    scheduler.AddUpdate(Record("next"));
    scheduler.RunFrames(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"next", "next"}));
    EXPECT_TRUE(log.Has(Engine::LogLevel::Error, "Scheduler: update failed: boom"));
}

TEST_F(SchedulerTest, RoutinesWaitForFramesSecondsAndConditions) {
    bool ready = false;
    std::vector<std::pair<std::string, uint64_t>> steps;  // what happened, in which frame
    // A coroutine lambda reaches its captures through the closure object, so the closure is kept
    // in a named local that outlives the routine's last resumption.
    auto routine = [&]() -> Routine {
        // This part runs inside StartRoutine, before any frame, so the count is still 0.
        steps.emplace_back("start", scheduler.FrameCount());
        co_await NextFrame{};
        steps.emplace_back("next frame", scheduler.FrameCount());
        // The wait counts from the time at which it is awaited: reached at time 1, it ends at
        // 3601.
        co_await WaitSeconds{3600};
        steps.emplace_back("an hour", scheduler.FrameCount());
        // A wait of zero seconds still gives up the current frame, so the routine goes on in frame
        // 3602 and not in 3601.
        co_await WaitSeconds{0};
        steps.emplace_back("zero seconds", scheduler.FrameCount());
        co_await WaitUntil{[&] { return ready; }};
        steps.emplace_back("ready", scheduler.FrameCount());
    };
    const auto handle = scheduler.StartRoutine(routine());
    EXPECT_TRUE(scheduler.IsActive(handle));
    scheduler.RunFrames(1, 1.0);  // frame 1, time 1: the hour starts here
    scheduler.RunFor(3600, 1.0);  // frames 2..3601: time 3601 is reached in frame 3601
    scheduler.RunFrames(5, 1.0);  // frames 3602..3606, the condition is false
    ready = true;
    scheduler.RunFrames(1, 1.0);  // frame 3607
    const std::vector<std::pair<std::string, uint64_t>> expected = {
        {"start", 0}, {"next frame", 1}, {"an hour", 3601}, {"zero seconds", 3602}, {"ready", 3607}};
    EXPECT_EQ(steps, expected);
    EXPECT_FALSE(scheduler.IsActive(handle));
}

// An awaited routine starts at once, so "a start" comes before the first frame. When the child
// ends, the parent goes on in the same frame: "after a, frame 1" is logged in the frame that
// resumed the child, and b starts there too.
TEST_F(SchedulerTest, ARoutineAwaitsAnotherAndSeesItsError) {
    // name is taken by value, so the coroutine's own frame holds the text that is read after the
    // suspension.
    auto child = [&](std::string name, bool fail) -> Routine {
        calls.push_back(name + " start");
        co_await NextFrame{};
        if (fail) throw std::runtime_error(name + " failed");
        calls.push_back(name + " end");
    };
    auto parent = [&]() -> Routine {
        co_await child("a", false);
        calls.push_back("after a, frame " + std::to_string(scheduler.FrameCount()));
        try {
            // The child throws only after its suspension, in a later frame, yet the exception
            // comes out of this co_await and can be caught like one from a plain call.
            co_await child("b", true);
        } catch (const std::exception& error) {
            calls.push_back(std::string("caught ") + error.what());
        }
        co_await Routine();  // an empty routine is done at once
        calls.push_back("parent end");
    };
    scheduler.StartRoutine(parent());
    scheduler.RunFrames(3);
    EXPECT_EQ(calls, (std::vector<std::string>{"a start", "a end", "after a, frame 1", "b start",
                                               "caught b failed", "parent end"}));
}

TEST_F(SchedulerTest, CancelledAndFailingRoutinesStop) {
    Engine::LogCapture log;
    int ticks = 0;
    auto forever = [&]() -> Routine {
        for (;;) {
            ++ticks;
            co_await NextFrame{};
        }
    };
    const auto handle = scheduler.StartRoutine(forever());
    scheduler.RunFrames(3);
    scheduler.Cancel(handle);
    scheduler.RunFrames(3);
    // One tick comes from StartRoutine and three from the frames before Cancel; the three frames
    // after it add none.
    EXPECT_EQ(ticks, 4);

    // The first part of the routine runs before StartRoutine returns, while this is still 0. The
    // routine therefore waits a frame before it uses the handle.
    Scheduler::Handle selfHandle = 0;
    auto selfCancelling = [&]() -> Routine {
        co_await NextFrame{};
        // Cancelling a running routine does not unwind it on the spot: the body goes on to its
        // next co_await and is not resumed from there.
        scheduler.Cancel(selfHandle);
        calls.push_back("runs to its next await");
        co_await NextFrame{};
        calls.push_back("never");
    };
    selfHandle = scheduler.StartRoutine(selfCancelling());
    auto failing = [&]() -> Routine {
        // An exception from the condition ends the routine and is logged; it does not come out of
        // RunFrames.
        co_await WaitUntil{[]() -> bool { throw std::runtime_error("bad condition"); }};
    };
    scheduler.StartRoutine(failing());
    scheduler.RunFrames(3);
    EXPECT_EQ(calls, (std::vector<std::string>{"runs to its next await"}));
    EXPECT_TRUE(log.Has(Engine::LogLevel::Error, "Scheduler: routine failed: bad condition"));
}

// The second SetPaused(true) changes nothing and is not announced, so three calls give two
// entries.
TEST_F(SchedulerTest, PauseIsAnnouncedOnChangeOnly) {
    std::vector<bool> announced;
    auto sub = scheduler.OnApplicationPause.Subscribe([&](bool paused) { announced.push_back(paused); });
    EXPECT_FALSE(scheduler.IsPaused());
    scheduler.SetPaused(true);
    scheduler.SetPaused(true);
    EXPECT_TRUE(scheduler.IsPaused());
    scheduler.SetPaused(false);
    EXPECT_EQ(announced, (std::vector<bool>{true, false}));
}

// Uses no fixture, and so no scoped clock: RunFrames and RunFor have to move time by hand and
// refuse to run without one. An empty callback is rejected when it is added, not later in a frame.
TEST(Scheduler, TestDriversNeedAManualClock) {
    Scheduler scheduler;
    EXPECT_THROW(scheduler.RunFrames(1), std::logic_error);
    EXPECT_THROW(scheduler.RunFor(1), std::logic_error);
    EXPECT_THROW(scheduler.AddUpdate(nullptr), std::invalid_argument);
}
