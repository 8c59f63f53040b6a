// Saving the player state: throttled writes of the save file on a worker, profile uploads on the main thread.
#include "game/SaveService.h"

#include <algorithm>
#include <exception>
#include <system_error>
#include <utility>

#include <fmt/format.h>

#include "model/DateTime.h"
#include "model/state/SaveFile.h"
#include "platform/core/Clock.h"
#include "platform/core/Files.h"
#include "platform/core/Log.h"

namespace Game {

// Takes save requests on the main thread, spaces them out in time and leaves the disk work to one
// worker thread. A request is either serialised at once and queued as a job, or it marks the state
// dirty and a scheduled flush queues the state later. The queue and its flags are shared under the
// mutex, while the throttle times and the dirty mark stay on the main thread. The worker therefore
// reports a failed write or a due upload by posting a task there, and that task first checks that
// the service still exists.
SaveService::SaveService(Engine::Scheduler& scheduler, Engine::MainThreadQueue& mainQueue,
                         std::filesystem::path saveFile, CurrentState currentState, Upload upload)
    : _scheduler(scheduler),
      _mainQueue(mainQueue),
      _saveFile(std::move(saveFile)),
      _currentState(std::move(currentState)),
      _upload(std::move(upload)),
      _mainSide(std::make_shared<MainSide>(MainSide{this})) {
    _worker = std::thread([this] { Run(); });
}

SaveService::~SaveService() {
    // Tasks already posted may run after the service is gone; with the owner cleared they return
    // without touching it.
    _mainSide->owner = nullptr;
    _scheduler.Cancel(_flush);
    {
        std::lock_guard lock(_mutex);
        _stopping = true;
    }
    _changed.notify_all();
    _worker.join();
}

void SaveService::Save(Data::GameState& state, bool forced) {
    state.updateTime = Data::DateTime::Now();
    const int64_t nowMs = Engine::Clock::Installed().MonotonicMs();
    if (forced || !_lastSaveMs || nowMs - *_lastSaveMs > kWriteIntervalMs) {
        Queue(state, forced, nowMs);
        return;
    }
    _dirty = true;
    ScheduleFlush(nowMs);
}

void SaveService::Queue(Data::GameState& state, bool forced, int64_t nowMs) {
    Job job;
    try {
        job.text = Data::SaveFile::Serialize(state);
    } catch (const std::exception& e) {
        Engine::Log::Info(fmt::format("Save failed: {}", e.what()));
        // The throttle times are still untouched here, so a save that was never queued does not
        // hold back the next request.
        return;
    }
    job.previousSaveMs = _lastSaveMs;
    job.previousUploadMs = _lastUploadMs;
    job.upload = forced || !_lastUploadMs || nowMs - *_lastUploadMs > kUploadIntervalMs;
    job.queuedAtMs = nowMs;
    _lastSaveMs = nowMs;
    if (job.upload) _lastUploadMs = nowMs;
    _dirty = false;
    _scheduler.Cancel(_flush);
    _flush = 0;
    {
        std::lock_guard lock(_mutex);
        // A write still waiting is superseded: only the newest text need reach the file, and it inherits the
        // older request's upload so no upload is lost.
        if (!_jobs.empty()) {
            Job& waiting = _jobs.back();
            job.upload = job.upload || waiting.upload;
            // The waiting job never ran, so a failure must go back to the time before it. Last
            // save 1000, A queued at 4000, B forced at 4500 over A: if B fails, the throttle
            // returns to 1000, not 4000.
            job.previousSaveMs = waiting.previousSaveMs;
            job.previousUploadMs = waiting.previousUploadMs;
            waiting = std::move(job);
        } else {
            _jobs.push_back(std::move(job));
        }
    }
    _changed.notify_all();
}

void SaveService::ScheduleFlush(int64_t nowMs) {
    if (_flush != 0 && _scheduler.IsActive(_flush)) return;
    // Needs `_lastSaveMs` to be set. The extra millisecond matches the strict comparison in Save:
    // with a save at 10000 and a request at 11500, the flush is due at 12001, after 0.501 s; at
    // 12000 it would still be too early.
    const int64_t dueMs = *_lastSaveMs + kWriteIntervalMs + 1;
    const double delaySeconds = static_cast<double>(std::max<int64_t>(dueMs - nowMs, 0)) / 1000.0;
    _flush = _scheduler.Invoke(delaySeconds, [this] { Flush(); });
}

void SaveService::Flush() {
    // Cleared first, so that ScheduleFlush below does not take the call now running for one still
    // pending.
    _flush = 0;
    if (!_dirty) return;
    Data::GameState* state = _currentState ? _currentState() : nullptr;
    if (state == nullptr) {
        _dirty = false;
        return;
    }
    const int64_t nowMs = Engine::Clock::Installed().MonotonicMs();
    if (_lastSaveMs && nowMs - *_lastSaveMs <= kWriteIntervalMs) {
        ScheduleFlush(nowMs);
        return;
    }
    Queue(*state, false, nowMs);
}

void SaveService::WaitIdle() {
    std::unique_lock lock(_mutex);
    _changed.wait(lock, [this] { return _jobs.empty() && !_writing; });
}

int SaveService::WritesDone() const {
    std::lock_guard lock(_mutex);
    return _writesDone;
}

void SaveService::Run() {
    std::unique_lock lock(_mutex);
    for (;;) {
        _changed.wait(lock, [this] { return _stopping || !_jobs.empty(); });
        if (_jobs.empty()) return;  // stopping, and everything queued is written
        Job job = std::move(_jobs.front());
        _jobs.pop_front();
        // Set under the same lock as the pop, so WaitIdle cannot see an empty queue while this job
        // is still unwritten.
        _writing = true;
        const bool checkExisting = !std::exchange(_checkedExisting, true);
        // The disk work runs unlocked, so a save request on the main thread does not wait for the
        // file.
        lock.unlock();
        if (checkExisting) KeepUnreadableSaveAside();
        Write(job);
        lock.lock();
        _writing = false;
        _changed.notify_all();
    }
}

void SaveService::Write(const Job& job) {
    try {
        Engine::Files::CreateFolders(_saveFile.parent_path());
        Engine::Files::WriteAtomic(_saveFile, job.text);
    } catch (const std::exception& e) {
        Engine::Log::Info(fmt::format("Save failed: {}", e.what()));
        // The throttle times belong to the main thread, so the worker posts the job back instead
        // of resetting them itself.
        _mainQueue.Post([side = std::weak_ptr<MainSide>(_mainSide), job] {
            auto alive = side.lock();
            if (alive && alive->owner != nullptr) alive->owner->OnWriteFailed(job);
        });
        return;
    }
    {
        std::lock_guard lock(_mutex);
        ++_writesDone;
    }
    if (!job.upload) return;
    _mainQueue.Post([side = std::weak_ptr<MainSide>(_mainSide), text = job.text] {
        auto alive = side.lock();
        if (alive == nullptr || alive->owner == nullptr || !alive->owner->_upload) return;
        try {
            alive->owner->_upload(text);
        } catch (const std::exception& e) {
            Engine::Log::Info(fmt::format("Profile upload failed: {}", e.what()));
        }
    });
}

void SaveService::KeepUnreadableSaveAside() {
    std::error_code error;
    if (!std::filesystem::exists(_saveFile, error)) return;
    const Data::SaveFile::LoadResult existing = Data::SaveFile::Load(_saveFile);
    if (existing.ok) return;
    std::filesystem::path aside = _saveFile;
    // `+=` appends to the file name without a separator, so "nstate.json" becomes
    // "nstate.json.corrupt-1700000000" in the same folder.
    aside += fmt::format(".corrupt-{}", Engine::Clock::Installed().UnixSeconds());
    std::filesystem::rename(_saveFile, aside, error);
    if (error) {
        Engine::Log::Error(fmt::format("The save file {} is unreadable and could not be kept aside: {}",
                                       _saveFile.string(), error.message()));
    } else {
        Engine::Log::Error(fmt::format("The save file {} is unreadable ({}); kept aside as {}",
                                       _saveFile.string(), existing.error, aside.filename().string()));
    }
}

// Reopens the throttle for the next request; the failed text itself is not queued again.
void SaveService::OnWriteFailed(const Job& job) {
    // Only undo what this job set: a newer request has already moved the throttle on.
    if (_lastSaveMs == job.queuedAtMs) _lastSaveMs = job.previousSaveMs;
    if (job.upload && _lastUploadMs == job.queuedAtMs) _lastUploadMs = job.previousUploadMs;
}

}  // namespace Game
