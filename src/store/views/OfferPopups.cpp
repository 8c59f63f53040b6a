/*
 * Builds the offer popups from one common frame and fills them from their records. Registration
 * stores a factory per kind, which lays out the frame, adds a buy or claim button and attaches the
 * view. Setup then checks the record's type, writes texts and reward cards through the helpers of
 * OfferPopupView, and binds the buttons to the record's callbacks. The views buy and grant nothing
 * themselves. Helpers look nodes up by path and skip a missing one, so the views can share them
 * although their buttons differ.
 */
#include "store/views/OfferPopups.h"

#include <algorithm>

#include <fmt/format.h>

#include "model/NumbersFormatter.h"
#include "model/service/StateManager.h"
#include "model/store/DataManager.h"
#include "platform/scene/Layout.h"
#include "store/StoreInForce.h"
#include "ui/kit/Label.h"
#include "ui/localization/LocalizationManager.h"
#include "ui/popups/PopupFrame.h"
#include "ui/widgets/SceneButton.h"

namespace UI {

namespace {

constexpr Engine::Color kCommonBadge = Engine::Color::FromRgba32(0xC5E3FFFF);
constexpr Engine::Color kRareBadge = Engine::Color::FromRgba32(0xCBF8CAFF);
constexpr Engine::Color kEpicBadge = Engine::Color::FromRgba32(0xFFEAB9FF);
constexpr Engine::Color kAutomateBadge = Engine::Color::FromRgba32(0xFFE500FF);
constexpr Engine::Color kGreen = Engine::Color::FromRgba32(0x56AF11FF);
constexpr Engine::Color kBlue = Engine::Color::FromRgba32(0x3D7BE0FF);
constexpr Engine::Color kBlueSubtitle = Engine::Color::FromRgba32(0x2A5CB0FF);
constexpr TextStyle kSmall{36, false, Theme::kText, Engine::TextAnchor::MiddleCenter};

// Common leaves the switch and meets the return below it, so a value outside the listed ones also
// gets the common colour. RarenessKey falls back in the same way; the two must agree, as badge
// colour and text are shown together.
Engine::Color BadgeColor(Data::Rareness rareness) {
    switch (rareness) {
        case Data::Rareness::Rare:
            return kRareBadge;
        case Data::Rareness::Epic:
            return kEpicBadge;
        case Data::Rareness::Common:
            break;
    }
    return kCommonBadge;
}

const char* RarenessKey(Data::Rareness rareness) {
    switch (rareness) {
        case Data::Rareness::Rare:
            return "rareness_rare";
        case Data::Rareness::Epic:
            return "rareness_epic";
        case Data::Rareness::Common:
            break;
    }
    return "rareness_common";
}

// The search resumes behind the inserted text, so a replacement that contains the marker is not
// expanded again and the loop ends. `from` must not be empty, since an empty marker matches at
// every position.
std::string Replace(std::string text, std::string_view from, const std::string& to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
    return text;
}

std::string Price(const ProductPriceText& prices, const std::string& productId) {
    // Without a price function the product id itself is shown, so the button still has a text.
    return prices ? prices(productId) : productId;
}

// The parts every offer popup shares; each kind shows the ones it uses.
Box BuildOfferFrame(Engine::Node& root, Engine::Vector2 panel) {
    Box content = PopupFrame(root, panel);
    // Labels with an empty key are placeholders, to be filled by the Setup of a kind that uses
    // them.
    content.AddChild("Title").Top(100, 40, 230).Label("", Theme::kTitle);
    content.AddChild("Close")
        .At(Anchor::TopRight, {210, 90}, {20, 20})
        .Button("close", ButtonStyle::Secondary);
    // These four titles share one place, so the girl popup must show one and hide the others.
    for (const char* title : {"NewGirlTitle", "AutomateTitle", "SeasonGirlTitle", "SimpleTitle"}) {
        content.AddChild(title).Top(70, 150, 60).Label("").textComponent().color = kBlue;
    }
    content.AddChild("EventBadge")
        .At(Anchor::TopLeft, {190, 90}, {20, 20})
        .Label("offer_event_badge", kSmall)
        .textComponent()
        .color = kGreen;
    Box card = content.AddChild("Card").Center({360, 460}, {-190, 90});
    card.Panel(Theme::kPanelHeader);
    card.AddChild("Name").Top(80, 20, 10).Label("");
    card.AddChild("Counter").Bottom(80, 20, 10).Label("", Theme::kTitle);
    Box xValue = content.AddChild("XValue").Center({300, 240}, {230, 200});
    xValue.Image(kCommonBadge);
    xValue.AddChild("Value").Top(110, 30, 10).Label("", Theme::kTitle);
    xValue.AddChild("Subtitle").Bottom(70, 30, 10).Label("", kSmall);
    content.AddChild("Subtitle").Bottom(110, 430, 40).Label("");
    Box rewards = content.AddChild("Rewards").Bottom(190, 220, 40);
    auto& row = rewards.Add<Engine::HorizontalLayoutGroup>();
    row.spacing = 20;
    row.childAlignment = Engine::TextAnchor::MiddleCenter;
    // Cards are not stretched to fill the row; they keep the width that AddRewardCard asks for.
    row.childForceExpandWidth = false;
    return content;
}

}  // namespace

// --- shared parts ---

SceneButton* OfferPopupView::buyButton() const {
    return Find<SceneButton>(kBuy);
}
SceneButton* OfferPopupView::claimButton() const {
    return Find<SceneButton>(kClaim);
}
SceneButton* OfferPopupView::closeButton() const {
    return Find<SceneButton>(kClose);
}

std::string OfferPopupView::TextOf(std::string_view path) const {
    const Label* label = Find<Label>(path);
    return label != nullptr ? label->text() : std::string();
}

// Returns the node names that AddRewardCard composed, so the list tells kind, id and amount of
// each live card in row order.
std::vector<std::string> OfferPopupView::RewardCards() const {
    std::vector<std::string> names;
    if (Engine::Node* place = FindNode(kRewards)) {
        for (const auto& child : place->children()) {
            if (!child->destroyed()) names.push_back(child->name);
        }
    }
    return names;
}

std::string OfferPopupView::Localised(std::string_view key) const {
    // Without a localisation service the key stands in for its text.
    if (locales != nullptr) return locales->Get(key);
    return std::string(key);
}

// Takes finished text, whereas SetKey takes a localisation key. Composed texts, such as a count or
// a sentence with names filled in, have to come through here.
void OfferPopupView::SetText(std::string_view path, std::string text) const {
    if (Label* label = Find<Label>(path)) label->SetText(std::move(text));
}

void OfferPopupView::SetKey(std::string_view path, std::string key) const {
    if (Label* label = Find<Label>(path)) label->SetKey(std::move(key));
}

void OfferPopupView::SetShown(std::string_view path, bool shown) const {
    if (Engine::Node* node = FindNode(path)) node->SetActive(shown);
}

// The action is copied into the handler, so it survives the record. An empty action still gets a
// handler, and the tap then does nothing.
void OfferPopupView::Bind(std::string_view path, const std::function<void()>& action) const {
    if (SceneButton* button = Find<SceneButton>(path)) {
        button->SetOnClick([action] {
            if (action) action();
        });
    }
}

// Appends one card to the rewards row, so the order of calls is the order on screen. Nothing is
// added when the row is missing or the reward's kind has no card.
void OfferPopupView::AddRewardCard(const Data::OfferReward& reward,
                                   const Data::DataManager& dataManager) const {
    Engine::Node* place = FindNode(kRewards);
    if (place == nullptr) return;
    std::string kind;
    std::string title;
    switch (reward.Type) {
        case Data::ObjectType::Girl:
            kind = "Girl";
            // An id that the data does not know leaves the title empty, but the card still appears
            // with its count.
            if (const Data::BaseGirl* girl = dataManager.Girl(reward.ObjectId)) title = Localised(girl->name);
            break;
        case Data::ObjectType::Trend:
            kind = "Trend";
            if (const Data::BaseTrend* trend = dataManager.Trend(reward.ObjectId))
                title = Localised(trend->Name);
            break;
        case Data::ObjectType::Dollars:
            kind = "Dollars";
            title = Localised("dollars");
            break;
        case Data::ObjectType::Martini:
            kind = "Martini";
            title = Localised("martini");
            break;
        case Data::ObjectType::HardCurrency:
            kind = "Hard";
            title = Localised("hard");
            break;
        case Data::ObjectType::ChatItem:
            kind = "ChatItem";
            if (const Data::ChatItem* item = dataManager.ChatItem(reward.ObjectId))
                title = Localised(item->Name);
            break;
        case Data::ObjectType::Energy:
            kind = "Energy";
            title = Localised("energy_1");
            break;
        case Data::ObjectType::Chest:
            // Chests get no title, only their count.
            kind = "Chest";
            break;
        default:
            return;  // no card for the other kinds
    }
    // The name holds the raw amount, while the Count label below gets the formatted one. Three
    // cards of girl 12 give "Girl 12 x3", which RewardCards later reports.
    Box card = Box(*place).AddChild(fmt::format("{} {} x{}", kind, reward.ObjectId, reward.Amount.str()));
    card.rect().sizeDelta = {170, 170};
    card.Panel(Theme::kPanelHeader);
    auto& element = card.Add<Engine::LayoutElement>();
    // The size is given both as sizeDelta and as preferred size, so the card stays 170 wide and
    // high whether or not the layout group controls its children.
    element.preferredWidthValue = 170;
    element.preferredHeightValue = 170;
    card.AddChild("Title").Top(60, 10, 5).Text(title, kSmall);
    card.AddChild("Count").Bottom(70, 10, 5).Text(
        reward.Amount > 0 ? Data::NumbersFormatter::Format(reward.Amount) : "", Theme::kBody);
}

// Fills the %girl_name% and %trend_name% markers of an already localised text. The trend is the
// one given by `trendId`, or else the first one whose GirlIds contain the girl. For a girl listed
// in trends 3 and 7, in that order, trend 3 is named unless the caller passes 7.
std::string OfferPopupView::WithNames(std::string text, int girlId, const Data::DataManager& dataManager,
                                      std::optional<int> trendId) const {
    const Data::BaseGirl* girl = dataManager.Girl(girlId);
    const Data::BaseTrend* trend = nullptr;
    if (trendId) {
        trend = dataManager.Trend(*trendId);
    } else {
        for (const Data::BaseTrend& candidate : dataManager.AllTrends()) {
            if (std::find(candidate.GirlIds.begin(), candidate.GirlIds.end(), girlId) !=
                candidate.GirlIds.end()) {
                trend = &candidate;
                break;
            }
        }
    }
    // An unknown girl removes the marker, so the player does not see it raw.
    text = Replace(std::move(text), "%girl_name%", girl != nullptr ? Localised(girl->name) : std::string());
    return Replace(std::move(text), "%trend_name%",
                   Localised(trend != nullptr ? trend->Name : std::string()));
}

// --- the girl-offer popup ---

void GirlOfferPopup::Setup(const BasePopupInitialisingData& data) {
    // Must come before the girl record is tried: OfferActions presents a trend offer under the
    // GirlOffer kind when its DisplayAsGirlOffer is set, and that record has a different type.
    if (const auto* trendOffer = dynamic_cast<const TrendOfferInitialisingData*>(&data)) {
        SetupTrendOffer(*trendOffer);
        return;
    }
    const auto* record = As<GirlOfferPopupInitialisingData>(data);
    // Both managers are dereferenced below, so a record lacking either is refused before anything
    // is changed or bound.
    if (record == nullptr || record->StateManager == nullptr || record->DataManager == nullptr) return;
    Managers::StateManager& stateManager = *record->StateManager;
    const Data::DataManager& dataManager = *record->DataManager;
    const Data::StoreState* store = stateManager.StoreState();
    const Data::StoreSettings& settings = Managers::StoreSettingsInForce(stateManager, dataManager);
    const Data::GameState& state = stateManager.State();
    // True only for a player with no trace of an event: none in progress, none ended and no event
    // state kept. A single ended event is enough to hide the badge.
    const bool eventBadge =
        !stateManager.inEvent && (!state.endedEvents || state.endedEvents->empty()) && !state.eventState;
    // The simple title belongs to trend offers; of the other three, the one matching the type is
    // shown.
    SetShown(kSimpleTitle, false);
    SetShown(kNewGirlTitle, record->Type == Managers::GirlOfferType::NewGirl);
    SetShown(kAutomateTitle, record->Type == Managers::GirlOfferType::Automate);
    SetShown(kSeasonGirlTitle, record->Type == Managers::GirlOfferType::StoreOffer);
    SetShown(kEventBadge, record->Type == Managers::GirlOfferType::NewGirl && eventBadge);
    Engine::Image* badge = Find<Engine::Image>(kBadge);

    // Stays 0 when a case below leaves early for lack of data. The code after the switch still
    // runs then, so the buttons are bound and the popup can be closed.
    int girlId = 0;
    switch (record->Type) {
        case Managers::GirlOfferType::NewGirl: {
            const Data::BaseGirl* girl = store != nullptr ? dataManager.Girl(store->GirlToBuyOffer) : nullptr;
            if (girl == nullptr) break;
            girlId = girl->id;
            SetKey(kXValueSubtitle, "offer_card_title");
            SetKey(kCardCounter, "offer_new_girl_card_subtitle");
            SetKey(kTitle, "new_girl_offer_title");
            SetKey(kNewGirlTitle, "offer_new_girl_title");
            SetText(kSubtitle, WithNames(Localised("new_girl_offer_subtitle"), girl->id, dataManager));
            SetKey(kXValue, RarenessKey(girl->rareness));
            if (badge != nullptr) badge->color = BadgeColor(girl->rareness);
            // Starts with the common product and is replaced for epic and rare girls, so any other
            // rareness is priced as common.
            std::string product = settings.CommonGirlOfferId;
            if (girl->rareness == Data::Rareness::Epic) {
                // Overrides the general titles set above, so it has to come after them.
                SetKey(kNewGirlTitle, "offer_new_epic_girl_title");
                SetKey(kTitle, "offer_new_epic_girl_title");
                product = settings.EpicGirlOfferId;
            } else if (girl->rareness == Data::Rareness::Rare) {
                product = settings.RareGirlOfferId;
            }
            SetText(std::string(kBuy) + "/Label", Price(record->PurchaseManager, product));
            // Only epic girls have a reward list of their own. Rare ones share the common list,
            // although their product differs.
            const auto& rewards = girl->rareness == Data::Rareness::Epic
                                      ? settings.NewEpicGirlAdditionalRewards
                                      : settings.NewGirlAdditionalRewards;
            for (const auto& reward : rewards) AddRewardCard(reward, dataManager);
            break;
        }
        case Managers::GirlOfferType::Automate: {
            // The offer lives in the store state and may be absent; leaving here also keeps the
            // dereference below valid.
            if (store == nullptr || !store->AutomateOffer) break;
            const Data::AutomateOffer& offer = *store->AutomateOffer;
            girlId = offer.GirlId;
            SetText(kXValue, "x4");
            SetKey(kXValueSubtitle, "value_title");
            if (badge != nullptr) badge->color = kAutomateBadge;
            SetKey(kTitle, "automate_offer_title");
            SetKey(kAutomateTitle, "automate_offer_title");
            SetText(kCardCounter, "x" + Data::NumbersFormatter::Format(offer.CardsCount));
            SetText(kSubtitle, WithNames(Localised("automate_offer_subtitle"), girlId, dataManager));
            if (Label* subtitle = Find<Label>(kSubtitle)) subtitle->textComponent().color = kBlueSubtitle;
            // The store offer of the store in force: the one the purchase charges.
            const Data::StoreOffer* storeOffer = Managers::FindStoreOffer(settings, offer.StoreOfferId);
            // The store offer's minimum is a floor for the martinis: a count of 50 with a minimum
            // of 100 shows 100, and a count of 150 stays 150. Without a store offer the floor is
            // 0.
            const int martinis =
                std::max(offer.MartinisCount, storeOffer != nullptr ? storeOffer->MinimalMartinisCount : 0);
            AddRewardCard(Data::OfferReward{Data::ObjectType::Martini, 0, martinis}, dataManager);
            // Price and extra rewards both come from the store offer. When it is not found, only
            // the martini card is added and the buy label is left as it was.
            if (storeOffer != nullptr) {
                SetText(std::string(kBuy) + "/Label", Price(record->PurchaseManager, storeOffer->ProductId));
                for (const auto& reward : storeOffer->AdditionalRewards) AddRewardCard(reward, dataManager);
            }
            break;
        }
        case Managers::GirlOfferType::StoreOffer: {
            // Empty when ShowGirlOfferPopup found no season offer for the id in the store state.
            if (!record->GirlOffer) break;
            const Data::SeasonGirlOffer& offer = *record->GirlOffer;
            const Data::BaseGirl* girl = dataManager.Girl(offer.GirlId);
            if (girl == nullptr) break;
            girlId = girl->id;
            SetKey(kXValueSubtitle, "offer_card_title");
            // An amount of 5 reads "x5".
            SetText(kCardCounter, fmt::format("x{}", offer.GirlCardsAmount));
            SetKey(kTitle, offer.Title);
            SetKey(kSeasonGirlTitle, offer.Title);
            SetText(kSubtitle, WithNames(Localised(offer.Subtitle), girl->id, dataManager));
            SetKey(kXValue, RarenessKey(girl->rareness));
            if (badge != nullptr) badge->color = BadgeColor(girl->rareness);
            SetText(std::string(kBuy) + "/Label", Price(record->PurchaseManager, offer.ProductId));
            for (const auto& reward : offer.AdditionalRewards) AddRewardCard(reward, dataManager);
            break;
        }
    }
    // Shared by the three types: each case only has to leave its girl's id behind.
    if (const Data::BaseGirl* girl = dataManager.Girl(girlId)) SetText(kCardName, Localised(girl->name));
    Bind(kBuy, record->OnBuy);
    Bind(kClose, record->OnClose);
}

// Lays a trend offer out as a girl offer: the offer's girl takes the main card and the remaining
// rewards go to the row. The product and the callbacks are still those of the trend offer.
void GirlOfferPopup::SetupTrendOffer(const TrendOfferInitialisingData& data) {
    SetShown(kNewGirlTitle, false);
    SetShown(kAutomateTitle, false);
    SetShown(kSeasonGirlTitle, false);
    SetShown(kEventBadge, false);
    SetShown(kSimpleTitle, true);
    if (Engine::Node* xValue = FindNode(kBadge)) {
        // The shift adds to the current position, so this expects one call per popup instance.
        xValue->transform().anchoredPosition.x += 50;
    }
    SetKey(kXValue, data.Offer.Title);
    SetKey(kXValueSubtitle, data.Offer.Subtitle);
    SetKey(kSimpleTitle, data.Offer.BadgeTitle);
    if (data.DataManager != nullptr) {
        const Data::DataManager& dataManager = *data.DataManager;
        // The main card counts the first girl reward. Rewards of 100 martinis and 3 girl cards
        // give "x3"; a list with no girl gives "x0".
        const auto firstGirl =
            std::find_if(data.Offer.Rewards.begin(), data.Offer.Rewards.end(),
                         [](const Data::OfferReward& r) { return r.Type == Data::ObjectType::Girl; });
        SetText(kCardCounter,
                fmt::format("x{}", firstGirl != data.Offer.Rewards.end() ? firstGirl->Amount.str() : "0"));
        // The offer's own trend is passed along, so WithNames does not search for one by girl.
        SetText(kSubtitle, WithNames(Localised("trend_offer_girl_view_subtitle"), data.Offer.GirlId,
                                     dataManager, data.Offer.TrendId));
        if (const Data::BaseGirl* girl = dataManager.Girl(data.Offer.GirlId)) {
            SetText(kCardName, Localised(girl->name));
            if (Engine::Image* badge = Find<Engine::Image>(kBadge)) badge->color = BadgeColor(girl->rareness);
            // Only an epic girl changes the popup's title here; for the others it stays as the
            // frame built it.
            if (girl->rareness == Data::Rareness::Epic) SetKey(kTitle, "offer_new_epic_girl_title");
        }
        for (const auto& reward : data.Offer.Rewards) {
            // Girl rewards are left out of the row because the main card stands for them.
            if (reward.Type != Data::ObjectType::Girl) AddRewardCard(reward, dataManager);
        }
    }
    // Price and buttons do not need the data manager, so they are set even when the block above
    // was skipped.
    SetText(std::string(kBuy) + "/Label", Price(data.PurchaseManager, data.Offer.ProductId));
    Bind(kBuy, data.OnBuy);
    Bind(kClose, data.OnClose);
}

// --- the trend-offer, chain-offer and advert-offer popups ---

void TrendOfferPopup::Setup(const BasePopupInitialisingData& data) {
    const auto* record = As<TrendOfferInitialisingData>(data);
    if (record == nullptr) return;
    SetKey(kXValue, record->Offer.Title);
    SetKey(kXValueSubtitle, record->Offer.Subtitle);
    SetText(std::string(kBuy) + "/Label", Price(record->PurchaseManager, record->Offer.ProductId));
    if (record->DataManager != nullptr) {
        // The popup is titled with the trend's name; an unknown trend leaves the title as built.
        if (const Data::BaseTrend* trend = record->DataManager->Trend(record->Offer.TrendId)) {
            SetKey(kTitle, trend->Name);
        }
        // Unlike the girl layout, the row here takes every reward, girls included, since no main
        // card is filled.
        for (const auto& reward : record->Offer.Rewards) AddRewardCard(reward, *record->DataManager);
    }
    Bind(kBuy, record->OnBuy);
    Bind(kClose, record->OnClose);
}

void ChainOfferPopup::Setup(const BasePopupInitialisingData& data) {
    const auto* record = As<ChainOfferPopupData>(data);
    if (record == nullptr) return;
    // The buttons are bound before the contents, and none of the steps below depends on the data
    // manager except the reward card.
    Bind(kClose, record->OnClose);
    Bind(kBuy, record->OnBuy);
    SetKey(kTitle, record->Offer.Title);
    SetKey(kSubtitle, record->Offer.Subtitle);
    SetKey(kXValue, record->Offer.BadgeTitle);
    SetKey(kXValueSubtitle, record->Offer.BadgeSubtitle);
    const Data::ObjectType type = record->Offer.Reward.Type;
    // Narrower than what AddRewardCard can draw: chat items, energy and chests pass that
    // function's switch but are held back here, so for them only the counter below tells the
    // amount.
    const bool card = type == Data::ObjectType::Girl || type == Data::ObjectType::Trend ||
                      type == Data::ObjectType::Dollars || type == Data::ObjectType::Martini ||
                      type == Data::ObjectType::HardCurrency;
    if (card && record->DataManager != nullptr) AddRewardCard(record->Offer.Reward, *record->DataManager);
    // Written for every kind of reward, also when the card already carries the same amount.
    SetText(kCardCounter, Data::NumbersFormatter::Format(record->Offer.Reward.Amount));
    SetText(std::string(kBuy) + "/Label", Price(record->PurchaseManager, record->Offer.ProductId));
}

void AdvOfferPopup::Setup(const BasePopupInitialisingData& data) {
    const auto* record = As<AdvOfferPopupInitialisingData>(data);
    if (record == nullptr) return;
    const Data::ObjectType type = record->Offer.Reward.Type;
    // Energy gets no card here, although AddRewardCard has one for it; other kinds are left to
    // that function's own switch.
    if (type != Data::ObjectType::Energy && record->DataManager != nullptr) {
        AddRewardCard(record->Offer.Reward, *record->DataManager);
    }
    // This popup is built with a claim button in place of the buy button, so the claim action is
    // bound and no price is written.
    Bind(kClaim, record->OnClaim);
    Bind(kClose, record->OnClose);
}

void RegisterOfferPopups(Engine::TemplateRegistry& templates, PrefabsManager& catalogue) {
    using namespace OfferPopupTemplates;
    // Captured by copy in the factories below, because the catalogue may run them after this
    // function has returned. The button starts with an empty label, which Setup fills with the
    // price.
    const auto withBuy = [](Box& content) {
        content.AddChild("Buy").At(Anchor::Bottom, {420, Theme::kButtonHeight}, {0, 60}).Button("");
    };
    // The frame and its button come first and the view last, so the nodes that the view looks up
    // by path already exist. The factories with a buy button differ only in panel height and view
    // class.
    catalogue.Register(templates, PopupType::GirlOffer, kGirlOffer, [withBuy](Engine::Node& root) {
        Box content = BuildOfferFrame(root, {920, 1400});
        withBuy(content);
        root.AddComponent<GirlOfferPopup>();
    });
    catalogue.Register(templates, PopupType::TrendOffer, kTrendOffer, [withBuy](Engine::Node& root) {
        Box content = BuildOfferFrame(root, {920, 1300});
        withBuy(content);
        root.AddComponent<TrendOfferPopup>();
    });
    catalogue.Register(templates, PopupType::BuyChainOffer, kChainOffer, [withBuy](Engine::Node& root) {
        Box content = BuildOfferFrame(root, {920, 1300});
        withBuy(content);
        root.AddComponent<ChainOfferPopup>();
    });
    catalogue.Register(templates, PopupType::AdvOffer, kAdvOffer, [](Engine::Node& root) {
        Box content = BuildOfferFrame(root, {920, 1100});
        content.AddChild("Claim")
            .At(Anchor::Bottom, {420, Theme::kButtonHeight}, {0, 60})
            .Button("offer_claim");
        root.AddComponent<AdvOfferPopup>();
    });
}

}  // namespace UI
