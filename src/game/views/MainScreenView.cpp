// The main screen's layout: top bar, home list, tab windows, tab bar and the developer panel.
#include "game/views/MainScreenView.h"

#include <cstdint>
#include <string>
#include <vector>

#include "platform/scene/Canvas.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "progression/EventViews.h"
#include "ui/kit/Box.h"
#include "ui/kit/Label.h"
#include "ui/kit/ScrollList.h"
#include "ui/kit/Theme.h"
#include "ui/widgets/SceneButton.h"

namespace UI {

namespace {

constexpr int kTabSpriteSize = 96;

/// A rounded tab picture in one colour; the tab's image stays white so the picture alone shows its state.
const Engine::Sprite& TabSprite(Engine::Scene& scene, const std::string& name, Engine::Color color) {
    std::vector<uint8_t> pixels = Theme::RoundedRectPixels(kTabSpriteSize, kTabSpriteSize, 30, 0);
    for (size_t i = 0; i + 3 < pixels.size(); i += 4) {
        pixels[i] = static_cast<uint8_t>(float(pixels[i]) * color.r);
        pixels[i + 1] = static_cast<uint8_t>(float(pixels[i + 1]) * color.g);
        pixels[i + 2] = static_cast<uint8_t>(float(pixels[i + 2]) * color.b);
    }
    Engine::TextureRegistry& textures = scene.textures();
    const Engine::TextureId id = textures.CreateRaw(name, kTabSpriteSize, kTabSpriteSize, std::move(pixels));
    return textures.CreateSprite(name, id, std::nullopt, {0.5f, 0.5f}, 100, {40, 40, 40, 40});
}

/// One balance of the top bar: icon, count and its add button.
void Balance(Box& bar, const char* name, float x, Engine::Color iconColor, const char* sign) {
    Box group = bar.AddChild(name);
    group.At(Anchor::Left, {280, 100}, {x, 0});
    Box icon = group.AddChild("Icon");
    icon.At(Anchor::Left, {80, 80});
    icon.Image(iconColor);
    icon.AddChild("Sign").Fill().Text(sign, Theme::kButtonText);
    group.AddChild("Count").At(Anchor::Left, {130, 80}, {82, 0}).Text("0", TextStyle{38, true, Theme::kTextLight,
                                                                                       Engine::TextAnchor::MiddleCenter});
    group.AddChild("Add").At(Anchor::Right, {64, 64}).Button("", ButtonStyle::Primary);
    group.node().FindChild("Add")->FindChild("Label")->GetComponent<Label>()->SetText("+");
}

void Tab(Box& bar, const char* name, const char* captionKey, int index, const MainScreenView& view,
         bool withIndicator, bool lockable) {
    constexpr float kWidth = 154;  // whole design units: a slice edge between pixels would show a seam
    Box tab = bar.AddChild(name);
    tab.At(Anchor::Left, {kWidth - 10, 130}, {5 + kWidth * float(index), 0});
    SceneButton& button = tab.Button(captionKey, ButtonStyle::Secondary);
    if (auto* image = button.buttonImage()) {
        image->color = Engine::Color::White();
        image->sprite = view.tabSprite;
    }
    button.enabledSprite = view.tabSprite;
    // The lockable tabs start with the locked look: a new game has them locked until the tutorial opens them.
    button.disabledSprite = lockable ? view.lockedSprite : view.unlockedSprite;
    if (auto* label = tab.node().FindChild("Label")->GetComponent<Label>()) {
        ApplyStyle(label->textComponent(), TextStyle{26, true, Theme::kTextLight, Engine::TextAnchor::MiddleCenter});
    }
    if (withIndicator) {
        Box badge = tab.AddChild("Indicator");
        badge.At(Anchor::TopRight, {36, 36}, {4, 4});
        badge.Image(Theme::kDanger);
        badge.node().SetActive(false);
    }
}

void DebugButton(Box& panel, const char* name, const char* text, int row) {
    Box entry = panel.AddChild(name);
    entry.Top(110, 40 + 130 * float(row), 40);
    SceneButton& button = entry.Button("", ButtonStyle::Secondary);
    (void)button;
    entry.node().FindChild("Label")->GetComponent<Label>()->SetText(text);
}

}  // namespace

MainScreenView& MainScreenView::Build(Engine::Node& parent) {
    Box root(parent);
    Engine::Scene& scene = parent.scene();
    auto& view = root.Add<MainScreenView>();
    view.tabSprite = &TabSprite(scene, "main/tab", Theme::kSecondary);
    view.unlockedSprite = &TabSprite(scene, "main/tab_selected", Theme::kPanelHeader);
    view.lockedSprite = &TabSprite(scene, "main/tab_locked", Engine::Color::FromRgba32(0x6B6478FF));

    // Home: the season header and the trend blocks scroll between the two bars.
    Box home = root.AddChild("Home");
    home.Fill();
    home.Image(Theme::kBackground);
    Box list = home.AddChild("Trends");
    list.Fill(Engine::Border{0, kTabBarHeight, 0, kTopBarHeight + kModeStripHeight});
    // The buying mode concerns the trend blocks only: it sits over them, under the top bar.
    Box mode = home.AddChild("BuyingMode");
    mode.At(Anchor::TopRight, {200, 76}, {30, kTopBarHeight + 7});
    mode.Button("", ButtonStyle::Secondary);
    mode.node().FindChild("Label")->GetComponent<Label>()->SetText("+1");
    // The event button faces it on the same strip; the events show it when one is running or announced.
    auto& event = scene.templates().Instantiate<SwitchToEventButton>(SwitchToEventButton::kTemplate, &home.node());
    event.node().name = "SwitchModes";
    Box(event.node()).At(Anchor::TopLeft, {SwitchToEventButton::kWidth, SwitchToEventButton::kHeight},
                         {30, kTopBarHeight + 7});
    event.node().SetActive(false);
    list.ScrollList(ScrollList::Axis::Vertical, 24, Engine::Padding{40, 40, 20, 142});
    home.AddChild("ComingSoon").Fill({60, 600, 60, 600}).Label("coming_soon_title", Theme::kOnDark);
    home.node().FindChild("ComingSoon")->SetActive(false);
    Box endSeason = home.AddChild("EndSeason");
    endSeason.At(Anchor::BottomRight, {300, 110}, {30, kTabBarHeight + 30});
    endSeason.Button("end_season_button", ButtonStyle::Danger);
    endSeason.node().SetActive(false);
    Box offers = home.AddChild("OffersBar");
    offers.Bottom(240, kTabBarHeight);
    offers.node().SetActive(false);

    // The tab windows sit over the home screen and under both bars' input; the banners over them.
    root.AddChild("Windows").Fill();
    root.AddChild("Notifications").Fill();

    // Top bar, on its own canvas so flying rewards can be drawn under or over it.
    Box top = root.AddChild("TopBar");
    top.Top(kTopBarHeight);
    top.Image(Theme::kPanelHeader);
    auto& topCanvas = top.Add<Engine::Canvas>();
    topCanvas.overrideSorting = true;
    topCanvas.sortingOrder = kTopBarOrder;
    top.Add<Engine::GraphicRaycaster>();
    Balance(top, "Dollars", 20, Theme::kPrimary, "$");
    Balance(top, "Martinis", 310, Theme::kSecondary, "M");
    Balance(top, "Hards", 600, Theme::kDanger, "D");
    Box settings = top.AddChild("Settings");
    settings.At(Anchor::Right, {180, 80}, {20, 0});
    settings.Button("settings_title", ButtonStyle::Secondary);
    ApplyStyle(settings.node().FindChild("Label")->GetComponent<Label>()->textComponent(),
               TextStyle{28, true, Theme::kTextLight, Engine::TextAnchor::MiddleCenter});
    Box gatcha = top.AddChild("Gatcha");
    gatcha.At(Anchor::Bottom, {220, 70}, {-120, -80});
    gatcha.Button("free_safe_button", ButtonStyle::Primary);
    gatcha.node().SetActive(false);
    Box sale = top.AddChild("Sale");
    sale.At(Anchor::Bottom, {220, 70}, {120, -80});
    sale.Button("", ButtonStyle::Danger);
    sale.AddChild("Title").At(Anchor::Top, {220, 40}).Text("", Theme::kOnDark);
    sale.AddChild("Timer").At(Anchor::Bottom, {220, 36}).Text("", TextStyle{28, false, Theme::kTextLight,
                                                                             Engine::TextAnchor::MiddleCenter});
    sale.node().SetActive(false);
    top.AddChild("UserId").At(Anchor::Bottom, {400, 26}, {0, 2}).Text("", TextStyle{22, false, Theme::kTextLight,
                                                                                       Engine::TextAnchor::MiddleCenter});

    // The tab bar, in the order Shop, Trends, Girls, Home, Chat, Photos and the event rating.
    Box tabs = root.AddChild("TabBar");
    tabs.Bottom(kTabBarHeight);
    tabs.Image(Theme::kText);
    // Over the tab windows (they share its order and come before it), under the popups of the stack.
    auto& tabsCanvas = tabs.Add<Engine::Canvas>();
    tabsCanvas.overrideSorting = true;
    tabsCanvas.sortingOrder = kTopBarOrder;
    tabs.Add<Engine::GraphicRaycaster>();
    Tab(tabs, "Shop", "tab_shop", 0, view, false, true);
    Tab(tabs, "Trends", "tab_trends", 1, view, true, true);
    Tab(tabs, "Girls", "tab_girls", 2, view, true, true);
    Tab(tabs, "Home", "tab_home", 3, view, false, false);
    Tab(tabs, "Chat", "tab_chat", 4, view, true, true);
    Tab(tabs, "Photos", "tab_photos", 5, view, false, true);
    Tab(tabs, "Rating", "tab_rating", 6, view, false, false);

    root.AddChild("Rewards").Fill();

    // The developer panel: shown by the settings button only where the developer setting allows it.
    Box debug = root.AddChild("DebugMenu");
    debug.Fill();
    debug.Dim();
    Box panel = debug.AddChild("Panel");
    panel.Center({760, 860});
    panel.Panel();
    DebugButton(panel, "DoubleHard", "Hard x2", 0);
    DebugButton(panel, "ClearEvents", "Clear events", 1);
    DebugButton(panel, "EndEvent", "End event", 2);
    DebugButton(panel, "NextSeason", "Next season", 3);
    DebugButton(panel, "Minus10Hours", "Next event -10h", 4);
    DebugButton(panel, "Settings", "Settings", 5);
    debug.node().SetActive(false);
    return view;
}

}  // namespace UI
