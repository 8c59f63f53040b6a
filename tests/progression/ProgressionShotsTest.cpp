/** @file ProgressionShotsTest.cpp The progression views drawn through the offscreen software renderer, kept as
 * test-output/progression-<test>.png in the build folder for a look. */
#include <gtest/gtest.h>

#include <filesystem>

#include "ProgressionFixture.h"
#include "platform/core/Files.h"
#include "platform/scene/Scene.h"
#include "platform/sdl/FontLibrary.h"
#include "platform/sdl/GameWindow.h"
#include "platform/sdl/PixelImage.h"
#include "platform/sdl/SceneRenderer.h"
#include "platform/sdl/TextRenderer.h"
#include "progression/EndSeasonView.h"
#include "progression/PopupTutorialScreen.h"
#include "progression/ProgressionViews.h"
#include "progression/QuestViews.h"
#include "progression/StartSeasonView.h"
#include "progression/TutorialManager.h"
#include "ui/cards/RewardCards.h"
#include "ui/kit/Box.h"
#include "ui/kit/Design.h"
#include "ui/popups/PopupManager.h"
#include "ui/widgets/SceneButton.h"
#include "ui/widgets/SmallWidgets.h"

namespace {

using Engine::PixelImage;

// Renders progression views into a window that uses the software renderer, reads the pixels back
// and writes them as PNG files. Each test fills the season's records, calls Build, creates a view
// or popup in the scene and brings it to the moment of interest by running the scheduler. Shot
// then draws the scene and returns the image. Most checks look at nodes and popups, with the
// pictures meant for viewing; the highlight test also compares pixels.
Engine::WindowOptions SoftwareWindow() {
    Engine::WindowOptions options;
    options.resizable = false;
    options.softwareRenderer = true;
    return options;
}

// Adds a scene, real fonts and a window to the base fixture, and puts one quest into each of the
// season's three lines.
class ProgressionShotsTest : public ProgressionTest::ProgressionFixture {
public:
    ProgressionShotsTest() {
        // Set before any text is created, so layout uses the metrics of the same font library that
        // the renderer draws with.
        scene.SetTextMeasurer(&measurer);
        canvas = &UI::CreateScreenCanvas(scene, "Canvas");
        // Created before the popup layer, so it lies behind it.
        UI::Box background(scene.CreateNode("Background", canvas));
        background.Fill();
        background.Image(UI::Theme::kBackground);
        popupManager = &scene.CreateNode("Popups", canvas).AddComponent<UI::PopupManager>();
        auto& area = popupManager->rectTransform();
        area.anchorMin = {0, 0};
        area.anchorMax = {1, 1};
        area.sizeDelta = {0, 0};
        popupManager->SetLocalizationManager(localization.get());
        // Registers the progression views alone; the reward cards are registered by the one test
        // that shows them.
        UI::RegisterProgressionViews(scene.templates(), popupManager->PrefabsManager);
        screen = std::make_unique<UI::PopupTutorialScreen>(*popupManager, scene);
        quests = {ProgressionTest::MakeQuest(1, Data::QuestType::CollectMoneyNTimes, 3),
                  ProgressionTest::MakeQuest(2, Data::QuestType::GetCards, 10),
                  ProgressionTest::MakeQuest(3, Data::QuestType::StartTrend, 0, 201)};
        season.quests = {1};
        // The second and third quest lines are optional in a season and have no value until they
        // are assigned.
        season.quests2 = std::vector<int>{2};
        season.quests3 = std::vector<int>{3};
        season.name = "season_summer_name";
        season.CompanyName = "season_summer_company";
    }

    // Draws the current scene, saves it and returns it. A test that takes two pictures must give
    // different suffixes, or the second file replaces the first.
    PixelImage Shot(const std::string& suffix = {}) {
        // One frame is run first, so that changes made since the last run reach the nodes before
        // they are drawn.
        scheduler.RunFrames(1);
        Engine::DrawList list;
        scene.BuildDrawList(list);
        renderer.Draw(list, scene.textures(), {0, 0, 0, 255});
        PixelImage shot = window.ReadPixels();
        const std::filesystem::path folder = std::filesystem::path(TRENDSETTERS_BINARY_DIR) / "test-output";
        Engine::Files::CreateFolders(folder);
        // The running test's name goes into the file name: the highlight test writes
        // progression-HighlightOverAStartButtonAndAMessage-highlight.png and another file ending
        // in -message.png.
        Engine::WritePng(folder / ("progression-" +
                                   std::string(testing::UnitTest::GetInstance()->current_test_info()->name()) + suffix + ".png"),
                         shot);
        return shot;
    }

