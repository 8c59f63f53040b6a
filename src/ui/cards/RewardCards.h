// Cards of one reward that is not a collection card: large ones that stand alone in a popup, mini ones for
// rows of rewards, and the memory-slot counter of the photo album.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "model/BigInt.h"
#include "model/content/BaseGirl.h"
#include "model/content/BaseTrend.h"
#include "model/content/Chest.h"
#include "model/content/Enums.h"
#include "model/content/Reward.h"
#include "platform/scene/Graphic.h"
#include "platform/scene/Templates.h"
#include "ui/kit/View.h"

namespace Data {
class DataManager;
}
namespace Managers {
class StateManager;
}

namespace UI {

class Label;

/// A count for a 32-bit field: negative counts show 0 and counts past the type's range its maximum.
int32_t ClampToInt32(const Data::BigInt& count);

/// "1h 30m", "1m 30s", "45s" with the localised unit texts; empty for 0 or less.
std::string ShortDuration(int seconds);

/// A large currency card: icon and title by currency, the amount in a count frame or a plain bottom counter.
class CurrencyCard : public View {
public:
    static constexpr std::string_view kIcon = "Icon";
    static constexpr std::string_view kTitle = "Title";
    static constexpr std::string_view kCountFrame = "CountFrame";
    static constexpr std::string_view kCountTitle = "CountFrame/Count";
    static constexpr std::string_view kBottomFrame = "BottomFrame";
    static constexpr std::string_view kBottomCounter = "BottomFrame/Count";

    const Engine::Sprite* dollarsImage = nullptr;
    const Engine::Sprite* martiniesImage = nullptr;
    const Engine::Sprite* gemsImage = nullptr;

    void Setup(Data::CurrencyType type, const Data::BigInt& count);
    void Setup(Data::CurrencyType type);
    /// Re-labels the card with an event's currency picture and name key.
    void Set(const Engine::Sprite* iconSprite, const std::string& titleText);
    void SetCounterHidden(bool isHidden);
    void SetBottomCounter2(int value);
};

/// A large energy card.
class EnergyCard : public View {
public:
    static constexpr std::string_view kCountFrame = "CountFrame";
    static constexpr std::string_view kCountTitle = "CountFrame/Count";
    static constexpr std::string_view kBottomFrame = "BottomFrame";
    static constexpr std::string_view kBottomCounter = "BottomFrame/Count";

    void Setup(const Data::BigInt& count);
    void SetBottomCounter2(int value);
};

/// A large income-booster card: multiplier, duration, and how many the player has.
class BoosterCard : public View {
public:
    static constexpr std::string_view kDuration = "Duration";
    static constexpr std::string_view kIcon = "Icon";
    static constexpr std::string_view kMultiply = "Multiply";
    static constexpr std::string_view kCounterFrame = "CounterFrame";
    static constexpr std::string_view kCounter = "CounterFrame/Count";
    static constexpr std::string_view kYouHave = "YouHave";

    const Engine::Sprite* defaultIcon = nullptr;

    void Setup(const Data::Reward& reward, int count, const Data::DataManager& dataManager,
               Managers::StateManager& stateManager, bool dontCheckEvent);
};

/// A large time-skip card; durations other than one hour, four hours and one day have no title.
class SkipTimeCard : public View {
public:
    static constexpr std::string_view kDuration = "Duration";
    static constexpr std::string_view kIcon = "Icon";
    static constexpr std::string_view kCounterFrame = "CounterFrame";
    static constexpr std::string_view kCounter = "CounterFrame/Count";

    /// The title key of a duration in seconds, or empty.
    static std::string_view TitleKey(int seconds);
    void Setup(const Data::Reward& reward, int count);
};

/// The memory-slot counter of the photo album; the album popup fills it.
class SlotsCountContainer : public View {
public:
    static constexpr std::string_view kBuySlots = "BuySlots";
    static constexpr std::string_view kTitle = "Title";
    static constexpr std::string_view kProgress = "Progress";
    /// "<counter> owned/slots" and the bar at that fraction (full for no slots, owned clamped to slots).
    void Show(int photosOwned, int slots);
};

/// The common parts of the mini cards: an icon and a count.
class MiniCard : public View {
public:
    static constexpr std::string_view kImage = "Image";
    static constexpr std::string_view kCountFrame = "CountFrame";
    static constexpr std::string_view kCountTitle = "CountFrame/Count";

