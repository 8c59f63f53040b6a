// Work handed to the main thread from anywhere, run at the start of each frame.
#pragma once

#include <cstddef>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace Engine {

// A thread-safe FIFO of tasks for one thread (the main thread). Worker threads, SDK callbacks and promise
// settlement Post() here; the scheduler Drain()s it at the start of every frame.
class MainThreadQueue {
public:
    // The thread that constructs the queue is its main thread.
    MainThreadQueue();
    MainThreadQueue(const MainThreadQueue&) = delete;
    MainThreadQueue& operator=(const MainThreadQueue&) = delete;

    // Queues `task`; callable from any thread. Empty functions are ignored.
    void Post(std::function<void()> task);
    // Runs, in order, the tasks queued before the call; tasks they post wait for the next Drain. A task that
    // throws is logged as an error and the rest still run. Returns how many ran. Main thread only (throws
    // std::logic_error elsewhere).
    size_t Drain();
    // Tasks waiting.
    size_t Pending() const;

    bool IsMainThread() const;
    // Makes the calling thread the queue's main thread (the app's start, or a test that owns its own loop).
    void BindToCurrentThread();

    // The process queue; its main thread is the thread that started the program.
    static MainThreadQueue& Main();

private:
    mutable std::mutex _mutex;
    std::vector<std::function<void()>> _tasks;
    std::thread::id _mainThread;
};

}  // namespace Engine
