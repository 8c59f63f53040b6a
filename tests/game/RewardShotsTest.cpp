// Scripted play of the safe popup half-way through its reveal and of the trend level-up popup, drawn where
// their rect transforms put them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "game/views/UpgradeTrendPopup.h"
#include "messenger/MessengerFixture.h"
#include "model/service/StateManager.h"
#include "platform/core/Files.h"
#include "platform/core/Random.h"
#include "platform/scene/PlayScript.h"
#include "platform/sdl/DesktopApp.h"
#include "platform/sdl/PixelImage.h"
#include "store/views/OpenSafePopup.h"
#include "ui/ViewTemplates.h"
#include "ui/kit/Box.h"
#include "ui/kit/Design.h"
#include "ui/kit/Label.h"
#include "ui/localization/LocalizationManager.h"
#include "ui/popups/PopupManager.h"
#include "ui/resources/AppResources.h"
#include "ui/widgets/SceneButton.h"

namespace {

// Writes a play script, builds a ShotWorld on it, presents a popup and lets the desktop app run
// the script and save a screenshot. The checks then combine the popup's live rects with the pixels
// of the saved image. The script has to be on disk before the world is built, and the popup
// presented before Run, as the script's waits and taps play during that call.
std::filesystem::path Folder() {
    auto folder = std::filesystem::path(TRENDSETTERS_BINARY_DIR) / "test-output" / "play";
    Engine::Files::CreateFolders(folder);
    return folder;
}

// Scene y grows upwards while image rows count from the top, so y is flipped: scene y 4 is read
// from row height - 5. Fractions are cut off, and the point must lie inside the image.
Engine::PixelImage::Rgba At(const Engine::PixelImage& image, Engine::Vector2 scene) {
    return image.At(int(scene.x), image.height - 1 - int(scene.y));
}

// Corners 0 and 2 are taken as the minimum and the maximum, which holds for rects that are not
// rotated.
Engine::Rect WorldRect(const Engine::RectTransform& rect) {
    const auto corners = rect.GetWorldCorners();
    return Engine::Rect::MinMax(corners[0], corners[2]);
}

/** The desktop app with the sample content's new game, its texts and the popup stack. */
struct ShotWorld {
    // The app takes its options in the constructor, so they are put together in a lambda within
    // the initialiser list.
    explicit ShotWorld(const std::filesystem::path& script) : app([&] {
        Engine::DesktopOptions options;
        options.play = script;
        return options;
    }()) {
        std::ifstream in(std::string(TRENDSETTERS_SOURCE_DIR) + "/content/English.json");
        // The text must be in the resources before the localization manager is built on them.
        resources.SetText("Locales/English", nlohmann::json::parse(in).dump());
        texts = std::make_unique<Services::LocalizationManager>(resources, nullptr);
        Engine::Scene& scene = app.scene();
        Engine::Node& canvas = UI::CreateScreenCanvas(scene, "Canvas");
        popups = &scene.CreateNode("Popups", &canvas).AddComponent<UI::PopupManager>();
        UI::Box(popups->node()).Fill();
        popups->SetLocalizationManager(texts.get());
        // All three sets of views are registered before a test presents its popup, which is built
        // from these templates.
        UI::RegisterViewTemplates(scene.templates(), popups->PrefabsManager);
        UI::RegisterSafeViews(scene.templates(), popups->PrefabsManager);
        UI::RegisterUpgradeTrendPopup(scene.templates(), popups->PrefabsManager);
        content = std::make_unique<Data::DataManager>(MessengerTest::SampleContent());
        state = std::make_unique<Data::GameState>(content->Seasons().front(), content->AllTrends(), content->AllGirls());
        stateManager.Setup(*state, content->AllQuests(), quests, *content, [] {});
    }
    Engine::PixelImage Shot(const std::filesystem::path& png) {
        const auto bytes = Engine::Files::ReadText(png);
        EXPECT_TRUE(bytes.has_value());
        // A missing file fails the test but still returns an empty image, so the caller goes on to
        // its own width check instead of reading a null value.
        return bytes ? Engine::DecodeImage(*bytes) : Engine::PixelImage{};
    }