    const Engine::Sprite* defaultIcon = nullptr;

protected:
    void SetIcon(const Engine::Sprite* sprite);
    /// Writes the count, then hides the label for 0.
    void ShowCountLabelRule(const Data::BigInt& count);
    /// Writes the count, then hides or shows the whole frame for 0.
    void ShowCountFrameRule(const Data::BigInt& count);
};

class GirlCardMini : public MiniCard {
public:
    static constexpr std::string_view kCardBg = "CardBg";
    const Engine::Sprite* commonSprite = nullptr;
    const Engine::Sprite* rareSprite = nullptr;
    const Engine::Sprite* epicSprite = nullptr;
    void Setup(const Data::BaseGirl& girl, const Data::BigInt& count);
};

class TrendCardMini : public MiniCard {
public:
    void Setup(const Data::BaseTrend& trend, const Data::BigInt& count);
};

class ResourceCardMini : public MiniCard {
public:
    const Engine::Sprite* MoneyIcon = nullptr;
    const Engine::Sprite* MartiniIcon = nullptr;
    const Engine::Sprite* HardIcon = nullptr;
    void Setup(Data::CurrencyType currencyType, const Data::BigInt& count);
    void Set(const Engine::Sprite* iconSprite) { SetIcon(iconSprite); }
};

class EnergyCardMini : public MiniCard {
public:
    void Setup(const Data::BigInt& count) { ShowCountLabelRule(count); }
};

class BoosterCardMini : public MiniCard {
public:
    static constexpr std::string_view kDuration = "Duration";
    static constexpr std::string_view kBooster = "Booster";
    void Setup(const Engine::Sprite* iconSprite, int boosterValue, int duration, const Data::BigInt& count);
};

class TimeSkipCardMini : public MiniCard {
public:
    static constexpr std::string_view kDuration = "Duration";
    void Setup(const Engine::Sprite* iconSprite, int duration, const Data::BigInt& count);
};

class SlotCardMini : public MiniCard {
public:
    void Setup(const Engine::Sprite* iconSprite, const Data::BigInt& count);
};

class GachaCardMini : public MiniCard {
public:
    void Setup(const Data::Chest& chest, const Data::BigInt& count);
};

/// Card factories: each builds its card on `root` (sized by the caller) and adds the card's component.
namespace CardFactories {
void CurrencyCard(Engine::Node& root);
void EnergyCard(Engine::Node& root);
void BoosterCard(Engine::Node& root);
void SkipTimeCard(Engine::Node& root);
void SlotsCountContainer(Engine::Node& root);
template <class Card>
void MiniCard(Engine::Node& root);
}  // namespace CardFactories

/// Template paths of the cards.
namespace CardPaths {
inline constexpr const char* kCurrencyCard = "Cards/CurrencyCard";
inline constexpr const char* kEnergyCard = "Cards/EnergyCard";
inline constexpr const char* kBoosterCard = "Cards/BoosterCard";
inline constexpr const char* kSkipTimeCard = "Cards/SkipTimeCard";
inline constexpr const char* kSlotsCountContainer = "Cards/SlotsCountContainer";
inline constexpr const char* kGirlCardMini = "Cards/GirlCardMini";
inline constexpr const char* kTrendCardMini = "Cards/TrendCardMini";
inline constexpr const char* kResourceCardMini = "Cards/ResourceCardMini";
inline constexpr const char* kEnergyCardMini = "Cards/EnergyCardMini";
inline constexpr const char* kBoosterCardMini = "Cards/BoosterCardMini";
inline constexpr const char* kTimeSkipCardMini = "Cards/TimeSkipCardMini";
inline constexpr const char* kSlotCardMini = "Cards/SlotCardMini";
inline constexpr const char* kGachaCardMini = "Cards/GachaCardMini";
}  // namespace CardPaths

/// Registers every reward card template.
void RegisterRewardCards(Engine::TemplateRegistry& templates);

}  // namespace UI
