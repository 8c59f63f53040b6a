/** @file TrendActionsTest.cpp Each trend action through the block's buttons and the real popups: start with its
 * guards, followers one and max with a milestone, collect, automate, advert followers, the speed-up, buy girl,
 * and the event set's records. */
#include <gtest/gtest.h>

#include "SeasonFixture.h"
#include "backend/NetworkAPI.h"
#include "game/views/ListPopups.h"
#include "game/views/TrendPopups.h"
#include "model/content/Chest.h"
#include "model/content/Event.h"
#include "model/NumbersFormatter.h"
#include "progression/TutorialPopups.h"
#include "ui/popups/SimpleYesNoPopup.h"

namespace {

using SeasonTest::SeasonFixture;
using UI::TrendView;

// The tests press a button, run a Frame so that the popup can appear, then look for it with Open.
class TrendActionsTest : public SeasonFixture {
protected:
    template <class Popup>
    Popup* Open() {
        // Gives a null pointer when no such popup is open, so the tests use it to check for
        // absence as well as presence.
        return Popups().FindOpen<Popup>();
    }
    void Frame() { scheduler.RunFrames(1); }
};

TEST_F(TrendActionsTest, TheStartButtonWaitsForTheTutorialThenOpensOnePopupAndTheConfirmationPays) {
    StartNewSeason();
    Data::GameState& state = *manager->_state;
    // Enough money from the outset, so the first press can only be held back by the tutorial guard
    // and not by the price.
    state.seasonState.dollars = 1000;
    Button(201, TrendView::kStartTrendButton).Press();
    Frame();
    EXPECT_EQ(Open<UI::StartTrendPopup>(), nullptr) << "season 1, nothing started, the tutorial step not reached";

    // The only change between the ignored press and the one that opens the popup, so this entry is
    // what lifts the guard.
    state.tutorialCaches = std::vector<Data::TutorialCache>{{200, 6}};
    Button(201, TrendView::kStartTrendButton).Press();
    Frame();
    UI::StartTrendPopup* popup = Open<UI::StartTrendPopup>();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->mainButton().interactable()) << "enough money, the girl owned";
    EXPECT_TRUE(popup->checkboxOn());
    Button(201, TrendView::kStartTrendButton).Press();
    Frame();
    // Counts every popup, so a second one of another type would fail here too.
    EXPECT_EQ(Popups().popups().size(), 1u) << "never a second start popup";

    // Read before the confirmation, to compare the balance with afterwards. The adapter is looked
    // up afresh at each use here, since updates may rebuild the adapters.
    const Data::BigInt cost = Adapter(201).SeasonObject.ActivationCost;
    popup->mainButton().Press();
    Frame();
    EXPECT_TRUE(Adapter(201).SeasonState.IsActivated);
    // Starting a trend gives it its first follower, the base for the counts in the tests below.
    EXPECT_EQ(Adapter(201).SeasonState.FollowersCount, 1u);
    EXPECT_EQ(state.seasonState.dollars, 1000 - cost);
    // The purchase is checked after one frame, but the popup gets a second to close.
    scheduler.RunFor(1);
    EXPECT_EQ(Open<UI::StartTrendPopup>(), nullptr) << "the confirmation closes it";
    EXPECT_TRUE(View(201).FindNode(TrendView::kMainInfoBlock)->activeSelf()) << "the block shows it started";
}

