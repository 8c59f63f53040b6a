// The store's card offers: the draw, the price sequence, buying in season and event, and the top bar's
// buttons.
#include <gtest/gtest.h>

#include <algorithm>

#include "OffersFixture.h"
#include "store/CardOffers.h"

namespace {

using namespace OffersTest;
using Managers::CardOfferBuy;
using Managers::CardOffers;

// Each test makes its own CardOffers on the shared fixture state, and `saves` and `refreshes`
// count the two callbacks it was given.
class CardOffersTest : public OffersFixture {
protected:
    CardOffersTest() { Start(); }

    // The callbacks capture the fixture, so the returned object must not outlive it; tests keep it
    // as a local variable.
    CardOffers Make() {
        return CardOffers(
            stateManager, *content, &network, [this](bool) { ++saves; }, [this] { ++refreshes; });
    }
    // Sorted, so the expected lists don't depend on the order in which the cards were drawn.
    std::vector<int> OfferedIds() {
        std::vector<int> ids;
        for (const auto& offer : Store().CardOffers) ids.push_back(offer.CardId);
        std::sort(ids.begin(), ids.end());
        return ids;
    }

    int refreshes = 0;
};

TEST_F(CardOffersTest, DrawsTheOwnedTrendsOfTheSeasonAndTheirOwnedGirls) {
    CardOffers offers = Make();
    stateManager.Trend(12)->DuplicatesCount = 2;  // trend 10 is owned from the start
    stateManager.Girl(3)->DuplicatesCount = 1;
    // Level and duplicates are both cleared so that neither can make girl 1 count as owned. She
    // then drops out although her trend 10 is still offered.
    stateManager.Girl(1)->Level = 0;
    stateManager.Girl(1)->DuplicatesCount = 0;
    offers.GenerateCardOffers();
    EXPECT_EQ(OfferedIds(), (std::vector<int>{3, 10, 12}));
    EXPECT_EQ(Store().CardOffersStartDate, Data::DateTime::Now());
    EXPECT_EQ(saves, 1);
}

TEST_F(CardOffersTest, NothingOwnedGivesNoOffersAndTheDrawRepeatsEveryCooldown) {
    CardOffers offers = Make();
    stateManager.Trend(10)->Level = stateManager.Trend(10)->DuplicatesCount = 0;
    offers.UpdateCardOffersIfNeeded();
    EXPECT_TRUE(Store().CardOffers.empty());
    const Data::DateTime drawn = Store().CardOffersStartDate;
    // The cooldown is 14400 seconds. One second short of it the start date stays; at exactly 14400
    // the draw repeats. The date decides this, not the empty list, or an account with nothing
    // owned would redraw on every update.
    clock->Advance(14399);
    offers.UpdateCardOffersIfNeeded();
    EXPECT_EQ(Store().CardOffersStartDate, drawn);
    clock->Advance(1);
    offers.UpdateCardOffersIfNeeded();
    EXPECT_EQ(Store().CardOffersStartDate, Data::DateTime::Now());
}

TEST_F(CardOffersTest, BuyingPaysARisingPriceAndGrantsOneCard) {
    CardOffers offers = Make();
    offers.GenerateCardOffers();  // trend 10 and girl 1
    // The 15 martinis trace the prices: girl 1 costs 5 and leaves 10, her next card at 11 is
    // refused without payment, and trend 10 still costs 5 because each card has its own sequence,
    // which leaves 5.
    state.martinis = 15;
    EXPECT_EQ(offers.PriceOfNextCard(1), Data::BigInt(5));
    EXPECT_EQ(offers.BuyCardOffer(1), CardOfferBuy::Bought);
    EXPECT_EQ(state.martinis, 10u);
    EXPECT_EQ(stateManager.Girl(1)->DuplicatesCount, 2u);
    EXPECT_EQ(offers.PriceOfNextCard(1), Data::BigInt(11));
    EXPECT_EQ(offers.BuyCardOffer(1), CardOfferBuy::TooExpensive);
    EXPECT_EQ(state.martinis, 10u);
    EXPECT_EQ(offers.BuyCardOffer(10), CardOfferBuy::Bought) << "a trend card is priced as Common";
    EXPECT_EQ(state.martinis, 5u);
    EXPECT_EQ(offers.BuyCardOffer(4), CardOfferBuy::NotOffered);
    // Two purchases, two refreshes: the refused and the unoffered card trigger none.
    EXPECT_EQ(refreshes, 2);

    const auto records = RecordsNamed("buy_card");
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].data["type"], "girl");
    EXPECT_EQ(records[0].data["g_cards"], 1);
    EXPECT_EQ(records[1].data["type"], "studio");
}

