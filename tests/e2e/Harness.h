/** @file Harness.h The whole game on one test's machine: the development backend on loopback serving the
 * sample content, and devices, each the real root controller with every service over the headless scene,
 * scripted SDK stand-ins and the test's manual clock, on a data folder of its own. A device can be torn down
 * without its normal exit and a new one built on the same folder. Helpers read the save file and what the
 * backend received. */
#pragma once

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "DevServer.h"
#include "backend/NetworkAPI.h"
#include "game/GameManager.h"
#include "game/GameScene.h"
#include "game/SaveService.h"
#include "model/service/StateManager.h"
#include "model/state/SaveFile.h"
#include "platform/core/Clock.h"
#include "platform/core/Files.h"
#include "platform/core/MainThreadQueue.h"
#include "platform/core/Scheduler.h"
#include "platform/core/Settings.h"
#include "platform/net/HttpClient.h"
#include "platform/scene/PlayScript.h"
#include "platform/scene/Scene.h"
#include "platform/sdk/AdMediationSdk.h"
#include "platform/sdk/AttributionSdk.h"
#include "platform/sdk/GamesSignIn.h"
#include "platform/sdk/IdentityService.h"
#include "platform/sdk/InAppStoreSdk.h"
#include "platform/sdk/SocialSdk.h"
#include "ui/localization/LocalizationManager.h"
#include "ui/popups/PopupManager.h"
#include "ui/resources/AppResources.h"

namespace E2E {

namespace fs = std::filesystem;

/** A fresh folder for the running test under the build's test-tmp/e2e. */
inline fs::path TestFolder() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    fs::path path = fs::path(TRENDSETTERS_BINARY_DIR) / "test-tmp" / "e2e" /
                    (std::string(info->test_suite_name()) + "." + info->name());
    fs::remove_all(path);
    fs::create_directories(path);
    return path;
}

/** The development backend with a copy of the sample content. It can be stopped (connections refused) and
 * started again on the same port and data, and told to fail requests. */
class Backend {
public:
    explicit Backend(fs::path root, std::string minClientVersion = "0.1.0") : _root(std::move(root)) {
        fs::create_directories(_root / "content");
        for (const auto& entry : fs::directory_iterator(fs::path(TRENDSETTERS_SOURCE_DIR) / "content")) {
            fs::copy_file(entry.path(), _root / "content" / entry.path().filename(),
                          fs::copy_options::overwrite_existing);
        }
        _options.port = 0;
        _options.contentDir = _root / "content";
        _options.dataDir = _root / "server-data";
        _options.minClientVersion = std::move(minClientVersion);
        Start();
    }

    std::string Url() const { return "http://127.0.0.1:" + std::to_string(_options.port); }
    DevServer::Server& Server() { return *_server; }

    /** Nothing listens any more: every request is refused. */
    void Stop() { _server.reset(); }
    /** Listening again, on the same port and data folder. */
    void Start() {
        _server = std::make_unique<DevServer::Server>(_options);
        _options.port = _server->Start();
    }

    /** Every log record received so far ({"resources", "ts", "name", "data"}), in order of arrival. */
    std::vector<nlohmann::json> Records() const {
        std::vector<nlohmann::json> records;
        const auto text = Engine::Files::ReadText(_options.dataDir / "log.jsonl");
        if (!text) return records;
        size_t start = 0;
        while (start < text->size()) {
            size_t end = text->find('\n', start);
            if (end == std::string::npos) end = text->size();
            if (end > start) records.push_back(nlohmann::json::parse(text->substr(start, end - start))["record"]);
            start = end + 1;
        }
        return records;
    }
    std::vector<nlohmann::json> RecordsNamed(const std::string& name) const {
        std::vector<nlohmann::json> named;
        for (auto& record : Records()) {
            if (record.value("name", "") == name) named.push_back(record);
        }
        return named;
    }
    /** The player state stored as a player's profile, or null. */
    nlohmann::json Profile(int playerId) const {
        const auto text = Engine::Files::ReadText(_options.dataDir / "profiles" / (std::to_string(playerId) + ".json"));
        return text ? nlohmann::json::parse(*text) : nlohmann::json();
    }

private:
    fs::path _root;
    DevServer::Options _options;
    std::unique_ptr<DevServer::Server> _server;
};

/** The device's HTTP client in lockstep with game time: while a request is out, the next frame waits (in real
 * time, up to 10 s) for its answer to reach the main thread, so the loopback backend answers in no game time
 * and retry delays and throttles are measured exactly. */
