// The energy screens drawn through the offscreen software renderer into test-output/ of the build folder, to
// be looked at; each check here is only that the popup's panel is drawn where its rect transform puts it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "ViewsFixture.h"
#include "messenger/views/ChatItemViews.h"
#include "messenger/views/EnergyViews.h"
#include "messenger/views/MessengerBanners.h"
#include "platform/core/Files.h"
#include "platform/scene/DrawList.h"
#include "platform/sdl/FontLibrary.h"
#include "platform/sdl/GameWindow.h"
#include "platform/sdl/PixelImage.h"
#include "platform/sdl/SceneRenderer.h"
#include "platform/sdl/TextRenderer.h"

namespace MessengerTest {
namespace {

const bool kHeadless = [] {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    return true;
}();

class Screenshots : public ViewsFixture {
protected:
    Screenshots() { scene.SetTextMeasurer(&measurer); }

    Engine::PixelImage Shot(const std::string& name) {
        RunFor(1.0);  // past the appear motion
        scene.BuildDrawList(list);
        renderer.Draw(list, scene.textures(), {20, 30, 60, 255});
        Engine::PixelImage shot = window.ReadPixels();
        const auto folder = std::filesystem::path(TRENDSETTERS_BINARY_DIR) / "test-output";
        Engine::Files::CreateFolders(folder);
        Engine::WritePng(folder / ("messenger-" + name + ".png"), shot);
        return shot;
    }
    static Engine::WindowOptions Software() {
        Engine::WindowOptions options;
        options.resizable = false;
        options.softwareRenderer = true;
        return options;
    }

    Engine::FontLibrary fonts;
    Engine::TtfTextMeasurer measurer{fonts};
    Engine::GameWindow window{Software()};
    Engine::SceneRenderer renderer{window.Renderer(), fonts};
    Engine::DrawList list;
};

// The panel's colour at the centre of the screen, where every popup's panel sits.
bool PanelAtCentre(const Engine::PixelImage& shot) {
    const auto c = shot.At(shot.width / 2, shot.height / 2);
    return c.r > 200 && c.g > 200 && c.b > 200;
}

TEST_F(Screenshots, EnergyPopups) {
    Open();
    state->MessengerState->Energy = 7;
    state->MessengerState->EnergyAdsCache =
        std::vector<Data::OfferCooldownCache>{{5, DateTime::Now().AddSeconds(-30)}};
    popupManager->PresentPopup(UI::PopupType::BuyEnergy,
                               UI::BuyEnergyPopupInitialisingData(content->ChatSettings(), *engine, stateManager,
                                                                  [](const Data::EnergyOffer&) {}, [] {}));
    EXPECT_TRUE(PanelAtCentre(Shot("buy-energy")));
    popupManager->DismissAll();

    popupManager->PresentPopup(UI::PopupType::GetEnergy,
                               UI::GetEnergyPopupInitialisingData(stateManager, *content, {}, {}, {}, {}, {}));
    EXPECT_FALSE(PanelAtCentre(Shot("get-energy")));  // the centre shows the buttons' row
    popupManager->DismissAll();

    popupManager->PresentPopup(UI::PopupType::ContinueConversation, UI::ContinueConversationPopupData(12, {}, {}));
    Shot("continue-conversation");
    popupManager->DismissAll();

    popupManager->PresentPopup(UI::PopupType::DoubleChatRewards, UI::DoubleChatRewardsPopupInitialisingData({}, {}));
    EXPECT_TRUE(PanelAtCentre(Shot("double-chat-rewards")));
    popupManager->DismissAll();

    auto& gauge = scene.templates().Instantiate<UI::EnergyButton>(UI::MessengerViewPaths::kEnergyButton, canvas);
    gauge.Setup(*engine, {});
    auto& block = scene.templates().Instantiate<UI::NoEnergyBlock>(UI::MessengerViewPaths::kNoEnergyBlock, canvas);
    block.rectTransform().anchoredPosition = {0, -400};
    block.Setup(9, *engine, stateManager, {}, {});
    Shot("energy-gauge-and-block");
}

TEST_F(Screenshots, MessageBanner) {
    Open();
    UI::MessengerBannersHost host;
    host.notifications = &scene.CreateNode("Notifications", canvas);
    host.notifications->transform().anchorMin = {0, 0};
    host.notifications->transform().anchorMax = {1, 1};
    host.notifications->transform().sizeDelta = {0, 0};
    UI::MessengerBanners banners(*engine, host);
    const Data::ChatThread& thread = *engine->Thread(1003);
    banners.OnMessageReceived(thread.Messages[0], thread, content->GetAllGirls(true, false));
    const Engine::PixelImage shot = Shot("message-banner");
    const auto c = shot.At(shot.width - 35, 100);  // the banner's panel, 150 design units below the top
    EXPECT_GT(c.r, 200);
}

}  // namespace
}  // namespace MessengerTest
