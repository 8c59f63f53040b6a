/** @file SeasonEndScreenTest.cpp The end-of-season button through the controller on the app's scene: the
 * safe's reveal over the main screen, its rewards paid as the cards are built, the next season after the claim. */
#include <gtest/gtest.h>

#include "SeasonFixture.h"
#include "platform/scene/Graphic.h"
#include "progression/EndSeasonView.h"
#include "ui/widgets/SceneButton.h"

namespace {

using SeasonTest::SeasonFixture;

Engine::Rect WorldRect(const Engine::RectTransform& rect) {
    const auto corners = rect.GetWorldCorners();
    return Engine::Rect::MinMax(corners[0], corners[2]);
}

TEST_F(SeasonFixture, TheSeasonEndRevealsTheSafeOnTheMainScreenAndTheClaimStartsTheNextSeason) {
    gameScene.AddSeasonIntro(scene, *manager);
    StartNewSeason();
    ASSERT_NE(manager->_seasons.front().EndSeasonChest, 0) << "the sample season ends with a safe";
    Engine::Node* node = manager->EndSeasonView.get();
    ASSERT_NE(node, nullptr);
    EXPECT_FALSE(node->activeSelf());

    manager->StartSeasonView.get()->SetActive(false);  // the intro was paged through long ago
    // The safe gives currencies or girl cards: what the player holds of them grows.
    const auto holdings = [this] {
        Data::BigInt total = manager->_state->hardCurrency + manager->_state->martinis;
        for (const auto& girl : manager->_state->girls) total += girl.DuplicatesCount;
        return total;
    };
    const Data::BigInt before = holdings();
    manager->StartNextSeason();
    ASSERT_TRUE(node->activeSelf()) << "without the view the season would end with no safe at all";
    EXPECT_TRUE(manager->_state->seasonState.rewardClaimed) << "rewards are paid as the cards are built";
    EXPECT_GT(holdings(), before) << "the safe's rewards reach the player";
    EXPECT_EQ(manager->_state->currentSeason, 1u);

    auto& view = *node->GetComponent<UI::EndSeasonView>();
    // The full-screen tap target is hit-tested only through a graphic of its own.
    Engine::Node& tapTarget = view.GetNode(UI::EndSeasonView::kMainButton);
    const auto* hit = tapTarget.GetComponent<Engine::Image>();
    ASSERT_TRUE(hit != nullptr && hit->raycastTarget) << "taps on the reveal would reach nothing";
    auto& tap = *tapTarget.GetComponent<UI::SceneButton>();
    tap.Press();
    scheduler.RunFor(0.5);
    tap.Press();
    scheduler.RunFor(12);
    auto& claim = view.Get<UI::SceneButton>(UI::EndSeasonView::kClaimButton);
    ASSERT_TRUE(claim.node().activeInHierarchy()) << "every card dealt, the claim shows";
    const Engine::Rect claimRect = WorldRect(claim.node().transform());
    const Engine::Rect tabs = WorldRect(manager->HomeButton.get()->node().parent()->transform());
    EXPECT_FALSE(claimRect.Overlaps(tabs)) << "the claim is clear of the tab bar drawn over the view";
    claim.Press();
    scheduler.RunFor(2);
    EXPECT_FALSE(node->activeSelf());
    EXPECT_EQ(manager->_state->currentSeason, 2u);
    EXPECT_FALSE(manager->_state->seasonState.rewardClaimed) << "a new season state";
}

}  // namespace
