// The shop's operations: packs, special offers, martini packs, boosters, time skips, time away and the
// missing-objects purchase, with their grants, records, popups and the short-of-hard-currency path.
#include <gtest/gtest.h>

#include <limits>

#include "StoreFixture.h"
#include "model/content/Reward.h"

namespace {

using namespace StoreTest;
using Data::BigInt;
using Data::ObjectType;
using UI::PopupType;

// Plays the shop service as the screens would: a test calls an operation, takes the popup record
// it presented and runs the callbacks in it. Purchases for real money need Pump before their grant
// shows, while those for hard currency finish within the call, and adverts end when the test calls
// host.advert. Results are read from the game state, the host's journal and the analytics records.
// Saved builds a stored reward, with its time in seconds, for the tests where a booster or time
// skip already owned is used up before anything is charged.
Data::Reward Saved(ObjectType type, int value, int time) {
    Data::Reward reward;
    reward.type = type;
    reward.value = value;
    reward.time = time;
    return reward;
}

TEST_F(StoreFixture, HardPackGrantsSavesRecordsThenShowsItsRewardAndKeepsThePacksOpen) {
    store->DisplayBuyHardsPopup();
    ASSERT_EQ(popups.Types(), (std::vector<PopupType>{PopupType::BuyHards}));
    auto& packs = popups.Last().As<UI::BuyHardsPopupInitialisingData>();
    EXPECT_EQ(packs.playerId, 4711);
    EXPECT_EQ(packs.StoreSettings.HardOffers.size(), 2u);
    // Starts above zero to show that the pack adds to the balance: 5 + 1000 = 1005.
    state.hardCurrency = 5;
    packs.OnBuy(packs.StoreSettings.HardOffers[1]);
    Pump();
    EXPECT_EQ(state.hardCurrency, 1005);
    // The grant is saved before its popup appears, so closing the game at the popup cannot lose a
    // paid pack.
    EXPECT_EQ(host.Take(), (std::vector<std::string>{"update", "save true", "popup Hard 0 x1000"}));
    const auto rewards = RecordsNamed("get_reward");
    ASSERT_EQ(rewards.size(), 1u);
    EXPECT_EQ(rewards[0].data["source"], "offer");
    EXPECT_EQ(rewards[0].data["quantity"], 1000);
    EXPECT_EQ(popups.dismissed, 0) << "the packs popup stays open";
}

TEST_F(StoreFixture, PacksDuringASaleAreTheSalesAlsoInAnEvent) {
    // Sale and event are active together; the popup must take its packs from the base store and
    // still find the sale's own.
    state.StoreState->SaleOfferId = 41;
    EnterEvent();
    store->DisplayBuyHardsPopup();
    const auto& record = popups.Last().As<UI::BuyHardsPopupInitialisingData>();
    EXPECT_EQ(record.StoreSettings.HardOffers.size(), 2u) << "the base store, never the event's";
    EXPECT_EQ(record.StoreSettings.SaleOffers.front().HardOffers.front().ProductId, "hard.sale");
}

TEST_F(StoreFixture, AFailedPackPurchaseGrantsNothing) {
    sdk.QueueAnswers({Engine::InAppStoreSdk::Answer::Fail});
    store->BuyHardOffer(content->StoreSettings().HardOffers[0]);
    Pump();
    EXPECT_EQ(state.hardCurrency, 0);
    // Not even an update or a save: a failed purchase leaves no trace on the host.
    EXPECT_TRUE(host.Take().empty());
}

TEST_F(StoreFixture, HugeAmountsAreGrantedInFullAndSaturatedInRecords) {
    // The product id must be one the store has registered; only the amount is made up, at the
    // largest 64-bit value.
    Data::HardOffer pack{"hard.small", "", "0.99", 0, std::numeric_limits<uint64_t>::max(), 0, ""};
    store->BuyHardOffer(pack);
    Pump();
    EXPECT_EQ(state.hardCurrency, BigInt(std::numeric_limits<uint64_t>::max()));
    const auto rewards = RecordsNamed("get_reward");
    ASSERT_EQ(rewards.size(), 1u);
    // Records and the popup stop at the 32-bit maximum, 2147483647, instead of wrapping round,
    // while the balance above keeps the full amount.
    EXPECT_EQ(rewards[0].data["quantity"], std::numeric_limits<int32_t>::max());
    EXPECT_EQ(host.Take().back(), fmt::format("popup Hard 0 x{}", std::numeric_limits<int32_t>::max()));
}

TEST_F(StoreFixture, SpecialOfferGrantsEverythingSavesThenRecordsOneKeyAndStacksPopups) {
    // A copy, so the product, cost and rewards can be changed without touching the game's own
    // offer.
    Data::SpecialOffer offer = game.specialOffers.front();
    offer.ProductId = "hard.small";
    offer.BaseCost = "4.99";
    offer.Rewards = {Item(ObjectType::HardCurrency, 0, 500), Item(ObjectType::Martini, 0, 100),
                     Item(ObjectType::Girl, 2, 1), Item(ObjectType::Chest, 403, 1),
                     Item(ObjectType::Energy, 0, 4)};
    int removed = 0;
    store->OpenOffer(offer, [&] { ++removed; });
    Pump();
    EXPECT_EQ(state.hardCurrency, 500);
    EXPECT_EQ(state.martinis, 100u);
    const Data::BaseGirlState* girl = stateManager.Girl(2);
    ASSERT_NE(girl, nullptr);
    EXPECT_EQ(girl->Level, 0u) << "a card, not a level";
    EXPECT_EQ(girl->DuplicatesCount, 1u);
    EXPECT_TRUE(Managers::Contains(state.boughtOffers, offer.Id));
    EXPECT_EQ(removed, 1);
    // The quest counter and the save come before the first popup, and the popups follow the order
    // of the rewards. The chest gives two entries, its opening and its card, and the trend update
    // closes the list.
    EXPECT_EQ(host.Take(), (std::vector<std::string>{"quest cards +1", "save true", "popup Hard 0 x500",
                                                     "popup Martini 0 x100", "popup Girl 2 x1",
                                                     "chest 403 price=0 free=false", "popup Chest 403 x1",
                                                     "popup Energy 0 x4", "update"}));
    const auto rewards = RecordsNamed("get_reward");
    ASSERT_EQ(rewards.size(), 4u) << "energy sends no record";
    for (const auto& record : rewards) {
        EXPECT_EQ(record.data["source"], "special_offer");
        // All records share one key, which ties the separate rewards back to a single purchase.
        EXPECT_EQ(record.data["reward_key"], rewards[0].data["reward_key"]);
    }
    EXPECT_EQ(RecordsNamed("pay_start").size(), 1u);
}

TEST_F(StoreFixture, MartiniPackIsChargedGrantedAndRecordedOrOpensThePacksWhenShort) {
    const Data::MartiniOffer offer = content->StoreSettings().MartinisOffer[0];
    // One short of the price of 20: nothing may be charged or granted, and the packs popup opens
    // instead.
    state.hardCurrency = 19;
    store->BuyMartini(offer);
    EXPECT_EQ(popups.Types(), (std::vector<PopupType>{PopupType::BuyHards}));
    EXPECT_EQ(state.hardCurrency, 19);
    EXPECT_EQ(state.martinis, 0u);

    state.hardCurrency = 25;
    store->BuyMartini(offer);
    // 25 − 20 = 5.
    EXPECT_EQ(state.hardCurrency, 5);
    EXPECT_EQ(state.martinis, 200u);
    // Unlike a pack bought with real money, this one asks for no save.
    EXPECT_EQ(host.Take(), (std::vector<std::string>{"update", "popup Martini 0 x200"}));
    // Counted over both attempts, so a single record of each kind also shows that the refused one
    // sent none.
    EXPECT_EQ(RecordsNamed("spend_hard").size(), 1u);
    EXPECT_EQ(RecordsNamed("buy_currency").size(), 1u);
}

TEST_F(StoreFixture, StoreBoosterUsesASavedOneFirstThenHardCurrencyAndStacksAndExpires) {
    const Data::MultiplyIncomeOffer triple = content->StoreSettings().MultiplyIncomeOffers[0];  // x3, 1 h, 30
    // Matches the offer in both multiplier and time, x3 for 3600 s.
    state.StoreState->SavedRewards = std::vector<Data::Reward>{Saved(ObjectType::Booster, 3, 3600)};
    state.hardCurrency = 0;
    store->BuyMultiplyOffer(triple);
    EXPECT_EQ(stateManager.BoostMoneyMultiplyer(), 3) << "the saved booster costs nothing";
    EXPECT_TRUE(state.StoreState->SavedRewards->empty());
    EXPECT_TRUE(popups.shown.empty());

    // The saved booster is used up and the balance is 0, so the same call now ends at the packs.
    store->BuyMultiplyOffer(triple);
    EXPECT_EQ(popups.Types(), (std::vector<PopupType>{PopupType::BuyHards})) << "short of hard currency";

    state.hardCurrency = 100;
    store->BuyMultiplyOffer(triple);
    EXPECT_EQ(state.hardCurrency, 70);
    EXPECT_EQ(stateManager.BoostMoneyMultiplyer(), 3) << "the same multiplier stacks in time";
    ASSERT_TRUE(stateManager.BoostTimeout());
    // 3600 s from the saved booster plus 3600 s from the paid one; the tolerance of 1 s covers
    // rounding.
    EXPECT_NEAR(std::chrono::duration<double>(*stateManager.BoostTimeout()).count(), 7200, 1);
    // Both boosters were used, but only the paid one counts as newly got.
    EXPECT_EQ(RecordsNamed("get_booster").size(), 1u);
    EXPECT_EQ(RecordsNamed("use_booster").size(), 2u);

    // 7199 s leaves one second of the 7200; two more pass the end.
    clock->Advance(7199);
    EXPECT_TRUE(stateManager.BoostTimeout());
    clock->Advance(2);
    EXPECT_FALSE(stateManager.BoostTimeout()) << "ended; the game tick removes it";
}

TEST_F(StoreFixture, FreeBoosterNeedsAWatchedAdvertUnlessOneIsSaved) {
    int closed = 0;
    store->BuyFreeBooster([&] { ++closed; });
    EXPECT_EQ(host.Take(), (std::vector<std::string>{"advert Boost"}));
    // An advert that was not watched gives no booster, and the close callback must not run, so the
    // player can try again.
    host.advert(false);
    EXPECT_EQ(stateManager.BoostMoneyMultiplyer(), 1);
    EXPECT_EQ(closed, 0);
    EXPECT_TRUE(RecordsNamed("get_booster").empty());

    store->BuyFreeBooster([&] { ++closed; });
    host.advert(true);
    EXPECT_EQ(stateManager.BoostMoneyMultiplyer(), 2);
    EXPECT_EQ(closed, 1);
    // Both adverts started, and only the watched one finished.
    EXPECT_EQ(RecordsNamed("ad_start").size(), 2u);
    EXPECT_EQ(RecordsNamed("ad_finish").size(), 1u);
    EXPECT_EQ(RecordsNamed("get_booster").size(), 1u);

    state.StoreState->SavedRewards = std::vector<Data::Reward>{Saved(ObjectType::Booster, 2, 14400)};
    // Drops the entry of the second advert; otherwise the check for an empty journal below would
    // fail because of it.
    host.Take();
    store->BuyFreeBooster([&] { ++closed; });
    EXPECT_TRUE(host.Take().empty()) << "no advert for a saved booster";
    EXPECT_EQ(closed, 2);
    EXPECT_TRUE(state.StoreState->SavedRewards->empty());
}

TEST_F(StoreFixture, BoostersPopupBindsItsActionsAndTheSavedBoosterClosesIt) {
    store->OpenBuyBoostersPopup();
    ASSERT_EQ(popups.Types(), (std::vector<PopupType>{PopupType::BuyBooster}));
    auto record = popups.Last().As<UI::BuyMultiplyIncomePopupData>();
    // Short of the 60 the second offer costs, so OnPaid leads to the packs and the boosters popup
    // stays where it is.
    state.hardCurrency = 10;
    record.OnPaid(content->StoreSettings().MultiplyIncomeOffers[1]);
    EXPECT_EQ(popups.Types().back(), PopupType::BuyHards);
    EXPECT_EQ(popups.dismissed, 0);
    state.StoreState->SavedRewards = std::vector<Data::Reward>{Saved(ObjectType::Booster, 2, 14400)};
    // With a saved booster the free action needs no advert and closes the popup at once.
    record.OnFree();
    EXPECT_EQ(popups.dismissed, 1);
}

TEST_F(StoreFixture, TimeSkipPaysTheIncomeOfTheSpanAndTheEnergyThatFits) {
    state.hardCurrency = 50;
    host.incomePerSecond = 2.5;
    store->SkipSeconds("skip_4_hours", 14400, 35, false);
    ASSERT_EQ(popups.Types(), (std::vector<PopupType>{PopupType::SkipTime}));
    auto record = popups.Last().As<UI::SkipTimePopupInitialisingData>();
    // 2.5 per second × 14400 s = 36000.
    EXPECT_EQ(record.WillGetDollars, 36000);
    EXPECT_EQ(record.EnergyRecover, 7) << "24 regenerate, 7 fit under the maximum";
    EXPECT_FALSE(record.IsSaved);
    // The season may already hold dollars, so the payout is measured as a difference.
    const BigInt before = stateManager.Season().dollars;
    host.incomePerSecond = 1000;  // the amounts were fixed when the confirmation opened
    record.OnSkip();
    EXPECT_EQ(popups.dismissed, 1);
    // 50 − 35 = 15.
    EXPECT_EQ(state.hardCurrency, 15);
    EXPECT_EQ(stateManager.Season().dollars - before, 36000);
    EXPECT_EQ(host.Take(), (std::vector<std::string>{"messenger skip 14400"}));
    EXPECT_EQ(RecordsNamed("spend_hard").size(), 1u);
    const auto rewinds = RecordsNamed("rewind");
    ASSERT_EQ(rewinds.size(), 1u);
    // The record gives the span in minutes: 14400 / 60 = 240.
    EXPECT_EQ(rewinds[0].data["time"], 240);
    EXPECT_EQ(rewinds[0].data["s_hard"], 35);
}

TEST_F(StoreFixture, TimeSkipShortOfHardCurrencyOpensThePacksUnlessSavedOrForAnAdvert) {
    state.hardCurrency = 0;
    // Without the 180 the confirmation is not shown at all; the packs take its place.
    store->SkipSeconds("skip_1_day", 86400, 180, false);
    EXPECT_EQ(popups.Types(), (std::vector<PopupType>{PopupType::BuyHards}));

    // The saved skip matches by its span of 86400 s, so the same call now opens the confirmation
    // with an empty balance.
    state.StoreState->SavedRewards = std::vector<Data::Reward>{Saved(ObjectType::SkipTime, 0, 86400)};
    store->SkipSeconds("skip_1_day", 86400, 180, false);
    auto saved = popups.Last().As<UI::SkipTimePopupInitialisingData>();
    EXPECT_TRUE(saved.IsSaved);
    saved.OnSkip();
    EXPECT_EQ(state.hardCurrency, 0);
    EXPECT_TRUE(state.StoreState->SavedRewards->empty());
    EXPECT_TRUE(RecordsNamed("spend_hard").empty());
    // A single record, from the saved skip, with 0 spent; the refused attempt sent none.
    ASSERT_EQ(RecordsNamed("rewind").size(), 1u);
    EXPECT_EQ(RecordsNamed("rewind")[0].data["s_hard"], 0);
}

TEST_F(StoreFixture, AdvertSkipStartsItsCooldownOnlyWhenWatched) {
    state.hardCurrency = 0;
    host.energy = 10;  // full: no energy card, the messenger still skips
    // The last argument asks for an advert instead of the price, so the confirmation opens even
    // though the balance is 0.
    store->SkipSeconds("skip_1_hour", 3600, 10, true);
    auto record = popups.Last().As<UI::SkipTimePopupInitialisingData>();
    EXPECT_EQ(record.EnergyRecover, 0);
    const Data::DateTime before = state.StoreState->SkipForAdsDate;
    record.OnSkip();
    EXPECT_EQ(host.Take(), (std::vector<std::string>{"advert FreeTimeSkip"}));
    // Unwatched: the cooldown date stays as it was and the popup stays open, so the same record
    // can be used again below.
    host.advert(false);
    EXPECT_EQ(state.StoreState->SkipForAdsDate, before);
    EXPECT_EQ(popups.dismissed, 0);
    record.OnSkip();
    // Removes the advert entry so that the later check sees only what watching it caused.
    host.Take();
    host.advert(true);
    EXPECT_NE(state.StoreState->SkipForAdsDate, before);
    EXPECT_EQ(host.Take(), (std::vector<std::string>{"messenger skip 3600"}));
    EXPECT_EQ(RecordsNamed("ad_finish").size(), 1u);
}

TEST_F(StoreFixture, SkipWithoutIncomePaysNothing) {
    host.incomePerSecond = 0;
    EXPECT_EQ(store->SkipDollars(3600), 0);
    // NaN compares false with everything, so a test for zero or less alone would let it through to
    // the payout.
    host.incomePerSecond = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(store->SkipDollars(3600), 0);
}

TEST_F(StoreFixture, EarnMoneyPopupCarriesItsRecord) {
    int doubled = 0;
    const Data::DateTime away = Data::DateTime::Now().AddSeconds(-7200);
    // The empty argument leaves one callback unset; only the doubling one is given and checked.
    store->ShowEarnMoneyPopup(PopupType::EarnedMoney, away, 1234, 5, {}, [&] { ++doubled; });
    const auto& record = popups.Last().As<UI::EarnMoneyPopupInitialisingData>();
    EXPECT_EQ(popups.Last().type, PopupType::EarnedMoney);
    EXPECT_EQ(record.EarnedMoney, 1234);
    EXPECT_EQ(record.EnergyRecovered, 5);
    record.OnDouble();
    EXPECT_EQ(doubled, 1);
}

TEST_F(StoreFixture, OpenStoreWithASectionWaitsForTheUnlockedShopAndTheShopTabAlwaysOpens) {
    state.isStoreLocked = true;
    store->OpenStore(UI::StoreSectionType::Hard);
    EXPECT_TRUE(popups.shown.empty());
    state.isStoreLocked = false;
    store->OpenStore(UI::StoreSectionType::Hard);
    ASSERT_EQ(popups.Types(), (std::vector<PopupType>{PopupType::Shop}));
    EXPECT_EQ(popups.Last().As<UI::StorePopupInitialisingData>().ScrollTo, UI::StoreSectionType::Hard);
    // Opening at a section plays no effect, while the plain call further down does.
    EXPECT_EQ(host.Take(), (std::vector<std::string>{"enter store effect=false", "shop tab"}));
    // The host now reports the store screen, so a call with a section returns without a second
    // popup.
    store->OpenStore(UI::StoreSectionType::Martini);
    EXPECT_EQ(popups.shown.size(), 1u) << "already the shop";
    // Without a section the shop opens again even from its own screen.
    store->OpenStore();
    EXPECT_EQ(popups.shown.size(), 2u);
    EXPECT_EQ(host.Take(), (std::vector<std::string>{"enter store effect=true", "shop tab"}));
}

TEST_F(StoreFixture, StoreDataIsTheEventsInAnEvent) {
    EnterEvent();
    const UI::StorePopupInitialisingData data = store->StoreData();
    // The base store has two martini packs and the event's has one, so the count shows whose
    // settings were used.
    EXPECT_EQ(data.StoreSettings.MartinisOffer.size(), 1u);
    EXPECT_EQ(data.CurrentSeason.trends.size(), 2u);
    EXPECT_EQ(data.playerId, 4711);
    EXPECT_EQ(data.ScrollTo, UI::StoreSectionType::None);
}

}  // namespace
