// Start-up against the development backend on loopback: saves, sign-in, content download and cache, 412.
#include "game/GameManager.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "DevServer.h"
#include "backend/AdsManager.h"
#include "game/ContentLoader.h"
#include "game/SaveService.h"
#include "model/state/SaveFile.h"
#include "model/store/DataManager.h"
#include "platform/core/Clock.h"
#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/core/MainThreadQueue.h"
#include "platform/core/Scheduler.h"
#include "platform/core/Settings.h"
#include "platform/net/HttpClient.h"
#include "platform/scene/Scene.h"
#include "platform/sdk/AdMediationSdk.h"
#include "platform/sdk/AttributionSdk.h"
#include "platform/sdk/GamesSignIn.h"
#include "platform/sdk/IdentityService.h"
#include "platform/sdk/InAppStoreSdk.h"
#include "ui/resources/AppResources.h"

namespace fs = std::filesystem;

namespace {

// Runs a whole GameManager through its start against a real HTTP server in the same process.
// Backend copies the sample content, with files left out or version numbers changed as a test
// needs, and serves it. Device builds the services over one data folder, starts the manager in its
// constructor and steps frames until a condition holds. Fakes of the loading screen and popups
// record what the player would see. A second Device on the same folder plays a restart, so the
// first is destroyed before it. FreshFolder wipes what it returns, so a test calls it once and
// builds its folders below.
fs::path FreshFolder(const std::string& leaf) {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    fs::path path = fs::path(TRENDSETTERS_BINARY_DIR) / "test-tmp" / "game" /
                    (std::string(info->test_suite_name()) + "." + info->name()) / leaf;
    fs::remove_all(path);
    fs::create_directories(path);
    return path;
}

// Keeps what the manager last asked of the screen, and each progress value in order, for the tests
// to read afterwards.
struct FakeLoadingScreen final : Game::ILoadingScreen {
    bool shown = false;
    bool hidden = false;
    std::vector<float> progress;
    std::string text;
    // Empty until ShowRetry is called, so testing it for a target tells whether a retry was
    // offered.
    std::function<void()> retry;
    void Show() override { shown = true; }
    void Hide() override { hidden = true; }
    void SetProgress(float p) override { progress.push_back(p); }
    void SetLoadingText(const std::string& t) override { text = t; }
    void SetWaitTitleHidden(bool) override {}
    void ShowRetry(std::function<void()> onRetry) override { retry = std::move(onRetry); }
};

// One object answers for both popup interfaces. It never presses anything itself: the tests decide
// when, and whether, the player agrees.
struct FakePopups final : Game::IStartupPopups, Game::IAdsPopups {
    int consents = 0;
    int updates = 0;
    // Kept so that a test can play the tap on yes by calling it; empty until the consent popup was
    // presented.
    std::function<void()> consentYes;
    uint64_t PresentConsent(std::function<void()> onYes) override {
        consentYes = std::move(onYes);
        // The running count doubles as the popup's handle, so the first one gets 1 rather than 0.
        return static_cast<uint64_t>(++consents);
    }
    void DismissConsent(uint64_t) override {}
    void PresentUpdateApp(std::function<void()>) override { ++updates; }
    void PresentWaiting(const std::string&, std::function<void()>) override {}
    void DismissTop() override {}
};

/// One device: its data folder and SDKs, and a controller started on it against a server.
struct Device {
    // Must stay the first member: settings and identity below build their paths from it while they
    // are initialized.
    fs::path data;
    Engine::Scheduler scheduler;
    Engine::Scene scene{scheduler};
    Engine::Settings settings{data / "settings.json"};
    Engine::HttpClient http;
    Services::MemoryAppResources resources;
    Engine::IdentityService identity{{Engine::IdentityService::kLocalDevelopmentKey, data / "identity.json"}};
    Engine::GamesSignIn games{{false, "desktop"}};
    Engine::AttributionSdk attribution;
    Engine::AdMediationSdk ads;
    Engine::InAppStoreSdk store{Engine::MainThreadQueue::Main()};
    FakeLoadingScreen loading;
    FakePopups popups;
    // Declared last so that it is destroyed first, while the services it was given pointers to
    // still exist.
    std::unique_ptr<Game::GameManager> manager;

