// Offer buys and grants: the order of grants, records and stacked reward popups, and the capture at buy.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "OffersFixture.h"
#include "store/OfferGrants.h"
#include "store/OffersBar.h"
#include "store/OffersManager.h"

namespace {

using namespace OffersTest;
using Managers::GirlOfferType;

// One journal stands in for all the collaborators that the grants service calls (popups, store,
// adverts, passes, saves), so their calls land in one list of strings. That makes the order
// between different collaborators testable: each test acts, then compares the whole list from
// Take().
class OfferGrantsTest : public OffersFixture {
protected:
    OfferGrantsTest() { Start(); }

    // The service is built at the first call and then kept, so purchases made through several
    // calls belong to one instance. Resetting the pointer destroys it, which the last test uses on
    // purpose.
    Managers::OfferGrants& Grants() {
        if (!grants) {
            grants = std::make_unique<Managers::OfferGrants>(Managers::OfferGrants::Services{
                stateManager, *content, &network, journal, journal, journal, &journal, journal});
        }
        return *grants;
    }
    // Plays the store's answer to the newest pending purchase. The entry is copied out and removed
    // before its callback runs, so the callback stays valid and cannot be run twice from the list.
    // A purchase must be pending: back() on an empty list is undefined.
    void Succeed() {
        auto purchase = journal.purchases.back();
        journal.purchases.pop_back();
        purchase.onSuccess();
    }
    /** The get_reward records as "source type id quantity hard martini", all with one key. */
    std::vector<std::string> Rewards() {
        std::vector<std::string> out;
        std::string key;
        for (const Record& r : RecordsNamed("get_reward")) {
            out.push_back(fmt::format("{} {} {} {} {} {}", r.data["source"].get<std::string>(),
                                      r.data["reward_name"].get<std::string>(),
                                      r.data["reward_id"].get<int>(), r.data["quantity"].get<int>(),
                                      r.data["g_hard"].get<int>(), r.data["g_martini"].get<int>()));
            // The first record sets the key that the later ones are compared with.
            if (key.empty()) key = r.data["reward_key"];
            EXPECT_EQ(r.data["reward_key"], key) << "one reward key per purchase";
        }
        // With no records the key stays empty and passes, so a test that expects no rewards can
        // call this too; otherwise the key must have 36 characters.
        EXPECT_EQ(key.size(), key.empty() ? 0u : 36u);
        return out;
    }
    // A fresh manager for each pass means that nothing carries over between passes except what the
    // state holds. The pass works through the fixture's adapters, not the journal, so it adds no
    // lines to the lists that the tests compare.
    void RunPass() {
        Managers::OffersManager manager;
        manager.StartSpecialOffersIfNeeded(adapters, stateManager, *content, greeting, &network, {}, false);
    }

