/** @file ChatPopup.h The messenger screen: one tab per chat group, the open group's chat, the energy gauge, the
 * chat items, the hard currency and the photo progress of the open chat. */
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "messenger/views/ChatViews.h"
#include "model/content/BaseGirl.h"
#include "model/content/BaseTrend.h"
#include "model/content/Chat.h"
#include "model/content/ChatSettings.h"
#include "platform/core/Event.h"
#include "ui/kit/View.h"
#include "ui/popups/BasePopupView.h"

namespace Data {
class DataManager;
struct Chest;
struct GameState;
}  // namespace Data
namespace Engine {
class Settings;
}
namespace Game {
class AdsManager;
}
namespace Network {
class NetworkAPI;
}
namespace UI {
class IPopupPresentable;
}

namespace UI {

/** The tab order: open groups first, then the cheaper to go on, then the tutorial girl's (new chat system);
 * open first, the tutorial girl's, then the latest updated (old chat system). */
std::vector<std::string> TabOrder(const Managers::MessengerManager& engine, const Data::GameState& state,
                                  const Data::DataManager& dataManager);

/** Answered against asked of the last chat of a group that has messages; none when there is no such chat. */
struct PhotoProgress {
    int answered = 0;
    int total = 0;
    /** answered / total; 0 when the chat asks nothing. */
    float fraction() const { return total > 0 ? static_cast<float>(answered) / static_cast<float>(total) : 0.0f; }
};
std::optional<PhotoProgress> PhotoProgressOf(const Data::ChatsGroupState* group,
                                             const Managers::MessengerManager& engine);

class ChatPopupInitialisingData : public BasePopupInitialisingData {
public:
    using ProcessChest = std::function<void(const Data::Chest& chest, Engine::Node* from)>;

    ChatPopupInitialisingData(Managers::MessengerManager& messengerManager, std::vector<Data::BaseTrend> allTrends,
                              std::vector<Data::BaseGirl> allGirls, std::vector<Data::ChatItem> allItems,
                              std::vector<Data::Photo> allPhotos, Data::GameState& commonState,
                              IPopupPresentable& popupManager, Managers::StateManager& stateManager,
                              const Data::DataManager& dataManager, Network::NetworkAPI* networkApi,
                              Game::AdsManager* adsManager, std::string group,
                              std::function<void()> onOpenEnergyOffers, std::function<void()> onOpenHard,
                              ProcessChest onProcessChest, std::function<void(const Data::Photo&)> onBuyPhoto)
        : MessengerManager(&messengerManager), AllTrends(std::move(allTrends)), AllGirls(std::move(allGirls)),
          CommonState(&commonState), AllItems(std::move(allItems)), AllPhotos(std::move(allPhotos)),
          PopupManager(&popupManager), StateManager(&stateManager), DataManager(&dataManager),
          NetworkApi(networkApi), AdsManager(adsManager), playerGroup(std::move(group)),
          OnOpenEnergyOffers(std::move(onOpenEnergyOffers)), OnOpenHard(std::move(onOpenHard)),
          OnProcessChest(std::move(onProcessChest)), OnBuyPhoto(std::move(onBuyPhoto)) {}

    Managers::MessengerManager* MessengerManager;
    std::vector<Data::BaseTrend> AllTrends;
    std::vector<Data::BaseGirl> AllGirls;
    Data::GameState* CommonState;  // the state service's state; read through StateManager when drawn
    std::vector<Data::ChatItem> AllItems;
    std::vector<Data::Photo> AllPhotos;
    UI::IPopupPresentable* PopupManager;
    Managers::StateManager* StateManager;
    const Data::DataManager* DataManager;
    Network::NetworkAPI* NetworkApi;  // may be none: nothing is logged
    Game::AdsManager* AdsManager;     // may be none: advert offers report not watched
    std::string playerGroup;
    std::function<void()> OnOpenEnergyOffers;
    std::function<void()> OnOpenHard;
    ProcessChest OnProcessChest;
    std::function<void(const Data::Photo&)> OnBuyPhoto;
};

/** One chat group's tab: its girl (or the group's name and icon), unread count, online dot, no-energy icon. */
class ChatTab : public View {
public:
    static constexpr std::string_view kGirlNameTitle = "GirlNameTitle";
    static constexpr std::string_view kGirlAvatar = "GirlFrame/GirlAvatar";
    static constexpr std::string_view kGirlFrame = "GirlFrame";
    static constexpr std::string_view kBadgeView = "BadgeView";
    static constexpr std::string_view kBadgeText = "BadgeView/BadgeText";
    static constexpr std::string_view kOnlineIndicator = "OnlineIndicator";
    static constexpr std::string_view kNoEnergyIcon = "NoEnergyIcon";

