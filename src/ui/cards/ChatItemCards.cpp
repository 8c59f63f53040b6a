// Chat-item and memory-slot cards and their templates.
#include "ui/cards/ChatItemCards.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "model/DateTime.h"
#include "model/service/StateManager.h"
#include "model/state/MessengerState.h"
#include "ui/bundles/ResourcesManager.h"
#include "ui/kit/Box.h"
#include "ui/kit/Label.h"
#include "ui/localization/LocalizationManager.h"
#include "ui/widgets/SceneButton.h"

namespace UI {

namespace {
// Fills chat-item and memory-slot cards from content data, and builds the node trees those cards
// expect. A factory lays out named children and attaches the card component; Setup then finds the
// children by the same names and writes icons, texts and backs into them. The offer card also
// keeps its offer and the state manager, from which Update works out the advert cooldown again on
// each call. Renaming a child in a factory therefore means changing the matching path constant
// too.
const Engine::Sprite* ByRareness(Data::Rareness rareness, const Engine::Sprite* common, const Engine::Sprite* rare,
                                 const Engine::Sprite* epic) {
    switch (rareness) {
        case Data::Rareness::Common: return common;
        case Data::Rareness::Rare: return rare;
        case Data::Rareness::Epic: return epic;
    }
    return nullptr;
}

std::string_view RarenessKey(Data::Rareness rareness) {
    switch (rareness) {
        case Data::Rareness::Common: return "rareness_common";
        case Data::Rareness::Rare: return "rareness_rare";
        case Data::Rareness::Epic: return "rareness_epic";
    }
    // A value outside the three cases gives an empty key, which makes Setup leave the subtitle as
    // it was.
    return {};
}
}  // namespace

void ChatItemCard::Setup(const Data::ChatItem& chatItem, int count) {
    if (auto* icon = Find<Engine::Image>(kIcon)) {
        icon->sprite = Services::ResourcesManager::Load<Engine::Sprite>(chatItem.Icon);
    }
    Get<Label>(kTitle).SetKey(chatItem.Name);
    Get<Label>(kCounterTitle).SetText(std::to_string(count));
    const Engine::Sprite* back =
        ByRareness(chatItem.Rareness, CommonCardSprite, RareCardSprite, EpicCardSprite);
    // The back belongs to the card's root node. When no sprite is set for this rareness, the image
    // keeps the one it has.
    if (auto* image = node().GetComponent<Engine::Image>(); image != nullptr && back != nullptr) {
        image->sprite = back;
    }
    const std::string_view key = RarenessKey(chatItem.Rareness);
    if (!key.empty()) Get<Label>(kSubtitle).SetKey(std::string(key));
}

void ChatItemCardMini::Setup(const Data::ChatItem& item, const Data::BigInt& count) {
    SetIcon(Services::ResourcesManager::Load<Engine::Sprite>(item.Icon));
    ShowCountFrameRule(count);
    const Engine::Sprite* back = ByRareness(item.Rareness, commonBg, rareBg, epicBg);
    if (auto* bg = Find<Engine::Image>(kCardBg); bg != nullptr && back != nullptr) bg->sprite = back;
}

void PhotoSlotCard::Setup(int count) {
    Label& counter = Get<Label>(kCounterTitle);
    // The label sits inside the counter frame, so the frame has to be active for the number to
    // show, even for a count of 0.
    if (Engine::Node* frame = counter.node().parent()) frame->SetActive(true);
    counter.SetText(std::to_string(count));
}

std::string OfferCooldownText(int64_t secondsLeft) {
    auto part = [](int64_t number, const char* key) {
        // Zero and negative numbers vanish together with their unit, so 7200 seconds give only the
        // hours part and 0 seconds give an empty text.
        if (number <= 0) return std::string();
        return std::to_string(number) + Services::LocalizationManager::instance().Get(key) + " ";
    };
    const int64_t hours = secondsLeft / 3600;
    // From one hour on the seconds are dropped: 7530 seconds are 2 hours and 125 minutes in total,
    // and 125 % 60 leaves 5 minutes.
    if (hours > 0) return part(hours, "hours_short") + part(secondsLeft / 60 % 60, "minutes_short");
    return part(secondsLeft / 60, "minutes_short") + part(secondsLeft % 60, "seconds_short");
}

SceneButton& MemorySlotsOfferCard::BuyButton() const { return Get<SceneButton>(kBuyButton); }
SceneButton& MemorySlotsOfferCard::ViewAdButton() const { return Get<SceneButton>(kViewAdButton); }
Label& MemorySlotsOfferCard::CooldownTitle() const { return Get<Label>(kCooldownTitle); }

void MemorySlotsOfferCard::Setup(const Data::MemorySlotsOffer& offer, std::function<void()> onBuy,
                                 Managers::StateManager& stateManager) {
    // Update needs the offer and the manager long after this call, so the offer is copied; the
    // manager is only pointed to.
    _offer = offer;
    _stateManager = &stateManager;
    if (auto* icon = Find<Engine::Image>(kIcon)) {
        icon->sprite = offer.Icon.empty() ? nullptr : Services::ResourcesManager::Load<Engine::Sprite>(offer.Icon);
    }
    Get<Label>(kPriceTitle).SetText(std::to_string(offer.Price));
    Get<Label>(kCountTitle).SetText(std::to_string(offer.SlotsCount));
    auto bind = [onBuy](SceneButton& button) {
        button.SetOnClick([onBuy] {
            // Each button holds its own copy of the callback. Calling an empty std::function would
            // throw, hence the test at click time.
            if (onBuy) onBuy();
        });
    };
    bind(BuyButton());
    bind(ViewAdButton());
    // The template puts both buttons in the same place, so exactly one of them may be active; the
    // price goes with the buy button.
    ViewAdButton().node().SetActive(offer.IsForAd);
    GetNode(kPrice).SetActive(!offer.IsForAd);
    BuyButton().node().SetActive(!offer.IsForAd);
    // Draws the cooldown at once, so the card does not first appear with the template's state.
    Update();
}

void MemorySlotsOfferCard::Update() {
    // The pointer is null until Setup has run, and Update may be called before that.
    if (_stateManager == nullptr || !_stateManager->IsBound()) return;
    const Data::MessengerState* messenger = _stateManager->MessengerState();
    int64_t left = 0;
    if (messenger != nullptr && messenger->MemoryAdsCache) {
        for (const auto& entry : *messenger->MemoryAdsCache) {
            // Purchases are matched to the offer by slot count alone. The first match decides,
            // even when its cooldown has already run out.
            if (entry.OfferCount != _offer.SlotsCount) continue;
            const double passed = Data::TotalSeconds(Data::DateTime::Now() - entry.OfferBoughtDate);
            // The clamp covers a purchase date ahead of the clock, which would otherwise give more
            // than the full cooldown. With a cooldown of 600 and 30.5 seconds passed, 569.5 is cut
            // to 569; in the last second the cut gives 0 and the button opens.
            if (passed < _offer.Cooldown) left = static_cast<int64_t>(_offer.Cooldown - std::max(passed, 0.0));
            break;
        }
    }
    const bool cooling = left > 0;
    CooldownTitle().node().SetActive(cooling);
    ViewAdButton().SetInteractable(!cooling);
    if (cooling) {
        std::string text = OfferCooldownText(left);
        // The text changes once a second at most below an hour, so the label is left alone while
        // it is the same.
        if (CooldownTitle().text() != text) CooldownTitle().SetText(std::move(text));
    }
}

namespace CardFactories {

void MemorySlotsOfferCard(Engine::Node& root) {
    Box box(root);
    box.rect().sizeDelta = {800, 200};
    box.Panel(Theme::kAccent);
    box.AddChild("Icon").At(Anchor::Left, {160, 160}, {20, 0}).Image();
    constexpr TextStyle kCount{48, true, Theme::kText, Engine::TextAnchor::MiddleCenter};
    constexpr TextStyle kSmall{32, false, Theme::kText, Engine::TextAnchor::MiddleCenter};
    box.AddChild("CountTitle").At(Anchor::Left, {200, 80}, {200, 0}).Text("0", kCount);
    Box price = box.AddChild("Price").At(Anchor::Right, {260, 60}, {30, 50});
    price.AddChild("PriceTitle").Fill().Text("0", kSmall);
    box.AddChild("BuyButton").At(Anchor::BottomRight, {260, 90}, {30, 20}).Button("buy_slots_buy");
    box.AddChild("ViewAdButton").At(Anchor::BottomRight, {260, 90}, {30, 20}).Button("buy_energy_watch_ad");
    box.AddChild("CooldownTitle").At(Anchor::TopRight, {260, 60}, {30, 20}).Text("", kSmall);
    // The UI:: prefix is required: inside CardFactories the plain name means this function, which
    // hides the class.
    root.AddComponent<UI::MemorySlotsOfferCard>();
}

void ChatItemCard(Engine::Node& root) {
    Box card(root);
    card.Panel();
    card.AddChild("Title").Top(70, 20, 20).Label("", Theme::kTitle);
    card.AddChild("Subtitle").Top(50, 90, 20).Label("", Theme::kCaption);
    card.AddChild("Icon").Center({240, 240}, {0, -10}).Image();
    Box counter = card.AddChild("Counter").Bottom(90, 20, 40);
    counter.Panel(Theme::kPanelHeader);
    counter.AddChild("Count").Fill().Text("", Theme::kOnDark);
    root.AddComponent<UI::ChatItemCard>();
}

void ChatItemCardMini(Engine::Node& root) {
    Box card(root);
    card.AddChild("CardBg").Fill().Image();
    card.AddChild("Image").Fill(10).Image();
    Box frame = card.AddChild("CountFrame").Bottom(50, 5, 5);
    frame.AddChild("Count").Fill().Text("", Theme::kCaption);
    root.AddComponent<UI::ChatItemCardMini>();
}

void PhotoSlotCard(Engine::Node& root) {
    Box card(root);
    card.Panel();
    card.AddChild("Icon").Center({240, 240}, {0, 40}).Image();
    card.AddChild("Title").Top(70, 20, 20).Label("memory_slots", Theme::kTitle);
    Box counter = card.AddChild("Counter").Bottom(90, 20, 40);
    counter.Panel(Theme::kPanelHeader);
    counter.AddChild("Count").Fill().Text("", Theme::kOnDark);
    root.AddComponent<UI::PhotoSlotCard>();
}

}  // namespace CardFactories

void RegisterChatItemCards(Engine::TemplateRegistry& templates) {
    templates.Register(CardPaths::kChatItemCard, CardFactories::ChatItemCard);
    templates.Register(CardPaths::kChatItemCardMini, CardFactories::ChatItemCardMini);
    templates.Register(CardPaths::kPhotoSlotCard, CardFactories::PhotoSlotCard);
    templates.Register(CardPaths::kMemorySlotsOfferCard, CardFactories::MemorySlotsOfferCard);
}

}  // namespace UI
