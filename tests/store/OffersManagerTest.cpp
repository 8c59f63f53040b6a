// The offers pass: each generator's rules, the greeting's rank and once-only rule, and the event's passes.
#include <gtest/gtest.h>

#include <set>

#include "OffersFixture.h"
#include "store/OffersBar.h"
#include "store/OffersManager.h"

namespace {

using namespace OffersTest;
using Managers::GirlOfferType;

// Runs the offers pass on the hand-made game and checks the offers it leaves in the store state,
// the records it sends and the greetings it shows. A test calls Start(), puts the state into the
// situation it needs, then calls Pass() one or more times. The same manager serves all passes of a
// test, so what it remembers between them counts; one test makes a second manager to play a
// restart. State changes are seen by the next pass, while changes to the game's content need
// another Start() and changed trends a Rebuild().
class OffersPass : public OffersFixture {
protected:
    OffersPass() {
        // Popups aren't opened, only noted, so running a greeting's onTap shows which popup it
        // leads to.
        callbacks.showGirlOfferPopup = [this](GirlOfferType type) { opened.push_back(type); };
        manager.offersBar = &bar;
        // The subscription is held in a member declared after the bar and the counter, so it is
        // destroyed before both.
        rebuilds = bar.OnRebuilt.Subscribe([this] { ++barRebuilds; });
    }

    // Uses the running mode's adapters and state, so the same call serves season and event.
    void Pass(bool forced = false) {
        manager.StartSpecialOffersIfNeeded(adapters, stateManager, *content, greeting, &network, callbacks,
                                           forced);
    }
    Data::BaseGirlState& Girl(int id) { return *stateManager.Girl(id); }
    // Level 1 or higher means owned. The cards are the spare ones that count towards the next
    // level-ups.
    void Own(int girlId, uint32_t level = 1, uint32_t cards = 0) {
        Girl(girlId).Level = level;
        Girl(girlId).DuplicatesCount = cards;
    }
    // Changes the state only; call Rebuild() afterwards so the adapters take it in.
    void Activate(int trendId) { stateManager.SeasonTrend(trendId)->IsActivated = true; }

    Managers::OffersManager manager;
    Managers::OffersBar bar;
    Managers::OfferCallbacks callbacks;
    std::vector<GirlOfferType> opened;
    int barRebuilds = 0;
    Engine::Subscription rebuilds;
};

TEST_F(OffersPass, SeasonZeroChangesNoOfferAndLeavesTheBar) {
    Start();
    // Set after Start(), which would replace the state. Even a forced pass has to do nothing in
    // season 0.
    state.currentSeason = 0;
    Pass(true);
    EXPECT_FALSE(Store().AdvOffer);
    EXPECT_EQ(Store().ActiveChainOfferId, 0);
    EXPECT_EQ(Store().SaleOfferId, 0);
    EXPECT_EQ(barRebuilds, 0);
}

TEST_F(OffersPass, AdvertOfferDrawsOnlyWhenNoneRunsAndTheCooldownIsOver) {
    struct Case {
        const char* name;
        std::optional<Data::AdvOfferState> offer;
        std::optional<double> claimedSecondsAgo;
        bool drawn;
    };
    // A minute in the past, so a kept offer and a newly drawn one differ in their start date.
    const Data::DateTime start = Data::DateTime::Now().AddSeconds(-60);
    // An offer id of 0 means the offer was cleared. The last two cases lie on either side of the
    // 1800-second cooldown.
    const Case cases[] = {
        {"none yet", std::nullopt, std::nullopt, true},
        {"running", Data::AdvOfferState{22, start, false}, std::nullopt, false},
        {"cleared, never claimed", Data::AdvOfferState{0, start, false}, std::nullopt, true},
        {"claimed within the cooldown", Data::AdvOfferState{0, start, true}, 1700.0, false},
        {"claimed before the cooldown", Data::AdvOfferState{0, start, true}, 1801.0, true},
    };
    Start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Store().AdvOffer = c.offer;
        // All cases share one game, so the claim of the case before has to be removed.
        Store().LastBoughtAdvOffer.reset();
        if (c.claimedSecondsAgo)
            Store().LastBoughtAdvOffer = Data::DateTime::Now().AddSeconds(-*c.claimedSecondsAgo);
        Pass();
        ASSERT_TRUE(Store().AdvOffer);
        if (c.drawn) {
            EXPECT_NE(Store().AdvOffer->OfferId, 0);
            // Exact equality works because the test clock moves only when a test advances it.
            EXPECT_EQ(Store().AdvOffer->StartDate, Data::DateTime::Now());
            EXPECT_FALSE(Store().AdvOffer->Bought);
        } else {
            // Each case that isn't drawn has an offer, so this dereference always finds one.
            EXPECT_EQ(Store().AdvOffer->OfferId, c.offer->OfferId);
            EXPECT_EQ(Store().AdvOffer->StartDate, start);
        }
    }
}

