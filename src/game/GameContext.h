// The root controller's shared data: content lists, player state, start-up flags and the service instances.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "economy/TrendAdapter.h"
#include "model/BigInt.h"
#include "model/DateTime.h"
#include "model/conditions/Condition.h"
#include "model/content/BaseGirl.h"
#include "model/content/BaseTrend.h"
#include "model/content/Chat.h"
#include "model/content/ChatSettings.h"
#include "model/content/Chest.h"
#include "model/content/ContentDescriptor.h"
#include "model/content/Enums.h"
#include "model/content/Event.h"
#include "model/content/Offers.h"
#include "model/content/Quest.h"
#include "model/content/Reward.h"
#include "model/content/Season.h"
#include "model/content/StoreSettings.h"
#include "model/content/Tutorial.h"
#include "model/state/GameState.h"
#include "platform/scene/Graphic.h"
#include "platform/scene/Texture.h"
#include "platform/scene/Tween.h"
#include "ui/kit/Label.h"
#include "ui/kit/Ref.h"
#include "ui/widgets/SceneButton.h"

namespace Data {
class DataManager;
}
namespace Managers {
class MessengerManager;
class OffersService;
class QuestsManager;
class StateManager;
class TutorialManager;
}  // namespace Managers
namespace UI {
class CardsPull;
class PopupManager;
class RewardsPresenter;
class TrendView;
}
namespace Network {
class NetworkAPI;
class SignManager;
}  // namespace Network
namespace Services {
class BundlesManager;
class LocalizationManager;
class PurchaseManager;
class SoundsManager;
class ViewFactories;
}  // namespace Services

namespace Game {

class AdsManager;

/// The main screen showing (the controller's `_actualScreen`).
enum class MainScreenType : int32_t { Chat = 0, Home = 1, Girls = 2, Trends = 3, Albums = 4, Store = 5, EventRating = 6 };

/// The start-up screen as the controller drives it (the presentation framework's loading screen).
class ILoadingScreen {
public:
    virtual ~ILoadingScreen() = default;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual void SetProgress(float progress) = 0;  // 0 to 1
    virtual void SetLoadingText(const std::string& text) = 0;
    virtual void SetWaitTitleHidden(bool isHidden) = 0;
    /// The picture behind the progress (an event's own while entering it); none keeps the current one.
    virtual void SetBackground(const Engine::Sprite* /*sprite*/) {}
    /// A content download failed and no complete cache exists: offer a retry that runs `onRetry`.
    virtual void ShowRetry(std::function<void()> onRetry) = 0;
};

/// The popups of start-up, presented through the popup stack: consent and update-the-app. Returns of
/// PresentConsent identify that very popup for DismissConsent.
class IStartupPopups {
public:
    virtual ~IStartupPopups() = default;
    /// Kind `AcceptGDPR` under the popup parent, sorting order 999999, a yes callback and no no-callback.
    virtual uint64_t PresentConsent(std::function<void()> onYes) = 0;
    /// DismissSpecific of that popup without re-showing the one below.
    virtual void DismissConsent(uint64_t popup) = 0;
    /// Kind `UpdateApp`, no parent, drawn at 9999 in the layer "Overlay"; yes opens the store page.
    virtual void PresentUpdateApp(std::function<void()> onYes) = 0;
};

/// The data of the root controller, shared by the collaborators its operations forward to. Plain: every
/// member is public and keeps the name the game gives it. The service members point at the services the
/// controller owns (or that were handed to it) and are null while a service does not exist.
struct GameContext {
    // Content, state and models.
    std::vector<Data::Season> _seasons;                  // "seasons.json"
    std::vector<Data::BaseTrend> _allTrends;             // "trends.json"
    std::vector<Data::BaseGirl> _allGirls;               // "girls.json"
    std::vector<Data::Quest> _allQuests;                 // "quests.json"
    Data::StoreSettings _storeSettings;                  // "store.json"
    std::vector<Data::Chest> _allChests;                 // "chests.json"
    std::vector<Data::Condition> _allConditions;         // "conditions.json"
    std::vector<Data::SpecialOffer> _allSpecialOffers;   // "specialOffers.json"
    std::vector<Data::ChatThread> _allChatThreads;       // "chatThreads.json"
    std::vector<Data::ChatItem> _allChatItems;           // "chatItems.json"
    std::vector<Data::Photo> _allPhotos;                 // "photos.json"
    Data::ChatSettings _chatSettings;                    // "chatSettings.json"
    std::vector<Data::TutorialStep> _tutorialSteps;      // "tutorial.json"
    std::optional<std::vector<Data::Event>> _events;     // "events.json"; none when missing
    std::optional<std::vector<Data::OrConditionList>> _orConditions;  // "orConditions.json"; none when missing
    std::optional<Data::GameState> _state;               // the player state; none until loaded or built
    std::optional<Data::Season> _currentSeason;          // the season definition being played
    std::vector<std::unique_ptr<TrendAdapter>> adapters;  // one per trend block of the running mode
    std::vector<UI::Ref<UI::TrendView>> trendViews;       // the block of each adapter, in the same order

