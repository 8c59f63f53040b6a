/** @file BuyCardOfferPopup.cpp The card-offer purchase popup. */
#include "store/views/BuyCardOfferPopup.h"

#include <algorithm>

#include "model/NumbersFormatter.h"
#include "platform/scene/Graphic.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "ui/kit/Box.h"
#include "ui/kit/Label.h"
#include "ui/popups/PopupFrame.h"
#include "ui/widgets/SceneButton.h"

namespace UI {

namespace {
constexpr Engine::Color kMartiniColor = Engine::Color::FromRgba32(0xE2559BFF);
}  // namespace

SceneButton* BuyCardOfferPopup::BuyButton() const { return Find<SceneButton>(kBuy); }
SceneButton* BuyCardOfferPopup::CloseButton() const { return Find<SceneButton>(kClose); }

// Destroyed children can still be listed, as Setup destroys the old card before it adds the new
// one, so the first live child is the card on show.
Engine::Node* BuyCardOfferPopup::card() const {
    Engine::Node* place = FindNode(kCardPosition);
    if (place == nullptr) return nullptr;
    for (const auto& child : place->children()) {
        if (!child->destroyed()) return child.get();
    }
    return nullptr;
}

std::string BuyCardOfferPopup::priceText() const {
    const Label* label = Find<Label>(kPrice);
    return label != nullptr ? label->text() : std::string();
}

void BuyCardOfferPopup::Setup(const BasePopupInitialisingData& data) {
    const auto* record = As<BuyCardOfferPopupInitialisingData>(data);
    // A record of another type leaves the popup as built, with no handlers bound.
    if (record == nullptr) return;
    _priceOfNext = record->PriceOfNext;
    // Without a picture the image keeps the plain martini colour given by PopupFactory.
    if (record->PriceIcon != nullptr) Get<Engine::Image>(kPriceIcon).sprite = record->PriceIcon;

    // The callback is copied into the handler, so a tap does not need the record, which is only
    // borrowed during Setup.
    Get<SceneButton>(kClose).SetOnClick([onClose = record->OnClose] {
        if (onClose) onClose();
    });
    // The popup stays open: each tap buys one more copy at the next price.
    Get<SceneButton>(kBuy).SetOnClick([this, onBuy = record->OnBuy, offer = record->Offer] {
        if (onBuy) onBuy(offer);
        // Must follow the purchase: `_priceOfNext` is asked again and then answers for the state
        // the purchase left behind.
        UpdatePrice();
    });

    Engine::Node& place = GetNode(kCardPosition);
    // Clears the card of an earlier Setup, so that the place holds one live card.
    for (const auto& child : place.children()) child->Destroy();
    Engine::TemplateRegistry& templates = node().scene().templates();
    const int id = record->Offer.CardId;
    // Trends are searched first, so an id found in both lists shows the trend. An id found in
    // neither leaves the place empty, while price and buttons still work.
    const auto trend = std::find_if(record->AllTrends.begin(), record->AllTrends.end(),
                                    [id](const Data::BaseTrend& t) { return t.id == id; });
    if (trend != record->AllTrends.end()) {
        auto& view = templates.Instantiate<TrendMiniCardView>(CardPaths::kTrendMiniCard, &place);
        Box(view.node()).Fill();
        view.Setup(*trend, record->TrendState, {});
    } else {
        const auto girl = std::find_if(record->AllGirls.begin(), record->AllGirls.end(),
                                       [id](const Data::BaseGirl& g) { return g.id == id; });
        if (girl != record->AllGirls.end()) {
            auto& view = templates.Instantiate<GirlCardView>(CardPaths::kGirlCard, &place);
            Box(view.node()).Fill();
            view.Setup(*girl, record->GirlState, record->AllTrends, {});
        }
    }
    UpdatePrice();
}

void BuyCardOfferPopup::UpdatePrice() {
    // A missing price function and a function that answers none are treated alike: the price text
    // is emptied and buying is switched off.
    const std::optional<Data::BigInt> price = _priceOfNext ? _priceOfNext() : std::nullopt;
    Get<Label>(kPrice).SetText(price ? Data::NumbersFormatter::Format(*price) : std::string());
    Get<SceneButton>(kBuy).SetInteractable(price.has_value());
}

namespace {

// The child names form the paths that the class constants look up, such as "Content/Buy/Price", so
// a name and its constant must change together. The view component is added last, once its nodes
// exist.
void PopupFactory(Engine::Node& root) {
    Box panel = PopupFrame(root, {800, 1000});
    panel.AddChild("Title").Top(90, 50, 40).Label("card_offer_title", Theme::kTitle);
    panel.AddChild("Close").At(Anchor::TopRight, {90, 90}, {20, 20}).Button("close_sign", ButtonStyle::Secondary);
    panel.AddChild("CardPosition").Fill({170, 280, 170, 180});
    Box buy = panel.AddChild("Buy").At(Anchor::Bottom, {480, Theme::kButtonHeight}, {0, 70});
    buy.Button("buy");
    buy.AddChild("PriceIcon").At(Anchor::Left, {56, 56}, {16, 0}).Image(kMartiniColor).preserveAspect = true;
    buy.AddChild("Price").At(Anchor::Right, {200, 80}, {30, 0}).Text("", Theme::kButtonText);
    root.AddComponent<BuyCardOfferPopup>();
}

}  // namespace

void RegisterBuyCardOfferPopup(Engine::TemplateRegistry& templates, PrefabsManager& catalogue) {
    catalogue.Register(templates, PopupType::BuyCardOffer, StorePaths::kBuyCardOffer, PopupFactory);
}

}  // namespace UI