    // Called while `data` is initialized, so the folder exists before any later member opens a
    // file in it.
    static fs::path Ensure(fs::path folder) {
        fs::create_directories(folder);
        return folder;
    }

    Device(fs::path folder, const std::string& serverUrl, const std::string& appVersion = "0.1.0")
        : data(Ensure(std::move(folder))) {
        // The platform takes pointers to this object's own members, so a Device has to stay where
        // it was built.
        Game::GamePlatform platform;
        platform.scheduler = &scheduler;
        platform.mainQueue = &Engine::MainThreadQueue::Main();
        platform.sceneObject = &scene.CreateNode("GameManager");
        platform.settings = &settings;
        platform.http = &http;
        platform.resources = &resources;
        platform.identity = &identity;
        platform.games = &games;
        platform.attribution = &attribution;
        platform.adSdk = &ads;
        platform.storeSdk = &store;
        platform.adsPopups = &popups;
        platform.startupPopups = &popups;
        platform.loadingScreen = &loading;
        platform.dataFolder = data;
        // Expects a server URL without a trailing slash, as the path is simply appended.
        platform.backend.serverUrl = serverUrl + "/api/v1/";
        platform.appVersion = appVersion;
        manager = std::make_unique<Game::GameManager>(platform);
        // The start begins here, so the server and any prepared save must be in place before a
        // Device is constructed. It gets further only as RunUntil steps frames.
        manager->Start();
    }
    /// Runs frames (a sixtieth of a second each on the test's clock) until `done` or 15 s of real time.
    bool RunUntil(const std::function<bool()>& done) {
        // The limit is in real time, since the test's own clock moves only with the frames and
        // would say nothing about a server that hangs.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(15);
        // The condition is checked before the first frame, so one that already holds runs none.
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) return false;
            scheduler.RunFrames(1);
            // Gives the server and network threads real time to work. It also caps the loop near
            // 3,300 frames a second, about 55 s of game time, so that timeouts in game time do not
            // race far ahead of the replies.
            std::this_thread::sleep_for(std::chrono::microseconds(300));
        }
        return true;
    }
    bool RunUntilStarted() {
        return RunUntil([this] { return manager->_gameStarted; });
    }
};

/// The sample content served by a development backend on a free loopback port.
struct Backend {
    // A copy under the test's own root, so leaving files out does not touch the sample content.
    // Two backends in one test need different roots.
    fs::path content;
    std::unique_ptr<DevServer::Server> server;

    explicit Backend(fs::path root, int contentVersion = 1, std::string minClientVersion = "0.1.0",
                     std::vector<std::string> leaveOut = {})
        : content(root / "content") {
        fs::create_directories(content);
        for (const auto& entry : fs::directory_iterator(fs::path(TRENDSETTERS_SOURCE_DIR) / "content")) {
            const std::string name = entry.path().filename().string();
            // A name left out is missing on the server, which makes the download of that one file
            // fail.
            if (std::find(leaveOut.begin(), leaveOut.end(), name) != leaveOut.end()) continue;
            // Copies plain files only: copy_file throws on a subfolder.
            fs::copy_file(entry.path(), content / name, fs::copy_options::overwrite_existing);
        }
        DevServer::Options options;
        // Zero lets the system pick a free port, so the address is known only once the server has
        // started, which the constructor sees to.
        options.port = 0;
        options.contentDir = content;
        options.dataDir = root / "server-data";
        options.minClientVersion = std::move(minClientVersion);
        options.contentVersion = contentVersion;
        // Mixed case, a space and a colon on purpose: the manager is expected to turn it into
        // "test_group_b".
        options.abGroup = "Test Group:B";
        server = std::make_unique<DevServer::Server>(options);
        server->Start();
    }
    std::string Url() const { return server->BaseUrl(); }
};

}  // namespace