TEST_F(CardOffersTest, EventOffersAreTheirOwnAndSpendTheEventsSoftCurrency) {
    CardOffers offers = Make();
    offers.GenerateCardOffers();
    // A copy, taken before the event starts, because Store() returns the event's store from then
    // on. The season's store is then read through `state.StoreState`.
    const auto seasonOffers = Store().CardOffers;
    EnterEvent();
    // Gives the event something owned to draw from; without it the list could be empty and front()
    // invalid.
    state.eventState->Trends.front().DuplicatesCount = 1;
    state.eventState->Soft = 100;
    state.martinis = 100;
    offers.UpdateCardOffersIfNeeded();
    ASSERT_FALSE(Store().CardOffers.empty());
    const int card = Store().CardOffers.front().CardId;
    // Either card may come first in the draw, so the test buys whichever it is. Both cost 5 for
    // the first card, which takes the event's 100 to 95.
    EXPECT_TRUE(card == 5 || card == 13);
    EXPECT_EQ(offers.BuyCardOffer(card), CardOfferBuy::Bought);
    EXPECT_EQ(state.eventState->Soft, Data::BigInt(95));
    EXPECT_EQ(state.martinis, 100u);
    EXPECT_EQ(state.StoreState->CardOffers.size(), seasonOffers.size());
    EXPECT_EQ(RecordsNamed("buy_card_in_novice_event").size(), 1u);
}

TEST_F(CardOffersTest, TopBarShowsThePulsingFreeSafeOrTheSale) {
    CardOffers offers = Make();
    auto buttons = offers.UpdateCardOffersIfNeeded();
    ASSERT_TRUE(buttons);
    EXPECT_TRUE(buttons->freeSafeShown);
    EXPECT_TRUE(buttons->pulse);
    EXPECT_FALSE(buttons->saleShown);

    // Opening the free safe now starts its cooldown, so its button and the pulse go away and the
    // sale is shown.
    Store().FreeChestOpenedDate = Data::DateTime::Now();
    Store().SaleOfferId = 42;
    Store().SaleOfferStartDate = Data::DateTime::Now().AddDays(-30);  // long over: still shown until redrawn
    buttons = offers.UpdateCardOffersIfNeeded();
    EXPECT_FALSE(buttons->freeSafeShown);
    EXPECT_FALSE(buttons->pulse);
    EXPECT_TRUE(buttons->saleShown);
    EXPECT_EQ(buttons->saleTitle, "x2");
    Store().SaleOfferId = 41;
    EXPECT_EQ(offers.UpdateCardOffersIfNeeded()->saleTitle, "-50%");

    // The free safe is due again after 14400 seconds, but a locked store hides it. Unlocking
    // brings it back with no further wait.
    clock->Advance(14400);
    state.isStoreLocked = true;
    buttons = offers.UpdateCardOffersIfNeeded();
    EXPECT_FALSE(buttons->freeSafeShown) << "locked store";
    state.isStoreLocked = false;
    EXPECT_TRUE(offers.UpdateCardOffersIfNeeded()->freeSafeShown);
}

}  // namespace
