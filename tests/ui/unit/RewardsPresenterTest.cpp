// Flying rewards: the pool, the stagger of the two queues, the flight to its target and the target's pulse.
#include "ui/rewards/RewardsPresenter.h"

#include <gtest/gtest.h>

#include "ui/ViewTemplates.h"
#include "ui/kit/Box.h"

#include "UiFixture.h"

namespace UI {
namespace {

// Drives a rewards presenter through simulated time and checks where its flying items are, how
// large they are and when they return to the pool. The fixture builds a source node and two target
// nodes on the canvas, hands the targets to the presenter and fills its pool before a test body
// runs. Tests then ask for flights, pick out the active items and advance the clock in steps, so
// each expectation depends on the sum of the RunFor calls before it. An item waiting in a queue is
// already active but has scale 0, which is how the tests tell waiting from flying.
class RewardsPresenterTest : public TestSupport::UiFixture {
protected:
    RewardsPresenterTest() {
        // Registration comes first because Instantiate looks the presenter up by its path in the
        // same template store.
        RegisterViewTemplates(scene.templates(), popupManager->PrefabsManager);
        RegisterFlyingRewards(scene.templates());
        presenter = &scene.templates().Instantiate<RewardsPresenter>(RewardPaths::kPresenter, canvas);
        source = &Box(*canvas).AddChild("Source").At(Anchor::Bottom, {100, 100}, {0, 200}).node();
        money = &Box(*canvas).AddChild("Money").At(Anchor::TopLeft, {100, 100}, {40, 40}).node();
        chat = &Box(*canvas).AddChild("Chat").At(Anchor::BottomRight, {100, 100}, {40, 40}).node();
        presenter->MoneyPosition = money;
        presenter->ChatPosition = chat;
        presenter->Populate();
        Frames(1);
    }

    // The items in the air, in the order they were handed out.
    template <class T>
    std::vector<T*> Flying(const char* path) {
        std::vector<T*> result;
        // GetAll returns idle pool members as well as those in use. Idle ones are inactive, so
        // activeSelf separates them; a queued item counts as flying here even while its scale is
        // still 0.
        for (T* item : presenter->GetAll(ComponentTemplate<T>{path})) {
            if (item->node().activeSelf()) result.push_back(item);
        }
        return result;
    }

