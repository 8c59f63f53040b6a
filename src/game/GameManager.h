// The root controller: owns every service, runs start-up, saving and the wiring of services and buttons.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "backend/ServerConfig.h"
#include "game/GameContext.h"
#include "game/MainScreen.h"
#include "game/MessengerActions.h"
#include "game/OfferPorts.h"
#include "store/OfferServices.h"
#include "game/Rewards.h"
#include "game/Upgrades.h"
#include "game/StoreActions.h"
#include "messenger/views/MessengerBanners.h"
#include "model/WeightedRandomization.h"
#include "platform/core/Event.h"
#include "platform/core/Promise.h"
#include "platform/core/Scheduler.h"

namespace Engine {
class AdMediationSdk;
class AttributionSdk;
class CrashReporting;
class SocialSdk;
class InAppStoreSdk;
class GamesSignIn;
class IHttpClient;
class IdentityService;
class MainThreadQueue;
class Node;
class Settings;
}  // namespace Engine
namespace Services {
class IAppResources;
class ViewFactories;
}
namespace UI {
class PopupManager;
class PopupTutorialScreen;
}

namespace Game {

class ContentLoader;
class EventActions;
class GameTick;
class IAdsPopups;
class QuestHandlers;
class SeasonStart;
class TrendActions;
class IBundleLoader;
class SaveService;
class StartupSequence;

/// What the platform hands the root controller. Nothing here is owned; all of it must outlive the
/// controller.
struct GamePlatform {
    Engine::Scheduler* scheduler = nullptr;
    Engine::MainThreadQueue* mainQueue = nullptr;
    Engine::Node* sceneObject = nullptr;  // the controller's own scene object; component services join it
    Engine::Settings* settings = nullptr;
    Engine::IHttpClient* http = nullptr;
    const Services::IAppResources* resources = nullptr;
    Engine::IdentityService* identity = nullptr;
    Engine::GamesSignIn* games = nullptr;
    Engine::AttributionSdk* attribution = nullptr;
    Engine::AdMediationSdk* adSdk = nullptr;       // none: the start-up gate never opens
    Engine::InAppStoreSdk* storeSdk = nullptr;     // none: no in-app purchases
    Engine::SocialSdk* social = nullptr;           // none: no app activation or app events
    Engine::CrashReporting* crashReporting = nullptr;
    // Presentation, from the popup framework and the loading screen (each may be none in headless tests).
    IAdsPopups* adsPopups = nullptr;
    UI::PopupManager* popupManager = nullptr;      // handed the advert, text and sound services
    IStartupPopups* startupPopups = nullptr;
    ILoadingScreen* loadingScreen = nullptr;
    IBundleLoader* bundles = nullptr;              // none: no asset bundles to load
    /// The event-analytics SDK: reports a named event with its parameters.
    std::function<void(const std::string& eventName, const nlohmann::ordered_json& parameters)> analytics;
    std::filesystem::path dataFolder;      // the persistent data folder ("nstate.json", "state", "Content/")
    Network::BackendSettings backend;      // addresses and SDK keys (settings with local defaults)
    std::string appVersion = "0.1.0";
    std::string deviceModel = "Desktop";
    std::function<bool()> isReachable;     // the device's network reachability; none = always
};

/// The composition root. Derives the shared data (GameContext) so that every field keeps the name the game
/// gives it; its operations forward to focused collaborators (save service, start-up sequence, content
/// loader) that receive the context and the services they use by reference.
///
/// Services are created by Init in dependency order and destroyed in reverse; the context's service
/// pointers point at them and are cleared when the controller goes. Main thread only.
class GameManager : public GameContext {
public:
    explicit GameManager(GamePlatform platform);
    ~GameManager();
    GameManager(const GameManager&) = delete;
    GameManager& operator=(const GameManager&) = delete;

    /// The player state; none until loaded or built.
    std::optional<Data::GameState>& State() { return _state; }

