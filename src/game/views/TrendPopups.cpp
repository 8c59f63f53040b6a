/** @file TrendPopups.cpp The start, automate and speed-up popups of a trend, and their templates. */
#include "game/views/TrendPopups.h"

#include <chrono>

#include <fmt/format.h>

#include "economy/TrendAdapter.h"
#include "model/NumbersFormatter.h"
#include "model/StringUtils.h"
#include "model/content/Event.h"
#include "model/service/StateManager.h"
#include "model/state/GameState.h"
#include "model/store/DataManager.h"
#include "platform/scene/Graphic.h"
#include "platform/scene/Scene.h"
#include "ui/bundles/ResourcesManager.h"
#include "ui/bundles/ViewFactories.h"
#include "ui/girl/GirlView.h"
#include "ui/kit/Box.h"
#include "ui/kit/Label.h"
#include "ui/localization/LocalizationManager.h"
#include "ui/popups/PopupFrame.h"
#include "ui/popups/PopupType.h"
#include "ui/popups/PrefabsManager.h"
#include "ui/screen/SafeArea.h"
#include "ui/widgets/SceneButton.h"
#include "ui/widgets/SmallWidgets.h"

namespace UI {

namespace {

std::string L(std::string_view key) { return Services::LocalizationManager::instance().Get(key); }

// The callback is copied into the click handler, so the record it came from need not outlive
// Setup. Calling an empty std::function throws std::bad_function_call, so the check at click time
// turns a button without a callback into one that does nothing.
void Bind(SceneButton& button, const std::function<void()>& callback) {
    button.SetOnClick([callback] {
        if (callback) callback();
    });
}

// Looks the girl up by the season's GirlIdToActivate among the adapter's own girls. The result is
// null when the id is not in the map, so callers check it before reading a name, prefab or
// rareness.
const Data::BaseGirl* TrendGirl(const Game::TrendAdapter& adapter) {
    const auto found = adapter.Girls.find(adapter.SeasonObject.GirlIdToActivate);
    return found != adapter.Girls.end() ? found->second : nullptr;
}

// The player's side of the same girl: TrendGirl gives her content record, this her progress. Both
// use the same id, and both results are checked for null on their own.
const Data::BaseGirlState* TrendGirlState(const Game::TrendAdapter& adapter, const Data::GameState& state) {
    return state.GetGirlById(adapter.SeasonObject.GirlIdToActivate);
}

constexpr Engine::Color kCan = Engine::Color::FromRgba32(0x3FB77AFF);
constexpr Engine::Color kCanNot = Engine::Color::FromRgba32(0x9A8DA8FF);
constexpr Engine::Color kAvailable = Engine::Color::FromRgba32(0xFFD1E8FF);

// One layout serves the start and automate popups, which differ only in the component added and
// the button's caption key. The popup code finds these children by path, so renaming or moving one
// means changing its path constant as well. Any type used as Popup must have the five colour
// fields set at the end.
template <class Popup>
void BuildTrendPopup(Engine::Node& root, const char* buttonKey) {
    Box panel = PopupFrame(root, {900, 1150});
    panel.AddChild("TopBar1").Top(24, 0, 0).Image(kCan);
    panel.AddChild("TopBar2").Bottom(24, 0, 0).Image(kCan);
    Box card = panel.AddChild("GirlCardBackground");
    card.At(Anchor::Top, {440, 560}, {0, 70});
    card.Image(Engine::Color::FromRgba32(0xF3E6F8FF));
    // Left empty here: SetupHeader instantiates the girl's view under this node.
    card.AddChild("GirlPlace").Fill(10);
    // The sprite arrives later from the trend's content, so its proportions are not known here;
    // preserveAspect keeps it from being stretched to the square.
    panel.AddChild("TrendIcon").At(Anchor::TopLeft, {120, 120}, {60, 80}).Image().preserveAspect = true;
    panel.AddChild("StartIcon").At(Anchor::TopRight, {90, 90}, {60, 90}).Image(kCan);
    Box availability = panel.AddChild("GirlAvailabilityBg");
    availability.At(Anchor::Top, {700, 90}, {0, 650});
    availability.Image(kAvailable);
    availability.AddChild("Checkbox").At(Anchor::Left, {60, 60}, {20, 0}).Image(kCan);
    panel.AddChild("GirlTitle").At(Anchor::Top, {560, 80}, {50, 655}).Text("", Theme::kBody);
    Box price = panel.AddChild("PriceContainer");
    price.At(Anchor::Top, {400, 90}, {0, 770});
    price.AddChild("PriceIcon").At(Anchor::Left, {70, 70}, {0, 0}).Image(Engine::Color::FromRgba32(0x3FB77AFF));
    price.AddChild("PriceLabel").At(Anchor::Left, {300, 80}, {90, 0}).Text("0", Theme::kTitle);
    panel.AddChild("MainButton").At(Anchor::Bottom, {500, Theme::kButtonHeight}, {0, 80}).Button(buttonKey);
    panel.AddChild("CloseButton").At(Anchor::TopRight, {90, 90}, {20, 40}).Button("close_sign", ButtonStyle::Danger);
    // Setup and Redraw read the colours from these fields, not from the constants above. Bars,
    // start icon and checkbox are built in kCan, so the layout shows the "can" look until the
    // first setup recolours it.
    auto& popup = root.AddComponent<Popup>();
    popup.CanColor = kCan;
    popup.CanNotColor = kCanNot;
    popup.GirlAvailableColor = kAvailable;
    popup.CheckboxOnColor = kCan;
    popup.CheckboxOffColor = kCanNot;
}

void BuildSpeedupPopup(Engine::Node& root) {
    Box panel = PopupFrame(root, {900, 640});
    // The title stays empty until Setup has put the duration into the localized text.
    panel.AddChild("Title").Top(260, 80, 60).Text("", Theme::kTitle);
    panel.AddChild("ClaimButton").At(Anchor::Bottom, {500, Theme::kButtonHeight}, {0, 80})
        .Button("speed_up_claim");
    panel.AddChild("CloseButton").At(Anchor::TopRight, {90, 90}, {20, 20}).Button("close_sign", ButtonStyle::Danger);
    root.AddComponent<SpeedupTrendPopup>();
}

}  // namespace

SceneButton& TrendPopupBase::mainButton() const { return Get<SceneButton>(kMainButton); }
SceneButton& TrendPopupBase::closeButton() const { return Get<SceneButton>(kCloseButton); }

void TrendPopupBase::SetTopBars(Engine::Color color) const {
    Get<Engine::Image>(kTopBar1).color = color;
    Get<Engine::Image>(kTopBar2).color = color;
}

// May run twice within one Redraw: first from ownership, then again when the girl's level is too
// low. The last call decides both the stored flag and the colour.
void TrendPopupBase::SetCheckbox(bool on) {
    _checkboxOn = on;
    Get<Engine::Image>(kCheckbox).color = on ? CheckboxOnColor : CheckboxOffColor;
}

// Fills the parts that both trend popups set once per Setup: girl, trend icon, currency icon and
// card background. Each part is skipped on its own when its data is absent, so a trend without a
// girl still gets its icons. dataManager and factories may be null.
void TrendPopupBase::SetupHeader(Game::TrendAdapter& adapter, const Data::GameState& state,
                                 const Managers::StateManager& stateManager, const Data::DataManager* dataManager,
                                 Services::ViewFactories* factories) {
    const Data::BaseGirl* girl = TrendGirl(adapter);
    // 3. The girl, playing her interface idle.
    if (girl != nullptr && factories != nullptr && !_girl) {
        // Reached only while _girl is unset, so a repeated Setup does not place a second girl over
        // the one already shown.
        auto prefab = Services::ResourcesManager::Load<Services::ViewTemplateAsset>(girl->prefab, girl->bundle);
        if (prefab) {
            // A girl that cannot be instantiated costs only her picture: the exception is logged
            // and the popup goes on to its icons, price and buttons.
            try {
                Engine::Node& made = factories->Instantiate(*prefab, node().scene(), &GetNode(kGirlPlace));
                if (auto* scaler = made.GetComponent<AspectRatioScaler>()) scaler->SetEnabled(false);
                made.transform().localScale = 1;
                if (auto* view = made.GetComponent<GirlView>()) {
                    _girl = view;
                    view->PlayInterfaceIdle(false);
                }
            } catch (const std::exception& e) {
                Engine::Log::Warning(fmt::format("The girl of trend {} was not shown: {}", adapter.BaseObject.id, e.what()));
            }
        }
    }
    // 4.-6.
    const Data::BaseTrend& trend = adapter.BaseObject;
    // An empty icon name leaves the image as it was built. Atlas is optional: when set, the sprite
    // is looked up with the atlas name as well, otherwise by name and bundle alone.
    if (!trend.Icon.empty()) {
        Get<Engine::Image>(kTrendIcon).sprite =
            trend.Atlas ? Services::ResourcesManager::Load<Engine::Sprite>(trend.Icon, trend.Bundle, *trend.Atlas)
                        : Services::ResourcesManager::Load<Engine::Sprite>(trend.Icon, trend.Bundle);
    }
    // During an event the price is shown with the event's own currency icon. Outside one, or when
    // the event names no icon, the built price icon stays.
    if (stateManager.inEvent && dataManager != nullptr) {
        if (const Data::Event* event = dataManager->CurrentEvent(state); event != nullptr && !event->CurrencyIcon.empty()) {
            Get<Engine::Image>(kPriceIcon).sprite =
                Services::ResourcesManager::Load<Engine::Sprite>(event->CurrencyIcon, event->MainBundle);
        }
    }
    if (girl != nullptr) {
        // Any rareness other than Epic or Rare gets the common background. A background that is
        // not set leaves the card's plain colour in place.
        const Engine::Sprite* background = girl->rareness == Data::Rareness::Epic   ? EpicCardBg
                                           : girl->rareness == Data::Rareness::Rare ? RareCardBg
                                                                                    : CommonCardBg;
        if (background != nullptr) Get<Engine::Image>(kGirlCardBackground).sprite = background;
    }
}

void StartTrendPopup::Setup(const BasePopupInitialisingData& data) {
    BasePopupView::Setup(data);
    const auto* record = As<StartTrendPopupInitialisingData>(data);
    if (record == nullptr || record->trendAdapter == nullptr || record->commonState == nullptr ||
        record->stateManager == nullptr) {
        return;
    }
    Game::TrendAdapter& adapter = *record->trendAdapter;
    const Data::GameState& state = *record->commonState;
    // The record's dataManager and factories are passed on unchecked because SetupHeader tests
    // them itself; the other three pointers are required above.
    SetupHeader(adapter, state, *record->stateManager, record->dataManager, record->factories);
    const Data::BaseGirl* girl = TrendGirl(adapter);
    const Data::BaseGirlState* girlState = TrendGirlState(adapter, state);
    // A state record alone is not ownership: a girl who has one but is still locked counts as not
    // owned.
    const bool owned = girlState != nullptr && girlState->IsUnlocked();
    // 1.-3.
    Get<Label>(kGirlTitle).SetText(girl != nullptr ? L(girl->name) : std::string());
    Get<Engine::Image>(kGirlAvailabilityBg).color = owned ? GirlAvailableColor : CanNotColor;
    SetCheckbox(owned);
    Get<Label>(kPriceLabel).SetText(Data::NumbersFormatter::Format(adapter.SeasonObject.ActivationCost));
    // 4.
    const bool can = adapter.CanBeActivated(record->stateManager->Currency());
    SetTopBars(can ? CanColor : CanNotColor);
    Get<Engine::Image>(kStartIcon).color = can ? CanColor : CanNotColor;
    auto& button = mainButton();
    // A girl not owned keeps the button pressable: the caller opens the shop for her instead.
    button.SetInteractable(can || !owned);
    // The colour follows can alone, while pressing also depends on ownership. With can false and
    // owned false the button is grey yet pressable; with can false and owned true it is grey and
    // blocked.
    if (auto* image = button.node().GetComponent<Engine::Image>()) image->color = can ? CanColor : CanNotColor;
    // The price is hidden until the girl is owned, although its label is already filled.
    GetNode(kPriceContainer).SetActive(owned);
    // 5.
    Bind(closeButton(), record->onClose);
    Bind(button, record->onActivate);
}

void AutomateTrendPopup::Setup(const BasePopupInitialisingData& data) {
    BasePopupView::Setup(data);
    const auto* record = As<AutomateTrendPopupInitialisingData>(data);
    if (record == nullptr || record->trendAdapter == nullptr || record->commonState == nullptr ||
        record->stateManager == nullptr) {
        return;
    }
    // Kept because Redraw reads them again on later fixed updates, so all three objects must
    // outlive the popup's redrawing.
    _adapter = record->trendAdapter;
    _state = record->commonState;
    _stateManager = record->stateManager;
    SetupHeader(*_adapter, *_state, *_stateManager, record->dataManager, record->factories);
    // GetOrAdd reuses the tag when Setup runs again, and the trend's id tells this button from the
    // same button of another trend.
    auto& tag = mainButton().node().GetOrAddComponent<HighlightableButton>();
    tag.ButtonType = Data::ButtonType::automateTrendPopup;
    tag.objectId = _adapter->BaseObject.id;
    // One callback serves both the automate and the upgrade caption and receives no argument, so
    // its receiver must work out from the state which case applies.
    Bind(mainButton(), record->onAutomate);
    Bind(closeButton(), record->onClose);
    // Draws at once, so the placeholder texts do not wait for the first FixedUpdate.
    Redraw();
}

// Redraws on each fixed update so that currency earned or levels gained while the popup is open
// show up. It stops once the popup is exiting, and does nothing before a valid Setup has stored
// the adapter.
void AutomateTrendPopup::FixedUpdate() {
    if (_adapter != nullptr && !exiting()) Redraw();
}

// Chooses one of three looks. If the trend can be automated, everything is in the "can" colour. If
// the girl's level is short, the popup offers the upgrade. Otherwise only the button is grey and
// blocked. For a required level of 5 and CanBeAutomated false, level 3 gives the second look and
// level 5 the third.
void AutomateTrendPopup::Redraw() {
    if (_adapter == nullptr || _state == nullptr || _stateManager == nullptr) return;
    Game::TrendAdapter& adapter = *_adapter;
    // 1.-3.
    const Data::BaseGirl* girl = TrendGirl(adapter);
    const Data::BaseGirlState* girlState = TrendGirlState(adapter, *_state);
    const bool owned = girlState != nullptr && girlState->IsUnlocked();
    const std::string name = girl != nullptr ? girl->name : std::string();
    Get<Label>(kGirlTitle).SetText(owned ? fmt::format("{0}, {1} level", name, adapter.SeasonObject.GirlLevelToAutomate)
                                         : name);
    Get<Engine::Image>(kGirlAvailabilityBg).color = owned ? GirlAvailableColor : CanNotColor;
    SetCheckbox(owned);
    // 4.
    const bool can = adapter.CanBeAutomated(_stateManager->Currency());
    // A girl without a state counts as level 0. The comparison below is unsigned, so the required
    // level is first raised to at least 0: a raw -1 would become 4294967295 and put nearly every
    // girl below it.
    const uint32_t level = girlState != nullptr ? girlState->Level : 0;
    auto& button = mainButton();
    auto* image = button.node().GetComponent<Engine::Image>();
    auto& caption = Get<Label>(kMainButtonCaption);
    if (can) {
        SetTopBars(CanColor);
        Get<Engine::Image>(kStartIcon).color = CanColor;
        if (image != nullptr) image->color = CanColor;
        button.SetInteractable(true);
        caption.SetKey("automate_popup_button");
    } else if (level < static_cast<uint32_t>(std::max(0, adapter.SeasonObject.GirlLevelToAutomate))) {
        SetTopBars(CanNotColor);
        // Overrides the ownership colours set earlier in this pass: an owned girl below the
        // required level is shown as not available.
        Get<Engine::Image>(kGirlAvailabilityBg).color = CanNotColor;
        SetCheckbox(false);
        Get<Engine::Image>(kStartIcon).color = CanNotColor;
        if (image != nullptr) image->color = CanNotColor;
        // Here the button stands for upgrading the girl, so it is blocked while the girls list is
        // locked.
        button.SetInteractable(!_state->isGirlsListLocked);
        caption.SetKey("automate_popup_upgrade_button");
    } else {
        SetTopBars(CanColor);
        Get<Engine::Image>(kStartIcon).color = CanColor;
        if (image != nullptr) image->color = CanNotColor;
        button.SetInteractable(false);
        caption.SetKey("automate_popup_button");
    }
    // 5.
    Get<Label>(kPriceLabel).SetText(Data::NumbersFormatter::Format(adapter.SeasonObject.AutomationCost));
}

// Hours are not wrapped into days, and leftover seconds are dropped: 5400 gives 1 and 30, 90000
// gives 25 and 0, and 59 gives 0 and 0.
std::string SpeedupTrendPopup::DurationText(int seconds) {
    const int hours = seconds / 3600;
    const int minutes = (seconds / 60) % 60;
    std::string text = Data::StringUtils::Suffix(hours, L("hours_short") + " ");
    text += Data::StringUtils::Suffix(minutes, L("minutes_short") + " ");
    return text;
}

void SpeedupTrendPopup::Setup(const BasePopupInitialisingData& data) {
    BasePopupView::Setup(data);
    const auto* record = As<SpeedupTrendPopupInitialisingData>(data);
    if (record == nullptr) return;
    std::string title = L("speed_up_title");
    const std::string duration = DurationText(record->Duration);
    // Replaces every marker, since a translation may repeat it; 10 is the length of "%duration%".
    // The search resumes behind the inserted text, so that text is never scanned again and the
    // loop must end.
    for (size_t at = title.find("%duration%"); at != std::string::npos; at = title.find("%duration%", at + duration.size())) {
        title.replace(at, 10, duration);
    }
    Get<Label>(kTitle).SetText(title);
    Bind(Get<SceneButton>(kCloseButton), record->OnClose);
    Bind(Get<SceneButton>(kClaimButton), record->OnClaim);
}

// The casts are on pointers, so a popup of another type gives null instead of an exception. The
// speed-up popup does not count as a trend popup here.
bool IsTrendPopup(const BasePopupView& popup) {
    return dynamic_cast<const StartTrendPopup*>(&popup) != nullptr ||
           dynamic_cast<const AutomateTrendPopup*>(&popup) != nullptr;
}

// Ties each popup type to its template name and builder. The lambdas capture nothing, so the
// stored builders depend on no local of this function.
void RegisterTrendPopups(Engine::TemplateRegistry& templates, PrefabsManager& catalogue) {
    catalogue.Register(templates, PopupType::StartTrend, "Popups/StartTrend",
                       [](Engine::Node& root) { BuildTrendPopup<StartTrendPopup>(root, "start_popup_button"); });
    catalogue.Register(templates, PopupType::AutomateTrend, "Popups/AutomateTrend",
                       [](Engine::Node& root) { BuildTrendPopup<AutomateTrendPopup>(root, "automate_popup_button"); });
    catalogue.Register(templates, PopupType::SpeedupTrend, "Popups/SpeedupTrend", BuildSpeedupPopup);
}

}  // namespace UI
