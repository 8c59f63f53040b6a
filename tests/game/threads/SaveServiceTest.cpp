// The save service: throttles on the monotonic clock, the dirty flush, atomic writes and unreadable saves.
#include "game/SaveService.h"

#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "model/state/SaveFile.h"
#include "platform/core/Clock.h"
#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/core/MainThreadQueue.h"
#include "platform/core/Scheduler.h"

namespace fs = std::filesystem;

namespace {

// Drives a Game::SaveService by hand and checks what reaches the disk and the upload callback.
// Most tests hold a SaveFixture: they change its state, call Save, let Settle or Pass run the
// worker and the frames, then compare WritesDone, the uploads and the file read back. Time moves
// only through the manual clock there, so the intervals are tested without waiting. The last test
// uses no fixture: it forks real processes and kills them in real time. FreshFolder names the
// folder after the running test and wipes it, so no save of an earlier run is loaded.
fs::path FreshFolder() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    fs::path path = fs::path(TRENDSETTERS_BINARY_DIR) / "test-tmp" / "game" /
                    (std::string(info->test_suite_name()) + "." + info->name());
    fs::remove_all(path);
    fs::create_directories(path);
    return path;
}

/// A save service on a manual clock and a stepped scheduler, recording the uploads it hands over.
struct SaveFixture {
    // Members are destroyed in reverse order, so the clock declared first outlives the scheduler
    // and the service.
    Engine::ScopedClock clock;
    Engine::Scheduler scheduler;
    fs::path folder = FreshFolder();
    Data::GameState state;
    std::vector<std::string> uploads;
    // Declared last, so it is built after the state and uploads its callbacks reach through
    // `this`, and is gone before them.
    Game::SaveService service{scheduler, Engine::MainThreadQueue::Main(), folder / "nstate.json",
                              [this] { return &state; },
                              [this](const std::string& text) { uploads.push_back(text); }};

    // Any season but 0 will do: SavedSeason returns 0 when no state could be loaded.
    SaveFixture() { state.currentSeason = 1; }

    /// Lets the worker finish and the main thread take what it posted.
    void Settle() {
        // The worker must be idle before the frame runs; the other way round the frame could pass
        // before the worker has posted its result.
        service.WaitIdle();
        scheduler.RunFrames(1);
    }
    /// Advances `seconds` in frames, settling the worker after each frame.
    void Pass(double seconds) {
        // Rounds to the nearest frame: 0.5 s gives 30 frames, 0.58 s gives 35 (35.3 cut down). The
        // closing Settle adds one more.
        const int frames = static_cast<int>(seconds * 60 + 0.5);
        for (int i = 0; i < frames; ++i) {
            scheduler.RunFrames(1);
            // A write started in this frame ends before the next one, so the counts do not depend
            // on how fast the worker thread is.
            service.WaitIdle();
        }
        Settle();
    }
    uint32_t SavedSeason() {
        auto loaded = Data::SaveFile::Load(folder / "nstate.json");
        // EXPECT rather than ASSERT, as a fatal assertion cannot be used in a function that
        // returns a value.
        EXPECT_TRUE(loaded.ok) << loaded.error;
        return loaded.state ? loaded.state->currentSeason : 0;
    }
};

}  // namespace

