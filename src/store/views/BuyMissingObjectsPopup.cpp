/** @file BuyMissingObjectsPopup.cpp The missing-objects purchase popup. */
#include "store/views/BuyMissingObjectsPopup.h"

#include <algorithm>

#include "model/NumbersFormatter.h"
#include "model/store/DataManager.h"
#include "platform/scene/Layout.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "ui/cards/ChatItemCards.h"
#include "ui/cards/RewardCards.h"
#include "ui/kit/Box.h"
#include "ui/kit/Label.h"
#include "ui/popups/PopupFrame.h"
#include "ui/widgets/SceneButton.h"

namespace UI {

// The lists, the price and the callbacks are taken by value and moved in, so the record owns them.
// The two managers are kept as plain pointers and must outlive the record's use.
BuyMissingObjectsPopupInitialisingData::BuyMissingObjectsPopupInitialisingData(
    std::vector<std::pair<int, Data::BigInt>> objectsIds,
    std::vector<std::pair<Data::CurrencyType, Data::BigInt>> resources, Data::BigInt price,
    std::vector<Data::BaseGirl> allGirls, std::vector<Data::BaseTrend> allTrends, const Data::DataManager* dataManager,
    Managers::StateManager* stateManager, std::function<void()> onClose, std::function<void()> onBuy)
    : ObjectsIds(std::move(objectsIds)),
      Resources(std::move(resources)),
      Price(std::move(price)),
      AllGirls(std::move(allGirls)),
      AllTrends(std::move(allTrends)),
      DataManager(dataManager),
      StateManager(stateManager),
      OnClose(std::move(onClose)),
      OnBuy(std::move(onBuy)) {}

SceneButton* BuyMissingObjectsPopup::BuyButton() const { return Find<SceneButton>(kBuy); }
SceneButton* BuyMissingObjectsPopup::CloseButton() const { return Find<SceneButton>(kClose); }

std::vector<Engine::Node*> BuyMissingObjectsPopup::cards() const {
    std::vector<Engine::Node*> found;
    if (Engine::Node* parent = FindNode(kCards)) {
        for (const auto& child : parent->children()) {
            // Setup destroys old cards without removing them from the list itself, so the dead
            // ones are filtered out here.
            if (!child->destroyed()) found.push_back(child.get());
        }
    }
    return found;
}

void BuyMissingObjectsPopup::Setup(const BasePopupInitialisingData& data) {
    const auto* record = As<BuyMissingObjectsPopupInitialisingData>(data);
    if (record == nullptr) return;
    // Neither handler dismisses the popup; closing it is left to the callbacks. Each is copied
    // into its handler, so a tap does not depend on the record still existing.
    Get<SceneButton>(kClose).SetOnClick([onClose = record->OnClose] {
        if (onClose) onClose();
    });
    Get<SceneButton>(kBuy).SetOnClick([onBuy = record->OnBuy] {
        if (onBuy) onBuy();
    });
    // The price is written once, from the record, and is not worked out from the cards below. An
    // object that gets no card therefore does not change the total shown.
    Get<Label>(kPrice).SetText(Data::NumbersFormatter::Format(record->Price));

    Engine::Node& parent = GetNode(kCards);
    // Cards of an earlier Setup go first, otherwise the new ones would be added behind them.
    for (const auto& child : parent.children()) child->Destroy();
    Engine::TemplateRegistry& templates = node().scene().templates();
    // An id carries no kind, so it is looked up as a trend, then as a girl, then as a chat item,
    // and the first match wins. An id that matches none adds no card.
    for (const auto& [id, count] : record->ObjectsIds) {
        // The init-capture `id = id` is needed because C++17 does not let a lambda capture a
        // structured binding by its plain name.
        const auto trend = std::find_if(record->AllTrends.begin(), record->AllTrends.end(),
                                        [id = id](const Data::BaseTrend& t) { return t.id == id; });
        if (trend != record->AllTrends.end()) {
            templates.Instantiate<TrendCardMini>(CardPaths::kTrendCardMini, &parent).Setup(*trend, count);
            continue;
        }
        const auto girl = std::find_if(record->AllGirls.begin(), record->AllGirls.end(),
                                       [id = id](const Data::BaseGirl& g) { return g.id == id; });
        if (girl != record->AllGirls.end()) {
            templates.Instantiate<GirlCardMini>(CardPaths::kGirlCardMini, &parent).Setup(*girl, count);
            continue;
        }
        // Only chat items need the data manager. Without it, girls and trends still appear, as
        // their definitions come with the record.
        const Data::ChatItem* item = record->DataManager != nullptr ? record->DataManager->ChatItem(id) : nullptr;
        if (item != nullptr) {
            templates.Instantiate<ChatItemCardMini>(CardPaths::kChatItemCardMini, &parent).Setup(*item, count);
        }
    }
    // Currencies come after all objects, which fixes the order that cards() reports.
    for (const auto& [currency, amount] : record->Resources) {
        templates.Instantiate<ResourceCardMini>(CardPaths::kResourceCardMini, &parent).Setup(currency, amount);
    }
}

namespace {

void PopupFactory(Engine::Node& root) {
    Box panel = PopupFrame(root, {900, 900});
    panel.AddChild("Title").Top(90, 50, 40).Label("missing_objects_title", Theme::kTitle);
    panel.AddChild("Close").At(Anchor::TopRight, {90, 90}, {20, 20}).Button("close_sign", ButtonStyle::Secondary);
    panel.AddChild("Message").Top(70, 160, 60).Label("missing_objects_message");
    Box cards = panel.AddChild("Cards").Fill({60, 280, 60, 260});
    // The row only places the cards: with expanding and size control off, each keeps the size of
    // its own template, 20 apart and centred.
    auto& row = cards.Add<Engine::HorizontalLayoutGroup>();
    row.spacing = 20;
    row.childAlignment = Engine::TextAnchor::MiddleCenter;
    row.childForceExpandWidth = false;
    row.childForceExpandHeight = false;
    row.childControlWidth = false;
    row.childControlHeight = false;
    Box buy = panel.AddChild("Buy").At(Anchor::Bottom, {520, Theme::kButtonHeight}, {0, 70});
    buy.Button("buy");
    buy.AddChild("Price").At(Anchor::Right, {200, 80}, {30, 0}).Text("", Theme::kButtonText);
    // Added after the children, whose names must match the path constants of the class,
    // "Content/Cards" for instance.
    root.AddComponent<BuyMissingObjectsPopup>();
}

}  // namespace

void RegisterBuyMissingObjectsPopup(Engine::TemplateRegistry& templates, PrefabsManager& catalogue) {
    catalogue.Register(templates, PopupType::BuyMissingObjects, StorePaths::kBuyMissingObjects, PopupFactory);
}

}  // namespace UI
