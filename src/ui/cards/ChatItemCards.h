// Cards of a chat item (full and mini) and of a number of memory slots.
#pragma once

#include <string_view>

#include "model/BigInt.h"
#include "model/content/Chat.h"
#include "platform/scene/Graphic.h"
#include "platform/scene/Templates.h"
#include "ui/cards/RewardCards.h"
#include "ui/kit/View.h"

namespace UI {

/// A full chat-item card: icon, name, rareness text and back, and a count.
class ChatItemCard : public View {
public:
    static constexpr std::string_view kIcon = "Icon";
    static constexpr std::string_view kTitle = "Title";
    static constexpr std::string_view kSubtitle = "Subtitle";
    static constexpr std::string_view kCounter = "Counter";
    static constexpr std::string_view kCounterTitle = "Counter/Count";

    const Engine::Sprite* CommonCardSprite = nullptr;
    const Engine::Sprite* RareCardSprite = nullptr;
    const Engine::Sprite* EpicCardSprite = nullptr;

    void Setup(const Data::ChatItem& chatItem, int count);
};

/// A chat item in a row of rewards; the count frame follows the frame rule of the mini cards.
class ChatItemCardMini : public MiniCard {
public:
    static constexpr std::string_view kCardBg = "CardBg";
    const Engine::Sprite* commonBg = nullptr;
    const Engine::Sprite* rareBg = nullptr;
    const Engine::Sprite* epicBg = nullptr;
    void Setup(const Data::ChatItem& item, const Data::BigInt& count);
};

/// A number of memory slots of the photo album.
class PhotoSlotCard : public View {
public:
    static constexpr std::string_view kCounterTitle = "Counter/Count";
    void Setup(int count);
};

namespace CardFactories {
void ChatItemCard(Engine::Node& root);
void ChatItemCardMini(Engine::Node& root);
void PhotoSlotCard(Engine::Node& root);
}  // namespace CardFactories

namespace CardPaths {
inline constexpr const char* kChatItemCard = "Cards/ChatItemCard";
inline constexpr const char* kChatItemCardMini = "Cards/ChatItemCardMini";
inline constexpr const char* kPhotoSlotCard = "Cards/PhotoSlotCard";
}  // namespace CardPaths

/// Registers the chat-item and memory-slot card templates.
void RegisterChatItemCards(Engine::TemplateRegistry& templates);

}  // namespace UI
