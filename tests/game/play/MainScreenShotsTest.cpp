/** @file MainScreenShotsTest.cpp Scripted play of the main screen on the desktop app, drawn offscreen: the home
 * screen, then each tab opened by a tap on the tab bar (girls, trends, photos, chat), home again and the
 * settings. Each picture is checked not blank, with both bars and the current tab drawn where their rect
 * transforms put them. The pictures stay in test-output/play for a look. */
#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include <nlohmann/json.hpp>

#include "game/ContentLoader.h"
#include "game/GameManager.h"
#include "game/GameScene.h"
#include "game/GameTick.h"
#include "game/SeasonStart.h"
#include "game/views/MainScreenView.h"
#include "model/content/ContentFiles.h"
#include "model/store/DataManager.h"
#include "platform/core/Files.h"
#include "platform/core/MainThreadQueue.h"
#include "platform/core/Settings.h"
#include "platform/net/HttpClient.h"
#include "platform/scene/PlayScript.h"
#include "platform/sdk/AttributionSdk.h"
#include "platform/sdk/GamesSignIn.h"
#include "platform/sdk/IdentityService.h"
#include "platform/sdl/DesktopApp.h"
#include "platform/sdl/PixelImage.h"
#include "progression/EventViews.h"
#include "ui/kit/Design.h"
#include "ui/kit/Theme.h"
#include "ui/resources/AppResources.h"

namespace {

namespace fs = std::filesystem;

fs::path Folder() {
    auto folder = fs::path(TRENDSETTERS_BINARY_DIR) / "test-output" / "play";
    Engine::Files::CreateFolders(folder);
    return folder;
}

Engine::PixelImage Read(const fs::path& file) {
    const auto bytes = Engine::Files::ReadText(file);
    if (!bytes) return {};
    return Engine::DecodeImage(*bytes);
}

Engine::PixelImage::Rgba At(const Engine::PixelImage& image, Engine::Vector2 scene) {
    return image.At(int(scene.x), image.height - 1 - int(scene.y));
}

bool NotBlank(const Engine::PixelImage& image) {
    std::set<uint32_t> colours;
    for (int i = 0; i < 200; ++i) {
        const auto a = image.At(i * (image.width - 1) / 199, i * (image.height - 1) / 199);
        const auto b = image.At(i * (image.width - 1) / 199, image.height / 2);
        colours.insert(uint32_t(a.r) << 16 | uint32_t(a.g) << 8 | a.b);
        colours.insert(uint32_t(b.r) << 16 | uint32_t(b.g) << 8 | b.b);
    }
    return colours.size() > 8;
}

Engine::Vector2 Centre(const Engine::RectTransform& rect) {
    const auto corners = rect.GetWorldCorners();
    return Engine::Rect::MinMax(corners[0], corners[2]).center();
}

/** Close to a colour, within a small tolerance per channel. */
bool Near(Engine::PixelImage::Rgba pixel, Engine::Color colour) {
    const auto close = [](int a, float b) { return std::abs(a - int(b * 255)) < 24; };
    return close(pixel.r, colour.r) && close(pixel.g, colour.g) && close(pixel.b, colour.b);
}

TEST(MainScreenShots, TheHomeScreenAndEveryTabOpenedFromTheTabBar) {
    const auto folder = Folder();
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
        fs::remove(folder / file);
        if (!tap.empty()) steps.push_back({{"tap", tap}});
        steps.push_back({{"wait", 0.8}});
        steps.push_back({{"screenshot", file}});
    }
    const auto script = folder / "main-screen.json";
    std::ofstream(script) << steps.dump();

    Engine::DesktopOptions options;
    options.play = script;
    options.dataFolder = folder / "main-data";
    fs::remove_all(options.dataFolder);
    Engine::Files::CreateFolders(options.dataFolder);
    Engine::DesktopApp app(options);
    Services::MemoryAppResources resources;
    {
        std::ifstream in(std::string(TRENDSETTERS_SOURCE_DIR) + "/content/English.json");
        resources.SetText("Locales/English", nlohmann::json::parse(in).dump());
    }
    Engine::Settings settings(options.dataFolder / "settings.json");
    Engine::HttpClient http;
    Engine::IdentityService identity({Engine::IdentityService::kLocalDevelopmentKey, {}});
    Engine::GamesSignIn games({false, "desktop"});
    Engine::AttributionSdk attribution;
    Game::GameScene scene = Game::GameScene::Build(app.scene());
    Game::GamePlatform platform;
    platform.scheduler = &app.scheduler();
    platform.mainQueue = &Engine::MainThreadQueue::Main();
    platform.sceneObject = scene.controller.get();
    platform.settings = &settings;
    platform.http = &http;
    platform.resources = &resources;
    platform.identity = &identity;
    platform.games = &games;
    platform.attribution = &attribution;
    platform.popupManager = scene.popups.get();
    platform.dataFolder = options.dataFolder;
    platform.backend.serverUrl = "http://127.0.0.1:9/api/v1/";
    Game::GameManager manager(platform);
    scene.AddHomeScreen(manager);
    manager.Start();

    Data::ContentLoad load = Data::LoadContentFolder(fs::path(TRENDSETTERS_SOURCE_DIR) / "content");
    ASSERT_TRUE(load.Ok());
    Data::ContentFiles& files = load.files;
    manager._seasons = files.seasons;
    manager._allTrends = files.trends;
    manager._allGirls = files.girls;
    manager._allQuests = files.quests;
    manager._storeSettings = files.store;
    manager._allChests = files.chests;
    manager._allChatThreads = files.chatThreads;
    manager._allChatItems = files.chatItems;
    manager._allPhotos = files.photos;
    manager._chatSettings = files.chatSettings;
    Data::DataManager data(manager._seasons, manager._allTrends, manager._allGirls, manager._allQuests,
                           manager._storeSettings, manager._allChests, {}, {}, manager._allChatThreads,
                           manager._allChatItems, manager._allPhotos, manager._chatSettings, {}, std::nullopt,
                           std::nullopt, std::nullopt);
    manager.DataManager = &data;
    manager._state.emplace(manager._seasons.front(), manager._allTrends, manager._allGirls);
    Game::AddMissingStates(*manager._state, data);
    Data::GameState& state = *manager._state;
    state.isChatLocked = state.isTrendsListLocked = state.isGirlsListLocked = state.isAlbumsLocked = false;
    // The tutorial's overlays and the offers' popups would cover the screen and take the taps.
    manager.TutorialManager = nullptr;
    manager.Seasons().Services().startSpecialOffers = {};
    manager.Tick().Services().startSpecialOffersIfNeeded = {};
    manager.Tick().Services().reevaluateOffers = {};
    manager.StartSeason(manager._seasons.front(), false);
    manager._gameStarted = true;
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

    ASSERT_EQ(app.Run(), 0);
    ASSERT_EQ(app.player()->screenshots().size(), shots.size());
    const float scale = UI::Design::ScaleFactor(app.scene().screen());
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
        const Engine::PixelImage shot = Read(folder / file);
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
