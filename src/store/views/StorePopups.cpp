/*
 * Fills the shop's reusable offer cells and builds the popups that list them: the full store, the
 * hard packs, the boosters, the time-skip confirmation and the time-away earnings. A popup's Setup
 * casts the incoming data to its own record, takes cells by template, and hands them offers
 * together with callbacks copied out of that record. The cells write through the path helpers of
 * StoreCellView, which skip parts a template lacks. Purchases are not carried out here: a tap runs
 * a record callback with a copy of the offer. Countdown and saved-reward cells keep a pointer to
 * the state or the state manager, which must stay alive until Unbind clears it.
 */
#include "store/views/StorePopups.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "model/DateUtils.h"
#include "model/NumbersFormatter.h"
#include "model/StringUtils.h"
#include "model/service/StateManager.h"
#include "model/store/DataManager.h"
#include "platform/scene/Layout.h"
#include "platform/scene/ScrollRect.h"
#include "platform/scene/Tweens.h"
#include "store/StoreInForce.h"
#include "store/StoreTexts.h"
#include "ui/bundles/ResourcesManager.h"
#include "ui/cards/ChatItemCards.h"
#include "ui/cards/RewardCards.h"
#include "ui/kit/Box.h"
#include "ui/kit/Label.h"
#include "ui/kit/ScrollList.h"
#include "ui/popups/PopupFrame.h"
#include "ui/widgets/ScrollUtil.h"
#include "ui/widgets/SmallWidgets.h"