    // The main screen's views, set when the main screen is built and checked at every use (the views belong
    // to the scene; none of them is kept as a raw pointer).
    std::string SeasonHeaderPrefab;                // template path of the season header
    UI::Ref<Engine::Node> _seasonHeader;           // the current copy of the header
    UI::Ref<Engine::Node> content;                 // parent of the trend blocks and the header
    const Engine::Sprite* defaultCurrencyIcon = nullptr;
    UI::Ref<Engine::Image> currencyIcon;
    UI::Ref<UI::Label> dollarsCountText;
    UI::Ref<Engine::Image> softIcon;
    const Engine::Sprite* defaultSoftIcon = nullptr;
    UI::Ref<UI::Label> martiniCountTitle;
    UI::Ref<UI::Label> hardCurrencyCountTitle;
    UI::Ref<Engine::Node> switchModesButton;       // the enter/leave-event button
    Game::FollowersBuyingMode followersBuyingMode = Game::FollowersBuyingMode::One;
    UI::Ref<UI::SceneButton> followersBuyingModeButton;
    UI::Ref<UI::Label> followersBuyingModeButtonText;
    UI::Ref<Engine::Node> BasePopupsTransform;     // parent of the tab windows and the consent popup
    UI::Ref<UI::SceneButton> HomeButton;
    UI::Ref<UI::SceneButton> GirlsListButton;
    UI::Ref<UI::SceneButton> TrendsListButton;
    UI::Ref<UI::SceneButton> PhotosListButton;
    UI::Ref<UI::SceneButton> ShopButton;
    UI::Ref<UI::SceneButton> ChatButton;
    UI::Ref<UI::SceneButton> EventRatingButton;
    UI::Ref<UI::SceneButton> GatchaButton;
    Engine::Tween GatchaButtonAnimation;           // the free-safe button's endless pulse
    UI::Ref<UI::SceneButton> SaleOfferButton;
    UI::Ref<UI::Label> SaleOfferTitle;
    UI::Ref<UI::Label> SaleOfferTimer;
    UI::Ref<UI::SceneButton> SettingsButton;
    UI::Ref<UI::SceneButton> EndSeasonButton;
    std::string NotificationPrefab;                // template paths of the message banners
    std::string EnergyRecoveredNotificationPrefab;
    UI::Ref<Engine::Node> NotificationsTransform;
    UI::Ref<Engine::Node> MessengerWindow;         // the open chat window
    UI::Ref<Engine::Node> DollarsPosition;         // where collected dollars fly to
    UI::Ref<UI::RewardsPresenter> RewardsPresenter;  // the flying reward icons
    UI::Ref<UI::CardsPull> CardsPull;              // the girl cards the girls list borrows
    MainScreenType _actualScreen = MainScreenType::Home;
    UI::Ref<Engine::Node> StartSeasonView;
    UI::Ref<Engine::Node> EndSeasonView;
    UI::Ref<Engine::Node> seasonQuestPanel;        // the quest panels of both modes, heading the home list
    UI::Ref<Engine::Node> eventQuestPanel;
    UI::Ref<Engine::Node> OffersBar;
    UI::Ref<UI::SceneButton> AddDollarsButton;
    UI::Ref<UI::SceneButton> AddMartinisButton;
    UI::Ref<UI::SceneButton> AddHardsButton;
    UI::Ref<Engine::Image> girlsUpgradeIndicator;
    UI::Ref<Engine::Image> trendsUpgradeIndicator;
    UI::Ref<Engine::Image> chatsIndicator;
    const Engine::Sprite* lockedSprite = nullptr;
    const Engine::Sprite* unlockedSprite = nullptr;
    UI::Ref<Engine::Node> lockScreenView;
    Engine::Tween lockScreenTween;
    std::vector<UI::Ref<Engine::Image>> darkColorable, lightColorable, accentColorable, backgroundsColorable;
    Engine::Color defaultDarkColor, defaultLightColor, defaultAccentColor, defaultBackgroundsColor;
    UI::Ref<UI::Label> comingSoonTitle;
    UI::Ref<Engine::Node> debugMenu;
    UI::Ref<Engine::Node> topBar;
    UI::Ref<UI::Label> userIdTitle;

