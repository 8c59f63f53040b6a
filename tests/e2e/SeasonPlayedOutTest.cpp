// A season played to its end with time advanced, its end-of-season safe revealed, and the next season started
// and resumed after a restart.
#include <set>

#include "Harness.h"
#include "Progress.h"
#include "progression/EndSeasonView.h"
#include "ui/widgets/SceneButton.h"

namespace E2E {
namespace {

using SeasonPlayedOut = E2ETest;

TEST_F(SeasonPlayedOut, EndsWithItsSafeRevealedAndTheNextSeasonStarts) {
    auto device = Boot();
    ASSERT_TRUE(device->RunUntilPlaying());
    Game::GameManager& game = device->Game();
    BuildUpThreeTrends(*device);
    // Three hours on, the automated trends have earned.
    const Data::BigInt earnedBefore = device->State().seasonState.dollarsFromStart;
    clock->Advance(3 * 3600);
    device->Play(0.5);
    EXPECT_GT(device->State().seasonState.dollarsFromStart, earnedBefore);

    const Data::Season first = *game._currentSeason;
    const Data::Season second = game._seasons.at(1);
    std::multiset<int> blocks;
    for (const auto& adapter : game.adapters) blocks.insert(adapter->BaseObject.id);
    // The end-of-season view as the main screen holds it.
    auto& view = device->scene.templates().Instantiate<UI::EndSeasonView>(UI::EndSeasonView::kTemplate,
                                                                        *device->gameScene.mainScreen.get());
    view.node().SetActive(false);
    game.EndSeasonView = &view.node();

    game.StartNextSeason();
    device->Play(0.1);
    ASSERT_TRUE(view.node().activeSelf());
    EXPECT_TRUE(device->State().seasonState.rewardClaimed) << "the safe's rewards are granted as it is drawn";
    ASSERT_TRUE(device->Tap(view.Get<UI::SceneButton>(UI::EndSeasonView::kMainButton).node()));
    ASSERT_TRUE(device->Tap(view.Get<UI::SceneButton>(UI::EndSeasonView::kMainButton).node()));
    device->Play(6);  // the reveal
    ASSERT_TRUE(device->Tap(view.Get<UI::SceneButton>(UI::EndSeasonView::kClaimButton).node()));
    device->Play(1.5);
    // The rate prompt that may come at the season start is answered "later".
    for (int i = 0; i < 3 && device->Game()._currentSeason->id != second.id; ++i) device->Play(1);

    EXPECT_FALSE(view.node().activeSelf());
    ASSERT_EQ(device->State().currentSeason, 2u);
    EXPECT_EQ(game._currentSeason->id, second.id);
    EXPECT_FALSE(device->State().seasonState.rewardClaimed);

    ASSERT_TRUE(device->Settle());
    const auto saved = device->SaveFile();
    ASSERT_TRUE(saved.ok && saved.state) << saved.error;
    EXPECT_EQ(saved.state->currentSeason, 2u);
    EXPECT_EQ(saved.state->seasonState.trends.size(), second.trends.size());
    EXPECT_FALSE(saved.state->seasonState.rewardClaimed);

    // One end record per trend block of the first season, its safe's rewards, the second season's start.
    const auto ends = backend.RecordsNamed("season_end");
    std::multiset<int> ended;
    for (const auto& record : ends) {
        EXPECT_EQ(record["data"]["season_id"], 1) << record.dump();
        ended.insert(record["data"]["studio_id"].get<int>());
    }
    EXPECT_EQ(ended, blocks);
    int fromTheSafe = 0;
    for (const auto& record : backend.RecordsNamed("get_gacha")) {
        fromTheSafe += record["data"]["gacha_id"] == first.EndSeasonChest ? 1 : 0;
    }
    EXPECT_GT(fromTheSafe, 0);
    const auto starts = backend.RecordsNamed("season_start");
    ASSERT_EQ(starts.size(), 2u);
    EXPECT_EQ(starts[1]["data"]["season_id"], 2);

    // The next start resumes the second season.
    device->Kill();
    device = Boot();
    ASSERT_TRUE(device->RunUntilPlaying());
    ASSERT_TRUE(device->Game().LastSeasonDecision().has_value());
    EXPECT_EQ(device->Game().LastSeasonDecision()->seasonIndex, 1u);
    EXPECT_TRUE(device->Game().LastSeasonDecision()->isResume);
    EXPECT_EQ(backend.RecordsNamed("season_start").size(), 2u);
}

}  // namespace
}  // namespace E2E
