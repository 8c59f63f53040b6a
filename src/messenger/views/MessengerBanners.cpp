/** @file MessengerBanners.cpp The new-message and energy banners of the root controller. */
#include "messenger/views/MessengerBanners.h"

#include <algorithm>

#include "messenger/ChatOrdering.h"
#include "messenger/MessengerManager.h"
#include "model/state/GameState.h"
#include "platform/scene/Canvas.h"
#include "platform/scene/Scene.h"

namespace UI {

// Turns two messenger events, a received message and regained energy, into tappable banners under
// the host's notifications node. Both handlers first decide whether a banner is wanted, then
// obtain a view, fill it through Setup and start it with Animate, handing over a closing callback.
// Message banners are switched off when done and picked up again from the pool, while energy
// banners are made for one showing and then destroyed. The closing and tap callbacks hold Ref
// handles and test them, because a view may be gone by the time they run.
MessengerBanners::MessengerBanners(Managers::MessengerManager& engine, MessengerBannersHost host)
    : _engine(engine), _host(std::move(host)) {}

// Needs a non-null notifications node; both handlers test it before they come here.
MessageNotificationView& MessengerBanners::Place(const char* prefab) {
    Engine::Node& parent = *_host.notifications;
    auto& banner = parent.scene().templates().Instantiate<MessageNotificationView>(prefab, &parent);
    banner.node().SetActive(true);
    banner.rectTransform().anchoredPosition = {0, MessageNotificationView::kRestY};
    banner.node().SetSiblingIndex(banner.node().siblingIndex() + 1);
    // A Canvas the prefab already carries is reused, and one is added just when it is missing, so
    // the sorting settings below have a component to act on.
    auto& canvas = banner.node().GetComponent<Engine::Canvas>() != nullptr
                       ? *banner.node().GetComponent<Engine::Canvas>()
                       : banner.node().AddComponent<Engine::Canvas>();
    // Without the override a nested canvas sorts with its parent, and kSortingOrder would have no
    // effect.
    canvas.overrideSorting = true;
    canvas.sortingOrder = kSortingOrder;
    return banner;
}

// An inactive banner counts as free, since giveBack switches it off at the end of a showing. The
// pool grows when none is free: with two banners up, a third message makes a third view, which
// later messages can reuse.
MessageNotificationView& MessengerBanners::PooledBanner() {
    for (const auto& ref : _pool) {
        MessageNotificationView* banner = ref.get();
        // Entries whose view was destroyed stay in the list and are passed over.
        if (banner == nullptr || banner->node().activeSelf()) continue;
        banner->node().SetActive(true);
        banner->rectTransform().anchoredPosition = {0, MessageNotificationView::kRestY};
        banner->node().SetSiblingIndex(banner->node().siblingIndex() + 1);
        return *banner;
    }
    MessageNotificationView& made = Place(kNotificationPrefab);
    _pool.emplace_back(&made);
    return made;
}

void MessengerBanners::OnMessageReceived(const Data::Message& message, const Data::ChatThread& chat,
                                         const std::vector<Data::BaseGirl>& allGirls) {
    if (_host.notifications == nullptr) return;
    const std::string groupId = chat.GroupId();
    if (_host.openedChatGroup) {
        const std::optional<std::string> open = _host.openedChatGroup();
        // The sound and the banner both come after this test, so a message for the group being
        // read raises neither.
        if (open && *open == groupId) return;
    }
    if (_host.playFx) _host.playFx("chat_notification");
    MessageNotificationView& banner = PooledBanner();
    Ref<MessageNotificationView> self(&banner);
    // Ends the showing on both paths, after a tap and after the hold time.
    auto giveBack = [self] {
        if (auto* b = self.get()) b->node().SetActive(false);
    };
    banner.Setup(message, chat, allGirls, [self, groupId, giveBack, open = _host.openMessenger] {
        if (auto* b = self.get()) b->SlideBack(giveBack);
        if (open) open(groupId);
    });
    banner.Animate(kMessageHoldSeconds, _host.automateTrendPopupOpen, _host.topOffset ? _host.topOffset() : 0.0f,
                   giveBack);
}

void MessengerBanners::OnEnergyUpdated(const Data::GameState& state, const Data::DataManager& dataManager,
                                       const std::vector<Data::BaseGirl>& allGirls) {
    if (_host.notifications == nullptr || !_engine.ChatSettings().NewChatSystem) return;
    const Data::MessengerState* messenger = _engine.messengerState();
    if (messenger == nullptr) return;
    const std::vector<std::string> order = Managers::OrderedGroupIds(_engine, state, dataManager);
    // The emptiness test also protects order.front() below.
    if (order.empty() || !Managers::CanContinueConversation(_engine, state, messenger->Energy)) return;
    if (_host.isChatScreen && _host.isChatScreen()) return;

    const std::string groupId = order.front();
    const auto* threads = _engine.GroupedThreads.Find(groupId);
    // The first recipient of the group's first thread stands for the banner's girl; 0 is passed
    // when no such thread or recipient exists.
    const int girlId =
        threads != nullptr && !threads->empty() && !threads->front()->Recipients.empty() ? threads->front()->Recipients.front() : 0;
    MessageNotificationView& banner = Place(kEnergyRecoveredNotificationPrefab);
    _energy.emplace_back(&banner);
    Ref<MessageNotificationView> self(&banner);
    auto destroy = [self] {
        if (auto* b = self.get()) b->node().Destroy();
    };
    banner.Setup(girlId, groupId, allGirls, [self, groupId, destroy, open = _host.openMessenger] {
        if (auto* b = self.get()) b->SlideBack(destroy);
        if (open) open(groupId);
    });
    // A host function that was not set counts as a popup that is not open.
    auto wait = [automate = _host.automateTrendPopupOpen, tutorial = _host.tutorialPopupOpen] {
        return (automate && automate()) || (tutorial && tutorial());
    };
    banner.Animate(kEnergyHoldSeconds, wait, _host.topOffset ? _host.topOffset() : 0.0f, destroy);
}

std::vector<MessageNotificationView*> MessengerBanners::Shown() const {
    std::vector<MessageNotificationView*> shown;
    for (const auto* list : {&_pool, &_energy}) {
        for (const auto& ref : *list) {
            if (auto* banner = ref.get(); banner != nullptr && banner->node().activeSelf()) shown.push_back(banner);
        }
    }
    return shown;
}

}  // namespace UI
