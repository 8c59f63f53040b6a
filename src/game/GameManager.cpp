// The root controller: owns every service, runs start-up, saving and the wiring of services and buttons.
#include "game/GameManager.h"

#include <exception>
#include <stdexcept>

#include <fmt/format.h>

#include "backend/AdsManager.h"
#include "backend/NetworkAPI.h"
#include "backend/PurchaseManager.h"
#include "backend/SignManager.h"
#include "game/BundleLoader.h"
#include "game/ContentLoader.h"
#include "game/EventActions.h"
#include "game/GameTick.h"
#include "game/SeasonStart.h"
#include "game/TrendActions.h"
#include "game/views/TrendPopups.h"
#include "game/views/TrendView.h"
#include "game/SaveService.h"
#include "game/StartupSequence.h"
#include "game/QuestHandlers.h"
#include "game/QuestPanels.h"
#include "progression/SeasonHeaderView.h"
#include "ui/cards/CardsPull.h"
#include "messenger/MessengerManager.h"
#include "progression/QuestsManager.h"
#include "progression/PopupTutorialScreen.h"
#include "progression/StartSeasonView.h"
#include "progression/TutorialManager.h"
#include "progression/TutorialPopups.h"
#include "store/CardOffers.h"
#include "ui/bundles/ResourcesManager.h"
#include "store/OfferGrants.h"
#include "store/OffersService.h"
#include "store/views/BuyCardOfferPopup.h"
#include "store/views/OfferActions.h"
#include "messenger/views/ChatPopup.h"
#include "model/StringUtils.h"
#include "messenger/views/EnergyViews.h"
#include "model/service/StateManager.h"
#include "model/NumbersFormatter.h"
#include "model/state/SaveFile.h"
#include "model/store/DataManager.h"
#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "ui/popups/PopupType.h"
#include "ui/popups/RatePopup.h"
#include "ui/popups/RewardPopup.h"
#include "ui/rewards/RewardsPresenter.h"
#include "platform/core/MainThreadQueue.h"
#include "platform/core/Settings.h"
#include "ui/kit/Label.h"
#include "platform/scene/Layout.h"
#include "platform/scene/Node.h"
#include "platform/scene/Tweens.h"
#include "platform/sdk/AttributionSdk.h"
#include "platform/sdk/IdentityService.h"
#include "platform/sdk/SocialSdk.h"
#include "platform/scene/Scene.h"
#include "ui/bundles/ResourcesManager.h"
#include "ui/bundles/ViewFactories.h"
#include "ui/localization/LocalizationManager.h"
#include "ui/popups/PopupManager.h"
#include "ui/sound/SoundsManager.h"

