/** @file StoreRecords.h The input records of the shop window and of the store's popups. */
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "model/BigInt.h"
#include "model/DateTime.h"
#include "model/content/BaseGirl.h"
#include "model/content/BaseTrend.h"
#include "model/content/Chest.h"
#include "model/content/Enums.h"
#include "model/content/Offers.h"
#include "model/content/Season.h"
#include "model/content/StoreSettings.h"
#include "model/state/StoreState.h"
#include "ui/popups/BasePopupView.h"

namespace Data {
class DataManager;
struct GameState;
}  // namespace Data
namespace Engine {
class Node;
}
namespace Managers {
class StateManager;
}

namespace UI {

/** The section the shop scrolls to when it opens; written by name. */
enum class StoreSectionType { None = 0, Hard = 1, SkipTime = 2, Martini = 3, Gatcha = 4, FreeGatcha = 5 };

/** The in-app store's localised price text of a product id; empty while the store does not know it. */
using ProductPriceText = std::function<std::string(const std::string& productId)>;

/** The shop window's input. The pointers are used while the window is built and by its cells' refresh; the
 * root controller's services and content outlive every popup. */
class StorePopupInitialisingData : public BasePopupInitialisingData {
public:
    Data::StoreSettings StoreSettings;
    std::function<void(const Data::MartiniOffer&)> OnBuyMartini;
    std::function<void(const Data::HardOffer&)> OnBuyHard;
    Data::Season CurrentSeason;
    std::vector<Data::Chest> AllChests;
    std::vector<Data::BaseTrend> AllTrends;
    std::vector<Data::BaseGirl> AllGirls;
    std::vector<Data::SpecialOffer> AllOffers;
    const Data::GameState* State = nullptr;
    const Data::DataManager* DataManager = nullptr;
    Managers::StateManager* StateManager = nullptr;
    StoreSectionType ScrollTo = StoreSectionType::None;
    ProductPriceText PurchaseManager;
    std::function<void(const Data::CardOfferState&)> OnOpenCardOffer;
    std::function<void(const Data::Chest&, const Data::BigInt& price, std::function<void()> completion,
                       bool isFree, Engine::Node* showRewardsFrom)>
        OnOpenChest;
    std::function<void(const std::string& titleText, int seconds, uint64_t price, bool isForAd)>
        OnSkipSeconds;
    std::function<void(const Data::SpecialOffer&, std::function<void()> onBuy)> OnOpenSpecialOffer;
    std::function<void(const Data::MultiplyIncomeOffer&)> OnBuyMultiplyOffer;
    std::function<void()> OnClose;
    int playerId = 0;
};

/** Input of the hard-currency packs popup (kind BuyHards). */
class BuyHardsPopupInitialisingData : public BasePopupInitialisingData {
public:
    Data::StoreSettings StoreSettings;  // the base settings, never an event's
    ProductPriceText PurchaseManager;
    Managers::StateManager* StateManager = nullptr;
    int playerId = 0;
    std::function<void(const Data::HardOffer&)> OnBuy;
    std::function<void()> OnClose;
};

/** Input of the boosters popup (kind BuyBooster): the popup's two actions decide and pay. */
class BuyMultiplyIncomePopupData : public BasePopupInitialisingData {
public:
    const Data::DataManager* DataManager = nullptr;
    Managers::StateManager* StateManager = nullptr;
    std::function<void()> OnClose;
    std::function<void()> OnShowBuyHards;
    /** The free x2 booster for an advert (or a saved one). */
    std::function<void()> OnFree;
    /** A content booster for hard currency (or a saved one). */
    std::function<void(const Data::MultiplyIncomeOffer&)> OnPaid;
};

/** Input of the time-skip confirmation (kind SkipTime); the amounts are fixed when it opens. */
class SkipTimePopupInitialisingData : public BasePopupInitialisingData {
public:
    SkipTimePopupInitialisingData() = default;
    SkipTimePopupInitialisingData(std::string titleText, Data::BigInt willGetDollars,
                                  Data::BigInt energyRecover, Data::BigInt price, bool isForAd, bool isSaved,
                                  Managers::StateManager* stateManager, const Data::DataManager* dataManager,
                                  std::function<void()> onClose, std::function<void()> onSkip)
        : WillGetDollars(std::move(willGetDollars)),
          EnergyRecover(std::move(energyRecover)),
          Price(std::move(price)),
          StateManager(stateManager),
          DataManager(dataManager),
          IsForAd(isForAd),
          IsSaved(isSaved),
          TitleText(std::move(titleText)),
          OnClose(std::move(onClose)),
          OnSkip(std::move(onSkip)) {}
    Data::BigInt WillGetDollars = 0;
    Data::BigInt EnergyRecover = 0;
    Data::BigInt Price = 0;
    Managers::StateManager* StateManager = nullptr;
    const Data::DataManager* DataManager = nullptr;
    bool IsForAd = false;
    bool IsSaved = false;
    std::string TitleText;
    std::function<void()> OnClose;
    std::function<void()> OnSkip;
};

/** Input of the money-earned-while-away popup (kinds EarnedMoney and EarnedMoney2). */
class EarnMoneyPopupInitialisingData : public BasePopupInitialisingData {
public:
    EarnMoneyPopupInitialisingData() = default;
    EarnMoneyPopupInitialisingData(Data::DateTime lastTime, Data::BigInt earnedMoney,
                                   Data::BigInt energyRecovered, Managers::StateManager* stateManager,
                                   const Data::DataManager* dataManager, std::function<void()> onClose,
                                   std::function<void()> onDouble)
        : LastTime(lastTime),
          EarnedMoney(std::move(earnedMoney)),
          EnergyRecovered(std::move(energyRecovered)),
          StateManager(stateManager),
          DataManager(dataManager),
          OnClose(std::move(onClose)),
          OnDouble(std::move(onDouble)) {}
    Data::DateTime LastTime;
    Data::BigInt EarnedMoney = 0;
    Data::BigInt EnergyRecovered = 0;
    Managers::StateManager* StateManager = nullptr;
    const Data::DataManager* DataManager = nullptr;
    std::function<void()> OnClose;
    std::function<void()> OnDouble;
};

}  // namespace UI
