// The game's own backend client, sign-in and attribution against the development backend, end to end.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "DevServer.h"
#include "backend/ConversionDataHelper.h"
#include "backend/NetworkAPI.h"
#include "backend/SignManager.h"
#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/core/Scheduler.h"
#include "platform/net/HttpClient.h"
#include "platform/sdk/AttributionSdk.h"
#include "platform/sdk/GamesSignIn.h"
#include "platform/sdk/IdentityService.h"

namespace fs = std::filesystem;

namespace {

// Connects the game's networking classes to an in-process devserver and follows their asynchronous
// answers to the end. The calls return pending results that are completed while the scheduler
// runs, so after starting a request a test keeps stepping frames until the result is no longer
// pending. Only then does it check whether the result was resolved or rejected and read its value.
// One test walks through sign-in, upload, logging and download, the other through a client that is
// too old.
bool FrameUntil(Engine::Scheduler& scheduler, const std::function<bool()>& done) {
    // The limit is ten seconds of real time, measured on the steady clock, so a request that never
    // completes makes the test fail instead of hanging.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        scheduler.Frame();
        // The short sleep keeps the loop from spinning at full speed and leaves processor time for
        // threads that serve the requests.
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return true;
}

}  // namespace

TEST(GameAgainstDevServer, SignsInUploadsLogsAndDownloads) {
    const fs::path root =
        fs::temp_directory_path() /
        ("trendsetters-e2e-" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
    fs::create_directories(root / "content");
    std::ofstream(root / "content" / "seasons.json") << R"([{"id":1}])";

    Engine::LogCapture log;
    Engine::ScopedClock clock;
    Engine::Scheduler scheduler;
    {
        // The inner block destroys the clients and the server before the folder is removed, and
        // while the scheduler they were given still exists.
        DevServer::Options options;
        options.port = 0;
        options.contentDir = root / "content";
        options.dataDir = root / "data";
        options.minClientVersion = "0.1.0";
        // Declared before the clients, so it is destroyed after them. It must also be started
        // before its base URL is used below, because port 0 leaves the choice of port to the
        // system.
        DevServer::Server server(options);
        server.Start();

        Engine::HttpClient http;
        Engine::IdentityService identity({Engine::IdentityService::kLocalDevelopmentKey, {}});
        Engine::GamesSignIn games({false, "desktop"});
        Engine::AttributionSdk attribution;
        Network::NetworkAPI api(scheduler, http, {server.BaseUrl() + "/api/v1/", "0.1.0", 10.0, {}});
        Network::SignManager signManager(scheduler, identity, games);
        Network::ConversionDataHelper::Init(Network::ConversionProvider::Attribution,
                                            {&attribution, &scheduler, "LocalDevelopmentKey001", "app"});

        // Both requests are started before either is waited for, so they run side by side.
        auto reflink = Network::ConversionDataHelper::GetReflink(10);
        auto token = signManager.Sign();
        ASSERT_TRUE(FrameUntil(scheduler, [&] { return !token.IsPending(); }));
        // The attribution answer is polled on game time and may arrive late on a loaded machine: step game
        // time until it resolves instead of giving it one fixed half second.
        ASSERT_TRUE(FrameUntil(scheduler, [&] {
            // Every check moves game time on by 0.05 s, so the number of steps adapts to how late
            // the answer comes.
            scheduler.RunFor(0.05);
            return !reflink.IsPending();
        }));
        // No longer pending can also mean rejected, so success is checked separately before the
        // values are read.
        ASSERT_TRUE(reflink.IsResolved());
        ASSERT_TRUE(token.IsResolved());

        nlohmann::ordered_json resources = nlohmann::ordered_json::object();
        resources["hard"] = 0;
        auto auth = api.Auth(token.Value(), reflink.Value(), "adv", "Desktop", resources);
        ASSERT_TRUE(FrameUntil(scheduler, [&] { return !auth.IsPending(); }));
        ASSERT_TRUE(auth.IsResolved()) << Engine::ErrorMessage(auth.Error());
        const auto answer = nlohmann::ordered_json::parse(auth.Value().rawJson);
        EXPECT_EQ(answer["id"], 1);

        auto upload = api.UpdateProfile(R"({"currentSeason":1})");
        auto record = api.LogSeasonStart(1, resources);
        // The content address from the sign-in answer already ends in a slash, so the file name is
        // simply appended.
        auto content = api.GetContent(answer["content"][0]["url"].get<std::string>() + "seasons.json");
        ASSERT_TRUE(FrameUntil(
            scheduler, [&] { return !upload.IsPending() && !record.IsPending() && !content.IsPending(); }));
        EXPECT_TRUE(upload.IsResolved());
        EXPECT_TRUE(record.IsResolved());
        EXPECT_EQ(content.Value().rawJson, R"([{"id":1}])");

        // Signing in again with the same token finds the same player, and the answer must now
        // carry the profile uploaded above. The empty reflink does not get in the way.
        auto again = api.Auth(token.Value(), "", "adv", "Desktop", resources);
        ASSERT_TRUE(FrameUntil(scheduler, [&] { return !again.IsPending(); }));
        EXPECT_EQ(nlohmann::ordered_json::parse(again.Value().rawJson)["data"].dump(),
                  R"({"currentSeason":1})");
        // Init was given pointers to the local attribution and scheduler objects, so the helper is
        // reset before they go out of scope.
        Network::ConversionDataHelper::Reset();
    }
    fs::remove_all(root);
}

TEST(GameAgainstDevServer, OutdatedClientRaisesTheUpdateEvent) {
    const fs::path root = fs::temp_directory_path() /
                          ("trendsetters-e2e412-" +
                           std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
    fs::create_directories(root / "content");
    Engine::LogCapture log;
    Engine::ScopedClock clock;
    Engine::Scheduler scheduler;
    {
        DevServer::Options options;
        options.port = 0;
        options.contentDir = root / "content";
        options.dataDir = root / "data";
        // The client below reports 1.9.9, which is under 2.0 by its first part, so the server
        // refuses its requests as outdated.
        options.minClientVersion = "2.0";
        DevServer::Server server(options);
        server.Start();
        Engine::HttpClient http;
        Network::NetworkAPI api(scheduler, http, {server.BaseUrl() + "/api/v1/", "1.9.9", 10.0, {}});
        int raised = 0;
        auto subscription = api.onNeedAppUpdate.Subscribe([&] { ++raised; });
        // No sign-in comes first: the version is enough for the refusal. The caller sees a
        // rejected record and the event is raised exactly once.
        auto record = api.LogSeasonStart(1, nlohmann::ordered_json::object());
        ASSERT_TRUE(FrameUntil(scheduler, [&] { return !record.IsPending(); }));
        EXPECT_TRUE(record.IsRejected());
        EXPECT_EQ(raised, 1);
    }
    fs::remove_all(root);
}