class LockstepHttp final : public Engine::IHttpClient {
public:
    void Send(Engine::HttpRequest request, Completion onDone) override {
        ++*_inFlight;
        _inner.Send(std::move(request), [count = _inFlight, done = std::move(onDone)](Engine::HttpResponse answer) {
            --*count;
            done(std::move(answer));
        });
    }
    int InFlight() const { return _inFlight->load(); }
    /** Until an answer waits on the main thread or nothing is out. */
    void AwaitAnswer() const {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (InFlight() > 0 && Engine::MainThreadQueue::Main().Pending() == 0 &&
               std::chrono::steady_clock::now() < end) {
            std::this_thread::sleep_for(std::chrono::microseconds(100));
        }
    }

private:
    std::shared_ptr<std::atomic<int>> _inFlight = std::make_shared<std::atomic<int>>(0);
    Engine::HttpClient _inner;
};

/** One phone: its data folder, its SDK stand-ins, the scene and the root controller on them, started. */
class Device {
public:
    /** A phone whose player accepted the consent popup before (`consentGiven`), or one that sees it. */
    Device(fs::path folder, const std::string& serverUrl, bool consentGiven = true) : data(Ensure(std::move(folder))) {
        if (consentGiven) settings.SetInt("gdpr_accepted", 1);
        Game::GamePlatform platform;
        platform.scheduler = &scheduler;
        platform.mainQueue = &Engine::MainThreadQueue::Main();
        platform.sceneObject = gameScene.controller.get();
        platform.settings = &settings;
        platform.http = &http;
        platform.resources = &resources;
        platform.identity = &identity;
        platform.games = &games;
        platform.attribution = &attribution;
        platform.adSdk = &ads;
        platform.storeSdk = &store;
        platform.social = &social;
        platform.adsPopups = &popups;
        platform.startupPopups = &popups;
        platform.popupManager = gameScene.popups.get();
        platform.dataFolder = data;
        platform.backend.serverUrl = serverUrl + "/api/v1/";
        platform.appVersion = "0.1.0";
        if (auto english = Engine::Files::ReadText(fs::path(TRENDSETTERS_SOURCE_DIR) / "content" / "English.json")) {
            resources.SetText("Locales/English", *english);
        }
        manager = std::make_unique<Game::GameManager>(platform);
        gameScene.AddLoadingScreen(scene);
        loading = std::make_unique<Game::LoadingScreenSeam>(
            *gameScene.loadingScreen.get(), popups, [this](std::string_view key) {
                return manager->LocalizationManager != nullptr ? manager->LocalizationManager->Get(key)
                                                               : std::string(key);
            });
        manager->LoadingScreen = loading.get();
        gameScene.AddHomeScreen(*manager, [this] { manager->ToggleFollowersBuyingMode(); });
        manager->Start();
    }
    ~Device() { Kill(); }
    Device(const Device&) = delete;
    Device& operator=(const Device&) = delete;

    /** The process ends without its normal exit: no pause, no save; the controller simply goes. */
    void Kill() { manager.reset(); }

    Game::GameManager& Game() { return *manager; }
    Data::GameState& State() { return *manager->_state; }
    UI::PopupManager& Popups() { return *gameScene.popups.get(); }

    /** One frame of 1/60 s, once the answers of the requests out have arrived. */
    void Frame() {
        http.AwaitAnswer();
        scheduler.RunFrames(1);
    }
    /** Frames until `done`, or false after 20 s of real time. */
    bool RunUntil(const std::function<bool()>& done) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) return false;
            Frame();
        }
        return true;
    }
    /** Started and one second into play. */
    bool RunUntilPlaying() {
        if (!RunUntil([this] { return manager->_gameStarted; })) return false;
        Play(1.0);
        return true;
    }
    /** `seconds` of game time in 1/60 s frames. */
    void Play(double seconds) {
        const double end = scheduler.Time() + seconds;
        while (scheduler.Time() + 1e-9 < end) Frame();
    }
    /** Frames until nothing waits: no change for the save file, no write, no answer or upload on its way to
     * the main thread, no request in the queue. */
    bool Settle() {
        return RunUntil([this] {
            if (manager->Saving().IsDirty()) return false;
            manager->Saving().WaitIdle();
            return Engine::MainThreadQueue::Main().Pending() == 0 && http.InFlight() == 0 &&
                   (manager->NetworkAPI == nullptr || manager->NetworkAPI->QueueLength() == 0);
        });
    }

    /** Taps the node at `path` as the scripted driver does: whatever is on top at its centre takes it. False
     * (with the reason in the test's output) when the node is missing or hidden. */
    bool Tap(const std::string& path) {
        Engine::ScriptPlayer player({Engine::PlayStep{Engine::PlayStep::Kind::Tap, 0, path}});
        while (!player.finished()) {
            Frame();
            player.AfterFrame(scene, {});
        }
        if (player.error()) ADD_FAILURE() << *player.error();
        Frame();
        return !player.error().has_value();
    }
    bool Tap(const Engine::Node& node) {
        if (scene.Find(node.Path()) == &node) return Tap(node.Path());
        scene.input().ClickNode(node);  // one of several siblings of one name: tapped at its own centre
        Frame();
        return true;
    }

    /** The save file as it is on the disk now. */
    Data::SaveFile::LoadResult SaveFile() const { return Data::SaveFile::Load(data / "nstate.json"); }

