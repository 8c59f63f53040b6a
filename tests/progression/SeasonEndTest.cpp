/** @file SeasonEndTest.cpp The end of a season: the safe's draw, its cards and reveal, and the next season. */
#include <gtest/gtest.h>

#include "EventsFixture.h"
#include "backend/NetworkAPI.h"
#include "progression/EndSeasonView.h"
#include "progression/SeasonEnd.h"
#include "ui/widgets/SceneButton.h"

namespace {

using ProgressionTest::EventsFixture;
using UI::EndSeasonView;

// One entry of a reward group. The weight of 1 gives entries equal chances unless a test raises
// it.
Data::ChestReward Pick(Data::ObjectType type, uint32_t min, uint32_t max, int objectId = 0, int weight = 1) {
    Data::ChestReward reward;
    reward.ObjectType = type;
    reward.MinCount = min;
    reward.MaxCount = max;
    reward.ObjectId = objectId;
    reward.Weight = weight;
    return reward;
}

// `draws` is how many times the group is drawn, not how many entries it has: a group with one
// entry and two draws yields that entry twice.
Data::ChestRewardGroup Group(uint32_t draws, std::vector<Data::ChestReward> rewards) {
    Data::ChestRewardGroup group;
    group.MaxRewardsCount = draws;
    group.ChestRewards = std::move(rewards);
    return group;
}

class SeasonEndTest : public EventsFixture {
public:
    // Only names the chest. A test that never calls AddChest therefore has a season pointing at a
    // chest its content lacks.
    SeasonEndTest() { season.EndSeasonChest = 900; }

    // Call it before BuildEnd, which builds the content.
    void AddChest(std::vector<Data::ChestRewardGroup> groups) {
        Data::Chest chest;
        chest.Id = 900;
        chest.RewardGroups = std::move(groups);
        chests.push_back(chest);
    }

    // Wires SeasonEnd to the fixture, with hooks that count or record calls instead of running the
    // game.
    void BuildEnd() {
        Build();
        view = &scene.templates().Instantiate<EndSeasonView>(EndSeasonView::kTemplate, canvas);
        // Three copies, so advancing from season 1 reaches a playable one and advancing from
        // season 2 reaches the last, which stands for the no-season state.
        seasons = {season, season, season};
        Managers::SeasonEnd::Context context;
        // The context holds getters, so the current value is looked up at each call. They capture
        // the fixture, which must outlive `end`.
        context.state = [this] { return &state; };
        context.content = [this] { return content.get(); };
        context.stateManager = [this] { return &stateManager; };
        context.backend = [] { return nullptr; };
        context.seasons = [this] { return &seasons; };
        context.adapters = [this] { return &adapters; };
        context.view = [this] { return view; };
        context.playerGroup = [] { return std::string("a"); };
        Managers::SeasonEnd::Hooks hooks;
        hooks.startSeason = [this](const Data::Season&, bool isResume) {
            ++starts;
            EXPECT_FALSE(isResume);
        };
        hooks.startNoSeason = [this] { ++noSeason; };
        // Continues at once, so the rate prompt never holds up the flow under test.
        hooks.showRatePopup = [this](std::function<void()> next) {
            ++ratePrompts;
            next();
        };
        // The granted count arrives separately from the reward, which still carries its range.
        // Every grant must be marked as free and as coming from chest 900.
        hooks.processChestReward = [this](const Data::ChestReward& reward, uint64_t count, const Network::GachaMeta& meta) {
            paid.emplace_back(reward, count);
            EXPECT_EQ(meta.id.value, 900);
            EXPECT_TRUE(meta.isFree);
        };
        hooks.analytics = [this](const std::string& name, const nlohmann::ordered_json&) { analytics.push_back(name); };
        end = std::make_unique<Managers::SeasonEnd>(std::move(context), std::move(hooks));
    }

