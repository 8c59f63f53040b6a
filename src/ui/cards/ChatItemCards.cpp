// Chat-item and memory-slot cards and their templates.
#include "ui/cards/ChatItemCards.h"

#include <string>

#include "ui/bundles/ResourcesManager.h"
#include "ui/kit/Box.h"
#include "ui/kit/Label.h"

namespace UI {

namespace {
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
    if (Engine::Node* frame = counter.node().parent()) frame->SetActive(true);
    counter.SetText(std::to_string(count));
}

namespace CardFactories {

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
}

}  // namespace UI