private:
    static fs::path Ensure(fs::path folder) {
        fs::create_directories(folder);
        return folder;
    }

public:
    fs::path data;
    Engine::Scheduler scheduler;
    Engine::Scene scene{scheduler};
    Game::GameScene gameScene = Game::GameScene::Build(scene);
    Engine::Settings settings{data / "settings.json"};
    LockstepHttp http;
    Services::MemoryAppResources resources;
    Engine::IdentityService identity{{Engine::IdentityService::kLocalDevelopmentKey, data / "identity.json"}};
    Engine::GamesSignIn games{{false, "desktop"}};
    Engine::AttributionSdk attribution;
    Engine::AdMediationSdk ads;
    Engine::InAppStoreSdk store{Engine::MainThreadQueue::Main()};
    Engine::SocialSdk social;
    Game::PopupStackSeams popups{*gameScene.popups.get(), gameScene.canvas.get()};
    std::unique_ptr<Game::LoadingScreenSeam> loading;
    std::unique_ptr<Game::GameManager> manager;
};

/** A test with its own folder, a manual clock and a backend. */
class E2ETest : public ::testing::Test {
protected:
    Engine::ScopedClock clock;
    fs::path root = TestFolder();
    Backend backend{root / "backend"};
    fs::path phone = root / "phone";

    std::unique_ptr<Device> Boot() { return std::make_unique<Device>(phone, backend.Url()); }
};

/** The season's intro and its end-of-season safe over the device's main screen, as the app's scene has them. */
inline void AddSeasonViews(Device& device) { device.gameScene.AddSeasonIntro(device.scene, device.Game()); }

}  // namespace E2E

#include "model/store/DataManager.h"
#include "platform/scene/Input.h"
#include "progression/TutorialManager.h"

namespace E2E {

/** The season intro on the main screen, as the app adds it; before the device's first frame. */
inline void AddSeasonIntro(Device& device) { device.gameScene.AddSeasonIntro(device.scene, device.Game()); }

/** Whether the node at `path` is shown and a tap at its centre reaches it (nothing over it takes the tap). */
inline bool TakesTaps(Device& device, const std::string& path) {
    const Engine::Node* node = device.scene.Find(path);
    if (node == nullptr || !node->activeInHierarchy()) return false;
    const auto corners = node->transform().GetWorldCorners();
    const Engine::Node* hit = device.scene.input().RaycastTop((corners[0] + corners[2]) * 0.5f);
    return hit != nullptr && hit->IsChildOf(*node);
}

/** A player past the tutorial: every action of it done and none on screen, every tab open. */
inline void PastTheTutorial(Device& device) {
    Data::GameState& state = device.State();
    state.tutorialCaches.emplace();
    for (const auto& step : device.Game().DataManager->AllTutorialSteps()) {
        for (int i = 0; i < int(step.Actions.size()); ++i) {
            Data::TutorialCache done;
            done.stepId = step.Id;
            done.actionIndex = i;
            state.tutorialCaches->push_back(done);
        }
    }
    device.Game().TutorialManager->Clear();
    for (UI::BasePopupView* popup : device.Popups().popups()) {
        if (popup->isTutorial) device.Popups().DismissSpecific(popup, false);
    }
    state.isChatLocked = state.isTrendsListLocked = state.isGirlsListLocked = state.isAlbumsLocked =
        state.isStoreLocked = false;
}

/** Taps the tutorial's quest-list overlay below the quest rows it lifts over its middle, where a player taps. */
inline void TapQuestsOverlay(Device& device, const Engine::Node& overlay) {
    const auto corners = overlay.transform().GetWorldCorners();
    device.scene.input().Click({(corners[0].x + corners[2].x) / 2, corners[0].y + (corners[2].y - corners[0].y) * 0.05f});
    device.Play(0.1);
}

}  // namespace E2E
