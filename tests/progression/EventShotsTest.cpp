/** @file EventShotsTest.cpp The event popup, the rating and the season's end drawn through the offscreen
 * software renderer, kept as test-output/events-<test>.png in the build folder for a look. */
#include <gtest/gtest.h>

#include <filesystem>

#include "EventsFixture.h"
#include "platform/core/Files.h"
#include "platform/sdl/FontLibrary.h"
#include "platform/sdl/GameWindow.h"
#include "platform/sdl/PixelImage.h"
#include "platform/sdl/SceneRenderer.h"
#include "platform/sdl/TextRenderer.h"
#include "progression/EndSeasonView.h"
#include "progression/RatingViews.h"
#include "ui/kit/Box.h"
#include "ui/widgets/SceneButton.h"

namespace {

using Engine::PixelImage;

// Builds the event popup, the rating and the season's end from fixture data, lets the scheduler
// run, draws one frame and samples its colours. SoftwareWindow gives the tests a window of fixed
// size drawn in software, Shot makes the picture, and Centre and At turn a node's rectangle into a
// pixel of it. Sample points come from the live scene but colours from the finished picture, so
// the scheduler must not run between Shot and the last sample.
Engine::WindowOptions SoftwareWindow() {
    Engine::WindowOptions options;
    options.resizable = false;
    options.softwareRenderer = true;
    return options;
}

// World y grows upwards and image rows grow downwards, so rows are counted from the bottom: in an
// image 1000 pixels high, y 0 is row 999 and y 999.5 is row 0. One world unit counts as one pixel,
// fractions are cut off.
PixelImage::Rgba At(const PixelImage& image, Engine::Vector2 world) {
    return image.At(int(world.x), image.height - 1 - int(world.y));
}

// Corners 0 and 2 lie diagonally opposite each other, as the minimum and the maximum of the
// rectangle.
Engine::Vector2 Centre(const Engine::RectTransform& rect) {
    const auto corners = rect.GetWorldCorners();
    return Engine::Rect::MinMax(corners[0], corners[2]).center();
}

class EventShotsTest : public ProgressionTest::EventsFixture {
public:
    EventShotsTest() {
        scene.SetTextMeasurer(&measurer);
        Engine::Node& background = scene.CreateNode("Background", canvas);
        // Siblings are drawn in order, so the background has to come first or it would cover the
        // canvas's other children.
        background.SetAsFirstSibling();
        UI::Box(background).Fill();
        UI::Box(background).Image(UI::Theme::kBackground);
    }

    PixelImage Shot() {
        // One frame runs before the draw list is built, so the picture includes changes still
        // waiting on the scheduler.
        scheduler.RunFrames(1);
        Engine::DrawList list;
        scene.BuildDrawList(list);
        renderer.Draw(list, scene.textures(), {0, 0, 0, 255});
        PixelImage shot = window.ReadPixels();
        const std::filesystem::path folder = std::filesystem::path(TRENDSETTERS_BINARY_DIR) / "test-output";
        Engine::Files::CreateFolders(folder);
        // The name comes from the running test. A second Shot in the same test would go to the
        // same file.
        Engine::WritePng(folder / ("events-" +
                                   std::string(testing::UnitTest::GetInstance()->current_test_info()->name()) + ".png"),
                         shot);
        return shot;
    }