TEST_F(OffersPass, AdvertOfferWaitsForItsSeasonOutsideEventsAndIsClearedWithoutAList) {
    game.store.AdvOffersSeasonNumber = 2;
    Start();
    Pass();
    EXPECT_FALSE(Store().AdvOffer) << "season 1 is below the advert season";

    // The event's store has no advert offers: the event's offer is cleared, the season's is left alone.
    state.currentSeason = 2;
    Pass();
    ASSERT_TRUE(state.StoreState->AdvOffer);
    // Copied, to compare with the season's store after the event pass has run.
    const Data::AdvOfferState seasonOffer = *state.StoreState->AdvOffer;
    EnterEvent();
    // Put in by hand, since the event's empty advert list could never produce one.
    state.eventState->StoreState->AdvOffer = Data::AdvOfferState{21, Data::DateTime::Now(), false};
    Pass();
    EXPECT_FALSE(state.eventState->StoreState->AdvOffer);
    EXPECT_EQ(state.StoreState->AdvOffer->OfferId, seasonOffer.OfferId);
}

TEST_F(OffersPass, AutomateOfferSellsTheCardsAndMartinisTheNearestGirlLacks) {
    Start();
    // Girl 1 (Common, level 1, 1 card) lacks 3 cards and 20 martinis for trend 10; girl 3 (Epic, level 1, no
    // card) lacks 2 cards and 10 martinis for trend 12.
    Own(1, 1, 1);
    // She lacks 2 cards against girl 1's 3, so she is the nearest to automation.
    Own(3, 1, 0);
    Pass();
    ASSERT_TRUE(Store().AutomateOffer);
    EXPECT_EQ(Store().AutomateOffer->GirlId, 3);
    EXPECT_EQ(Store().AutomateOffer->CardsCount, 2);
    // value 2 x 3.0 + 10 x 0.05 = 6.5: the first store offer above it with enough martinis is 31 (min 20).
    EXPECT_EQ(Store().AutomateOffer->StoreOfferId, 31);
    // She lacks only 10 martinis, but the store offer's minimum of 20 wins.
    EXPECT_EQ(Store().AutomateOffer->MartinisCount, 20);
    const auto records = RecordsNamed("offer_generated_automate");
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].data["girl_id"], 3);

    // A player richer than needed: martinis missing is negative, the offer gives its minimum.
    Store().AutomateOffer.reset();
    // The offer was reset just before, so the pass has to build it anew: 10 needed minus 500 owned
    // is -490, which the minimum replaces.
    state.martinis = 500;
    Pass();
    EXPECT_EQ(Store().AutomateOffer->MartinisCount, 20);
    EXPECT_EQ(RecordsNamed("offer_generated_automate").size(), 2u);

    // Once no girl lacks cards, or no store offer is dear enough, the offer goes.
    Own(3, 1, 5);
    // Girl 1 needs 4 cards and has 9, girl 3 needs 2 and has 5, so neither lacks any.
    Own(1, 1, 9);
    Pass();
    EXPECT_FALSE(Store().AutomateOffer);
}

TEST_F(OffersPass, AutomateOfferKeepsItsGirlWhileSheIsStillACandidate) {
    Start();
    Own(1, 1, 1);
    // Girl 3 isn't owned yet, so girl 1 is the only candidate.
    Pass();
    ASSERT_EQ(Store().AutomateOffer->GirlId, 1);
    Own(3, 1, 0);  // now lacks fewer cards than girl 1
    Pass();
    EXPECT_EQ(Store().AutomateOffer->GirlId, 1);
    EXPECT_EQ(RecordsNamed("offer_generated_automate").size(), 1u);
    // Level 3 is what trend 10 asks for, so she stops being a candidate and the same pass moves on
    // to girl 3.
    Own(1, 3, 0);  // girl 1 reached her automation level
    Pass();
    EXPECT_EQ(Store().AutomateOffer->GirlId, 3);
}

