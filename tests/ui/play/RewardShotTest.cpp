// Scripted play: a reward popup with a girl card over the loading screen, and a money icon half-way along
// its flight, drawn where their rect transforms put them.
#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/core/Files.h"
#include "platform/scene/PlayScript.h"
#include "platform/sdl/DesktopApp.h"
#include "platform/sdl/PixelImage.h"
#include "ui/ViewTemplates.h"
#include "ui/kit/Box.h"
#include "ui/kit/Design.h"
#include "ui/localization/LocalizationManager.h"
#include "ui/popups/PopupManager.h"
#include "ui/popups/RewardPopup.h"
#include "ui/resources/AppResources.h"
#include "ui/rewards/RewardsPresenter.h"
#include "ui/screen/LoadingScreen.h"

namespace UI {
namespace {

std::filesystem::path Folder() {
    auto folder = std::filesystem::path(TRENDSETTERS_BINARY_DIR) / "test-output" / "play";
    Engine::Files::CreateFolders(folder);
    return folder;
}

Engine::PixelImage::Rgba At(const Engine::PixelImage& image, Engine::Vector2 scene) {
    return image.At(int(scene.x), image.height - 1 - int(scene.y));
}

Engine::Rect WorldRect(const Engine::RectTransform& rect) {
    const auto corners = rect.GetWorldCorners();
    return Engine::Rect::MinMax(corners[0], corners[2]);
}

TEST(RewardShot, AGirlRewardOverTheLoadingScreenAndAFlightHalfWay) {
    const auto folder = Folder();
    const auto script = folder / "reward.json";
    std::filesystem::remove(folder / "reward.png");
    std::ofstream(script) << R"([{"wait": 0.6}, {"screenshot": "reward.png"}])";

    Engine::DesktopOptions options;
    options.play = script;
    Engine::DesktopApp app(options);
    Engine::Scene& scene = app.scene();
    Services::MemoryAppResources resources;
    {
        std::ifstream in(std::string(TRENDSETTERS_SOURCE_DIR) + "/content/English.json");
        resources.SetText("Locales/English", nlohmann::json::parse(in).dump());
    }
    Services::LocalizationManager texts(resources, nullptr);
    Engine::Node& canvas = CreateScreenCanvas(scene, "Canvas");
    auto& popups = scene.CreateNode("Popups", &canvas).AddComponent<PopupManager>();
    Box(popups.node()).Fill();
    popups.SetLocalizationManager(&texts);
    RegisterViewTemplates(scene.templates(), popups.PrefabsManager);
    RegisterFlyingRewards(scene.templates());
    auto& loading = scene.templates().Instantiate<LoadingScreen>(ViewPaths::kLoadingScreen, &canvas);
    loading.node().SetAsFirstSibling();
    loading.SetProgress(0.6f);

    Data::BaseGirl girl;
    girl.id = 1;
    girl.name = "Dollars";
    girl.rareness = Data::Rareness::Epic;
    Data::Levelup level;
    level.neededCount = 4;
    girl.levelups = {level, level};
    Data::GameState state;
    Data::BaseGirlState owned;
    owned.GirlId = 1;
    owned.Level = 1;
    owned.DuplicatesCount = 3;
    state.girls = {owned};
    Data::Reward reward;
    reward.type = Data::ObjectType::Girl;
    reward.objectId = 1;
    auto* popup = dynamic_cast<RewardPopup*>(popups.PresentPopup(
        PopupType::Reward, RewardPopupInitialisingData(reward, 1, {}, {girl}, {}, {}, &state, nullptr, nullptr)));
    ASSERT_NE(popup, nullptr);
    ASSERT_NE(popup->card(), nullptr);

    // A money flight from the bottom left to the top right, on top of everything.
    auto& presenter = scene.templates().Instantiate<RewardsPresenter>(RewardPaths::kPresenter, &canvas);
    Engine::Node& source = Box(canvas).AddChild("Source").At(Anchor::BottomLeft, {100, 100}, {300, 150}).node();
    Engine::Node& target = Box(canvas).AddChild("Target").At(Anchor::TopRight, {100, 100}, {60, 60}).node();
    presenter.MoneyPosition = &target;
    presenter.animationDuration = 0.67f;  // about half-way along the curve at the screenshot
    presenter.Populate();  // the prepared items fly on their own canvas, above the popups
    presenter.ShowReward(source.transform(), Data::CurrencyType::dollars);

    ASSERT_EQ(app.Run(), 0);
    ASSERT_EQ(app.player()->screenshots().size(), 1u);
    const auto bytes = Engine::Files::ReadText(folder / "reward.png");
    ASSERT_TRUE(bytes.has_value());
    const Engine::PixelImage shot = Engine::DecodeImage(*bytes);
    ASSERT_EQ(shot.width, 540);

    // The card's panel is light where its rectangle is, the dim around the popup dark.
    popup->ContentView()->SetLocalPosition(popup->startLocalPosition);
    const Engine::Rect card = WorldRect(popup->card()->transform());
    const Engine::Vector2 insideCard{card.xMin() + 6, card.center().y};
    EXPECT_GT(At(shot, insideCard).r, 200) << "card at " << insideCard.x << ", " << insideCard.y;
    EXPECT_NEAR(card.width, 460 * Design::ScaleFactor(scene.screen()), 0.5);

    // The money icon is drawn where the flight has moved it, between the source and the target.
    MoneyRewardImage* flying = presenter.GetAll(ComponentTemplate<MoneyRewardImage>{RewardPaths::kMoney}).at(0);
    ASSERT_TRUE(flying->node().activeSelf());
    const Engine::Vector2 at = flying->node().transform().position();
    EXPECT_GT(at.y, source.transform().position().y + 20);
    EXPECT_LT(at.y, target.transform().position().y - 20);
    const auto pixel = At(shot, at);
    EXPECT_GT(pixel.g, pixel.r) << "the green money icon is drawn at " << at.x << ", " << at.y;
}

}  // namespace
}  // namespace UI
