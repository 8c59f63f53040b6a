// The safe-opening popup's draw and reveal, and the level-ups of girls and trends with the missing-card purchase.
#include "RewardsFixture.h"

#include <algorithm>

#include "economy/TrendAdapter.h"
#include "ui/cards/CollectionCards.h"
#include "ui/kit/Label.h"
#include "ui/popups/RewardPopup.h"
#include "ui/widgets/SceneButton.h"

namespace RewardsTest {
namespace {

// Shares its name with the helper in RewardsTest.cpp; the unnamed namespace gives each its own
// internal copy. The weight is fixed at 1, so candidates of one group weigh the same.
Data::ChestReward Pick(Data::ObjectType type, int id, uint32_t min, uint32_t max) {
    Data::ChestReward reward;
    reward.ObjectType = type;
    reward.ObjectId = id;
    reward.MinCount = min;
    reward.MaxCount = max;
    reward.Weight = 1;
    return reward;
}

// The number of draws may exceed the number of candidates, since a candidate can be drawn again:
// two draws from a single martini pick give it twice.
Data::ChestRewardGroup Group(uint32_t draws, std::vector<Data::ChestReward> candidates) {
    Data::ChestRewardGroup group;
    group.MaxRewardsCount = draws;
    group.ChestRewards = std::move(candidates);
    return group;
}

// Opens safes through Rewards::ProcessChest instead of building the popup directly, so the tests
// cover the path from drawing and granting to the cards on screen.
class SafePopupTest : public RewardsFixture {
protected:
    /** Opens `groups` as a safe through the controller; the popup, or null. */
    UI::OpenSafePopup* OpenSafe(std::vector<Data::ChestRewardGroup> groups) {
        Data::Chest chest;
        chest.Id = 88;
        chest.Name = "safe";
        // This flag sends the chest to OpenSafePopup; without it the rewards would be granted with
        // no safe window.
        chest.ShowRewardsWindow = true;
        chest.Type = Data::ChestType::goldSafe;
        chest.RewardGroups = std::move(groups);
        // A price of 0 leaves the balances untouched, so changes a test sees come from the draws.
        // The callback runs at the claim.
        rewards->ProcessChest(chest, 0, [this] { ++opened; }, false, nullptr, false, "", false);
        return popupManager->FindOpen<UI::OpenSafePopup>();
    }
    /** Taps the door and lets the door's two animations and every card play. */
    void OpenDoor(UI::OpenSafePopup& popup) {
        popup.doorButton()->Press();
        RunFor(4);
    }
    // Counts completed safes, not safes shown: it is still 0 while the popup waits for its claim.
    int opened = 0;
};

TEST_F(SafePopupTest, DrawsGrantsAtOnceAndMergesOnlyCardsOfOneKindAndId) {
    Begin([](Data::ContentFiles& files) {
        // Taken by value, so the push_back that follows may reallocate the vector without harm.
        // Sharing 101 between a girl and a chat item would expose a merge that compares ids alone.
        Data::ChatItem twin = files.chatItems.front();
        twin.Id = 101;  // the same id as a girl
        files.chatItems.push_back(twin);
    });
    const uint32_t girlBefore = stateManager.Girl(101)->DuplicatesCount;
    // Seven draws become six picks: the two martini draws of 5 join into one of 10, while the two
    // girl draws stay separate picks and join later, on a single card.
    UI::OpenSafePopup* popup = OpenSafe({
        Group(2, {Pick(Data::ObjectType::Martini, 0, 5, 5)}),
        Group(1, {Pick(Data::ObjectType::Dollars, 0, 7, 7)}),
        Group(2, {Pick(Data::ObjectType::Girl, 101, 1, 1)}),
        Group(1, {Pick(Data::ObjectType::ChatItem, 101, 2, 2)}),
        Group(1, {Pick(Data::ObjectType::Booster, 0, 1, 1)}),
    });
    ASSERT_NE(popup, nullptr);
    // Martinis merged into one pick of 10; the girl twice; the chat item; the booster without a card.
    ASSERT_EQ(popup->rewardsToProcess().size(), 6U);
    EXPECT_EQ(popup->rewardsToProcess()[0].MinCount, 10U);
    // The balance is already 100 + 10 before the door is touched, so the popup reveals rewards
    // that have been granted.
    EXPECT_EQ(Game().martinis, 110U);
    EXPECT_EQ(stateManager.Girl(101)->DuplicatesCount, girlBefore + 2);
    // One record for the merged martinis, one for the dollars, two for the girl and one for the
    // chat item.
    EXPECT_EQ(Records("get_gacha").size(), 5U);  // the booster is handed over but not logged

    const auto& cards = popup->stillCards();
    ASSERT_EQ(cards.size(), 4U);  // martinis, dollars, the girl (2), the chat item: nothing vanished
    EXPECT_EQ(cards[0].objectType, Data::ObjectType::Martini);
    EXPECT_EQ(cards[1].objectType, Data::ObjectType::Dollars);
    EXPECT_EQ(cards[2].objectType, Data::ObjectType::Girl);
    // Here the two picks of girl 101 meet as one card with a count of 2. The chat item with the
    // same id keeps its own card, because the kind differs.
    EXPECT_EQ(cards[2].count, 2);
    EXPECT_EQ(cards[3].objectType, Data::ObjectType::ChatItem);
    EXPECT_EQ(popup->animatedCards().size(), 4U);
    // The cards exist from the start but stay hidden until the door has opened.
    for (const auto& card : cards) EXPECT_FALSE(card.view->activeSelf());
}

TEST_F(SafePopupTest, TheDoorThenTheCardsThenTheClaimWhichCompletesOnce) {
    Begin();
    // Six draws from three candidates lead to between one and three cards, so the checks loop over
    // the cards and assume no number.
    UI::OpenSafePopup* popup = OpenSafe({Group(6, {Pick(Data::ObjectType::Girl, 101, 1, 1),
                                                   Pick(Data::ObjectType::Trend, 201, 1, 1),
                                                   Pick(Data::ObjectType::HardCurrency, 0, 1, 1)})});
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(popup->ClaimButton()->node().activeSelf());
    popup->doorButton()->Press();
    EXPECT_EQ(popup->buttonsTapped(), 1);
    popup->doorButton()->Press();  // later taps do nothing
    EXPECT_EQ(popup->buttonsTapped(), 1);
    // Enough time for the door and the cards. By then the tap counter has reached kOffset, and the
    // claim button has been switched on.
    RunFor(4);
    EXPECT_GE(popup->buttonsTapped(), UI::OpenSafePopup::kOffset);
    for (const auto& card : popup->stillCards()) EXPECT_TRUE(card.view->activeSelf());
    // Kept in a variable because the popup is no longer found after the first press, while the
    // second press still needs the button.
    UI::SceneButton* claim = popup->ClaimButton();
    ASSERT_TRUE(claim->node().activeSelf());
    claim->Press();
    claim->Press();  // the same frame, the popup already closed: nothing more
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(popupManager->FindOpen<UI::OpenSafePopup>(), nullptr);
}

TEST_F(SafePopupTest, SixCardsLayOutAsARowOfFourAndACentredRowOfTwo) {
    Begin([](Data::ContentFiles& files) {
        // Gives the six girls one rarity, so the cards differ by id alone.
        for (auto& girl : files.girls) girl.rareness = Data::Rareness::Common;
    });
    std::vector<Data::ChestRewardGroup> groups;
    // One group per girl with a single candidate makes the result certain: six different ids,
    // nothing to merge, six cards.
    for (int id : {101, 102, 103, 104, 105, 106}) groups.push_back(Group(1, {Pick(Data::ObjectType::Girl, id, 1, 1)}));
    UI::OpenSafePopup* popup = OpenSafe(groups);
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(popup->stillCards().size(), 6U);
    // Positions are read after the reveal has played, when the cards have reached their places.
    OpenDoor(*popup);
    std::vector<Engine::Vector2> at;
    for (const auto& card : popup->stillCards()) at.push_back(card.view->transform().localPosition());
    // Cards 0 to 3 share one height and cards 4 and 5 another, lower one; y grows upwards.
    for (int i = 1; i < 4; ++i) EXPECT_FLOAT_EQ(at[i].y, at[0].y);
    EXPECT_FLOAT_EQ(at[4].y, at[5].y);
    EXPECT_LT(at[4].y, at[0].y);
    // The middle of the outer two cards is the middle of the row. Cards 4 and 5 must be centred on
    // it to within half a unit, which a left-aligned second row would miss.
    const float firstRowCentre = (at[0].x + at[3].x) / 2;
    EXPECT_NEAR((at[4].x + at[5].x) / 2, firstRowCentre, 0.5f);
    // The height of the card background with two rows.
    EXPECT_FLOAT_EQ(popup->GetNode(UI::OpenSafePopup::kCardsBg).transform().sizeDelta.y, 1040);
}

TEST_F(SafePopupTest, AGroupLeftWithoutCandidatesIsSkipped) {
    Begin();
    // With every girl at level 0, the Rare pick below finds no owned card to stand for. Its group
    // then yields nothing for its two draws, and the popup still opens with the martinis of the
    // other group.
    for (auto& girl : Game().girls) girl.Level = 0;
    Data::ChestReward rare = Pick(Data::ObjectType::Girl, 0, 1, 1);
    rare.AnyExisting = true;
    rare.GirlRareness = Data::Rareness::Rare;
    UI::OpenSafePopup* popup = OpenSafe({Group(2, {rare}), Group(1, {Pick(Data::ObjectType::Martini, 0, 3, 3)})});
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(popup->rewardsToProcess().size(), 1U);
    EXPECT_EQ(popup->rewardsToProcess()[0].ObjectType, Data::ObjectType::Martini);
}

// Sets a girl up exactly at or just short of her next level, then calls Upgrades directly. The
// trend tests below reuse the class with their own Prepare.
class UpgradesTest : public RewardsFixture {
protected:
    /** A popup under the level-up, as the girl screen would be. */
    void PresentBelow() {
        // The content is empty because the tests care only that some popup lies on top: a level-up
        // closes the top one, and without this there would be nothing to observe.
        popupManager->PresentPopup(UI::PopupType::Reward,
                                   UI::RewardPopupInitialisingData(Data::Reward{}, 1, {}, {}, {}, {}, nullptr, nullptr,
                                                                   nullptr));
    }
    /** The girl's next level: `cards` short of its need and `martinis` short of its price. */
    void Prepare(int girlId, uint32_t cardsShort, uint64_t martinisShort) {
        Data::BaseGirlState& card = *Game().GetGirlById(girlId);
        card.Level = 1;
        // Index 1 is the step from level 1 to level 2. For girl 101 it needs 2 cards and 10
        // martinis, the amounts her upgrade record shows.
        const Data::Levelup& next = content->Girl(girlId)->levelups[1];
        // Unsigned arithmetic: cardsShort must not exceed the need, or the count wraps to a huge
        // number. The same holds for martinisShort and the price below.
        card.DuplicatesCount = static_cast<uint32_t>(next.neededCount) - cardsShort;
        Game().martinis = static_cast<uint64_t>(next.levelupCost) - martinisShort;
    }
};

TEST_F(UpgradesTest, AGirlWithEnoughLevelsUpLogsAndClosesTheTopPopupASecondLater) {
    Begin();
    // Exactly 2 cards and 10 martinis, so the level-up leaves the martinis at 0.
    Prepare(101, 0, 0);
    PresentBelow();
    upgrades->UpgradeGirlWithId(101);
    EXPECT_EQ(stateManager.Girl(101)->Level, 2U);
    EXPECT_EQ(Game().martinis, 0U);
    const auto records = Records("girl_upgrade");
    ASSERT_EQ(records.size(), 1U);
    EXPECT_EQ(records[0]["data"]["levels"], 2);
    EXPECT_EQ(records[0]["data"]["s_cards"], 2);
    EXPECT_EQ(records[0]["data"]["s_martini"], 10);
    // The popup is still there after the frames run by Records; the close comes from a delayed
    // step, which the 1.1 seconds below let pass.
    ASSERT_EQ(popupManager->popups().size(), 1U);
    RunFor(1.1);
    EXPECT_TRUE(popupManager->popups().empty());
    EXPECT_TRUE(navigation.empty());  // her trend does not run
}

TEST_F(UpgradesTest, ADirectLevelUpKeepsTheTopPopupUnderATutorialMessage) {
    Begin();
    Prepare(101, 0, 0);
    PresentBelow();
    // The service reads this member when asked, so setting it after Begin works. 1.5 seconds is
    // past the point where the popup would otherwise have closed.
    tutorialOpen = true;
    upgrades->UpgradeGirlWithId(101);
    RunFor(1.5);
    EXPECT_EQ(popupManager->popups().size(), 1U);
}

TEST_F(UpgradesTest, ShortMartinisAreBoughtForHardCurrencyThenTheGirlLevelsUp) {
    Begin();
    // Leaves 10 - 6 = 4 martinis and all the cards. The 6 missing cost 1 hard currency each, hence
    // the price of 6.
    Prepare(101, 0, 6);
    upgrades->UpgradeGirlWithId(101);
    auto* purchase = popupManager->FindOpen<UI::BuyMissingObjectsPopup>();
    ASSERT_NE(purchase, nullptr);
    EXPECT_EQ(purchase->cards().size(), 1U);  // only the martinis
    EXPECT_EQ(purchase->Get<UI::Label>(UI::BuyMissingObjectsPopup::kPrice).text(), "6");
    // Offering the purchase changes nothing yet; the level waits for the payment.
    EXPECT_EQ(stateManager.Girl(101)->Level, 1U);

    // One short of the price. The press opens the shop, charges nothing and leaves the purchase
    // open, so the player can try again.
    Game().hardCurrency = 5;
    purchase->BuyButton()->Press();
    EXPECT_EQ(shopOpened, 1);
    EXPECT_NE(popupManager->FindOpen<UI::BuyMissingObjectsPopup>(), nullptr);
    EXPECT_EQ(Game().hardCurrency, 5);

    Game().hardCurrency = 100;
    // Fetched once before the two presses, because the first one closes the popup. A second charge
    // would leave 88 instead of 94.
    UI::SceneButton* buy = purchase->BuyButton();
    buy->Press();
    buy->Press();  // during the popup's exit: nothing more
    EXPECT_EQ(Game().hardCurrency, 94);
    // The level-up that was held back runs as part of the purchase, without another call to
    // UpgradeGirlWithId.
    EXPECT_EQ(stateManager.Girl(101)->Level, 2U);
    const auto spent = Records("spend_hard");
    ASSERT_EQ(spent.size(), 1U);
    EXPECT_EQ(spent[0]["data"]["source"], "missing_objects");
    EXPECT_EQ(spent[0]["data"]["rewardName"], "martini");
    EXPECT_EQ(spent[0]["data"]["g_martini"], 6);
    const auto missing = Records("get_missing_item");
    ASSERT_EQ(missing.size(), 1U);
    // The g_cards field carries the missing amount for martinis as well, here 6.
    EXPECT_EQ(missing[0]["data"]["g_cards"], 6);
}

TEST_F(UpgradesTest, ThePurchasePricesEachKindAndSendsOneKeyPerPurchase) {
    Begin();
    // Two Rare girl cards at 30 and 15 martinis at 1, a trend card at 15, hard and dollars priced at nothing.
    upgrades->BuyMissingObjects({{102, 2}, {202, 1}, {999999, 4}},
                                {{Data::CurrencyType::martini, 15}, {Data::CurrencyType::hard, 5},
                                 {Data::CurrencyType::dollars, 9}},
                                [] {}, false);
    auto* purchase = popupManager->FindOpen<UI::BuyMissingObjectsPopup>();
    ASSERT_NE(purchase, nullptr);
    // 2 x 30 for the girl, 15 for the trend card and 15 x 1 for the martinis. The id 999999
    // belongs to no card and adds nothing.
    EXPECT_EQ(purchase->Get<UI::Label>(UI::BuyMissingObjectsPopup::kPrice).text(), "90");
    const uint32_t girlBefore = stateManager.Girl(102)->DuplicatesCount;
    purchase->BuyButton()->Press();
    EXPECT_EQ(Game().hardCurrency, 10);
    EXPECT_EQ(stateManager.Girl(102)->DuplicatesCount, girlBefore + 2);
    const auto spent = Records("spend_hard");
    // One record for each kind that costs something: the girl, the trend and the martinis, in the
    // order they were passed, with cards before currencies.
    ASSERT_EQ(spent.size(), 3U);
    for (const auto& record : spent) {
        // Each record holds the full price of the purchase, not its own share, so adding them up
        // would give 270. The shared key marks them as one payment.
        EXPECT_EQ(record["data"]["s_hard"], 90);
        EXPECT_EQ(record["data"]["spend_key"], spent[0]["data"]["spend_key"]);
    }
    EXPECT_EQ(spent[0]["data"]["rewardName"], "girl");
    EXPECT_EQ(spent[0]["data"]["quantity"], 2);
    EXPECT_EQ(spent[1]["data"]["rewardName"], "trend");
    EXPECT_EQ(spent[2]["data"]["quantity"], 15);
    EXPECT_TRUE(Records("get_missing_item").empty());  // not asked to log
}

// Its Prepare hides the one inherited from UpgradesTest, so a call here takes a card count and a
// flag, not a girl id.
class UpgradeTrendTest : public UpgradesTest {
protected:
    /** Trend 201 at level 1 with `cards` cards, optionally running (and activated). */
    void Prepare(uint32_t cards, bool running) {
        Data::BaseTrendState& card = *Game().GetTrendById(201);
        card.Level = 1;
        card.DuplicatesCount = cards;
        // Far above the price of 15, which leaves the cards as the one thing that can fall short.
        Game().martinis = 1000;
        if (!running) return;
        Data::TrendSeasonState& season = *stateManager.SeasonTrend(201);
        // The adapter gets the same season and card objects that the state holds, so it sees the
        // level-up made later. A trend counts as running here once such an adapter is in the
        // context.
        season.IsActivated = true;
        context.adapters.push_back(std::make_unique<Game::TrendAdapter>(
            *content->Trend(201), *content->SeasonTrend(201), season, card, content->AllGirls(), Game().girls, Game(),
            stateManager, nullptr));
    }
    // Looks the popup up anew on each call and returns null once it is closed, so it should not be
    // dereferenced after an upgrade.
    UI::UpgradeTrendPopup* Popup() { return popupManager->FindOpen<UI::UpgradeTrendPopup>(); }
    std::vector<std::string> RowTitles() {
        std::vector<std::string> titles;
        // Compares translation keys, not displayed text, so the check does not depend on a
        // language.
        for (auto* row : Popup()->rows()) titles.push_back(row->Get<UI::Label>(UI::TrendUpgradeStats::kTitle).key());
        return titles;
    }
};

TEST_F(UpgradeTrendTest, ThePopupShowsTheCardProgressAndTheRowsThatApply) {
    Begin();
    // One card of the two needed: the label reads 1/2 and the bar is half full.
    Prepare(1, false);
    upgrades->UpgradeTrend(201);
    ASSERT_NE(Popup(), nullptr);
    EXPECT_EQ(Popup()->Get<UI::Label>(UI::UpgradeTrendPopup::kDuplicatesCountLabel).text(), "1/2");
    EXPECT_FLOAT_EQ(Popup()->Get<Engine::Image>(UI::UpgradeTrendPopup::kDuplicatesCountProgressBar).fillAmount, 0.5f);
    EXPECT_TRUE(Popup()->GetNode(UI::UpgradeTrendPopup::kLevelBackground).activeSelf());
    EXPECT_FALSE(Popup()->GetNode(UI::UpgradeTrendPopup::kUpgradeAvailableImage).activeSelf());
    // The button stays active with a card missing, because pressing it then leads to the purchase
    // of the missing cards.
    EXPECT_TRUE(Popup()->Get<UI::SceneButton>(UI::UpgradeTrendPopup::kUpgradeButton).interactable());
    EXPECT_EQ(Popup()->Get<UI::Label>(UI::UpgradeTrendPopup::kPriceTitle).text(), "15");
    // Not running here: no cash-per-second row; level 2 doubles the income.
    EXPECT_EQ(RowTitles(), std::vector<std::string>{"trend_money_multiplier"});
    // Closes the first popup so that Popup() finds the one built for the second setup.
    popupManager->DismissAll();

    // The same trend with both cards and an adapter: the income row appears and the upgrade mark
    // is switched on.
    Prepare(2, true);
    upgrades->UpgradeTrend(201);
    EXPECT_EQ(RowTitles(), (std::vector<std::string>{"cash_per_second", "trend_money_multiplier"}));
    EXPECT_TRUE(Popup()->GetNode(UI::UpgradeTrendPopup::kUpgradeAvailableImage).activeSelf());
}

TEST_F(UpgradeTrendTest, TheUpgradeButtonLevelsUpAndTakesARunningTrendHome) {
    Begin();
    // Both cards are present, so the press levels up without a purchase in between.
    Prepare(2, true);
    upgrades->UpgradeTrend(201);
    Popup()->Get<UI::SceneButton>(UI::UpgradeTrendPopup::kUpgradeButton).Press();
    EXPECT_EQ(stateManager.Trend(201)->Level, 2U);
    // The move home and the scroll happen within the press, in that order; the multiplier follows
    // a moment later, which is why time has to run before it is checked.
    EXPECT_EQ(navigation, (std::vector<std::string>{"home", "scroll 201"}));
    RunFor(0.6);
    // Level 2 doubles the income of trend 201, hence x2.
    EXPECT_EQ(navigation.back(), "x2 on 201");
    const auto records = Records("studio_upgrade");
    ASSERT_EQ(records.size(), 1U);
    EXPECT_EQ(records[0]["data"]["studio_id"], 201);
    EXPECT_EQ(records[0]["data"]["s_martini"], 15);
    EXPECT_EQ(Popup(), nullptr);
}

TEST_F(UpgradeTrendTest, TooFewCardsOfferTheShortfallAndLevelUpAfterThePurchase) {
    Begin();
    // No cards against a need of 2: both are missing, at 15 each, which gives the price of 30.
    Prepare(0, true);
    upgrades->UpgradeTrend(201);
    Popup()->Get<UI::SceneButton>(UI::UpgradeTrendPopup::kUpgradeButton).Press();
    auto* purchase = popupManager->FindOpen<UI::BuyMissingObjectsPopup>();
    ASSERT_NE(purchase, nullptr);
    EXPECT_EQ(purchase->Get<UI::Label>(UI::BuyMissingObjectsPopup::kPrice).text(), "30");
    purchase->BuyButton()->Press();
    // Buying is enough: the two cards are added and the level-up uses them straight away, closing
    // the trend popup as well.
    EXPECT_EQ(stateManager.Trend(201)->Level, 2U);
    EXPECT_EQ(Popup(), nullptr);
    // After a purchase the whole move home is delayed, unlike the direct upgrade, where it starts
    // within the press. After 1.6 seconds all three steps have run in the same order.
    EXPECT_TRUE(navigation.empty());
    RunFor(1.6);
    EXPECT_EQ(navigation, (std::vector<std::string>{"home", "scroll 201", "x2 on 201"}));
}

// Compares addresses, so the function must return a pointer into the trend's own vector and not to
// a copy. The vector must therefore outlive the result.
TEST(UpgradeTrendRarity, SettingsAreTakenByEqualRarityThenByPositionThenTheFirst) {
    Data::BaseTrend trend;
    trend.RareTrendSettings = {Data::RareTrendSettings(Data::Rareness::Epic),
                               Data::RareTrendSettings(Data::Rareness::Common)};
    Data::TrendSeason season;
    // Common equals the second entry, so index 1 wins although Epic comes first in the vector.
    season.SeasonRareness = Data::Rareness::Common;
    EXPECT_EQ(UI::UpgradeTrendPopup::RaritySettings(trend, &season), &trend.RareTrendSettings[1]);
    season.SeasonRareness = Data::Rareness::Rare;  // none equal: the entry at its position
    EXPECT_EQ(UI::UpgradeTrendPopup::RaritySettings(trend, &season), &trend.RareTrendSettings[1]);
    // With one entry left, the position of Rare lies past the end and the first entry is used,
    // even though it is Epic. A null season gives that entry too.
    trend.RareTrendSettings.pop_back();
    EXPECT_EQ(UI::UpgradeTrendPopup::RaritySettings(trend, &season), &trend.RareTrendSettings[0]);
    EXPECT_EQ(UI::UpgradeTrendPopup::RaritySettings(trend, nullptr), &trend.RareTrendSettings[0]);
}

}  // namespace
}  // namespace RewardsTest
