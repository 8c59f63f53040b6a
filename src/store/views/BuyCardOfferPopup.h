/** @file BuyCardOfferPopup.h The purchase of one more copy of a card offered in the shop. */
#pragma once

#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "model/BigInt.h"
#include "model/content/BaseGirl.h"
#include "model/content/BaseTrend.h"
#include "model/state/StoreState.h"
#include "platform/scene/Templates.h"
#include "ui/cards/CollectionCards.h"
#include "ui/popups/BasePopupView.h"
#include "ui/popups/PrefabsManager.h"

namespace Engine {
struct Sprite;
}

namespace UI {

class SceneButton;

/**
 * The offer, its card's definitions and live state, and the answers. The price is asked of `PriceOfNext` at
 * every redraw, so the popup holds no pointer into the store state while copies are bought in a row.
 */
class BuyCardOfferPopupInitialisingData : public BasePopupInitialisingData {
public:
    Data::CardOfferState Offer;
    std::function<void()> OnClose;
    std::function<void(const Data::CardOfferState&)> OnBuy;
    std::vector<Data::BaseGirl> AllGirls;
    std::vector<Data::BaseTrend> AllTrends;
    GirlStateSource GirlState;
    TrendStateSource TrendState;
    /// The price of the next copy; none once the offer is gone (a new draw).
    std::function<std::optional<Data::BigInt>()> PriceOfNext;
    /// The event's soft-currency picture during an event; none keeps the martini icon.
    const Engine::Sprite* PriceIcon = nullptr;
};

/** The card, its price in the mode's soft currency, buy and close; it stays open after each copy. */
class BuyCardOfferPopup : public BasePopupView {
public:
    static constexpr std::string_view kCardPosition = "Content/CardPosition";
    static constexpr std::string_view kBuy = "Content/Buy";
    static constexpr std::string_view kPrice = "Content/Buy/Price";
    static constexpr std::string_view kPriceIcon = "Content/Buy/PriceIcon";
    static constexpr std::string_view kClose = "Content/Close";

    SceneButton* BuyButton() const;
    SceneButton* CloseButton() const;
    /// The card shown, or nullptr when its id names neither a girl nor a trend.
    Engine::Node* card() const;
    std::string priceText() const;

    void Setup(const BasePopupInitialisingData& data) override;
    /// The price of the next copy; the buy button is off once the offer is gone.
    void UpdatePrice();

private:
    std::function<std::optional<Data::BigInt>()> _priceOfNext;
};

namespace StorePaths {
inline constexpr const char* kBuyCardOffer = "Popups/BuyCardOffer";
}

/** Registers the card-offer popup (kind BuyCardOffer). */
void RegisterBuyCardOfferPopup(Engine::TemplateRegistry& templates, PrefabsManager& catalogue);

}  // namespace UI