TEST_F(TrendActionsTest, BuyingFollowersOneOrMaxReachesAMilestoneAndItsChest) {
    StartNewSeason();
    std::vector<int> chests;
    // Stands in for the real chest handling: it records the chest's id, opens nothing and never
    // calls the completion callback. The price must be 0 because a milestone's chest is a reward,
    // not a purchase.
    manager->Game::GameContext::ProcessChest = [&](const Data::Chest& chest, const Data::BigInt& price, std::function<void()>, bool,
                                Engine::Node* from, bool) {
        EXPECT_EQ(price, 0);
        EXPECT_NE(from, nullptr) << "its rewards fly from the buy button";
        chests.push_back(chest.Id);
    };
    OwnAndStart(201, 1'000'000);
    Game::TrendAdapter& trend = Adapter(201);
    // The trend starts with one follower, so one purchase in mode One makes two.
    Button(201, TrendView::kBuyFollowerButton).Press();
    EXPECT_EQ(trend.SeasonState.FollowersCount, 2u) << "mode One";
    const Data::BigInt afterOne = manager->_state->seasonState.dollars;
    EXPECT_LT(afterOne, 1'000'000);

    manager->ToggleFollowersBuyingMode();
    // The caption follows the new mode only after a redraw, so a frame is needed before it is
    // read.
    Frame();
    // 10 - 2 = 8: Max mode is limited by the distance to the milestone here, since the money would
    // reach further.
    EXPECT_EQ(View(201).Get<UI::Label>(TrendView::kBuyFollowerButtonText).text(), "+8") << "up to the milestone at 10";
    Button(201, TrendView::kBuyFollowerButton).Press();
    EXPECT_EQ(trend.SeasonState.FollowersCount, 10u) << "a purchase stops at the next milestone";
    // One bonus for the milestone, however many followers the purchase added.
    EXPECT_EQ(quests.counts[Data::QuestType::GetFollowerBonuses], 1);
    // The trend's own chest when the content has it, else the season's milestone chest.
    const Data::Chest* own = data->Chest(trend.SeasonObject.GatchaIdForRift);
    // Comparing the whole list also proves that exactly one chest was given, and none for the
    // first purchase, which stopped at 2.
    EXPECT_EQ(chests, std::vector<int>{own != nullptr ? own->Id : manager->_seasons.front().DefaultFollowersLevelChest});
    Frame();
    auto* badge = View(201).FindNode(TrendView::kFollowersMultiplierIndicatorGroup);
    // Not every block layout has the badge, so its text is checked only where the node exists.
    if (badge != nullptr) {
        EXPECT_EQ(View(201).Get<UI::Label>(TrendView::kFollowersMultiplierIndicatorTitle).text(), "x2");
    }

    // Nothing affordable: nothing happens, not even the sound.
    manager->_state->seasonState.dollars = 0;
    Button(201, TrendView::kBuyFollowerButton).Press();
    EXPECT_EQ(trend.SeasonState.FollowersCount, 10u);
}

TEST_F(TrendActionsTest, CollectingPaysOnePeriodAndCountsTheCollection) {
    StartNewSeason();
    OwnAndStart(201, 0);
    Game::TrendAdapter& trend = Adapter(201);
    // A period is 4 s, so 40 s cover ten of them. Collecting by hand must still pay only one, and
    // with a starting balance of 0 the balance equals TotalIncome exactly.
    trend.SeasonState.LastIcome = Data::DateTime::Now() - std::chrono::seconds(40);  // ten periods waited
    // Lets the block notice the backdated income and show its collect button.
    scheduler.RunFrames(2);
    auto& collect = Button(201, TrendView::kCollectMoneyButton);
    EXPECT_TRUE(collect.node().activeSelf());
    collect.Press();
    EXPECT_EQ(manager->_state->seasonState.dollars, trend.TotalIncome()) << "one period by hand";
    EXPECT_EQ(quests.counts[Data::QuestType::CollectMoneyNTimes], 1);
    EXPECT_TRUE(manager->shouldUpdateTrends);
    // The collection has to restart the period; otherwise the remaining nine could be collected by
    // pressing again.
    EXPECT_FALSE(collect.interactable()) << "until the next period";
}

