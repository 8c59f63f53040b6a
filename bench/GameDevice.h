/** @file GameDevice.h The desktop game as the app builds it, without a window: the development backend on
 * loopback serving the sample content and the generated bundles, and a device with the real root controller,
 * the loading and home screens, the packed app resources and the bundle cache on a data folder of its own. */
#pragma once

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "DevServer.h"
#include "game/BundleLoader.h"
#include "game/GameManager.h"
#include "game/GameScene.h"
#include "platform/core/Files.h"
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
#include "platform/sdk/SocialSdk.h"
#include "ui/bundles/BundleCache.h"
#include "ui/bundles/BundlesManager.h"
#include "ui/localization/LocalizationManager.h"
#include "ui/resources/AppResources.h"
#include "ui/screen/LoadingScreen.h"

namespace BenchGame {

namespace fs = std::filesystem;

constexpr const char* kAppVersion = "0.1.0";

/** The generated assets of this build (bundles and the packed app resources). */
inline fs::path AssetsFolder() { return fs::path(TRENDSETTERS_BINARY_DIR) / "assets"; }

/** The sample content copied to `folder`, for a backend that serves an edited copy. */
inline void CopyContent(const fs::path& folder) {
    fs::create_directories(folder);
    for (const auto& entry : fs::directory_iterator(fs::path(TRENDSETTERS_SOURCE_DIR) / "content")) {
        fs::copy_file(entry.path(), folder / entry.path().filename(), fs::copy_options::overwrite_existing);
    }
}

/** The development backend on a free loopback port, serving `content` and the build's bundles. */
inline std::unique_ptr<DevServer::Server> StartBackend(const fs::path& content, const fs::path& data) {
    DevServer::Options options;
    options.port = 0;
    options.contentDir = content;
    options.dataDir = data;
    options.bundlesDir = AssetsFolder() / "bundles";
    auto server = std::make_unique<DevServer::Server>(options);
    server->Start();
    return server;
}

/** The HTTP client that lets a manual-clock device wait (in real time) for the answers it is owed. */
class CountingHttp final : public Engine::IHttpClient {
public:
    void Send(Engine::HttpRequest request, Completion onDone) override {
        ++*_inFlight;
        _inner.Send(std::move(request), [count = _inFlight, done = std::move(onDone)](Engine::HttpResponse answer) {
            --*count;
            done(std::move(answer));
        });
    }
    /** Until an answer waits on the main thread or nothing is out (at most 10 s). */
    void AwaitAnswer() const {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (_inFlight->load() > 0 && Engine::MainThreadQueue::Main().Pending() == 0 &&
               std::chrono::steady_clock::now() < end) {
            std::this_thread::sleep_for(std::chrono::microseconds(50));
        }
    }

private:
    std::shared_ptr<std::atomic<int>> _inFlight = std::make_shared<std::atomic<int>>(0);
    Engine::HttpClient _inner;
};

/** A phone: the app's scene, screens, SDK stand-ins, bundle service and root controller, started. */
class Device {
public:
    Device(fs::path folder, const std::string& serverUrl) : data(Ensure(std::move(folder))) {
        settings.SetInt("gdpr_accepted", 1);
        try {
            resources = Services::PackedAppResources::Open(AssetsFolder() / "app" / "app.bundle");
        } catch (const std::exception& e) {
            throw std::runtime_error(std::string("no packed app resources (build the assets target): ") + e.what());
        }
        bundles = std::make_unique<Services::BundlesManager>(
            scheduler, http, cache, Services::AssetDecoder(scene.textures(), scene.audio()),
            Services::BundlesManager::Config{serverUrl + "/bundles/{0}/{1}", kAppVersion, AssetsFolder()});
        bundleLoader = std::make_unique<Game::BundlesManagerLoader>(*bundles);
        Game::GamePlatform platform;
        platform.scheduler = &scheduler;
        platform.mainQueue = &Engine::MainThreadQueue::Main();
        platform.sceneObject = gameScene.controller.get();
        platform.settings = &settings;
        platform.http = &http;
        platform.resources = resources.get();
        platform.identity = &identity;
        platform.games = &games;
        platform.attribution = &attribution;
        platform.adSdk = &ads;
        platform.storeSdk = &store;
        platform.social = &social;
        platform.adsPopups = &popups;
        platform.startupPopups = &popups;
        platform.bundles = bundleLoader.get();
        platform.popupManager = gameScene.popups.get();
        platform.dataFolder = data;
        platform.backend.serverUrl = serverUrl + "/api/v1/";
        platform.backend.bundlesUrl = serverUrl + "/bundles";
        platform.appVersion = kAppVersion;
        manager = std::make_unique<Game::GameManager>(platform);
        gameScene.AddLoadingScreen(scene);
        loading = std::make_unique<Game::LoadingScreenSeam>(
            *gameScene.loadingScreen.get(), popups, [this](std::string_view key) {
                return manager->LocalizationManager != nullptr ? manager->LocalizationManager->Get(key)
                                                               : std::string(key);
            });
        manager->LoadingScreen = loading.get();
        gameScene.AddHomeScreen(*manager, [this] { manager->ToggleFollowersBuyingMode(); });
        gameScene.AddSeasonIntro(scene, *manager);
        manager->Start();
    }
    ~Device() {
        manager.reset();
        bundles.reset();
    }
    Device(const Device&) = delete;
    Device& operator=(const Device&) = delete;