TEST_F(OffersPass, AutomateOfferSkipsLevelsTheGirlDoesNotHave) {
    // Leaves the records with index 0 and 1. From level 1 to 3 the full list would ask for 2 + 2 =
    // 4 cards; now only the 2 of record 1 remain.
    game.girls[0].levelups.resize(2);  // trend 10 asks for level 3
    Start();
    Own(1, 1, 0);
    Pass();
    ASSERT_TRUE(Store().AutomateOffer);
    EXPECT_EQ(Store().AutomateOffer->CardsCount, 2) << "only the level-up record that exists counts";
}

TEST_F(OffersPass, NewGirlOfferPrefersTheCheaperGirlOfTheDrawnTrend) {
    Start();
    std::set<int> offered;
    // Forty seeds give enough different draws for both trends to come up, and seeding each time
    // keeps the result the same on every run.
    for (uint64_t seed = 1; seed <= 40; ++seed) {
        random->Seed(seed);
        // A running offer would be kept, so it is cleared to force a new draw.
        Store().GirlToBuyOffer = 0;
        Pass();
        offered.insert(Store().GirlToBuyOffer);
    }
    // Trend 11 lists the Rare girl 2 and the Common girl 4: a draw of girl 2 offers girl 4 instead.
    EXPECT_EQ(offered, (std::set<int>{3, 4}));
}

TEST_F(OffersPass, NewGirlOfferStaysUntilTheGirlIsOwnedAndIsReportedOncePerRun) {
    Start();
    Pass();
    const int girl = Store().GirlToBuyOffer;
    ASSERT_NE(girl, 0);
    // Further passes must neither change the girl nor send a second record.
    for (int i = 0; i < 5; ++i) Pass();
    EXPECT_EQ(Store().GirlToBuyOffer, girl);
    auto records = RecordsNamed("offer_generated_new_girl");
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].data["girl_id"], girl);
    // The price is a float widened to double, so it is compared with 4.99f and not 4.99, which is
    // a different double. Girl 3 is Epic; the other possible girl, 4, is Common.
    EXPECT_DOUBLE_EQ(records[0].data["price"].get<double>(), girl == 3 ? 4.99f : 1.99f);

    // Owning her ends her offer, and the same pass draws another girl, which sends the second
    // record.
    Own(girl, 1, 0);
    Pass();
    EXPECT_NE(Store().GirlToBuyOffer, girl);

    // After a restart the offer (not saved) and the caches start at 0: the offer is drawn and reported again.
    Store().GirlToBuyOffer = 0;
    Managers::OffersManager restarted;
    restarted.StartSpecialOffersIfNeeded(adapters, stateManager, *content, greeting, &network, callbacks,
                                         false);
    EXPECT_NE(Store().GirlToBuyOffer, 0);
    // One record for the first girl, one for the girl drawn after she was owned, and one from the
    // new manager, which remembers no reports.
    EXPECT_EQ(RecordsNamed("offer_generated_new_girl").size(), 3u);
}

