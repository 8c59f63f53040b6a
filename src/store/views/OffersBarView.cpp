/*
 * Draws the bound offers model as a row of tappable badges and keeps the time left on the timed
 * ones current. Bind stores the services and marks the view dirty, and the model's rebuild signal
 * asks for a redraw again later. Redraw clears the strip, builds a badge per model entry and ends
 * by calling FixedUpdate, which writes the countdowns. The node name from NameOf links these
 * steps: Redraw gives it to a badge, and Badge, Tap and FixedUpdate find the badge by it.
 */
#include "store/views/OffersBarView.h"

#include <algorithm>

#include "model/service/StateManager.h"
#include "model/store/DataManager.h"
#include "platform/scene/Layout.h"
#include "store/StoreInForce.h"
#include "ui/kit/Box.h"
#include "ui/kit/Label.h"
#include "ui/localization/LocalizationManager.h"
#include "ui/widgets/SceneButton.h"

namespace UI {

namespace {

constexpr Engine::Color kSaleBadge = Engine::Color::FromRgba32(0xFF7141FF);
constexpr Engine::Color kAutomateBadge = Engine::Color::FromRgba32(0x56AF11FF);
constexpr Engine::Color kTrendBadge = Engine::Color::FromRgba32(0x7A5CE0FF);
constexpr Engine::Color kChainBadge = Engine::Color::FromRgba32(0xE2559BFF);
constexpr TextStyle kBadgeText{34, true, Engine::Color::White(), Engine::TextAnchor::MiddleCenter};

using Managers::OfferBadgeKind;

// For these kinds FixedUpdate writes the title; the others get their caption in Redraw.
bool Timed(OfferBadgeKind kind) {
    return kind == OfferBadgeKind::SeasonGirl || kind == OfferBadgeKind::Adv || kind == OfferBadgeKind::Chain;
}

Managers::CountdownSuffixes Suffixes() {
    // Without a localization manager the countdown falls back to plain letters, so the strip can
    // still be drawn.
    if (!Services::LocalizationManager::HasInstance()) return {"h", "m", "s"};
    const auto& texts = Services::LocalizationManager::instance();
    return {texts.Get("hours_short"), texts.Get("minutes_short"), texts.Get("seconds_short")};
}

}  // namespace

std::string_view OffersBarView::NameOf(OfferBadgeKind kind) {
    switch (kind) {
        case OfferBadgeKind::NewGirl:
            return "NewGirl";
        case OfferBadgeKind::Automate:
            return "Automate";
        case OfferBadgeKind::SeasonGirl:
            return "SeasonGirl";
        case OfferBadgeKind::Adv:
            return "Adv";
        case OfferBadgeKind::Trend:
            return "Trend";
        case OfferBadgeKind::Chain:
            return "Chain";
    }
    return "Badge";
}

void OffersBarView::Bind(Managers::OffersBar& bar, Managers::StateManager& stateManager,
                         const Data::DataManager& dataManager) {
    Unbind();
    _bar = &bar;
    _stateManager = &stateManager;
    _dataManager = &dataManager;
    RedrawOn(bar.OnRebuilt);
    MarkDirty();
}

Engine::Node* OffersBarView::Badge(OfferBadgeKind kind) const {
    for (const auto& child : node().children()) {
        // A destroyed badge may still be among the children while its successor has the same name;
        // without the destroyed() test the old one could be returned.
        if (!child->destroyed() && child->name == NameOf(kind)) return child.get();
    }
    return nullptr;
}

bool OffersBarView::Tap(OfferBadgeKind kind) const {
    Engine::Node* badge = Badge(kind);
    SceneButton* button = badge != nullptr ? badge->GetComponent<SceneButton>() : nullptr;
    if (button == nullptr) return false;
    // The result says that a button was pressed, not that an action ran: a badge with an empty
    // onTap also gives true.
    button->Press();
    return true;
}

void OffersBarView::Redraw() {
    // Badges are made anew at each rebuild and the old ones destroyed, so nothing stale is kept.
    std::vector<Engine::Node*> old;
    // The pointers are copied first because Destroy may change the child list during the walk.
    for (const auto& child : node().children()) old.push_back(child.get());
    for (Engine::Node* child : old) child->Destroy();
    if (_bar == nullptr) return;
    // Stays null until a state is bound; a trend badge then keeps its empty title.
    const Data::StoreSettings* settings =
        _stateManager != nullptr && _dataManager != nullptr && _stateManager->IsBound()
            ? &Managers::StoreSettingsInForce(*_stateManager, *_dataManager)
            : nullptr;
    for (const Managers::OfferBadge& badge : _bar->Badges()) {
        Box box = Box(node()).AddChild(std::string(NameOf(badge.kind)));
        box.rect().sizeDelta = {200, 200};
        auto& element = box.Add<Engine::LayoutElement>();
        element.preferredWidthValue = 200;
        element.preferredHeightValue = 200;
        SceneButton& button = box.Button("");
        // The action is copied into the handler, so a tap does not depend on the model's badge
        // list, which may have been rebuilt since.
        button.SetOnClick([tap = badge.onTap] {
            if (tap) tap();
        });
        Engine::Color color = kSaleBadge;
        Label& title = box.AddChild(std::string(kTitle)).Bottom(60, 10, 5).Text("", kBadgeText);
        switch (badge.kind) {
            case OfferBadgeKind::NewGirl:
                title.SetKey("main_screen_offer_sale");
                break;
            case OfferBadgeKind::Automate:
                title.SetKey("main_screen_offer_sale_automate");
                color = kAutomateBadge;
                break;
            case OfferBadgeKind::Trend:
                color = kTrendBadge;
                if (settings != nullptr) {
                    if (const Data::TrendOffer* offer = Managers::FindTrendOffer(*settings, badge.id)) {
                        title.SetKey(offer->BadgeTitle);
                    }
                }
                break;
            case OfferBadgeKind::Chain:
                color = kChainBadge;
                break;
            default:
                break;
        }
        if (Engine::Image* image = button.buttonImage()) image->color = color;
        // The girl of a girl badge by name, over her picture's place.
        if (badge.kind == OfferBadgeKind::NewGirl || badge.kind == OfferBadgeKind::Automate ||
            badge.kind == OfferBadgeKind::SeasonGirl) {
            if (const Data::BaseGirl* girl =
                    _dataManager != nullptr ? _dataManager->Girl(badge.id) : nullptr) {
                box.AddChild("Girl").Top(60, 20, 5).Label(girl->name, kBadgeText);
            }
        }
    }
    // Fills the countdowns at once; otherwise the timed badges would show an empty title until the
    // next fixed step.
    FixedUpdate();
}

void OffersBarView::FixedUpdate() {
    if (_bar == nullptr || _stateManager == nullptr || _dataManager == nullptr || !_stateManager->IsBound())
        return;
    const Managers::CountdownSuffixes suffixes = Suffixes();
    for (const Managers::OfferBadge& badge : _bar->Badges()) {
        if (!Timed(badge.kind)) continue;
        Engine::Node* node = Badge(badge.kind);
        Engine::Node* titleNode = node != nullptr ? node->FindChild(kTitle) : nullptr;
        Label* title = titleNode != nullptr ? titleNode->GetComponent<Label>() : nullptr;
        // The model may already be rebuilt while the nodes still wait for the redraw, so a badge
        // can lack its node here.
        if (title == nullptr) continue;
        // A badge whose offer is not found keeps its previous text.
        if (auto remaining = Managers::OffersBar::Remaining(badge.kind, *_stateManager, *_dataManager)) {
            title->SetText(Managers::OffersBar::FormatCountdown(*remaining, suffixes));
        }
    }
}

void RegisterOffersBar(Engine::TemplateRegistry& templates) {
    templates.Register(kOffersBarTemplate, [](Engine::Node& root) {
        Box bar(root);
        bar.rect().sizeDelta = {1080, 240};
        auto& row = bar.Add<Engine::HorizontalLayoutGroup>();
        row.spacing = 16;
        row.padding = Engine::Padding{20, 20, 20, 20};
        row.childAlignment = Engine::TextAnchor::MiddleLeft;
        // Badges keep their 200 x 200 size and line up from the left. The height fits exactly, 240
        // less 20 of padding on both sides, and four badges take 4 * 200 + 3 * 16 = 848 of the
        // 1040 units of width.
        row.childForceExpandWidth = false;
        row.childForceExpandHeight = false;
        root.AddComponent<OffersBarView>();
    });
}

}  // namespace UI
