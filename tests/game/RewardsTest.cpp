// The controller's grants: content rewards, the safe openings and their drawn rewards, with their records.
#include "RewardsFixture.h"

#include <algorithm>
#include <set>

#include "game/GameManager.h"
#include "platform/scene/Canvas.h"
#include "ui/popups/RewardPopup.h"

namespace RewardsTest {
namespace {

// Equal bounds give a fixed amount, as 500 to 500 gives 500; with different bounds the upper one
// is left out, so 1 to 3 gives 1 or 2. Fields not set here keep their defaults, and tests fill in
// value, time or showRewardPopup themselves.
Data::Reward MakeReward(Data::ObjectType type, int id, uint32_t min, uint32_t max) {
    Data::Reward reward;
    reward.type = type;
    reward.objectId = id;
    reward.minCount = min;
    reward.maxCount = max;
    return reward;
}

// The default weight puts all candidates of a group on equal terms. An id of 0 is used for kinds
// without an object, and together with AnyExisting for a card that is chosen during the grant.
Data::ChestReward Pick(Data::ObjectType type, int id, uint32_t min, uint32_t max, int weight = 1) {
    Data::ChestReward reward;
    reward.ObjectType = type;
    reward.ObjectId = id;
    reward.MinCount = min;
    reward.MaxCount = max;
    reward.Weight = weight;
    return reward;
}

/** A safe of the given groups (max draws, candidates), opened directly unless `window`. */
Data::Chest MakeChest(int id, bool window, std::vector<std::pair<uint32_t, std::vector<Data::ChestReward>>> groups) {
    Data::Chest chest;
    chest.Id = id;
    chest.Name = "safe";
    chest.ShowRewardsWindow = window;
    // The type is the same for every safe built here, so differences in payment between tests come
    // from the id: 402 is paid in martinis, 77 and 403 in hard currency.
    chest.Type = Data::ChestType::metalSafe;
    // The groups arrive by value and are bound by a non-const reference, so the candidates can be
    // moved out instead of copied.
    for (auto& [draws, candidates] : groups) {
        Data::ChestRewardGroup group;
        group.MaxRewardsCount = draws;
        group.ChestRewards = std::move(candidates);
        chest.RewardGroups.push_back(std::move(group));
    }
    return chest;
}

class ProcessRewardTest : public RewardsFixture {};

// Runs one table of rewards through the popup path. Each case carries a reader for the balance it
// should change, so a single loop can compare the value before and after the grant.
TEST_F(ProcessRewardTest, EachKindIsGrantedAndTheClaimCompletesOnce) {
    Begin();
    Game().StoreState.emplace();
    Data::GameState& game = Game();
    const int girl = 101;
    const int trend = 201;
    const int item = content->AllChatItems().front().Id;
    // The readers widen each field to int64_t, because the balances have different types and the
    // gain is a signed difference.
    struct Case {
        Data::Reward reward;
        std::function<int64_t()> read;
        int64_t gained;
    };
    // Bounds are equal throughout, which takes the draw out of the expected gains. Energy is the
    // odd one: this path leaves its balance alone, so its gain is 0, yet its popup and completion
    // are checked like the rest.
    const std::vector<Case> cases = {
        {MakeReward(Data::ObjectType::Girl, girl, 2, 2), [&] { return int64_t(stateManager.Girl(girl)->DuplicatesCount); }, 2},
        {MakeReward(Data::ObjectType::Trend, trend, 3, 3), [&] { return int64_t(stateManager.Trend(trend)->DuplicatesCount); }, 3},
        {MakeReward(Data::ObjectType::Dollars, 0, 500, 500), [&] { return int64_t(stateManager.Currency()); }, 500},
        {MakeReward(Data::ObjectType::Martini, 0, 7, 7), [&] { return int64_t(game.martinis); }, 7},
        {MakeReward(Data::ObjectType::HardCurrency, 0, 9, 9), [&] { return int64_t(game.hardCurrency); }, 9},
        {MakeReward(Data::ObjectType::ChatItem, item, 4, 4), [&] {
             // An item that is not held has no entry, so the reader returns 0 for it and a first
             // grant of 4 still measures as 4.
             for (const auto& held : game.MessengerState->Equipment) {
                 if (held.ItemId == item) return int64_t(held.Amount);
             }
             return int64_t(0);
         }, 4},
        {MakeReward(Data::ObjectType::PhotoSlots, 0, 2, 2), [&] { return int64_t(game.MessengerState->MemorySlotsCount); }, 2},
        {MakeReward(Data::ObjectType::Energy, 0, 5, 5), [&] { return int64_t(game.MessengerState->Energy); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.reward.type));
        const int64_t before = c.read();
        int completions = 0;
        // Refreshes add up over the whole loop, so each case compares against its own starting
        // count.
        const int refreshed = refreshes;
        rewards->ProcessReward(c.reward, [&] { ++completions; }, true);
        EXPECT_EQ(c.read() - before, c.gained);
        auto* popup = popupManager->FindOpen<UI::RewardPopup>();
        ASSERT_NE(popup, nullptr);
        // The grant is already in the state while the callback is still waiting for the claim.
        EXPECT_EQ(completions, 0);
        popup->ClaimButton()->Press();
        popup->ClaimButton()->Press();  // during the exit: nothing more
        EXPECT_EQ(completions, 1);
        EXPECT_GT(refreshes, refreshed);
        // Lets the closed popup finish its exit before the next case looks for an open
        // RewardPopup.
        RunFor(1);
    }
}

// Forty grants of 1 to 3 cards should show both 1 and 2 and no 3. With even odds, missing one of
// the two would happen about once in 2^39 runs, and the fixed seed makes the outcome repeatable
// anyway.
TEST_F(ProcessRewardTest, AmountsAreDrawnBelowTheUpperBound) {
    Begin();
    std::set<uint32_t> seen;
    for (int i = 0; i < 40; ++i) {
        const uint32_t before = stateManager.Girl(101)->DuplicatesCount;
        rewards->ProcessReward(MakeReward(Data::ObjectType::Girl, 101, 1, 3), [] {}, false);
        seen.insert(stateManager.Girl(101)->DuplicatesCount - before);
    }
    EXPECT_EQ(seen, (std::set<uint32_t>{1, 2}));
}

TEST_F(ProcessRewardTest, ASilentRewardCompletesAtOnceWithoutAPopup) {
    Begin();
    Data::Reward reward = MakeReward(Data::ObjectType::Martini, 0, 5, 5);
    // This flag makes the difference from the martini case in the table above: with it set,
    // passing true as the last argument opens no popup and the callback runs inside the call. The
    // balance still moves, from 100 to 105.
    reward.showRewardPopup = true;
    int completions = 0;
    rewards->ProcessReward(reward, [&] { ++completions; }, true);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(popupManager->FindOpen<UI::RewardPopup>(), nullptr);
    EXPECT_EQ(Game().martinis, 105U);
}

// The count of a time-based reward becomes that many saved entries instead of one entry with an
// amount.
TEST_F(ProcessRewardTest, BoostersAreKeptOncePerAmountAndEachIsLogged) {
    Begin();
    Game().StoreState.emplace();
    Data::Reward booster = MakeReward(Data::ObjectType::Booster, 0, 3, 3);
    booster.value = 2;
    booster.time = 600;
    rewards->ProcessReward(booster, [] {}, false);
    Data::Reward skip = MakeReward(Data::ObjectType::SkipTime, 0, 2, 2);
    skip.time = 3600;
    rewards->ProcessReward(skip, [] {}, false);
    ASSERT_TRUE(Game().StoreState->SavedRewards);
    // Three boosters plus two time skips. The get_booster records number three, so the skips are
    // saved without a record of that name.
    EXPECT_EQ(Game().StoreState->SavedRewards->size(), 5U);
    const auto records = Records("get_booster");
    ASSERT_EQ(records.size(), 3U);
    EXPECT_EQ(records[0]["data"]["duration"], 600);
    EXPECT_EQ(records[0]["data"]["booster_value"], 2);
    EXPECT_EQ(records[0]["data"]["for_save"], true);
}

TEST_F(ProcessRewardTest, AChestRewardOpensTheSafeAndCompletesOnlyThen) {
    Begin();
    // One counter runs through all three chests: 1 after the direct safe, still 1 while the popup
    // of 402 stays unclaimed, and 2 after the unknown id.
    int completions = 0;
    // 404 opens directly: two rewards granted, no popup of its own.
    rewards->ProcessReward(MakeReward(Data::ObjectType::Chest, 404, 1, 1), [&] { ++completions; }, true);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(popupManager->FindOpen<UI::RewardPopup>(), nullptr);
    EXPECT_EQ(Records("get_gacha").size(), 2U);

    // 402 opens through the safe popup: completion waits for its claim.
    rewards->ProcessReward(MakeReward(Data::ObjectType::Chest, 402, 1, 1), [&] { ++completions; }, true);
    EXPECT_EQ(completions, 1);
    ASSERT_NE(popupManager->FindOpen<UI::OpenSafePopup>(), nullptr);

    // An unknown chest grants nothing and completes like any reward.
    rewards->ProcessReward(MakeReward(Data::ObjectType::Chest, 999, 1, 1), [&] { ++completions; }, false);
    EXPECT_EQ(completions, 2);
}

class ProcessChestTest : public RewardsFixture {};

// Covers payment, drawing and logging of a safe without a window. The groups ask for 2, 1 and 0
// draws, so three grants are expected, and all of them finish before ProcessChest returns.
TEST_F(ProcessChestTest, ADirectSafeAppliesEveryDrawWithOneMetaThenCompletes) {
    Begin();
    const Data::Chest chest = MakeChest(
        77, false,
        {{2, {Pick(Data::ObjectType::Martini, 0, 5, 5), Pick(Data::ObjectType::HardCurrency, 0, 1, 1)}},
         {1, {Pick(Data::ObjectType::Girl, 101, 1, 1)}},
         {0, {Pick(Data::ObjectType::Girl, 102, 1, 1)}}});
    int completions = 0;
    rewards->ProcessChest(chest, 10, [&] { ++completions; }, false, nullptr, false, "", false);
    EXPECT_EQ(completions, 1);
    // 100 less the price of 10 leaves 90, so the bound of 91 needs at least one of the first
    // group's two draws to be the hard currency.
    EXPECT_GE(Game().hardCurrency, 91);  // 10 paid, then one to two drawn
    const auto gacha = Records("get_gacha");
    ASSERT_EQ(gacha.size(), 3U);
    // Collecting the keys in a set shows that the draws share one: three records must shrink to a
    // single entry.
    std::set<std::string> keys;
    for (const auto& record : gacha) {
        EXPECT_EQ(record["data"]["gacha_id"], 77);
        EXPECT_EQ(record["data"]["s_hard"], 10);
        keys.insert(record["data"]["gacha_key"].get<std::string>());
    }
    EXPECT_EQ(keys.size(), 1U);
    EXPECT_EQ(keys.begin()->size(), 36U);
    const auto spent = Records("spend_hard");
    ASSERT_EQ(spent.size(), 1U);
    // The payment carries the same key as the grants, which is what ties a spend record to the
    // rewards it bought.
    EXPECT_EQ(spent[0]["data"]["spend_key"], *keys.begin());
    EXPECT_EQ(spent[0]["data"]["rewardName"], "gacha");
    EXPECT_EQ(spent[0]["data"]["source"], "store");
    // Records keep the order of the groups, so the two draws of the first group take places 0 and
    // 1 and the girl is at 2.
    EXPECT_EQ(gacha[2]["data"]["reward_name"], "girl");
    EXPECT_EQ(stateManager.Girl(102)->DuplicatesCount, 0U);  // a group of no draws
}

// Sets the currencies side by side: a safe that can be paid, one short of martinis and one short
// of hard currency. The last two must change neither balance nor records.
TEST_F(ProcessChestTest, TheSilverSafeIsPaidInSoftCurrencyAndShortfallsStopSilentlyOrOpenTheShop) {
    Begin();
    const Data::Chest silver = MakeChest(402, false, {{1, {Pick(Data::ObjectType::HardCurrency, 0, 1, 1)}}});
    int completions = 0;
    // The caller's key is passed on to the spend record. The price of 30 comes off the martinis,
    // 100 to 70, and the hard currency field of the gacha record stays 0.
    rewards->ProcessChest(silver, 30, [&] { ++completions; }, false, nullptr, false, "key-1", false);
    EXPECT_EQ(Game().martinis, 70U);
    const auto soft = Records("spend_novice_premium_soft");
    ASSERT_EQ(soft.size(), 1U);
    EXPECT_EQ(soft[0]["data"]["spend_key"], "key-1");
    EXPECT_EQ(soft[0]["data"]["s_novice_event_premium_soft"], 30);
    const auto gacha = Records("get_gacha");
    ASSERT_EQ(gacha.size(), 1U);
    EXPECT_EQ(gacha[0]["data"]["s_hard"], 0);
    EXPECT_EQ(gacha[0]["data"]["s_novice_event_premium_soft"], 30);

    // 500 is more than the 70 martinis left, so the safe stops without a callback and without the
    // shop. The golden one below is short of hard currency, 500 against 100, and accounts for the
    // single shopOpened.
    rewards->ProcessChest(silver, 500, [&] { ++completions; }, false, nullptr, false, "", false);
    const Data::Chest gold = MakeChest(403, false, {{1, {Pick(Data::ObjectType::Martini, 0, 1, 1)}}});
    rewards->ProcessChest(gold, 500, [&] { ++completions; }, false, nullptr, false, "", false);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(shopOpened, 1);
    EXPECT_EQ(Game().martinis, 70U);
    EXPECT_EQ(Records("get_gacha").size(), 1U);
}

TEST_F(ProcessChestTest, TheFreeSafeOpensOnlyAfterAWatchedAdvert) {
    Begin();
    Game().StoreState.emplace();
    const Data::Chest free = *content->Chest(401);
    int completions = 0;
    // The advert service reports false here, so the first attempt ends before the safe opens and
    // the opening date keeps its default value.
    advertWatched = false;
    rewards->ProcessChest(free, 0, [&] { ++completions; }, true, nullptr, false, "", false);
    EXPECT_EQ(popupManager->FindOpen<UI::OpenSafePopup>(), nullptr);
    EXPECT_EQ(Game().StoreState->FreeChestOpenedDate, Data::DateTime{});

    advertWatched = true;
    clock->Advance(30);
    rewards->ProcessChest(free, 0, [&] { ++completions; }, true, nullptr, false, "", false);
    ASSERT_EQ(placements.size(), 2U);
    EXPECT_EQ(placements[0], "openSafe");
    // The date is read before the first call to Records, because that call runs frames.
    EXPECT_EQ(Game().StoreState->FreeChestOpenedDate, Data::DateTime::Now());
    auto* popup = popupManager->FindOpen<UI::OpenSafePopup>();
    ASSERT_NE(popup, nullptr);
    // Both attempts log a start, but the abandoned advert logs no finish.
    EXPECT_EQ(Records("ad_start").size(), 2U);
    EXPECT_EQ(Records("ad_finish").size(), 1U);
    // The safe is open and its popup unclaimed, so the callback has not run yet.
    EXPECT_EQ(completions, 0);
}

TEST_F(ProcessChestTest, SingleRewardWindowsStackOnePopupPerDrawShowingTheCardGranted) {
    Begin();
    Data::GameState& game = Game();
    // Leaves 101 as the one owned girl: a card counts as owned through its level or its
    // duplicates, and the loop clears both for the others. Any draw among existing girls must then
    // land on 101.
    for (auto& girl : game.girls) {
        girl.Level = girl.GirlId == 101 ? 1 : 0;
        girl.DuplicatesCount = 0;
    }
    const uint32_t before = stateManager.Girl(101)->DuplicatesCount;
    Data::ChestReward any = Pick(Data::ObjectType::Girl, 0, 1, 1);
    any.AnyExisting = true;
    const Data::Chest chest = MakeChest(78, false, {{2, {any}}});
    // The sixth argument asks for a window per reward, although the chest itself has
    // ShowRewardsWindow off. The callback is empty, which this path accepts.
    rewards->ProcessChest(chest, 0, {}, false, nullptr, true, "", false);
    const auto open = popupManager->popups();
    ASSERT_EQ(open.size(), 2U);
    for (UI::BasePopupView* popup : open) {
        auto* reward = dynamic_cast<UI::RewardPopup*>(popup);
        ASSERT_NE(reward, nullptr);
        ASSERT_NE(reward->card(), nullptr);
    }
    // Both draws resolve to the same girl and each adds one card; they are not merged into one
    // popup.
    EXPECT_EQ(stateManager.Girl(101)->DuplicatesCount, before + 2);
}

class ProcessChestRewardTest : public RewardsFixture {};

// Calls the single-grant step that turns an open pick into a definite card. The returned copy has
// the chosen id in place of 0, so a caller can show what was granted.
TEST_F(ProcessChestRewardTest, AnyExistingCardsComeFromTheOwnedOnesAndTheCopyNamesThem) {
    Begin();
    Game().GetGirlById(102)->DuplicatesCount = 1;   // Rare, owned
    Game().GetGirlById(101)->DuplicatesCount = 1;   // Common, owned
    for (auto& card : Game().trends) card.Level = card.trendId == 202 ? 1 : 0;
    Data::ChestReward rareGirl = Pick(Data::ObjectType::Girl, 0, 1, 1);
    rareGirl.AnyExisting = true;
    // Both girls are owned, so the rarity filter decides: 101 is Common and drops out, leaving
    // 102.
    rareGirl.GirlRareness = Data::Rareness::Rare;
    Data::ChestReward anyTrend = Pick(Data::ObjectType::Trend, 0, 1, 1);
    anyTrend.AnyExisting = true;
    // The second argument is the amount granted, whatever the pick's own bounds say: 102 goes from
    // 1 to 4 although MinCount and MaxCount are 1.
    const Data::ChestReward girl = rewards->ProcessChestReward(rareGirl, 3, {}, nullptr);
    const Data::ChestReward trend = rewards->ProcessChestReward(anyTrend, 2, {}, nullptr);
    EXPECT_EQ(girl.ObjectId, 102);
    EXPECT_EQ(stateManager.Girl(102)->DuplicatesCount, 4U);
    EXPECT_EQ(trend.ObjectId, 202);
    EXPECT_EQ(stateManager.Trend(202)->DuplicatesCount, 2U);
    const auto gacha = Records("get_gacha");
    ASSERT_EQ(gacha.size(), 2U);
    EXPECT_EQ(gacha[0]["data"]["reward_id"], 102);
    // Trend cards are logged under the name "studio".
    EXPECT_EQ(gacha[1]["data"]["reward_name"], "studio");
    EXPECT_EQ(gacha[1]["data"]["quantity"], 2);
}

TEST_F(ProcessChestRewardTest, DollarsWithoutIncomeFallBackToTheFirstCommonTrendAndNoCardKindsStillSave) {
    Begin();
    const Data::BigInt before = stateManager.Currency();
    (void)rewards->ProcessChestReward(Pick(Data::ObjectType::Dollars, 0, 1, 1), 10, {}, nullptr);
    // No trend earns yet: the first season trend (Common) gives its base income per count.
    const Data::BigInt base = content->Trend(content->Season()->trends.front().trendId)->RareTrendSettings.front().BaseIncome;
    // The count multiplies the base income, so 10 gives ten times the BaseIncome of the first
    // settings entry.
    EXPECT_EQ(stateManager.Currency() - before, base * 10);

    const int saved = saves;
    const Data::ChestReward slots = rewards->ProcessChestReward(Pick(Data::ObjectType::PhotoSlots, 0, 1, 1), 2, {}, nullptr);
    EXPECT_EQ(slots.ObjectType, Data::ObjectType::PhotoSlots);
    // Photo slots touch no card, yet the grant still asks for exactly one save. They add no gacha
    // record, which is why the one found below is the dollars.
    EXPECT_EQ(saves, saved + 1);
    const auto gacha = Records("get_gacha");
    ASSERT_EQ(gacha.size(), 1U);
    EXPECT_EQ(gacha[0]["data"]["reward_name"], "dollars");
}

TEST_F(ProcessChestRewardTest, ARareFirstTrendLeavesDollarsAtZeroYetLogged) {
    // Making the first season trend Rare removes the Common one the fallback looks for, so the
    // amount comes to zero while the record is still sent.
    Begin([](Data::ContentFiles& files) { files.seasons.front().trends.front().SeasonRareness = Data::Rareness::Rare; });
    const Data::BigInt before = stateManager.Currency();
    (void)rewards->ProcessChestReward(Pick(Data::ObjectType::Dollars, 0, 1, 1), 10, {}, nullptr);
    EXPECT_EQ(stateManager.Currency(), before);
    EXPECT_EQ(Records("get_gacha").size(), 1U);
}

// With isFromChat set, grants are also collected in context._rewardsFromChat as pairs of pick and
// count, in the order given. Of the three kinds tried, the booster is left out, hence two entries.
TEST_F(ProcessChestRewardTest, ChatSafesKeepWhatTheyGaveForTheHomeScreen) {
    Begin();
    Network::GachaMeta meta;
    meta.isFromChat = true;
    (void)rewards->ProcessChestReward(Pick(Data::ObjectType::Martini, 0, 1, 1), 4, meta, nullptr);
    (void)rewards->ProcessChestReward(Pick(Data::ObjectType::Energy, 0, 1, 1), 3, meta, nullptr);
    (void)rewards->ProcessChestReward(Pick(Data::ObjectType::Booster, 0, 1, 1), 3, meta, nullptr);
    ASSERT_EQ(context._rewardsFromChat.size(), 2U);
    EXPECT_EQ(context._rewardsFromChat[0].second, 4);
    EXPECT_EQ(context._rewardsFromChat[1].first.ObjectType, Data::ObjectType::Energy);
}

TEST_F(ProcessChestRewardTest, RewardsFlyFromTheirViewAndDollarsOverTheChatRaiseTheTopBar) {
    Begin();
    AddPresenter();
    Engine::Node& from = Box(*canvas).AddChild("From").Center({100, 100}).node();
    Engine::Node& topBar = Box(*canvas).AddChild("TopBar").Top(200).node();
    auto& bar = topBar.AddComponent<Engine::Canvas>();
    bar.overrideSorting = true;
    // Starts at the normal order so that the raise and the later return can both be told apart.
    bar.sortingOrder = Game::Rewards::kTopBarOrder;
    context.topBar = &topBar;
    // Populate has already run, so the count before the grants is the baseline and each of the two
    // adds one flying view.
    const size_t flying = presenter->usedCount();
    (void)rewards->ProcessChestReward(Pick(Data::ObjectType::Martini, 0, 1, 1), 4, {}, &from);
    (void)rewards->ProcessChestReward(Pick(Data::ObjectType::Girl, 101, 1, 1), 1, {}, &from);
    EXPECT_EQ(presenter->usedCount(), flying + 2);

    // The raise depends on the chat being the current screen. It is visible as soon as the grant
    // returns and is undone within the 2.1 seconds run below.
    context._actualScreen = Game::MainScreenType::Chat;
    (void)rewards->ProcessChestReward(Pick(Data::ObjectType::Dollars, 0, 1, 1), 1, {}, &from);
    EXPECT_EQ(bar.sortingOrder, Game::Rewards::kTopBarOverChat);
    RunFor(2.1);
    EXPECT_EQ(bar.sortingOrder, Game::Rewards::kTopBarOrder);
}

// Each block installs a fresh source with seed 7 and drops it at the closing brace, so both
// shuffles start from the same point in the sequence. One source for both would continue where the
// first shuffle stopped.
TEST(ShuffleTest, FisherYatesOverTheInstalledRandomIsRepeatableForOneSeed) {
    std::vector<int> first{1, 2, 3, 4, 5, 6, 7, 8};
    std::vector<int> second = first;
    {
        Engine::ScopedRandom seeded(7);
        Game::GameManager::Shuffle(first);
    }
    {
        Engine::ScopedRandom seeded(7);
        Game::GameManager::Shuffle(second);
    }
    EXPECT_EQ(first, second);
    // This form of is_permutation reads as many elements from the second range as the first has,
    // so the literal must keep the same eight entries.
    EXPECT_TRUE(std::is_permutation(first.begin(), first.end(), std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}.begin()));
    // The sizes with nothing to swap: one element stays where it is and an empty vector is
    // accepted.
    std::vector<int> one{9};
    std::vector<int> none;
    Game::GameManager::Shuffle(one);
    Game::GameManager::Shuffle(none);
    EXPECT_EQ(one, std::vector<int>{9});
}

}  // namespace
}  // namespace RewardsTest
