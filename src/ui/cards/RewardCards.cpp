// Reward cards and their templates.
#include "ui/cards/RewardCards.h"

#include <algorithm>
#include <type_traits>
#include <limits>

#include "model/NumbersFormatter.h"
#include "model/StringUtils.h"
#include "model/content/Event.h"
#include "model/service/StateManager.h"
#include "model/store/DataManager.h"
#include "ui/bundles/ResourcesManager.h"
#include "ui/kit/Box.h"
#include "ui/kit/Label.h"
#include "ui/localization/LocalizationManager.h"
#include "ui/widgets/SceneButton.h"

namespace UI {

namespace {

// Fills and builds the reward cards. A factory in CardFactories lays out the named child nodes on
// a root and then adds the card component; RegisterRewardCards ties each factory to its template
// path. A Setup call later finds those nodes by the path constants of the header and writes icons,
// texts and visibility into them, so node names and constants must stay in step. Large cards
// switch between frames that share the bottom of the card, while mini cards share the icon and
// count rules of MiniCard. The helpers at the top serve both kinds, and without a
// LocalizationManager the key itself is shown as the text.
std::string Localised(std::string_view key) {
    if (!Services::LocalizationManager::HasInstance()) return std::string(key);
    return Services::LocalizationManager::instance().Get(key);
}

// A zero or negative amount gives no text at all, so a duration drops its empty units. The
// trailing space separates two parts, and the caller trims the one left at the end.
std::string Part(int n, std::string_view unitKey) {
    if (n <= 0) return {};
    return std::to_string(n) + Localised(unitKey) + " ";
}

std::string Trim(std::string text) {
    const auto first = text.find_first_not_of(" \t\n\r");
    // Blank text has to leave here, because substr with npos as its start would throw. Past this
    // point a last non-blank character is sure to exist.
    if (first == std::string::npos) return {};
    const auto last = text.find_last_not_of(" \t\n\r");
    return text.substr(first, last - first + 1);
}

std::string ShortCount(const Data::BigInt& count) { return Data::NumbersFormatter::Format(count); }

// A null sprite keeps the picture already on the image, so an unassigned or unloaded icon does not
// blank the card. A null image is ignored, which lets callers pass the result of Find directly.
void SetSprite(Engine::Image* image, const Engine::Sprite* sprite) {
    if (image != nullptr && sprite != nullptr) image->sprite = sprite;
}

}  // namespace

// Both limits are compared as big integers before converting, so convert_to only sees values from
// 1 to 2147483646.
int32_t ClampToInt32(const Data::BigInt& count) {
    if (count <= 0) return 0;
    if (count >= std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    return count.convert_to<int32_t>();
}

// Shows two units at most: from one hour up the seconds are dropped, so 5400 gives 1 hour 30
// minutes and 3605 just 1 hour. Days are not split off, so 86400 reads as 24 hours.
std::string ShortDuration(int seconds) {
    const int hours = seconds / 3600;
    if (hours > 0) return Trim(Part(hours, "hours_short") + Part(seconds % 3600 / 60, "minutes_short"));
    return Trim(Part(seconds / 60, "minutes_short") + Part(seconds % 60, "seconds_short"));
}

// --- large cards ---

void CurrencyCard::Setup(Data::CurrencyType type, const Data::BigInt& count) {
    // The other overload sets only icon and title. The frames are reset here, so a card that last
    // showed its bottom counter returns to the count frame.
    Setup(type);
    GetNode(kCountFrame).SetActive(true);
    GetNode(kBottomFrame).SetActive(false);
    Get<Label>(kCountTitle).SetText(ShortCount(count));
}

void CurrencyCard::Setup(Data::CurrencyType type) {
    switch (type) {
        case Data::CurrencyType::dollars: Set(dollarsImage, "Dollars"); break;
        case Data::CurrencyType::martini: Set(martiniesImage, "Martini"); break;
        case Data::CurrencyType::hard: Set(gemsImage, "Gems"); break;
    }
}

// The title is a localisation key, not finished text. Setup writes the same icon and title, so an
// event's values must be set after it.
void CurrencyCard::Set(const Engine::Sprite* iconSprite, const std::string& titleText) {
    SetSprite(Find<Engine::Image>(kIcon), iconSprite);
    Get<Label>(kTitle).SetKey(titleText);
}

// Changes only the count frame. The template gives the bottom frame the same placement, so unhide
// this one only while the bottom frame is off.
void CurrencyCard::SetCounterHidden(bool isHidden) { GetNode(kCountFrame).SetActive(!isHidden); }

void CurrencyCard::SetBottomCounter2(int value) {
    GetNode(kCountFrame).SetActive(false);
    GetNode(kBottomFrame).SetActive(true);
    Get<Label>(kBottomCounter).SetText(std::to_string(value));
}

void EnergyCard::Setup(const Data::BigInt& count) {
    GetNode(kBottomFrame).SetActive(false);
    GetNode(kCountFrame).SetActive(true);
    Get<Label>(kCountTitle).SetText(ShortCount(count));
}

void EnergyCard::SetBottomCounter2(int value) {
    GetNode(kCountFrame).SetActive(false);
    GetNode(kBottomFrame).SetActive(true);
    Get<Label>(kBottomCounter).SetText(std::to_string(value));
}

// The card shows one of two numbers: the reward's own count when it is 2 or more, otherwise how
// many equal boosters the player has saved.
void BoosterCard::Setup(const Data::Reward& reward, int count, const Data::DataManager& dataManager,
                        Managers::StateManager& stateManager, bool dontCheckEvent) {
    Get<Label>(kDuration).SetText(Trim(Localised("income_booster_title") + " " + ShortDuration(reward.time)));
    Get<Label>(kMultiply).SetText("x" + std::to_string(reward.value));
    const Engine::Sprite* icon = defaultIcon;
    // The event icon needs a running event, a caller that did not opt out and a bound state, which
    // is tested before State() is read. If the event or its sprite is missing, the default icon
    // stays.
    if (stateManager.inEvent && !dontCheckEvent && stateManager.IsBound()) {
        if (const Data::Event* event = dataManager.CurrentEvent(stateManager.State())) {
            if (const Engine::Sprite* eventIcon =
                    Services::ResourcesManager::Load<Engine::Sprite>(event->DefaultBoosterIcon, event->MainBundle)) {
                icon = eventIcon;
            }
        }
    }
    SetSprite(Find<Engine::Image>(kIcon), icon);
    GetNode(kCounterFrame).SetActive(true);
    if (count >= 2) {
        Get<Label>(kCounter).SetText(std::to_string(count));
        GetNode(kYouHave).SetActive(false);
        return;
    }
    GetNode(kYouHave).SetActive(true);
    GetNode(kCounterFrame).SetActive(false);
    int saved = 0;
    // Without a bound state or a saved list the count stays 0, and the text below then shows 1.
    const Data::StoreState* store = stateManager.IsBound() ? stateManager.StoreState() : nullptr;
    if (store != nullptr && store->SavedRewards) {
        saved = static_cast<int>(std::count_if(
            store->SavedRewards->begin(), store->SavedRewards->end(), [&](const Data::Reward& r) {
                // Value and time must both match: a x2 booster for 3600 seconds does not count
                // towards a x2 booster for 7200.
                return r.type == Data::ObjectType::Booster && r.value == reward.value && r.time == reward.time;
            }));
    }
    // At least 1 is shown, so the booster on the card counts even when none is saved: 0 saved
    // reads 1, 3 saved reads 3.
    Get<Label>(kYouHave).SetText(Localised("saved_reward_count") + " " + std::to_string(std::max(saved, 1)));
}

// Matches exact seconds only, so 7200 gives an empty key. The returned views point at string
// literals and stay valid.
std::string_view SkipTimeCard::TitleKey(int seconds) {
    switch (seconds) {
        case 3600: return "skip_1_hour";
        case 14400: return "skip_4_hours";
        case 86400: return "skip_1_day";
        default: return {};
    }
}

void SkipTimeCard::Setup(const Data::Reward& reward, int count) {
    Get<Label>(kDuration).SetKey(std::string(TitleKey(reward.time)));
    GetNode(kCounterFrame).SetActive(true);
    // A single reward shows no number. The label keeps its old text then, but its frame is hidden.
    if (count < 2) {
        GetNode(kCounterFrame).SetActive(false);
    } else {
        Get<Label>(kCounter).SetText(std::to_string(count));
    }
}

void SlotsCountContainer::Show(int photosOwned, int slots) {
    // std::clamp needs its lower bound not above the upper one, hence the max for negative slots.
    // With 12 photos and 10 slots the text reads 10/10 and the bar is full; 3 of 12 fills it to
    // 0.25.
    const int shown = std::clamp(photosOwned, 0, std::max(slots, 0));
    Get<Label>(kTitle).SetText(Localised("album_memory_slots_counter") + " " + std::to_string(shown) + "/" +
                               std::to_string(slots));
    const float fill = slots <= 0 ? 1.0f : static_cast<float>(shown) / static_cast<float>(slots);
    Get<Engine::Image>(kProgress).fillAmount = std::clamp(fill, 0.0f, 1.0f);
}

// --- mini cards ---

void MiniCard::SetIcon(const Engine::Sprite* sprite) { SetSprite(Find<Engine::Image>(kImage), sprite); }

// Hides only the label and leaves its frame alone. Visibility is set on every call, so a reused
// card shows its count again after a 0.
void MiniCard::ShowCountLabelRule(const Data::BigInt& count) {
    Label& title = Get<Label>(kCountTitle);
    title.SetText(ShortCount(count));
    title.node().SetActive(count != 0);
}

void MiniCard::ShowCountFrameRule(const Data::BigInt& count) {
    Label& title = Get<Label>(kCountTitle);
    title.SetText(ShortCount(count));
    Engine::Node* parent = title.node().parent();
    // If the label sits directly on the card, its parent is the card itself. Hiding that would
    // hide the whole card, so the label then stands in for the frame.
    const bool parentIsCard = parent == nullptr || parent == &node();
    Engine::Node& frame = parentIsCard ? title.node() : *parent;
    if (count == 0) {
        frame.SetActive(false);
    } else if (!parentIsCard) {
        parent->SetActive(true);
    }
}

void GirlCardMini::Setup(const Data::BaseGirl& girl, const Data::BigInt& count) {
    SetIcon(Services::ResourcesManager::Load<Engine::Sprite>(girl.smallImage, girl.bundle));
    // The background is looked up with Find and may be null, which SetSprite accepts. A null
    // rareness sprite keeps the current background.
    Engine::Image* bg = Find<Engine::Image>(kCardBg);
    switch (girl.rareness) {
        case Data::Rareness::Common: SetSprite(bg, commonSprite); break;
        case Data::Rareness::Rare: SetSprite(bg, rareSprite); break;
        case Data::Rareness::Epic: SetSprite(bg, epicSprite); break;
    }
    ShowCountFrameRule(count);
}

void TrendCardMini::Setup(const Data::BaseTrend& trend, const Data::BigInt& count) {
    SetIcon(Services::ResourcesManager::Load<Engine::Sprite>(trend.Icon, trend.Bundle, trend.Atlas));
    ShowCountFrameRule(count);
}

void ResourceCardMini::Setup(Data::CurrencyType currencyType, const Data::BigInt& count) {
    switch (currencyType) {
        case Data::CurrencyType::dollars: SetIcon(MoneyIcon); break;
        case Data::CurrencyType::martini: SetIcon(MartiniIcon); break;
        case Data::CurrencyType::hard: SetIcon(HardIcon); break;
    }
    ShowCountLabelRule(count);
}

// The icon falls back from the given sprite to defaultIcon, and if both are null the image keeps
// what it has. The duration is in seconds.
void BoosterCardMini::Setup(const Engine::Sprite* iconSprite, int boosterValue, int duration,
                            const Data::BigInt& count) {
    SetIcon(iconSprite != nullptr ? iconSprite : defaultIcon);
    Get<Label>(kBooster).SetText("x" + std::to_string(boosterValue));
    Get<Label>(kDuration).SetText(ShortDuration(duration));
    ShowCountLabelRule(count);
}

void TimeSkipCardMini::Setup(const Engine::Sprite* iconSprite, int duration, const Data::BigInt& count) {
    SetIcon(iconSprite != nullptr ? iconSprite : defaultIcon);
    Get<Label>(kDuration).SetText(ShortDuration(duration));
    ShowCountLabelRule(count);
}

void SlotCardMini::Setup(const Engine::Sprite* iconSprite, const Data::BigInt& count) {
    SetIcon(iconSprite != nullptr ? iconSprite : defaultIcon);
    ShowCountLabelRule(count);
}

// The chest icon is loaded by name alone, without a bundle, and defaultIcon is not used if the
// load yields nothing.
void GachaCardMini::Setup(const Data::Chest& chest, const Data::BigInt& count) {
    SetIcon(Services::ResourcesManager::Load<Engine::Sprite>(chest.Icon));
    ShowCountLabelRule(count);
}

// --- templates ---

namespace CardFactories {

namespace {
// The inner node must be called Count, since the cards look it up as the frame's name followed by
// /Count.
void CountFrame(Box& card, std::string_view name, float bottom) {
    Box frame = card.AddChild(std::string(name)).Bottom(90, bottom, 40);
    frame.Panel(Theme::kPanel);
    frame.AddChild("Count").Fill().Text("", Theme::kTitle);
}
}  // namespace

void CurrencyCard(Engine::Node& root) {
    Box card(root);
    card.Panel();
    card.AddChild("Icon").Center({260, 260}, {0, 60}).Image();
    // Titles that Setup fills through SetKey are built with Label, and those it fills through
    // SetText with Text.
    card.AddChild("Title").Top(70, 20, 20).Label("Dollars", Theme::kTitle);
    CountFrame(card, "CountFrame", 20);
    CountFrame(card, "BottomFrame", 20);
    // Both frames have the same placement, so one starts hidden. Find is dereferenced unchecked
    // because the line above has just created the node.
    root.Find("BottomFrame")->SetActive(false);
    root.AddComponent<UI::CurrencyCard>();
}

void EnergyCard(Engine::Node& root) {
    Box card(root);
    card.Panel();
    card.AddChild("Icon").Center({260, 260}, {0, 60}).Image();
    CountFrame(card, "CountFrame", 20);
    CountFrame(card, "BottomFrame", 20);
    root.Find("BottomFrame")->SetActive(false);
    root.AddComponent<UI::EnergyCard>();
}

void BoosterCard(Engine::Node& root) {
    Box card(root);
    card.Panel();
    card.AddChild("Duration").Top(70, 20, 20).Text("", Theme::kCaption);
    card.AddChild("Icon").Center({240, 240}, {0, 40}).Image();
    card.AddChild("Multiply").Center({240, 80}, {0, -120}).Text("", Theme::kTitle);
    // This frame and YouHave both start visible at the bottom; BoosterCard::Setup leaves just one
    // of them on.
    CountFrame(card, "CounterFrame", 20);
    card.AddChild("YouHave").Bottom(60, 20, 20).Text("", Theme::kCaption);
    root.AddComponent<UI::BoosterCard>();
}

void SkipTimeCard(Engine::Node& root) {
    Box card(root);
    card.Panel();
    card.AddChild("Duration").Top(70, 20, 20).Label("", Theme::kTitle);
    card.AddChild("Icon").Center({240, 240}, {0, 20}).Image();
    CountFrame(card, "CounterFrame", 20);
    root.AddComponent<UI::SkipTimeCard>();
}

void SlotsCountContainer(Engine::Node& root) {
    Box box(root);
    box.AddChild("Title").Fill({0, 40, 200, 0}).Text("", Theme::kCaption);
    Box bar = box.AddChild("Progress").Bottom(30, 0, 0);
    Engine::Image& fill = bar.Image(Theme::kPrimary);
    // The bar has to be a filled image, because Show sets its length through fillAmount.
    fill.type = Engine::Image::Type::Filled;
    fill.fillMethod = Engine::Image::FillMethod::Horizontal;
    box.AddChild("BuySlots").At(Anchor::Right, {180, 80}).Button("buy", ButtonStyle::Secondary);
    root.AddComponent<UI::SlotsCountContainer>();
}

// One layout for all mini cards; the type argument selects the extra nodes at compile time and is
// also the component added at the end. A card whose Setup writes another label needs its node
// added here.
template <class Card>
void MiniCard(Engine::Node& root) {
    Box card(root);
    if constexpr (std::is_same_v<Card, GirlCardMini>) card.AddChild("CardBg").Fill().Image();
    card.AddChild("Image").Fill(10).Image();
    if constexpr (std::is_same_v<Card, BoosterCardMini>) {
        card.AddChild("Booster").Top(50, 5, 5).Text("", Theme::kCaption);
    }
    if constexpr (std::is_same_v<Card, BoosterCardMini> || std::is_same_v<Card, TimeSkipCardMini>) {
        card.AddChild("Duration").Bottom(50, 60, 5).Text("", Theme::kCaption);
    }
    Box frame = card.AddChild("CountFrame").Bottom(50, 5, 5);
    frame.AddChild("Count").Fill().Text("", Theme::kCaption);
    root.AddComponent<Card>();
}

// The header only declares the template, so these instantiations let other source files link
// against it. A new mini card type used elsewhere needs its own line.
template void MiniCard<GirlCardMini>(Engine::Node&);
template void MiniCard<TrendCardMini>(Engine::Node&);
template void MiniCard<ResourceCardMini>(Engine::Node&);
template void MiniCard<EnergyCardMini>(Engine::Node&);
template void MiniCard<BoosterCardMini>(Engine::Node&);
template void MiniCard<TimeSkipCardMini>(Engine::Node&);
template void MiniCard<SlotCardMini>(Engine::Node&);
template void MiniCard<GachaCardMini>(Engine::Node&);

}  // namespace CardFactories

void RegisterRewardCards(Engine::TemplateRegistry& templates) {
    using namespace CardPaths;
    templates.Register(kCurrencyCard, CardFactories::CurrencyCard);
    templates.Register(kEnergyCard, CardFactories::EnergyCard);
    templates.Register(kBoosterCard, CardFactories::BoosterCard);
    templates.Register(kSkipTimeCard, CardFactories::SkipTimeCard);
    templates.Register(kSlotsCountContainer, CardFactories::SlotsCountContainer);
    // The path and the type argument must name the same card, since the argument decides which
    // component the built node carries.
    templates.Register(kGirlCardMini, CardFactories::MiniCard<GirlCardMini>);
    templates.Register(kTrendCardMini, CardFactories::MiniCard<TrendCardMini>);
    templates.Register(kResourceCardMini, CardFactories::MiniCard<ResourceCardMini>);
    templates.Register(kEnergyCardMini, CardFactories::MiniCard<EnergyCardMini>);
    templates.Register(kBoosterCardMini, CardFactories::MiniCard<BoosterCardMini>);
    templates.Register(kTimeSkipCardMini, CardFactories::MiniCard<TimeSkipCardMini>);
    templates.Register(kSlotCardMini, CardFactories::MiniCard<SlotCardMini>);
    templates.Register(kGachaCardMini, CardFactories::MiniCard<GachaCardMini>);
}

}  // namespace UI
