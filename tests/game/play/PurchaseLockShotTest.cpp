/** @file PurchaseLockShotTest.cpp The purchase lock on the desktop app, drawn offscreen: the hard-currency packs,
 * then the same screen while a purchase waits for the store, veiled by the lock with its loader and text. The
 * pictures stay in test-output/play for a look. */
#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include <nlohmann/json.hpp>

#include "backend/PurchaseManager.h"
#include "game/ContentLoader.h"
#include "game/GameManager.h"
#include "game/GameScene.h"
#include "game/SeasonStart.h"
#include "game/GameTick.h"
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
#include "platform/sdk/InAppStoreSdk.h"
#include "platform/sdl/DesktopApp.h"
#include "platform/sdl/PixelImage.h"
#include "ui/kit/Design.h"
#include "ui/resources/AppResources.h"
#include "ui/widgets/SmallWidgets.h"

namespace {

namespace fs = std::filesystem;

Engine::PixelImage Read(const fs::path& file) {
    const auto bytes = Engine::Files::ReadText(file);
    if (!bytes) return {};
    return Engine::DecodeImage(*bytes);
}

Engine::PixelImage::Rgba At(const Engine::PixelImage& image, Engine::Vector2 scene) {
    return image.At(int(scene.x), image.height - 1 - int(scene.y));
}

int Brightness(Engine::PixelImage::Rgba pixel) { return int(pixel.r) + int(pixel.g) + int(pixel.b); }

bool NotBlank(const Engine::PixelImage& image) {
    std::set<uint32_t> colours;
    for (int i = 0; i < 200; ++i) {
        const auto a = image.At(i * (image.width - 1) / 199, i * (image.height - 1) / 199);
        colours.insert(uint32_t(a.r) << 16 | uint32_t(a.g) << 8 | a.b);
    }
    return colours.size() > 8;
}

Engine::Vector2 Centre(const Engine::RectTransform& rect) {
    const auto corners = rect.GetWorldCorners();
    return Engine::Rect::MinMax(corners[0], corners[2]).center();
}

TEST(PurchaseLockShots, ThePendingPurchaseVeilsTheShopWithTheLock) {
    const auto folder = fs::path(TRENDSETTERS_BINARY_DIR) / "test-output" / "play";
    Engine::Files::CreateFolders(folder);
    for (const char* file : {"lock-before.png", "lock-pending.png"}) fs::remove(folder / file);
    const auto script = folder / "purchase-lock.json";
    std::ofstream(script) << nlohmann::json::array({{{"wait", 1.5}}, {{"screenshot", "lock-before.png"}},
                                                    {{"wait", 1.0}}, {{"screenshot", "lock-pending.png"}}})
                                 .dump();

    Engine::DesktopOptions options;
    options.play = script;
    options.dataFolder = folder / "lock-data";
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
    Engine::InAppStoreSdk store(Engine::MainThreadQueue::Main());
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
    Services::PurchaseManager purchases(store, manager._storeSettings.GetAllInAppProducts());
    manager.PurchaseManager = &purchases;
    manager._state.emplace(manager._seasons.front(), manager._allTrends, manager._allGirls);
    Game::AddMissingStates(*manager._state, data);
    // The tutorial's overlays and the offers' popups would cover the screen.
    manager.TutorialManager = nullptr;
    manager.Seasons().Services().startSpecialOffers = {};
    manager.Tick().Services().startSpecialOffersIfNeeded = {};
    manager.Tick().Services().reevaluateOffers = {};
    manager.StartSeason(manager._seasons.front(), false);
    manager._gameStarted = true;
    store.QueueAnswers({Engine::InAppStoreSdk::Answer::Hold});
    const std::string productId = manager._storeSettings.HardOffers.front().ProductId;
    app.scheduler().Invoke(0.3, [&] { manager.DisplayBuyHardsPopup(); });
    app.scheduler().Invoke(2.0, [&] { manager.ProcessPurchase(productId, 0.99f, {}, "hard"); });

    ASSERT_EQ(app.Run(), 0);
    manager.PurchaseManager = nullptr;
    ASSERT_EQ(app.player()->screenshots().size(), 2u);
    const Engine::PixelImage before = Read(folder / "lock-before.png");
    const Engine::PixelImage pending = Read(folder / "lock-pending.png");
    ASSERT_GT(before.width, 0);
    ASSERT_GT(pending.width, 0);
    EXPECT_TRUE(NotBlank(before));
    EXPECT_TRUE(NotBlank(pending));

    ASSERT_NE(manager.lockScreenView.get(), nullptr);
    Engine::Node& lock = *manager.lockScreenView.get();
    ASSERT_TRUE(lock.activeInHierarchy()) << "the store has not answered";
    const float scale = UI::Design::ScaleFactor(app.scene().screen());
    // The veil darkens the whole screen, the packs popup included (an empty part of its panel, beside the cells).
    const Engine::Vector2 panel = Centre(lock.transform()) + Engine::Vector2{320 * scale, -240 * scale};
    for (const Engine::Vector2 place : {Engine::Vector2{20 * scale, 20 * scale}, panel}) {
        EXPECT_LT(Brightness(At(pending, place)) + 20, Brightness(At(before, place)));
    }
    // Its text sits where its rect puts it: some of its pixels are lighter than the veil around it.
    const auto& text = lock.GetComponent<UI::LockScreenView>()->GetNode(UI::LockScreenView::kLoaderText).transform();
    const auto corners = text.GetWorldCorners();
    const Engine::Rect area = Engine::Rect::MinMax(corners[0], corners[2]);
    int lighter = 0;
    const int veil = Brightness(At(pending, {area.xMin() + 2, area.yMin() + 2}));
    for (int i = 0; i < 400; ++i) {
        const Engine::Vector2 place{area.xMin() + area.width * float(i) / 400, area.center().y};
        if (Brightness(At(pending, place)) > veil + 120) ++lighter;
    }
    EXPECT_GT(lighter, 5) << "the lock's text shows";
}

}  // namespace
