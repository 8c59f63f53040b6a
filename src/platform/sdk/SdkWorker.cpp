// The SDK stand-ins' worker thread.
#include "platform/sdk/SdkWorker.h"

#include <exception>
#include <string>

#include "platform/core/Log.h"

namespace Engine {

SdkWorker::SdkWorker() : _thread([this] { Run(); }) {}

SdkWorker::~SdkWorker() {
    {
        std::lock_guard lock(_mutex);
        _stopping = true;
    }
    _changed.notify_all();
    _thread.join();
}

void SdkWorker::Post(std::function<void()> task) {
    if (!task) return;
    {
        std::lock_guard lock(_mutex);
        _tasks.push_back(std::move(task));
    }
    _changed.notify_all();
}

void SdkWorker::Run() {
    for (;;) {
        std::function<void()> task;
        {
            std::unique_lock lock(_mutex);
            _changed.wait(lock, [&] { return _stopping || !_tasks.empty(); });
            if (_tasks.empty()) return;  // stopping, and everything queued has run
            task = std::move(_tasks.front());
            _tasks.pop_front();
        }
        try {
            task();
        } catch (const std::exception& e) {
            Log::Error(std::string("SDK worker task failed: ") + e.what());
        } catch (...) {
            Log::Error("SDK worker task failed");
        }
    }
}

}  // namespace Engine
