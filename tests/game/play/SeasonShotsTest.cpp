/** @file SeasonShotsTest.cpp Scripted play of a season on the desktop app, drawn offscreen: the home screen with
 * three started trends and each trend popup, opened by taps; the blocks sit where their rect transforms put
 * them. The pictures stay in test-output/play for a look. */
#include "DesktopGame.h"

#include "economy/TrendAdapter.h"
#include "game/views/TrendView.h"

namespace {

using namespace Shots;

TEST(SeasonShots, TheHomeScreenWithThreeStartedTrendsAndEachTrendPopup) {
    const auto folder = Folder();
    const std::string list = "Canvas/Main/Home/Trends/Viewport/Content/";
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
    const fs::path script = WriteScript("season.json", steps);
    DesktopGame game(script, "data");
    Game::GameManager& manager = *game.manager;

    // Three trends started (the second automated and offered the speed-up), the third owned and ready to start.
    Data::GameState& state = game.state();
    for (auto& adapter : manager.adapters) {
        adapter->State.Level = 1;
        adapter->State.DuplicatesCount = 1;
        if (auto* girl = state.GetGirlById(adapter->SeasonObject.GirlIdToActivate)) {
            girl->Level = 1;
            girl->DuplicatesCount = 1;
        }
    }
    for (int id : {201, 202, 204}) {
        for (auto& adapter : manager.adapters) {
            if (adapter->BaseObject.id != id) continue;
            state.seasonState.dollars = adapter->SeasonObject.ActivationCost;
            (void)adapter->Activate(state.seasonState.dollars);
            adapter->SeasonState.FollowersCount = 7;
            adapter->SeasonState.LastIcome = Data::DateTime::Now() - std::chrono::seconds(2);
        }
    }
    manager.adapters[1]->SeasonState.IsAutomated = true;
    manager.adapters[1]->canDoubleSpeed = true;
    state.seasonState.dollars = 300000;
    manager.UpdateTrends();
    // The season header and the quests would push the third block under the tab bar, out of the taps' reach.
    if (Engine::Node* header = manager._seasonHeader.get()) header->SetActive(false);
    if (Engine::Node* quests = manager.seasonQuestPanel.get()) quests->SetActive(false);

    ASSERT_EQ(game.Run(), 0);
    ASSERT_EQ(game.app.player()->screenshots().size(), 4u);
    const float scale = game.scale();

    const Engine::PixelImage home = Read(folder / "home.png");
    ASSERT_GT(home.width, 0);
    EXPECT_TRUE(NotBlank(home));
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(manager.adapters[i]->BaseObject.id);
        UI::TrendView* view = manager.trendViews[i].get();
        ASSERT_NE(view, nullptr);
        const Engine::Rect block = WorldRect(view->node().transform());
        EXPECT_NEAR(block.width, 1000 * scale, 1);
        EXPECT_NEAR(block.height, 400 * scale, 1);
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
        EXPECT_GT(Brightness(At(shot, {centre.x - 430 * scale, centre.y})), 180);
    }
}

}  // namespace
