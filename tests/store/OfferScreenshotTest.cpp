// The offers bar and the girl-offer popup over it, drawn by the desktop app into a PNG without a display.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "OffersFixture.h"
#include "platform/core/Files.h"
#include "platform/sdl/DesktopApp.h"
#include "platform/sdl/GameWindow.h"
#include "platform/sdl/PixelImage.h"
#include "store/views/OfferPopups.h"
#include "store/views/OffersBarView.h"
#include "ui/kit/Design.h"
#include "ui/localization/LocalizationManager.h"
#include "ui/popups/PopupManager.h"
#include "ui/unit/UiFixture.h"

namespace {

using namespace OffersTest;

// Checks that the app runs to its end and leaves a picture that can be decoded. The layout is not
// compared, so a misplaced badge would not fail here; the PNG stays in the output folder for
// viewing.
TEST(OfferScreenshot, GirlOfferPopupOverTheOffersBar) {
    // Both drivers are chosen before the app exists, because SDL reads these variables when it
    // starts its subsystems.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    OffersWorld world;
    world.Start();

    const std::filesystem::path folder = std::filesystem::path(TRENDSETTERS_BINARY_DIR) / "test-output";
    Engine::Files::CreateFolders(folder);
    Engine::DesktopOptions options;
    options.screenshot = folder / "offers-girl-offer.png";
    options.screenshotAtSeconds = 1.0;
    // Removes the picture of an earlier run, which could otherwise pass for a new one if this run
    // wrote nothing.
    std::filesystem::remove(*options.screenshot);
    Engine::DesktopApp app(options);
    // Stamped on the app's own frame clock, which the countdowns read.
    world.Store().GirlToBuyOffer = 3;
    world.Store().AdvOffer = Data::AdvOfferState{22, Data::DateTime::Now(), false};
    world.Store().ActiveChainOfferId = 71;
    world.Store().ChainOfferStart = Data::DateTime::Now();
    Services::LocalizationManager texts{UI::TestSupport::FixtureTexts(), nullptr};
    Engine::Scene& scene = app.scene();
    Engine::Node& canvas = UI::CreateScreenCanvas(scene, "Canvas");
    UI::RegisterOffersBar(scene.templates());
    Engine::Node& barNode = scene.templates().Instantiate(UI::kOffersBarTemplate, &canvas);
    // Anchors the bar to the middle of the bottom edge; the position below then lifts it by 200
    // units.
    barNode.transform().anchorMin = barNode.transform().anchorMax = {0.5f, 0};
    barNode.transform().anchoredPosition = {0, 200};
    auto& barView = *barNode.GetComponent<UI::OffersBarView>();
    Managers::OffersBar bar;
    // Bound before Setup, so the view is already attached when the model builds its badges.
    barView.Bind(bar, world.stateManager, *world.content);
    bar.Setup(*world.content, world.stateManager, {}, true);

    auto& popups = scene.CreateNode("Popups", &canvas).AddComponent<UI::PopupManager>();
    // Anchors at opposite corners with no extra size make the popup layer fill the canvas.
    popups.rectTransform().anchorMin = {0, 0};
    popups.rectTransform().anchorMax = {1, 1};
    popups.rectTransform().sizeDelta = {0, 0};
    popups.SetLocalizationManager(&texts);
    UI::RegisterOfferPopups(scene.templates(), popups.PrefabsManager);
    UI::GirlOfferPopupInitialisingData record;
    record.StateManager = &world.stateManager;
    record.DataManager = world.content.get();
    record.Type = Managers::GirlOfferType::NewGirl;
    // A fixed price takes the place of the store.
    record.PurchaseManager = [](const std::string&) { return "$4.99"; };
    // A null popup would still let the app draw the bar and write a picture, so it is caught here.
    ASSERT_NE(popups.PresentPopup(UI::PopupType::GirlOffer, record), nullptr);

    EXPECT_EQ(app.Run(), 0);
    std::ifstream in(*options.screenshot, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const Engine::PixelImage shot = Engine::DecodeImage(bytes);
    EXPECT_GT(shot.width, 0);
}

}  // namespace
