// The desktop game: parses the command line, builds the scene and the root controller, and runs the frames.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "backend/ServerConfig.h"
#include "game/BundleLoader.h"
#include "game/DesktopSdkViews.h"
#include "game/GameManager.h"
#include "game/GameScene.h"
#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/core/MainThreadQueue.h"
#include "platform/core/Settings.h"
#include "platform/net/HttpClient.h"
#include "platform/sdk/AdMediationSdk.h"
#include "platform/sdk/AttributionSdk.h"
#include "platform/sdk/GamesSignIn.h"
#include "platform/sdk/IdentityService.h"
#include "platform/sdk/InAppStoreSdk.h"
#include "platform/sdk/SocialSdk.h"
#include "platform/sdl/DesktopApp.h"
#include "platform/sdl/Browser.h"
#include "platform/sdl/DesktopOptions.h"
#include "ui/bundles/BundleCache.h"
#include "ui/bundles/BundlesManager.h"
#include "ui/app/Application.h"
#include "ui/localization/LocalizationManager.h"
#include "ui/popups/RatePopup.h"
#include "ui/resources/AppResources.h"
#include "ui/sound/SoundsManager.h"

namespace {

// Builds the game from the command-line options and runs it until its frame loop ends. RunGame
// holds the services, scene and screens as locals, lends pointers to them to the root controller
// through one GamePlatform, attaches the screens, and only then starts the controller and enters
// the loop. Settings are opened first because the backend addresses are read from them, and the
// bundle service needs those addresses. A few classes keep static links to RunGame's locals, so
// these are cleared before it returns.
constexpr const char* kAppVersion = "0.1.0";

/// The generated assets beside the build: "<build>/assets" for "<build>/app/trendsetters".
std::filesystem::path AssetsFolder() {
    // With an error_code, read_symlink reports failure in the variable instead of throwing. The
    // fallback "assets" is relative, so it resolves against the working directory.
    std::error_code error;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return "assets";
    return exe.parent_path().parent_path() / "assets";
}

// An exception from opening the packed bundle becomes a warning and an in-memory resource object,
// so a build without that bundle still gets past this step.
std::unique_ptr<Services::IAppResources> OpenResources() {
    try {
        return Services::PackedAppResources::Open(AssetsFolder() / "app" / "app.bundle");
    } catch (const std::exception& e) {
        Engine::Log::Warning(std::string("No packed app resources: ") + e.what());
        return std::make_unique<Services::MemoryAppResources>();
    }
}

// Locals are destroyed in reverse order of declaration. The manager is declared after the services
// its platform points at, so it goes before them; keep that order when adding a service.
int RunGame(const Engine::DesktopOptions& options) {
    const std::filesystem::path data = options.dataFolder;
    // Created first because the settings file, the identity file and the bundle cache all live
    // under this folder.
    Engine::Files::CreateFolders(data);
    Engine::Files::SetDataFolder(data);
    Engine::DesktopApp app(options);

    Engine::Settings settings(data / std::string(Engine::Settings::kFileName));
    const Network::BackendSettings backend = Network::BackendSettings::Load(settings);
    // Must run before the bundle service is built below, since that takes its address from
    // ServerConfig::BundlesUrl().
    Network::ServerConfig::Configure(backend);
    // The popups that store choices and open addresses reach the device through these.
    UI::RatePopup::UseSettings(&settings);
    Services::SoundsManager::UseSettings(&settings);
    UI::Application::SetUrlOpener([](const std::string& url) { (void)Engine::OpenInBrowser(url); });
    const auto resources = OpenResources();

    Engine::HttpClient http;
    Engine::IdentityService identity({backend.identityApiKey, data / "identity.json"});
    Engine::GamesSignIn games({false, "desktop"});  // no games service on the desktop: anonymous sign-in
    Engine::AttributionSdk attribution;
    Engine::AdMediationSdk ads;
    Engine::InAppStoreSdk store(Engine::MainThreadQueue::Main());
    Engine::SocialSdk social;
    Engine::CrashReporting crashReporting;

    Game::GameScene scene = Game::GameScene::Build(app.scene());
    Game::UseDesktopSdkViews(app.scene(), *scene.canvas.get(), ads, store);
    Game::PopupStackSeams popups(*scene.popups.get(), scene.canvas.get());

    Services::BundleCache cache(data / "Bundles");
    Services::BundlesManager bundles(app.scheduler(), http, cache,
                                     Services::AssetDecoder(app.scene().textures(), app.scene().audio()),
                                     {Network::ServerConfig::BundlesUrl(), kAppVersion, AssetsFolder()});
    Game::BundlesManagerLoader bundleLoader(bundles);

    // The platform carries plain pointers and owns none of these services; they stay owned by this
    // function or by the scene.
    Game::GamePlatform platform;
    platform.scheduler = &app.scheduler();
    platform.mainQueue = &Engine::MainThreadQueue::Main();
    platform.sceneObject = scene.controller.get();
    platform.settings = &settings;
    platform.http = &http;
    platform.resources = resources.get();
    platform.identity = &identity;
    platform.games = &games;
    platform.attribution = &attribution;
    platform.adSdk = &ads;
    platform.storeSdk = &store;
    platform.social = &social;
    platform.crashReporting = &crashReporting;
    // One object serves both the ad popups and the start-up popups, so both work on the same popup
    // stack.
    platform.adsPopups = &popups;
    platform.startupPopups = &popups;
    platform.bundles = &bundleLoader;
    platform.popupManager = scene.popups.get();
    platform.dataFolder = data;
    platform.backend = backend;
    platform.appVersion = kAppVersion;
    Game::GameManager manager(platform);
    scene.AddLoadingScreen(app.scene());
    // The manager is captured by reference and its LocalizationManager is tested on each call,
    // because it can still be null when a text is asked for. Until it is set, the key comes back
    // unchanged: "loading" yields "loading".
    Game::LoadingScreenSeam loading(*scene.loadingScreen.get(), popups, [&manager](std::string_view key) {
        return manager.LocalizationManager != nullptr ? manager.LocalizationManager->Get(key) : std::string(key);
    });
    manager.LoadingScreen = &loading;
    scene.AddHomeScreen(manager, [&manager] { manager.ToggleFollowersBuyingMode(); });
    scene.AddSeasonIntro(app.scene(), manager);
    manager.Start();
    const int exitCode = app.Run();
    // These static hooks outlive the call, while settings is a local. Resetting them here, before
    // the locals go, keeps them from pointing at a destroyed object.
    UI::Application::SetUrlOpener({});
    Services::SoundsManager::UseSettings(nullptr);
    UI::RatePopup::UseSettings(nullptr);
    return exitCode;
}

}  // namespace

// The exit code tells the outcomes apart: 2 for a command line that does not parse, 0 for help, 1
// for an exception that ends the run, and otherwise the code from the frame loop.
int main(int argc, char** argv) {
    Engine::DesktopOptions options;
    try {
        options = Engine::ParseDesktopOptions(argc, argv);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "trendsetters: %s\n%s", e.what(), Engine::DesktopUsage(argv[0]).c_str());
        return 2;
    }
    // Requested help goes to stdout, whereas the usage text after a parse error goes to stderr.
    if (options.help) {
        std::fputs(Engine::DesktopUsage(argv[0]).c_str(), stdout);
        return 0;
    }
    try {
        return RunGame(options);
    } catch (const std::exception& e) {
        Engine::Log::Error(std::string("trendsetters cannot run: ") + e.what());
        return 1;
    }
}