TEST(Startup, AFirstStartDownloadsTheContentAndARestartUsesTheCache) {
    Engine::LogCapture log;
    Engine::ScopedClock clock;
    const fs::path root = FreshFolder("root");
    Backend backend(root);
    const fs::path data = root / "device";
    fs::create_directories(data);
    {
        // The scope ends this device before the restart below opens the same folder.
        Device device(data, backend.Url());
        ASSERT_TRUE(device.RunUntilStarted());
        auto& manager = *device.manager;
        EXPECT_EQ(device.settings.GetInt("content-version"), 1);
        EXPECT_TRUE(fs::exists(data / "Content" / "seasons.json"));
        EXPECT_TRUE(fs::exists(data / "Content" / "sounds.json")) << "downloaded and cached, never read";
        EXPECT_TRUE(fs::exists(data / "Content" / "English.json"));
        ASSERT_TRUE(manager._state.has_value());
        EXPECT_EQ(manager._state->currentSeason, 1u);
        ASSERT_TRUE(manager.LastSeasonDecision().has_value());
        EXPECT_FALSE(manager.LastSeasonDecision()->noSeason);
        // The decision counts seasons from 0 and the state from 1, so season 1 is index 0.
        EXPECT_EQ(manager.LastSeasonDecision()->seasonIndex, 0u);
        EXPECT_FALSE(manager.LastSeasonDecision()->isResume);
        EXPECT_EQ(manager._playerGroup, "test_group_b");
        EXPECT_NE(manager._playerId, 0);
        EXPECT_EQ(device.popups.consents, 1);
        EXPECT_NE(manager.DataManager, nullptr);
        EXPECT_NE(manager.PurchaseManager, nullptr);
        EXPECT_EQ(device.loading.progress.back(), 1.0f);
        EXPECT_EQ(device.loading.text, "Authorization...");
        // Plays the player's yes. Both the stored setting and the ads SDK must follow from this
        // one callback.
        device.popups.consentYes();
        EXPECT_EQ(device.settings.GetInt("gdpr_accepted"), 1);
        EXPECT_TRUE(device.ads.HasUserConsent());

        // The screen goes away some frames after the game counts as started, so more frames are
        // needed here.
        ASSERT_TRUE(device.RunUntil([&] { return device.loading.hidden; }));
        manager.SaveCurrentState(true);
        // The file is written on a worker thread; without the wait the check below could come too
        // early.
        manager.Saving().WaitIdle();
        EXPECT_TRUE(fs::exists(data / "nstate.json"));
    }
    // Drops the first run's download lines, or the check that nothing was fetched again would find
    // them.
    log.Clear();
    {
        Device device(data, backend.Url());
        ASSERT_TRUE(device.RunUntilStarted());
        EXPECT_FALSE(log.Contains("/content/seasons.json")) << "the cached content is used";
        // The yes reached the settings file in the data folder, which is all the second device
        // shares with the first.
        EXPECT_EQ(device.popups.consents, 0) << "consent was given";
        EXPECT_EQ(device.manager->LastSeasonDecision()->seasonIndex, 0u);
    }
}

TEST(Startup, ASavedStateResumesItsSeasonAndAnUnreadableSaveGivesANewGame) {
    Engine::ScopedClock clock;
    const fs::path root = FreshFolder("root");
    Backend backend(root);

    const fs::path saved = root / "saved";
    fs::create_directories(saved);
    Data::GameState state;
    state.currentSeason = 2;
    state.MessengerState.emplace();
    state.martinis = 77;
    // Written before the Device exists, because its constructor already starts the manager.
    Engine::Files::WriteAtomic(saved / "nstate.json", Data::SaveFile::Serialize(state));
    {
        Device device(saved, backend.Url());
        ASSERT_TRUE(device.RunUntilStarted());
        EXPECT_EQ(device.manager->_state->martinis, 77u);
        // Season 2 of the save is index 1.
        EXPECT_EQ(device.manager->LastSeasonDecision()->seasonIndex, 1u);
        EXPECT_TRUE(device.manager->LastSeasonDecision()->isResume);
        EXPECT_FALSE(device.manager->_state->trends.empty()) << "card states the save lacked were added";
    }

    const fs::path corrupt = root / "corrupt";
    fs::create_directories(corrupt);
    { std::ofstream(corrupt / "nstate.json") << "{\"currentSeason\":"; }
    Device device(corrupt, backend.Url());
    ASSERT_TRUE(device.RunUntilStarted());
    EXPECT_EQ(device.manager->_state->currentSeason, 1u) << "a new game";
    // The damaged file is put aside when a save is written, so one is forced before the folder is
    // searched.
    device.manager->SaveCurrentState(true);
    device.manager->Saving().WaitIdle();
    int aside = 0;
    for (const auto& entry : fs::directory_iterator(corrupt)) {
        aside += entry.path().filename().string().starts_with("nstate.json.corrupt-") ? 1 : 0;
    }
    EXPECT_EQ(aside, 1);
    EXPECT_TRUE(Data::SaveFile::Load(corrupt / "nstate.json").ok);
}