TEST(SaveService, ChangesInsideTheWriteIntervalAreWrittenOnceItHasPassed) {
    SaveFixture f;
    // An unforced save still writes at once here, since no earlier write has started the interval.
    f.service.Save(f.state, false);
    f.Settle();
    EXPECT_EQ(f.service.WritesDone(), 1);
    EXPECT_EQ(f.uploads.size(), 1u);  // the first save of a run uploads too
    EXPECT_EQ(f.SavedSeason(), 1u);

    for (uint32_t season = 2; season <= 4; ++season) {
        // A round takes 32 frames: 31 in Pass and one in the Settle below. The third check
        // therefore comes about 1.6 s after the first write, still inside the interval.
        f.Pass(0.5);
        f.state.currentSeason = season;
        f.service.Save(f.state, false);
        f.Settle();
        EXPECT_EQ(f.service.WritesDone(), 1) << "season " << season;
        EXPECT_TRUE(f.service.IsDirty());
    }
    // 1.5 s + frames have passed; the latest change reaches the file by 2.1 s after the write.
    f.Pass(0.58);
    // No Save was called since the last check; the dirty flag alone made the passing frames write.
    EXPECT_EQ(f.service.WritesDone(), 2);
    EXPECT_FALSE(f.service.IsDirty());
    EXPECT_EQ(f.SavedSeason(), 4u);
    EXPECT_EQ(f.uploads.size(), 1u);  // the upload waits for its own 15 s

    f.Pass(3);
    EXPECT_EQ(f.service.WritesDone(), 2) << "nothing dirty, nothing written";
}

TEST(SaveService, ForcedSavesWriteAndUploadAtOnce) {
    SaveFixture f;
    f.service.Save(f.state, false);
    f.Settle();
    // One second is inside both the write interval and the upload interval, so only the forced
    // flag can let the next save through.
    f.Pass(1);
    f.state.currentSeason = 7;
    f.service.Save(f.state, true);
    f.Settle();
    EXPECT_EQ(f.service.WritesDone(), 2);
    ASSERT_EQ(f.uploads.size(), 2u);
    // Save stamps the time into the state it is given, so serializing that state afterwards yields
    // the very text that was uploaded.
    EXPECT_EQ(f.uploads.back(), Data::SaveFile::Serialize(f.state));
}

TEST(SaveService, UploadsAtMostOncePerFifteenSeconds) {
    SaveFixture f;
    f.service.Save(f.state, false);
    f.Settle();
    // Jumps the clock without running frames: 10 s is past the write interval but short of the 15
    // s for uploads, so the two counts part here.
    f.clock->Advance(10);
    f.service.Save(f.state, false);
    f.Settle();
    EXPECT_EQ(f.service.WritesDone(), 2);
    EXPECT_EQ(f.uploads.size(), 1u);
    // The save at 10 s uploaded nothing and so did not restart the upload interval; it still
    // counts from the first upload.
    f.clock->Advance(6);  // 16 s after the upload
    f.service.Save(f.state, false);
    f.Settle();
    EXPECT_EQ(f.service.WritesDone(), 3);
    EXPECT_EQ(f.uploads.size(), 2u);
}

TEST(SaveService, AClockSetBackDoesNotStopSavingAndStampsWallTime) {
    SaveFixture f;
    f.service.Save(f.state, false);
    f.Settle();
    // Copied now because the next Save overwrites it in the same state object.
    const auto before = f.state.updateTime;
    // Only wall time goes back 30 days. Throttling by wall time would see a negative span and hold
    // back the second write.
    f.clock->Set(f.clock->UtcNow() - std::chrono::hours(24 * 30));
    f.clock->Advance(2.5);
    f.service.Save(f.state, false);
    f.Settle();
    EXPECT_EQ(f.service.WritesDone(), 2);
    EXPECT_LT(f.state.updateTime, before) << "updateTime follows the device's wall clock";
}

