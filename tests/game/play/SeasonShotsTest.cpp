/** @file SeasonShotsTest.cpp Scripted play of a season on the desktop app, drawn offscreen: the home screen with
 * three started trends and each trend popup, opened by taps; the blocks sit where their rect transforms put
 * them. The pictures stay in test-output/play for a look. */
#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include <nlohmann/json.hpp>

#include "economy/TrendAdapter.h"
#include "game/ContentLoader.h"
#include "game/GameManager.h"
#include "game/GameScene.h"
#include "game/GameTick.h"
#include "game/SeasonStart.h"
#include "game/views/TrendPopups.h"
#include "game/views/TrendView.h"
#include "model/content/ContentFiles.h"
#include "model/service/StateManager.h"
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
#include "progression/QuestViews.h"
#include "ui/kit/Design.h"
#include "ui/resources/AppResources.h"

namespace {

namespace fs = std::filesystem;

// Creates the folder on every call, so the caller can write into the returned path straight away.
fs::path Folder() {
    auto folder = fs::path(TRENDSETTERS_BINARY_DIR) / "test-output" / "play";
    Engine::Files::CreateFolders(folder);
    return folder;
}

// A file that can't be read gives a default image instead of an error, so callers assert a width
// above 0 before they sample any pixel.
Engine::PixelImage Read(const fs::path& file) {
    const auto bytes = Engine::Files::ReadText(file);
    if (!bytes) return {};
    return Engine::DecodeImage(*bytes);
}

// Scene y grows upwards while image rows count down from the top, so y is flipped: in a picture
// 1920 high, scene y 100 reads row 1819. Nothing is scaled, so the point must already be in
// picture pixels, and fractions are cut off.
Engine::PixelImage::Rgba At(const Engine::PixelImage& image, Engine::Vector2 scene) {
    return image.At(int(scene.x), image.height - 1 - int(scene.y));
}

// The plain mean of the three channels, from 0 to 255, with alpha left out: (255, 200, 100) gives
// 185.
int Brightness(Engine::PixelImage::Rgba pixel) { return (pixel.r + pixel.g + pixel.b) / 3; }

/** Not one flat colour: many distinct pixels along a diagonal and a row. */
bool NotBlank(const Engine::PixelImage& image) {
    std::set<uint32_t> colours;
    // Multiplying before dividing makes i = 0 and i = 199 land exactly on the first and last
    // pixel; at width 1080, i = 100 reads column 542. An image of width 0 would give negative
    // positions, hence the width check before each call.
    for (int i = 0; i < 200; ++i) {
        const auto a = image.At(i * (image.width - 1) / 199, i * (image.height - 1) / 199);
        const auto b = image.At(i * (image.width - 1) / 199, image.height / 2);
        // Packs a colour into one 24-bit key, so that (255, 0, 16) becomes 0xFF0010 and equal
        // colours count once in the set.
        colours.insert(uint32_t(a.r) << 16 | uint32_t(a.g) << 8 | a.b);
        colours.insert(uint32_t(b.r) << 16 | uint32_t(b.g) << 8 | b.b);
    }
    // At most 400 colours can be collected; a screen of a few flat bands stays at 8 or fewer and
    // still counts as blank.
    return colours.size() > 8;
}

// Corners 0 and 2 are taken as the minimum and maximum of the rect, which holds as long as it
// isn't rotated or mirrored.
Engine::Rect WorldRect(const Engine::RectTransform& rect) {
    const auto corners = rect.GetWorldCorners();
    return Engine::Rect::MinMax(corners[0], corners[2]);
}

TEST(SeasonShots, TheHomeScreenWithThreeStartedTrendsAndEachTrendPopup) {
    const auto folder = Folder();
    // Pictures left by an earlier run would otherwise pass for new ones if a step failed to save
    // its own. Removing a file that doesn't exist is no error.
    for (const char* name : {"home.png", "start.png", "automate.png", "speedup.png"}) fs::remove(folder / name);
    const std::string list = "Canvas/Main/Home/Trends/Viewport/Content/";
    // Each popup is closed before the next block is tapped, with a wait after every tap before the
    // following step. The last popup stays open when the script ends.
    const nlohmann::json steps = nlohmann::json::array({
        {{"wait", 0.6}},
        {{"screenshot", "home.png"}},
        {{"tap", list + "dance_challenge/StartTrendBlock/StartTrendButton"}},
        {{"wait", 0.6}},
        {{"screenshot", "start.png"}},
        {{"tap", "Canvas/Popups/StartTrend/Content/CloseButton"}},
        {{"wait", 0.6}},
        {{"tap", list + "selfie_stories/AutomateButton"}},
        {{"wait", 0.6}},
        {{"screenshot", "automate.png"}},
        {{"tap", "Canvas/Popups/AutomateTrend/Content/CloseButton"}},
        {{"wait", 0.6}},
        {{"tap", list + "latte_art/SpeedupButton"}},
        {{"wait", 0.6}},
        {{"screenshot", "speedup.png"}},
    });
    const auto script = folder / "season.json";
    // The temporary stream is closed at the end of this statement, so the script is complete on
    // disk before the app is given its path.
    std::ofstream(script) << steps.dump();

    Engine::DesktopOptions options;
    options.play = script;
    options.dataFolder = folder / "data";
    Engine::Files::CreateFolders(options.dataFolder);
    // Declared ahead of the scene and the controller, which use its scene and scheduler, so it is
    // destroyed after them.
    Engine::DesktopApp app(options);
    Services::MemoryAppResources resources;
    {
        // A missing or malformed language file makes the parse throw, which fails the test here
        // rather than later as missing text.
        std::ifstream in(std::string(TRENDSETTERS_SOURCE_DIR) + "/content/English.json");
        resources.SetText("Locales/English", nlohmann::json::parse(in).dump());
    }
    Engine::Settings settings(options.dataFolder / "settings.json");
    Engine::HttpClient http;
    Engine::IdentityService identity({Engine::IdentityService::kLocalDevelopmentKey, {}});
    Engine::GamesSignIn games({false, "desktop"});
    Engine::AttributionSdk attribution;
    Game::GameScene scene = Game::GameScene::Build(app.scene());
    // The platform carries plain pointers to the locals above. The controller is declared after
    // all of them, so they outlive it.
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
    scene.AddHomeScreen(manager, [&manager] { manager.ToggleFollowersBuyingMode(); });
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
    manager._chatSettings = files.chatSettings;
    // Built from the controller's own lists, so those must be filled first. The empty arguments
    // are the conditions, special offers, chat threads, chat items and photos, then the tutorial
    // steps after the chat settings.
    Data::DataManager data(manager._seasons, manager._allTrends, manager._allGirls, manager._allQuests,
                           manager._storeSettings, manager._allChests, {}, {}, {}, {}, {}, manager._chatSettings, {},
                           std::nullopt, std::nullopt, std::nullopt);
    manager.DataManager = &data;
    manager._state.emplace(manager._seasons.front(), manager._allTrends, manager._allGirls);
    Game::AddMissingStates(*manager._state, data);
    // The tutorial's overlays and the offers' popups would cover the blocks and take the taps.
    manager.TutorialManager = nullptr;
    // These hooks are emptied before StartSeason, so the season's start already runs without them.
    manager.Seasons().Services().startSpecialOffers = {};
    manager.Tick().Services().startSpecialOffersIfNeeded = {};
    manager.Tick().Services().reevaluateOffers = {};
    manager.StartSeason(manager._seasons.front(), false);
    manager._gameStarted = true;

    // Three trends started (the second automated and offered the speed-up), the third owned and ready to start.
    Data::GameState& state = *manager._state;
    for (auto& adapter : manager.adapters) {
        adapter->State.Level = 1;
        adapter->State.DuplicatesCount = 1;
        // The lookup can give null, in which case only the trend itself is raised to level 1.
        if (auto* girl = state.GetGirlById(adapter->SeasonObject.GirlIdToActivate)) {
            girl->Level = 1;
            girl->DuplicatesCount = 1;
        }
    }
    for (int id : {201, 202, 204}) {
        for (auto& adapter : manager.adapters) {
            if (adapter->BaseObject.id != id) continue;
            // The balance is set to exactly this trend's cost before each activation, so no start
            // depends on what the previous one left over.
            state.seasonState.dollars = adapter->SeasonObject.ActivationCost;
            (void)adapter->Activate(state.seasonState.dollars);
            adapter->SeasonState.FollowersCount = 7;
            adapter->SeasonState.LastIcome = Data::DateTime::Now() - std::chrono::seconds(2);
        }
    }
    // This indexes by position in the adapter list, not by trend id.
    manager.adapters[1]->SeasonState.IsAutomated = true;
    manager.adapters[1]->canDoubleSpeed = true;
    // Replaces whatever balance the activations left, before the views are updated from the state.
    state.seasonState.dollars = 300000;
    manager.UpdateTrends();
    // The season header and the quest panel would push the third block under the tab bar, out of the taps' reach.
    if (Engine::Node* header = manager._seasonHeader.get()) header->SetActive(false);
    for (auto* panel : manager.content.get()->GetComponentsInChildren<UI::QuestPanelView>()) panel->node().SetActive(false);

    ASSERT_EQ(app.Run(), 0);
    ASSERT_EQ(app.player()->screenshots().size(), 4u);
    // Converts design units to screen pixels; the sizes and offsets below are all in design units.
    const float scale = UI::Design::ScaleFactor(app.scene().screen());

    const Engine::PixelImage home = Read(folder / "home.png");
    ASSERT_GT(home.width, 0);
    EXPECT_TRUE(NotBlank(home));
    // A trend's adapter and its view share the same index in the two lists.
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(manager.adapters[i]->BaseObject.id);
        UI::TrendView* view = manager.trendViews[i].get();
        ASSERT_NE(view, nullptr);
        const Engine::Rect block = WorldRect(view->node().transform());
        EXPECT_NEAR(block.width, 1000 * scale, 1);
        EXPECT_NEAR(block.height, 400 * scale, 1);
        // The two samples straddle the block's left edge at its middle height. With the edge at x
        // = 40 and a scale of 1 they read x = 44 and x = 30, so a panel drawn more than 4 units
        // too far right or 10 too far left fails one of the brightness checks.
        const Engine::Vector2 inside{block.xMin() + 4 * scale, block.center().y};
        const Engine::Vector2 outside{block.xMin() - 10 * scale, block.center().y};
        EXPECT_GT(Brightness(At(home, inside)), 200) << "the block's panel at " << inside.x << ", " << inside.y;
        EXPECT_LT(Brightness(At(home, outside)), 90) << "the home background beside it";
    }
    for (const char* name : {"start.png", "automate.png", "speedup.png"}) {
        SCOPED_TRACE(name);
        const Engine::PixelImage shot = Read(folder / name);
        ASSERT_GT(shot.width, 0);
        EXPECT_TRUE(NotBlank(shot));
        // The popup's panel is light just inside its left edge, at the screen's middle height.
        const Engine::Vector2 centre{shot.width / 2.0f, shot.height / 2.0f};
        // At a scale of 1 and a width of 1080 this reads x = 110.
        EXPECT_GT(Brightness(At(shot, {centre.x - 430 * scale, centre.y})), 180);
    }
}

}  // namespace