    /// The creation step: the loading screen shows, Init runs, the 0.1-second tick starts and the
    /// language-change handler is added. Start-up then goes on by itself.
    void Start();
    /// Creates the services in order and binds the wiring table (once; a second call is ignored).
    void Init();

    // Start-up (forwarded to the start-up sequence and the content loader).
    void LoadState(std::function<void()> callback);
    void Sign();
    static Engine::Promise<std::string> GetRequestAdvId();
    void checkGDPRAcceptance();
    /// Content for the announced descriptor, then the services built from it, then the bundle stage.
    void LoadGameData(const Data::Content& announced);
    /// The asset bundles with progress, then the season decision; the game then counts as started.
    void LoadBundles();
    /// Sets the screen up for `season`; the season's play is built on this.
    void StartSeason(const Data::Season& season, bool isResume);
    /// The state after the last season.
    void StartNoSeason();
    void HideLoadingScreen();
    /// The 0.1-second game tick; nothing before start-up has finished.
    void InnerUpdate();

    /// What the season decision chose, for tests: the definition's position and whether it resumes (or
    /// none after the last season).
    struct SeasonDecision {
        bool noSeason = false;
        size_t seasonIndex = 0;
        bool isResume = false;
    };
    const std::optional<SeasonDecision>& LastSeasonDecision() const { return _seasonDecision; }

    /// Asks for a save: nothing before the game has started; the event summary is refreshed, then the
    /// save service stamps, throttles and writes (see SaveService).
    void SaveCurrentState(bool forced);
    void SaveCurrentState() { SaveCurrentState(false); }
    /// Requests a refresh of the main screen (sets the refresh flag under updateLock).
    void UpdateTrends();
    /// The buying-mode switch: one follower or as many as the money buys.
    void ToggleFollowersBuyingMode() { ChangeFollowersBuyingMode(); }

    // The main screen (see MainScreen).
    void SelectTabButton(UI::SceneButton* button);
    void OpenHome();
    void OpenGirlsList();
    void OpenTrendsList();
    void OpenPhotosAlbum();
    void UpdateBalance(const Data::GameState& state);
    void ChangeFollowersBuyingMode();
    MainScreen& Main() { return *_mainScreen; }
    /// Replaces the shop behind the main screen's shop buttons (tests, tools); empty: the controller's shop.
    std::function<void(StoreShortcut where)> openStore;
    /// Replaces the hard-currency shop behind the top bar's button; empty: DisplayBuyHardsPopup.
    std::function<void()> displayBuyHardsPopup;

    // The messenger's actions (see MessengerActions).
    void OpenMessenger(const std::string& groupId);
    /// True while a reward popup is open: the chat engine holds its deliveries meanwhile.
    bool IsRewardPopupShowing() const;
    void OpenBuyEnergyPopup();
    void OpenGetEnergyPopup();
    void BuyMissingItems(int girlId, int threadId, const std::vector<Data::ItemRequirement>& requirementItems,
                         const std::vector<Data::ItemRequirement>& itemsToBuy);
    void BuyMemorySlots(const Data::MemorySlotsOffer& offer, std::function<void(bool)> completion);
    void BuyPhoto(const Data::Photo& photo);
    /// Binds what the messenger's actions and banners use of the screens and services that join the
    /// controller later (the popup stack, adverts, the shop, the chest flow, the notifications parent).
    void SetMessengerServices(MessengerActionsServices services, UI::MessengerBannersHost banners);
    MessengerActions& Messenger() { return *_messengerActions; }