    // Plain pointers to objects that live in the scene; the fixture doesn't delete them.
    RewardsPresenter* presenter = nullptr;
    Engine::Node* source = nullptr;
    Engine::Node* money = nullptr;
    Engine::Node* chat = nullptr;
};

TEST_F(RewardsPresenterTest, PopulatePreparesTwoOfEachKindButEnergy) {
    EXPECT_EQ(presenter->GetAll(ComponentTemplate<MoneyRewardImage>{RewardPaths::kMoney}).size(), 2u);
    EXPECT_EQ(presenter->GetAll(ComponentTemplate<GirlCardMini>{CardPaths::kGirlCardMini}).size(), 2u);
    EXPECT_EQ(presenter->GetAll(ComponentTemplate<ChatItemCardMini>{CardPaths::kChatItemCardMini}).size(), 2u);
    // Energy cards are the one kind with nothing prepared, so the pool starts empty for them and
    // the first is made when a reward asks for it.
    EXPECT_TRUE(presenter->GetAll(ComponentTemplate<EnergyCardMini>{CardPaths::kEnergyCardMini}).empty());
    EXPECT_EQ(presenter->usedCount(), 0u);
}

TEST_F(RewardsPresenterTest, CurrencyFlightsAskedTogetherStartOneStaggerLaterEvenAtTimeZero) {
    // No time passes between the three requests, so the second and third both find the first one
    // just started.
    for (int i = 0; i < 3; ++i) presenter->ShowReward(source->transform(), Data::CurrencyType::dollars);
    auto items = Flying<MoneyRewardImage>(RewardPaths::kMoney);
    ASSERT_EQ(items.size(), 3u);  // one more than prepared: made on demand
    RunFor(0.1);
    EXPECT_GT(items[0]->node().transform().localScale, 0);
    EXPECT_EQ(items[1]->node().transform().localScale, 0);
    EXPECT_EQ(items[2]->node().transform().localScale, 0);
    // At 0.6 s in total both later items are visible. Currency flights asked for together share
    // one delay, unlike chat flights, where the third would still be waiting at this moment.
    RunFor(0.5);
    EXPECT_GT(items[1]->node().transform().localScale, 0);
    EXPECT_GT(items[2]->node().transform().localScale, 0);
}

TEST_F(RewardsPresenterTest, ChatFlightsQueueOneStaggerApart) {
    for (int i = 0; i < 3; ++i) presenter->ShowChatItemReward(source->transform(), 1, 3);
    presenter->ShowChatEnergyReward(source->transform());
    // The three item cards and the energy card are counted together, whether they are already
    // flying or still queued.
    EXPECT_EQ(presenter->processingItems(), 4);
    auto items = Flying<ChatItemCardMini>(CardPaths::kChatItemCardMini);
    ASSERT_EQ(items.size(), 3u);
    RunFor(0.1);
    EXPECT_GT(items[0]->node().transform().localScale, 0);
    EXPECT_EQ(items[1]->node().transform().localScale, 0);
    RunFor(0.5);
    EXPECT_GT(items[1]->node().transform().localScale, 0);
    // The third card waits two staggers: still at scale 0 after 0.6 s, visible after 1.1 s. A
    // shared delay, as for currency, would fail here.
    EXPECT_EQ(items[2]->node().transform().localScale, 0);
    RunFor(0.5);
    EXPECT_GT(items[2]->node().transform().localScale, 0);
    // Brings the total to 3.1 s, enough for the last queued card to land, which empties both the
    // processing count and the pool's used count.
    RunFor(2.0);
    EXPECT_EQ(presenter->processingItems(), 0);
    EXPECT_EQ(presenter->usedCount(), 0u);
}

TEST_F(RewardsPresenterTest, AFlightFollowsItsCurveToTheTargetWhichPulses) {
    presenter->ShowReward(source->transform(), Data::CurrencyType::dollars);
    MoneyRewardImage* item = Flying<MoneyRewardImage>(RewardPaths::kMoney).at(0);
    const Engine::Vector2 from = source->transform().position();
    const Engine::Vector2 to = money->transform().position();
    RunFor(0.2);
    // At the set-off point left of the source.
    const float offset = RewardsPresenter::kStartOffset * presenter->node().transform().lossyScale();
    EXPECT_NEAR(item->node().transform().position().x, from.x - offset, 1.0f);
    EXPECT_NEAR(item->node().transform().position().y, from.y, 1.0f);
    // At 0.6 s the item is under way. The source sits at the bottom and the money node at the top,
    // so its y must lie strictly between theirs.
    RunFor(0.4);
    const Engine::Vector2 halfWay = item->node().transform().position();
    EXPECT_GT(halfWay.y, from.y);
    EXPECT_LT(halfWay.y, to.y);
    // At 1.05 s the item has landed and the target is caught in mid-pulse; by 1.55 s the target
    // must be back at exactly 1, or repeated rewards would leave it enlarged.
    RunFor(0.45);
    EXPECT_FALSE(item->node().activeSelf());  // back in the pool
    EXPECT_GT(money->transform().localScale, 1.0f);
    RunFor(0.5);
    EXPECT_FLOAT_EQ(money->transform().localScale, 1.0f);
    EXPECT_EQ(presenter->usedCount(), 0u);
}

TEST_F(RewardsPresenterTest, ASingleCardShowsNoCounter) {
    // The last argument is the amount: 1 hides the count frame, 3 shows it. The two cards are
    // checked in request order.
    presenter->ShowGirlReward(source->transform(), 1, 1);
    presenter->ShowGirlReward(source->transform(), 1, 3);
    auto cards = Flying<GirlCardMini>(CardPaths::kGirlCardMini);
    ASSERT_EQ(cards.size(), 2u);
    EXPECT_FALSE(cards[0]->GetNode(MiniCard::kCountFrame).activeSelf());
    EXPECT_TRUE(cards[1]->GetNode(MiniCard::kCountFrame).activeSelf());
}

}  // namespace
}  // namespace UI