namespace Game {

/// The services the controller creates, in the order Init creates them. Members are destroyed in reverse.
struct GameManager::Owned {
    // The two quest engines are scene objects: they exist before Init binds their events.
    std::unique_ptr<Managers::QuestsManager> questsManager;
    std::unique_ptr<Managers::QuestsManager> eventQuestManager;
    std::unique_ptr<Managers::OffersService> offersService;
    std::unique_ptr<Network::SignManager> signManager;
    std::unique_ptr<Network::NetworkAPI> networkAPI;
    std::unique_ptr<Managers::MessengerManager> messengerManager;
    std::unique_ptr<Game::AdsManager> adsManager;
    std::unique_ptr<Managers::StateManager> stateManager;
    std::unique_ptr<Managers::TutorialManager> tutorialManager;
    Services::SoundsManager* soundsManager = nullptr;  // a component of the controller's scene object
    std::unique_ptr<Services::LocalizationManager> localizationManager;
    // Made by content loading.
    std::unique_ptr<Data::DataManager> dataManager;
    std::unique_ptr<Services::PurchaseManager> purchaseManager;
};

// The constructor builds the collaborators that other code may call from the first frame, while
// the backend client, chat engine, advert, state, tutorial and sound services wait for Init and
// the content catalogue for OnContentLoaded. Most lambdas made here capture `this` and read the
// member pointers when they run, so a hook may name a service that does not exist yet. Copying
// such a pointer here instead would freeze it at null.
GameManager::GameManager(GamePlatform platform)
    : _platform(std::move(platform)), _owned(std::make_unique<Owned>()), _alive(std::make_shared<GameManager*>(this)) {
    // These eight parts are dereferenced further on without a check, so a platform lacking one is
    // refused at once. The loading screen, popup stack, scene object, bundles, social SDK, advert
    // SDK, store SDK and crash reporting may be null and are tested before use.
    if (_platform.scheduler == nullptr || _platform.mainQueue == nullptr || _platform.settings == nullptr ||
        _platform.http == nullptr || _platform.resources == nullptr || _platform.identity == nullptr ||
        _platform.games == nullptr || _platform.attribution == nullptr) {
        throw std::invalid_argument("GameManager: the platform is incomplete");
    }
    LoadingScreen = _platform.loadingScreen;
    PopupManager = _platform.popupManager;
    // The text service comes first of all: every label, the loading screen's included, reads it.
    _owned->localizationManager =
        std::make_unique<Services::LocalizationManager>(*_platform.resources, _platform.settings);
    LocalizationManager = _owned->localizationManager.get();
    StartupPopups = _platform.startupPopups;
    // The save service asks for the state through a function because `_state` is empty until it is
    // loaded or built. The second function uploads the profile text only while a backend client
    // exists and ignores the upload's result.
    _saveService = std::make_unique<SaveService>(
        *_platform.scheduler, *_platform.mainQueue, _platform.dataFolder / std::string(Data::SaveFile::kFileName),
        [this]() -> Data::GameState* { return _state ? &*_state : nullptr; },
        [this](const std::string& profileJson) {
            if (NetworkAPI != nullptr) (void)NetworkAPI->UpdateProfile(profileJson);
        });
    StartupSequence::Options options;
    options.dataFolder = _platform.dataFolder;
    options.deviceModel = _platform.deviceModel;
    options.attributionDevKey = _platform.backend.attributionDevKey;
    options.appStoreId = _platform.backend.appStoreId;
    options.isReachable = _platform.isReachable;
    _startup = std::make_unique<StartupSequence>(*this, *_platform.scheduler, *_platform.mainQueue,
                                                 *_platform.settings, *_platform.attribution, options);
    _startup->SetAnalytics(_platform.analytics);
    _startup->SetLoadGameData([this](const Data::Content& announced) { LoadGameData(announced); });
    // The loader is made before the backend client, which Init creates, so the client is looked up
    // at each download. A request made without one throws to the loader.
    _contentLoader = std::make_unique<ContentLoader>(
        *this, *_platform.settings, _platform.dataFolder / "Content", [this](const std::string& url) {
            if (NetworkAPI == nullptr) throw std::runtime_error("no backend client");
            return NetworkAPI->GetContent(url);
        });
    // Starts with an empty service set so that `_messengerActions` is never null for the hooks
    // bound in this constructor. SetMessengerServices, reached from Init, replaces the whole
    // object once the adverts and chat engine have been dealt with.
    _messengerActions = std::make_unique<MessengerActions>(*this, MessengerActionsServices{});
    _owned->questsManager = std::make_unique<Managers::QuestsManager>(*_platform.scheduler);
    QuestsManager = _owned->questsManager.get();
    _owned->eventQuestManager = std::make_unique<Managers::QuestsManager>(*_platform.scheduler);
    EventQuestManager = _owned->eventQuestManager.get();
    _owned->offersService = std::make_unique<Managers::OffersService>();
    OffersService = _owned->offersService.get();
    OfferPorts::Flows flows;
    flows.saveCurrentState = [this](bool forced) { SaveCurrentState(forced); };
    flows.updateTrends = [this] { UpdateTrends(); };
    flows.startSpecialOffersIfNeeded = [this](bool forced) { StartSpecialOffersIfNeeded(forced); };
    flows.setupOffersBar = [this] { SetupOffersBar(false); };
    flows.processReward = [this](const Data::Reward& reward, std::function<void()> completion, bool showPopup) {
        ProcessReward(reward, std::move(completion), showPopup);
    };
    // Uses the eight-argument ProcessChest because only that overload takes a key. The price is 0,
    // there is no completion and no node to fly rewards from, and the single-reward window,
    // free-chest and from-chat flags are all false.
    flows.processChest = [this](const Data::Chest& chest, const std::string& key) {
        ProcessChest(chest, 0, {}, false, nullptr, false, key, false);
    };
    flows.processPurchase = [this](const std::string& productId, float price, std::function<void()> onSuccess,
                                   const std::string& inAppType) {
        ProcessPurchase(productId, price, std::move(onSuccess), inAppType);
    };
    flows.displayBuyHardsPopup = [this] { DisplayBuyHardsPopup(); };
    _offerPorts = std::make_unique<OfferPorts>(*this, std::move(flows));
    // An empty set makes SetStoreServices fill in its defaults. The shop itself may still be
    // unavailable at this time, which is why the shop methods below test `Store()` for null before
    // they use it.
    SetStoreServices({});

    // The trend blocks, their popups and the factories the bundles' trend and girl templates name.
    _viewFactories = std::make_unique<Services::ViewFactories>();
    ViewFactories = _viewFactories.get();
    if (_platform.sceneObject != nullptr) {
        Engine::TemplateRegistry& templates = _platform.sceneObject->scene().templates();
        UI::TrendView::Register(templates, ViewFactories);
        UI::SeasonHeaderView::RegisterCoverFactory(*ViewFactories);
        if (_platform.popupManager != nullptr) UI::RegisterTrendPopups(templates, _platform.popupManager->PrefabsManager);
    }
    // The trend actions come before the season start, which receives their pointer, and the season
    // start comes before the tick, which is built on a reference to it. The destructor resets the
    // three in the opposite order.
    _trendActions = std::make_unique<TrendActions>(*this, [this] { UpdateTrends(); });
    _seasonStart = std::make_unique<SeasonStart>(
        *this, *_platform.scheduler, _platform.settings, [this](bool forced) { SaveCurrentState(forced); },
        [this] { UpdateTrends(); }, [this] { HideLoadingScreen(); });
    _seasonStart->SetTrendActions(_trendActions.get());
    _gameTick = std::make_unique<GameTick>(*this, *_seasonStart, [this](bool forced) { SaveCurrentState(forced); },
                                           [this] { UpdateTrends(); });
    EventActions::Hooks eventHooks;
    eventHooks.save = [this](bool forced) { SaveCurrentState(forced); };
    eventHooks.startSeason = [this](const Data::Season& season, bool isResume) { StartSeason(season, isResume); };
    eventHooks.startNoSeason = [this] { StartNoSeason(); };
    eventHooks.analytics = _platform.analytics;
    // Event rewards enter through `_offerPorts`, as the quest rewards in Init do. The reward hook
    // in the shared context goes to `_rewards` directly, and `_offerPorts` was given its own way
    // there through `flows.processReward`.
    eventHooks.processReward = [this](const Data::Reward& reward, std::function<void()> completion, bool showPopup) {
        _offerPorts->ProcessReward(reward, std::move(completion), showPopup);
    };
    eventHooks.processChestReward = [this](const Data::ChestReward& reward, uint64_t count, const GachaMeta& meta) {
        ProcessChestRewardVoid(reward, count, meta, nullptr);
    };
    eventHooks.startSpecialOffers = [this] { StartSpecialOffersIfNeeded(true); };
    eventHooks.presentBoosters = [this] {
        if (auto* store = _storeActions != nullptr ? _storeActions->Store() : nullptr) store->OpenBuyBoostersPopup();
    };
    eventHooks.enterEvent = [this](const Data::Event& event, bool newState) { _seasonStart->StartEvent(event, newState); };
    // The hook stays empty without a bundle service, which the event actions read as nothing to
    // load. The progress callback is set before the load begins, so the bar shows this load's own
    // fraction and not the mapping that LoadBundles uses during start-up.
    if (_platform.bundles != nullptr) {
        eventHooks.loadBundles = [this](std::vector<std::string> bundles) {
            _platform.bundles->SetProgressCallback([this](float progress) {
                if (LoadingScreen != nullptr) LoadingScreen->SetProgress(progress);
            });
            return _platform.bundles->LoadBundlesList(std::move(bundles));
        };
    }
    // `_mainScreen` is made only by CreateMainScreen a few lines below. That works because the
    // lambda reads the member when the nickname settings are opened, not when the hook is
    // assigned.
    eventHooks.presentNicknameSettings = [this](std::function<void()> onClose) {
        _mainScreen->OpenSettings(true, std::move(onClose));
    };
    eventHooks.selectRatingTab = [this] { SelectTabButton(EventRatingButton.get()); };
    _eventActions = std::make_unique<EventActions>(*this, *_platform.scheduler, std::move(eventHooks));
    // The step argument is dropped because the timed events take none. Init does not call the
    // event actions directly: its quest hook calls whatever `onEventStepReached` holds then, so
    // replacing this function redirects the report.
    onEventStepReached = [this](const Data::EventStep*) { _eventActions->Events().OnEventStepReached(); };
    CreateMainScreen();
    // Both setters are given empty sets and install their defaults, so `_rewards` and `_upgrades`
    // exist before any hook that forwards to them can be run by the scheduler or a button.
    SetRewardsServices({});
    SetUpgradesServices({});
    // The trend actions reach the reward flow and the level-ups through the shared context.
    GameContext::ProcessReward = [this](const Data::Reward& reward, std::function<void()> completion, bool showPopup) {
        ProcessReward(reward, std::move(completion), showPopup);
    };
    // The `GameContext::` prefix is needed: the controller has methods of the same names, and they
    // hide the function fields of the base. The call inside passes six arguments and so picks the
    // shorter ProcessChest overload, whose last flag is `isFromChat`.
    GameContext::ProcessChest = [this](const Data::Chest& chest, const Data::BigInt& price,
                                       std::function<void()> completion, bool isFreeChest,
                                       Engine::Node* showRewardsFrom, bool isFromChat) {
        ProcessChest(chest, price, std::move(completion), isFreeChest, showRewardsFrom, isFromChat);
    };
    GameContext::UpgradeGirlWithId = [this](int girlId) { UpgradeGirlWithId(girlId); };
    // Comes last because it writes into the service sets of `_trendActions`, `_seasonStart` and
    // `_gameTick`, so all three must already exist.
    BindSeasonServices();
}

// Fills the callbacks through which the trend actions, the season start and the tick reach the
// rest of the controller. It runs in the constructor, before Init has made the state, tutorial and
// chat services, so the lambdas test those pointers each time they are called.
void GameManager::BindSeasonServices() {
    TrendActionsServices trends;
    trends.showRewardedAd = [this](AdsType type, std::function<void(bool)> callback) {
        if (AdsManager == nullptr) {
            Engine::Log::Info("No advert service: the advert is not shown");
            return;
        }
        AdsManager->Show(type, _playerGroup, std::move(callback));
    };
    _trendActions->SetServices(std::move(trends));

    SeasonServices& seasons = _seasonStart->Services();
    // This is a plain copy of the pointer, unlike the lambdas around it. It is valid because the
    // constructor makes both quest engines before calling here and never replaces them; the same
    // holds for `eventQuests`.
    seasons.seasonQuests = QuestsManager;
    seasons.clearQuestViews = [this] {
        if (QuestsManager != nullptr) QuestsManager->ClearQuestViews();
    };
    seasons.resetQuestsIndex = [this] {
        if (QuestsManager != nullptr) QuestsManager->ResetQuestsIndex();
    };
    seasons.clearTutorial = [this] {
        if (TutorialManager != nullptr) TutorialManager->Clear();
    };
    // One helper serves both modes and differs only in the quest engine it is handed. It is a
    // local, so the hooks below keep their own copies. When any needed service, the content or the
    // scene object is absent, it returns and that mode runs without a tutorial.
    const auto setupTutorial = [this](Managers::QuestsManager* quests) {
        if (TutorialManager == nullptr || quests == nullptr || DataManager == nullptr ||
            StateManager == nullptr || PopupManager == nullptr || _platform.sceneObject == nullptr) {
            return;
        }
        // The screen is made at the first set-up and then reused by season and event alike. It
        // cannot be made earlier in this function's caller, since it needs a popup stack and a
        // scene, either of which the platform may leave out.
        if (!_tutorialScreen) {
            _tutorialScreen = std::make_unique<UI::PopupTutorialScreen>(*PopupManager, _platform.sceneObject->scene());
            // A message waits for an open reward popup and closes the messenger's "go on" offer.
            _tutorialScreen->isRewardPopup = [](const UI::BasePopupView& popup) {
                return dynamic_cast<const UI::RewardPopup*>(&popup) != nullptr;
            };
            _tutorialScreen->isContinueConversationPopup = [](const UI::BasePopupView& popup) {
                return dynamic_cast<const UI::ContinueConversationPopup*>(&popup) != nullptr;
            };
        }
        TutorialManager->Setup(*DataManager, *StateManager, *quests, *_tutorialScreen, NetworkAPI);
    };
    seasons.setupTutorial = [this, setupTutorial] { setupTutorial(QuestsManager); };
    seasons.eventQuests = EventQuestManager;
    // The event quests have their own guard after the tutorial helper, because the helper may
    // return early. Without a scene object, for instance, the tutorial is skipped and the event's
    // quests are still set up. The engine also receives the address of `adapters`, the trend
    // blocks of the running mode.
    seasons.setupEventQuests = [this, setupTutorial](const Data::Event& event) {
        setupTutorial(EventQuestManager);
        if (EventQuestManager != nullptr && DataManager != nullptr && StateManager != nullptr) {
            EventQuestManager->Setup(*DataManager, *StateManager, event, &adapters);
        }
    };
    seasons.openBuyBoosters = [this] { OpenBuyBoostersPopup(); };
    seasons.selectHomeTab = [this] { SelectTabButton(HomeButton.get()); };
    // Clears the season's offers from the bar and points the card pool at the event's girls. The
    // pool is given the address of `event.Girls`, not a copy made here, so the caller must pass an
    // event from the lasting content lists and not a temporary.
    seasons.swapEventPools = [this](const Data::Event& event) {
        if (OffersService != nullptr) OffersService->offersBar().Clear();
        if (UI::CardsPull* pool = CardsPull.get()) pool->Setup(&event.Girls);
    };
    // The two panel hooks share one object through the shared pointer, so the panels live as long
    // as either hook does and both modes act on the same pair.
    auto questPanels = std::make_shared<QuestPanels>(*this);
    seasons.showQuestViews = [questPanels](bool seasonQuestsShown) { questPanels->ShowSeason(seasonQuestsShown); };
    seasons.showEventQuestView = [this, questPanels](const Data::Event& event) {
        // The button keeps the event's id, not a reference, because the tap comes long after this
        // call. The definition is looked up again at the tap, and an id the content does not know
        // opens nothing.
        questPanels->ShowEvent(event, [this, eventId = event.Id] {
            const Data::Event* shown = DataManager != nullptr ? DataManager->Event(eventId) : nullptr;
            if (shown != nullptr) _eventActions->Events().OpenEventPopup(*shown, false);
        });
    };
    seasons.updateChats = [this] {
        if (MessengerManager != nullptr) MessengerManager->UpdateChats();
    };
    seasons.setupSeasonQuests = [this](const Data::Season& season) {
        if (QuestsManager != nullptr && DataManager != nullptr && StateManager != nullptr) {
            QuestsManager->Setup(*DataManager, *StateManager, season, &adapters);
        }
    };
    seasons.startSpecialOffers = [this](bool forced) { StartSpecialOffersIfNeeded(forced); };
    seasons.openEnergyOffers = [this] { _messengerActions->OpenEnergyOffers(); };
    seasons.buyMissingItems = [this](int girlId, int threadId, const std::vector<Data::ItemRequirement>& requirements,
                                     const std::vector<Data::ItemRequirement>& missing) {
        BuyMissingItems(girlId, threadId, requirements, missing);
    };
    // The hook is assigned only when the platform has an analytics sink, so it stays empty
    // otherwise. The ordered JSON object keeps the parameters in the order given, and every value
    // is sent as a string. A repeated key keeps its first place and its last value: a=1, b=2, a=3
    // gives a=3, b=2.
    if (_platform.analytics) {
        seasons.analytics = [this](const std::string& name, std::vector<std::pair<std::string, std::string>> parameters) {
            nlohmann::ordered_json body = nlohmann::ordered_json::object();
            for (auto& [key, value] : parameters) body[key] = std::move(value);
            _platform.analytics(name, body);
        };
    }
    // Shows nothing when the intro view has gone from the scene, no state exists or the content is
    // not loaded. The view is made the last child of its parent before it starts, and it gets the
    // season number from the state together with the definition passed in.
    seasons.showSeasonIntro = [this](const Data::Season& season) {
        Engine::Node* node = StartSeasonView.get();
        auto* intro = node != nullptr ? node->GetComponent<UI::StartSeasonView>() : nullptr;
        if (intro == nullptr || !_state || DataManager == nullptr) return;
        intro->node().SetAsLastSibling();
        intro->StartSeason(_state->currentSeason, season, DataManager->AllTutorialSteps());
    };
    seasons.presentRatePopup = [this] {
        if (PopupManager == nullptr) return;
        // Both answers report through this helper, so the event name and reason stay the same and
        // only the result differs, "1" or "5". The popup's callbacks hold copies of it, since this
        // local ends as soon as the popup is presented. Without a sink it does nothing.
        const auto report = [this](const char* result) {
            if (_platform.analytics) {
                _platform.analytics("rate_us", nlohmann::ordered_json{{"show_reason", "level_3"}, {"rate_result", result}});
            }
        };
        PopupManager->PresentPopup(UI::PopupType::RatePopup,
                                   UI::RatePopupInitialisingData(
                                       [this, report] {
                                           PopupManager->DismissTop();
                                           report("1");
                                       },
                                       [this, report] {
                                           report("5");
                                           PopupManager->DismissTop();
                                       }));
    };
    seasons.presentEnergyTopUp = [this](int missingEnergy) {
        if (PopupManager == nullptr || DataManager == nullptr || StateManager == nullptr || !_state) return;
        Data::OfferReward energy;
        energy.Type = Data::ObjectType::Energy;
        energy.Amount = missingEnergy;
        PopupManager->PresentPopup(UI::PopupType::Reward,
                                   UI::RewardPopupInitialisingData(energy, missingEnergy, [this] { PopupManager->DismissTop(); },
                                                                   _allGirls, _allTrends, _allChatItems, &*_state,
                                                                   DataManager, StateManager));
    };

    // These hooks are called by the tick, and most forward to the controller's methods.
    // `startSpecialOffersIfNeeded` passes on the tick's own `forced` value, while
    // `reevaluateOffers` always asks with false.
    GameTickServices& tick = _gameTick->Services();
    tick.checkEvent = [this] { CheckEvent(); };
    tick.updateCardOffersIfNeeded = [this] { UpdateCardOffersIfNeeded(); };
    tick.openMessenger = [this] { OpenMessenger(""); };
    tick.startSpecialOffersIfNeeded = [this](bool forced) { StartSpecialOffersIfNeeded(forced); };
    tick.setupOffersBar = [this] { SetupOffersBar(false); };
    tick.reevaluateOffers = [this] { StartSpecialOffersIfNeeded(false); };
    // Falls back to the key itself when there is no text service, so a label shows the key instead
    // of staying blank. The advert service gets the same fallback in Init.
    tick.localize = [this](std::string_view key) {
        return LocalizationManager != nullptr ? LocalizationManager->Get(key) : std::string(key);
    };
    tick.showDoubleRewardAd = [this](std::function<void(bool)> callback) {
        if (AdsManager != nullptr) AdsManager->Show(AdsType::DoubleReward, _playerGroup, std::move(callback));
    };
    tick.refreshScreens = [this] { _mainScreen->RefreshScreens(); };
    tick.showSaleTimer = [this](const std::string& text) {
        if (auto* label = SaleOfferTimer.get()) label->SetText(text);
    };
}

// The alive token is cleared first, so that a late continuation sees null and leaves. The
// scheduled calls are cancelled next, because each of them goes straight to `_gameTick` or a
// method that uses it. Only then are the collaborators taken down, while the services they refer
// to still exist.
GameManager::~GameManager() {
    *_alive = nullptr;
    _platform.scheduler->Cancel(_tick);
    _platform.scheduler->Cancel(_lateRefresh);
    _platform.scheduler->Cancel(_fixedStep);
    // Subscriptions end before their sources go: the state, chat, network and text services in
    // `_owned` raise the events these handles listen to.
    _subscriptions.clear();
    _questHandlers.reset();
    // The offer services hold references to the state and data managers, so they are emptied while
    // `_owned` still keeps both. Moving this below the reset of `_owned` would leave those
    // references dangling.
    _offerServices = OfferServicesSet();
    _gameTick.reset();
    _seasonStart.reset();
    _trendActions.reset();
    _messengerBanners.reset();
    _mainScreen.reset();
    _eventActions.reset();
    _messengerActions.reset();
    _storeActions.reset();
    _upgrades.reset();
    _rewards.reset();
    _contentLoader.reset();
    _startup.reset();
    ViewFactories = nullptr;
    _saveService.reset();  // finishes the writes in flight; their uploads are dropped
    // The adapters belong to the context base, which is destroyed only after this body and the
    // controller's own members. Clearing them here ends them while the services are still present.
    adapters.clear();
    // The shared instances point at nothing once their services are gone.
    if (PopupManager != nullptr && _platform.popupManager != nullptr) {
        PopupManager->SetAdsManager(nullptr);
        PopupManager->SetLocalizationManager(nullptr);
        PopupManager->SetSoundsManager(nullptr);
    }
    // The shared pointers are nulled before `_owned` is reset, so code that runs while a service
    // is being destroyed and tests one of them finds null and not a half-destroyed object.
    PurchaseManager = nullptr;
    DataManager = nullptr;
    LocalizationManager = nullptr;
    SoundsManager = nullptr;
    StateManager = nullptr;
    AdsManager = nullptr;
    MessengerManager = nullptr;
    TutorialManager = nullptr;
    OffersService = nullptr;
    EventQuestManager = nullptr;
    QuestsManager = nullptr;
    NetworkAPI = nullptr;
    SignManager = nullptr;
    // The sound service is a component of the scene object and has no owning pointer here, so
    // resetting `_owned` would not end it. It is destroyed by hand while the raw pointer can still
    // be read.
    if (_owned->soundsManager != nullptr) _owned->soundsManager->Destroy();
    _owned.reset();
}

// Runs once after construction. The loading screen shows before Init so that the text Init sets is
// visible, and the tick, late refresh, fixed step and pause handler are registered after it. Each
// handle is stored, since the destructor needs it to stop the call.
void GameManager::Start() {
    // Writes a killed run left half-done are of no use to anyone.
    Engine::Files::RemoveStaleTempFiles(_platform.dataFolder);
    // Both clean-ups come before Init, when no download of this run has begun and SaveCurrentState
    // still refuses to write. Run later, they could remove a temporary file that is in use.
    Engine::Files::RemoveStaleTempFiles(_platform.dataFolder / "Content");
    // 1. Crash reporting.
    if (_platform.crashReporting != nullptr) _platform.crashReporting->Initialize();
    // 2.-3. The loading screen shows; the home screen is the one selected.
    if (LoadingScreen != nullptr) LoadingScreen->Show();
    _actualScreen = MainScreenType::Home;
    // 4.
    Init();
    // 5. The game tick runs from now on and does nothing until start-up has finished.
    _tick = _platform.scheduler->InvokeRepeating(0.1, 0.1, [this] { InnerUpdate(); });
    // The refresh after the frame's other updates, the progress bars at every fixed step, a save on pause.
    _lateRefresh = _platform.scheduler->AddLateUpdate([this] { _gameTick->LateRefresh(); });
    _fixedStep = _platform.scheduler->AddFixedUpdate([this] { _gameTick->FixedStep(); });
    _subscriptions.push_back(
        _platform.scheduler->OnApplicationPause.Subscribe([this](bool paused) { _gameTick->OnPause(paused); }));
    // 6.
    if (LocalizationManager != nullptr) {
        // A language change first goes to the start-up sequence and then only raises the refresh
        // flag, so the redraw happens in a later update and not inside the event.
        _subscriptions.push_back(LocalizationManager->OnLangChange.Subscribe([this] {
            _startup->OnLanguageChanged();
            UpdateTrends();  // the trend blocks and badges redraw in the new language
        }));
    }
}

void GameManager::Init() {
    // The flag is set before the work, so a second call does nothing even when the first one ended
    // with an exception. The steps below would otherwise create services twice and double the
    // subscriptions.
    if (_initialised) return;
    _initialised = true;
    // Steps build on earlier ones, so the first exception ends the sequence and is logged.
    // Services made up to that point stay in place and the pointers of later ones stay null, which
    // the null checks in the callbacks allow for.
    try {
        // 1. The loading screen tells what start-up waits for first.
        if (LoadingScreen != nullptr) LoadingScreen->SetLoadingText("Connecting to server...");
        // 2. The identity SDK's dependency check switches its analytics on; nothing waits for it. The answer
        // comes on the SDK's thread and touches only the SDK and the log.
        _platform.identity->CheckDependencies([identity = _platform.identity](Engine::DependencyStatus status) {
            if (status == Engine::DependencyStatus::Available) {
                identity->SetAnalyticsCollectionEnabled(true);
            } else {
                Engine::Log::Error(fmt::format("Could not resolve all identity dependencies: {}",
                                               static_cast<int>(status)));
            }
        });
        // 3. The social SDK: the app activation now, or once it has initialised.
        if (Engine::SocialSdk* social = _platform.social) {
            if (social->IsInitialized()) {
                social->ActivateApp();
            } else {
                // Initialising the social SDK finishes later, so the callback captures only the
                // SDK pointer and touches nothing of the controller. It asks IsInitialized again
                // because the callback also runs when the SDK did not start.
                social->Init([social] {
                    if (social->IsInitialized()) {
                        social->ActivateApp();
                    } else {
                        Engine::Log::Error("Failed to Initialize the social SDK");
                    }
                });
            }
        }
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
        if (_platform.analytics) NetworkAPI->SetAnalyticsSink(_platform.analytics);
        Created("NetworkAPI");
        // 6. Chat engine; its delivery loop starts at once and holds until it can ask about reward popups.
        _owned->messengerManager = std::make_unique<Managers::MessengerManager>(*_platform.scheduler);
        MessengerManager = _owned->messengerManager.get();
        Created("MessengerManager");
        // 7. The advert service; its ready report opens the start-up gate.
        if (_platform.adSdk != nullptr && _platform.adsPopups != nullptr) {
            _owned->adsManager = std::make_unique<Game::AdsManager>(
                *_platform.scheduler, *_platform.mainQueue, *_platform.adSdk, _platform.settings,
                Game::AdsManager::Config::Load(*_platform.settings), _platform.isReachable);
            AdsManager = _owned->adsManager.get();
            if (PopupManager != nullptr) PopupManager->SetAdsManager(AdsManager);
            AdsManager->SetAnalytics(_platform.analytics);
            AdsManager->SetLocalize([this](std::string_view key) {
                return LocalizationManager != nullptr ? LocalizationManager->Get(key) : std::string(key);
            });
            Created("AdsManager");
            std::weak_ptr<GameManager*> alive = _alive;
            // When the advert service reports ready, the chain runs on: the saved state loads, 1.5
            // seconds pass, then sign-in begins. The state is therefore loaded before sign-in
            // starts.
            AdsManager->Init(*_platform.adsPopups, [this, alive] {
                // Both tests are needed. The weak pointer expires only when the token itself is
                // freed, while the destructor sets the token's content to null at its very start,
                // so a call arriving during destruction is caught by the second test.
                if (alive.expired() || *alive.lock() == nullptr) return;
                LoadState([this, alive] {
                    // The handle of this delayed call is not kept, so the destructor cannot cancel
                    // it as it does the tick. The token is tested once more because the controller
                    // may go away during the 1.5 seconds.
                    _platform.scheduler->Invoke(1.5, [this, alive] {
                        if (!alive.expired() && *alive.lock() != nullptr) Sign();
                    });
                });
            });
        }
        // 8. Game-state service, bound at the season start.
        _owned->stateManager = std::make_unique<Managers::StateManager>();
        StateManager = _owned->stateManager.get();
        Created("StateManager");
        // 9. The tutorial runner, set up at the season start.
        _owned->tutorialManager = std::make_unique<Managers::TutorialManager>(*_platform.scheduler);
        TutorialManager = _owned->tutorialManager.get();
        Created("TutorialManager");
        // 10. Sound service with the app's sounds; the title music.
        if (_platform.sceneObject != nullptr) {
            // AddComponent leaves ownership with the scene object, so only a plain pointer is
            // kept. The service starts with an empty set here because the title music plays before
            // any content exists, and OnContentLoaded calls InitWithConfigs later.
            _owned->soundsManager = &_platform.sceneObject->AddComponent<Services::SoundsManager>();
            _owned->soundsManager->Init({});
            SoundsManager = _owned->soundsManager;
            Created("SoundsManager");
            SoundsManager->PlayMusic("music_theme_1", true, false);
        }
        // 11. Text service (made with the controller), handed to the popup stack with the sound service.
        Created("LocalizationManager");
        if (PopupManager != nullptr) {
            PopupManager->SetLocalizationManager(LocalizationManager);
            PopupManager->SetSoundsManager(SoundsManager);
        }
        // Must follow the creation of the chat engine and the advert service: it looks at both
        // pointers now, and the advert hooks are filled only if the advert service already exists.
        BindMessengerServices();
        // 12. The wiring table, in order.
        QuestHandlers::Hooks questHooks;
        questHooks.processReward = [this](const Data::Reward& reward, std::function<void()> completion,
                                          bool showPopup) {
            _offerPorts->ProcessReward(reward, std::move(completion), showPopup);
        };
        questHooks.updateTrends = [this] { UpdateTrends(); };
        questHooks.showEndSeasonButton = [this](bool shown) {
            if (UI::SceneButton* button = EndSeasonButton.get()) button->node().SetActive(shown);
        };
        questHooks.playSound = [this](const std::string& name) {
            if (SoundsManager != nullptr) SoundsManager->PlayFX(name);
        };
        questHooks.analytics = _platform.analytics;
        questHooks.onEventStepReached = [this](const Data::EventStep* step) {
            if (onEventStepReached) onEventStepReached(step);
        };
        // The handlers are made before the table is walked because row 21 calls
        // `_questHandlers->Bind()`, which adds the listeners of rows 21 to 29 together.
        _questHandlers = std::make_unique<QuestHandlers>(*this, *QuestsManager, *EventQuestManager, questHooks);
        for (WiringRow& row : WiringTable()) {
            // A row with an empty function is passed over and not reported as created. Rows 22 to
            // 29 hold a function that does nothing, which counts as bound, so each of them still
            // reaches Created and the reported order stays complete.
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
        {1, "followersBuyingModeButton tap", [this] { BindMainScreenButtons(1); }},
        {2, "HomeButton tap", [this] { BindMainScreenButtons(2); }},
        {3, "StateManager.OnBalanceUpdated",
         [this] {
             _subscriptions.push_back(
                 StateManager->OnBalanceUpdated.Subscribe([this](const Data::GameState& state) { UpdateBalance(state); }));
         }},
        {4, "GirlsListButton tap", [this] { BindMainScreenButtons(4); }},
        {5, "TrendsListButton tap", [this] { BindMainScreenButtons(5); }},
        {6, "ShopButton tap", [this] { BindMainScreenButtons(6); }},
        {7, "ChatButton tap", [this] { BindMainScreenButtons(7); }},
        {8, "PhotosListButton tap", [this] { BindMainScreenButtons(8); }},
        {9, "EndSeasonButton tap", [this] { BindMainScreenButtons(9); }},
        {10, "NetworkAPI.onNeedAppUpdate",
         [this] { _subscriptions.push_back(NetworkAPI->onNeedAppUpdate.Subscribe([this] { OnNeedAppUpdate(); })); }},
        {11, "SettingsButton tap", [this] { BindMainScreenButtons(11); }},
        {12, "MessengerManager.OnEnergyUpdated",
         [this] {
             _subscriptions.push_back(MessengerManager->OnEnergyUpdated.Subscribe([this](int) {
                 // Energy changes can arrive before the content or the state exists, and the
                 // banners exist only when a host with a notifications node was given. Such early
                 // changes are ignored and not stored.
                 if (_messengerBanners && _state && DataManager != nullptr) {
                     _messengerBanners->OnEnergyUpdated(*_state, *DataManager, DataManager->GetAllGirls(true, false));
                 }
             }));
         }},
        {13, "MessengerManager.OnMessageReceived",
         [this] {
             _subscriptions.push_back(MessengerManager->OnMessageReceived.Subscribe(
                 [this](const Data::Message& message, const Data::ChatThread& chat) {
                     if (_messengerBanners && DataManager != nullptr) {
                         _messengerBanners->OnMessageReceived(message, chat, DataManager->GetAllGirls(true, false));
                     }
                 }));
         }},
        {14, "TutorialManager.onScrollToTrend",
         [this] {
             // The default scroll is installed only if nobody has set `scrollToTrend` before. The
             // tutorial calls through the member, so a function assigned later takes effect
             // without binding this row again. The upgrades service uses the same member.
             if (!scrollToTrend) scrollToTrend = [this](int trendId) { _mainScreen->ScrollToTrend(trendId); };
             TutorialManager->onScrollToTrend = [this](int trendId) {
                 if (scrollToTrend) scrollToTrend(trendId);
             };
         }},
        {15, "AddDollarsButton tap", [this] { BindMainScreenButtons(15); }},
        {16, "AddHardsButton tap", [this] { BindMainScreenButtons(16); }},
        {17, "AddMartinisButton tap", [this] { BindMainScreenButtons(17); }},
        {18, "GatchaButton tap", [this] { BindMainScreenButtons(18); }},
        {19, "SaleOfferButton tap", [this] { BindMainScreenButtons(19); }},
        {20, "EventRatingButton tap", [this] { BindMainScreenButtons(20); }},
        // The quest handlers add rows 21 to 29 in this order at once.
        {21, "season quests onQuestStarted", [this] { _questHandlers->Bind(); }},
        {22, "season quests onQuestFulfilled", [] {}},
        {23, "season quests onQuestRewardsClaimed", [] {}},
        {24, "season quests onQuestFulfilled (second listener)", [] {}},
        {25, "season quests onProcessQuestReward", [] {}},
        {26, "event quests onQuestRewardsClaimed", [] {}},
        {27, "event quests onQuestFulfilled", [] {}},
        {28, "event quests onProcessQuestReward", [] {}},
        {29, "event quests onProcessStepUpgrade", [] {}},
    };
}

void GameManager::LoadState(std::function<void()> callback) { _startup->LoadState(std::move(callback)); }

void GameManager::Sign() { _startup->Sign(); }

Engine::Promise<std::string> GameManager::GetRequestAdvId() { return StartupSequence::GetRequestAdvId(); }

void GameManager::checkGDPRAcceptance() { _startup->checkGDPRAcceptance(); }

// Start of the content chain: the loader's result goes to OnContentLoaded, then LoadBundles,
// LoadEventBundles and FinishStartup. The text file is named after the current language, so a
// language called French asks for "French.json", and without a text service "English.json" is
// used.
void GameManager::LoadGameData(const Data::Content& announced) {
    const std::string languageFile =
        LocalizationManager != nullptr
            ? std::string(Services::LocalizationManager::LanguageName(LocalizationManager->GetCurrentLanguage())) + ".json"
            : "English.json";
    std::weak_ptr<GameManager*> alive = _alive;
    _contentLoader->Load(announced, languageFile).Then([this, alive](ContentLoader::Outcome outcome) {
        if (alive.expired() || *alive.lock() == nullptr) return;
        OnContentLoaded(static_cast<int>(outcome));
    });
}

void GameManager::OnContentLoaded(int outcomeValue) {
    const auto outcome = static_cast<ContentLoader::Outcome>(outcomeValue);
    // Nothing is built from a failed load. The retry gets its own copy of the announced content
    // and runs LoadGameData again, which ends here with a new outcome. `_loadedContent` must hold
    // a value when this branch is reached.
    if (outcome == ContentLoader::Outcome::Failed) {
        Engine::Log::Error("No content could be loaded");
        if (LoadingScreen != nullptr) {
            const Data::Content announced = *_loadedContent;
            LoadingScreen->ShowRetry([this, announced] { LoadGameData(announced); });
        }
        return;
    }
    try {
        if (LocalizationManager != nullptr) {
            Services::LocalizationManager::Dictionary dictionary;
            if (const auto& loaded = _contentLoader->Dictionary()) dictionary.insert(loaded->begin(), loaded->end());
            LocalizationManager->SetDictionary(std::move(dictionary));
        }
        if (SoundsManager != nullptr) SoundsManager->InitWithConfigs(std::vector<Data::SoundData>{});

        // Many callbacks take a non-null `DataManager` as the sign that content is ready, so the
        // pointer is set only after the lists have been filled and the object built. The state
        // repair further down needs it too.
        _owned->dataManager = std::make_unique<Data::DataManager>(
            _seasons, _allTrends, _allGirls, _allQuests, _storeSettings, _allChests, _allConditions,
            _allSpecialOffers, _allChatThreads, _allChatItems, _allPhotos, _chatSettings, _tutorialSteps, std::nullopt,
            _events, _orConditions);
        DataManager = _owned->dataManager.get();

        // The purchase service receives the whole product list at construction, so everything that
        // can be sold is gathered first: the store, the special offers, and each event's store and
        // offers, whether or not the event is running. A product named in two places is added
        // twice here.
        std::vector<Data::InAppProduct> products = _storeSettings.GetAllInAppProducts();
        for (const auto& offer : _allSpecialOffers) products.emplace_back(offer.ProductId);
        if (_events) {
            for (const auto& event : *_events) {
                for (auto& product : event.Store.GetAllInAppProducts()) products.push_back(std::move(product));
                for (const auto& offer : event.SpecialOffers) products.emplace_back(offer.ProductId);
            }
        }
        if (_platform.storeSdk != nullptr) {
            _owned->purchaseManager = std::make_unique<Services::PurchaseManager>(*_platform.storeSdk, products);
            PurchaseManager = _owned->purchaseManager.get();
        }

        // A state with no trends and season number 0 counts as never started and is replaced by a
        // fresh one for the first season. A state at season 0 that has trends is kept, as is one
        // with a later season and no trends. With no seasons in the content, nothing is built.
        const bool emptyState = _state && _state->trends.empty() && _state->currentSeason == 0;
        if ((!_state || emptyState) && !_seasons.empty()) {
            _state.emplace(_seasons.front(), _allTrends, _allGirls);
            if (!_state->endedEventStates) _state->endedEventStates.emplace();
        }
        if (_state) {
            // Runs for loaded and new states alike. It works on `_state` in place with the
            // catalogue just made, so it must come after both, and it lets a save written before
            // some content was added carry on with that content.
            const int added = AddMissingStates(*_state, *DataManager);
            if (added > 0) Engine::Log::Info(fmt::format("Content added {} states the save did not have", added));
        }
        if (outcome == ContentLoader::Outcome::Downloaded && LoadingScreen != nullptr) {
            LoadingScreen->SetLoadingText("Authorization...");
            LoadingScreen->SetProgress(0.3f);
        }
    } catch (const std::exception& e) {
        Engine::Log::Error(fmt::format("Content loading failed: {}", e.what()));
        return;
    }
    LoadBundles();
}

// Gathers the bundles start-up needs beyond the initial ones: the running event's list first, then
// one list for each ended event, in the order of the state. With event 7 running and 3 and 5
// ended, the lists are those of 7, 3 and 5. Ids the content no longer has are left out.
void GameManager::LoadBundles() {
    if (_platform.social != nullptr && _platform.social->IsInitialized())
        _platform.social->LogAppEvent("start_loading_bundles");
    IBundleLoader* bundles = _platform.bundles;
    // Without a bundle service there is nothing to wait for, so start-up finishes within this
    // call. LoadEventBundles relies on this exit, as it uses the service without a check.
    if (bundles == nullptr) {
        FinishStartup();
        return;
    }
    std::vector<std::vector<std::string>> lists;
    if (_state && _state->eventState && _events) {
        for (const auto& event : *_events) {
            if (event.Id == _state->eventState->EventId) {
                lists.push_back(event.Bundles);
                break;
            }
        }
    }
    if (_state && _state->endedEventStates && _events) {
        for (const auto& ended : *_state->endedEventStates) {
            for (const auto& event : *_events) {
                if (event.Id == ended.EventId) {
                    lists.push_back(event.Bundles);
                    break;
                }
            }
        }
    }
    std::weak_ptr<GameManager*> alive = _alive;
    // The steps run strictly one after another: the service initialises, the initial bundles load
    // with the progress callback in place, and only then do the event lists start. `lists` is
    // moved into the continuation, which must be mutable to move it on.
    bundles->Init(false, true)
        .Then([this, bundles](bool) {
            bundles->SetProgressCallback([this](float p) {
                if (LoadingScreen != nullptr) LoadingScreen->SetProgress(0.3f + 0.8f * p);
            });
            return bundles->LoadInitialBundles();
        })
        .Then([this, alive, lists = std::move(lists)]() mutable {
            if (alive.expired() || *alive.lock() == nullptr) return;
            LoadEventBundles(std::move(lists), 0);
        })
        .Catch([](std::exception_ptr error) {
            Engine::Log::Error("Bundle loading failed: " + Engine::ErrorMessage(error));
        });
}

// Loads one list at a time by calling itself from the continuation with the next index. Two lists
// give calls with `next` 0, 1 and 2, and the last finds no list and finishes start-up. With no
// lists at all, the first call does so.
void GameManager::LoadEventBundles(std::vector<std::vector<std::string>> lists, size_t next) {
    if (next >= lists.size()) {
        FinishStartup();
        return;
    }
    // The list is copied out because `lists` itself is moved into the continuation in the
    // statement below. A reference into it could point at storage that has already changed hands.
    std::vector<std::string> list = lists[next];
    std::weak_ptr<GameManager*> alive = _alive;
    _platform.bundles->LoadBundlesList(std::move(list))
        .Then([this, alive, lists = std::move(lists), next]() mutable {
            if (alive.expired() || *alive.lock() == nullptr) return;
            LoadEventBundles(std::move(lists), next + 1);
        })
        .Catch([](std::exception_ptr error) {
            Engine::Log::Error("Bundle loading failed: " + Engine::ErrorMessage(error));
        });
}

void GameManager::FinishStartup() {
    try {
        PrepareMainScreenPools();
        if (_platform.social != nullptr && _platform.social->IsInitialized())
            _platform.social->LogAppEvent("end_loading_bundles");
        if (_state && _state->currentSeason < _seasons.size()) {
            // Season numbers in the state count from 1 while the vector counts from 0, so number 2
            // gives index 1. A number of 0 is treated like 1 and also gives index 0, which keeps
            // the subtraction from wrapping round.
            const size_t index = _state->currentSeason > 0 ? _state->currentSeason - 1 : 0;
            // A season is resumed if the state already has messenger data and begun afresh if not.
            // The decision is stored before the season starts, so it can be read from the member
            // afterwards.
            _seasonDecision = SeasonDecision{false, index, _state->MessengerState.has_value()};
            StartSeason(_seasons[index], _seasonDecision->isResume);
        } else {
            _seasonDecision = SeasonDecision{true, _seasons.empty() ? 0 : _seasons.size() - 1, false};
            StartNoSeason();
        }
        if (AdsManager != nullptr) AdsManager->LoadRewardedAd();
        if (SoundsManager != nullptr) SoundsManager->PlayMusic("ambient", true, false);
        if (LoadingScreen != nullptr) LoadingScreen->SetProgress(1.0f);
        // Set last on purpose: SaveCurrentState refuses to write while this is false, so saves
        // asked for during the season start above are dropped. If anything above throws, the flag
        // stays false.
        _gameStarted = true;
    } catch (const std::exception& e) {
        Engine::Log::Error(fmt::format("Start-up failed: {}", e.what()));
    }
}

void GameManager::StartSeason(const Data::Season& season, bool isResume) {
    _seasonStart->StartSeason(season, isResume);
}

void GameManager::StartNoSeason() { _seasonStart->StartNoSeason(); }

void GameManager::HideLoadingScreen() {
    if (LoadingScreen != nullptr) LoadingScreen->Hide();
}

void GameManager::InnerUpdate() { _gameTick->InnerUpdate(); }

void GameManager::OpenMessenger(const std::string& groupId) { _messengerActions->OpenMessenger(groupId); }

// The chat engine asks this before it delivers messages. Without a popup stack the answer is
// false, so delivery is not held back.
bool GameManager::IsRewardPopupShowing() const {
    return PopupManager != nullptr && PopupManager->FindOpen<UI::RewardPopup>() != nullptr;
}

void GameManager::BindMessengerServices() {
    UI::UseSensitiveContentSettings(_platform.settings);
    if (MessengerManager != nullptr) MessengerManager->SetRewardPopupQuery([this] { return IsRewardPopupShowing(); });
    MessengerActionsServices services;
    services.popups = PopupManager;
    if (AdsManager != nullptr) {
        // Translates the messenger's advert kinds into those of the advert service.
        // DoubleChatRewards leaves the switch and takes the final return, which also gives a
        // defined result for a value outside the enum.
        auto kind = [](MessengerAdvert advert) {
            switch (advert) {
                case MessengerAdvert::FreeEnergy: return Game::AdsType::FreeEnergy;
                case MessengerAdvert::FreeMemorySlot: return Game::AdsType::FreeMemorySlot;
                case MessengerAdvert::DoubleChatRewards: break;
            }
            return Game::AdsType::DoubleChatRewards;
        };
        services.placement = [this, kind](MessengerAdvert advert) {
            return Game::AdsManager::GetPlacement(kind(advert), _playerGroup);
        };
        services.showRewardedAd = [this, kind](MessengerAdvert advert, std::function<void(bool)> done) {
            // The pointer is tested again although the hook is made only when the service exists,
            // because the hook can outlive that moment and the destructor nulls the pointer. The
            // caller then hears false, meaning no advert was shown, and so gives no reward.
            if (AdsManager == nullptr) {
                if (done) done(false);
                return;
            }
            AdsManager->Show(kind(advert), _playerGroup, std::move(done));
        };
    }
    services.openHome = [this] { OpenHome(); };
    // A chat chest is opened free, its rewards marked as won in a chat.
    services.processChatChest = [this](const Data::Chest& chest, Engine::Node* from) {
        ProcessChest(chest, 0, {}, false, from, true);
    };
    services.selectChatTab = [this] { SelectTabButton(ChatButton.get()); };
    services.setGiftsPosition = [this](Engine::Node* target) {
        if (UI::RewardsPresenter* presenter = RewardsPresenter.get()) presenter->GiftsPosition = target;
    };
    // The shop, the missing-objects purchase and the chest flow join with their subsystems.
    SetMessengerServices(std::move(services), MessengerBannersHost());
}

void GameManager::CheckEvent() { _eventActions->CheckEvent(); }
void GameManager::StartNextSeason() { _eventActions->StartNextSeason(); }
void GameManager::OpenRating() { _eventActions->OpenRating(); }
void GameManager::ShowRatePopup(std::function<void()> callback) { _eventActions->ShowRatePopup(std::move(callback)); }
void GameManager::OpenBuyBoostersPopup() { _eventActions->OpenBuyBoostersPopup(); }
void GameManager::OpenCloseEventPopup() { _eventActions->OpenCloseEventPopup(); }

void GameManager::OpenBuyEnergyPopup() { _messengerActions->OpenBuyEnergyPopup(); }
void GameManager::OpenGetEnergyPopup() { _messengerActions->OpenGetEnergyPopup(); }
void GameManager::BuyMissingItems(int girlId, int threadId, const std::vector<Data::ItemRequirement>& requirementItems,
                                  const std::vector<Data::ItemRequirement>& itemsToBuy) {
    _messengerActions->BuyMissingItems(girlId, threadId, requirementItems, itemsToBuy);
}
void GameManager::BuyMemorySlots(const Data::MemorySlotsOffer& offer, std::function<void(bool)> completion) {
    _messengerActions->BuyMemorySlots(offer, std::move(completion));
}
void GameManager::BuyPhoto(const Data::Photo& photo) { _messengerActions->BuyPhoto(photo); }

// Completes the set with the shop's functions where the caller gave none and builds new actions
// from it. Replacing the object is possible at any time because the controller's hooks go through
// `_messengerActions` at each call and keep no pointer to the old one.
void GameManager::SetMessengerServices(MessengerActionsServices services, UI::MessengerBannersHost banners) {
    // The shop's packs and missing-objects purchase unless the caller brings its own.
    if (!services.displayBuyHardsPopup) services.displayBuyHardsPopup = [this] { DisplayBuyHardsPopup(); };
    if (!services.buyMissingObjects) {
        // The messenger names only objects, so the default passes an empty list of missing
        // currencies and switches the logging flag off.
        services.buyMissingObjects = [this](std::vector<std::pair<int, Data::BigInt>> objects,
                                            std::function<void()> onBuy) {
            BuyMissingObjects(std::move(objects), {}, std::move(onBuy), false);
        };
    }
    _messengerActions = std::make_unique<MessengerActions>(*this, std::move(services));
    // The old banners are destroyed before new ones are made, so two sets do not listen to the
    // chat engine at once. Without a chat engine or a notifications node, none are made.
    _messengerBanners.reset();
    if (MessengerManager != nullptr && banners.notifications != nullptr) {
        _messengerBanners = std::make_unique<UI::MessengerBanners>(*MessengerManager, std::move(banners));
    }
}

// Makes the offer services on first need and reports whether popups can be shown. They are kept
// while `DataManager` is the one they were built from and are rebuilt for another. Without a popup
// stack `actions` stays null, so the result is false and the next call builds the set again.
bool GameManager::EnsureOfferServices() {
    if (DataManager == nullptr || StateManager == nullptr) return false;
    if (_offerServices.dataManager == DataManager && _offerServices.actions) return true;
    OfferServicesSet made;
    made.dataManager = DataManager;
    // The one `_offerPorts` object plays several roles for the grants. The messenger role is the
    // exception: it is passed as null when there is no chat engine.
    made.grants = std::make_unique<Managers::OfferGrants>(Managers::OfferGrants::Services{
        *StateManager, *DataManager, NetworkAPI, *_offerPorts, *_offerPorts, *_offerPorts,
        MessengerManager != nullptr ? _offerPorts.get() : nullptr, *_offerPorts});
    // Looks the price up each time it is asked, since store products may arrive after this set is
    // built. An unknown product or an absent purchase service gives an empty text.
    UI::ProductPriceText prices = [this](const std::string& productId) -> std::string {
        const Engine::StoreProduct* product =
            PurchaseManager != nullptr ? PurchaseManager->FetchProduct(productId) : nullptr;
        return product != nullptr ? product->localizedPriceString : std::string();
    };
    if (PopupManager != nullptr) {
        made.actions = std::make_unique<Managers::OfferActions>(*PopupManager, *made.grants, *StateManager,
                                                                *DataManager, std::move(prices));
    }
    made.cardOffers = std::make_unique<Managers::CardOffers>(
        *StateManager, *DataManager, NetworkAPI, [this](bool forced) { SaveCurrentState(forced); },
        [this] { UpdateTrends(); });
    _offerServices = std::move(made);
    return _offerServices.actions != nullptr;
}

Managers::OfferCallbacks GameManager::OfferShowCallbacks() {
    Managers::OfferCallbacks callbacks;
    callbacks.showGirlOfferPopup = [this](Managers::GirlOfferType type) { ShowGirlOfferPopup(type); };
    callbacks.showAdvOfferPopup = [this](const Data::AdvOffer& offer) { ShowAdvOfferPopup(offer); };
    callbacks.showTrendOfferPopup = [this](const Data::TrendOffer& offer) { ShowTrendOfferPopup(offer); };
    callbacks.onChainOfferTap = [this](const Data::ChainOffer& offer) { ShowChainOfferPopup(offer); };
    callbacks.displayBuyHardsPopup = [this] {
        if (_offerPorts->flows().displayBuyHardsPopup) _offerPorts->flows().displayBuyHardsPopup();
    };
    return callbacks;
}

// The binding is made anew at every call, so the offers service works with the current managers
// and callbacks. Its `popupManager` is `_offerPorts`, not the scene's popup stack. Without a state
// or content the request is dropped.
void GameManager::StartSpecialOffersIfNeeded(bool forced) {
    if (StateManager == nullptr || !_state || !EnsureOfferServices()) return;
    Managers::OffersService::Binding binding;
    binding.adapters = &adapters;
    binding.stateManager = StateManager;
    binding.dataManager = DataManager;
    binding.popupManager = _offerPorts.get();
    binding.network = NetworkAPI;
    binding.callbacks = OfferShowCallbacks();
    binding.fitMainScreen = [this](bool barShown, float bottomPadding) {
        if (Engine::Node* bar = OffersBar.get()) bar->SetActive(barShown);
        // The home list ends above the bar, so its last block is not hidden under it.
        Engine::Node* list = content.get();
        auto* layout = list != nullptr ? list->GetComponent<Engine::VerticalLayoutGroup>() : nullptr;
        if (layout != nullptr) layout->padding.bottom = bottomPadding;
    };
    OffersService->Bind(std::move(binding));
    OffersService->StartSpecialOffersIfNeeded(forced);
}

void GameManager::UpdateCardOffersIfNeeded() {
    if (!EnsureOfferServices()) return;
    // An empty result means the buttons have nothing new to show, so they keep their present look.
    // That is different from a result whose flags are false, which hides them.
    const std::optional<Managers::TopBarOfferButtons> buttons = _offerServices.cardOffers->UpdateCardOffersIfNeeded();
    if (!buttons) return;
    if (UI::SceneButton* gatcha = GatchaButton.get()) {
        gatcha->node().SetActive(buttons->freeSafeShown);
        // The free safe pulses while it is ready; the tween belongs to the button and dies with it.
        if (buttons->freeSafeShown && !GatchaButtonAnimation.IsActive()) {
            // This runs again and again, and the IsActive test keeps a second pulse from being
            // laid over the first. The tween takes 0.6 seconds to reach 1.1 times the size and
            // swings back, and the loop count of -1 repeats it without end.
            GatchaButtonAnimation =
                Engine::Tweens::Scale(gatcha->node().transform(), 1.1f, 0.6f).SetLoops(-1, Engine::LoopType::Yoyo);
        } else if (!buttons->freeSafeShown && GatchaButtonAnimation.IsActive()) {
            GatchaButtonAnimation.Kill();
            // Killing the tween leaves the button at whatever size it had reached, for example
            // 1.06, so the scale is put back to 1 by hand.
            gatcha->node().transform().localScale = 1;
        }
    }
    // The free safe has priority over the sale: with both flags true only the safe button is
    // shown, and the sale button appears once the safe is no longer ready.
    if (UI::SceneButton* sale = SaleOfferButton.get()) sale->node().SetActive(!buttons->freeSafeShown && buttons->saleShown);
    if (UI::Label* title = SaleOfferTitle.get()) title->SetText(buttons->saleTitle);
}

// Collects what the card popup needs. The states and the price of the next card are passed as
// functions, so the popup can read fresh values after a purchase. The girl and trend lookups both
// use the card's id and answer null while the state manager is not bound.
void GameManager::OpenCardOffer(const Data::CardOfferState& offer) {
    if (PopupManager == nullptr || StateManager == nullptr || DataManager == nullptr || !EnsureOfferServices()) {
        Engine::Log::Error("OpenCardOffer: the shop is not ready");
        return;
    }
    UI::PopupManager& popups = *PopupManager;
    Managers::StateManager* states = StateManager;
    Managers::CardOffers* offers = _offerServices.cardOffers.get();
    const int id = offer.CardId;
    UI::BuyCardOfferPopupInitialisingData data;
    data.Offer = offer;
    // Capturing `popups` by reference binds to the popup stack itself, because the local is
    // already a reference. The callback stays usable after this method returns.
    data.OnClose = [&popups] { popups.DismissTop(); };
    data.OnBuy = [this](const Data::CardOfferState& bought) { BuyCardOffer(bought); };
    data.AllGirls = DataManager->GetAllGirls(true, false);
    data.AllTrends = DataManager->GetAllTrends(true, false);
    data.GirlState = [states, id]() -> const Data::BaseGirlState* {
        return states->IsBound() ? states->Girl(id) : nullptr;
    };
    data.TrendState = [states, id]() -> const Data::BaseTrendState* {
        return states->IsBound() ? states->Trend(id) : nullptr;
    };
    data.PriceOfNext = [offers, id] { return offers->PriceOfNextCard(id); };
    // In event mode cards are priced in the event's own soft currency, so its icon is loaded from
    // the event's main bundle. Outside an event, or when the definition is not found, `PriceIcon`
    // keeps its default.
    if (StateManager->inEvent) {
        if (const Data::Event* event = DataManager->CurrentEvent(StateManager->State())) {
            data.PriceIcon = Services::ResourcesManager::Load<Engine::Sprite>(
                Data::StringUtils::GetResPath(event->SoftIcon), event->MainBundle);
        }
    }
    popups.PresentPopup(UI::PopupType::BuyCardOffer, data);
}

void GameManager::BuyCardOffer(const Data::CardOfferState& offer) {
    if (!EnsureOfferServices()) return;
    _offerServices.cardOffers->BuyCardOffer(offer.CardId);
}

// A true result from EnsureOfferServices guarantees that `actions` is not null, which is why this
// method and the three after it use it without another test.
void GameManager::ShowGirlOfferPopup(Managers::GirlOfferType type) {
    if (EnsureOfferServices()) _offerServices.actions->ShowGirlOfferPopup(type);
}
void GameManager::ShowAdvOfferPopup(const Data::AdvOffer& offer) {
    if (EnsureOfferServices()) _offerServices.actions->ShowAdvOfferPopup(offer);
}
void GameManager::ShowTrendOfferPopup(const Data::TrendOffer& offer) {
    if (EnsureOfferServices()) _offerServices.actions->ShowTrendOfferPopup(offer);
}
void GameManager::ShowChainOfferPopup(const Data::ChainOffer& offer) {
    if (EnsureOfferServices()) _offerServices.actions->ShowChainOfferPopup(offer);
}

void GameManager::SetupOffersBar(bool forced) {
    if (OffersService != nullptr) OffersService->SetupOffersBar(forced);
}

// `save` and `updateTrends` are overwritten whatever the caller passes, so the shop saves and
// refreshes through the controller. The other functions are defaults and give way to the caller's
// own.
void GameManager::SetStoreServices(StoreActionsServices services) {
    services.save = [this](bool forced) { SaveCurrentState(forced); };
    if (!services.selectShopTab) services.selectShopTab = [this] { SelectTabButton(ShopButton.get()); };
    if (!services.openHome) services.openHome = [this] { OpenHome(); };
    services.updateTrends = [this] { UpdateTrends(); };
    if (!services.processChest) {
        services.processChest = [this](const Data::Chest& chest, const Data::BigInt& price,
                                       std::function<void()> completion, bool isFree, Engine::Node* from) {
            ProcessChest(chest, price, std::move(completion), isFree, from, false);
        };
    }
    if (!services.openCardOffer) {
        services.openCardOffer = [this](const Data::CardOfferState& offer) { OpenCardOffer(offer); };
    }
    if (!services.presentReward) {
        services.presentReward = [this](const Data::OfferReward& reward, const Data::BigInt& count) {
            _offerPorts->PresentReward(reward, count);
        };
    }
    if (!services.increaseQuestCounter) {
        services.increaseQuestCounter = [this](Data::QuestType type, const Data::BigInt& amount,
                                               Data::CurrencyType currency) {
            // The engine is chosen at each count, so a purchase made during an event advances the
            // event's quests and one made outside it the season's. Without a state manager the
            // season's engine is used.
            Managers::QuestsManager* quests =
                StateManager != nullptr && StateManager->inEvent ? EventQuestManager : QuestsManager;
            if (quests != nullptr) quests->IncreaseQuestCounter(type, amount, currency);
        };
    }
    // The purchase reports go to the platform's SDKs; the analytics sink has no buffer to flush.
    Managers::PurchaseReports& reports = services.reports;
    if (Engine::SocialSdk* social = _platform.social) {
        if (!reports.socialInitialised) {
            reports.socialInitialised = [social] { return social->IsInitialized(); };
        }
        if (!reports.socialPurchase) {
            reports.socialPurchase = [social](float amount, const std::string& currency,
                                              const std::string& productId) {
                social->LogPurchase(amount, currency, {{"product", productId}});
            };
        }
    }
    if (!reports.analytics) reports.analytics = _platform.analytics;
    Engine::AttributionSdk* attribution = _platform.attribution;
    if (attribution != nullptr && !reports.attribution) {
        reports.attribution = [attribution](const std::string& eventName,
                                            const std::vector<std::pair<std::string, std::string>>& values) {
            attribution->SendEvent(eventName, values);
        };
    }
    _storeActions = std::make_unique<StoreActions>(*this, *_platform.scheduler, std::move(services));
}

namespace {
// Shared check of the shop methods below. The caller passes its own name so the log tells which
// request came too early, and a null result means it must do nothing more.
Managers::StoreService* ShopOrLog(StoreActions& actions, const char* operation) {
    Managers::StoreService* store = actions.Store();
    if (store == nullptr) Engine::Log::Error(fmt::format("{}: the shop is not ready", operation));
    return store;
}
}  // namespace

void GameManager::ProcessPurchase(const std::string& productId, float price, std::function<void()> onSuccessPurchase,
                                  const std::string& inAppType) {
    // The shop is asked for first, and the purchases object is used only once it exists. When it
    // does not, the success callback is not run, so nothing is granted.
    if (_storeActions->Store() == nullptr) {
        Engine::Log::Error("ProcessPurchase: the shop is not ready");
        return;
    }
    _storeActions->Purchases()->ProcessPurchase(productId, price, std::move(onSuccessPurchase), inAppType);
}

void GameManager::DisplayBuyHardsPopup() {
    if (auto* store = ShopOrLog(*_storeActions, "DisplayBuyHardsPopup")) store->DisplayBuyHardsPopup();
}

void GameManager::OpenStore() {
    if (auto* store = ShopOrLog(*_storeActions, "OpenStore")) store->OpenStore();
}

void GameManager::OpenStore(UI::StoreSectionType scrollTo) {
    if (auto* store = ShopOrLog(*_storeActions, "OpenStore")) store->OpenStore(scrollTo);
}

void GameManager::SkipSeconds(const std::string& titleText, int secondsToSkip, uint64_t price, bool isForAd) {
    if (auto* store = ShopOrLog(*_storeActions, "SkipSeconds")) store->SkipSeconds(titleText, secondsToSkip, price, isForAd);
}

// Every function and the popup stack are defaults here, so a caller's own value wins. The
// flying-icon presenter is fetched by a function because it belongs to the scene and may be gone
// by the time a reward arrives.
void GameManager::SetRewardsServices(RewardsServices services) {
    if (services.popups == nullptr) services.popups = PopupManager;
    if (!services.saveState) services.saveState = [this] { SaveCurrentState(false); };
    if (!services.updateTrends) services.updateTrends = [this] { UpdateTrends(); };
    if (!services.presenter) services.presenter = [this] { return RewardsPresenter.get(); };
    if (!services.displayBuyHardsPopup) services.displayBuyHardsPopup = [this] { ShowBuyHards(); };
    if (!services.showSafeAdvert) {
        services.showSafeAdvert = [this](const std::string&, std::function<void(bool)> done) {
            if (AdsManager == nullptr) {
                Engine::Log::Error("No advert service for the free safe");
                return;
            }
            AdsManager->Show(AdsType::OpenSafe, _playerGroup, std::move(done));
        };
    }
    if (!services.gachaBackground) {
        services.gachaBackground = [](const Data::Event& event) -> const Engine::Sprite* {
            return Services::ResourcesManager::Load<Engine::Sprite>(event.GachaBackground, event.MainBundle);
        };
    }
    _rewards = std::make_unique<Rewards>(*this, *_platform.scheduler, std::move(services));
}

void GameManager::SetUpgradesServices(UpgradesServices services) {
    if (services.popups == nullptr) services.popups = PopupManager;
    if (!services.updateTrends) services.updateTrends = [this] { UpdateTrends(); };
    if (!services.openHome) services.openHome = [this] { OpenHome(); };
    if (!services.scrollToTrend) {
        services.scrollToTrend = [this](int trendId) {
            if (scrollToTrend) scrollToTrend(trendId);
        };
    }
    if (!services.displayBuyHardsPopup) services.displayBuyHardsPopup = [this] { ShowBuyHards(); };
    if (!services.playSound) {
        services.playSound = [this](const char* name) {
            if (SoundsManager != nullptr) SoundsManager->PlayFX(name);
        };
    }
    if (!services.showIncomeMultiplier) {
        services.showIncomeMultiplier = [this](int trendId, const Data::BigInt& multiplier) {
            // Adapters and views share their order, so the same index names a trend's data and its
            // block. With trend ids 4, 9 and 12, trend 9 updates the view at index 1. The loop
            // stops at the shorter list, and a block that has left the scene is skipped.
            for (size_t i = 0; i < adapters.size() && i < trendViews.size(); ++i) {
                if (adapters[i]->BaseObject.id != trendId) continue;
                if (UI::TrendView* view = trendViews[i].get()) view->ShowIncomeMultiplier(multiplier);
            }
        };
    }
    if (!services.isTutorialMessageOpen) {
        services.isTutorialMessageOpen = [this] {
            return PopupManager != nullptr && PopupManager->FindOpen<UI::TutorialMessageView>() != nullptr;
        };
    }
    if (!services.isAutomateTrendPopupOpen) {
        services.isAutomateTrendPopupOpen = [this] {
            return PopupManager != nullptr && PopupManager->FindOpen<UI::AutomateTrendPopup>() != nullptr;
        };
    }
    _upgrades = std::make_unique<Upgrades>(*this, *_platform.scheduler, std::move(services));
}

void GameManager::UpgradeGirlWithId(int girlId) { _upgrades->UpgradeGirlWithId(girlId); }

void GameManager::UpgradeTrend(int trendId) { _upgrades->UpgradeTrend(trendId); }

void GameManager::BuyMissingObjects(MissingObjects objectsIds, MissingCurrencies resources,
                                    std::function<void()> onBuy, bool shouldLog) {
    _upgrades->BuyMissingObjects(std::move(objectsIds), std::move(resources), std::move(onBuy), shouldLog);
}

void GameManager::ProcessReward(const Data::Reward& reward, std::function<void()> completion, bool showPopup) {
    _rewards->ProcessReward(reward, std::move(completion), showPopup);
}

// The short form for callers without a key: it goes to the same `Rewards::ProcessChest` with the
// single-reward window off and an empty key. The two overloads differ by number of arguments, and
// several are plain flags, so check the position of each when changing a call.
void GameManager::ProcessChest(const Data::Chest& chest, const Data::BigInt& price, std::function<void()> completion,
                               bool isFreeChest, Engine::Node* showRewardsFrom, bool isFromChat) {
    _rewards->ProcessChest(chest, price, std::move(completion), isFreeChest, showRewardsFrom, false, {}, isFromChat);
}

void GameManager::ProcessChest(const Data::Chest& chest, const Data::BigInt& price, std::function<void()> completion,
                               bool isFreeChest, Engine::Node* showRewardsFrom, bool showSingleRewardWindow,
                               const std::string& key, bool isFromChat) {
    _rewards->ProcessChest(chest, price, std::move(completion), isFreeChest, showRewardsFrom, showSingleRewardWindow,
                           key, isFromChat);
}

Data::ChestReward GameManager::ProcessChestReward(const Data::ChestReward& reward, uint64_t count,
                                                  const GachaMeta& meta, Engine::Node* showRewardsFrom) {
    return _rewards->ProcessChestReward(reward, count, meta, showRewardsFrom);
}

// Gives the same reward as the method above without returning the processed result, for the event
// hook, which has no use for it.
void GameManager::ProcessChestRewardVoid(const Data::ChestReward& reward, uint64_t count, const GachaMeta& meta,
                                         Engine::Node* showRewardsFrom) {
    (void)_rewards->ProcessChestReward(reward, count, meta, showRewardsFrom);
}

// Does nothing until start-up has finished, so a partly built state cannot replace the player's
// save. The event summary is refreshed first because it is part of the state written in the next
// step.
void GameManager::SaveCurrentState(bool forced) {
    if (!_gameStarted || !_state) return;
    RefreshEventSummary();
    _saveService->Save(*_state, forced);
}

// Copies the running event's figures into plain fields of the state. It reads `_state` without a
// test, so the caller must have checked it. With no event running, the fields keep the values of
// the last refresh.
void GameManager::RefreshEventSummary() {
    if (!_state->eventState) return;
    const Data::EventState& eventState = *_state->eventState;
    // The balances are big numbers and the summary fields are 32-bit, so large values stop at the
    // limit instead of wrapping: 5000000000 is stored as 2147483647.
    _state->noviceEventSoft = Data::SaturateToInt32(eventState.Soft);
    _state->noviceEventSoftSpent = Data::SaturateToInt32(eventState.SoftSpent);
    const Data::Event* event = DataManager != nullptr ? DataManager->CurrentEvent(*_state) : nullptr;
    // The stage is worked out from the event's definition. If the content is not loaded or lacks
    // the event, the last stored step index is used instead.
    _state->noviceEventStage = event != nullptr ? eventState.CurrentStepIndex(*event, false) : eventState.LastStepIndex;
}

// Only raises a flag, so it is cheap to call from any action, and several calls before the next
// refresh ask for one refresh, not several. The lock is recursive, so a call made while the same
// thread already holds it does not block.
void GameManager::UpdateTrends() {
    std::lock_guard lock(updateLock);
    shouldUpdateTrends = true;
}

void GameManager::OnNeedAppUpdate() {
    if (_isAppUpdatePresented) return;
    // Set before the popup is presented, so repeated reports from the backend during one run do
    // not stack up popups.
    _isAppUpdatePresented = true;
    if (StartupPopups == nullptr) return;
    StartupPopups->PresentUpdateApp([] {
        // Opening the store page is the platform's; the desktop has none to open.
        Engine::Log::Info("Update the app: open the store page");
    });
}

}  // namespace Game
