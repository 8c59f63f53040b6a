// The templates of the shop's cells and of the store's popups.
#include "platform/scene/Layout.h"
#include "store/views/StorePopups.h"
#include "ui/kit/Box.h"
#include "ui/kit/Label.h"
#include "ui/kit/ScrollList.h"
#include "ui/kit/Theme.h"
#include "ui/popups/PopupFrame.h"
#include "ui/widgets/SmallWidgets.h"

namespace UI {

namespace {

using namespace StoreTemplates;

// kSmall, kSmallLight and kStrike differ in size, weight and colour but all centre their text, so
// a caption stays in the middle of its box whatever length the view gives it.
constexpr TextStyle kSmall{36, false, Theme::kText, Engine::TextAnchor::MiddleCenter};
constexpr TextStyle kSmallLight{34, true, Theme::kTextLight, Engine::TextAnchor::MiddleCenter};
// The paler and smallest style, used for the Old amount and the Old price so that the New one
// beside it stands out.
constexpr TextStyle kStrike{30, false, Engine::Color::FromRgba32(0x9A90A5FF),
                            Engine::TextAnchor::MiddleCenter};
// Colours are packed as red, green, blue and alpha, one byte each; the closing FF makes each of
// them opaque.
constexpr Engine::Color kCellColor = Engine::Color::FromRgba32(0xFFFFFFFF);
constexpr Engine::Color kHardColor = Engine::Color::FromRgba32(0x3D7BE0FF);
constexpr Engine::Color kMartiniColor = Engine::Color::FromRgba32(0xE2559BFF);
constexpr Engine::Color kBadgeColor = Engine::Color::FromRgba32(0xFFE500FF);

/** A cell's card: a white panel filling the cell. */
Box Card(Engine::Node& root) {
    // No size is set here, because cells built on Card take theirs from the layout that holds
    // them: 290 by 400 in the packs popup, 445 by 400 in the boosters popup. The full-width cells
    // set sizeDelta themselves instead.
    Box card(root);
    card.Panel(kCellColor);
    return card;
}

/** A small coloured square standing for a picture. */
void Icon(Box parent, const char* name, Engine::Vector2 size, Engine::Vector2 offset, Engine::Color color) {
    // preserveAspect keeps a picture's proportions if its shape differs from the square given
    // here.
    parent.AddChild(name).Center(size, offset).Image(color).preserveAspect = true;
}

// Every button made here lands on the same spot, 260 by 90 and 20 above the cell's bottom edge. A
// cell with several of them therefore stacks them, and its view has to choose which one shows. The
// returned Box still refers to the new button, so callers can add children to it or hide it.
Box CellButton(Box parent, const char* name, const char* caption, ButtonStyle style = ButtonStyle::Primary) {
    Box button = parent.AddChild(name).At(Anchor::Bottom, {260, 90}, {0, 20});
    button.Button(caption, style);
    return button;
}

// The child names in this and the following builders must match the path constants of the view
// added at the end, since the views find their elements by those paths.
void BuildSectionTitle(Engine::Node& root) {
    Box box(root);
    box.rect().sizeDelta = {980, 110};
    box.AddChild("Background").Fill().Panel(Theme::kPanelHeader);
    box.AddChild("Accent").Bottom(10, 0, 40).Image(Theme::kAccent);
    // The inset of 10 at the bottom keeps the title clear of the 10-high Accent strip. The colour
    // is set on this one text after Label has applied the style, so Theme::kTitle itself stays
    // unchanged.
    box.AddChild("Title").Fill({40, 10, 40, 10}).Label("", Theme::kTitle).textComponent().color =
        Theme::kTextLight;
    Box badge = box.AddChild("Badge").At(Anchor::Right, {150, 80}, {30, 0});
    badge.Image(kBadgeColor);
    badge.AddChild("Title").Fill().Text("", kSmall);
    // A title starts without its badge, so a section with no sale needs no extra call to hide it.
    badge.Active(false);
    root.AddComponent<SectionTitle>();
}

// Holds two looks at once: Value with the button's own caption for a plain pack, and the two
// WithOld groups for a changed amount or price. The plain look is the starting one. Amount and
// price have separate groups, so either can change alone.
void BuildHardOffer(Engine::Node& root) {
    Box card = Card(root);
    Icon(card, "Icon", {150, 150}, {0, 60}, kHardColor);
    Box value = card.AddChild("Value").Top(60, 20, 10);
    value.AddChild("Count").Fill().Text("", Theme::kBody);
    // Takes exactly the same strip as Value, so only one of the two may be shown at a time.
    Box withOld = card.AddChild("ValueWithOld").Top(60, 20, 10);
    withOld.AddChild("Old").Left(120).Text("", kStrike);
    // The left inset equals the width of Old, 120, so the two numbers sit side by side without
    // overlapping.
    withOld.AddChild("New").Fill({120, 0, 0, 0}).Text("", Theme::kBody);
    withOld.Active(false);
    Box buy = CellButton(card, "Buy", "");
    Box priced = buy.AddChild("WithOld").Fill();
    // Both prices fit in the 90-high button: Old covers 4 to 40 from the top, and New, 44 high and
    // 4 off the bottom, covers 42 to 86.
    priced.AddChild("Old").Top(36, 4).Text("", kStrike);
    priced.AddChild("New").Bottom(44, 4).Text("", kSmallLight);
    priced.Active(false);
    root.AddComponent<HardOfferView>();
}

void BuildMartiniOffer(Engine::Node& root) {
    Box card = Card(root);
    Icon(card, "Icon", {150, 150}, {0, 60}, kMartiniColor);
    card.AddChild("Count").Top(60, 20, 10).Text("", Theme::kBody);
    Box buy = CellButton(card, "Buy", "");
    buy.AddChild("SoftIcon").At(Anchor::Left, {50, 50}, {14, 0}).Image(kHardColor);
    root.AddComponent<MartiniOfferView>();
}

void BuildSpecialOffer(Engine::Node& root) {
    Box card(root);
    card.rect().sizeDelta = {980, 420};
    card.AddChild("Background").Fill().Panel(Theme::kAccent);
    // Measured from the card's centre, the picture spans -420 to -180 across and Amount spans -140
    // to 260, which leaves 40 between them. Widening either one uses up that gap.
    Icon(card, "Icon", {240, 240}, {-300, 30}, Theme::kPanelHeader);
    card.AddChild("Title").Top(80, 20, 40).Label("", Theme::kTitle);
    card.AddChild("Amount").Center({400, 90}, {60, 40}).Text("", Theme::kTitle);
    Box badge = card.AddChild("Badge").At(Anchor::TopRight, {220, 70}, {20, 20});
    badge.Image(kBadgeColor);
    badge.AddChild("Title").Fill().Label("", kSmall);
    Box cooldown = card.AddChild("Cooldown").At(Anchor::BottomLeft, {400, 70}, {40, 30});
    cooldown.AddChild("Title").Fill().Text("", Theme::kBody);
    card.AddChild("Buy").At(Anchor::BottomRight, {320, Theme::kButtonHeight}, {40, 30}).Button("");
    root.AddComponent<SpecialOfferCell>();
}

// Skip, Adv, ViewAd and OpenSaved all share one spot. ViewAd and OpenSaved start hidden, while
// Skip and Adv both start active, so the cell is only readable once its view has picked a button.
void BuildMultiplyIncomeOffer(Engine::Node& root) {
    Box card = Card(root);
    Icon(card, "Icon", {140, 140}, {0, 70}, Theme::kPrimary);
    card.AddChild("Multiply").Center({200, 70}, {0, 70}).Text("", Theme::kTitle);
    card.AddChild("Counter").Top(60, 16, 10).Text("", kSmall);
    // The buttons end 110 above the bottom edge (20 + 90), so 120 leaves a gap of 10. Cooldown
    // below uses this same rectangle, so the price and the countdown must not show together.
    Box price = card.AddChild("PriceGroup").At(Anchor::Bottom, {260, 50}, {0, 120});
    price.AddChild("Title").Fill().Text("", Theme::kBody);
    CellButton(card, "Skip", "booster_buy");
    CellButton(card, "Adv", "booster_watch_ad", ButtonStyle::Secondary);
    CellButton(card, "ViewAd", "booster_watch_ad", ButtonStyle::Secondary).Active(false);
    card.AddChild("Cooldown").At(Anchor::Bottom, {260, 50}, {0, 120}).Text("", kSmall);
    CellButton(card, "OpenSaved", "").Active(false);
    root.AddComponent<MultiplyIncomeOfferView>();
}

// Laid out like the booster cell, with the price and the countdown in one place and the buttons in
// another. Here ViewAd starts active together with Skip, and only OpenSaved starts hidden.
void BuildSkipOffer(Engine::Node& root) {
    Box card = Card(root);
    Icon(card, "Icon", {140, 140}, {0, 70}, Theme::kSecondary);
    card.AddChild("Title").Top(60, 16, 10).Label("", Theme::kBody);
    Box price = card.AddChild("PriceGroup").At(Anchor::Bottom, {260, 50}, {0, 120});
    price.AddChild("Title").Fill().Text("", Theme::kBody);
    CellButton(card, "Skip", "skip_time_button");
    CellButton(card, "ViewAd", "skip_time_watch_ad", ButtonStyle::Secondary);
    card.AddChild("Cooldown").At(Anchor::Bottom, {260, 50}, {0, 120}).Text("", kSmall);
    CellButton(card, "OpenSaved", "").Active(false);
    root.AddComponent<SkipOfferView>();
}

void BuildSafe(Engine::Node& root) {
    Box card(root);
    card.rect().sizeDelta = {980, 300};
    card.Panel(kCellColor);
    Icon(card, "Icon", {220, 220}, {-300, 0}, Theme::kPanelHeader);
    card.AddChild("Title").Top(80, 30, 40).Label("", Theme::kTitle);
    Box buy = card.AddChild("Buy").At(Anchor::BottomRight, {320, Theme::kButtonHeight}, {40, 30});
    buy.Button("");
    // This icon is found as Buy/Icon, apart from the card's own Icon, so changing the price
    // picture leaves the safe's picture alone.
    buy.AddChild("Icon").At(Anchor::Left, {56, 56}, {16, 0}).Image(kHardColor);
    root.AddComponent<StoreSafeView>();
}

void BuildFreeSafe(Engine::Node& root) {
    Box card(root);
    card.rect().sizeDelta = {980, 300};
    card.Panel(kCellColor);
    Icon(card, "Icon", {220, 220}, {-300, 0}, Theme::kPrimary);
    card.AddChild("Title").Top(80, 30, 40).Label("", Theme::kTitle);
    // The picture ends 300 from the left edge (490 - 300 + 110), so the countdown starts just past
    // it at 320.
    card.AddChild("Cooldown").At(Anchor::BottomLeft, {360, 70}, {320, 50}).Text("", Theme::kBody);
    card.AddChild("Open")
        .At(Anchor::BottomRight, {320, Theme::kButtonHeight}, {40, 30})
        .Button("free_safe_open");
    root.AddComponent<StoreFreeSafeView>();
}

void BuildCardOffers(Engine::Node& root) {
    Box box(root);
    box.rect().sizeDelta = {980, 260};
    box.Panel(Theme::kAccent);
    Box layout = box.AddChild("Layout").Fill(20);
    auto& row = layout.Add<Engine::HorizontalLayoutGroup>();
    row.spacing = 20;
    // With neither expansion nor width control, the cards keep their own width and gather in the
    // middle, instead of stretching when there are only a few offers.
    row.childForceExpandWidth = false;
    row.childControlWidth = false;
    row.childAlignment = Engine::TextAnchor::MiddleCenter;
    root.AddComponent<StoreCardOffersView>();
}

void BuildPlayerIdSection(Engine::Node& root) {
    Box box(root);
    box.rect().sizeDelta = {980, 90};
    box.AddChild("Title").Fill().Text("", kSmall);
    root.AddComponent<PlayerIdSection>();
}

// Takes up 230 from the right edge (210 + 20) and 110 from the top (20 + 90). Popup titles keep
// clear of it either by side insets of 230 or by starting 130 down.
Box CloseButton(Box content) {
    Box close = content.AddChild("Close").At(Anchor::TopRight, {210, 90}, {20, 20});
    close.Button("close", ButtonStyle::Secondary);
    return close;
}

// Children keep their own width and height and are centred, 20 apart. The view fills the row,
// which starts empty.
Box Row(Box content, const char* name, float top, float height) {
    Box row = content.AddChild(name).Top(height, top, 40);
    auto& layout = row.Add<Engine::HorizontalLayoutGroup>();
    layout.spacing = 20;
    layout.childForceExpandWidth = false;
    layout.childControlWidth = false;
    layout.childControlHeight = false;
    layout.childAlignment = Engine::TextAnchor::MiddleCenter;
    return row;
}

}  // namespace

// Cells are registered by template name alone, while popups go through the catalogue, which also
// ties each one to its PopupType. A new cell or popup needs its entry here as well as its name in
// StoreTemplates.
void RegisterStorePopups(Engine::TemplateRegistry& templates, PrefabsManager& catalogue) {
    templates.Register(kSectionTitle, BuildSectionTitle);
    templates.Register(kHardOffer, BuildHardOffer);
    templates.Register(kMartiniOffer, BuildMartiniOffer);
    templates.Register(kSpecialOffer, BuildSpecialOffer);
    templates.Register(kMultiplyIncomeOffer, BuildMultiplyIncomeOffer);
    templates.Register(kSkipOffer, BuildSkipOffer);
    templates.Register(kSafe, BuildSafe);
    templates.Register(kFreeSafe, BuildFreeSafe);
    templates.Register(kCardOffers, BuildCardOffers);
    templates.Register(kPlayerIdSection, BuildPlayerIdSection);

    catalogue.Register(templates, PopupType::Shop, kShop, [](Engine::Node& root) {
        Box content = PopupFrame(root, {1040, 1760});
        Box header = content.AddChild("Header").Top(150);
        header.Panel(Theme::kPanelHeader);
        header.AddChild("Title").Fill().Label("shop_title", Theme::kTitle).textComponent().color =
            Theme::kTextLight;
        // The window covers both bars: the player leaves it here.
        CloseButton(content);
        // The top inset of 170 clears the 150-high header by 20. The side insets leave 1040 - 30 -
        // 30 = 980, the width that the section titles, safes, special offers and card row are
        // built with, so a change to one must be carried to the others.
        Box scroll = content.AddChild("Scroll").Fill({30, 30, 30, 170});
        scroll.ScrollList(ScrollList::Axis::Vertical, 24, {0, 0, 10, 40});
        root.AddComponent<StorePopup>();
    });
    catalogue.Register(templates, PopupType::BuyHards, kBuyHards, [](Engine::Node& root) {
        Box content = PopupFrame(root, {1000, 1300});
        content.AddChild("Title").Top(100, 40, 230).Label("buy_hards_title", Theme::kTitle);
        CloseButton(content);
        Box layout = content.AddChild("Layout").Fill({40, 160, 40, 170});
        auto& grid = layout.Add<Engine::GridLayoutGroup>();
        // Three columns need 3 * 290 + 2 * 20 = 910, which fits the 920 left by the side insets of
        // 40.
        grid.cellSize = {290, 400};
        grid.spacing = {20, 20};
        grid.constraint = Engine::GridLayoutGroup::Constraint::FixedColumnCount;
        grid.constraintCount = 3;
        // Ends 130 above the bottom (40 + 90), below the grid's bottom inset of 160. It repeats
        // the Title child of the shop's player section, so the same component serves both.
        Box playerId = content.AddChild("PlayerId").Bottom(90, 40, 40);
        playerId.AddChild("Title").Fill().Text("", kSmall);
        playerId.Add<PlayerIdSection>();
        root.AddComponent<BuyHardsPopup>();
    });
    catalogue.Register(templates, PopupType::BuyBooster, kBuyBooster, [](Engine::Node& root) {
        Box content = PopupFrame(root, {1000, 1300});
        content.AddChild("Title").Top(100, 40, 230).Label("boosters_title", Theme::kTitle);
        CloseButton(content);
        Box header = content.AddChild("Header").Top(200, 150, 40);
        header.Panel(Theme::kAccent);
        header.AddChild("Multiply").Top(100, 10).Text("", Theme::kTitle);
        header.AddChild("Timer").Bottom(80, 10).Text("", Theme::kBody);
        // The header ends 350 down (150 + 200), so the offers begin 30 below it.
        Box offers = content.AddChild("Offers").Fill({40, 60, 40, 380});
        auto& grid = offers.Add<Engine::GridLayoutGroup>();
        // Two columns fill the row exactly: 2 * 445 + 30 = 920, the 1000 of the frame less 40 on
        // each side. A wider cell or gap would overflow.
        grid.cellSize = {445, 400};
        grid.spacing = {30, 30};
        grid.constraint = Engine::GridLayoutGroup::Constraint::FixedColumnCount;
        grid.constraintCount = 2;
        root.AddComponent<BuyMultiplyIncomePopup>();
    });
    catalogue.Register(templates, PopupType::SkipTime, kSkipTime, [](Engine::Node& root) {
        Box content = PopupFrame(root, {900, 1000});
        content.AddChild("Title").Top(100, 130, 40).Label("", Theme::kTitle);
        CloseButton(content);
        Row(content, "Cards", 260, 260);
        Box price = content.AddChild("PriceBlock").At(Anchor::Bottom, {300, 60}, {0, 220});
        price.AddChild("Title").Fill().Text("", Theme::kTitle);
        // Skip, ViewAd and UseSaved share one rectangle and all start active; SkipTimePopup has to
        // leave just one of them showing.
        content.AddChild("Skip")
            .At(Anchor::Bottom, {420, Theme::kButtonHeight}, {0, 60})
            .Button("skip_time_button");
        content.AddChild("ViewAd")
            .At(Anchor::Bottom, {420, Theme::kButtonHeight}, {0, 60})
            .Button("skip_time_watch_ad", ButtonStyle::Secondary);
        content.AddChild("UseSaved")
            .At(Anchor::Bottom, {420, Theme::kButtonHeight}, {0, 60})
            .Button("use_saved");
        root.AddComponent<SkipTimePopup>();
    });
    // Builds both earned-money popups from one layout. The inner lambda must capture withTime by
    // value, because it is kept and run after this call has returned.
    const auto earned = [](bool withTime) {
        return [withTime](Engine::Node& root) {
            Box content = PopupFrame(root, {900, 1000});
            content.AddChild("Title").Top(100, 130, 40).Label("earned_money_title", Theme::kTitle);
            CloseButton(content);
            // Only EarnedMoney gets this line; EarnedMoney2 has no Time child, so code shared by
            // the two must allow for its absence.
            if (withTime) content.AddChild("Time").Top(70, 240, 60).Text("", Theme::kBody);
            Row(content, "Cards", 330, 260);
            content.AddChild("Double")
                .At(Anchor::Bottom, {420, Theme::kButtonHeight}, {0, 220})
                .Button("earned_money_double");
            content.AddChild("Decent")
                .At(Anchor::Bottom, {420, Theme::kButtonHeight}, {0, 60})
                .Button("earned_money_claim", ButtonStyle::Secondary);
            root.AddComponent<EarnMoneyPopup>();
        };
    };
    catalogue.Register(templates, PopupType::EarnedMoney, kEarnedMoney, earned(true));
    catalogue.Register(templates, PopupType::EarnedMoney2, kEarnedMoney2, earned(false));
}

}  // namespace UI
