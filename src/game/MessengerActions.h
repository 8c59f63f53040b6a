/** @file MessengerActions.h The root controller's messenger actions: the energy screens and their purchases,
 * memory slots, photos, missing chat items and chat chests. */
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "model/BigInt.h"
#include "model/content/Chat.h"
#include "model/content/ChatSettings.h"

namespace Data {
struct Chest;
}
namespace Engine {
class Node;
}
namespace UI {
class ChatPopup;
class IPopupPresentable;
}  // namespace UI

namespace Game {

struct GameContext;

/** The advert kinds the messenger's actions show. */
enum class MessengerAdvert { FreeEnergy, FreeMemorySlot, DoubleChatRewards };

/**
 * What the actions use beyond the shared context: the popup stack, and the operations of the advert service,
 * the hard-currency shop, the missing-objects purchase and the chest flow, which the controller binds to its
 * services. An absent operation makes its action log an error and do nothing.
 */
struct MessengerActionsServices {
    UI::IPopupPresentable* popups = nullptr;
    /** The advert kind's placement name with the player's group, as the records carry it. */
    std::function<std::string(MessengerAdvert)> placement;
    /** Shows a rewarded advert; the callback runs once with whether it was watched to its reward. */
    std::function<void(MessengerAdvert, std::function<void(bool watched)>)> showRewardedAd;
    /** Opens the hard-currency packs. */
    std::function<void()> displayBuyHardsPopup;
    /** Prices the objects in hard currency, asks, pays and grants them, then runs the callback. */
    std::function<void(std::vector<std::pair<int, Data::BigInt>> objects, std::function<void()> onBuy)>
        buyMissingObjects;
    /** Opens a chest won in a chat at no price, its rewards flying from `from` (may be none). */
    std::function<void(const Data::Chest& chest, Engine::Node* from)> processChatChest;
    /** The home screen. */
    std::function<void()> openHome;
    /** Points the flying chat items at the messenger's items button (none: the messenger is gone). */
    std::function<void(Engine::Node* target)> setGiftsPosition;
    /** Marks the chat tab of the tab bar selected. */
    std::function<void()> selectChatTab;
};

/**
 * The messenger's actions of the root controller (a focused collaborator of GameManager, which forwards to
 * it). Each reads the services of the shared context when it runs; advert answers that come after the
 * collaborator is gone do nothing. Main thread only.
 */
class MessengerActions {
public:
    MessengerActions(GameContext& context, MessengerActionsServices services);
    ~MessengerActions();
    MessengerActions(const MessengerActions&) = delete;
    MessengerActions& operator=(const MessengerActions&) = delete;

    /** Opens the messenger (kind Messenger, under the tab windows' parent) unless it is open, then the chat of
     * `groupId` when it is not empty. */
    void OpenMessenger(const std::string& groupId);
    /** The messenger popup while it is open, else nullptr. */
    UI::ChatPopup* OpenedMessenger() const;
    /** The group open in the messenger popup; none while the popup is not open or shows no group. */
    std::optional<std::string> OpenedChatGroup() const;

    /** The energy offers (kind BuyEnergy). */
    void OpenBuyEnergyPopup();
    /** The ways to get energy of the new chat system (kind GetEnergy). */
    void OpenGetEnergyPopup();
    /** The short-of-energy action: GetEnergy in the new chat system, BuyEnergy in the old (read when run). */
    void OpenEnergyOffers();
    /** An energy offer bought from the energy offers: by advert, or in hard currency (then the popup closes).
     */
    void BuyEnergyOffer(const Data::EnergyOffer& offer);
    /** The missing chat items of an item answer, bought in hard currency; the answer is not applied. */
    void BuyMissingItems(int girlId, int threadId, const std::vector<Data::ItemRequirement>& requirementItems,
                         const std::vector<Data::ItemRequirement>& itemsToBuy);
    /** A memory-slot offer by advert or hard currency; `completion` tells the outcome (not called when the
     * hard-currency shop opens instead). */
    void BuyMemorySlots(const Data::MemorySlotsOffer& offer, std::function<void(bool)> completion);
    /** Unlocks a locked photo for its price; a photo already owned unlocked costs nothing. */
    void BuyPhoto(const Data::Photo& photo);
    /** The chest an answer returned: doubled for an advert in the old chat system when the content allows,
     * else opened once. */
    void OpenChatChest(const Data::Chest& chest, Engine::Node* from);

    /** The hard-currency price of one chat item of that rareness. */
    Data::BigInt ItemPrice(Data::Rareness rareness) const;

private:
    bool Ready(const char* action) const;
    int EventIndex() const;
    bool InEvent() const;

    GameContext& _context;
    MessengerActionsServices _services;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace Game