    // Services (not owned here).
    ILoadingScreen* LoadingScreen = nullptr;
    IStartupPopups* StartupPopups = nullptr;
    Network::SignManager* SignManager = nullptr;
    Network::NetworkAPI* NetworkAPI = nullptr;
    Services::PurchaseManager* PurchaseManager = nullptr;
    Managers::StateManager* StateManager = nullptr;
    Data::DataManager* DataManager = nullptr;
    Services::LocalizationManager* LocalizationManager = nullptr;
    Game::AdsManager* AdsManager = nullptr;
    Services::SoundsManager* SoundsManager = nullptr;
    Services::BundlesManager* BundlesManager = nullptr;
    UI::PopupManager* PopupManager = nullptr;  // the popup stack of the scene, which outlives the controller
    Managers::MessengerManager* MessengerManager = nullptr;
    Managers::QuestsManager* QuestsManager = nullptr;      // the season's quests
    Managers::QuestsManager* EventQuestManager = nullptr;  // the running event's quests
    Managers::TutorialManager* TutorialManager = nullptr;
    Managers::OffersService* OffersService = nullptr;      // holds `_offersManager`, made on first use
    Services::ViewFactories* ViewFactories = nullptr;  // builds the trend and girl templates of the bundles

    // What the trend actions ask of the rewards, upgrades and shop services; filled by those services when
    // they join. Empty: the part of the action that needs it is skipped with a log line.
    std::function<void(const Data::Reward& reward, std::function<void()> completion, bool showPopup)>
        ProcessReward;
    std::function<void(const Data::Chest& chest, const Data::BigInt& price, std::function<void()> completion,
                       bool isFreeChest, Engine::Node* showRewardsFrom, bool isFromChat)>
        ProcessChest;
    std::function<void(int girlId)> UpgradeGirlWithId;
    std::function<void()> OpenStoreGatcha;  // the shop at its safes section

    // Start-up, run and saving.
    bool _isAppUpdatePresented = false;  // the update-the-app popup was shown this run
    bool _gameStarted = false;           // start-up has finished; tick, fixed step and saving run after
    int32_t _playerId = 0;
    std::string _playerGroup;            // the normalised A/B group; "none" once signed in without one
    std::optional<Data::Content> _loadedContent;
    int32_t _eventToStart = 0;
    std::optional<Data::DateTime> _lastCheckDate;       // the previous tick
    int32_t _waitSecondsToDisplayEarnMoneyPopup = 1800;
    int32_t _waitSecondsToDisplayEarnEnergyPopup = 120;
    bool shouldUpdateTrends = false;  // the refresh flag, under updateLock
    // Recursive: a refresh may trigger work that asks for another refresh on the same thread.
    std::recursive_mutex updateLock;
    int32_t _minFramesToUpdateOffers = 50;
    int32_t _lastOffersUpdateFrames = -50;
    Data::BigInt _savedDollarsIncome = 0;
    std::vector<std::pair<Data::ChestReward, Data::BigInt>> _rewardsFromChat;
};

}  // namespace Game
