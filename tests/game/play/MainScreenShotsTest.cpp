/** @file MainScreenShotsTest.cpp Scripted play of the main screen on the desktop app, drawn offscreen: the home
 * screen, then each tab opened by a tap on the tab bar (girls, trends, photos, chat), home again and the
 * settings. Each picture is checked not blank, with both bars and the current tab drawn where their rect
 * transforms put them. The pictures stay in test-output/play for a look. */
#include "DesktopGame.h"

#include "game/views/MainScreenView.h"
#include "progression/EventViews.h"
#include "ui/kit/Theme.h"

namespace {

using namespace Shots;

/** Close to a colour, within a small tolerance per channel. */
bool Near(Engine::PixelImage::Rgba pixel, Engine::Color colour) {
    const auto close = [](int a, float b) { return std::abs(a - int(b * 255)) < 24; };
    return close(pixel.r, colour.r) && close(pixel.g, colour.g) && close(pixel.b, colour.b);
}

TEST(MainScreenShots, TheHomeScreenAndEveryTabOpenedFromTheTabBar) {
    const std::vector<std::pair<std::string, std::string>> shots = {
        {"", "main-home.png"},
        {"Canvas/Main/TabBar/Girls", "main-girls.png"},
        {"Canvas/Main/TabBar/Trends", "main-trends.png"},
        {"Canvas/Main/TabBar/Photos", "main-photos.png"},
        {"Canvas/Main/TabBar/Chat", "main-chat.png"},
        {"Canvas/Main/TabBar/Home", "main-home-again.png"},
        {"Canvas/Main/TopBar/Settings", "main-settings.png"},
    };
    nlohmann::json steps = nlohmann::json::array({{{"wait", 0.6}}});
    for (const auto& [tap, file] : shots) {
        if (!tap.empty()) steps.push_back({{"tap", tap}});
        steps.push_back({{"wait", 0.8}});
        steps.push_back({{"screenshot", file}});
    }
    const fs::path script = WriteScript("main-screen.json", steps);
    DesktopGame game(script, "main-data");
    Game::GameManager& manager = *game.manager;
    Game::GameScene& scene = game.scene;
    Data::GameState& state = *manager._state;
    state.isChatLocked = state.isTrendsListLocked = state.isGirlsListLocked = state.isAlbumsLocked = false;
    state.seasonState.dollars = 12500;
    state.martinis = 340;
    state.hardCurrency = 25;
    manager.UpdateBalance(state);
    manager.SelectTabButton(manager.HomeButton.get());
    // The event button as a running event shows it, with the time left.
    auto& eventButton = *manager.switchModesButton.get()->GetComponent<UI::SwitchToEventButton>();
    eventButton.node().SetActive(true);
    eventButton.Setup(nullptr, "EVENT", {});
    eventButton.SetBadgeText("02m 05s");

    ASSERT_EQ(game.Run(), 0);
    ASSERT_EQ(game.app.player()->screenshots().size(), shots.size());
    const float scale = game.scale();
    const auto& view = *scene.mainScreen.get()->GetComponent<UI::MainScreenView>();
    const auto top = Centre(view.GetNode(UI::MainScreenView::kTopBar).transform());
    const auto bar = view.GetNode(UI::MainScreenView::kTabBar).transform().GetWorldCorners();
    // Between two tabs, the tab bar's own background shows.
    const Engine::Vector2 barGap{Centre(view.GetNode(UI::MainScreenView::kShopTab).transform()).x + 77 * scale,
                                 (bar[0].y + bar[2].y) / 2};
    const std::map<std::string, std::string_view> currentTab = {
        {"main-home.png", UI::MainScreenView::kHomeTab},   {"main-girls.png", UI::MainScreenView::kGirlsTab},
        {"main-trends.png", UI::MainScreenView::kTrendsTab}, {"main-photos.png", UI::MainScreenView::kPhotosTab},
        {"main-chat.png", UI::MainScreenView::kChatTab},   {"main-home-again.png", UI::MainScreenView::kHomeTab},
    };
    for (const auto& [tap, file] : shots) {
        SCOPED_TRACE(file);
        const Engine::PixelImage shot = Read(Folder() / file);
        ASSERT_GT(shot.width, 0);
        EXPECT_TRUE(NotBlank(shot));
        const auto tab = currentTab.find(file);
        if (tab == currentTab.end()) continue;  // the settings popup dims the screen
        EXPECT_TRUE(Near(At(shot, {top.x, top.y + 60 * scale}), UI::Theme::kPanelHeader)) << "the top bar";
        EXPECT_TRUE(Near(At(shot, barGap), UI::Theme::kText)) << "the tab bar between two tabs";
        // The current tab shows its selected picture; the shop tab (locked) its locked one.
        const Engine::Vector2 current = Centre(view.GetNode(tab->second).transform()) + Engine::Vector2{0, 50 * scale};
        EXPECT_TRUE(Near(At(shot, current), UI::Theme::kPanelHeader)) << "the current tab";
        const Engine::Vector2 shop = Centre(view.GetNode(UI::MainScreenView::kShopTab).transform()) +
                                     Engine::Vector2{0, 50 * scale};
        EXPECT_FALSE(Near(At(shot, shop), UI::Theme::kPanelHeader)) << "the locked shop tab";
        if (tab->second != UI::MainScreenView::kHomeTab) continue;
        // The event button on the home strip: its icon, and its badge left of the time.
        EXPECT_TRUE(Near(At(shot, Centre(eventButton.GetNode(UI::SwitchToEventButton::kIcon).transform())),
                         UI::Theme::kAccent))
            << "the event button's icon";
        const auto badge = eventButton.GetNode(UI::SwitchToEventButton::kBadge).transform().GetWorldCorners();
        EXPECT_TRUE(Near(At(shot, {badge[0].x + 12 * scale, (badge[0].y + badge[1].y) / 2}), UI::Theme::kDanger))
            << "the event button's badge";
    }
}

}  // namespace