    Engine::DesktopApp app;
    Services::MemoryAppResources resources;
    std::unique_ptr<Services::LocalizationManager> texts;
    // Not owned here: the component belongs to its node in the app's scene.
    UI::PopupManager* popups = nullptr;
    MessengerTest::NoQuests quests;
    std::unique_ptr<Data::DataManager> content;
    std::unique_ptr<Data::GameState> state;
    Managers::StateManager stateManager;
};

TEST(RewardShots, ASafeHalfWayThroughItsReveal) {
    const auto folder = Folder();
    const auto script = folder / "safe.json";
    // A picture from an earlier run must go, or it could pass for the result of this one.
    std::filesystem::remove(folder / "safe.png");
    // The temporary stream closes at the end of the statement, so the script is complete on disk
    // when the world is built. The 2.2 seconds after the tap are chosen to land in the middle of
    // the reveal.
    std::ofstream(script) << R"([{"wait": 0.5}, {"tap": "Canvas/Popups/OpenSafe/Content/DoorButton"},
                                 {"wait": 2.2}, {"screenshot": "safe.png"}])";
    // A fixed seed makes random choices repeat from run to run, so the reveal is in the same state
    // at each shot.
    Engine::ScopedRandom random(5);
    ShotWorld world(script);
    // A copy, so replacing its reward groups leaves the shared content as it was.
    Data::Chest chest = *world.content->Chest(403);  // the gold safe, with six cards
    chest.RewardGroups.clear();
    for (int id : {101, 102, 103, 104, 105}) {
        Data::ChestReward girl;
        girl.ObjectType = Data::ObjectType::Girl;
        girl.ObjectId = id;
        // Equal bounds and a single candidate per group leave nothing to chance: five cards of 2
        // each, and the gems below make the sixth.
        girl.MinCount = girl.MaxCount = 2;
        girl.Weight = 1;
        Data::ChestRewardGroup group;
        group.MaxRewardsCount = 1;
        group.ChestRewards = {girl};
        chest.RewardGroups.push_back(group);
    }
    Data::ChestReward gems;
    gems.ObjectType = Data::ObjectType::HardCurrency;
    gems.MinCount = gems.MaxCount = 30;
    gems.Weight = 1;
    chest.RewardGroups.push_back({0, 1, {gems}});
    int granted = 0;
    auto* popup = dynamic_cast<UI::OpenSafePopup*>(world.popups->PresentPopup(
        UI::PopupType::OpenSafe,
        UI::OpenSafePopupInitialisingData(chest, {}, {}, {}, {}, {}, {}, world.content->AllChatItems(),
                                          world.state.get(), world.content.get(), &world.stateManager, nullptr,
                                          [&](const Data::ChestReward&, uint64_t, const Network::GachaMeta&,
                                              Engine::Node*) { ++granted; },
                                          {}, [] {})));
    ASSERT_NE(popup, nullptr);
    const size_t cards = popup->stillCards().size();
    ASSERT_EQ(cards, 6u);

    ASSERT_EQ(world.app.Run(), 0);
    ASSERT_EQ(world.app.player()->screenshots().size(), 1u);
    // All six rewards are granted although the last card is still face down, so granting does not
    // wait for the reveal.
    EXPECT_EQ(granted, 6);
    const Engine::PixelImage shot = world.Shot(folder / "safe.png");
    ASSERT_EQ(shot.width, 540);

    // Mid-reveal: the first cards are face up, the last still a card back on its way.
    EXPECT_TRUE(popup->stillCards().front().view->activeSelf());
    EXPECT_FALSE(popup->stillCards().back().view->activeSelf());
    EXPECT_FALSE(popup->ClaimButton()->node().activeSelf());
    const Engine::Rect first = WorldRect(popup->stillCards().front().view->transform());
    // Sampled in the middle of the card's width, 8 below its top edge, and compared with a corner
    // of the screen. Equal colour sums would mean that the card was not drawn where its rect says.
    const auto inside = At(shot, {first.center().x, first.yMax() - 8});
    const auto background = At(shot, {4, 4});
    EXPECT_NE(inside.r + inside.g + inside.b, background.r + background.g + background.b)
        << "the first card is drawn at " << first.center().x << ", " << first.yMax() - 8;
    const Engine::Rect cardsBg = WorldRect(popup->GetNode(UI::OpenSafePopup::kCardsBg).transform());
    EXPECT_GT(cardsBg.height, 600 * UI::Design::ScaleFactor(world.app.scene().screen()));
}

