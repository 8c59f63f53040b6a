/** @file OfferActions.h The root controller's show-offer actions: each opens its offer popup. */
#pragma once

#include "store/OfferServices.h"
#include "store/views/OfferPopups.h"
#include "ui/popups/IPopupPresentable.h"

namespace Managers {

class OfferGrants;
class StateManager;

/**
 * ShowGirlOfferPopup, ShowTrendOfferPopup, ShowChainOfferPopup and ShowAdvOfferPopup: each builds its popup's
 * record and presents it; the popup's buy and claim run the grants. The girl and trend offers dismiss their
 * popup before the purchase starts, the chain offer only once it succeeded, the advert offer when the advert
 * ends; every close dismisses the top popup. The services are borrowed and must outlive this object.
 */
class OfferActions {
public:
    OfferActions(UI::IPopupPresentable& popupManager, OfferGrants& grants, StateManager& stateManager,
                 const Data::DataManager& dataManager, UI::ProductPriceText prices);

    void ShowGirlOfferPopup(GirlOfferType type);
    void ShowTrendOfferPopup(const Data::TrendOffer& offer);
    void ShowChainOfferPopup(const Data::ChainOffer& offer);
    void ShowAdvOfferPopup(const Data::AdvOffer& offer);

    /** The four actions as the offers pass and the bar take them; `displayBuyHardsPopup` is the store's. */
    OfferCallbacks Callbacks(std::function<void()> displayBuyHardsPopup);

private:
    UI::IPopupPresentable& _popupManager;
    OfferGrants& _grants;
    StateManager& _stateManager;
    const Data::DataManager& _dataManager;
    UI::ProductPriceText _prices;
};

}  // namespace Managers
