/** @file MessengerBanners.h The root controller's listeners of new messages and regained energy: the banners
 * that lead into the messenger. */
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "messenger/views/MessageNotificationView.h"
#include "model/content/BaseGirl.h"
#include "model/content/Chat.h"
#include "ui/kit/Ref.h"

namespace Data {
class DataManager;
struct GameState;
}  // namespace Data
namespace Managers {
class MessengerManager;
}

namespace UI {

/** What the banners need of the root controller and its screens. */
struct MessengerBannersHost {
    Engine::Node* notifications = nullptr;  // NotificationsTransform: the banners' parent
    std::function<bool()> isChatScreen;     // the chat tab is the current screen
    /** The group open in the messenger popup; none while the popup is not open. */
    std::function<std::optional<std::string>()> openedChatGroup;
    std::function<bool()> automateTrendPopupOpen;
    std::function<bool()> tutorialPopupOpen;  // a tutorial message, highlighter or quest highlighter
    std::function<float()> topOffset;         // the safe area's top offset, design units
    std::function<void(const std::string& groupId)> openMessenger;
    std::function<void(const std::string& name)> playFx;
};

/**
 * The banner of a new message (unless its chat is open in the messenger; pooled, 4 s) and, in the new chat
 * system, the banner of regained energy when a conversation can go on and the chat screen is not showing
 * (made and destroyed each time, 7.5 s). A tap on a banner slides it back and opens the messenger at its
 * group. The message banner waits while an automate-trend popup is open, the energy banner also while a
 * tutorial popup is. The engine, content and state must outlive the banners' binding.
 */
class MessengerBanners {
public:
    static constexpr const char* kNotificationPrefab = "Messenger/MessageNotification";
    static constexpr const char* kEnergyRecoveredNotificationPrefab = "Messenger/EnergyRecoveredNotification";
    static constexpr float kMessageHoldSeconds = 4.0f;
    static constexpr float kEnergyHoldSeconds = 7.5f;
    static constexpr int kSortingOrder = 11;

    MessengerBanners(Managers::MessengerManager& engine, MessengerBannersHost host);

    /** The new-message handler. */
    void OnMessageReceived(const Data::Message& message, const Data::ChatThread& chat,
                           const std::vector<Data::BaseGirl>& allGirls);
    /** The energy-recovered handler (its energy argument is not used). */
    void OnEnergyUpdated(const Data::GameState& state, const Data::DataManager& dataManager,
                         const std::vector<Data::BaseGirl>& allGirls);

    /** The banners on screen now. */
    std::vector<MessageNotificationView*> Shown() const;

private:
    MessageNotificationView& Place(const char* prefab);
    MessageNotificationView& PooledBanner();

    Managers::MessengerManager& _engine;
    MessengerBannersHost _host;
    std::vector<Ref<MessageNotificationView>> _pool;      // message banners, reused
    std::vector<Ref<MessageNotificationView>> _energy;    // energy banners, destroyed when done
};

}  // namespace UI