TEST(RewardShots, TheTrendLevelUpPopupWithItsRows) {
    const auto folder = Folder();
    const auto script = folder / "upgrade-trend.json";
    std::filesystem::remove(folder / "upgrade-trend.png");
    // The wait gives the popup time to open before the shot.
    std::ofstream(script) << R"([{"wait": 0.8}, {"screenshot": "upgrade-trend.png"}])";
    ShotWorld world(script);
    Data::BaseTrendState card = *world.state->GetTrendById(201);
    card.Level = 1;
    card.DuplicatesCount = 1;
    const Data::Levelup fast = [] {
        Data::Levelup level;
        level.neededCount = 2;
        level.levelupCost = 15;
        level.moneyMultiplier = 2;
        level.speedMultiplier = 2;
        return level;
    }();
    // Also a copy. The replaced level has both multipliers at 2, so money as well as speed rises,
    // which is what brings up all three rows.
    Data::BaseTrend trend = *world.content->Trend(201);
    (*trend.levelups)[1] = fast;  // faster at the next level: all three rows
    UI::UpgradeTrendPopupInitialisingData record(trend, card, world.content->SeasonTrend(201), nullptr,
                                                 world.content->Seasons().front(), world.state.get(), nullptr, {}, {},
                                                 {}, world.popups, &world.stateManager, world.content.get());
    record.hasAdapter = true;  // as while the trend runs
    auto* popup = dynamic_cast<UI::UpgradeTrendPopup*>(world.popups->PresentPopup(UI::PopupType::UpgradeTrend, record));
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(popup->rows().size(), 3u);

    ASSERT_EQ(world.app.Run(), 0);
    const Engine::PixelImage shot = world.Shot(folder / "upgrade-trend.png");
    ASSERT_EQ(shot.width, 540);
    // Measured at its resting place: an animation may have moved the content by the time the run
    // ends, and the rects below would be shifted with it.
    popup->ContentView()->SetLocalPosition(popup->startLocalPosition);
    const Engine::Rect panel = WorldRect(*popup->ContentView());
    // The panel is 900 wide in design units, so the expected width is scaled to the screen, with
    // half a pixel allowed for rounding.
    EXPECT_NEAR(panel.width, 900 * UI::Design::ScaleFactor(world.app.scene().screen()), 0.5);
    // 30 in from the left edge at half height, a point on the panel itself. Red above 200 out of
    // 255 stands for a light colour.
    EXPECT_GT(At(shot, {panel.xMin() + 30, panel.center().y}).r, 200) << "the light panel";
    // The rows stack top down inside the panel.
    const auto rows = popup->rows();
    const Engine::Rect top = WorldRect(rows[0]->node().transform());
    const Engine::Rect bottom = WorldRect(rows[2]->node().transform());
    // Since y grows upwards, the first row must have the larger centre. The next two checks keep
    // the outer rows within the panel's edges.
    EXPECT_GT(top.center().y, bottom.center().y);
    EXPECT_LT(top.yMax(), panel.yMax());
    EXPECT_GT(bottom.yMin(), panel.yMin());
    const Engine::Rect button = WorldRect(popup->GetNode(UI::UpgradeTrendPopup::kUpgradeButton).transform());
    // Taken near the left edge rather than the middle, where the button's caption could cover its
    // colour.
    const auto green = At(shot, {button.xMin() + 20, button.center().y});
    EXPECT_GT(green.g, green.r) << "the upgrade button";
}

}  // namespace
