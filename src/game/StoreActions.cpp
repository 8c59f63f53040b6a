/*
 * Connects the shop service and the purchase flow to the controller's context. Neither exists at
 * first: whichever of Store() or Purchases() is called first builds both through Ready(), and
 * later calls return the same pair. The store service gets this object as its host, so its
 * requests come back through the overrides below, which pass them to a callback in _services or to
 * a service in the context. When the target of a request is absent, the request is logged as an
 * error, quietly skipped or answered with zero, depending on the method.
 */
#include "game/StoreActions.h"

#include <fmt/format.h>

#include "backend/AdsManager.h"
#include "backend/PurchaseManager.h"
#include "game/GameContext.h"
#include "game/OfferPorts.h"
#include "messenger/MessengerManager.h"
#include "model/service/StateManager.h"
#include "model/store/DataManager.h"
#include "platform/core/Log.h"
#include "ui/localization/LocalizationManager.h"
#include "ui/popups/PopupManager.h"
#include "ui/popups/RewardPopup.h"
#include "ui/sound/SoundsManager.h"
#include "ui/widgets/SmallWidgets.h"

namespace Game {

namespace {

// Returns void so that a void method can log and leave in one statement, as in "return
// Missing(...)".
void Missing(const char* operation) {
    Engine::Log::Error(fmt::format("Shop: {} is not bound", operation));
}

}  // namespace

// Nothing is built here. The context is kept by reference, so services that join it later are seen
// by the next call of Ready().
StoreActions::StoreActions(GameContext& context, Engine::Scheduler& scheduler, StoreActionsServices services)
    : _context(context), _scheduler(&scheduler), _services(std::move(services)) {}

// Members are destroyed in reverse order of declaration, so the store service goes before the
// purchase flow it was built with.
StoreActions::~StoreActions() = default;

// Has no effect while a collaborator is missing, so callers may simply ask again later. Once it
// has succeeded, the context is not checked again.
bool StoreActions::Ready() {
    // _store is assigned last, so a set _store means that _purchases is set too.
    if (_store) return true;
    // A state manager that exists but is not bound counts as missing, because both services are
    // handed the manager at once.
    if (_context.StateManager == nullptr || !_context.StateManager->IsBound() ||
        _context.DataManager == nullptr || _context.PopupManager == nullptr || _scheduler == nullptr) {
        return false;
    }
    // The lock screen, the texts and the player group are reached through callbacks, so each call
    // uses what the context holds at that moment, not what it held when the flow was made.
    _purchases = std::make_unique<Managers::PurchaseFlow>(Managers::PurchaseFlow::Services{
        *_scheduler, *_context.StateManager, *_context.DataManager, _context.PurchaseManager,
        _context.NetworkAPI, [this](bool shown, const std::string& text) { ShowLock(shown, text); },
        [this](const std::string& key) {
            // Without localisation the key itself serves as the text.
            return _context.LocalizationManager != nullptr ? _context.LocalizationManager->Get(key) : key;
        },
        [this] { return _context._playerGroup; }, _services.reports});
    // Must come after the purchase flow, which is dereferenced here.
    _store = std::make_unique<Managers::StoreService>(Managers::StoreService::Services{
        *_context.StateManager, *_context.DataManager, _context.NetworkAPI, *_purchases,
        *_context.PopupManager, *this, [this](const std::string& productId) {
            const Engine::StoreProduct* product = _context.PurchaseManager != nullptr
                                                      ? _context.PurchaseManager->FetchProduct(productId)
                                                      : nullptr;
            // The price text is empty when there is no purchase manager or it does not know the
            // product.
            return product != nullptr ? product->localizedPriceString : std::string();
        }});
    return true;
}

Managers::StoreService* StoreActions::Store() {
    return Ready() ? _store.get() : nullptr;
}

Managers::PurchaseFlow* StoreActions::Purchases() {
    return Ready() ? _purchases.get() : nullptr;
}

void StoreActions::ShowLock(bool shown, const std::string& text) {
    Engine::Node* node = _context.lockScreenView.get();
    if (node == nullptr) return;
    node->SetActive(shown);
    // The text is set only when showing; hiding leaves the last text on the view.
    if (auto* view = node->GetComponent<UI::LockScreenView>(); view != nullptr && shown) view->SetText(text);
}

void StoreActions::SaveCurrentState(bool forced) {
    if (_services.save) _services.save(forced);
}

void StoreActions::UpdateTrends() {
    if (_services.updateTrends) _services.updateTrends();
}

// The Game:: qualifier is needed: inside the class the plain name would find this method, not the
// free function.
double StoreActions::AutomatedIncomeInSeconds() const { return Game::AutomatedIncomeInSeconds(_context); }

void StoreActions::PresentReward(const Data::OfferReward& reward, const Data::BigInt& count) {
    // A bound presenter replaces the popup below completely.
    if (_services.presentReward) return _services.presentReward(reward, count);
    // The popup record takes the address of the state, so the popup cannot be made before a state
    // is loaded.
    if (_context.PopupManager == nullptr || !_context._state) return Missing("the reward popup");
    UI::PopupManager& popups = *_context.PopupManager;
    const Data::DataManager* content = _context.DataManager;
    // Content is optional here: without it the popup gets empty lists of girls and trends and a
    // null content pointer.
    popups.PresentPopup(
        UI::PopupType::Reward,
        UI::RewardPopupInitialisingData(
            reward, count, [&popups] { popups.DismissTop(); },
            content != nullptr ? content->GetAllGirls(true, false) : std::vector<Data::BaseGirl>{},
            content != nullptr ? content->GetAllTrends(true, false) : std::vector<Data::BaseTrend>{},
            _context._allChatItems, &*_context._state, content, _context.StateManager));
}

void StoreActions::OpenChest(const Data::Chest& chest, const Data::BigInt& price,
                             std::function<void()> completion, bool isFree, Engine::Node* showRewardsFrom) {
    if (!_services.processChest) return Missing("the chest operation");
    _services.processChest(chest, price, std::move(completion), isFree, showRewardsFrom);
}

void StoreActions::OpenCardOffer(const Data::CardOfferState& offer) {
    if (!_services.openCardOffer) return Missing("the card offer");
    _services.openCardOffer(offer);
}

std::string StoreActions::AdPlacement(AdsType type) const {
    return AdsManager::GetPlacement(type, _context._playerGroup);
}

void StoreActions::ShowAdvert(AdsType type, std::function<void(bool watched)> callback) {
    if (_context.AdsManager == nullptr) {
        Missing("the advert service");
        // The caller still gets its answer, so whatever it does after an advert goes on as "not
        // watched".
        if (callback) callback(false);
        return;
    }
    _context.AdsManager->Show(type, _context._playerGroup, std::move(callback));
}

int StoreActions::Energy() const {
    // IsBound() is tested before the messenger state is asked for; an unbound manager or an absent
    // messenger state both read as zero energy.
    const Data::MessengerState* messenger =
        _context.StateManager != nullptr && _context.StateManager->IsBound()
            ? _context.StateManager->MessengerState()
            : nullptr;
    return messenger != nullptr ? messenger->Energy : 0;
}

int StoreActions::MaxEnergy() const {
    return _context.MessengerManager != nullptr ? _context.MessengerManager->maxEnergy() : 0;
}

float StoreActions::EnergyRecoveryTime() const {
    return _context.MessengerManager != nullptr ? _context.MessengerManager->energyRecoveryTime() : 0;
}

void StoreActions::SkipMessengerSeconds(int seconds) {
    if (_context.MessengerManager != nullptr) _context.MessengerManager->SkipSeconds(seconds);
}

void StoreActions::IncreaseItemsCount(int itemId, int count) {
    if (_context.MessengerManager == nullptr) return Missing("the chat engine");
    _context.MessengerManager->IncreaseItemsCount(itemId, count);
}

void StoreActions::IncreaseQuestCounter(Data::QuestType type, const Data::BigInt& amount,
                                        Data::CurrencyType currency) {
    if (!_services.increaseQuestCounter) return Missing("the quest counter");
    _services.increaseQuestCounter(type, amount, currency);
}

bool StoreActions::IsStoreScreen() const {
    return _context._actualScreen == MainScreenType::Store;
}

void StoreActions::EnterStoreScreen(bool playEffect) {
    if (_context.SoundsManager != nullptr) {
        if (playEffect) _context.SoundsManager->PlayFX("main_menu", false, false);
        // The ambient sound stops even when no entry effect is wanted.
        _context.SoundsManager->Stop("ambient");
    }
    // Set before the popups close, so that code run by their closing already gets true from
    // IsStoreScreen().
    _context._actualScreen = MainScreenType::Store;
    if (_context.PopupManager != nullptr) _context.PopupManager->DismissAll();
}

void StoreActions::SelectShopTab() {
    if (_services.selectShopTab) _services.selectShopTab();
}

void StoreActions::LeaveStoreScreen() {
    if (_services.openHome) return _services.openHome();
    Missing("the home screen");
}

Engine::Node* StoreActions::PopupsParent() const {
    return _context.BasePopupsTransform.get();
}

int StoreActions::PlayerId() const {
    return _context._playerId;
}

}  // namespace Game
