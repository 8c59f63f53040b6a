/** @file OfferPorts.cpp The root controller as the offers see it. */
#include "game/OfferPorts.h"

#include <utility>

#include "backend/AdsManager.h"
#include "backend/PurchaseManager.h"
#include "economy/TrendAdapter.h"
#include "game/GameContext.h"
#include "messenger/MessengerManager.h"
#include "model/store/DataManager.h"
#include "platform/core/Log.h"
#include "progression/TutorialPopups.h"
#include "store/CardOffers.h"
#include "store/OfferGrants.h"
#include "store/views/OfferActions.h"
#include "ui/popups/PopupManager.h"
#include "ui/popups/RewardPopup.h"

namespace Game {

// Gives the offers one narrow way into the game: each call goes either to a flow bound by the
// controller or to a manager in the shared context, read at the moment of the call. Managers and
// flows may be absent, so calls test for them first; a missing reward or chest flow is logged as
// an error, while the lighter requests simply do nothing. Granting rewards and presenting them are
// separate calls, and presenting one changes no balance here.
OfferPorts::OfferPorts(GameContext& context, Flows flows) : _context(context), _flows(std::move(flows)) {}

bool OfferPorts::IsTutorialMessageShown() const {
    return _context.PopupManager != nullptr && _context.PopupManager->FindOpen<UI::TutorialMessageView>() != nullptr;
}

void OfferPorts::ShowGreeting(int girlId, const std::string& messageKey, std::function<void()> onTap) {
    if (_context.PopupManager == nullptr) return;
    // The girl may be null, for an unknown id or without content, and is passed to the popup as
    // such.
    const Data::BaseGirl* girl = _context.DataManager != nullptr ? _context.DataManager->Girl(girlId) : nullptr;
    // The popup is found again at the tap: it may have gone with the stack meanwhile.
    auto popup = std::make_shared<UI::Ref<UI::BasePopupView>>();
    UI::PopupManager* popups = _context.PopupManager;
    // The callback has to exist before the popup does, so it shares a holder that is still empty
    // here and is filled once the popup has been presented.
    UI::TutorialMessagePopupInitialisingData data(girl, messageKey, [popups, popup, onTap = std::move(onTap)] {
        // Closes this very popup, wherever it is in the stack, before `onTap` runs, so anything
        // `onTap` opens is not affected.
        if (UI::BasePopupView* open = popup->get()) popups->DismissSpecific(open, false);
        if (onTap) onTap();
    });
    UI::BasePopupView* shown = popups->PresentPopup(UI::PopupType::TutorialMessage, data);
    // If nothing was presented the holder stays empty, and the callback would then only run
    // `onTap`.
    if (shown != nullptr) *popup = UI::Ref<UI::BasePopupView>(shown);
}

void OfferPorts::ProcessPurchase(const std::string& productId, float price, std::function<void()> onSuccessPurchase,
                                 const std::string& inAppType) {
    // A bound purchase flow takes precedence. The price and the in-app type matter only to it; the
    // direct store call below uses the product id alone.
    if (_flows.processPurchase) {
        _flows.processPurchase(productId, price, std::move(onSuccessPurchase), inAppType);
        return;
    }
    if (_context.PurchaseManager == nullptr) {
        Engine::Log::Warning("Purchase of " + productId + " refused: no in-app store");
        return;
    }
    _context.PurchaseManager->Purchase(
        productId, [onSuccess = std::move(onSuccessPurchase)](const Engine::StoreProduct* product,
                                                                 const std::optional<std::string>& reason) {
            // Success needs both a product and no failure reason. Any other answer ends quietly,
            // without telling the offer.
            if (product != nullptr && !reason && onSuccess) onSuccess();
        });
}

std::string OfferPorts::GetPlacement() const {
    return AdsManager::GetPlacement(AdsType::MainScreenOffer, _context._playerGroup);
}

void OfferPorts::Show(std::function<void(bool watched)> callback) {
    if (_context.AdsManager == nullptr) {
        // Answering "not watched" lets an offer that waits for the advert carry on.
        if (callback) callback(false);
        return;
    }
    _context.AdsManager->Show(AdsType::MainScreenOffer, _context._playerGroup, std::move(callback));
}

void OfferPorts::PresentReward(const Data::OfferReward& reward, const Data::BigInt& count) {
    if (_context.PopupManager == nullptr || _context.DataManager == nullptr) return;
    UI::PopupManager* popups = _context.PopupManager;
    // The state is optional, so the popup receives a null pointer rather than a reference when
    // none is loaded.
    UI::RewardPopupInitialisingData data(reward, count, [popups] { popups->DismissTop(); }, _context._allGirls,
                                         _context._allTrends, _context._allChatItems,
                                         _context._state ? &*_context._state : nullptr, _context.DataManager,
                                         _context.StateManager);
    popups->PresentPopup(UI::PopupType::Reward, data);
}

void OfferPorts::ProcessReward(const Data::Reward& reward, std::function<void()> completion, bool showPopup) {
    // On this path the completion is not run either, so a caller must not count on it to continue.
    if (!_flows.processReward) {
        Engine::Log::Error("Offer reward not granted: the reward flow is not running");
        return;
    }
    _flows.processReward(reward, std::move(completion), showPopup);
}

void OfferPorts::ProcessChest(const Data::Chest& chest, const std::string& key) {
    if (!_flows.processChest) {
        Engine::Log::Error("Offer chest not opened: the chest flow is not running");
        return;
    }
    _flows.processChest(chest, key);
}

void OfferPorts::IncreaseItemsCount(int itemId, int count) {
    if (_context.MessengerManager != nullptr) _context.MessengerManager->IncreaseItemsCount(itemId, count);
}

void OfferPorts::IncreaseEnergy(int count) {
    if (_context.MessengerManager != nullptr) _context.MessengerManager->IncreaseEnergy(count);
}

void OfferPorts::SaveCurrentState(bool forced) {
    if (_flows.saveCurrentState) _flows.saveCurrentState(forced);
}

void OfferPorts::UpdateTrends() {
    if (_flows.updateTrends) _flows.updateTrends();
}

void OfferPorts::StartSpecialOffersIfNeeded(bool forced) {
    if (_flows.startSpecialOffersIfNeeded) _flows.startSpecialOffersIfNeeded(forced);
}

void OfferPorts::SetupOffersBar() {
    if (_flows.setupOffersBar) _flows.setupOffersBar();
}

// The qualifier is needed: inside the class the plain name finds this method, which takes no
// context, and not the free function below.
double OfferPorts::AutomatedIncomeInSeconds() const { return Game::AutomatedIncomeInSeconds(_context); }

void OfferPorts::DismissTopPopup() {
    if (_context.PopupManager != nullptr) _context.PopupManager->DismissTop();
}

OfferServicesSet::OfferServicesSet() = default;
OfferServicesSet::~OfferServicesSet() = default;
OfferServicesSet::OfferServicesSet(OfferServicesSet&&) noexcept = default;
OfferServicesSet& OfferServicesSet::operator=(OfferServicesSet&&) noexcept = default;

double AutomatedIncomeInSeconds(const GameContext& context) {
    Data::BigInt total = 0;
    for (const auto& adapter : context.adapters) {
        // Empty slots in the adapter list are skipped and add nothing.
        if (!adapter) continue;
        const int cooldown = adapter->GetCooldown();
        if (cooldown <= 0) continue;  // a period of 0 pays nothing per second rather than dividing by it
        // The cooldown is in milliseconds, and multiplying first keeps the fraction from being
        // lost in whole-number division: 50 every 2000 ms gives 50000 / 2000 = 25 per second,
        // while 50 / 2000 would already be 0.
        total += adapter->TotalIncome() * 1000 / cooldown;
    }
    // Summing stays exact until this conversion; a double may round totals above 2^53.
    return total.convert_to<double>();
}

}  // namespace Game
