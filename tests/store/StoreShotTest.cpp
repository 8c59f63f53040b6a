// Scripted play in the shop on the desktop app: the sections at the top, the time skips and boosters, the
// hard packs; a booster, a time skip and a hard pack bought through their buttons and the store stand-in.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "StoreFixture.h"
#include "platform/core/Files.h"
#include "platform/scene/PlayScript.h"
#include "platform/sdl/DesktopApp.h"
#include "platform/sdl/PixelImage.h"
#include "store/views/StorePopups.h"
#include "ui/ViewTemplates.h"
#include "ui/kit/Box.h"
#include "ui/kit/Design.h"
#include "ui/localization/LocalizationManager.h"
#include "ui/popups/PopupManager.h"
#include "ui/unit/UiFixture.h"

namespace {

using namespace StoreTest;

// A file that can't be read gives a default image and no failure here, so callers check the width
// before they read pixels.
Engine::PixelImage Shot(const std::filesystem::path& file) {
    const auto bytes = Engine::Files::ReadText(file);
    if (!bytes) return {};
    return Engine::DecodeImage(*bytes);
}

// Scene y grows upwards while image rows count from the top, hence the flip: in a picture 960
// high, scene y 8 reads row 951. Fractions are cut off and the bounds are not checked here.
Engine::PixelImage::Rgba At(const Engine::PixelImage& image, Engine::Vector2 scene) {
    return image.At(int(scene.x), image.height - 1 - int(scene.y));
}

// Corners 0 and 2 lie opposite each other, so their midpoint is the middle of the rect.
Engine::Vector2 Centre(const Engine::Node& node) {
    const auto corners = node.transform().GetWorldCorners();
    return {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
}

/** Distinct colours in a coarse grid: a blank or single-colour frame has one or two. */
int Colours(const Engine::PixelImage& image) {
    // Red, green and blue are packed into one key and alpha is left out. With a step of 16, a 540
    // by 960 frame gives 34 x 60 = 2040 samples.
    std::set<uint32_t> seen;
    for (int y = 0; y < image.height; y += 16) {
        for (int x = 0; x < image.width; x += 16) {
            const auto p = image.At(x, y);
            seen.insert((uint32_t(p.r) << 16) | (uint32_t(p.g) << 8) | p.b);
        }
    }
    return int(seen.size());
}

TEST(StoreShot, ThePlayerBuysABoosterATimeSkipAndAPackInTheShop) {
    // SDL reads these when it starts video and audio, so they must be set before the app is built.
    // The last argument replaces values already in the environment.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const auto folder = std::filesystem::path(TRENDSETTERS_BINARY_DIR) / "test-output" / "play";
    Engine::Files::CreateFolders(folder);
    const char* shots[] = {"shop-top.png", "shop-skips.png", "shop-skip-confirm.png", "shop-hard.png",
                           "shop-packs.png"};
    // Pictures of an earlier run go first, otherwise a screenshot that was never taken could pass
    // on an old file.
    for (const char* shot : shots) std::filesystem::remove(folder / shot);
    const std::string shop = "Canvas/Popups/Shop/Content/Scroll/Viewport/Content/";
    // By its waits the script takes pictures at 0.6, 1.6, 2.2, 3.6 and 4.8 s. These times are tied
    // to the scheduled calls below; change both together. The stream is a temporary, so the file
    // is closed before the app reads it.
    std::ofstream(folder / "shop.json") << nlohmann::json::array({
        {{"wait", 0.6}},
        {{"screenshot", "shop-top.png"}},
        {{"wait", 1.0}},
        {{"screenshot", "shop-skips.png"}},
        {{"tap", shop + "Section:boosters/Booster:81/Skip"}},
        {{"tap", shop + "Section:skip_time/skip_4_hours/Skip"}},
        {{"wait", 0.6}},
        {{"screenshot", "shop-skip-confirm.png"}},
        {{"tap", "Canvas/Popups/SkipTime/Content/Skip"}},
        {{"wait", 1.4}},
        {{"screenshot", "shop-hard.png"}},
        {{"tap", shop + "Section:hard/Hard:hard.small/Buy"}},
        {{"wait", 1.2}},
        {{"screenshot", "shop-packs.png"}},
    });

    StoreWorld world;  // its test clock first: the app's frame clock goes over it
    Engine::DesktopOptions options;
    options.play = folder / "shop.json";
    Engine::DesktopApp app(options);
    Engine::Scene& scene = app.scene();
    Services::LocalizationManager texts{UI::TestSupport::FixtureTexts(), nullptr};
    Engine::Node& canvas = UI::CreateScreenCanvas(scene, "Canvas");
    auto& popups = scene.CreateNode("Popups", &canvas).AddComponent<UI::PopupManager>();
    UI::Box(popups.node()).Fill();
    popups.SetLocalizationManager(&texts);
    UI::RegisterViewTemplates(scene.templates(), popups.PrefabsManager);
    UI::RegisterStorePopups(scene.templates(), popups.PrefabsManager);

    world.game.season.GoldChestId = 403;
    world.game.season.GoldChestPrice = 300;
    world.game.season.FreeChestId = 403;
    world.game.chests.front().Name = "safes_title";
    world.game.specialOffers.front().Name = "shop_title";
    world.game.specialOffers.front().Amount = 2500;
    world.game.specialOffers.front().ProductId = "hard.big";
    // Popups the store opens itself, the skip confirmation and the packs, go to the real manager,
    // where the script can tap them and the pictures show them.
    world.presenter = &popups;
    world.Start();
    // Enough for the booster at 30 and the skip at 35, which leaves 55 before the pack adds its
    // 100.
    world.state.hardCurrency = 120;
    world.state.seasonState.specialOffers =
        std::vector<Data::SpecialOfferState>{{950, Data::DateTime::Now()}};
    world.state.StoreState->CardOffers = {Data::CardOfferState(10), Data::CardOfferState(11)};
    const Data::BigInt dollarsBefore = world.stateManager.Season().dollars;

    // Each call clears the stack and asks the store for new data, so the shop shows what has been
    // bought so far and scrolls to the given section.
    auto present = [&](UI::StoreSectionType section) {
        popups.DismissAll();
        UI::StorePopupInitialisingData data = world.store->StoreData();
        data.ScrollTo = section;
        popups.PresentPopup(UI::PopupType::Shop, data);
    };
    present(UI::StoreSectionType::None);
    // The calls at 1.0, 3.1 and 4.3 s each come about half a second before their picture at 1.6,
    // 3.6 and 4.8 s. The lambdas hold references to locals, which live on past Run.
    scene.scheduler().Invoke(1.0, [&] { present(UI::StoreSectionType::SkipTime); });
    scene.scheduler().Invoke(3.1, [&] { present(UI::StoreSectionType::Hard); });
    scene.scheduler().Invoke(4.3, [&] { world.store->DisplayBuyHardsPopup(); });

    ASSERT_EQ(app.Run(), 0);
    ASSERT_NE(app.player(), nullptr);
    EXPECT_EQ(app.player()->screenshots().size(), std::size(shots));
    for (const char* name : shots) {
        SCOPED_TRACE(name);
        const Engine::PixelImage image = Shot(folder / name);
        ASSERT_GT(image.width, 0);
        EXPECT_GT(Colours(image), 8) << "not blank";
    }
    EXPECT_EQ(world.stateManager.BoostMoneyMultiplyer(), 3) << "the booster was bought";
    // 4 x 3600 = 14400 seconds, times 2.5, makes 36000.
    EXPECT_EQ(world.stateManager.Season().dollars - dollarsBefore, 36000) << "four hours at 2.5 a second";
    EXPECT_EQ(world.state.hardCurrency, 120 - 30 - 35 + 100) << "booster, skip, then a pack of 100";

    // The packs popup's cells are drawn where their rect transforms put them: a white card on the panel.
    const Engine::PixelImage packs = Shot(folder / "shop-packs.png");
    // The scene outlives the run, so the nodes of the popup opened last can still be measured
    // against the last picture.
    const auto* packsPopup = popups.Top();
    ASSERT_NE(packsPopup, nullptr);
    const Engine::Node* cell = packsPopup->FindNode("Content/Layout/Hard:hard.big");
    ASSERT_NE(cell, nullptr);
    const auto corners = cell->transform().GetWorldCorners();
    // Eight pixels in from the left edge at half height, which should hit bare card.
    const Engine::Vector2 inside{corners[0].x + 8, (corners[0].y + corners[2].y) / 2};
    const auto pixel = At(packs, inside);
    EXPECT_GT(pixel.r, 230);
    EXPECT_GT(pixel.g, 230);
    const auto icon = At(packs, Centre(*packsPopup->FindNode("Content/Layout/Hard:hard.big/Icon")));
    // On the white card blue and red would be equal, so more blue than red means the icon was
    // drawn.
    EXPECT_GT(icon.b, icon.r) << "the blue pack icon sits at the cell's top";
}

}  // namespace
