// The worker thread on which an SDK stand-in completes its operations, as the real SDKs do.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace Engine {

// Runs posted tasks one after another on a thread of its own. The destructor runs what is already queued,
// then joins, so no task outlives its SDK object.
class SdkWorker {
public:
    SdkWorker();
    ~SdkWorker();
    SdkWorker(const SdkWorker&) = delete;
    SdkWorker& operator=(const SdkWorker&) = delete;

    // Queues `task` for the worker thread; callable from any thread.
    void Post(std::function<void()> task);

private:
    void Run();

    std::mutex _mutex;
    std::condition_variable _changed;
    std::deque<std::function<void()>> _tasks;
    bool _stopping = false;
    std::thread _thread;
};

}  // namespace Engine