TEST(SaveService, AnUnreadableSaveIsKeptAsideBeforeTheFirstWrite) {
    Engine::LogCapture log;
    SaveFixture f;
    { std::ofstream(f.folder / "nstate.json") << "{\"currentSeason\": \"oops"; }
    // Read before Save and before Settle's frame moves the clock, because the name of the file
    // kept aside carries these seconds.
    const int64_t now = f.clock->UnixSeconds();
    f.service.Save(f.state, false);
    f.Settle();
    const fs::path aside = f.folder / ("nstate.json.corrupt-" + std::to_string(now));
    ASSERT_TRUE(fs::exists(aside));
    EXPECT_EQ(Engine::Files::ReadText(aside).value(), "{\"currentSeason\": \"oops");
    EXPECT_EQ(f.SavedSeason(), 1u);
    bool logged = false;
    for (const auto& line : log.Snapshot()) {
        logged = logged || (line.level == Engine::LogLevel::Error && line.text.find("kept aside") != std::string::npos);
    }
    EXPECT_TRUE(logged);

    // A readable save is simply replaced on the next run.
    Game::SaveService next(f.scheduler, Engine::MainThreadQueue::Main(), f.folder / "nstate.json",
                           [&] { return &f.state; }, {});
    // A second service on the same folder stands for the next run; the file it finds is the valid
    // one written above.
    next.Save(f.state, true);
    next.WaitIdle();
    int asideFiles = 0;
    for (const auto& entry : fs::directory_iterator(f.folder)) {
        asideFiles += entry.path().filename().string().starts_with("nstate.json.corrupt-") ? 1 : 0;
    }
    // One means the first copy is still there and the valid save did not produce another.
    EXPECT_EQ(asideFiles, 1);
}

TEST(SaveService, AFailedWriteIsLoggedAndTheNextRequestTriesAgain) {
    Engine::LogCapture log;
    SaveFixture f;
    // The hook is global to the process and throws in the worker's write, as a full disk would.
    Engine::Files::SetWriteAtomicHookForTests(
        [](const fs::path&, const fs::path&) { throw std::runtime_error("disk full"); });
    f.service.Save(f.state, false);
    f.Settle();
    // Cleared before any check, once Settle has let the worker finish, so that it cannot leak into
    // the retry or into other tests.
    Engine::Files::SetWriteAtomicHookForTests({});
    EXPECT_EQ(f.service.WritesDone(), 0);
    // An upload follows only a write that succeeded.
    EXPECT_TRUE(f.uploads.empty());
    EXPECT_TRUE(log.Contains("Save failed"));
    EXPECT_FALSE(fs::exists(f.folder / "nstate.json"));

    f.service.Save(f.state, false);  // at once: the failed write did not start the interval
    f.Settle();
    EXPECT_EQ(f.service.WritesDone(), 1);
    EXPECT_EQ(f.uploads.size(), 1u);
}

TEST(SaveService, AProcessKilledWhileWritingLeavesAReadableSave) {
    const fs::path folder = FreshFolder();
    const fs::path file = folder / "nstate.json";
    Data::GameState first;
    first.currentSeason = 1;
    // Gives the file a valid content from the start, so that a child killed before its first write
    // also leaves something to load.
    Engine::Files::WriteAtomic(file, Data::SaveFile::Serialize(first));

    for (int round = 0; round < 5; ++round) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        // The child never leaves the loop below, so it cannot return into the test runner; only
        // the signal ends it.
        if (child == 0) {
            // Saves a large state through the worker as fast as it can until it is killed.
            Engine::Scheduler scheduler;
            Engine::MainThreadQueue queue;
            Data::GameState state;
            // A large state makes each write longer, which raises the chance that the kill lands
            // inside one.
            state.trends.resize(4000);
            Game::SaveService service(scheduler, queue, file, [&] { return &state; }, {});
            for (uint32_t season = 2;; ++season) {
                state.currentSeason = season;
                // Forced, so that no interval puts a pause between the writes.
                service.Save(state, true);
                service.WaitIdle();
            }
        }
        // The delay grows by 7 ms a round, 3, 10, 17, 24 and 31 ms, so the kill falls at different
        // points of the child's work.
        usleep(static_cast<useconds_t>(3000 + round * 7000));
        kill(child, SIGKILL);
        int status = 0;
        // Waits until the child is really gone; before that it could still replace the file while
        // it is loaded below.
        waitpid(child, &status, 0);
        auto loaded = Data::SaveFile::Load(file);
        ASSERT_TRUE(loaded.ok) << "round " << round << ": " << loaded.error;
        ASSERT_TRUE(loaded.state.has_value());
    }
}