    Engine::FontLibrary fonts;
    // Member order matters from here on: the measurer needs the fonts, and the renderer needs the
    // window and the fonts. Destruction runs the other way, so the renderer goes before its
    // window.
    Engine::TtfTextMeasurer measurer{fonts};
    Engine::Scene scene{scheduler};
    Engine::GameWindow window{SoftwareWindow()};
    Engine::SceneRenderer renderer{window.Renderer(), fonts};
    Engine::Node* canvas = nullptr;
    UI::PopupManager* popupManager = nullptr;
    // Created in the constructor body and not here, because it needs the popup manager, which does
    // not exist until then.
    std::unique_ptr<UI::PopupTutorialScreen> screen;
    Managers::TutorialManager tutorialManager{scheduler};
};

TEST_F(ProgressionShotsTest, QuestPanelWithAFulfilledRow) {
    Build();
    auto& panel = scene.templates().Instantiate<UI::QuestPanelView>(UI::QuestPanelView::kTemplate, canvas);
    UI::Box(panel.node()).At(UI::Anchor::Top, {1040, 900}, {0, 260});
    // Attached before SetupEngine, so the panel is already connected when the engine takes up the
    // season's quests.
    panel.Attach(engine);
    SetupEngine();
    // Quest 2 asks for 10 cards, so adding 10 meets it exactly, while the quests of the other two
    // lines stay open.
    engine.IncreaseQuestCounter(Data::QuestType::GetCards, 10, Data::CurrencyType::dollars);
    engine.UpdateQuests();
    scheduler.RunFor(0.5);
    const PixelImage shot = Shot();
    // Checks the picture's width alone; how the panel looks is left to whoever opens the file.
    EXPECT_EQ(shot.width, Engine::kLogicalWidth);
}

TEST_F(ProgressionShotsTest, HighlightOverAStartButtonAndAMessage) {
    Data::TutorialStep step;
    step.Id = 200;
    step.QuestId = 1;
    Data::TutorialAction message;
    message.message = "tutorial_200_0";
    Data::TutorialAction highlight;
    highlight.Type = Data::ActionType::highlightButton;
    highlight.ButtonToHighlight = Data::ButtonType::startTrend;
    highlight.ObjectId = 201;
    // The order is the script: the highlight comes first, and the message follows once the
    // highlighted button has been pressed.
    step.Actions = {highlight, message};
    tutorial = {step};
    Build();
    Engine::Node& button = scene.CreateNode("Start201", canvas);
    UI::Box(button).Center({420, UI::Theme::kButtonHeight}, {0, -300}).Button("tutorial_continue");
    button.tag = "Tutorial";
    // The type and object id must match the action's startTrend and 201, since that is what ties
    // this button to the highlight.
    auto& tag = button.AddComponent<UI::HighlightableButton>();
    tag.ButtonType = Data::ButtonType::startTrend;
    tag.objectId = 201;
    tutorialManager.Setup(*content, stateManager, engine, *screen, nullptr);
    // Reports quest 1 as begun by hand, so the test does not need SetupEngine. The step carries
    // the same quest id.
    tutorialManager.ProcessQuest(1, Data::QuestStatus::began);
    scheduler.RunFor(1);
    const PixelImage highlighted = Shot("-highlight");
    // Pressing the highlighted button finishes the first action, which lets the message appear
    // during the next second.
    button.GetComponent<UI::SceneButton>()->Press();
    scheduler.RunFor(1);
    const PixelImage messageShot = Shot("-message");
    // Lifted above the dim the button keeps its colour; lowered again it is dimmed under the message.
    const auto centre = [](const PixelImage& image) { return image.At(Engine::kLogicalWidth / 2, Engine::kLogicalHeight / 2 + 150); };
    // Samples a pixel on the button, below the middle of the picture, where image rows grow
    // downwards. The green value must differ by more than 40, so a slight change in blending does
    // not count as lifting the button.
    EXPECT_GT(centre(highlighted).g, centre(messageShot).g + 40);
    EXPECT_NE(popupManager->FindOpen<UI::TutorialMessageView>(), nullptr);
}

TEST_F(ProgressionShotsTest, SeasonOneIntro) {
    Data::TutorialStep intro;
    intro.Id = 100;
    // This step is tied to the first start of a season and names no quest, unlike the step in the
    // highlight test.
    intro.QuestStatus = Data::QuestStatus::onFirstStart;
    Data::TutorialAction first;
    first.message = "tutorial_100_0";
    intro.Actions = {first};
    tutorial = {intro};
    Build();
    auto& view = scene.templates().Instantiate<UI::StartSeasonView>(UI::StartSeasonView::kTemplate, canvas);
    // The steps are read from the content store, so the tutorial has to be filled before Build.
    view.StartSeason(1, *content->Season(), content->AllTutorialSteps());
    Shot();
    EXPECT_TRUE(view.node().activeSelf());
}

TEST_F(ProgressionShotsTest, EndOfSeasonSafeRevealed) {
    Data::Chest chest;
    chest.Id = 900;
    Data::ChestRewardGroup group;
    // Two rewards of equal weight and room for two, so the group can give both kinds.
    group.MaxRewardsCount = 2;
    for (auto type : {Data::ObjectType::Martini, Data::ObjectType::HardCurrency}) {
        Data::ChestReward reward;
        reward.ObjectType = type;
        // Equal bounds fix the amount at 25.
        reward.MinCount = reward.MaxCount = 25;
        reward.Weight = 1;
        group.ChestRewards.push_back(reward);
    }
    chest.RewardGroups = {group};
    chests = {chest};
    // Must equal the chest's id above, as this is how the season refers to its chest.
    season.EndSeasonChest = 900;
    Build();
    // Has to precede the reveal, which creates the reward cards from these templates.
    UI::RegisterRewardCards(scene.templates());
    auto& view = scene.templates().Instantiate<UI::EndSeasonView>(UI::EndSeasonView::kTemplate, canvas);
    view.node().SetActive(true);
    bool claimed = false;
    view.EndSeason(*content->Season(), *content, stateManager, [&claimed] { claimed = true; },
                   [](const Data::ChestReward&, uint64_t) {});
    // Taken before the clicks and given its own suffix, so the picture of the opened safe does not
    // overwrite it.
    Shot("-closed");
    view.OnButtonClick();
    view.OnButtonClick();
    // Six seconds leave time for the reveal to finish, after which the claim button is expected to
    // be visible.
    scheduler.RunFor(6);
    const PixelImage shot = Shot();
    EXPECT_TRUE(view.GetNode(UI::EndSeasonView::kClaimButton).activeSelf());
    EXPECT_FALSE(view.stillCards().empty());
    // Revealing the rewards must not claim them; the callback is left for the claim button, which
    // this test does not press.
    EXPECT_FALSE(claimed);
}

}  // namespace