    // The offers (see OffersService, OfferPorts).
    /// An offers pass over the running mode's adapters; forced at every season start.
    void StartSpecialOffersIfNeeded(bool forced);
    /// The tick's card-offer step: the free-safe and sale buttons, new card offers when due.
    void UpdateCardOffersIfNeeded();
    void ShowGirlOfferPopup(Managers::GirlOfferType type);
    void ShowAdvOfferPopup(const Data::AdvOffer& offer);
    void ShowTrendOfferPopup(const Data::TrendOffer& offer);
    void ShowChainOfferPopup(const Data::ChainOffer& offer);
    /// Rebuilds the offers bar with the show-offer actions.
    void SetupOffersBar(bool forced = false);
    /// What the offers take of the controller; the purchase and reward flows plug into its `flows()`.
    OfferPorts& Offers() { return *_offerPorts; }
    /// The show-offer actions and the hard-currency shop, as the offers pass and the bar take them.
    Managers::OfferCallbacks OfferShowCallbacks();
    /// Scrolls the trend list to a trend's block (the tutorial's request); the main screen sets the scroller.
    std::function<void(int trendId)> scrollToTrend;
    /// The event's step handler (the quest engine's step upgrade); the events flow sets it.
    std::function<void(const Data::EventStep* step)> onEventStepReached;

    // The shop (see StoreActions); each logs an error and does nothing before the content is loaded.
    void ProcessPurchase(const std::string& productId, float price, std::function<void()> onSuccessPurchase,
                         const std::string& inAppType);
    void DisplayBuyHardsPopup();
    void OpenStore();
    void OpenStore(UI::StoreSectionType scrollTo);
    void SkipSeconds(const std::string& titleText, int secondsToSkip, uint64_t price, bool isForAd);
    /// Binds what the shop uses of operations that join the controller later (chests, card offers, the tab,
    /// the reward popup, the SDK reports); saving and the refresh stay the controller's.
    void SetStoreServices(StoreActionsServices services);
    StoreActions& Shop() { return *_storeActions; }

    // Timed events, the rating and the season's end (see EventActions).
    void CheckEvent();
    void StartNextSeason();
    void OpenRating();
    void ShowRatePopup(std::function<void()> callback);
    void OpenBuyBoostersPopup();
    void OpenCloseEventPopup();
    EventActions& Events() { return *_eventActions; }

    /// In-place shuffle from the last element down, each swapped with one at a random index at or below it,
    /// drawn from the engine's installed random source (a seeded one in tests).
    template <class T>
    static void Shuffle(std::vector<T>& list) {
        Data::WeightedRandomization::Shuffle(list);
    }

    // Rewards and safes (see Rewards).
    using GachaMeta = Game::GachaMeta;
    void ProcessReward(const Data::Reward& reward, std::function<void()> completion, bool showPopup);
    void ProcessChest(const Data::Chest& chest, const Data::BigInt& price, std::function<void()> completion,
                      bool isFreeChest, Engine::Node* showRewardsFrom, bool isFromChat);
    void ProcessChest(const Data::Chest& chest, const Data::BigInt& price, std::function<void()> completion,
                      bool isFreeChest, Engine::Node* showRewardsFrom, bool showSingleRewardWindow,
                      const std::string& key, bool isFromChat);
    Data::ChestReward ProcessChestReward(const Data::ChestReward& reward, uint64_t count, const GachaMeta& meta,
                                         Engine::Node* showRewardsFrom);
    void ProcessChestRewardVoid(const Data::ChestReward& reward, uint64_t count, const GachaMeta& meta,
                                Engine::Node* showRewardsFrom);
    /// Binds what the grants use of the main screen and the shop (the flying rewards, the hard-currency
    /// shop, the event backdrop); the popup stack, the advert, saving and the refresh default to the
    /// controller's own when left empty.
    void SetRewardsServices(RewardsServices services);

    // Level-ups and the missing-card purchase (see Upgrades).
    void UpgradeGirlWithId(int girlId);
    void UpgradeTrend(int trendId);
    void BuyMissingObjects(MissingObjects objectsIds, MissingCurrencies resources, std::function<void()> onBuy,
                           bool shouldLog);
    /// Binds what the level-ups use of the main screen and the tutorial; the popup stack, the refresh and the
    /// sounds default to the controller's own when left empty.
    void SetUpgradesServices(UpgradesServices services);

