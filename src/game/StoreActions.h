/** @file StoreActions.h The root controller's side of the shop: the shop service and the purchase flow,
 * made once the content and the state service exist, over the controller's screens and services. */
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "store/PurchaseFlow.h"
#include "store/StoreService.h"

namespace Game {

struct GameContext;

/**
 * What the shop uses of operations that other parts of the controller bring; an absent one logs an error
 * and does nothing (an advert then counts as not watched).
 */
struct StoreActionsServices {
    std::function<void(bool forced)> save;
    std::function<void()> updateTrends;
    std::function<void(const Data::OfferReward&, const Data::BigInt& count)> presentReward;
    std::function<void(const Data::Chest&, const Data::BigInt& price, std::function<void()> completion,
                       bool isFree, Engine::Node* from)>
        processChest;
    std::function<void(const Data::CardOfferState&)> openCardOffer;
    std::function<void()> selectShopTab;
    std::function<void()> openHome;
    /** The quest engine of the running mode. */
    std::function<void(Data::QuestType, const Data::BigInt&, Data::CurrencyType)> increaseQuestCounter;
    Managers::PurchaseReports reports;
};

/**
 * The controller's shop (a focused collaborator of GameManager, which forwards to it). Store() and
 * Purchases() are none until the content store, the state service and the popup stack exist. Main thread
 * only.
 */
class StoreActions final : public Managers::IStoreHost {
public:
    StoreActions(GameContext& context, Engine::Scheduler& scheduler, StoreActionsServices services);
    ~StoreActions() override;
    StoreActions(const StoreActions&) = delete;
    StoreActions& operator=(const StoreActions&) = delete;

    /** The shop service; made on first use once its collaborators exist. */
    Managers::StoreService* Store();
    Managers::PurchaseFlow* Purchases();

    // IStoreHost
    void SaveCurrentState(bool forced) override;
    void UpdateTrends() override;
    double AutomatedIncomeInSeconds() const override;
    void PresentReward(const Data::OfferReward& reward, const Data::BigInt& count) override;
    void OpenChest(const Data::Chest& chest, const Data::BigInt& price, std::function<void()> completion,
                   bool isFree, Engine::Node* showRewardsFrom) override;
    void OpenCardOffer(const Data::CardOfferState& offer) override;
    std::string AdPlacement(AdsType type) const override;
    void ShowAdvert(AdsType type, std::function<void(bool watched)> callback) override;
    int Energy() const override;
    int MaxEnergy() const override;
    float EnergyRecoveryTime() const override;
    void SkipMessengerSeconds(int seconds) override;
    void IncreaseItemsCount(int itemId, int count) override;
    void IncreaseQuestCounter(Data::QuestType type, const Data::BigInt& amount,
                              Data::CurrencyType currency) override;
    bool IsStoreScreen() const override;
    void EnterStoreScreen(bool playEffect) override;
    void SelectShopTab() override;
    void LeaveStoreScreen() override;
    Engine::Node* PopupsParent() const override;
    int PlayerId() const override;

private:
    bool Ready();
    void ShowLock(bool shown, const std::string& text);

    GameContext& _context;
    Engine::Scheduler* _scheduler;
    StoreActionsServices _services;
    std::unique_ptr<Managers::PurchaseFlow> _purchases;
    std::unique_ptr<Managers::StoreService> _store;
};

}  // namespace Game
