/*
 * Opens the offer popups and ties their buttons to the grants. Each show method fills a record
 * with borrowed services, the offer and the button callbacks, then hands it to the popup manager;
 * nothing is bought until a callback runs. The callbacks capture `this`, so this object must
 * outlive every popup it presents and every set returned by Callbacks. Offers are captured by
 * value, because the caller's reference may be gone when the player taps.
 */
#include "store/views/OfferActions.h"

#include "model/service/StateManager.h"
#include "model/store/DataManager.h"
#include "store/OfferGrants.h"
#include "store/StoreInForce.h"

namespace Managers {

OfferActions::OfferActions(UI::IPopupPresentable& popupManager, OfferGrants& grants,
                           StateManager& stateManager, const Data::DataManager& dataManager,
                           UI::ProductPriceText prices)
    : _popupManager(popupManager),
      _grants(grants),
      _stateManager(stateManager),
      _dataManager(dataManager),
      _prices(std::move(prices)) {}

void OfferActions::ShowGirlOfferPopup(GirlOfferType type) {
    UI::GirlOfferPopupInitialisingData record;
    record.StateManager = &_stateManager;
    record.DataManager = &_dataManager;
    record.Type = type;
    // Without a store state, or when the settings in force do not know the season offer's id,
    // GirlOffer stays empty. It is filled whatever the type, but the popup reads it only for
    // StoreOffer.
    if (const Data::StoreState* store = _stateManager.StoreState()) {
        const Data::StoreSettings& settings = StoreSettingsInForce(_stateManager, _dataManager);
        if (const Data::SeasonGirlOffer* offer = settings.SeasonGirlOffer(store->SeasonGirlOfferId)) {
            record.GirlOffer = *offer;
        }
    }
    record.PurchaseManager = _prices;
    record.OnBuy = [this, type] {
        // DismissTop closes whatever is on top, so it runs before the grant, while that is still
        // this popup.
        _popupManager.DismissTop();
        _grants.BuyGirlOffer(type);
    };
    record.OnClose = [this] { _popupManager.DismissTop(); };
    _popupManager.PresentPopup(UI::PopupType::GirlOffer, record);
}

void OfferActions::ShowTrendOfferPopup(const Data::TrendOffer& offer) {
    UI::TrendOfferInitialisingData record;
    record.StateManager = &_stateManager;
    record.DataManager = &_dataManager;
    record.Offer = offer;
    record.PurchaseManager = _prices;
    record.OnBuy = [this, offer] {
        _popupManager.DismissTop();
        _grants.BuyTrendOffer(offer);
    };
    record.OnClose = [this] { _popupManager.DismissTop(); };
    // The same trend record goes out under either kind; the girl popup recognises it by its type
    // and lays it out its own way.
    _popupManager.PresentPopup(
        offer.DisplayAsGirlOffer ? UI::PopupType::GirlOffer : UI::PopupType::TrendOffer, record);
}

void OfferActions::ShowChainOfferPopup(const Data::ChainOffer& offer) {
    UI::ChainOfferPopupData record;
    record.Offer = offer;
    record.DataManager = &_dataManager;
    record.StateManager = &_stateManager;
    record.PurchaseManager = _prices;
    record.OnBuy = [this, offer] { _grants.BuyChainOffer(offer); };  // the grant dismisses it on success
    record.OnClose = [this] { _popupManager.DismissTop(); };
    _popupManager.PresentPopup(UI::PopupType::BuyChainOffer, record);
}

void OfferActions::ShowAdvOfferPopup(const Data::AdvOffer& offer) {
    UI::AdvOfferPopupInitialisingData record;
    // The copy is made once and serves both display and claim, so the player claims the very offer
    // shown.
    record.Offer = _grants.MakeAdvOfferCopy(offer);
    record.DataManager = &_dataManager;
    record.StateManager = &_stateManager;
    record.OnClose = [this] { _popupManager.DismissTop(); };
    record.OnClaim = [this, copy = record.Offer] { _grants.ClaimAdvOffer(copy); };
    _popupManager.PresentPopup(UI::PopupType::AdvOffer, record);
}

// Wraps the show methods as plain functions, so their users need not know this class. The
// hard-currency action is passed through untouched.
OfferCallbacks OfferActions::Callbacks(std::function<void()> displayBuyHardsPopup) {
    OfferCallbacks callbacks;
    callbacks.showGirlOfferPopup = [this](GirlOfferType type) { ShowGirlOfferPopup(type); };
    callbacks.showAdvOfferPopup = [this](const Data::AdvOffer& offer) { ShowAdvOfferPopup(offer); };
    callbacks.displayBuyHardsPopup = std::move(displayBuyHardsPopup);
    callbacks.showTrendOfferPopup = [this](const Data::TrendOffer& offer) { ShowTrendOfferPopup(offer); };
    callbacks.onChainOfferTap = [this](const Data::ChainOffer& offer) { ShowChainOfferPopup(offer); };
    return callbacks;
}

}  // namespace Managers