    // Members are built in this order: the measurer and the renderer both take the fonts, and the
    // renderer also needs the window.
    Engine::FontLibrary fonts;
    Engine::TtfTextMeasurer measurer{fonts};
    Engine::GameWindow window{SoftwareWindow()};
    Engine::SceneRenderer renderer{window.Renderer(), fonts};
};

TEST_F(EventShotsTest, EventPopupWithItsLadder) {
    BuildEvents();
    events->CheckEvent();
    // Sets the progress by hand: 150 has to be enough to complete the first milestone, whose green
    // fill is checked below.
    state.eventState->Launched = true;
    state.eventState->CurrencyFromStart = 150;
    // Closes whatever is already open, so that only the popup under test is in the picture.
    popupManager->DismissAll();
    events->OpenEventPopup(EventDef(77), false);
    scheduler.RunFor(3);
    const PixelImage shot = Shot();
    UI::EventPopup* popup = OpenPopup();
    ASSERT_NE(popup, nullptr);
    // The header is drawn in the event's accent colour (#00ACC1) where its rectangle is.
    const auto header = At(shot, Centre(popup->GetNode(UI::EventPopup::kHeader).transform()) + Engine::Vector2{-150, 0});
    // The accent has red 0 and blue 193, so these bounds leave room for small differences in
    // drawing.
    EXPECT_LT(header.r, 60);
    EXPECT_GT(header.b, 150);
    // The first milestone, completed, shows its green fill.
    const auto rows = popup->rewardViews();
    const auto fill = At(shot, Centre(rows[0]->GetNode(UI::EventRewardView::kGreenFill).transform()));
    // Green is compared with red instead of an exact shade. A grey or white pixel has equal
    // channels and fails.
    EXPECT_GT(fill.g, fill.r + 40);
}

TEST_F(EventShotsTest, RatingWithItsLeagues) {
    BuildEvents();
    events->CheckEvent();
    popupManager->DismissAll();
    state.nickname = "Mira";
    clock->Advance(1200);
    popupManager->PresentPopup(UI::PopupType::Rating, UI::RatingPopupInitialisingData(&stateManager, content.get()));
    scheduler.RunFor(1);
    const PixelImage shot = Shot();
    auto* popup = popupManager->FindOpen<UI::RatingPopup>();
    ASSERT_NE(popup, nullptr);
    // Stops the test before the first league is indexed below.
    ASSERT_EQ(popup->leagueViews().size(), 2u);
    const auto top = At(shot, Centre(popup->GetNode(UI::RatingPopup::kTopBar).transform()) + Engine::Vector2{-150, 0});
    EXPECT_LT(top.r, 60);
    EXPECT_GT(top.b, 150);
    // The gold league's title bar in its gold.
    const auto gold = At(shot, Centre(popup->leagueViews()[0]->GetNode(UI::LeagueView::kTitleBackground).transform()) +
                                   Engine::Vector2{-120, 0});
    // High red with low blue singles out gold: white would fail the blue bound, and the bar's blue
    // the red one.
    EXPECT_GT(gold.r, 180);
    EXPECT_LT(gold.b, 100);
}

TEST_F(EventShotsTest, SeasonEndWithItsCards) {
    // The season refers to its chest by id, so this must equal the Id given to the chest below.
    season.EndSeasonChest = 900;
    Data::Chest chest;
    chest.Id = 900;
    Data::ChestRewardGroup group;
    group.MaxRewardsCount = 1;
    for (auto type : {Data::ObjectType::Martini, Data::ObjectType::HardCurrency}) {
        Data::ChestReward reward;
        reward.ObjectType = type;
        reward.MinCount = reward.MaxCount = 25;
        reward.Weight = 1;
        // Assignment replaces the reward of the previous pass, so each copied group holds one
        // reward. With equal minimum and maximum counts, the draw has a single possible outcome
        // per group.
        group.ChestRewards = {reward};
        chest.RewardGroups.push_back(group);
    }
    chests = {chest};
    BuildEvents();
    auto& view = scene.templates().Instantiate<UI::EndSeasonView>(UI::EndSeasonView::kTemplate, canvas);
    view.node().SetActive(true);
    int grants = 0;
    view.EndSeason(*content->Season(), *content, stateManager, [] {}, [&](const Data::ChestReward&, uint64_t) { ++grants; });
    auto& main = view.Get<UI::SceneButton>(UI::EndSeasonView::kMainButton);
    main.Press();
    // The second press comes before the scheduler has run at all, as from a quick double tap. The
    // two groups must still yield exactly two grants and two cards.
    main.Press();
    scheduler.RunFor(5);
    const PixelImage shot = Shot();
    EXPECT_EQ(grants, 2);
    ASSERT_EQ(view.stillCards().size(), 2u);
    // Each card's light panel is drawn where it was dealt.
    for (const auto& card : view.stillCards()) {
        // World y points up, so this samples 40 units below the card's centre.
        const auto pixel = At(shot, Centre(card.card->transform()) + Engine::Vector2{0, -40});
        EXPECT_GT(pixel.r, 150);
    }
    EXPECT_TRUE(view.GetNode(UI::EndSeasonView::kClaimButton).activeSelf());
}

}  // namespace