TEST(Startup, AFailedDownloadKeepsTheCacheOrOffersARetry) {
    Engine::LogCapture log;
    Engine::ScopedClock clock;
    const fs::path root = FreshFolder("root");
    {
        // Everything but trends.json can be fetched, so this is a download that fails partway
        // rather than a dead server.
        Backend broken(root / "broken", 1, "0.1.0", {"trends.json"});
        Device device(root / "fresh", broken.Url());
        // The game will not start here, so the wait is for the offer of a retry.
        ASSERT_TRUE(device.RunUntil([&] { return static_cast<bool>(device.loading.retry); }));
        EXPECT_FALSE(device.manager->_gameStarted);
        // Zero means that no version was recorded, so the failed download does not pass for a
        // finished one.
        EXPECT_EQ(device.settings.GetInt("content-version"), 0);
        // This file was on the server. Its absence shows that the files are stored only after the
        // whole set has arrived.
        EXPECT_FALSE(fs::exists(root / "fresh" / "Content" / "seasons.json")) << "nothing is written";
        EXPECT_TRUE(log.Contains("Content download failed: trends.json"));
    }
    // A device with version 1 cached meets a broken version 2: it plays version 1 and tries again next time.
    const fs::path data = root / "cached";
    {
        // Server and device both end with this scope, leaving the data folder with version 1 to
        // the next device.
        Backend good(root / "good", 1);
        Device device(data, good.Url());
        ASSERT_TRUE(device.RunUntilStarted());
    }
    // The higher version makes the device download again, and the missing girls.json makes that
    // fail.
    Backend broken(root / "broken2", 2, "0.1.0", {"girls.json"});
    Device device(data, broken.Url());
    ASSERT_TRUE(device.RunUntilStarted());
    // Still 1 although the server offers 2: the number names the content in the cache, so the next
    // start sees the difference again.
    EXPECT_EQ(device.settings.GetInt("content-version"), 1);
    EXPECT_TRUE(fs::exists(data / "Content" / "girls.json")) << "the cached files stay";
    EXPECT_TRUE(log.Contains("playing the cached content"));
}

TEST(Startup, AnOutdatedClientSeesTheUpdatePopupOnceAndTheLoadingScreenStays) {
    Engine::ScopedClock clock;
    const fs::path root = FreshFolder("root");
    // The server asks for at least 9.0.0 while the Device reports its default, 0.1.0.
    Backend backend(root, 1, "9.0.0");
    Device device(root / "device", backend.Url());
    ASSERT_TRUE(device.RunUntil([&] { return device.popups.updates > 0; }));
    // Lets 30 s of game time go by after the popup, so that a repeated request would show as a
    // second one.
    device.scheduler.RunFor(30);
    EXPECT_EQ(device.popups.updates, 1);
    EXPECT_FALSE(device.manager->_gameStarted);
    EXPECT_FALSE(device.loading.hidden);
}

TEST(Startup, ASignInThatFailsIsLoggedAndLeavesTheLoadingScreenUp) {
    Engine::LogCapture log;
    Engine::ScopedClock clock;
    const fs::path root = FreshFolder("root");
    // Nothing listens at this address: every try of the sign-in fails and the request is dropped.
    Device device(root / "device", "http://127.0.0.1:9");
    // The log is the only sign to wait for: no popup or retry is expected, and the frames stepped
    // meanwhile let the waits between tries run out.
    ASSERT_TRUE(device.RunUntil([&] { return log.Contains("Sign-in failed"); }));
    EXPECT_FALSE(device.manager->_gameStarted);
    EXPECT_EQ(device.loading.text, "Connecting to server...");
}
