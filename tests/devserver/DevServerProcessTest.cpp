// The devserver as its own process: it prints its address, and a kill in the middle of profile uploads never
// leaves a broken or lost profile behind.
#include <gtest/gtest.h>
#include <httplib.h>

#include <nlohmann/json.hpp>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <set>
#include <thread>

#include "platform/core/Files.h"
#include "platform/sdk/IdentityService.h"
#include "platform/sdk/IdentityToken.h"

// Runs the real devserver binary as a child process and kills it while a second thread uploads
// profiles to it. Three rounds share one data folder, so each later round signs in on whatever the
// previous kill left behind and compares the returned profile with the set of profiles sent so
// far. The child reports its port on its standard output, and the constructor waits for that line,
// so a constructed object means that requests can be sent.
extern char** environ;

namespace fs = std::filesystem;
using nlohmann::ordered_json;

namespace {

const fs::path kExecutable = fs::path(TRENDSETTERS_BINARY_DIR) / "tools/devserver/trendsetters-devserver";

// One devserver child process; killed (SIGKILL) when the object goes.
class DevServerProcess {
public:
    DevServerProcess(const fs::path& content, const fs::path& data) {
        int out[2];
        if (pipe(out) != 0) throw std::runtime_error("pipe");
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        // These strings must outlive the spawn call, because argv holds bare pointers into them.
        const std::string exe = kExecutable.string(), contentDir = content.string(), dataDir = data.string();
        std::vector<char*> argv{const_cast<char*>(exe.c_str()),
                                const_cast<char*>("--port"),
                                const_cast<char*>("0"),
                                const_cast<char*>("--content"),
                                const_cast<char*>(contentDir.c_str()),
                                const_cast<char*>("--data"),
                                const_cast<char*>(dataDir.c_str()),
                                nullptr};
        if (posix_spawn(&_pid, exe.c_str(), &actions, nullptr, argv.data(), environ) != 0) {
            throw std::runtime_error("cannot start " + exe);
        }
        posix_spawn_file_actions_destroy(&actions);
        // The parent has to close its own copy of the write end. Otherwise a child that died
        // before printing a newline would leave the read below waiting forever instead of reaching
        // end of file.
        close(out[1]);
        // The first line is the address it listens on.
        std::string line;
        char c;
        while (read(out[0], &c, 1) == 1 && c != '\n') line.push_back(c);
        close(out[0]);
        const std::string prefix = "trendsetters-devserver listening on http://127.0.0.1:";
        if (line.rfind(prefix, 0) != 0) throw std::runtime_error("unexpected first line: " + line);
        // Port 0 was passed, so the real port is known only from this line; stoi reads the digits
        // that follow the prefix.
        _port = std::stoi(line.substr(prefix.size()));
    }
    ~DevServerProcess() { Kill(); }

    // SIGKILL cannot be caught, so the child gets no chance to finish a write. waitpid makes the
    // call return only once the process is gone, and resetting _pid turns the destructor's later
    // call into a no-op.
    void Kill() {
        if (_pid <= 0) return;
        kill(_pid, SIGKILL);
        int status = 0;
        waitpid(_pid, &status, 0);
        _pid = -1;
    }
    int Port() const { return _port; }

private:
    pid_t _pid = -1;
    int _port = 0;
};

// The same user id is used in each round, so all of them sign in as one player and meet the same
// stored profile.
std::string Token() {
    return Engine::IdentityToken::Issue({"killer-test", true, 1},
                                        Engine::IdentityService::kLocalDevelopmentKey);
}

}  // namespace

TEST(DevServerProcess, KilledMidUploadKeepsAWholeProfile) {
    ASSERT_TRUE(fs::exists(kExecutable)) << kExecutable;
    const fs::path root = fs::temp_directory_path() /
                          ("trendsetters-devkill-" +
                           std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
    fs::create_directories(root / "content");
    const std::string filler(200 * 1024, 'x');  // large enough that a kill lands inside a write now and then
    std::set<std::string> uploaded;

    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        DevServerProcess process(root / "content", root / "data");
        httplib::Client client("127.0.0.1", process.Port());
        client.set_keep_alive(true);
        const httplib::Headers headers{{"X-Client-Version", "1.0.0"}};
        auto session = client.Post("/api/v1/session/", headers, ordered_json{{"token", Token()}}.dump(),
                                   "application/json");
        ASSERT_TRUE(session);
        ASSERT_EQ(session->status, 200) << session->body;
        const auto answer = ordered_json::parse(session->body);
        // The first round starts on an empty data folder, so there is a stored profile to check
        // only from the second round on.
        if (round > 0) {
            ASSERT_TRUE(answer["data"].is_object()) << "the stored profile was lost";
            EXPECT_TRUE(uploaded.count(answer["data"].dump()))
                << "the stored profile is not one that was sent";
        }
        const httplib::Headers authorised{
            {"X-Client-Version", "1.0.0"},
            {"Authorization", "Bearer " + answer["auth_token"].get<std::string>()}};

        std::atomic<bool> stop{false};
        std::atomic<int> stored{0};
        std::thread uploader([&] {
            for (int i = 0; !stop && i < 10000; ++i) {
                const std::string profile =
                    ordered_json{{"round", round}, {"n", i}, {"filler", filler}}.dump();
                // Recorded before sending: the server may have stored a profile whose answer was
                // cut off by the kill, and the next round must still recognise it.
                uploaded.insert(profile);
                auto result = client.Post("/api/v1/profile/", authorised, R"({"data":)" + profile + "}",
                                          "application/json");
                if (result && result->status == 200) ++stored;
            }
        });
        for (int i = 0; i < 5000 && stored < 3; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        // EXPECT rather than ASSERT, since an early return here would destroy a thread that has
        // not been joined and end the whole test program.
        EXPECT_GE(stored.load(), 3) << "no uploads got through";
        std::this_thread::sleep_for(std::chrono::milliseconds(20));  // then kill at an arbitrary moment
        process.Kill();
        // Uploads fail once the process is dead, so the flag is what ends the loop early. The join
        // must come before the next round reads the set the thread was filling.
        stop = true;
        uploader.join();
    }
    fs::remove_all(root);
}
