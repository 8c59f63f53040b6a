/** @file OfferPorts.h The root controller as the offers see it: purchases, adverts, rewards, the chat engine. */
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "store/OfferServices.h"

namespace Data {
struct Chest;
}
namespace Managers {
class CardOffers;
class OfferActions;
class OfferGrants;
class OffersService;
}  // namespace Managers

namespace Game {

struct GameContext;

/**
 * The narrow services the offer generator and the offer grants take, answered from the controller's context.
 * The flows that other parts of the controller own (the real-money purchase flow, the reward and chest flow)
 * are reached through `Flows`; until one is set, a purchase goes straight to the in-app store wrapper and a
 * reward is refused with a log line, so nothing is granted that was not paid. Main thread only.
 */
class OfferPorts final : public Managers::IOfferGreeting,
                         public Managers::IOfferPurchases,
                         public Managers::IOfferAdvert,
                         public Managers::IOfferRewards,
                         public Managers::IOfferMessenger,
                         public Managers::IOffersHost {
public:
    struct Flows {
        std::function<void(const std::string& productId, float price, std::function<void()> onSuccess,
                           const std::string& inAppType)>
            processPurchase;
        std::function<void(const Data::Reward&, std::function<void()> completion, bool showPopup)> processReward;
        std::function<void(const Data::Chest&, const std::string& key)> processChest;
        std::function<void()> displayBuyHardsPopup;
        std::function<void(bool forced)> saveCurrentState;
        std::function<void()> updateTrends;
        std::function<void(bool forced)> startSpecialOffersIfNeeded;
        std::function<void()> setupOffersBar;
    };

    OfferPorts(GameContext& context, Flows flows);

    Flows& flows() { return _flows; }

    // IOfferGreeting
    bool IsTutorialMessageShown() const override;
    void ShowGreeting(int girlId, const std::string& messageKey, std::function<void()> onTap) override;
    // IOfferPurchases
    void ProcessPurchase(const std::string& productId, float price, std::function<void()> onSuccessPurchase,
                         const std::string& inAppType) override;
    // IOfferAdvert
    std::string GetPlacement() const override;
    void Show(std::function<void(bool watched)> callback) override;
    // IOfferRewards
    void PresentReward(const Data::OfferReward& reward, const Data::BigInt& count) override;
    void ProcessReward(const Data::Reward& reward, std::function<void()> completion, bool showPopup) override;
    void ProcessChest(const Data::Chest& chest, const std::string& key) override;
    // IOfferMessenger
    void IncreaseItemsCount(int itemId, int count) override;
    void IncreaseEnergy(int count) override;
    // IOffersHost
    void SaveCurrentState(bool forced) override;
    void UpdateTrends() override;
    void StartSpecialOffersIfNeeded(bool forced) override;
    void SetupOffersBar() override;
    double AutomatedIncomeInSeconds() const override;
    void DismissTopPopup() override;

private:
    GameContext& _context;
    Flows _flows;
};

/**
 * The offers of the running content: the grants, the show-offer actions and the card offers, made once the
 * content store exists and made again when it is replaced (they borrow it).
 */
struct OfferServicesSet {
    const void* dataManager = nullptr;  // the content store they were made over
    std::unique_ptr<Managers::OfferGrants> grants;
    std::unique_ptr<Managers::OfferActions> actions;
    std::unique_ptr<Managers::CardOffers> cardOffers;

    OfferServicesSet();
    ~OfferServicesSet();
    OfferServicesSet(OfferServicesSet&&) noexcept;
    OfferServicesSet& operator=(OfferServicesSet&&) noexcept;
};

/** Dollars per second of every running adapter: the sum of TotalIncome * 1000 / cooldown, each divided in
 * whole numbers, converted at the end. */
double AutomatedIncomeInSeconds(const GameContext& context);

}  // namespace Game