namespace UI {

namespace {

using namespace StoreTemplates;
namespace Texts = Managers::StoreTexts;

constexpr TextStyle kSmall{36, false, Theme::kText, Engine::TextAnchor::MiddleCenter};
constexpr Engine::Color kCell = Engine::Color::FromRgba32(0xFFFFFFFF);
// Colours are packed as RRGGBBAA, so the trailing FF is full opacity. The active trio paints the
// boosters popup's header while a boost has time left, the inactive trio otherwise.
constexpr Engine::Color kBoostActiveBg = Engine::Color::FromRgba32(0xCBF8CAFF);
constexpr Engine::Color kBoostActiveTitle = Engine::Color::FromRgba32(0x2F7D2EFF);
constexpr Engine::Color kBoostActiveSubtitle = Engine::Color::FromRgba32(0x56AF11FF);
constexpr Engine::Color kBoostInactiveBg = Engine::Color::FromRgba32(0xE6E0EAFF);
constexpr Engine::Color kBoostInactiveTitle = Engine::Color::FromRgba32(0x7A6F85FF);
constexpr Engine::Color kBoostInactiveSubtitle = Engine::Color::FromRgba32(0x9A90A5FF);
// Width of a section in the store list; AddSection also divides it among the columns to get the
// cell width.
constexpr float kListWidth = 980;

// These pair a view type with its template path, so GetObject can return the cell already typed.
const ComponentTemplate<SectionTitle> kSectionTitleCell{kSectionTitle};
const ComponentTemplate<HardOfferView> kHardCell{kHardOffer};
const ComponentTemplate<MartiniOfferView> kMartiniCell{kMartiniOffer};
const ComponentTemplate<SpecialOfferCell> kSpecialCell{kSpecialOffer};
const ComponentTemplate<MultiplyIncomeOfferView> kBoosterCell{kMultiplyIncomeOffer};
const ComponentTemplate<SkipOfferView> kSkipCell{kSkipOffer};
const ComponentTemplate<StoreSafeView> kSafeCell{kSafe};
const ComponentTemplate<StoreFreeSafeView> kFreeSafeCell{kFreeSafe};
const ComponentTemplate<StoreCardOffersView> kCardOffersCell{kCardOffers};
const ComponentTemplate<PlayerIdSection> kPlayerIdCell{kPlayerIdSection};
const ComponentTemplate<ResourceCardMini> kResourceCard{CardPaths::kResourceCardMini};
const ComponentTemplate<EnergyCardMini> kEnergyCard{CardPaths::kEnergyCardMini};
const ComponentTemplate<GirlCardMini> kGirlCard{CardPaths::kGirlCardMini};
const ComponentTemplate<TrendCardMini> kTrendCard{CardPaths::kTrendCardMini};
const ComponentTemplate<ChatItemCardMini> kChatItemCard{CardPaths::kChatItemCardMini};

// Looks the key up in the default store texts, for labels assembled from several pieces.
std::string Tr(std::string_view key) {
    return Texts::Default()(key);
}

// Without a price source the product id itself is shown. The test is needed because calling an
// empty std::function throws.
std::string Price(const ProductPriceText& prices, const std::string& productId) {
    return prices ? prices(productId) : productId;
}

/** "#RRGGBB" or "#RRGGBBAA"; none when the text is not one. */
std::optional<Engine::Color> ParseHtmlColor(const std::string& text) {
    // The lengths count the '#': 7 is six digits, 9 is eight digits with alpha.
    if (text.size() != 7 && text.size() != 9) return std::nullopt;
    if (text[0] != '#') return std::nullopt;
    // Eight hex digits fill exactly 32 bits, so the length test above also keeps this value from
    // overflowing.
    uint32_t value = 0;
    for (size_t i = 1; i < text.size(); ++i) {
        const char c = text[i];
        int digit = 0;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        else
            return std::nullopt;
        // Moves the digits read so far up by four bits and adds the new one: "CB" gives 12, then
        // 12 * 16 + 11 = 203.
        value = value * 16 + static_cast<uint32_t>(digit);
    }
    // Six digits carry no alpha, so they move up one byte and get an opaque one: "#CBF8CA" becomes
    // 0xCBF8CAFF.
    if (text.size() == 7) value = (value << 8) | 0xFF;
    return Engine::Color::FromRgba32(value);
}

/** The first running boost of the running mode with that multiplier. */
const Data::MultiplierIncomeState* RunningBoost(const Managers::StateManager& stateManager, int multiplier) {
    // The returned pointer leads into the state's own list, so use it at once; a change to that
    // list can leave it dangling.
    const Data::GameState& state = stateManager.State();
    const std::vector<Data::MultiplierIncomeState>* list = nullptr;
    // An event without its own state gives no boost at all; the main game's list is not used in
    // its place.
    if (stateManager.inEvent) {
        if (state.eventState) list = &state.eventState->MultiplierIncome;
    } else if (state.multiplierIncome) {
        list = &*state.multiplierIncome;
    }
    if (list == nullptr) return nullptr;
    for (const auto& boost : *list) {
        if (boost.Multiplier == multiplier) return &boost;
    }
    return nullptr;
}

// Counts the stored rewards of one type and duration, which decides whether a cell offers "open
// saved" instead of a price or an advert. A missing store state or list counts as 0.
int SavedCount(const Managers::StateManager& stateManager, Data::ObjectType type, int value, int time) {
    // StoreState() is called through a non-const reference, hence the cast; the result is just
    // read here.
    const Data::StoreState* store = const_cast<Managers::StateManager&>(stateManager).StoreState();
    if (store == nullptr || !store->SavedRewards) return 0;
    return static_cast<int>(std::count_if(
        store->SavedRewards->begin(), store->SavedRewards->end(), [&](const Data::Reward& reward) {
            // A value of 0 matches rewards of whatever value. Time skips pass 0 and are told apart
            // by duration alone, while boosters pass their multiplier, so an x2 of 14400 seconds
            // does not count for an x3 of the same length.
            return reward.type == type && reward.time == time && (value == 0 || reward.value == value);
        }));
}

/** A small card of a popup's row at the row's size; a card without a picture shows its kind's colour. */
void PlaceCard(MiniCard& card, Engine::Color color) {
    card.node().transform().sizeDelta = {220, 220};
    // The colour is applied just when the sprite is null at this moment, so call this after the
    // card's own Setup.
    if (auto* image = card.Find<Engine::Image>(MiniCard::kImage);
        image != nullptr && image->sprite == nullptr) {
        image->color = color;
    }
}

// Fill colours handed to PlaceCard, one per kind of resource, for cards that have no picture.
constexpr Engine::Color kDollarsColor = Engine::Color::FromRgba32(0x7DC47CFF);
constexpr Engine::Color kEnergyColor = Engine::Color::FromRgba32(0xFFD24AFF);
constexpr Engine::Color kMartiniColor = Engine::Color::FromRgba32(0xE2559BFF);
constexpr Engine::Color kCardColor = Engine::Color::FromRgba32(0xC5E3FFFF);

// Joins the translated caption and the number with a space, so the count stays outside the
// translated text.
std::string SavedText(int count) {
    return fmt::format("{} {}", Tr("saved_reward_count"), count);
}

// Gives the icon of the running event's soft currency. Outside an event, without content or
// without a current event it is null, which the cells take as "keep the template's icon".
const Engine::Sprite* EventSoftSprite(const Managers::StateManager& stateManager,
                                      const Data::DataManager* content) {
    if (!stateManager.inEvent || content == nullptr) return nullptr;
    const Data::Event* event = content->CurrentEvent(stateManager.State());
    if (event == nullptr) return nullptr;
    return Services::ResourcesManager::Load<Engine::Sprite>(Data::StringUtils::GetResPath(event->SoftIcon),
                                                            event->MainBundle);
}

}  // namespace

// --- cells ---

std::string StoreCellView::TextOf(std::string_view path) const {
    // A missing label and an empty one both read as an empty string.
    const Label* label = Find<Label>(path);
    return label != nullptr ? label->text() : std::string();
}

// Reads the node's own active flag, so a node under a hidden parent still counts as shown.
// MultiplyIncomeOfferView::FixedUpdate uses this as its record of which button it last chose.
bool StoreCellView::IsShown(std::string_view path) const {
    const Engine::Node* found = FindNode(path);
    return found != nullptr && found->activeSelf();
}

// A path the template lacks is passed over silently, so cells with different layouts can share the
// same Setup code.
void StoreCellView::SetText(std::string_view path, std::string text) const {
    if (Label* label = Find<Label>(path)) label->SetText(std::move(text));
}

// Takes a text key rather than finished text; use SetText for numbers and composed strings.
void StoreCellView::SetKey(std::string_view path, std::string key) const {
    if (Label* label = Find<Label>(path)) label->SetKey(std::move(key));
}

void StoreCellView::SetShown(std::string_view path, bool shown) const {
    if (Engine::Node* found = FindNode(path)) found->SetActive(shown);
}

// Wraps the action so that an empty one can be bound too: the tap then does nothing, where calling
// an empty std::function would throw.
void StoreCellView::Bind(std::string_view path, std::function<void()> action) const {
    if (SceneButton* button = Find<SceneButton>(path)) {
        button->SetOnClick([action = std::move(action)] {
            if (action) action();
        });
    }
}

void StoreCellView::SetInteractable(std::string_view path, bool interactable) const {
    if (SceneButton* button = Find<SceneButton>(path)) button->SetInteractable(interactable);
}

// An empty path or a failed load leaves the present picture in place. Callers can therefore layer
// calls, a general sprite first and a more specific one after it.
void StoreCellView::SetSprite(std::string_view path, const std::string& resPath,
                              const std::string& bundle) const {
    if (resPath.empty()) return;
    Engine::Image* image = Find<Engine::Image>(path);
    if (image == nullptr) return;
    if (const Engine::Sprite* sprite = Services::ResourcesManager::Load<Engine::Sprite>(resPath, bundle)) {
        image->sprite = sprite;
    }
}

void SectionTitle::SetColor(const std::string& backgroundColor, const std::string& accentColor,
                            const std::string& titleColor) {
    // Hiding the badge here means SetSaleType must come after SetColor, or the sale badge is lost.
    // StorePopup keeps that order.
    SetShown(kBadge, false);
    // The three colours are independent: one that does not parse leaves its part as it was, and
    // the others still apply.
    if (auto color = ParseHtmlColor(backgroundColor)) {
        if (auto* image = Find<Engine::Image>(kBackground)) image->color = *color;
    }
    if (auto color = ParseHtmlColor(accentColor)) {
        if (auto* image = Find<Engine::Image>(kAccent)) image->color = *color;
    }
    if (auto color = ParseHtmlColor(titleColor)) {
        if (auto* label = Find<Engine::Text>(kTitle)) label->color = *color;
    }
}

void SectionTitle::SetSaleType(Data::SaleOfferType type) {
    SetShown(kBadge, true);
    // Just two captions exist, so a sale type other than MultiplyX2 reads "-50%".
    SetText(kBadgeTitle, type == Data::SaleOfferType::MultiplyX2 ? "x2" : "-50%");
}

// Chooses between the plain and the "old and new" layout, separately for price and count, so a
// pack can have one, both or neither struck against an older value.
void HardOfferView::Setup(const Data::HardOffer& offer, const ProductPriceText& prices,
                          std::function<void()> onBuy) {
    SetText(kCount, Data::NumbersFormatter::Format(offer.Count));
    Bind(kBuy, std::move(onBuy));
    SetSprite(kIcon, offer.Icon, "base");
    SetText(kPrice, Price(prices, offer.ProductId));
    // An old product equal to the current one is no discount, so it counts as having no old price
    // and the plain price stays.
    const bool oldPrice = !offer.OldProductId.empty() && offer.OldProductId != offer.ProductId;
    SetShown(kPrice, !oldPrice);
    SetShown(kPriceWithOld, oldPrice);
    if (oldPrice) {
        SetText(kOldPrice, Price(prices, offer.OldProductId));
        SetText(kNewPrice, Price(prices, offer.ProductId));
    }
    // A count of 0 stands for "no old count". With OldCount 100 and Count 200, the plain value is
    // hidden and both numbers are shown.
    const bool oldCount = offer.OldCount != 0;
    SetShown(kValue, !oldCount);
    SetShown(kValueWithOld, oldCount);
    if (oldCount) {
        SetText(kOldValue, Data::NumbersFormatter::Format(offer.OldCount));
        SetText(kNewValue, Data::NumbersFormatter::Format(offer.Count));
    }
}

void MartiniOfferView::Setup(const Data::MartiniOffer& offer, std::function<void()> onBuy) {
    SetText(kCount, Data::NumbersFormatter::Format(offer.MartinisCount));
    SetText(kPrice, Data::NumbersFormatter::Format(offer.HardNeeded));
    Bind(kBuy, std::move(onBuy));
    SetSprite(kIcon, offer.Icon, "base");
}

// Runs the ordinary Setup first, then lays the event's pictures over it. If the event's bundle
// yields no icon, the one from "base" stays.
void MartiniOfferView::Setup(const Engine::Sprite* softIconSprite, const Data::MartiniOffer& offer,
                             const std::string& bundle, std::function<void()> onBuy) {
    Setup(offer, std::move(onBuy));
    SetSprite(kIcon, offer.Icon, bundle);
    // A null soft icon keeps whatever currency picture the cell already has.
    if (auto* image = Find<Engine::Image>(kSoftIcon); image != nullptr && softIconSprite != nullptr) {
        image->sprite = softIconSprite;
    }
}

void SpecialOfferCell::Setup(const Data::SpecialOffer& offer, const Data::GameState& state,
                             const ProductPriceText& prices, std::function<void()> onBuy) {
    Bind(kBuy, std::move(onBuy));
    // A pointer, not a copy: Update reads the live start dates, so the state must outlive this
    // binding. The offer below is copied and does not depend on the caller.
    _state = &state;
    _offer = offer;
    SetText(kPrice, Price(prices, offer.ProductId));
    // The offer's name is a text key, unlike its amount and price, which arrive as finished text.
    SetKey(kTitle, offer.Name);
    SetShown(kBadge, !offer.BadgeText.empty());
    if (!offer.BadgeText.empty()) SetKey(kBadgeTitle, offer.BadgeText);
    SetSprite(kIcon, Data::StringUtils::GetResPath(offer.Icon), "base");
    SetSprite(kBackground, Data::StringUtils::GetResPath(offer.BackgroundImage), "base");
    SetText(kAmount, Data::NumbersFormatter::Format(offer.Amount));
    // A duration of 0 or less means the offer has no time limit, so there is no countdown to show.
    SetShown(kCooldown, offer.Duration > 0);
    // Writes the countdown at once, so the cell does not first appear with the template's or an
    // earlier offer's text.
    Update();
}

void SpecialOfferCell::Unbind() {
    // Clearing the pointer makes Update return early, so an unbound cell no longer reads a state
    // that may be gone.
    _state = nullptr;
    StoreCellView::Unbind();
}

// Finds the offer's start by id in the season state and rewrites the countdown. Without a state, a
// time limit or a started entry the label is left alone.
void SpecialOfferCell::Update() {
    if (_state == nullptr || _offer.Duration <= 0 || !_state->seasonState.specialOffers) return;
    for (const Data::SpecialOfferState& started : *_state->seasonState.specialOffers) {
        if (started.OfferId != _offer.Id) continue;
        // Elapsed time is rounded down, so the remaining time rounds up: with a duration of 3600
        // and 10.9 seconds gone, 3600 - 10 = 3590 is shown.
        const int64_t left =
            _offer.Duration - static_cast<int64_t>(std::floor(Managers::SecondsSince(started.StartDate)));
        SetText(kCooldownTitle, Texts::OfferCountdown(left, Texts::Default()));
        // The first entry with this id decides; later duplicates are ignored.
        return;
    }
}

void MultiplyIncomeOfferView::Setup(const Data::MultiplyIncomeOffer& offer,
                                    Managers::StateManager& stateManager, std::function<void()> onBuy) {
    _offer = offer;
    _stateManager = &stateManager;
    // The four buttons share one action, because the caller decides what a tap means. The action
    // is copied into each binding, so it must not be moved inside this loop.
    for (std::string_view button : {kSkip, kAdv, kOpenSaved, kViewAd}) Bind(button, onBuy);
    // The price is raised to at least 0 before the cast to an unsigned type; -1 would otherwise
    // turn into a number of twenty digits.
    SetText(kPrice, Data::NumbersFormatter::Format(static_cast<uint64_t>(std::max(offer.Price, 0))));
    SetText(kCounter,
            Tr("income_booster_title") + " " + Texts::BoosterDuration(offer.Duration, Texts::Default()));
    SetText(kMultiply, fmt::format("x{}", offer.Multiplier));
    SetSprite(kIcon, offer.Icon, offer.Bundle.value_or("base"));
    // Needs the offer and the state manager stored above, since it works from the fields and not
    // from the arguments.
    ButtonUpdate();
    SetShown(kCooldown, false);
}

void MultiplyIncomeOfferView::Unbind() {
    _stateManager = nullptr;
    StoreCellView::Unbind();
}

// Picks one of three faces for the cell, in order of priority: a saved booster to open, a price to
// pay, or an advert to watch. Each branch sets the full group of buttons, because an earlier face
// may still be showing.
void MultiplyIncomeOfferView::ButtonUpdate() {
    if (_stateManager == nullptr) return;
    const int saved =
        SavedCount(*_stateManager, Data::ObjectType::Booster, _offer.Multiplier, _offer.Duration);
    if (saved > 0) {
        SetShown(kAdv, false);
        SetShown(kSkip, false);
        SetShown(kPriceGroup, false);
        SetShown(kOpenSaved, true);
        SetText(kSavedTitle, SavedText(saved));
        return;
    }
    if (_offer.Price != 0) {
        SetShown(kAdv, false);
        SetShown(kOpenSaved, false);
        SetShown(kSkip, true);
        SetShown(kPriceGroup, true);
        return;
    }
    // A price of 0 with nothing saved leads here, to the advert button.
    SetShown(kAdv, true);
    SetShown(kSkip, false);
    SetShown(kOpenSaved, false);
    SetShown(kPriceGroup, false);
    const Data::MultiplierIncomeState* boost = RunningBoost(*_stateManager, _offer.Multiplier);
    // SecondsSince is negative for a moment in the future, so its negation is the time the boost
    // still has: an end 300 seconds ahead gives -300, negated 300. The button is disabled while
    // that exceeds kAdvBlockedSeconds.
    const bool blocked = boost != nullptr && -Managers::SecondsSince(boost->EndTime) > kAdvBlockedSeconds;
    SetInteractable(kAdv, !blocked);
}

void MultiplyIncomeOfferView::FixedUpdate() {
    // Re-evaluates while the saved button is up, so the count falls as boosters are used and the
    // cell returns to its price or advert once none is left.
    if (IsShown(kOpenSaved)) ButtonUpdate();
}

bool SkipOfferView::IsAdvertCell() const {
    // Adverts can pay for the first, shortest skip alone, and just when the settings allow it.
    return _index == 0 && _canSkipForAds;
}

void SkipOfferView::Setup(const std::string& titleText, uint64_t price, int iconIndex,
                          const Data::StoreSettings& settings, Managers::StateManager& stateManager,
                          std::function<void()> onSkip) {
    // The index later picks from three icon colours and from the duration table, so it is forced
    // into 0 to 2: -1 becomes 0 and 7 becomes 2.
    _index = std::clamp(iconIndex, 0, 2);
    _canSkipForAds = settings.CanSkipTimeForAds;
    _adCooldown = settings.AdCooldown;
    _stateManager = &stateManager;
    SetKey(kTitle, titleText);
    // One action serves the three buttons; the layout chosen below decides which of them can be
    // tapped.
    for (std::string_view button : {kSkip, kViewAd, kOpenSaved}) Bind(button, onSkip);
    SetText(kPrice, Data::NumbersFormatter::Format(price));
    if (auto* icon = Find<Engine::Image>(kIcon)) {
        static constexpr uint32_t kIconColors[3] = {0x7DC47CFF, 0x3D7BE0FF, 0xE2559BFF};
        icon->color = Engine::Color::FromRgba32(kIconColors[_index]);
    }
    // Reads the stored index and advert flag, so those fields have to be set before this point.
    ApplyLayout();
    SetShown(kOpenSaved, false);
    Refresh();
}

void SkipOfferView::Unbind() {
    _stateManager = nullptr;
    StoreCellView::Unbind();
}

// Switches between the advert face and the price face. It leaves the saved button alone, which its
// callers set themselves.
void SkipOfferView::ApplyLayout() {
    const bool advert = IsAdvertCell();
    SetShown(kViewAd, advert);
    SetShown(kCooldown, advert);
    SetShown(kPriceGroup, !advert);
    SetShown(kSkip, !advert);
}

// Brings the cell up to date with the saved skips and the advert cooldown. It can be called
// repeatedly, as it works from the stored fields and does nothing once unbound.
void SkipOfferView::Refresh() {
    if (_stateManager == nullptr) return;
    // Value 0 accepts saved skips of whatever value, so the duration belonging to this cell's
    // index is what selects them.
    const int saved = SavedCount(*_stateManager, Data::ObjectType::SkipTime, 0, kIndexToDuration[_index]);
    if (saved > 0) {
        SetShown(kOpenSaved, true);
        for (std::string_view hidden : {kPriceGroup, kSkip, kViewAd, kCooldown}) SetShown(hidden, false);
        SetText(kSavedTitle, SavedText(saved));
    } else {
        SetShown(kOpenSaved, false);
        // Restores the ordinary face after the last saved skip has been used, since the other
        // branch hid its parts.
        ApplyLayout();
    }
    if (!IsAdvertCell()) return;
    const Data::StoreState* store = _stateManager->StoreState();
    // Without a store state the last advert counts as endlessly long ago, so the button is
    // available.
    const double since = store != nullptr ? Managers::SecondsSince(store->SkipForAdsDate) : 1e18;
    if (since < _adCooldown) {
        SetShown(kCooldown, true);
        SetInteractable(kViewAd, false);
        // Rounded up so that a disabled button does not show zero: with a cooldown of 60 and 59.6
        // seconds gone, the 0.4 left reads as 1.
        const int64_t left = static_cast<int64_t>(std::ceil(_adCooldown - since));
        SetText(kCooldown, Texts::CooldownLeft(left, Texts::Default()));
    } else {
        SetShown(kCooldown, false);
        SetInteractable(kViewAd, true);
    }
}

void StoreSafeView::Setup(const Data::Chest& chest, const Data::BigInt& price,
                          const Engine::Sprite* priceIcon, std::function<void()> onBuy) {
    SetKey(kTitle, chest.Name);
    SetText(kPrice, Data::NumbersFormatter::Format(price));
    // A null icon keeps the template's own currency picture; the gold safe relies on this and the
    // silver one passes the event's icon when there is one.
    if (auto* icon = Find<Engine::Image>(kPriceIcon); icon != nullptr && priceIcon != nullptr)
        icon->sprite = priceIcon;
    Bind(kBuy, std::move(onBuy));
}

void StoreFreeSafeView::Setup(const Data::Chest& chest, Managers::StateManager& stateManager,
                              const Data::StoreSettings& settings, std::function<void()> onOpen) {
    SetKey(kTitle, chest.Name);
    _stateManager = &stateManager;
    _cooldown = settings.FreeChestCooldown;
    Bind(kOpen, std::move(onOpen));
    // Has to follow the two assignments above, as Refresh takes the state manager and cooldown
    // from the fields.
    Refresh();
}

// Recomputes from the stored opening date whether the free safe can be opened. Calling it again
// after the cooldown has run out enables the button and hides the countdown.
void StoreFreeSafeView::Refresh() {
    if (_stateManager == nullptr) return;
    const Data::StoreState* store = _stateManager->StoreState();
    // This can be true just when there is a store state, so the branch below reads the store
    // without testing it again.
    const bool cooling =
        store != nullptr && Data::DateUtils::IsDateLessWithCooldown(store->FreeChestOpenedDate,
                                                                    static_cast<int>(_cooldown), true);
    SetInteractable(kOpen, !cooling);
    SetShown(kCooldown, cooling);
    if (cooling) {
        const double left = _cooldown - Managers::SecondsSince(store->FreeChestOpenedDate);
        // The remainder is rounded up, so 0.2 seconds still reads as 1 while the button is
        // disabled.
        SetText(kCooldown, Texts::CooldownLeft(static_cast<int64_t>(std::ceil(left)), Texts::Default()));
    }
}

void StoreCardOffersView::Setup(const std::vector<Data::CardOfferState>& offers,
                                const std::vector<Data::BaseTrend>& trends,
                                const std::vector<Data::BaseGirl>& girls,
                                std::function<void(const Data::CardOfferState&)> onOpen) {
    Engine::Node& layout = GetNode(kLayout);
    // Clears the cards of an earlier Setup; without this a second call would add the same offers
    // again beside them.
    for (const auto& child : layout.children()) child->Destroy();
    for (const Data::CardOfferState& offer : offers) {
        std::string name;
        // There is no break, so with duplicate ids the last trend in the list gives the name.
        for (const auto& trend : trends) {
            if (trend.id == offer.CardId) name = trend.Name;
        }
        // Girls are searched just when no trend gave a name, so a trend wins when both kinds share
        // an id.
        if (name.empty()) {
            for (const auto& girl : girls) {
                if (girl.id == offer.CardId) name = girl.name;
            }
        }
        Box card = Box(layout).AddChild(fmt::format("Card {}", offer.CardId));
        card.rect().sizeDelta = {300, 220};
        // A layout group sizes its children by their preferred size, so the rect's 300 by 220 is
        // repeated here.
        auto& element = card.Add<Engine::LayoutElement>();
        element.preferredWidthValue = 300;
        element.preferredHeightValue = 220;
        SceneButton& button = card.Button("");
        // The button is made without a caption and its label is then given the name as a text key.
        if (Engine::Node* caption = card.node().FindChild("Label")) {
            if (auto* label = caption->GetComponent<Label>()) label->SetKey(name);
        }
        // Captures the callback and the offer by value, because the tap comes long after the
        // loop's reference and the argument have gone.
        button.SetOnClick([onOpen, offer] {
            if (onOpen) onOpen(offer);
        });
    }
}

// --- the shop ---

SectionTitle& StorePopup::AddTitle(Engine::Node& layout, const std::string& key, bool colored) {
    SectionTitle& title = GetObject(kSectionTitleCell, &layout);
    // The node's name doubles as an identifier: Sections reports these names in list order, for
    // example "Title:safes_title".
    title.node().name = "Title:" + key;
    title.SetKey(key);
    if (colored) title.SetColor("#CBF8CA", "#7DC47C", "#FFF8F2");
    return title;
}

// Creates a grid of fixed column count under the layout. The column count must be at least 1,
// since it divides the width.
Engine::Node& StorePopup::AddSection(Engine::Node& layout, const std::string& name, float cellHeight,
                                     int columns) {
    Box section = Box(layout).AddChild("Section:" + name);
    auto& grid = section.Add<Engine::GridLayoutGroup>();
    // The gaps between columns are taken off before dividing: three columns give (980 - 40) / 3,
    // about 313.3, and two give (980 - 20) / 2 = 480. The 20 must match the grid's spacing below,
    // or a row no longer fills the width.
    grid.cellSize = {(kListWidth - 20.0f * static_cast<float>(columns - 1)) / static_cast<float>(columns),
                     cellHeight};
    grid.spacing = {20, 20};
    grid.constraint = Engine::GridLayoutGroup::Constraint::FixedColumnCount;
    grid.constraintCount = columns;
    auto& fitter = section.Add<Engine::ContentSizeFitter>();
    // Lets the section grow with its rows, so the one-row height set below is just a starting
    // size.
    fitter.verticalFit = Engine::ContentSizeFitter::FitMode::PreferredSize;
    section.rect().sizeDelta = {kListWidth, cellHeight};
    return section.node();
}

// Rebuilds the store list from the record. The list's order on screen is the order in which cells
// are added here, so moving a block moves its section.
void StorePopup::Setup(const BasePopupInitialisingData& data) {
    BasePopupView::Setup(data);
    const auto* record = As<StorePopupInitialisingData>(data);
    // Without the state, its manager or the content there is nothing to list, so the popup stops
    // after the base class's Setup and before the close button is bound.
    if (record == nullptr || record->State == nullptr || record->StateManager == nullptr ||
        record->DataManager == nullptr) {
        return;
    }
    if (auto* close = Find<SceneButton>(kClose)) {
        // The callback is copied into the lambda, so the tap does not depend on the record still
        // being there.
        close->SetOnClick([onClose = record->OnClose] {
            if (onClose) onClose();
        });
    }
    Managers::StateManager& stateManager = *record->StateManager;
    const Data::DataManager& content = *record->DataManager;
    const Data::GameState& state = *record->State;
    const bool inEvent = stateManager.inEvent;
    const Data::Event* event = inEvent ? content.CurrentEvent(state) : nullptr;
    const Data::StoreState* store = stateManager.StoreState();
    const Data::StoreSettings& settings = record->StoreSettings;
    const Data::Season& season = record->CurrentSeason;

    Engine::Node& layout = GetNode(kScrollLayout);
    // Empties the list first, so that a repeated Setup replaces the sections instead of appending
    // a second set.
    for (const auto& child : layout.children()) child->Destroy();
    if (event != nullptr) {
        if (auto color = ParseHtmlColor(event->AccentColor)) {
            if (auto* header = Find<Engine::Image>(kHeader)) header->color = *color;
        }
    }

    // Special offers: started, not bought, still open and allowed by their condition.
    for (int offerId : Data::ListOrEmpty(season.specialOffers)) {
        // Stays null when the season lists an offer that has no entry in the state, meaning it has
        // not started; such an offer is skipped.
        const Data::SpecialOfferState* started = nullptr;
        if (state.seasonState.specialOffers) {
            for (const auto& entry : *state.seasonState.specialOffers) {
                if (entry.OfferId == offerId) {
                    started = &entry;
                    break;
                }
            }
        }
        const Data::SpecialOffer* offer = nullptr;
        for (const auto& entry : record->AllOffers) {
            if (entry.Id == offerId) {
                offer = &entry;
                break;
            }
        }
        if (started == nullptr || offer == nullptr) continue;
        // A duration below 1 has no end. Otherwise the limit is inclusive: an offer of 3600
        // seconds is still open at exactly 3600 and gone after that.
        const bool open =
            offer->Duration < 1 || Managers::SecondsSince(started->StartDate) <= offer->Duration;
        if (!open || Managers::Contains(state.boughtOffers, offer->Id) ||
            !Managers::ConditionHolds(offer->StartConditionId, state, content, false)) {
            continue;
        }
        SpecialOfferCell& cell = GetObject(kSpecialCell, &layout);
        cell.node().name = fmt::format("SpecialOffer:{}", offer->Id);
        // The purchase may finish after this cell has been destroyed, so the callback holds a Ref
        // and tests it instead of keeping a plain reference.
        Ref<SpecialOfferCell> ref(&cell);
        cell.Setup(*offer, state, record->PurchaseManager,
                   [onOpen = record->OnOpenSpecialOffer, offer = *offer, ref, this] {
                       if (!onOpen) return;
                       // The inner callback uses this popup, so it is tied to the popup's lifetime
                       // before being handed out.
                       onOpen(offer, lifetime().Guard([this, ref] {
                           if (SpecialOfferCell* bought = ref.get()) {
                               // Moving the bought cell from the scroll layout to the popup's own
                               // node takes it out of the list, so Sections no longer reports it;
                               // it is then dropped from the used cells.
                               bought->node().SetParent(&node(), false);
                               RemovedFromUsed(*bought);
                           }
                       }));
                   });
    }

    // Card offers.
    if (store != nullptr && !store->CardOffers.empty()) {
        StoreCardOffersView& row = GetObject(kCardOffersCell, &layout);
        row.node().name = "CardOffers";
        row.Setup(store->CardOffers, record->AllTrends, record->AllGirls, record->OnOpenCardOffer);
    }

    // Loaded once and shared by the silver safe and the event's martini packs; null outside an
    // event.
    const Engine::Sprite* softSprite = EventSoftSprite(stateManager, &content);
    // Safes.
    auto chestById = [&](int id) -> const Data::Chest* {
        // An id that no chest carries gives null, and the matching safe is then simply left out of
        // the list.
        for (const auto& chest : record->AllChests) {
            if (chest.Id == id) return &chest;
        }
        return nullptr;
    };
    const Data::Chest* gold = chestById(season.GoldChestId);
    const Data::Chest* silver = chestById(season.SilverChestId);
    const Data::Chest* freeChest = chestById(season.FreeChestId);
    // The saved nodes are dropped before rebuilding, so ScrollTarget cannot return one from an
    // earlier Setup when its section is not made this time.
    _safesTitle = {};
    _freeSafe = {};
    // The title belongs to the paid safes. With just a free safe there is no title, and scrolling
    // to Gatcha then finds no target.
    if (gold != nullptr || silver != nullptr)
        _safesTitle = Ref<Engine::Node>(&AddTitle(layout, "safes_title", false).node());
    const auto openChest = record->OnOpenChest;
    if (gold != nullptr) {
        StoreSafeView& cell = GetObject(kSafeCell, &layout);
        cell.node().name = "Safe:gold";
        cell.Setup(*gold, season.GoldChestPrice, nullptr,
                   [openChest, chest = *gold, price = season.GoldChestPrice] {
                       // The chest and its price are fixed in the lambda at Setup, so the tap
                       // passes on the price the cell shows.
                       if (openChest) openChest(chest, price, {}, false, nullptr);
                   });
    }
    if (silver != nullptr) {
        StoreSafeView& cell = GetObject(kSafeCell, &layout);
        cell.node().name = "Safe:silver";
        cell.Setup(*silver, season.SilverChestPrice, softSprite,
                   [openChest, chest = *silver, price = season.SilverChestPrice] {
                       if (openChest) openChest(chest, price, {}, false, nullptr);
                   });
    }
    if (freeChest != nullptr) {
        StoreFreeSafeView& cell = GetObject(kFreeSafeCell, &layout);
        cell.node().name = "Safe:free";
        cell.Setup(*freeChest, stateManager, settings, [openChest, chest = *freeChest] {
            // The free safe goes through the same callback with a price of 0 and the fourth
            // argument true, which the paid safes pass as false.
            if (openChest) openChest(chest, 0, {}, true, nullptr);
        });
        _freeSafe = Ref<Engine::Node>(&cell.node());
    }

    // Time skips.
    _skipSection = {};
    if (!settings.DisableTimeSkip) {
        AddTitle(layout, "skip_time_section_title", true);
        Engine::Node& section = AddSection(layout, "skip_time", 420, 3);
        _skipSection = Ref<Engine::Node>(&section);
        struct Skip {
            const char* key;
            int seconds;
            uint64_t price;
            bool forAd;
        };
        // The row order matters: the index becomes the cell's icon colour and its duration for
        // counting saved skips. The advert flag belongs to the first row, matching
        // SkipOfferView::IsAdvertCell.
        const Skip skips[3] = {{"skip_1_hour", 3600, settings.SkipOneHourPrice, settings.CanSkipTimeForAds},
                               {"skip_4_hours", 14400, settings.SkipFourHoursPrice, false},
                               {"skip_1_day", 86400, settings.SkipDayPrice, false}};
        for (int index = 0; index < 3; ++index) {
            const Skip& skip = skips[index];
            SkipOfferView& cell = GetObject(kSkipCell, &section);
            cell.node().name = skip.key;
            cell.Setup(skip.key, skip.price, index, settings, stateManager,
                       [onSkip = record->OnSkipSeconds, skip] {
                           // The row is captured by value, since the array is local to this block
                           // and is gone when the button is tapped.
                           if (onSkip) onSkip(skip.key, skip.seconds, skip.price, skip.forAd);
                       });
        }
    }

    // Boosters, outside events.
    if (!inEvent && !settings.MultiplyIncomeOffers.empty()) {
        AddTitle(layout, "multiplier_income_title", true);
        Engine::Node& section = AddSection(layout, "boosters", 420, 2);
        for (const Data::MultiplyIncomeOffer& offer : settings.MultiplyIncomeOffers) {
            MultiplyIncomeOfferView& cell = GetObject(kBoosterCell, &section);
            cell.node().name = fmt::format("Booster:{}", offer.Id);
            cell.Setup(offer, stateManager, [onBuy = record->OnBuyMultiplyOffer, offer] {
                if (onBuy) onBuy(offer);
            });
        }
    }

    // Martini packs (the event's soft currency in an event).
    AddTitle(layout, event != nullptr ? event->SoftName : "martinit_offers_section_title", true);
    Engine::Node& martinis = AddSection(layout, "martini", 380, 3);
    _martiniSection = Ref<Engine::Node>(&martinis);
    for (const Data::MartiniOffer& offer : settings.MartinisOffer) {
        MartiniOfferView& cell = GetObject(kMartiniCell, &martinis);
        cell.node().name = fmt::format("Martini:{}", offer.MartinisCount);
        auto onBuy = [onBuyMartini = record->OnBuyMartini, offer] {
            if (onBuyMartini) onBuyMartini(offer);
        };
        if (event != nullptr) {
            // The event's icons come from its main bundle, or from "base" when it names none.
            cell.Setup(softSprite, offer, event->MainBundle.value_or("base"), onBuy);
        } else {
            cell.Setup(offer, onBuy);
        }
    }

    // Hard packs: the running sale's (of the base store and the season's store state), else the ordinary
    // ones.
    SectionTitle& hardTitle = AddTitle(layout, "hard_offers_section_title", true);
    Engine::Node& hards = AddSection(layout, "hard", 380, 3);
    _hardSection = Ref<Engine::Node>(&hards);
    const Data::SaleOffer* sale =
        state.StoreState ? Managers::FindSaleOffer(content.StoreSettings(), state.StoreState->SaleOfferId)
                         : nullptr;
    // Comes after AddTitle, whose colouring hides the badge that this shows.
    if (sale != nullptr) hardTitle.SetSaleType(sale->Type);
    // The sale's packs replace the ordinary ones entirely; the two lists are not merged.
    const std::vector<Data::HardOffer>& packs = sale != nullptr ? sale->HardOffers : settings.HardOffers;
    for (const Data::HardOffer& pack : packs) {
        HardOfferView& cell = GetObject(kHardCell, &hards);
        cell.node().name = "Hard:" + pack.ProductId;
        cell.Setup(pack, record->PurchaseManager, [onBuy = record->OnBuyHard, pack] {
            if (onBuy) onBuy(pack);
        });
    }

    PlayerIdSection& playerId = GetObject(kPlayerIdCell, &layout);
    playerId.node().name = "PlayerId";
    playerId.SetId(std::to_string(record->playerId));

    if (record->ScrollTo != StoreSectionType::None) {
        const StoreSectionType target = record->ScrollTo;
        // Scrolling waits 0.1 seconds, as the cells have only just been added and the layout may
        // not have placed them yet. The target is looked up inside the delayed call, so it is the
        // section that exists by then.
        Engine::Tweens::DelayedCall(*this, 0.1f, [this, target] {
            Engine::Node* to = ScrollTarget(target);
            auto* scroll = Find<Engine::ScrollRect>(kScroll);
            if (to != nullptr && scroll != nullptr) Services::ScrollUtil::ScrollTo(*scroll, *to);
        });
    }
}

// Maps a section to the node to scroll to. The result is null when that section was not built, and
// the caller must test for it.
Engine::Node* StorePopup::ScrollTarget(StoreSectionType section) const {
    switch (section) {
        case StoreSectionType::Hard:
            return _hardSection.get();
        case StoreSectionType::SkipTime:
            // With time skips disabled there is no such section, so the view goes to the safes'
            // title, which may be missing as well.
            return _skipSection.get() != nullptr ? _skipSection.get() : _safesTitle.get();
        case StoreSectionType::Martini:
            return _martiniSection.get();
        case StoreSectionType::Gatcha:
            return _safesTitle.get();
        case StoreSectionType::FreeGatcha:
            return _freeSafe.get();
        case StoreSectionType::None:
            break;
    }
    return nullptr;
}

std::vector<std::string> StorePopup::Sections() const {
    std::vector<std::string> names;
    if (Engine::Node* layout = FindNode(kScrollLayout)) {
        for (const auto& child : layout->children()) {
            // Destroyed children can still be in the list for a while after Setup clears it, so
            // they are filtered out along with hidden ones.
            if (!child->destroyed() && child->activeSelf()) names.push_back(child->name);
        }
    }
    return names;
}

// --- the packs popup ---

void BuyHardsPopup::Setup(const BasePopupInitialisingData& data) {
    BasePopupView::Setup(data);
    const auto* record = As<BuyHardsPopupInitialisingData>(data);
    if (record == nullptr) return;
    if (auto* close = Find<SceneButton>(kClose)) {
        close->SetOnClick([onClose = record->OnClose] {
            if (onClose) onClose();
        });
    }
    const Data::StoreSettings& settings = record->StoreSettings;
    // Stays null without a state manager, a store state or a matching sale, and the ordinary packs
    // are then listed.
    const Data::SaleOffer* sale = nullptr;
    if (record->StateManager != nullptr && record->StateManager->State().StoreState) {
        sale = Managers::FindSaleOffer(settings, record->StateManager->State().StoreState->SaleOfferId);
    }
    const std::vector<Data::HardOffer>& packs = sale != nullptr ? sale->HardOffers : settings.HardOffers;
    Engine::Node& layout = GetNode(kLayout);
    for (const Data::HardOffer& pack : packs) {
        HardOfferView& cell = GetObject(kHardCell, &layout);
        cell.node().name = "Hard:" + pack.ProductId;
        cell.Setup(pack, record->PurchaseManager, [onBuy = record->OnBuy, pack] {
            if (onBuy) onBuy(pack);
        });
    }
    if (auto* playerId = Find<PlayerIdSection>(kPlayerId)) playerId->SetId(std::to_string(record->playerId));
}

// Returns the active pack cells in layout order, passing over children of other kinds. The
// pointers are not owned by the caller.
std::vector<HardOfferView*> BuyHardsPopup::Cells() const {
    std::vector<HardOfferView*> cells;
    if (Engine::Node* layout = FindNode(kLayout)) {
        for (const auto& child : layout->children()) {
            if (auto* cell = child->GetComponent<HardOfferView>(); cell != nullptr && child->activeSelf()) {
                cells.push_back(cell);
            }
        }
    }
    return cells;
}

// --- the boosters popup ---

void BuyMultiplyIncomePopup::Setup(const BasePopupInitialisingData& data) {
    BasePopupView::Setup(data);
    const auto* record = As<BuyMultiplyIncomePopupData>(data);
    if (record == nullptr || record->StateManager == nullptr || record->DataManager == nullptr) return;
    // Kept for the later header updates, so the state manager must outlive the popup's use of it.
    // It has to be set before UpdateState, which returns at once without it.
    _stateManager = record->StateManager;
    if (auto* close = Find<SceneButton>(kClose)) {
        close->SetOnClick([onClose = record->OnClose] {
            if (onClose) onClose();
        });
    }
    UpdateState();
    const Data::StoreSettings& settings =
        Managers::StoreSettingsInForce(*_stateManager, *record->DataManager);
    Engine::Node& layout = GetNode(kOffers);
    // The free booster is built here and placed before those from the settings. Its price of 0
    // sends ButtonUpdate to the advert face unless a matching booster is saved.
    MultiplyIncomeOfferView& free = GetObject(kBoosterCell, &layout);
    free.node().name = "Booster:free";
    free.Setup(Data::MultiplyIncomeOffer{0, 2, 0, 14400, "", "base"}, *_stateManager,
               [onFree = record->OnFree] {
                   if (onFree) onFree();
               });
    for (const Data::MultiplyIncomeOffer& offer : settings.MultiplyIncomeOffers) {
        MultiplyIncomeOfferView& cell = GetObject(kBoosterCell, &layout);
        cell.node().name = fmt::format("Booster:{}", offer.Id);
        cell.Setup(offer, *_stateManager, [onPaid = record->OnPaid, offer] {
            if (onPaid) onPaid(offer);
        });
    }
}

// Repaints the header from the current boost: multiplier and time left in the active colours, or
// the "no_boost" text in the inactive ones.
void BuyMultiplyIncomePopup::UpdateState() {
    if (_stateManager == nullptr) return;
    Label* multiply = Find<Label>(kMultiply);
    Label* timer = Find<Label>(kTimer);
    auto* background = Find<Engine::Image>(kHeader);
    // Groups the three colour changes so that both states set the same parts; a part missing from
    // the template is skipped.
    auto paint = [&](Engine::Color bg, Engine::Color title, Engine::Color subtitle) {
        if (background != nullptr) background->color = bg;
        if (auto* text = Find<Engine::Text>(kMultiply)) text->color = title;
        if (auto* text = Find<Engine::Text>(kTimer)) text->color = subtitle;
    };
    // Written for both states; without a running boost the "no_boost" key below replaces it.
    if (multiply != nullptr) multiply->SetText(fmt::format("x{}", _stateManager->BoostMoneyMultiplyer()));
    const auto timeout = _stateManager->BoostTimeout();
    if (!timeout) {
        if (timer != nullptr) timer->SetText("");
        if (multiply != nullptr) multiply->SetKey("no_boost");
        paint(kBoostInactiveBg, kBoostInactiveTitle, kBoostInactiveSubtitle);
        return;
    }
    paint(kBoostActiveBg, kBoostActiveTitle, kBoostActiveSubtitle);
    // The cast drops the fraction, so 59.9 seconds count as 59. The result is then held at 0 or
    // above, so a boost just past its end does not show negative time.
    const int64_t left = std::chrono::duration_cast<std::chrono::seconds>(*timeout).count();
    if (timer != nullptr)
        timer->SetText(Managers::StoreTexts::BoostTimer(std::max<int64_t>(left, 0), Texts::Default()));
}

void BuyMultiplyIncomePopup::FixedUpdate() {
    if (_stateManager != nullptr && _stateManager->BoostTimeout()) UpdateState();
}

// Returns the active booster cells in layout order, the free one included; the popup keeps
// ownership.
std::vector<MultiplyIncomeOfferView*> BuyMultiplyIncomePopup::Cells() const {
    std::vector<MultiplyIncomeOfferView*> cells;
    if (Engine::Node* layout = FindNode(kOffers)) {
        for (const auto& child : layout->children()) {
            if (auto* cell = child->GetComponent<MultiplyIncomeOfferView>();
                cell != nullptr && child->activeSelf()) {
                cells.push_back(cell);
            }
        }
    }
    return cells;
}

// --- the time-skip confirmation and the time away ---

namespace {

// The popups' counterpart of StoreCellView::Bind: a missing button is skipped and an empty action
// makes the tap do nothing. The action is copied, so the record may go away afterwards.
void BindButton(const BasePopupView& view, std::string_view path, const std::function<void()>& action) {
    if (auto* button = view.Find<SceneButton>(path)) {
        button->SetOnClick([action] {
            if (action) action();
        });
    }
}

// Turns a node on or off by path and ignores paths the template lacks.
void Show(const BasePopupView& view, std::string_view path, bool shown) {
    if (Engine::Node* found = view.FindNode(path)) found->SetActive(shown);
}

}  // namespace

// Shows what the skip will bring in and one way of paying for it. A record without a state manager
// still works, but the money card then keeps its usual icon.
void SkipTimePopup::Setup(const BasePopupInitialisingData& data) {
    BasePopupView::Setup(data);
    const auto* record = As<SkipTimePopupInitialisingData>(data);
    if (record == nullptr) return;
    Engine::Node& cards = GetNode(kCards);
    ResourceCardMini& dollars = GetObject(kResourceCard, &cards);
    dollars.node().name = "Dollars";
    dollars.Setup(Data::CurrencyType::dollars, record->WillGetDollars);
    PlaceCard(dollars, kDollarsColor);
    if (record->StateManager != nullptr) {
        if (const Engine::Sprite* sprite = nullptr;
            record->StateManager->inEvent && record->DataManager != nullptr) {
            if (const Data::Event* event = record->DataManager->CurrentEvent(record->StateManager->State())) {
                sprite = Services::ResourcesManager::Load<Engine::Sprite>(
                    Data::StringUtils::GetResPath(event->CurrencyIcon), event->MainBundle);
                if (sprite != nullptr) dollars.Set(sprite);
            }
        }
    }
    // The energy card appears just for a real gain; at 0 the row holds the money card alone.
    if (record->EnergyRecover > 0) {
        EnergyCardMini& energy = GetObject(kEnergyCard, &cards);
        energy.node().name = "Energy";
        energy.Setup(record->EnergyRecover);
        PlaceCard(energy, kEnergyColor);
    }
    if (Label* title = Find<Label>(kTitle)) title->SetKey(record->TitleText);
    if (Label* price = Find<Label>(kPrice)) price->SetText(Data::NumbersFormatter::Format(record->Price));
    BindButton(*this, kClose, record->OnClose);
    // The three buttons run the same action, so which one is visible changes the offer shown and
    // not what the tap calls.
    for (std::string_view button : {kSkip, kViewAd, kUseSaved}) BindButton(*this, button, record->OnSkip);
    // A saved skip comes before an advert, and an advert before payment. With both IsSaved and
    // IsForAd true, just kUseSaved is shown; with both false, the skip button and its price are.
    Show(*this, kUseSaved, record->IsSaved);
    Show(*this, kViewAd, !record->IsSaved && record->IsForAd);
    Show(*this, kSkip, !record->IsSaved && !record->IsForAd);
    Show(*this, kPriceBlock, !record->IsSaved && !record->IsForAd);
}

void EarnMoneyPopup::Setup(const BasePopupInitialisingData& data) {
    BasePopupView::Setup(data);
    const auto* record = As<EarnMoneyPopupInitialisingData>(data);
    if (record == nullptr) return;
    if (Label* time = Find<Label>(kTime)) {
        // Time since the last visit, cut to whole seconds below: 90.7 is passed on as 90.
        const double away = Managers::SecondsSince(record->LastTime);
        time->SetText(
            Managers::StoreTexts::TimeAway(static_cast<int64_t>(std::floor(away)), Texts::Default()));
    }
    Engine::Node& cards = GetNode(kCards);
    ResourceCardMini& dollars = GetObject(kResourceCard, &cards);
    dollars.node().name = "Dollars";
    dollars.Setup(Data::CurrencyType::dollars, record->EarnedMoney);
    PlaceCard(dollars, kDollarsColor);
    // The event's icon is used just when the state manager, the content and a current event are
    // all there; otherwise the dollar card stays as set up.
    if (record->StateManager != nullptr && record->StateManager->inEvent && record->DataManager != nullptr) {
        if (const Data::Event* event = record->DataManager->CurrentEvent(record->StateManager->State())) {
            if (const Engine::Sprite* sprite = Services::ResourcesManager::Load<Engine::Sprite>(
                    Data::StringUtils::GetResPath(event->CurrencyIcon), event->MainBundle)) {
                dollars.Set(sprite);
            }
        }
    }
    // No card is added when no energy came back.
    if (record->EnergyRecovered != 0) {
        EnergyCardMini& energy = GetObject(kEnergyCard, &cards);
        energy.node().name = "Energy";
        energy.Setup(record->EnergyRecovered);
        PlaceCard(energy, kEnergyColor);
    }
    BindButton(*this, kClose, record->OnClose);
    // Declining runs the same callback as the close button, so the two end the popup alike;
    // kDouble has its own.
    BindButton(*this, kDecent, record->OnClose);
    BindButton(*this, kDouble, record->OnDouble);
}

}  // namespace UI