TEST_F(TrendActionsTest, AutomatingNeedsTheGirlsLevelThenPays) {
    StartNewSeason();
    OwnAndStart(201, 100'000);
    int girlInfo = 0;
    Game::TrendActionsServices services;
    // Every mode gets the fixture's quest counter.
    services.quests = [this](Game::TrendMode) { return &quests; };
    // Counts the calls and opens nothing, so the automate popup stays on top and can be pressed
    // again later.
    services.openGirlInfo = [&](int girlId) {
        EXPECT_EQ(girlId, 101);
        ++girlInfo;
    };
    manager->Trends().SetServices(std::move(services));
    Button(201, TrendView::kAutomateButton).Press();
    Frame();
    UI::AutomateTrendPopup* popup = Open<UI::AutomateTrendPopup>();
    ASSERT_NE(popup, nullptr);
    // Unlocked while the popup is already open; the frames after it let the popup refresh its main
    // button before the caption is read.
    manager->_state->isGirlsListLocked = false;
    scheduler.RunFrames(2);
    EXPECT_EQ(popup->Get<UI::Label>(UI::TrendPopupBase::kMainButtonCaption).text(), "Upgrade girl");
    EXPECT_TRUE(popup->mainButton().interactable());
    popup->mainButton().Press();
    EXPECT_EQ(girlInfo, 1);
    // With the girl's level too low, the main button leads to her info and must neither automate
    // nor charge.
    EXPECT_FALSE(Adapter(201).SeasonState.IsAutomated);
    EXPECT_EQ(manager->_state->seasonState.dollars, 100'000) << "nothing charged";

    // Set straight in the state, so the open popup has to notice the new level by itself and
    // change what its button does.
    manager->_state->GetGirlById(101)->Level = 2;  // upgraded over the popup
    scheduler.RunFrames(2);
    EXPECT_EQ(popup->Get<UI::Label>(UI::TrendPopupBase::kMainButtonCaption).text(), "Automate");
    popup->mainButton().Press();
    EXPECT_TRUE(Adapter(201).SeasonState.IsAutomated);
    // Only the automation may have been paid for: the earlier press cost nothing, so the full
    // 100'000 is the base.
    EXPECT_EQ(manager->_state->seasonState.dollars, 100'000 - Adapter(201).SeasonObject.AutomationCost);
}

/** The girl of trend 201 with the cards and martinis of her next level. */
class GirlUpgradeTest : public TrendActionsTest {
protected:
    // The tutorial is removed before the season starts, so it cannot react to the start. The
    // season is begun here, so tests of this class do not call StartNewSeason themselves.
    void SetUp() override {
        manager->TutorialManager = nullptr;  // its messages would cover the popups under test
        StartNewSeason();
    }
    /** A trend of the season whose block has the multiplier badge. */
    int BadgedTrend() {
        // Searches for a suitable trend instead of fixing an id, because whether a block has the
        // badge depends on its layout. Finding none throws, since there would be no label to
        // check.
        for (const auto& adapter : manager->adapters) {
            const int id = adapter->BaseObject.id;
            if (View(id).FindNode(TrendView::kFollowersMultiplierIndicatorGroup) != nullptr) return id;
        }
        throw std::logic_error("no block with a badge");
    }
    // Sets the cards and martinis to exactly what the next level needs, replacing the old amounts,
    // so an upgrade is just affordable. A girl at her last level has no next one, and the helper
    // throws.
    const Data::Levelup& AffordNextLevel(int girlId) {
        Data::BaseGirlState& girl = *manager->_state->GetGirlById(girlId);
        const Data::Levelup* next = data->Girl(girlId)->NextLevel(girl);
        if (next == nullptr) throw std::logic_error("no next level");
        girl.DuplicatesCount = static_cast<uint32_t>(next->neededCount);
        manager->_state->martinis = static_cast<uint64_t>(next->levelupCost);
        return *next;
    }
    std::string Badge(int trendId) {
        return View(trendId).Get<UI::Label>(TrendView::kFollowersMultiplierIndicatorTitle).text();
    }
};

TEST_F(GirlUpgradeTest, AGirlTooLowToAutomateIsUpgradedFromHerInfoOverTheAutomatePopup) {
    OwnAndStart(201, 100'000);
    manager->_state->isGirlsListLocked = false;
    Button(201, TrendView::kAutomateButton).Press();
    scheduler.RunFrames(2);
    UI::AutomateTrendPopup* automate = Open<UI::AutomateTrendPopup>();
    ASSERT_NE(automate, nullptr);

    automate->mainButton().Press();
    Frame();
    auto* info = Open<UI::GirlInfoPopup>();
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->girlId(), 101);
    EXPECT_EQ(Popups().Top(), info);
    // First time round she is not upgraded: her info is simply closed, to check that the automate
    // popup is still beneath it.
    info->Get<UI::SceneButton>(UI::GirlInfoPopup::kClose).Press();
    scheduler.RunFor(1);
    EXPECT_EQ(Open<UI::GirlInfoPopup>(), nullptr);
    EXPECT_EQ(Popups().Top(), automate) << "closing her info goes back to the automate popup";

    automate->mainButton().Press();
    Frame();
    // Looked up again, because the earlier pointer belongs to the popup that was closed.
    info = Open<UI::GirlInfoPopup>();
    ASSERT_NE(info, nullptr);
    // Granted while her info is already open, so the upgrade button has to work from the current
    // state and not from what it was when the popup opened.
    AffordNextLevel(101);
    info->Get<UI::SceneButton>(UI::GirlInfoPopup::kUpgradeButton).Press();
    // The level changes within the press; only the closing of her info is delayed.
    EXPECT_EQ(manager->_state->GetGirlById(101)->Level, 2u);
    // Just past the one-second delay after which her info closes.
    scheduler.RunFor(1.1);
    EXPECT_EQ(Open<UI::GirlInfoPopup>(), nullptr) << "her info closes after a second";
    // Waits further so that a delayed trip home would show up, which would take the automate popup
    // off the top.
    scheduler.RunFor(2);
    EXPECT_EQ(Popups().Top(), automate) << "no trip home while the automate popup is open";
    EXPECT_EQ(automate->Get<UI::Label>(UI::TrendPopupBase::kMainButtonCaption).text(), "Automate");
}

TEST_F(GirlUpgradeTest, ADirectLevelUpWaitsForATutorialMessageThenShowsTheMultiplierOnTheRunningBlock) {
    const int trendId = BadgedTrend();
    const int girlId = Adapter(trendId).SeasonObject.GirlIdToActivate;
    // No trend started: no trip home, and the popup under a tutorial message stays.
    Popups().PresentPopup(UI::PopupType::CloseEvent, UI::SimpleYesNoPopupInitialisingData({}));
    // Kept to recognise this very popup later, after the tutorial message has covered it.
    UI::BasePopupView* under = Popups().Top();
    ASSERT_NE(under, nullptr);
    Popups().PresentPopup(UI::PopupType::TutorialMessage,
                          UI::TutorialMessagePopupInitialisingData(data->Girl(girlId), "tutorial_100_0", {}));
    scheduler.RunFrames(2);
    ASSERT_NE(Open<UI::TutorialMessageView>(), nullptr);
    AffordNextLevel(girlId);
    manager->UpgradeGirlWithId(girlId);
    scheduler.RunFor(1.5);
    // Copied once, so that begin and end below come from the same list.
    const auto open = Popups().popups();
    EXPECT_NE(std::find(open.begin(), open.end(), under), open.end()) << "kept under the tutorial message";
    Popups().DismissAll();
    Popups().DismissSpecific(Open<UI::TutorialMessageView>(), false);
    // Lets both popups go before the second half, so that no tutorial message holds back the next
    // upgrade.
    scheduler.RunFor(1);

    // Her trend runs: its block shows her new money multiplier once the home list is back.
    OwnAndStart(trendId, 0);
    // Called again because the cards and martinis must match whatever level comes next for her
    // now.
    AffordNextLevel(girlId);
    manager->UpgradeGirlWithId(girlId);
    scheduler.RunFor(2.5);
    // The expected multiplier is taken from the level she actually has after the upgrade, so the
    // test does not depend on particular content values.
    const Data::Levelup& reached = *data->Girl(girlId)->CurrentLevel(*manager->_state->GetGirlById(girlId));
    EXPECT_EQ(Badge(trendId), "x" + Data::NumbersFormatter::Format(reached.moneyMultiplier));
}

TEST_F(TrendActionsTest, AdvertFollowersAndTheSpeedUpGrantOnlyForAWatchedAdvert) {
    StartNewSeason();
    manager->_state->currentSeason = 2;
    OwnAndStart(201, 0);
    Game::TrendAdapter& trend = Adapter(201);
    // Set directly instead of waiting for the game to offer an advert; UpdateTrends and a frame
    // then bring it to the block.
    trend.canBuyFollowersForAds = true;
    manager->UpdateTrends();
    Frame();
    auto& advert = Button(201, TrendView::kBuyFollowersForAds);
    EXPECT_TRUE(advert.node().activeSelf()) << "nothing affordable: the advert takes the buy button's place";
    EXPECT_FALSE(View(201).FindNode(TrendView::kBuyFollowerButton)->activeSelf());
    advert.Press();
    // The press only requests the advert. Nothing is granted until the test plays its result
    // through advertAnswer.
    ASSERT_EQ(adverts, std::vector<Game::AdsType>{Game::AdsType::BuyFollowers});
    advertAnswer(false);
    EXPECT_EQ(trend.SeasonState.FollowersCount, 1u) << "a failed advert grants nothing";
    // The same button works again, so a failed advert does not use up the offer.
    advert.Press();
    advertAnswer(true);
    // 1 + 10 = 11. Unlike a Max purchase, the grant is not stopped at the milestone of 10.
    EXPECT_EQ(trend.SeasonState.FollowersCount, 11u);
    EXPECT_FALSE(trend.canBuyFollowersForAds);
    EXPECT_TRUE(trend.SeasonState.LastFollowersAds.has_value());

    // The speed-up is set up on an automated trend, and both flags need the update and the frame
    // before the button can be pressed.
    trend.SeasonState.IsAutomated = true;
    trend.canDoubleSpeed = true;
    manager->UpdateTrends();
    Frame();
    Button(201, TrendView::kSpeedupButton).Press();
    Frame();
    UI::SpeedupTrendPopup* popup = Open<UI::SpeedupTrendPopup>();
    ASSERT_NE(popup, nullptr);
    popup->Get<UI::SceneButton>(UI::SpeedupTrendPopup::kClaimButton).Press();
    // Only the last request is checked, since the list already holds the two follower adverts.
    EXPECT_EQ(adverts.back(), Game::AdsType::SpeedupTrend);
    EXPECT_NE(Open<UI::SpeedupTrendPopup>(), nullptr) << "open while the advert plays";
    advertAnswer(true);
    scheduler.RunFor(1);
    EXPECT_EQ(Open<UI::SpeedupTrendPopup>(), nullptr);
    // The ticks in that second may rebuild the adapters: look the trend up again.
    Game::TrendAdapter& sped = Adapter(201);
    EXPECT_TRUE(sped.SeasonState.DoubleSpeed);
    EXPECT_FALSE(sped.canDoubleSpeed);
    // The end was set when the advert was answered, one second ago. With a duration of 60 and an
    // answer at T, now is T + 1, and T + 1 - 1 + 60 gives T + 60. The exact comparison needs the
    // test's clock to move by precisely the second that was run.
    EXPECT_EQ(sped.SeasonState.SpeedupEnd, Data::DateTime::Now() - std::chrono::seconds(1) +
                                                std::chrono::seconds(data->StoreSettings().speedupDuration));
}

TEST_F(TrendActionsTest, BuyGirlOpensTheShopForAGirlNotOwnedAndTheStartPopupOtherwise) {
    StartNewSeason();
    int shops = 0;
    // Counts the visits to the shop instead of opening it.
    manager->OpenStoreGatcha = [&] { ++shops; };
    Game::TrendAdapter& trend = Adapter(203);
    // Owns the trend but not its girl, the state in which the block offers to buy her.
    trend.State.Level = 1;
    trend.State.DuplicatesCount = 1;
    // While the shop is locked the buy girl button is shown but cannot be pressed.
    manager->_state->isStoreLocked = false;
    manager->UpdateTrends();
    Frame();
    auto& buyGirl = Button(203, TrendView::kBuyGirlButton);
    ASSERT_TRUE(buyGirl.node().activeSelf());
    buyGirl.Press();
    EXPECT_EQ(shops, 1);
    manager->_state->GetGirlById(trend.SeasonObject.GirlIdToActivate)->Level = 1;
    manager->_state->GetGirlById(trend.SeasonObject.GirlIdToActivate)->DuplicatesCount = 1;
    // No redraw happens after the girl becomes owned, so the same button has to decide at the
    // moment of the press whether to open the shop or the start popup.
    buyGirl.Press();
    Frame();
    EXPECT_NE(Open<UI::StartTrendPopup>(), nullptr) << "no tutorial guard on this path";
}

TEST_F(TrendActionsTest, TheEventSetSendsItsRecordsOnlyForARealStartOrAutomation) {
    StartNewSeason();
    ASSERT_TRUE(manager->_events && !manager->_events->empty());
    const Data::Event& event = manager->_events->front();
    Data::GameState& state = *manager->_state;
    state.eventState.emplace();
    state.eventState->EventId = event.Id;
    // The event keeps its own progress, so each of its trends needs an entry here before the
    // blocks are built.
    for (const auto& entry : event.SeasonSettings.trends) {
        Data::TrendSeasonState progress;
        progress.trendId = entry.trendId;
        state.eventState->SeasonTrends.push_back(progress);
    }
    state.eventState->Girls = {};
    for (const auto& girl : event.Girls) {
        Data::BaseGirlState owned;
        owned.GirlId = girl.id;
        owned.Level = 5;
        owned.DuplicatesCount = 1;
        state.eventState->Girls.push_back(owned);
    }
    for (const auto& entry : event.SeasonSettings.trends) {
        // Trends whose cards the player already has keep their state; adding a second one would
        // leave two with the same id.
        if (state.GetTrendById(entry.trendId) != nullptr) continue;
        Data::BaseTrendState cards;
        cards.trendId = entry.trendId;
        state.trends.push_back(cards);
    }
    // Set before the blocks are built, so that they are made while the game is in the event.
    manager->StateManager->inEvent = true;
    manager->Seasons().BuildTrendBlocks(event.SeasonSettings.trends, Game::TrendMode::Event, &event);
    ASSERT_FALSE(manager->adapters.empty());
    Game::TrendAdapter& trend = *manager->adapters.front();
    const int id = trend.BaseObject.id;
    // Raises the trend to owned without lowering a level it may already have; the line below does
    // the same for its cards.
    trend.State.Level = std::max<uint32_t>(trend.State.Level, 1);
    trend.State.DuplicatesCount = std::max<uint32_t>(trend.State.DuplicatesCount, 1);

    // Taken as a baseline because other records may already be queued; only the growth from here
    // on matters.
    const size_t queued = manager->NetworkAPI->QueueLength();
    state.eventState->Currency = 0;
    // A free start cannot be refused for lack of money, so the refusal is tried only when there is
    // a price.
    if (trend.SeasonObject.ActivationCost > 0) {
        manager->Trends().ConfirmStart(id, Game::TrendMode::Event, &event);
        EXPECT_FALSE(trend.SeasonState.IsActivated);
        EXPECT_EQ(manager->NetworkAPI->QueueLength(), queued) << "a refused start is not reported";
    }
    // Exactly both prices: with 100 to start and 500 to automate, the 600 drops to 500 after the
    // start, just enough for the second step.
    state.eventState->Currency = trend.SeasonObject.ActivationCost + trend.SeasonObject.AutomationCost;
    manager->Trends().ConfirmStart(id, Game::TrendMode::Event, &event);
    EXPECT_TRUE(trend.SeasonState.IsActivated);
    EXPECT_EQ(manager->NetworkAPI->QueueLength(), queued + 1);
    // Content decides whether this trend can be automated; if it cannot, the start's record is the
    // last one checked.
    if (trend.SeasonObject.CanBeAutomated) {
        manager->Trends().ConfirmAutomate(id, Game::TrendMode::Event, &event);
        EXPECT_TRUE(trend.SeasonState.IsAutomated);
        EXPECT_EQ(manager->NetworkAPI->QueueLength(), queued + 2);
    }
}

}  // namespace