TEST_F(OffersPass, NewGirlOfferNeedsItsConditionAndSeason) {
    struct Case {
        const char* name;
        int condition;
        uint32_t fromSeason;
        bool offered;
    };
    const Case cases[] = {{"condition holds", kHolds, 1, true},
                          {"no condition", 0, 1, true},
                          {"condition fails", kFails, 1, false},
                          {"later season", kHolds, 2, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Changes the content, so every case needs its own Start().
        game.store.NewGirlOfferCondition = c.condition;
        game.store.SeasonStartGeneratingNewGirlOffers = c.fromSeason;
        Start();
        // An offer is already running, so the failing cases show that the pass removes it and
        // doesn't merely skip the draw.
        Store().GirlToBuyOffer = 4;
        Pass();
        EXPECT_EQ(Store().GirlToBuyOffer != 0, c.offered);
    }
}

TEST_F(OffersPass, SpecialOffersStartOncePerSeasonStateAndRetryTheirCondition) {
    Start();
    Pass();
    ASSERT_TRUE(state.seasonState.specialOffers);
    // Offer 951 stays out, as its condition needs more than 100 martinis.
    ASSERT_EQ(state.seasonState.specialOffers->size(), 1u);
    EXPECT_EQ(state.seasonState.specialOffers->front().OfferId, 950);
    // Twice the 3600 seconds that the offer lasts.
    clock->Advance(7200);  // 950 ran out
    Pass();
    EXPECT_EQ(state.seasonState.specialOffers->size(), 1u) << "never restarted in the season";
    state.martinis = 200;  // 951's condition now holds
    Pass();
    ASSERT_EQ(state.seasonState.specialOffers->size(), 2u);
    EXPECT_EQ(state.seasonState.specialOffers->back().OfferId, 951);
    EXPECT_EQ(state.seasonState.specialOffers->back().StartDate, Data::DateTime::Now());
}

TEST_F(OffersPass, SeasonGirlOfferStartsTheNextUndisplayedOne) {
    Start();
    Pass();
    EXPECT_EQ(Store().SeasonGirlOfferId, 901);
    EXPECT_EQ(state.seasonState.displayedSeasonGirlOfferIds, std::vector<int>{901});
    Pass();
    EXPECT_EQ(state.seasonState.displayedSeasonGirlOfferIds, std::vector<int>{901}) << "one runs";
    const auto records = RecordsNamed("offer_generated_season_girl");
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].data["offer_id"], 901);

    // Plays the end of the offer. The list of displayed ids isn't touched, so 901 can't start
    // again.
    Store().SeasonGirlOfferId = 0;
    state.boughtOffers = std::vector<int>{902};
    Pass();
    EXPECT_EQ(Store().SeasonGirlOfferId, 0) << "901 was displayed, 902 bought";
}

TEST_F(OffersPass, SaleFollowsWithADifferentOneAndAStoreWithOneSaleRunsItOnce) {
    Start();
    Pass();
    const int first = state.StoreState->SaleOfferId;
    ASSERT_NE(first, 0);
    const int duration = first == 41 ? 86400 : 43200;
    // Stops one second before the end; the next step of 2 seconds goes one second past it.
    clock->Advance(duration - 1);
    Pass();
    EXPECT_EQ(state.StoreState->SaleOfferId, first);
    clock->Advance(2);
    Pass();
    EXPECT_NE(state.StoreState->SaleOfferId, first);
    EXPECT_EQ(state.StoreState->SaleOfferStartDate, Data::DateTime::Now());

    // Only sale 41 is left, and the second Start() gives a new state with no sale running.
    game.store.SaleOffers.resize(1);
    Start();
    Pass();
    const Data::DateTime started = *state.StoreState->SaleOfferStartDate;
    // Longer than the sale's 86400 seconds, so it has run out when the next pass looks for a
    // successor.
    clock->Advance(90000);
    Pass();
    EXPECT_EQ(state.StoreState->SaleOfferId, 41);
    EXPECT_EQ(*state.StoreState->SaleOfferStartDate, started) << "no other candidate: nothing changes";
}

TEST_F(OffersPass, TrendOfferOfTheSeasonAndTheEventsBestEarner) {
    Start();
    Pass();
    EXPECT_EQ(Store().TrendOfferId, 61);
    const auto records = RecordsNamed("offer_generated_trend");
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].data["trend_id"], 10);

    EnterEvent();
    // Both trends get the same single follower, so the offer is decided by their incomes of 5 and
    // 50 alone.
    for (auto& trend : state.eventState->SeasonTrends) {
        trend.IsActivated = true;
        trend.FollowersCount = 1;
    }
    Rebuild();
    Pass();
    EXPECT_EQ(Store().TrendOfferId, 64) << "trend 14 earns ten times more than 13";
}

TEST_F(OffersPass, ChainOfferDrawsWhenItsConditionsHoldAndClearsOtherwise) {
    // No condition in the game has the id 9999, and the draw still happens: an unknown id doesn't
    // block the offer.
    game.store.ChainOffersConditions = {kHolds, 9999};
    Start();
    Pass();
    const int chain = Store().ActiveChainOfferId;
    EXPECT_TRUE(chain == 71 || chain == 72);
    EXPECT_EQ(Store().LastChainOfferId, chain);
    ASSERT_TRUE(Store().ChainOfferStart);
    // Far less than the 21600 seconds the chain lasts, so the start date must stay 60 seconds
    // back.
    clock->Advance(60);
    Pass();
    EXPECT_EQ(Store().ActiveChainOfferId, chain) << "a running chain offer is kept";
    EXPECT_EQ(*Store().ChainOfferStart, Data::DateTime::Now().AddSeconds(-60));

    // The conditions still hold, so the failed flag alone makes the pass clear the offer and its
    // start date.
    Store().ChainOfferFailed = true;
    Pass();
    EXPECT_EQ(Store().ActiveChainOfferId, 0);
    EXPECT_FALSE(Store().ChainOfferStart);
}

