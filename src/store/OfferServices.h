/** @file OfferServices.h What the offers need of other services: narrow seams the root controller fills. */
#pragma once

#include <functional>
#include <string>

#include "model/BigInt.h"
#include "model/content/Chest.h"
#include "model/content/Offers.h"
#include "model/content/Reward.h"

namespace Managers {

/** The kinds of girl offer; the values are those of the offer popup's input record. */
enum class GirlOfferType { NewGirl = 0, Automate = 1, StoreOffer = 2 };

/** The show-offer actions of the root controller, handed to the offers pass and to the offers bar. */
struct OfferCallbacks {
    std::function<void(GirlOfferType)> showGirlOfferPopup;
    std::function<void(const Data::AdvOffer&)> showAdvOfferPopup;
    std::function<void()> displayBuyHardsPopup;
    std::function<void(const Data::TrendOffer&)> showTrendOfferPopup;
    std::function<void(const Data::ChainOffer&)> onChainOfferTap;
};

/** The popup stack as the offers pass greets a newly offered girl. */
class IOfferGreeting {
public:
    virtual ~IOfferGreeting() = default;
    /** True while a popup on the stack carries a tutorial message view. */
    virtual bool IsTutorialMessageShown() const = 0;
    /**
     * Presents the tutorial message popup with the girl and the message key; a tap on the message dismisses
     * that popup (when it still exists) and then runs `onTap`.
     */
    virtual void ShowGreeting(int girlId, const std::string& messageKey, std::function<void()> onTap) = 0;
};

/** The real-money purchase flow of the root controller. */
class IOfferPurchases {
public:
    virtual ~IOfferPurchases() = default;
    /** Starts a purchase and returns at once; `onSuccessPurchase` runs once, only after the store's success.
     */
    virtual void ProcessPurchase(const std::string& productId, float price,
                                 std::function<void()> onSuccessPurchase, const std::string& inAppType) = 0;
};

/** The rewarded advert of the main screen's advert offer. */
class IOfferAdvert {
public:
    virtual ~IOfferAdvert() = default;
    /** The placement of the main-screen offer advert for the player's group. */
    virtual std::string GetPlacement() const = 0;
    /** Shows the advert; `callback` runs once with true when it was watched to the end. */
    virtual void Show(std::function<void(bool watched)> callback) = 0;
};

/** Reward popups and the controller's own reward and chest grants. */
class IOfferRewards {
public:
    virtual ~IOfferRewards() = default;
    /** Presents one reward popup on top of the stack; its claim dismisses the top popup. Grants nothing. */
    virtual void PresentReward(const Data::OfferReward& reward, const Data::BigInt& count) = 0;
    /** Grants a content reward and shows its popup (a chest is opened instead). */
    virtual void ProcessReward(const Data::Reward& reward, std::function<void()> completion,
                               bool showPopup) = 0;
    /** Opens a chest for free with the single-reward window, its records under `key`. */
    virtual void ProcessChest(const Data::Chest& chest, const std::string& key) = 0;
};

/** The chat engine's inventory and energy. */
class IOfferMessenger {
public:
    virtual ~IOfferMessenger() = default;
    virtual void IncreaseItemsCount(int itemId, int count) = 0;
    virtual void IncreaseEnergy(int count) = 0;
};

/** The root controller's shared operations the offer grants end with. */
class IOffersHost {
public:
    virtual ~IOffersHost() = default;
    virtual void SaveCurrentState(bool forced) = 0;
    /** Requests the refresh of the trend views. */
    virtual void UpdateTrends() = 0;
    virtual void StartSpecialOffersIfNeeded(bool forced) = 0;
    /** Rebuilds the offers bar (not forced) with the controller's show-offer actions. */
    virtual void SetupOffersBar() = 0;
    /** Dollars per second earned by all trends of the running mode. */
    virtual double AutomatedIncomeInSeconds() const = 0;
    virtual void DismissTopPopup() = 0;
};

}  // namespace Managers
