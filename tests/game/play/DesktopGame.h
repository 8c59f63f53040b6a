/** @file DesktopGame.h The desktop app playing a script over the real controller with the sample content and a
 * new game of season 1, drawn offscreen, and the pixel checks the shot tests share. */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <set>

#include <nlohmann/json.hpp>

#include "game/ContentLoader.h"
#include "game/GameManager.h"
#include "game/GameScene.h"
#include "game/GameTick.h"
#include "game/SeasonStart.h"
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
#include "ui/kit/Design.h"
#include "ui/resources/AppResources.h"

namespace Shots {

namespace fs = std::filesystem;

inline fs::path Folder() {
    auto folder = fs::path(TRENDSETTERS_BINARY_DIR) / "test-output" / "play";
    Engine::Files::CreateFolders(folder);
    return folder;
}

inline Engine::PixelImage Read(const fs::path& file) {
    const auto bytes = Engine::Files::ReadText(file);
    if (!bytes) return {};
    return Engine::DecodeImage(*bytes);
}

/** The pixel under a point of the scene (y up). */
inline Engine::PixelImage::Rgba At(const Engine::PixelImage& image, Engine::Vector2 scene) {
    return image.At(int(scene.x), image.height - 1 - int(scene.y));
}

inline int Brightness(Engine::PixelImage::Rgba pixel) { return (pixel.r + pixel.g + pixel.b) / 3; }

/** Not one flat colour: many distinct pixels along a diagonal and a row. */
inline bool NotBlank(const Engine::PixelImage& image) {
    std::set<uint32_t> colours;
    for (int i = 0; i < 200; ++i) {
        const auto a = image.At(i * (image.width - 1) / 199, i * (image.height - 1) / 199);
        const auto b = image.At(i * (image.width - 1) / 199, image.height / 2);
        colours.insert(uint32_t(a.r) << 16 | uint32_t(a.g) << 8 | a.b);
        colours.insert(uint32_t(b.r) << 16 | uint32_t(b.g) << 8 | b.b);
    }
    return colours.size() > 8;
}

inline Engine::Rect WorldRect(const Engine::RectTransform& rect) {
    const auto corners = rect.GetWorldCorners();
    return Engine::Rect::MinMax(corners[0], corners[2]);
}

inline Engine::Vector2 Centre(const Engine::RectTransform& rect) { return WorldRect(rect).center(); }

/** Writes the steps as the play script `name` in the shots folder, removing the pictures they will take. */
inline fs::path WriteScript(const std::string& name, const nlohmann::json& steps) {
    const fs::path folder = Folder();
    for (const auto& step : steps) {
        if (step.contains("screenshot")) fs::remove(folder / step["screenshot"].get<std::string>());
    }
    const fs::path script = folder / name;
    std::ofstream(script) << steps.dump();
    return script;
}

/**
 * The desktop app playing `script` over the controller with the home screen, the sample content and a new game
 * of season 1 started with no tutorial and no offers' popups (they would cover the screen and take the taps).
 * The controller never signs in. Tests adjust the state, then call Run().
 */
class DesktopGame {
public:
    DesktopGame(const fs::path& script, const std::string& dataName)
        : app([&] {
              Engine::DesktopOptions options;
              options.play = script;
              options.dataFolder = Folder() / dataName;
              fs::remove_all(options.dataFolder);
              Engine::Files::CreateFolders(options.dataFolder);
              return options;
          }()),
          settings(Folder() / dataName / "settings.json"),
          scene(Game::GameScene::Build(app.scene())) {
        std::ifstream in(std::string(TRENDSETTERS_SOURCE_DIR) + "/content/English.json");
        resources.SetText("Locales/English", nlohmann::json::parse(in).dump());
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
        platform.dataFolder = Folder() / dataName;
        platform.backend.serverUrl = "http://127.0.0.1:9/api/v1/";
        manager.emplace(platform);
        Game::GameManager& m = *manager;
        scene.AddHomeScreen(m, [&m] { m.ToggleFollowersBuyingMode(); });
        m.Start();

        Data::ContentLoad load = Data::LoadContentFolder(fs::path(TRENDSETTERS_SOURCE_DIR) / "content");
        EXPECT_TRUE(load.Ok());
        files = std::move(load.files);
        m._seasons = files.seasons;
        m._allTrends = files.trends;
        m._allGirls = files.girls;
        m._allQuests = files.quests;
        m._storeSettings = files.store;
        m._allChests = files.chests;
        m._allChatThreads = files.chatThreads;
        m._allChatItems = files.chatItems;
        m._allPhotos = files.photos;
        m._chatSettings = files.chatSettings;
        data.emplace(m._seasons, m._allTrends, m._allGirls, m._allQuests, m._storeSettings, m._allChests,
                     std::vector<Data::Condition>{}, std::vector<Data::SpecialOffer>{}, m._allChatThreads,
                     m._allChatItems, m._allPhotos, m._chatSettings, std::vector<Data::TutorialStep>{}, std::nullopt,
                     std::nullopt, std::nullopt);
        m.DataManager = &*data;
        m._state.emplace(m._seasons.front(), m._allTrends, m._allGirls);
        Game::AddMissingStates(*m._state, *data);
        m.TutorialManager = nullptr;
        m.Seasons().Services().startSpecialOffers = {};
        m.Tick().Services().startSpecialOffersIfNeeded = {};
        m.Tick().Services().reevaluateOffers = {};
        m.StartSeason(m._seasons.front(), false);
        m._gameStarted = true;
    }

    Data::GameState& state() { return *manager->_state; }
    float scale() { return UI::Design::ScaleFactor(app.scene().screen()); }
    int Run() { return app.Run(); }

    Engine::DesktopApp app;
    Services::MemoryAppResources resources;
    Engine::Settings settings;
    Engine::HttpClient http;
    Engine::IdentityService identity{{Engine::IdentityService::kLocalDevelopmentKey, {}}};
    Engine::GamesSignIn games{{false, "desktop"}};
    Engine::AttributionSdk attribution;
    Game::GameScene scene;
    Data::ContentFiles files;
    std::optional<Data::DataManager> data;
    std::optional<Game::GameManager> manager;
};

}  // namespace Shots
