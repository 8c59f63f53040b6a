// Saving the player state: throttled writes of the save file on a worker, profile uploads on the main thread.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "model/state/GameState.h"
#include "platform/core/MainThreadQueue.h"
#include "platform/core/Scheduler.h"

namespace Game {

/// Writes the whole GameState to the save file and hands the same text over as the profile upload.
///
/// The state is stamped and serialised on the main thread when a save is asked for; a worker thread of the
/// service's own only writes the text (atomic replace), one write at a time, in the order of the requests.
/// The worker never calls the backend client: after a write that should upload, it posts the text to the
/// main thread, where `upload` runs, so the client stays single-threaded.
///
/// Throttles, measured on the monotonic clock (a device clock set back cannot stop saving): the file is
/// written at most once per `kWriteIntervalMs` and uploaded at most once per `kUploadIntervalMs`, unless the
/// request is forced. An unforced request inside the write interval marks the state dirty; the latest
/// state is then written as soon as the interval has passed, so no change waits longer than the interval
/// and a frame.
///
/// Before the first write of a run over a save file that does not read back as a save, that file is moved
/// aside as "<name>.corrupt-<unix seconds>" and an error is logged. A failed write is logged; the throttle
/// times then go back so the next request tries again. Main thread only, except the worker itself.
class SaveService {
public:
    static constexpr int64_t kWriteIntervalMs = 2000;
    static constexpr int64_t kUploadIntervalMs = 15000;

    /// Hands a written save's text to the profile upload (main thread).
    using Upload = std::function<void(const std::string& profileJson)>;
    /// The state to write when a dirty flush comes due; nullptr when there is none any more.
    using CurrentState = std::function<Data::GameState*()>;

    /// `scheduler` and `mainQueue` must outlive the service. `saveFile` is the full path of "nstate.json";
    /// its folder is created on the first write.
    SaveService(Engine::Scheduler& scheduler, Engine::MainThreadQueue& mainQueue, std::filesystem::path saveFile,
                CurrentState currentState, Upload upload);
    /// Writes what is queued, then stops the worker. Uploads not yet run on the main thread are dropped.
    ~SaveService();
    SaveService(const SaveService&) = delete;
    SaveService& operator=(const SaveService&) = delete;

    /// Stamps `state.updateTime` (wall clock) and, when the throttle allows or `forced`, serialises it and
    /// queues the write (and the upload when its own throttle allows or `forced`). Otherwise the state is
    /// only marked dirty and written once the write interval has passed.
    void Save(Data::GameState& state, bool forced);

    /// True while a change waits for the write interval.
    bool IsDirty() const { return _dirty; }
    /// Blocks until every queued write has finished (tests, benchmarks and quitting).
    void WaitIdle();
    /// Writes done so far (worker side), for tests.
    int WritesDone() const;

    const std::filesystem::path& SaveFile() const { return _saveFile; }

private:
    struct Job {
        std::string text;
        bool upload = false;
        std::optional<int64_t> previousSaveMs;  // throttle times to restore when the write fails
        std::optional<int64_t> previousUploadMs;
        int64_t queuedAtMs = 0;  // the throttle time this job set
    };
    /// What the posted main-thread tasks reach; they check it is still alive.
    struct MainSide {
        SaveService* owner = nullptr;
    };

    void Queue(Data::GameState& state, bool forced, int64_t nowMs);
    void ScheduleFlush(int64_t nowMs);
    void Flush();
    void Run();
    void Write(const Job& job);
    void KeepUnreadableSaveAside();
    void OnWriteFailed(const Job& job);

    Engine::Scheduler& _scheduler;
    Engine::MainThreadQueue& _mainQueue;
    std::filesystem::path _saveFile;
    CurrentState _currentState;
    Upload _upload;
    std::shared_ptr<MainSide> _mainSide;

    // Main thread only.
    std::optional<int64_t> _lastSaveMs;     // the last queued write (monotonic)
    std::optional<int64_t> _lastUploadMs;   // the last queued upload (monotonic)
    bool _dirty = false;
    Engine::Scheduler::Handle _flush = 0;

    // Shared with the worker, under _mutex.
    mutable std::mutex _mutex;
    std::condition_variable _changed;
    std::deque<Job> _jobs;
    bool _writing = false;
    bool _stopping = false;
    bool _checkedExisting = false;
    int _writesDone = 0;
    std::thread _worker;  // last: started after everything it reads
};

}  // namespace Game