    /** Taps through the reveal and the claim. */
    void PlayReveal() {
        // Two presses with no frame between them, then six seconds for the animation. The claim
        // button is left for the test to press, so it can look at the finished reveal first.
        auto& main = view->Get<UI::SceneButton>(EndSeasonView::kMainButton);
        main.Press();
        main.Press();
        scheduler.RunFor(6);
    }

    // Null until BuildEnd has run.
    EndSeasonView* view = nullptr;
    std::vector<Data::Season> seasons;
    std::unique_ptr<Managers::SeasonEnd> end;
    int starts = 0;
    int noSeason = 0;
    int ratePrompts = 0;
    std::vector<std::pair<Data::ChestReward, uint64_t>> paid;
};

TEST_F(SeasonEndTest, ATapAnywhereOnTheScreenStepsTheReveal) {
    AddChest({Group(1, {Pick(Data::ObjectType::Martini, 10, 11)})});
    BuildEnd();
    end->StartNextSeason();
    ASSERT_TRUE(view->node().activeSelf());
    // The girl's picture covers the centre: the full-screen target still takes the tap.
    scene.input().ClickNode(view->GetNode(EndSeasonView::kGirlView));
    // The tap landed on the picture, yet it counts as one press and opens the stage with the safe.
    EXPECT_EQ(view->buttonsTapped(), 1);
    EXPECT_TRUE(view->GetNode(EndSeasonView::kSafeStage).activeSelf());
}

TEST_F(SeasonEndTest, TheSafeIsDrawnGrantedRevealedAndTheNextSeasonStarts) {
    AddChest({Group(2, {Pick(Data::ObjectType::Martini, 10, 11)}), Group(1, {Pick(Data::ObjectType::Girl, 2, 2, 101)}),
              Group(1, {Pick(Data::ObjectType::Trend, 3, 3, 201)})});
    BuildEnd();
    end->StartNextSeason();
    EXPECT_EQ(analytics, std::vector<std::string>{"level_finish"});
    ASSERT_TRUE(view->node().activeSelf());
    // Two martini picks merge into one card (10 + 10 up to 11 + 11); the girl and the trend have their own.
    ASSERT_EQ(view->stillCards().size(), 3u);
    // The merged range is 20 to 22, but the count must be 20 or 21: the upper bound is exclusive.
    // Equal bounds, such as 2 and 2, give that number itself.
    EXPECT_EQ(view->rewardsToProcess()[0].MinCount, 20u);
    EXPECT_GE(view->stillCards()[0].count, 20);
    EXPECT_LT(view->stillCards()[0].count, 22);
    ASSERT_EQ(paid.size(), 3u);  // granted as the cards are built, before the reveal
    // Set together with the grant, before any tap. A later StartNextSeason that finds this flag
    // skips the chest, so an interrupted reveal cannot pay twice.
    EXPECT_TRUE(state.seasonState.rewardClaimed);
    EXPECT_FALSE(view->GetNode(EndSeasonView::kClaimButton).activeSelf());

    PlayReveal();
    ASSERT_TRUE(view->GetNode(EndSeasonView::kClaimButton).activeSelf());
    for (const auto& card : view->stillCards()) EXPECT_TRUE(card.card->activeSelf());
    // Cards sit in one centred row.
    const float left = view->stillCards()[0].card->transform().localPosition().x;
    // In a centred row the first and last of the three cards mirror each other around x = 0.
    const float right = view->stillCards()[2].card->transform().localPosition().x;
    EXPECT_NEAR(left, -right, 0.5f);
    EXPECT_EQ(starts, 0);
    view->Get<UI::SceneButton>(EndSeasonView::kClaimButton).Press();
    // The next season starts only after the claim and its closing time, which is why `starts` is
    // still 0 just above.
    scheduler.RunFor(1.5);
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(state.currentSeason, 2u);
    EXPECT_FALSE(view->node().activeSelf());
    EXPECT_TRUE(view->stillCards().empty());
}

TEST_F(SeasonEndTest, OnlyTheSameKindAndObjectMergeOnOneCard) {
    // The girl and the trend share id 101 on purpose: merging by id alone would put them on one
    // card. The two energy draws merge into 5 + 5 = 10.
    AddChest({Group(2, {Pick(Data::ObjectType::Girl, 1, 1, 101)}), Group(1, {Pick(Data::ObjectType::Trend, 1, 1, 101)}),
              Group(2, {Pick(Data::ObjectType::Energy, 5, 5)})});
    trends.push_back(ProgressionTest::MakeTrend(101, "trend_101_name", {101}));
    BuildEnd();
    end->StartNextSeason();
    ASSERT_EQ(view->stillCards().size(), 3u);
    EXPECT_EQ(view->stillCards()[0].type, Data::ObjectType::Girl);
    EXPECT_EQ(view->stillCards()[0].count, 2);
    EXPECT_EQ(view->stillCards()[1].type, Data::ObjectType::Trend);
    // The energy card carries its own id of -3, although the reward was made with object id 0.
    EXPECT_EQ(view->stillCards()[2].objectId, -3);
    EXPECT_EQ(view->stillCards()[2].count, 10);
}

TEST_F(SeasonEndTest, ARevealWithoutCardsStillLetsTheSeasonAdvance) {
    // A random girl of a rareness the player never had: no candidate, no card.
    Data::ChestReward anyEpic = Pick(Data::ObjectType::Girl, 1, 1);
    anyEpic.AnyExisting = true;
    anyEpic.GirlRareness = Data::Rareness::Epic;
    AddChest({Group(1, {anyEpic})});
    BuildEnd();
    end->StartNextSeason();
    // The view still opens with an empty row, and the same taps must lead to the claim button, or
    // the player could not leave the season.
    EXPECT_TRUE(view->stillCards().empty());
    PlayReveal();
    ASSERT_TRUE(view->GetNode(EndSeasonView::kClaimButton).activeSelf());
    view->Get<UI::SceneButton>(EndSeasonView::kClaimButton).Press();
    scheduler.RunFor(1.5);
    EXPECT_EQ(starts, 1);
}

TEST_F(SeasonEndTest, ARareAnyGirlLeavesTheDrawWhileNoRareGirlHasALevel) {
    // The weight of 1000 against 1 makes the result telling: if this entry stayed in the pool,
    // three draws would miss it about once in a billion runs.
    Data::ChestReward anyRare = Pick(Data::ObjectType::Girl, 1, 1, 0, 1000);
    anyRare.AnyExisting = true;
    anyRare.GirlRareness = Data::Rareness::Rare;
    AddChest({Group(3, {anyRare, Pick(Data::ObjectType::HardCurrency, 5, 5)})});
    BuildEnd();
    const auto drawn = Managers::DrawEndSeasonRewards(*content->Chest(900), state, *content, {});
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].ObjectType, Data::ObjectType::HardCurrency);
    // Three draws of 5 merge into 15, while the chest in the content keeps its 5. Merging must
    // work on copies, or every later draw would start from a larger reward.
    EXPECT_EQ(drawn[0].MinCount, 15u);
    EXPECT_EQ(content->Chest(900)->RewardGroups[0].ChestRewards[1].MinCount, 5u);
}

TEST_F(SeasonEndTest, WithoutASafeOrWithTheRewardPaidTheSeasonAdvancesAtOnce) {
    BuildEnd();
    end->StartNextSeason();  // chest 900 is not in the content
    EXPECT_EQ(ratePrompts, 1);
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(analytics.size(), 1u);

    // With the flag set, the season moves on without a second level_finish event or rate prompt,
    // so both counters stay at 1.
    state.seasonState.rewardClaimed = true;
    end->StartNextSeason();  // season 2 of 3: the last definition is the no-season state's
    EXPECT_EQ(noSeason, 1);
    EXPECT_EQ(analytics.size(), 1u);
    EXPECT_EQ(ratePrompts, 1);
    EXPECT_EQ(state.currentSeason, 3u);
}

}  // namespace
