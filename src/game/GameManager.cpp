// The root controller: owns every service, runs start-up, saving and the wiring of services and buttons.
#include "game/GameManager.h"

#include <exception>
#include <stdexcept>

#include <fmt/format.h>

#include "backend/NetworkAPI.h"
#include "backend/SignManager.h"
#include "game/SaveService.h"
#include "model/service/StateManager.h"
#include "model/state/SaveFile.h"
#include "model/store/DataManager.h"
#include "platform/core/Log.h"
#include "platform/core/MainThreadQueue.h"
#include "platform/scene/Node.h"
#include "ui/localization/LocalizationManager.h"
#include "ui/sound/SoundsManager.h"

namespace Game {

std::mt19937 GameManager::rng;

/// The services the controller creates, in the order Init creates them. Members are destroyed in reverse.
struct GameManager::Owned {
    std::unique_ptr<Network::SignManager> signManager;
    std::unique_ptr<Network::NetworkAPI> networkAPI;
    // The messenger's MessengerManager joins here (Init step 6).
    // The advert service joins here (Init step 7).
    std::unique_ptr<Managers::StateManager> stateManager;
    // The tutorial's TutorialManager joins here (Init step 9).
    Services::SoundsManager* soundsManager = nullptr;  // a component of the controller's scene object
    std::unique_ptr<Services::LocalizationManager> localizationManager;
    // Made by content loading.
    std::unique_ptr<Data::DataManager> dataManager;
};

GameManager::GameManager(GamePlatform platform) : _platform(std::move(platform)), _owned(std::make_unique<Owned>()) {
    if (_platform.scheduler == nullptr || _platform.mainQueue == nullptr || _platform.settings == nullptr ||
        _platform.http == nullptr || _platform.resources == nullptr || _platform.identity == nullptr ||
        _platform.games == nullptr || _platform.attribution == nullptr) {
        throw std::invalid_argument("GameManager: the platform is incomplete");
    }
    _saveService = std::make_unique<SaveService>(
        *_platform.scheduler, *_platform.mainQueue, _platform.dataFolder / std::string(Data::SaveFile::kFileName),
        [this]() -> Data::GameState* { return _state ? &*_state : nullptr; },
        [this](const std::string& profileJson) {
            if (NetworkAPI != nullptr) (void)NetworkAPI->UpdateProfile(profileJson);
        });
}

GameManager::~GameManager() {
    _subscriptions.clear();
    _saveService.reset();  // finishes the writes in flight; their uploads are dropped
    adapters.clear();
    // The shared instances point at nothing once their services are gone.
    DataManager = nullptr;
    PurchaseManager = nullptr;
    AdsManager = nullptr;
    LocalizationManager = nullptr;
    SoundsManager = nullptr;
    StateManager = nullptr;
    NetworkAPI = nullptr;
    SignManager = nullptr;
    if (_owned->soundsManager != nullptr) _owned->soundsManager->Destroy();
    _owned.reset();
}

void GameManager::Init() {
    if (_initialised) return;
    _initialised = true;
    try {
        // 1. The loading screen tells what start-up waits for first.
        if (LoadingScreen != nullptr) LoadingScreen->SetLoadingText("Connecting to server...");
        // 2.-3. The identity SDK's analytics switch and the social SDK have no stand-ins on this platform.
        // 4. Sign-in service.
        _owned->signManager =
            std::make_unique<Network::SignManager>(*_platform.scheduler, *_platform.identity, *_platform.games);
        SignManager = _owned->signManager.get();
        Created("SignManager");
        // 5. Backend client; its pump starts at once.
        Network::NetworkAPI::Options options;
        options.serverUrl = _platform.backend.serverUrl;
        options.clientVersion = _platform.appVersion;
        options.isReachable = _platform.isReachable;
        _owned->networkAPI = std::make_unique<Network::NetworkAPI>(*_platform.scheduler, *_platform.http, options);
        NetworkAPI = _owned->networkAPI.get();
        Created("NetworkAPI");
        // 6. The messenger's MessengerManager is created here and handed the popup stack.
        // 7. The advert service is created here and started; its ready callback opens the start-up gate.
        // 8. Game-state service, bound at the season start.
        _owned->stateManager = std::make_unique<Managers::StateManager>();
        StateManager = _owned->stateManager.get();
        Created("StateManager");
        // 9. The tutorial's TutorialManager is created here.
        // 10. Sound service with the app's sounds; the title music.
        if (_platform.sceneObject != nullptr) {
            _owned->soundsManager = &_platform.sceneObject->AddComponent<Services::SoundsManager>();
            _owned->soundsManager->Init({});
            SoundsManager = _owned->soundsManager;
            Created("SoundsManager");
            SoundsManager->PlayMusic("music_theme_1", true, false);
        }
        // 11. Text service.
        _owned->localizationManager =
            std::make_unique<Services::LocalizationManager>(*_platform.resources, _platform.settings);
        LocalizationManager = _owned->localizationManager.get();
        Created("LocalizationManager");
        // 12. The wiring table, in order.
        for (WiringRow& row : WiringTable()) {
            if (!row.bind) continue;
            row.bind();
            Created(fmt::format("row {}: {}", row.number, row.source));
        }
    } catch (const std::exception& e) {
        Engine::Log::Error(fmt::format("GameManager.Init failed: {}", e.what()));
    }
}

std::vector<GameManager::WiringRow> GameManager::WiringTable() {
    // Rows without a binder name a view or service that the main screen, messenger, progression or offers
    // subsystem brings; each binds its rows here, in this order.
    return {
        {1, "followersBuyingModeButton tap", {}},
        {2, "HomeButton tap", {}},
        {3, "StateManager.OnBalanceUpdated", {}},
        {4, "GirlsListButton tap", {}},
        {5, "TrendsListButton tap", {}},
        {6, "ShopButton tap", {}},
        {7, "ChatButton tap", {}},
        {8, "PhotosListButton tap", {}},
        {9, "EndSeasonButton tap", {}},
        {10, "NetworkAPI.onNeedAppUpdate",
         [this] { _subscriptions.push_back(NetworkAPI->onNeedAppUpdate.Subscribe([this] { OnNeedAppUpdate(); })); }},
        {11, "SettingsButton tap", {}},
        {12, "MessengerManager.OnEnergyUpdated", {}},
        {13, "MessengerManager.OnMessageReceived", {}},
        {14, "TutorialManager.onScrollToTrend", {}},
        {15, "AddDollarsButton tap", {}},
        {16, "AddHardsButton tap", {}},
        {17, "AddMartinisButton tap", {}},
        {18, "GatchaButton tap", {}},
        {19, "SaleOfferButton tap", {}},
        {20, "EventRatingButton tap", {}},
        {21, "season quests onQuestStarted", {}},
        {22, "season quests onQuestFulfilled", {}},
        {23, "season quests onQuestRewardsClaimed", {}},
        {24, "season quests onQuestFulfilled (second listener)", {}},
        {25, "season quests onProcessQuestReward", {}},
        {26, "event quests onQuestRewardsClaimed", {}},
        {27, "event quests onQuestFulfilled", {}},
        {28, "event quests onProcessQuestReward", {}},
        {29, "event quests onProcessStepUpgrade", {}},
    };
}

void GameManager::SaveCurrentState(bool forced) {
    if (!_gameStarted || !_state) return;
    RefreshEventSummary();
    _saveService->Save(*_state, forced);
}

void GameManager::RefreshEventSummary() {
    if (!_state->eventState) return;
    const Data::EventState& eventState = *_state->eventState;
    _state->noviceEventSoft = Data::SaturateToInt32(eventState.Soft);
    _state->noviceEventSoftSpent = Data::SaturateToInt32(eventState.SoftSpent);
    const Data::Event* event = DataManager != nullptr ? DataManager->CurrentEvent(*_state) : nullptr;
    _state->noviceEventStage = event != nullptr ? eventState.CurrentStepIndex(*event, false) : eventState.LastStepIndex;
}

void GameManager::UpdateTrends() {
    std::lock_guard lock(updateLock);
    shouldUpdateTrends = true;
}

void GameManager::OnNeedAppUpdate() {
    if (_isAppUpdatePresented) return;
    _isAppUpdatePresented = true;
    if (StartupPopups == nullptr) return;
    StartupPopups->PresentUpdateApp([] {
        // Opening the store page is the platform's; the desktop has none to open.
        Engine::Log::Info("Update the app: open the store page");
    });
}

}  // namespace Game
