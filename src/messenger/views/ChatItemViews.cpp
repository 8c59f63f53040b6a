/** @file ChatItemViews.cpp Requirement views of item answers and the chat-reward and photo popups. */
#include "messenger/views/ChatItemViews.h"

#include <algorithm>
#include <string>

#include <fmt/format.h>

#include "model/state/MessengerState.h"
#include "model/store/DataManager.h"
#include "ui/cards/ChatItemCards.h"
#include "ui/cards/RewardCards.h"
#include "platform/scene/Graphic.h"
#include "ui/bundles/ResourcesManager.h"
#include "ui/kit/Label.h"
#include "ui/kit/Theme.h"

namespace UI {

namespace {

// The handler holds its own copy of the callback, so it stays callable after the popup data it
// came from is gone. The emptiness test runs at each click, because calling an empty std::function
// throws; a button bound to an empty callback simply does nothing.
void Bind(SceneButton& button, const std::function<void()>& callback) {
    button.SetOnClick([callback] {
        if (callback) callback();
    });
}

// An empty path yields nullptr without asking the resource manager for anything, so the caller's
// image gets no sprite.
const Engine::Sprite* Icon(const std::string& path) {
    return path.empty() ? nullptr : Services::ResourcesManager::Load<Engine::Sprite>(path);
}

// Common leaves the switch and shares the final return with any value outside the listed cases.
// Without a default label, compilers that check enum switches can report a newly added rareness.
Engine::Color RarenessColor(Data::Rareness rareness) {
    switch (rareness) {
        case Data::Rareness::Rare: return Theme::kSecondary;
        case Data::Rareness::Epic: return Theme::kPanelHeader;
        case Data::Rareness::Common: break;
    }
    return Theme::kAccent;
}

}  // namespace

// Gives the raw ratio, not capped at 1: 3 owned of 4 needed gives 0.75, 6 of 4 gives 1.5. A need
// of zero or less counts as fulfilled, which also avoids the division by zero, and a negative
// owned count is taken as 0.
float ItemProgress(int owned, int needed) {
    if (needed <= 0) return 1.0F;
    return static_cast<float>(std::max(owned, 0)) / static_cast<float>(needed);
}

Label& ItemView::ProgressTitle() const { return Get<Label>(kProgressTitle); }
Engine::Image& ItemView::ProgressBar() const { return Get<Engine::Image>(kProgressBar); }

void ItemView::Setup(const Data::ChatItem& item, const Data::ItemRequirement& itemRequirement,
                     const Data::MessengerState& messengerState) {
    if (auto* image = Find<Engine::Image>(kItemImage)) image->sprite = Icon(item.Icon);
    // Equipment has no entry for an item the player never received, so a failed search means zero
    // owned. If an id occurred twice, the first entry alone would count.
    const auto entry = std::find_if(messengerState.Equipment.begin(), messengerState.Equipment.end(),
                                    [&](const Data::ItemState& state) { return state.ItemId == item.Id; });
    const int owned = entry == messengerState.Equipment.end() ? 0 : entry->Amount;
    // The text shows the real numbers even past the goal: 6 owned of 4 needed reads "6/4" while
    // the bar below is just full.
    ProgressTitle().SetText(fmt::format("{0}/{1}", owned, itemRequirement.Amount));
    // The unclamped ratio is kept in the field; the limit to 0..1 applies to the bar's fill alone.
    _progress = ItemProgress(owned, itemRequirement.Amount);
    ProgressBar().fillAmount = std::clamp(_progress, 0.0F, 1.0F);
    // The tint goes to an image on the view's own node, not on a named child, and is skipped when
    // that node has none.
    if (auto* background = node().GetComponent<Engine::Image>()) background->color = RarenessColor(item.Rareness);
}

Label& ItemViewMini::NumberOfItemsTitle() const { return Get<Label>(kNumberOfItemsTitle); }

void ItemViewMini::Setup(const Data::ChatItem& item, int numberOfItems) {
    if (auto* icon = Find<Engine::Image>(kIcon)) icon->sprite = Icon(item.Icon);
    NumberOfItemsTitle().SetText(std::to_string(numberOfItems));
}

// The base setup runs first and applies even when the data is not this popup's record; in that
// case the method stops before binding either button.
void DoubleChatRewardsPopup::Setup(const BasePopupInitialisingData& data) {
    BasePopupView::Setup(data);
    const auto* record = As<DoubleChatRewardsPopupInitialisingData>(data);
    if (record == nullptr) return;
    Bind(collectButton(), record->OnCollect);
    Bind(doubleButton(), record->OnDouble);
}

void SensitiveContentPopup::Setup(const BasePopupInitialisingData& data) {
    BasePopupView::Setup(data);
    const auto* record = As<SensitiveContentPopupInitialisingData>(data);
    if (record == nullptr) return;
    Bind(acceptButton(), record->onAccept);
    Bind(closeButton(), record->onClose);
}

// ---------------------------------------------------------------- ItemsListPopup

ItemsListPopupInitialisingData::ItemsListPopupInitialisingData(const Data::MessengerState& messengerState,
                                                               std::vector<Data::ChatItem> allChatItems,
                                                               std::function<void()> onClose)
    : Equipment(messengerState.Equipment), AllChatItems(std::move(allChatItems)), OnClose(std::move(onClose)) {}

// Joins the equipment entries with the catalogue by item id, making one card per match in
// equipment order. The amount is passed on as stored, so an entry with amount 0 still gets a card.
void ItemsListPopup::Setup(const BasePopupInitialisingData& data) {
    BasePopupView::Setup(data);
    const auto* record = As<ItemsListPopupInitialisingData>(data);
    if (record == nullptr) return;
    Bind(CloseButton(), record->OnClose);
    Engine::Node& layout = GetNode(kLayout);
    for (const Data::ItemState& entry : record->Equipment) {
        const auto item = std::find_if(record->AllChatItems.begin(), record->AllChatItems.end(),
                                       [&](const Data::ChatItem& i) { return i.Id == entry.ItemId; });
        if (item == record->AllChatItems.end()) continue;  // not in the catalogue: nothing to show
        auto& card = GetObject(ComponentTemplate<ChatItemCard>{CardPaths::kChatItemCard}, &layout);
        card.rectTransform().sizeDelta = {300, 380};
        card.Setup(*item, entry.Amount);
    }
}

// ---------------------------------------------------------------- RewardsFromChatPopup

void RewardsFromChatPopup::Setup(const BasePopupInitialisingData& data) {
    BasePopupView::Setup(data);
    const auto* record = As<RewardsFromChatPopupData>(data);
    if (record == nullptr) return;
    Engine::Node& container = GetNode(kRewardsContainer);
    // The record must carry a content store: the pointer is dereferenced here without a check,
    // even when the reward list is empty.
    const Data::DataManager& content = *record->DataManager;
    // Takes the base component so that one helper serves the different card types.
    auto place = [&](Engine::Component& card) {
        card.rectTransform().sizeDelta = {220, 220};
        // Moving each card to the end keeps the display in reward order, wherever GetObject put
        // the node among the container's children.
        card.node().SetAsLastSibling();
    };
    for (const auto& [reward, count] : record->Rewards) {
        switch (reward.ObjectType) {
            case Data::ObjectType::Girl:
                // An id the content store does not know gives no card, and the loop goes on with
                // the next reward. Trends and chat items are handled the same way.
                if (const Data::BaseGirl* girl = content.Girl(reward.ObjectId)) {
                    auto& card = GetObject(ComponentTemplate<GirlCardMini>{CardPaths::kGirlCardMini}, &container);
                    place(card);
                    card.Setup(*girl, count);
                }
                break;
            case Data::ObjectType::Trend:
                if (const Data::BaseTrend* trend = content.Trend(reward.ObjectId)) {
                    auto& card = GetObject(ComponentTemplate<TrendCardMini>{CardPaths::kTrendCardMini}, &container);
                    place(card);
                    card.Setup(*trend, count);
                }
                break;
            case Data::ObjectType::Dollars:
            case Data::ObjectType::Martini:
            case Data::ObjectType::HardCurrency: {
                // The last branch can mean hard currency only because the three case labels above
                // let nothing else in. A further currency label needs its own branch here, or it
                // would be shown as hard currency.
                const auto currency = reward.ObjectType == Data::ObjectType::Dollars  ? Data::CurrencyType::dollars
                                      : reward.ObjectType == Data::ObjectType::Martini ? Data::CurrencyType::martini
                                                                                        : Data::CurrencyType::hard;
                auto& card = GetObject(ComponentTemplate<ResourceCardMini>{CardPaths::kResourceCardMini}, &container);
                place(card);
                card.Setup(currency, count);
                break;
            }
            case Data::ObjectType::ChatItem:
                if (const Data::ChatItem* item = content.ChatItem(reward.ObjectId)) {
                    auto& card =
                        GetObject(ComponentTemplate<ChatItemCardMini>{CardPaths::kChatItemCardMini}, &container);
                    place(card);
                    card.Setup(*item, count);
                }
                break;
            case Data::ObjectType::Energy: {
                auto& card = GetObject(ComponentTemplate<EnergyCardMini>{CardPaths::kEnergyCardMini}, &container);
                place(card);
                card.Setup(count);
                break;
            }
            default:
                break;  // chests, slots, boosters and time skips have no card here
        }
    }
    Bind(closeButton(), record->OnClose);
    Bind(doubleButton(), record->OnDouble);
}

// Returns the active children in sibling order and leaves out inactive ones. The pointers are
// borrowed from the container, so they must not be used after their nodes are destroyed.
std::vector<Engine::Node*> RewardsFromChatPopup::Cards() const {
    std::vector<Engine::Node*> cards;
    for (const auto& child : GetNode(kRewardsContainer).children()) {
        if (child->activeSelf()) cards.push_back(child.get());
    }
    return cards;
}

// ---------------------------------------------------------------- BuyPhotoSlotsPopup

void BuyPhotoSlotsPopup::Setup(const BasePopupInitialisingData& data) {
    BasePopupView::Setup(data);
    const auto* record = As<BuyPhotoSlotsPopupInitialisingData>(data);
    if (record == nullptr) return;
    Bind(CloseButton(), record->OnClose);
    Engine::Node& layout = GetNode(kLayout);
    for (const Data::MemorySlotsOffer& offer : record->ChatSettings.MemorySlotsOffers) {
        auto& card = GetObject(ComponentTemplate<MemorySlotsOfferCard>{CardPaths::kMemorySlotsOfferCard}, &layout);
        // The offer is captured by value because the loop variable refers into the record, which
        // the card's handler may outlive. The callback is copied for the same reason and tested at
        // the tap. StateManager must be set whenever there is at least one offer, since it is
        // dereferenced for each card.
        card.Setup(offer, [onBuy = record->OnByEnergy, offer] { if (onBuy) onBuy(offer); }, *record->StateManager);
    }
}

// Applies the same active-only filter to the offer layout, so the order follows the offers as long
// as the cards were appended in turn.
std::vector<Engine::Node*> BuyPhotoSlotsPopup::Cards() const {
    std::vector<Engine::Node*> cards;
    for (const auto& child : GetNode(kLayout).children()) {
        if (child->activeSelf()) cards.push_back(child.get());
    }
    return cards;
}

}  // namespace UI