    Game::GameManager& Game() { return *manager; }

    /** The game has started and the loading screen is gone: the home screen shows. */
    bool AtHomeScreen() const {
        const auto* screen = gameScene.loadingScreen.get();
        return manager->_gameStarted && (screen == nullptr || !screen->node().activeInHierarchy());
    }

    /** Frames (`frame` runs one) until `done`; throws after 30 s of real time. */
    void RunUntil(const std::function<bool()>& done, const std::function<void()>& frame) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) throw std::runtime_error("the game did not get there");
            frame();
        }
    }
    /** On a manual clock: one frame of 1/60 s once the answers owed have arrived. */
    void ManualFrame() {
        http.AwaitAnswer();
        scheduler.RunFrames(1);
    }
    /** On the real clock: one frame as the app runs it. */
    void RealFrame() { scheduler.Frame(); }

    /** Loads every bundle the manifest lists that is not loaded yet. */
    void LoadEveryBundle(const std::function<void()>& frame) {
        std::vector<std::string> missing;
        const std::vector<std::string> loaded = bundles->LoadedBundleNames();
        for (const auto& [name, hash] : bundles->Manifest().Entries()) {
            if (name == Services::BundlesManager::kPlatform) continue;
            bool have = false;
            for (const auto& l : loaded) have |= l == name;
            if (!have) missing.push_back(name);
        }
        auto load = bundles->LoadBundlesList(std::move(missing));
        RunUntil([&] { return !load.IsPending(); }, frame);
    }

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
    CountingHttp http;
    std::unique_ptr<Services::IAppResources> resources;
    Engine::IdentityService identity{{Engine::IdentityService::kLocalDevelopmentKey, data / "identity.json"}};
    Engine::GamesSignIn games{{false, "desktop"}};
    Engine::AttributionSdk attribution;
    Engine::AdMediationSdk ads;
    Engine::InAppStoreSdk store{Engine::MainThreadQueue::Main()};
    Engine::SocialSdk social;
    Game::PopupStackSeams popups{*gameScene.popups.get(), gameScene.canvas.get()};
    Services::BundleCache cache{data / "Bundles"};
    std::unique_ptr<Services::BundlesManager> bundles;
    std::unique_ptr<Game::BundlesManagerLoader> bundleLoader;
    std::unique_ptr<Game::LoadingScreenSeam> loading;
    std::unique_ptr<Game::GameManager> manager;
};

/** Resident memory of this process in bytes (VmRSS), or 0 when it cannot be read. */
inline double ResidentBytes() {
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        if (key == "VmRSS:") {
            double kilobytes = 0;
            status >> kilobytes;
            return kilobytes * 1024;
        }
        status.ignore(1 << 12, '\n');
    }
    return 0;
}

}  // namespace BenchGame