TEST_F(OffersPass, GreetingRankAndOncePerOffer) {
    Start();
    Own(1, 1, 1);  // automate offer for girl 1 (trend 10 not started yet)
    Pass();
    // Automate waits for its trend; the new-girl greeting outranks the season-girl one in the same pass.
    ASSERT_EQ(greeting.greetings.size(), 1u);
    // Both offers begin in this pass but only one greeting is shown; the lower-ranked one is lost,
    // not put off.
    EXPECT_EQ(greeting.greetings[0].message, "hello_new_girl_message");
    EXPECT_EQ(greeting.greetings[0].girlId, Store().GirlToBuyOffer);
    greeting.greetings[0].onTap();
    EXPECT_EQ(opened, std::vector<GirlOfferType>{GirlOfferType::NewGirl});

    Pass();
    EXPECT_EQ(greeting.greetings.size(), 1u) << "the season-girl offer is not new any more";

    // The automate offer has existed since the first pass. Starting its trend is what makes its
    // greeting due.
    Activate(10);
    Rebuild();
    Pass();
    ASSERT_EQ(greeting.greetings.size(), 2u);
    EXPECT_EQ(greeting.greetings[1].message, "hello_automate_message");
    EXPECT_EQ(greeting.greetings[1].girlId, 1);
    greeting.greetings[1].onTap();
    EXPECT_EQ(opened.back(), GirlOfferType::Automate);
    // The offer still runs, but it has been greeted once and stays silent.
    Pass();
    EXPECT_EQ(greeting.greetings.size(), 2u);
}

TEST_F(OffersPass, GreetingDueWhileATutorialMessageIsOpenIsNotShownLater) {
    Start();
    // The open message holds back the greeting, not the offer: 901 starts all the same, and by the
    // next pass it is no longer new.
    greeting.tutorialOpen = true;
    Pass();
    EXPECT_TRUE(greeting.greetings.empty());
    greeting.tutorialOpen = false;
    Pass();
    EXPECT_TRUE(greeting.greetings.empty());
    EXPECT_EQ(Store().SeasonGirlOfferId, 901);
}

TEST_F(OffersPass, SeasonGirlGreetingCarriesTheOffersMessage) {
    game.store.AvailableGirlsForGirlsOffer.clear();  // no new-girl offer to outrank it
    Start();
    Pass();
    ASSERT_EQ(greeting.greetings.size(), 1u);
    EXPECT_EQ(greeting.greetings[0].message, "offer_901_message");
    EXPECT_EQ(greeting.greetings[0].girlId, 2);
    greeting.greetings[0].onTap();
    // A season-girl greeting leads to the popup of type StoreOffer, unlike the new-girl and
    // automate ones.
    EXPECT_EQ(opened, std::vector<GirlOfferType>{GirlOfferType::StoreOffer});
}

TEST_F(OffersPass, EventPassesUseTheEventsStoreAndStateAndLeaveTheSeasonsAlone) {
    Start();
    Pass();
    // A copy, not a reference, so it keeps the values from before the event.
    const Data::StoreState season = *state.StoreState;
    EnterEvent();
    Pass();
    const Data::StoreState& event = *state.eventState->StoreState;
    EXPECT_EQ(event.SeasonGirlOfferId, 903);
    EXPECT_EQ(state.eventState->DisplayedSeasonGirlOfferIds, std::vector<int>{903});
    EXPECT_EQ(state.seasonState.displayedSeasonGirlOfferIds, std::vector<int>{901});
    EXPECT_NE(event.ActiveChainOfferId, 0);
    EXPECT_EQ(state.StoreState->ActiveChainOfferId, season.ActiveChainOfferId);
    EXPECT_EQ(state.StoreState->SaleOfferId, season.SaleOfferId) << "the sale stays with the season";
    // The event's store does list sale offers, taken over from the base store, so 0 shows that the
    // pass starts none in an event.
    EXPECT_EQ(event.SaleOfferId, 0);
}

}  // namespace