    // Declared before the grants, so it is destroyed after the service that was built on it.
    Journal journal;
    std::unique_ptr<Managers::OfferGrants> grants;
};

// The girl comes first in both lists, then the currencies. In the records the last two columns
// repeat the quantity only under its own currency: 100 martinis read "martini 0 100 0 100", 50
// hard read "hard 0 50 50 0", and a girl has zeros in both.
TEST_F(OfferGrantsTest, NewGirlGrantByRareness) {
    struct Case {
        int girl;
        const char* product;
        std::vector<std::string> popups;
        std::vector<std::string> records;
    };
    const Case cases[] = {
        {3,
         "girl.epic",
         {"popup Girl 3 x1", "popup Martini 0 x100", "popup Hard 0 x50"},
         {"new_girl_offer girl 3 1 0 0", "new_girl_offer martini 0 100 0 100",
          "new_girl_offer hard 0 50 50 0"}},
        {2,
         "girl.rare",
         {"popup Girl 2 x1", "popup Martini 0 x50"},
         {"new_girl_offer girl 2 1 0 0", "new_girl_offer martini 0 50 0 50"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.girl);
        // The cases share one world, so the records of the previous purchase have to go before
        // this one is compared.
        http.records.clear();
        Store().GirlToBuyOffer = c.girl;
        ASSERT_TRUE(Grants().BuyGirlOffer(GirlOfferType::NewGirl));
        // Buying only asks the store and reports an update; no popup appears before the success
        // arrives.
        EXPECT_EQ(journal.Take(), (std::vector<std::string>{std::string("purchase ") + c.product, "update"}));
        EXPECT_EQ(journal.purchases.back().inAppType, "new_girl_offer");
        Succeed();
        // The pass and the save come after the last reward popup, once for the whole purchase and
        // not once per reward.
        std::vector<std::string> expected = c.popups;
        expected.push_back("pass false");
        expected.push_back("save true");
        EXPECT_EQ(journal.Take(), expected);
        EXPECT_EQ(Rewards(), c.records);
        EXPECT_EQ(stateManager.Girl(c.girl)->Level, 1u);
    }
    // The counter runs across both cases, one for each purchase.
    EXPECT_EQ(state.boughtNewGirlOffers, 2);
}

// The service has to keep what the offer contained when the player pressed buy. If it read the
// store state again at success, it would hand out girl 1's cards here instead of the two cards of
// girl 3 that were paid for.
TEST_F(OfferGrantsTest, AutomateGrantGivesWhatWasShownEvenAfterAPassChangedTheOffer) {
    stateManager.Girl(3)->Level = 1;  // lacks 2 cards: offer of store offer 31, 20 martinis
    RunPass();
    ASSERT_TRUE(Store().AutomateOffer);
    ASSERT_EQ(Store().AutomateOffer->GirlId, 3);
    ASSERT_TRUE(Grants().BuyGirlOffer(GirlOfferType::Automate));
    EXPECT_EQ(journal.purchases.back().productId, "automate.small");
    EXPECT_FLOAT_EQ(journal.purchases.back().price, 9.99f);
    journal.Take();

    // While the store works, girl 3 gets her cards elsewhere and a pass moves the offer to girl 1.
    stateManager.Girl(3)->DuplicatesCount = 2;
    // Without cards girl 1 becomes the one in need, which draws the next pass to her.
    stateManager.Girl(1)->DuplicatesCount = 0;
    RunPass();
    // Checks the setup: if the offer had not moved, the rest would pass without proving the
    // capture.
    ASSERT_EQ(Store().AutomateOffer->GirlId, 1);

    Succeed();
    EXPECT_EQ(journal.Take(), (std::vector<std::string>{"popup Girl 3 x2", "popup Martini 0 x20",
                                                        "popup Dollars 0 x500", "pass false", "save true"}));
    // Two cards came from elsewhere and two from the purchase, so the grant adds to the count even
    // though she no longer lacks any.
    EXPECT_EQ(stateManager.Girl(3)->DuplicatesCount, 4u);
    EXPECT_EQ(state.martinis, 20u);
    EXPECT_EQ(Rewards(),
              (std::vector<std::string>{"new_girl_offer girl 3 2 0 0", "new_girl_offer dollars 0 500 0 0"}))
        << "the martinis are not recorded";
}

TEST_F(OfferGrantsTest, AutomateOfferOfAnEventIsPricedFromTheEventsStore) {
    // The event is entered first because Store() then gives the event's store state, where the
    // offer is placed by hand instead of by a pass.
    EnterEvent();
    Store().AutomateOffer =
        Data::AutomateOffer{35, 5, 2, 10};  // store offer 35 exists only in the event store
    ASSERT_TRUE(Grants().BuyGirlOffer(GirlOfferType::Automate));
    EXPECT_EQ(journal.purchases.back().productId, "event.automate");
    EXPECT_FLOAT_EQ(journal.purchases.back().price, 0.49f);

    Store().AutomateOffer.reset();
    // Drops the first purchase, so that an empty list afterwards shows that the refused call asked
    // the store for nothing.
    journal.purchases.clear();
    EXPECT_FALSE(Grants().BuyGirlOffer(GirlOfferType::Automate)) << "no automate offer: nothing to buy";
    EXPECT_TRUE(journal.purchases.empty());
}

TEST_F(OfferGrantsTest, SeasonGirlGrantClosesTheBoughtOfferOnly) {
    RunPass();
    ASSERT_EQ(Store().SeasonGirlOfferId, 901);
    ASSERT_TRUE(Grants().BuyGirlOffer(GirlOfferType::StoreOffer));
    EXPECT_EQ(journal.purchases.back().inAppType, "girl_offer");
    journal.Take();
    // The offer runs out while the purchase is on the way, and the next one starts.
    Store().SeasonGirlOfferId = 0;
    RunPass();
    ASSERT_EQ(Store().SeasonGirlOfferId, 902);

    Succeed();
    // Here the save comes before the pass, the reverse of the new-girl grant. Energy makes two
    // lines, one for the amount added and one for its popup.
    EXPECT_EQ(journal.Take(), (std::vector<std::string>{"popup Girl 2 x3", "energy +10", "popup Energy 0 x10",
                                                        "bar", "save true", "pass false"}));
    EXPECT_EQ(Rewards(),
              (std::vector<std::string>{"season_girl girl 2 3 0 0", "season_girl energy 0 10 0 0"}));
    EXPECT_EQ(Store().SeasonGirlOfferId, 902) << "the offer that started meanwhile keeps running";
    // The bought offer is noted by the id captured at buy, 901, and not by the id that is running
    // at success, 902.
    EXPECT_EQ(state.boughtOffers, std::vector<int>{901});
    EXPECT_EQ(stateManager.Girl(2)->DuplicatesCount, 3u);
}

TEST_F(OfferGrantsTest, TrendOfferGrantsEachRewardWithoutRecords) {
    const Data::TrendOffer offer = content->StoreSettings().TrendOffers.front();
    // Marked as running by hand, so that the return to 0 after the grant can be seen.
    Store().TrendOfferId = offer.Id;
    Grants().BuyTrendOffer(offer);
    EXPECT_EQ(journal.purchases.back().inAppType, "trend_offer");
    journal.Take();
    Succeed();
    EXPECT_EQ(journal.Take(),
              (std::vector<std::string>{"popup Trend 10 x3", "popup Dollars 0 x1000", "pass false"}));
    EXPECT_TRUE(RecordsNamed("get_reward").empty());
    EXPECT_EQ(Store().TrendOfferId, 0);
    EXPECT_EQ(state.boughtOffers, std::vector<int>{61});
    // The three granted cards are added to what the trend already held; overwriting the count
    // would give 3.
    EXPECT_EQ(stateManager.Trend(10)->DuplicatesCount, 4u);
    EXPECT_EQ(state.seasonState.dollars, Data::BigInt(1000));
}

TEST_F(OfferGrantsTest, ChainOfferGrantStartsTheCooldownFromThePurchase) {
    const Data::ChainOffer offer = content->StoreSettings().ChainOffers.front();
    Store().ActiveChainOfferId = offer.Id;
    Store().ChainOfferStart = Data::DateTime::Now();
    Grants().BuyChainOffer(offer);
    EXPECT_EQ(journal.Take(), std::vector<std::string>{"purchase chain.one"})
        << "the popup stays open meanwhile";
    // Time passes between the buy and the success so that the two moments differ. The end date
    // checked below equals the later one, so the cooldown counts from the success and not from the
    // press.
    clock->Advance(100);
    Succeed();
    EXPECT_EQ(journal.Take(), (std::vector<std::string>{"dismiss", "reward Hard 0 80..80 popup=true",
                                                        "pass true", "save false"}));
    EXPECT_EQ(Store().LastChainOfferId, offer.Id);
    EXPECT_EQ(Store().ActiveChainOfferId, 0);
    // The flag is set after a purchase as well as after an expiry: it marks the chain as waiting
    // out its cooldown, and the chain timer clears it later.
    EXPECT_TRUE(Store().ChainOfferFailed);
    EXPECT_FALSE(Store().ChainOfferStart);
    EXPECT_EQ(Store().ChainOfferEnd, Data::DateTime::Now());
    EXPECT_EQ(state.boughtOffers, std::vector<int>{offer.Id});
}

TEST_F(OfferGrantsTest, DollarsAdvertOfferPaysSecondsOfIncome) {
    // The amount is scaled once, in the copy. The claim then pays the copy as it stands, so the
    // popup and the balance both show 7200.
    const Data::AdvOffer copy = Grants().MakeAdvOfferCopy(content->StoreSettings().AdvOffers[1]);
    EXPECT_EQ(copy.Reward.Amount, Data::BigInt(7200)) << "600 s at 12 whole dollars per second";
    Store().AdvOffer = Data::AdvOfferState{22, Data::DateTime::Now(), false};
    Grants().ClaimAdvOffer(copy);
    // The claim only starts the advert and keeps a callback; the reward depends on that callback
    // receiving true.
    ASSERT_TRUE(journal.advert);
    journal.advert(true);
    EXPECT_EQ(journal.Take(), (std::vector<std::string>{"dismiss", "popup Dollars 0 x7200", "update"}));
    EXPECT_EQ(state.seasonState.dollars, Data::BigInt(7200));
    EXPECT_EQ(Store().AdvOffer->OfferId, 0);
    EXPECT_TRUE(Store().AdvOffer->Bought);
    EXPECT_EQ(Store().LastBoughtAdvOffer, Data::DateTime::Now());
    const auto records = Records();
    ASSERT_EQ(records.size(), 2u) << "dollars are not recorded";
    EXPECT_EQ(records[0].name, "ad_start");
    EXPECT_EQ(records[1].name, "ad_finish");
    // The shared key ties the finish of an advert to its start.
    EXPECT_EQ(records[0].data["key"], records[1].data["key"]);
    EXPECT_EQ(records[0].data["placement"], "MainScreenOffer_b");
}

TEST_F(OfferGrantsTest, AdvertOfferRewardsByKind) {
    struct Case {
        Data::OfferReward reward;
        std::vector<std::string> journal;
        std::vector<std::string> records;
    };
    // Energy and martinis leave a reward record. A chest is handed on to be opened and leaves none
    // here, and a booster gives neither popup nor record, though the popup is still dismissed and
    // the update still sent.
    const Case cases[] = {
        {Item(Data::ObjectType::Energy, 0, 5),
         {"dismiss", "energy +5", "popup Energy 0 x5", "update"},
         {"adv_offer energy 0 5 0 0"}},
        {Item(Data::ObjectType::Martini, 0, 15),
         {"dismiss", "popup Martini 0 x15", "update"},
         {"adv_offer martini 0 15 0 15"}},
        {Item(Data::ObjectType::Chest, 403, 1), {"dismiss", "chest 403 key=36", "update"}, {}},
        {Item(Data::ObjectType::Chest, 4242, 1), {"dismiss", "update"}, {}},  // not in the content: nothing
        {Item(Data::ObjectType::Booster, 0, 1), {"dismiss", "update"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(TypeName(c.reward.Type));
        http.records.clear();
        Grants().ClaimAdvOffer(Data::AdvOffer{21, 3600, c.reward});
        journal.advert(true);
        EXPECT_EQ(journal.Take(), c.journal);
        EXPECT_EQ(Rewards(), c.records);
    }
}

TEST_F(OfferGrantsTest, SkippedAdvertOrFailedPurchaseGrantsNothing) {
    Store().AdvOffer = Data::AdvOfferState{21, Data::DateTime::Now(), false};
    Grants().ClaimAdvOffer(Data::AdvOffer{21, 3600, Item(Data::ObjectType::Martini, 0, 15)});
    // False reports an advert that was not watched to the end. The offer keeps its id, so it is
    // still there to be claimed, and no ad_finish record is sent.
    journal.advert(false);
    EXPECT_EQ(journal.Take(), std::vector<std::string>{"dismiss"});
    EXPECT_EQ(state.martinis, 0u);
    EXPECT_EQ(Store().AdvOffer->OfferId, 21);
    const auto records = Records();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].name, "ad_start");

    // A purchase whose success arrives after the grants are gone grants nothing.
    Store().GirlToBuyOffer = 4;
    ASSERT_TRUE(Grants().BuyGirlOffer(GirlOfferType::NewGirl));
    // Copied before the reset, as a store would still hold it while the purchase is on the way.
    auto late = journal.purchases.back().onSuccess;
    grants.reset();
    journal.Take();
    // The callback has to notice by itself that its service is gone; touching the destroyed object
    // would be undefined behaviour.
    late();
    EXPECT_TRUE(journal.Take().empty());
    EXPECT_EQ(stateManager.Girl(4)->Level, 0u);
}

}  // namespace
