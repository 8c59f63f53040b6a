// Cross-thread tests: posting to the main thread, settling promises and logging from workers.
#include "platform/core/MainThreadQueue.h"

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/core/Promise.h"
#include "platform/core/Scheduler.h"

using Engine::MainThreadQueue;

// Lets worker threads post tasks, settle promises and write log lines, and checks that everything
// arrives complete and on the right thread. Post may be called from any thread, but tasks run only
// when the queue's own thread calls Drain, or when a scheduler frame does so for the main queue.
// Workers are joined, by hand or by leaving a jthread's scope, before the final results are read.
// Order is promised per posting thread, so each worker's tasks are compared only among themselves.
TEST(MainThreadQueue, TasksPostedFromManyThreadsRunOnTheMainThreadInPostOrder) {
    MainThreadQueue queue;
    constexpr int kThreads = 8;
    constexpr int kTasks = 500;
    std::vector<std::vector<int>> seen(kThreads);  // touched only by the main thread
    // Atomic because tasks that wrongly ran on workers could count at the same time.
    std::atomic<int> offMain{0};
    {
        std::vector<std::jthread> workers;
        for (int t = 0; t < kThreads; ++t) {
            // t is copied because the loop changes it while the worker is already running; the
            // rest outlives the workers and is captured by reference.
            workers.emplace_back([&, t] {
                for (int i = 0; i < kTasks; ++i) {
                    queue.Post([&, t, i] {
                        if (!queue.IsMainThread()) ++offMain;
                        seen[t].push_back(i);
                    });
                }
            });
        }
        // The loop ends once all 8 × 500 = 4000 tasks have run. Drain may find nothing and return
        // 0, and the loop then simply tries again.
        size_t ran = 0;
        while (ran < kThreads * kTasks) ran += queue.Drain();  // drains while workers still post
    }
    EXPECT_EQ(offMain.load(), 0);
    for (int t = 0; t < kThreads; ++t) {
        ASSERT_EQ(seen[t].size(), static_cast<size_t>(kTasks));
        for (int i = 0; i < kTasks; ++i) ASSERT_EQ(seen[t][i], i) << "thread " << t;
    }
    EXPECT_EQ(queue.Pending(), 0u);
}

TEST(MainThreadQueue, DrainRunsOnlyWhatWasQueuedBeforeAndOnlyOnTheMainThread) {
    MainThreadQueue queue;
    int runs = 0;
    queue.Post([&] {
        ++runs;
        // Posted while Drain is running, so it stays queued for the next call. Otherwise a task
        // that posts itself again would keep Drain from returning.
        queue.Post([&] { ++runs; });
    });
    EXPECT_EQ(queue.Drain(), 1u);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(queue.Pending(), 1u);

    bool threw = false;
    std::thread([&] {
        // The try block sits inside the thread because an exception that leaves a thread's
        // function ends the program.
        try {
            queue.Drain();
        } catch (const std::logic_error&) {
            threw = true;
        }
    }).join();
    EXPECT_TRUE(threw);
    // The refused Drain took nothing out of the queue, so the task left over from the first one
    // still runs here.
    EXPECT_EQ(queue.Drain(), 1u);
    EXPECT_EQ(runs, 2);
}

TEST(MainThreadQueue, MainQueueBelongsToTheThreadThatStartedTheProgram) {
    EXPECT_TRUE(MainThreadQueue::Main().IsMainThread());
    // Starts as true, so the false checked below can only have been written by the worker.
    bool workerIsMain = true;
    std::thread([&] { workerIsMain = MainThreadQueue::Main().IsMainThread(); }).join();
    EXPECT_FALSE(workerIsMain);
}

TEST(Promise, SettledFromAWorkerRunsHandlersOnTheMainThreadAtTheNextFrame) {
    Engine::ScopedClock clock;
    Engine::Scheduler scheduler;
    Engine::Promise<std::string> token;
    Engine::Promise<void> done;
    Engine::Promise<int> failed;
    std::vector<std::string> seen;  // main thread only
    token.Then([&](const std::string& value) {
        EXPECT_TRUE(MainThreadQueue::Main().IsMainThread());
        seen.push_back(value);
    });
    done.Then([&] { seen.push_back("done"); });
    // Reject was given plain text; it reaches the handler as an exception, and ErrorMessage gets
    // the text back.
    failed.Catch([&](std::exception_ptr error) { seen.push_back(Engine::ErrorMessage(error)); });

    // After the join the three settling calls have returned, yet the token is still pending: a
    // worker's settlement is only queued. The next frame applies the settlements in the order they
    // were made and runs the handlers there.
    std::thread([&] {
        token.Resolve("id-token");
        done.Resolve();
        failed.Reject("sign-in failed");
    }).join();
    EXPECT_TRUE(token.IsPending()) << "settlement waits for the main thread";
    EXPECT_TRUE(seen.empty());

    scheduler.RunFrames(1);
    EXPECT_EQ(seen, (std::vector<std::string>{"id-token", "done", "sign-in failed"}));
    EXPECT_TRUE(token.IsResolved());
    EXPECT_TRUE(failed.IsRejected());
}

TEST(LogCapture, CollectsLinesFromManyThreads) {
    Engine::LogCapture log;
    constexpr int kThreads = 4;
    constexpr int kLines = 200;
    {
        std::vector<std::jthread> workers;
        for (int t = 0; t < kThreads; ++t) {
            workers.emplace_back([t] {
                for (int i = 0; i < kLines; ++i) Engine::Log::Info("worker " + std::to_string(t));
            });
        }
        // Snapshot and Contains are called while the workers are still writing, so reads and
        // writes overlap on purpose. Lines is used only after the block has joined them. The loop
        // ends at 4 × 200 = 800 lines.
        while (log.Snapshot().size() < static_cast<size_t>(kThreads * kLines)) {
            EXPECT_FALSE(log.Contains("nothing like this"));
        }
    }
    EXPECT_EQ(log.Lines().size(), static_cast<size_t>(kThreads * kLines));
    EXPECT_TRUE(log.Has(Engine::LogLevel::Info, "worker 3"));
}
