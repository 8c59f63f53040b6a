/** @file StoreService.h The root controller's shop operations: the shop and its purchases, the packs, the
 * boosters, the time skips, the special offers and the missing-objects purchase. */
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "backend/AdsManager.h"
#include "model/BigInt.h"
#include "model/DateTime.h"
#include "model/content/Chest.h"
#include "model/content/Enums.h"
#include "model/content/Offers.h"
#include "platform/core/Lifetime.h"
#include "store/OfferServices.h"
#include "store/StoreRecords.h"
#include "ui/popups/PopupType.h"

namespace Data {
class DataManager;
struct GameState;
}  // namespace Data
namespace Network {
class NetworkAPI;
}
namespace Engine {
class Node;
}
namespace UI {
class IPopupPresentable;
}

namespace Managers {

class StateManager;

/** What the shop needs of the root controller and of the services it does not own. */
class IStoreHost {
public:
    virtual ~IStoreHost() = default;
    virtual void SaveCurrentState(bool forced) = 0;
    virtual void UpdateTrends() = 0;
    /** Dollars per second earned by all trends of the running mode. */
    virtual double AutomatedIncomeInSeconds() const = 0;
    /** Presents one reward popup on top of the stack; its claim dismisses the top popup. Grants nothing. */
    virtual void PresentReward(const Data::OfferReward& reward, const Data::BigInt& count) = 0;
    /** The controller's chest operation (price, advert, draw). */
    virtual void OpenChest(const Data::Chest& chest, const Data::BigInt& price,
                           std::function<void()> completion, bool isFree, Engine::Node* showRewardsFrom) = 0;
    virtual void OpenCardOffer(const Data::CardOfferState& offer) = 0;
    /** The rewarded advert of a kind; `callback` runs once with true when it was watched to the end. */
    virtual std::string AdPlacement(Game::AdsType type) const = 0;
    virtual void ShowAdvert(Game::AdsType type, std::function<void(bool watched)> callback) = 0;
    // The chat engine (absent messenger: energy 0, nothing regenerated or granted).
    virtual int Energy() const = 0;
    virtual int MaxEnergy() const = 0;
    virtual float EnergyRecoveryTime() const = 0;
    virtual void SkipMessengerSeconds(int seconds) = 0;
    virtual void IncreaseItemsCount(int itemId, int count) = 0;
    /** Advances a quest counter on the quest engine of the running mode (the event's during an event). */
    virtual void IncreaseQuestCounter(Data::QuestType type, const Data::BigInt& amount,
                                      Data::CurrencyType currency) = 0;
    // The shop screen.
    virtual bool IsStoreScreen() const = 0;
    /** Becomes the shop screen: the "main_menu" effect when asked, "ambient" stops, all popups close. */
    virtual void EnterStoreScreen(bool playEffect) = 0;
    /** Selects the shop tab once the shop is up. */
    virtual void SelectShopTab() = 0;
    /** Leaves the shop for the home screen (the shop window's close button). */
    virtual void LeaveStoreScreen() = 0;
    /** Where the shop is presented (the main screen's popup parent); none: the stack's default. */
    virtual Engine::Node* PopupsParent() const = 0;
    virtual int PlayerId() const = 0;
};

/**
 * The shop's operations of the root controller, which forwards to it. Every purchase in hard currency looks
 * at the balance first and opens the packs popup when it is short; every real-money purchase goes through
 * the purchase flow and grants only on the store's success. Paid grants are applied and saved before the
 * records and popups that follow them. Services are borrowed and must outlive this object; answers that come
 * after it is gone do nothing. Main thread only.
 */
class StoreService {
public:
    struct Services {
        StateManager& stateManager;
        const Data::DataManager& dataManager;
        Network::NetworkAPI* network;  // none: no records
        IOfferPurchases& purchases;
        UI::IPopupPresentable& popups;
        IStoreHost& host;
        UI::ProductPriceText prices;
    };

    explicit StoreService(Services services);
    StoreService(const StoreService&) = delete;
    StoreService& operator=(const StoreService&) = delete;

    // The shop window.
    /** The shop tab: always opens (after the "main_menu" effect). */
    void OpenStore();
    /** A shortcut into a section: nothing while the shop is locked or already showing. */
    void OpenStore(UI::StoreSectionType scrollTo);
    UI::StorePopupInitialisingData StoreData();

    // Hard-currency packs.
    void DisplayBuyHardsPopup();
    /** A pack's buy button (packs popup and shop): the purchase, then the grant. */
    void BuyHardOffer(const Data::HardOffer& pack);
    void GrantHardOffer(const Data::HardOffer& pack);

    // Special offers.
    void OpenOffer(const Data::SpecialOffer& offer, std::function<void()> onBuy);
    void BuyOffer(const Data::SpecialOffer& offer);

    // Hard-currency purchases of the shop.
    void BuyMartini(const Data::MartiniOffer& offer);
    /** The shop's booster cell. */
    void BuyMultiplyOffer(const Data::MultiplyIncomeOffer& offer);

    // The boosters popup.
    void OpenBuyBoostersPopup();
    /** The popup's free x2 booster: a saved one, else a rewarded advert. */
    void BuyFreeBooster(std::function<void()> onClose);
    /** The popup's paid booster: a saved one, else hard currency (short: the packs popup). */
    void BuyPaidBooster(const Data::MultiplyIncomeOffer& offer, std::function<void()> onClose);
    /** The free booster of the popup: 4 hours of x2. */
    static Data::MultiplyIncomeOffer FreeBooster();

    // Time skips and time away.
    /** Prices and measures a skip and asks for confirmation (short of hard currency: the packs popup). */
    void SkipSeconds(const std::string& titleText, int secondsToSkip, uint64_t price, bool isForAd);
    /** The dollars a skip of that many seconds pays now. */
    Data::BigInt SkipDollars(int secondsToSkip) const;
    /** The energy a skip would regenerate, capped at the messenger's maximum. */
    int SkipEnergy(int secondsToSkip) const;
    /** The time-away popup of the game tick and the home screen (kind EarnedMoney or EarnedMoney2). */
    void ShowEarnMoneyPopup(UI::PopupType type, const Data::DateTime& lastTime,
                            const Data::BigInt& earnedMoney, const Data::BigInt& energyRecovered,
                            std::function<void()> onClose, std::function<void()> onDouble);

    /** Saved rewards of the store state in force of that kind matching (value, time); value ignored when 0.
     */
    int SavedCount(Data::ObjectType type, int value, int time) const;

private:
    bool TakeSaved(Data::ObjectType type, int value, int time);
    void RunSkip(const std::string& titleText, int secondsToSkip, uint64_t price, bool isForAd, bool saved,
                 const Data::BigInt& dollars);
    bool InEvent() const;
    int EventIndex() const;

    Services _services;
    Engine::Lifetime _lifetime;  // purchases and adverts that answer later run only while it lasts
};

}  // namespace Managers