    Engine::Color ActiveColor = Engine::Color::White();
    Engine::Color InactiveColor = Engine::Color(0.55f, 0.55f, 0.6f, 1);
    Engine::Color OnlineSprite = Engine::Color::FromRgba32(0x3FD97AFF);   // the dot's look while open
    Engine::Color OfflineSprite = Engine::Color::FromRgba32(0x9A9AA5FF);  // and while closed

    void UpdateWith(const std::string& groupId, Managers::MessengerManager& messengerManager,
                    const std::vector<Data::BaseGirl>& allGirls, const std::vector<Data::BaseTrend>& allTrends,
                    const Data::GameState& commonState, const Data::DataManager& dataManager,
                    std::function<void()> onClick);
    int DefaultSortingOrder() const { return _defaultSortingOrder; }
    void SetDefaultSortingOrder(int value);

    const std::string& groupId() const { return _groupId; }
    bool isInactive() const { return _isInactive; }
    SceneButton& button() const { return Get<SceneButton>(""); }
    Label& GirlNameTitle() const;
    bool noEnergyIconShown() const { return GetNode(kNoEnergyIcon).activeSelf(); }
    bool badgeShown() const { return GetNode(kBadgeView).activeSelf(); }

protected:
    void FixedUpdate() override;

private:
    void Tint(Engine::Color color);
    void RefreshNoEnergyIcon();

    int _defaultSortingOrder = 1;
    bool _isInactive = false;
    bool _filled = false;
    std::string _groupId;
    Managers::MessengerManager* _messengerManager = nullptr;
    const Data::DataManager* _dataManager = nullptr;
};

/**
 * The messenger screen (kind Messenger). Everything it decides reads ChatSettings.NewChatSystem of the content
 * store. Answers go to the chat engine; chests, energy, the shop and photo purchases to the record's actions.
 */
class ChatPopup : public BasePopupView {
public:
    static constexpr int _maxSortingOrder = 10;
    static constexpr std::string_view kChatView = "Content/ChatView";
    static constexpr std::string_view kTabsLayout = "Content/Tabs/Viewport/Content";
    static constexpr std::string_view kItemsListButton = "Content/TopBar/ItemsListButton";
    static constexpr std::string_view kHardsButton = "Content/TopBar/HardsButton";
    static constexpr std::string_view kEnergyButton = "Content/TopBar/EnergyButton";
    static constexpr std::string_view kHardCounterTitel = "Content/TopBar/HardsButton/HardCounterTitel";
    static constexpr std::string_view kPhotoPorgressContainer = "Content/PhotoPorgressContainer";
    static constexpr std::string_view kPhotoProgressBar = "Content/PhotoPorgressContainer/PhotoProgressBar";
    static constexpr std::string_view kPhotoProgressLabel = "Content/PhotoPorgressContainer/PhotoProgressLabel";
    static constexpr std::string_view kNewPhotoLabel = "Content/PhotoPorgressContainer/NewPhotoLabel";
    static constexpr const char* kTabTemplate = "Messenger/ChatTab";
    static constexpr const char* kSensitiveSetting = "sensitive_content_accepted";

    void Setup(const BasePopupInitialisingData& data) override;
    void UpdateTabs(bool openFirstTab);
    void OpenChat(const std::string& groupId, bool forced);
    void OpenPhotos(const std::vector<Data::Photo>& photos, int startIndex);
    void UpdateChatGroup(const std::string& groupId);
    /** The old chat system's memory-slot purchase from a locked photo. */
    void BuyMemorySlots(const Data::MemorySlotsOffer& offer);

    std::function<void()> OnDestroyThis;
    std::optional<std::string> OpenedChatGroupId;

    ChatView& chatView() const { return Get<ChatView>(kChatView); }
    std::vector<ChatTab*> Tabs() const;
    SceneButton& ItemsListButton() const { return Get<SceneButton>(kItemsListButton); }
    SceneButton& HardsButton() const { return Get<SceneButton>(kHardsButton); }
    Label& HardCounterTitel() const;
    Engine::Node& PhotoPorgressContainer() const { return GetNode(kPhotoPorgressContainer); }
    Label& PhotoProgressLabel() const;
    Label& NewPhotoLabel() const;
    /** How many times the chat view was drawn (tests). */
    int chatDraws() const { return _chatDraws; }

protected:
    /** A tab window: it stays under the popups opened over it. */
    void Awake() override;
    void OnDestroy() override;

private:
    const ChatPopupInitialisingData* Data() const { return _initialisingData ? &*_initialisingData : nullptr; }

    std::optional<ChatPopupInitialisingData> _initialisingData;
    std::vector<Engine::Subscription> _listeners;
    int _chatDraws = 0;
};

/** Whether the player accepted the photo notice ("sensitive_content_accepted" = 1 in the stored settings). */
bool SensitiveContentAccepted();
void AcceptSensitiveContent();
/** The stored settings the notice's answer is kept in (none: kept for the run only). */
void UseSensitiveContentSettings(Engine::Settings* settings);

}  // namespace UI
