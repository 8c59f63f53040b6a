// Cards of a chat item (full and mini) and of a number of memory slots.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "model/BigInt.h"
#include "model/content/Chat.h"
#include "model/content/ChatSettings.h"
#include "platform/scene/Graphic.h"
#include "platform/scene/Templates.h"
#include "ui/cards/RewardCards.h"
#include "ui/kit/View.h"

namespace Managers {
class StateManager;
}

namespace UI {

class Label;
class SceneButton;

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

/// A pack of memory slots for sale: icon, slots, and a buy button with its price or an advert button with its
/// cooldown (refreshed every frame from the advert cache of the messenger state).
class MemorySlotsOfferCard : public View {
public:
    static constexpr std::string_view kIcon = "Icon";
    static constexpr std::string_view kPrice = "Price";
    static constexpr std::string_view kPriceTitle = "Price/PriceTitle";
    static constexpr std::string_view kCountTitle = "CountTitle";
    static constexpr std::string_view kBuyButton = "BuyButton";
    static constexpr std::string_view kViewAdButton = "ViewAdButton";
    static constexpr std::string_view kCooldownTitle = "CooldownTitle";

    /// `stateManager` must outlive the card. Both buttons run `onBuy`: the caller decides how it is paid.
    void Setup(const Data::MemorySlotsOffer& offer, std::function<void()> onBuy, Managers::StateManager& stateManager);
    SceneButton& BuyButton() const;
    SceneButton& ViewAdButton() const;
    Label& CooldownTitle() const;
    const Data::MemorySlotsOffer& offer() const { return _offer; }

protected:
    void Update() override;

private:
    Data::MemorySlotsOffer _offer;
    Managers::StateManager* _stateManager = nullptr;
};

/// "2h 5m " from one hour on, else "4m 30s ": each part a number followed by its short unit and a blank,
/// left out when 0.
std::string OfferCooldownText(int64_t secondsLeft);

namespace CardFactories {
void MemorySlotsOfferCard(Engine::Node& root);
void ChatItemCard(Engine::Node& root);
void ChatItemCardMini(Engine::Node& root);
void PhotoSlotCard(Engine::Node& root);
}  // namespace CardFactories

namespace CardPaths {
inline constexpr const char* kChatItemCard = "Cards/ChatItemCard";
inline constexpr const char* kChatItemCardMini = "Cards/ChatItemCardMini";
inline constexpr const char* kPhotoSlotCard = "Cards/PhotoSlotCard";
inline constexpr const char* kMemorySlotsOfferCard = "Cards/MemorySlotsOfferCard";
}  // namespace CardPaths

/// Registers the chat-item and memory-slot card templates.
void RegisterChatItemCards(Engine::TemplateRegistry& templates);

}  // namespace UI
