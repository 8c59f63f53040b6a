/** @file TrendViewTest.cpp The six layouts of the trend block in its three states, the purchase controls, the
 * milestone progress and the collect button of each layout. */
#include <gtest/gtest.h>

#include "SeasonFixture.h"
#include "model/NumbersFormatter.h"
#include "platform/scene/Graphic.h"
#include "ui/kit/Label.h"

namespace {

using SeasonTest::SeasonFixture;
using UI::TrendView;
using UI::TrendViewType;

// A node the layout does not have counts as hidden. A check for false therefore works across
// layouts that lack the part, while a check for true also proves that the part exists.
bool Shown(const TrendView& view, std::string_view path) {
    const Engine::Node* node = view.FindNode(path);
    return node != nullptr && node->activeSelf();
}

// Layout creates a block and Draw fills it from an adapter, so a test can change the model and
// draw the same view again to see it change state.
class TrendViewTest : public SeasonFixture {
protected:
    // Works for any layout, not just the one the season gave the trend. The view joins the home
    // list's content and stays there until it is destroyed.
    TrendView& Layout(TrendViewType type) {
        auto& view = scene.templates().Instantiate<TrendView>(TrendView::LayoutPath(type), manager->content.get());
        return view;
    }
    // Passes the current buying mode and state at each call; changes to the model appear only
    // after another Draw.
    void Draw(TrendView& view, Game::TrendAdapter& adapter) {
        view.Setup(adapter, manager->followersBuyingMode, *manager->_state, *manager->StateManager);
    }
};

TEST_F(TrendViewTest, EveryLayoutDrawsTheThreeStates) {
    StartNewSeason();
    Game::TrendAdapter& trend = Adapter(203);  // not owned in a new game, nor her girl
    for (int type = 1; type <= 6; ++type) {
        SCOPED_TRACE("layout " + std::to_string(type));
        // All six passes share one adapter and one girl, and each pass ends with the trend started
        // and the girl owned, so everything is set back to not owned first.
        trend.State.Level = 0;
        trend.State.DuplicatesCount = 0;
        trend.SeasonState.IsActivated = false;
        Data::BaseGirlState* girl = manager->_state->GetGirlById(trend.SeasonObject.GirlIdToActivate);
        ASSERT_NE(girl, nullptr);
        girl->Level = 0;
        girl->DuplicatesCount = 0;
        TrendView& view = Layout(static_cast<TrendViewType>(type));
        EXPECT_EQ(view.viewType, static_cast<TrendViewType>(type));
        Draw(view, trend);
        EXPECT_TRUE(Shown(view, TrendView::kCover));
        EXPECT_TRUE(Shown(view, TrendView::kTrendTitle));
        EXPECT_FALSE(Shown(view, TrendView::kMainInfoBlock));
        EXPECT_FALSE(Shown(view, TrendView::kBuyGirlButton));
        EXPECT_FALSE(Shown(view, TrendView::kAutomateButton));
        EXPECT_EQ(view.Get<UI::Label>(TrendView::kTrendAndGirlTitle).text(), "Find this trend in safes");

        // Second state: the trend is owned but its girl is not, so the block offers her instead of
        // the start and its price.
        trend.State.Level = 1;
        trend.State.DuplicatesCount = 1;
        Draw(view, trend);
        EXPECT_TRUE(Shown(view, TrendView::kBuyGirlButton)) << "her girl is not owned";
        EXPECT_FALSE(Shown(view, TrendView::kStartTrendButton));
        EXPECT_FALSE(Shown(view, TrendView::kPriceContainer));
        EXPECT_FALSE(view.Get<UI::SceneButton>(TrendView::kBuyGirlButton).interactable()) << "the shop is locked";
        EXPECT_EQ(view.Get<UI::Label>(TrendView::kLiveTitle).text(), "Offline");

        girl->Level = 1;
        girl->DuplicatesCount = 1;
        // Exactly the price, to check that the limit itself counts as affordable.
        manager->_state->seasonState.dollars = trend.SeasonObject.ActivationCost;
        Draw(view, trend);
        EXPECT_TRUE(Shown(view, TrendView::kStartTrendButton));
        EXPECT_TRUE(view.Get<UI::SceneButton>(TrendView::kStartTrendButton).interactable()) << "exactly affordable";
        EXPECT_EQ(view.Get<UI::Label>(TrendView::kTrendAndGirlTitle).text(), "Ready to start");

        (void)trend.Activate(trend.SeasonObject.ActivationCost);
        // Emptied after the start so that the buy button has to be disabled in the last state.
        manager->_state->seasonState.dollars = 0;
        Draw(view, trend);
        EXPECT_TRUE(Shown(view, TrendView::kMainInfoBlock));
        EXPECT_FALSE(Shown(view, TrendView::kStartTrendBlock));
        EXPECT_FALSE(Shown(view, TrendView::kCover));
        EXPECT_EQ(view.Get<UI::Label>(TrendView::kLiveTitle).text(), "Live");
        EXPECT_EQ(view.Get<UI::Label>(TrendView::kIncomeText).text(), Data::NumbersFormatter::Format(trend.TotalIncome()));
        // One follower of ten to the first milestone, nothing affordable.
        const auto& count = view.Get<UI::Label>(TrendView::kFollowersCountText).text();
        // Layouts two, three and four write the count with the next milestone, "1/10"; the others
        // write just "1".
        const bool ofNext = type == 2 || type == 3 || type == 4;
        EXPECT_EQ(count, ofNext ? "1/10" : "1");
        // The bar is optional in a layout, so it is checked only when found: 1 follower of 10
        // fills 0.1 of it.
        if (auto* progress = view.Find<Engine::Image>(TrendView::kFollowersCountProgress)) {
            EXPECT_NEAR(progress->fillAmount, 0.1f, 1e-6);
        }
        EXPECT_FALSE(view.Get<UI::SceneButton>(TrendView::kBuyFollowerButton).interactable());
        EXPECT_EQ(view.Get<UI::Label>(TrendView::kBuyFollowerButtonText).text(), "+1");
        // Removed before the next pass so that the six blocks do not pile up in the list.
        view.node().Destroy();
    }
}

TEST_F(TrendViewTest, TheAdvertTakesTheBuyButtonsPlaceAndThePotentialShowsTenMore) {
    StartNewSeason();
    OwnAndStart(201, 0);
    Game::TrendAdapter& trend = Adapter(201);
    trend.canBuyFollowersForAds = true;
    TrendView& view = Layout(TrendViewType::One);
    Draw(view, trend);
    EXPECT_FALSE(Shown(view, TrendView::kBuyFollowerButton));
    // The price has to disappear with the button, and it is the label's parent that gets hidden.
    EXPECT_FALSE(view.Get<UI::Label>(TrendView::kFollowerCostText).node().parent()->activeSelf());
    EXPECT_TRUE(Shown(view, TrendView::kBuyFollowersForAds));
    // (1 + 10) / 10 would be 1.1, so the potential bar has to be capped at full.
    EXPECT_NEAR(view.Get<Engine::Image>(TrendView::kFollowersCountProgressPotential).fillAmount, 1.0f, 1e-6)
        << "1 + 10 followers cap at the milestone of 10";

    trend.SeasonState.FollowersCount = 400;  // past the last enabled milestone
    // Built from a string because 10^21 does not fit into a 64-bit integer.
    manager->_state->seasonState.dollars = Data::BigInt("1000000000000000000000");
    trend.canBuyFollowersForAds = false;
    Draw(view, trend);
    // With no further milestone to measure against, the bar stays full.
    EXPECT_EQ(view.Get<Engine::Image>(TrendView::kFollowersCountProgress).fillAmount, 1.0f);
    EXPECT_TRUE(view.Get<UI::SceneButton>(TrendView::kBuyFollowerButton).interactable());
}

TEST_F(TrendViewTest, TheCollectButtonFollowsItsLayout) {
    StartNewSeason();
    OwnAndStart(201, 0);
    Game::TrendAdapter& trend = Adapter(201);
    // What tells the layouts apart: whether the button is visible before the period ends, and
    // whether it can be pressed as soon as it has ended.
    struct Case {
        TrendViewType type;
        bool shownWhileWaiting;
        bool pressableWhenReady;  // at once
    };
    for (const Case& c : {Case{TrendViewType::One, false, true}, Case{TrendViewType::Three, true, true},
                          Case{TrendViewType::Four, false, false}, Case{TrendViewType::Six, false, false}}) {
        SCOPED_TRACE(static_cast<int>(c.type));
        TrendView& view = Layout(c.type);
        Draw(view, trend);
        auto& collect = view.Get<UI::SceneButton>(TrendView::kCollectMoneyButton);
        // Halfway through the period, so there is nothing to collect yet.
        view.UpdateIncomeProgress(0.5f, trend);
        EXPECT_EQ(collect.node().activeSelf(), c.shownWhileWaiting);
        // Layout three is the one that keeps its button visible while waiting, so it has to be
        // disabled there.
        EXPECT_FALSE(collect.interactable() && c.type == TrendViewType::Three) << "layout three waits for the period";
        // Anything from 1 upwards means a full period has passed; 1.2 stands for a trend left
        // waiting beyond it.
        view.UpdateIncomeProgress(1.2f, trend);
        EXPECT_TRUE(collect.node().activeSelf());
        EXPECT_EQ(collect.interactable(), c.pressableWhenReady);
        // These two layouts first play a dollar landing on the button, and the button can be
        // pressed only after that.
        if (c.type == TrendViewType::Four || c.type == TrendViewType::Six) {
            EXPECT_TRUE(view.MoneyAnimationPlayed);
            ASSERT_EQ(view.Dollars.size(), 1u) << "the dollar waits on the button";
            EXPECT_EQ(view.animationIndex(), 1);
            // Just past the 0.85 s delay.
            scheduler.RunFor(0.9);
            EXPECT_TRUE(collect.interactable()) << "0.85 s after the dollar arrived";
            // Still the same ready period, so a further update must not start the animation again
            // or add to its index.
            view.UpdateIncomeProgress(1.3f, trend);
            EXPECT_EQ(view.animationIndex(), 1) << "once per ready period";
        }
        view.node().Destroy();
    }
}

TEST_F(TrendViewTest, AVeryFastAutomatedTrendSpinsInsteadOfFillingItsBar) {
    StartNewSeason();
    OwnAndStart(201, 0);
    Game::TrendAdapter& trend = Adapter(201);
    trend.SeasonState.IsAutomated = true;
    trend.SeasonState.DoubleSpeed = true;  // 4 s / 10 = 400 ms
    // Guards the setup: the spinning is expected of a cooldown this short, so changed content
    // would fail here and not in the checks below.
    ASSERT_LT(trend.GetCooldown(), 500);
    TrendView& view = Layout(TrendViewType::Two);
    Draw(view, trend);
    auto& bar = view.Get<Engine::Image>(TrendView::kIncomeProgress);
    // A marker value: the update to 0.75 must leave it untouched, which proves that the bar is not
    // being filled.
    bar.fillAmount = 0.25f;
    view.UpdateIncomeProgress(0.75f, trend);
    EXPECT_EQ(bar.fillAmount, 0.25f);
    EXPECT_TRUE(view.fastAnimationStarted());
    EXPECT_TRUE(Shown(view, TrendView::kFastIncomeIndicator));
    // The indicator being visible is not enough; its angle has to change over time, so it is
    // sampled before and after 0.3 s.
    const float before = view.GetNode(TrendView::kFastIncomeIndicator).transform().localRotation;
    scheduler.RunFor(0.3);
    EXPECT_NE(view.GetNode(TrendView::kFastIncomeIndicator).transform().localRotation, before);
}

}  // namespace
