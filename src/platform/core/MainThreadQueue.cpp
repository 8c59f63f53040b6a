// The main thread's task queue.
#include "platform/core/MainThreadQueue.h"

#include <stdexcept>

#include <fmt/format.h>

#include "platform/core/Log.h"

namespace Engine {

namespace {
// Dynamic initialisation runs on the thread that starts the program, before main().
const std::thread::id kStartThread = std::this_thread::get_id();
}  // namespace

MainThreadQueue::MainThreadQueue() : _mainThread(std::this_thread::get_id()) {}

// The check for an empty function comes before the lock, so Drain never has to call one.
void MainThreadQueue::Post(std::function<void()> task) {
    if (!task) return;
    std::lock_guard lock(_mutex);
    _tasks.push_back(std::move(task));
}

size_t MainThreadQueue::Drain() {
    if (!IsMainThread()) throw std::logic_error("MainThreadQueue::Drain called off the main thread");
    std::vector<std::function<void()>> tasks;
    {
        std::lock_guard lock(_mutex);
        // Swapping under the lock and running after it lets tasks call Post: the mutex is not
        // recursive, and whatever they post lands in the emptied _tasks.
        tasks.swap(_tasks);
    }
    for (auto& task : tasks) {
        try {
            task();
        } catch (const std::exception& error) {
            Log::Error(fmt::format("Main-thread task failed: {}", error.what()));
        } catch (...) {
            Log::Error("Main-thread task failed: unknown error");
        }
    }
    // Counts the tasks that threw as well.
    return tasks.size();
}

size_t MainThreadQueue::Pending() const {
    // The count can be out of date once the lock is released, since another thread may post at
    // that moment.
    std::lock_guard lock(_mutex);
    return _tasks.size();
}

bool MainThreadQueue::IsMainThread() const {
    // Takes the mutex itself, so it must not be called with the lock held; Drain checks the thread
    // before locking.
    std::lock_guard lock(_mutex);
    return std::this_thread::get_id() == _mainThread;
}

void MainThreadQueue::BindToCurrentThread() {
    std::lock_guard lock(_mutex);
    _mainThread = std::this_thread::get_id();
}

MainThreadQueue& MainThreadQueue::Main() {
    // Never destroyed: worker threads and exit-time destructors may still post.
    static MainThreadQueue* const queue = [] {
        auto* created = new MainThreadQueue();
        // The first call to Main() may come from a worker, whose id the constructor has just
        // recorded.
        created->_mainThread = kStartThread;
        return created;
    }();
    return *queue;
}

}  // namespace Engine