    /// Names of the services and wiring rows in the order Init made and bound them (tests).
    const std::vector<std::string>& CreationOrder() const { return _creationOrder; }
    SaveService& Saving() { return *_saveService; }
    SeasonStart& Seasons() { return *_seasonStart; }
    GameTick& Tick() { return *_gameTick; }
    TrendActions& Trends() { return *_trendActions; }
    const GamePlatform& Platform() const { return _platform; }

private:
    /// One row of the wiring table: its number, its source and what binds it (empty while the service or
    /// view it names does not exist yet: the messenger, progression, offers and main-screen rows are bound by
    /// those subsystems).
    struct WiringRow {
        int number;
        const char* source;
        std::function<void()> bind;
    };
    std::vector<WiringRow> WiringTable();
    void Created(std::string name) { _creationOrder.push_back(std::move(name)); }
    void RefreshEventSummary();
    void OnNeedAppUpdate();
    void OnContentLoaded(int outcome);
    void LoadEventBundles(std::vector<std::vector<std::string>> lists, size_t next);
    void FinishStartup();
    /// The messenger's actions over the services that exist at start-up; the notifications parent of the
    /// banners comes with the main screen, which calls SetMessengerServices again.
    void BindMessengerServices();
    void BindSeasonServices();

    GamePlatform _platform;
    std::vector<std::string> _creationOrder;
    bool _initialised = false;

    // Owned services, in order of creation; destroyed in reverse.
    struct Owned;
    std::unique_ptr<Owned> _owned;
    std::unique_ptr<SaveService> _saveService;
    std::unique_ptr<StartupSequence> _startup;
    std::unique_ptr<ContentLoader> _contentLoader;
    std::unique_ptr<Services::ViewFactories> _viewFactories;
    std::unique_ptr<TrendActions> _trendActions;
    std::unique_ptr<SeasonStart> _seasonStart;
    std::unique_ptr<GameTick> _gameTick;
    std::unique_ptr<UI::PopupTutorialScreen> _tutorialScreen;  // the tutorial's popups, made at its first set-up
    Engine::Scheduler::Handle _lateRefresh = 0;
    Engine::Scheduler::Handle _fixedStep = 0;
    std::optional<SeasonDecision> _seasonDecision;
    Engine::Scheduler::Handle _tick = 0;
    std::shared_ptr<GameManager*> _alive;
    std::unique_ptr<MessengerActions> _messengerActions;
    std::unique_ptr<QuestHandlers> _questHandlers;
    std::unique_ptr<OfferPorts> _offerPorts;
    OfferServicesSet _offerServices;  // remade when the content store is
    /// The offer grants and actions over the current content store; false while there is none.
    bool EnsureOfferServices();
    std::unique_ptr<EventActions> _eventActions;
    std::unique_ptr<Rewards> _rewards;
    std::unique_ptr<Upgrades> _upgrades;
    std::unique_ptr<StoreActions> _storeActions;
    std::unique_ptr<MainScreen> _mainScreen;
    /// The main screen's buttons (wiring rows 1, 2, 4-9, 11 and 15-20); a button the scene lacks is skipped.
    void BindMainScreenButtons(int row);
    void OpenStoreAt(StoreShortcut where);
    void ShowBuyHards();
    void CreateMainScreen();
    /// The messenger banners over the main screen's notifications parent (none: no banners).
    UI::MessengerBannersHost MessengerBannersHost();
    /// Fills the girl-card pool and the flying rewards once the content and bundles are in.
    void PrepareMainScreenPools();
    std::unique_ptr<UI::MessengerBanners> _messengerBanners;  // none until the notifications parent exists
    std::vector<Engine::Subscription> _subscriptions;  // last: disconnected first
};

}  // namespace Game
