// The offers bar: badge order, the change test, taps, and the tick's offer timers behind its countdowns.
#include <gtest/gtest.h>

#include "OffersFixture.h"
#include "store/OfferTimers.h"
#include "store/OffersBar.h"

namespace {

using namespace OffersTest;
using Managers::OfferBadgeKind;
using Managers::OffersBar;
using Managers::OfferTimers;

// The callbacks write each tap as a word with its id or type number, and a subscription counts
// rebuilds, so a test can tell both what a badge opens and whether Setup did any work.
class OffersBarTest : public OffersFixture {
protected:
    OffersBarTest() {
        callbacks.showGirlOfferPopup = [this](Managers::GirlOfferType type) {
            taps.push_back("girl" + std::to_string(static_cast<int>(type)));
        };
        callbacks.showAdvOfferPopup = [this](const Data::AdvOffer& o) {
            taps.push_back("adv" + std::to_string(o.Id));
        };
        callbacks.showTrendOfferPopup = [this](const Data::TrendOffer& o) {
            taps.push_back("trend" + std::to_string(o.Id));
        };
        callbacks.onChainOfferTap = [this](const Data::ChainOffer& o) {
            taps.push_back("chain" + std::to_string(o.Id));
        };
        rebuilt = bar.OnRebuilt.Subscribe([this] { ++rebuilds; });
        Start();
    }

    /** Every offer kind running, the automate offer's trend started. */
    void AllOffers() {
        Store().GirlToBuyOffer = 4;
        Store().AutomateOffer = Data::AutomateOffer{31, 1, 3, 20};
        // The automate badge appears only once the trend of the offer's girl is started; girl 1
        // belongs to trend 10.
        stateManager.SeasonTrend(10)->IsActivated = true;
        Store().SeasonGirlOfferId = 901;
        Store().StartedSeasonGirlOffer = Data::DateTime::Now();
        Store().AdvOffer = Data::AdvOfferState{22, Data::DateTime::Now(), false};
        Store().TrendOfferId = 61;
        Store().ActiveChainOfferId = 72;
        Store().ChainOfferStart = Data::DateTime::Now();
    }
    std::vector<OfferBadgeKind> Kinds() const {
        std::vector<OfferBadgeKind> kinds;
        for (const auto& badge : bar.Badges()) kinds.push_back(badge.kind);
        return kinds;
    }
    void Setup(bool forced = false) { bar.Setup(*content, stateManager, callbacks, forced); }

    OffersBar bar;
    Managers::OfferCallbacks callbacks;
    std::vector<std::string> taps;
    int rebuilds = 0;
    // Declared last, so it is destroyed first, before the bar it listens to and the counter it
    // raises.
    Engine::Subscription rebuilt;
};

TEST_F(OffersBarTest, BadgesInOrderAndTheirTapsOpenTheirOffers) {
    AllOffers();
    Setup();
    EXPECT_EQ(Kinds(), (std::vector<OfferBadgeKind>{OfferBadgeKind::NewGirl, OfferBadgeKind::Automate,
                                                    OfferBadgeKind::SeasonGirl, OfferBadgeKind::Adv,
                                                    OfferBadgeKind::Trend, OfferBadgeKind::Chain}));
    EXPECT_EQ(bar.Badges()[2].id, 2) << "the season-girl badge shows the offer's girl";
    // The state is filled in a different order from the one expected, so the bar itself decides
    // how badges are sorted.
    for (const auto& badge : bar.Badges()) badge.onTap();
    EXPECT_EQ(taps, (std::vector<std::string>{"girl0", "girl1", "girl2", "adv22", "trend61", "chain72"}));
    EXPECT_FALSE(bar.IsEmpty());
    bar.Clear();
    EXPECT_TRUE(bar.IsEmpty());
}

TEST_F(OffersBarTest, ChangeTestSkipsARebuildOnlyWhenNothingChangedAndAnAutomateOfferExists) {
    Setup();
    Setup();
    EXPECT_EQ(rebuilds, 2) << "without an automate offer every Setup rebuilds";
    AllOffers();
    Setup();
    Setup();
    // Of these two calls only the first rebuilds, because the offers changed; the second finds the
    // same offers and an automate badge, and is skipped.
    EXPECT_EQ(rebuilds, 3);
    Setup(true);
    EXPECT_EQ(rebuilds, 4) << "forced always rebuilds";
    Store().TrendOfferId = 0;
    Setup();
    EXPECT_EQ(rebuilds, 5);
}

// Three of the six offers lose their badge, each by a rule of its own: a trend not started, an
// advert id that the content does not list, and a chain in its cooldown.
TEST_F(OffersBarTest, BadgeRulesForUnstartedAutomateUnknownAdvertAndFailedChain) {
    AllOffers();
    stateManager.SeasonTrend(10)->IsActivated = false;
    Store().AdvOffer->OfferId = 999;
    Store().ChainOfferFailed = true;
    Setup();
    EXPECT_EQ(Kinds(), (std::vector<OfferBadgeKind>{OfferBadgeKind::NewGirl, OfferBadgeKind::SeasonGirl,
                                                    OfferBadgeKind::Trend}));
    // Setup is not read-only: it clears an unknown advert id in the state.
    EXPECT_EQ(Store().AdvOffer->OfferId, 0) << "the next pass draws another advert offer";
    Setup();
    EXPECT_EQ(rebuilds, 2) << "an automate offer without its badge keeps the bar rebuilding";
}

TEST_F(OffersBarTest, CountdownFormat) {
    const Managers::CountdownSuffixes suffixes{"h", "m", "s"};
    struct Case {
        int seconds;
        const char* text;
    };
    // From one hour on, the seconds are dropped and not rounded: 27 h 3 min 59 s reads "27h 03m".
    // Hours do not turn into days, so 120 stays 120, and a negative rest shows as zero.
    const Case cases[] = {{5 * 60 + 9, "05m 09s"}, {27 * 3600 + 3 * 60 + 59, "27h 03m"},
                          {3600, "01h 00m"},       {0, "00m 00s"},
                          {-5, "00m 00s"},         {120 * 3600, "120h 00m"}};
    for (const Case& c : cases) {
        EXPECT_EQ(OffersBar::FormatCountdown(std::chrono::seconds(c.seconds), suffixes), c.text) << c.seconds;
    }
}

TEST_F(OffersBarTest, TimedBadgesCountDownFromTheLiveState) {
    AllOffers();
    clock->Advance(600);
    // Each rest is the duration less the 600 s passed: 1800 for the advert, 86400 for the season
    // girl and 21600 for the chain.
    EXPECT_EQ(OffersBar::Remaining(OfferBadgeKind::Adv, stateManager, *content), std::chrono::seconds(1200));
    EXPECT_EQ(OffersBar::Remaining(OfferBadgeKind::SeasonGirl, stateManager, *content),
              std::chrono::seconds(85800));
    EXPECT_EQ(OffersBar::Remaining(OfferBadgeKind::Chain, stateManager, *content),
              std::chrono::seconds(21000));
    // A trend offer has no end time, so it gives no value at all instead of zero.
    EXPECT_FALSE(OffersBar::Remaining(OfferBadgeKind::Trend, stateManager, *content));
    Store().ChainOfferStart.reset();
    EXPECT_FALSE(OffersBar::Remaining(OfferBadgeKind::Chain, stateManager, *content));
}

TEST_F(OffersBarTest, ChainOfferExpiresThenWaitsOutItsCooldown) {
    Store().ActiveChainOfferId = 71;
    Store().LastChainOfferId = 71;
    Store().ChainOfferStart = Data::DateTime::Now();
    clock->Advance(21600);
    // The limit is strict: at exactly 21600 s the offer still runs, and one second more ends it.
    // The cooldown of 86400 s below behaves the same way.
    EXPECT_FALSE(OfferTimers::UpdateChainOffer(stateManager, *content))
        << "ends only once the duration passed";
    clock->Advance(1);
    EXPECT_TRUE(OfferTimers::UpdateChainOffer(stateManager, *content));
    EXPECT_TRUE(Store().ChainOfferFailed);
    EXPECT_EQ(Store().ActiveChainOfferId, 0);
    // An expiry forgets the last chain id, whereas a purchase keeps the bought one.
    EXPECT_EQ(Store().LastChainOfferId, 0);
    EXPECT_EQ(Store().ChainOfferEnd, Data::DateTime::Now());
    clock->Advance(86400);
    EXPECT_FALSE(OfferTimers::UpdateChainOffer(stateManager, *content));
    clock->Advance(1);
    // The end of the cooldown clears the flag and both dates, so no trace of the old chain stops a
    // new one.
    EXPECT_TRUE(OfferTimers::UpdateChainOffer(stateManager, *content));
    EXPECT_FALSE(Store().ChainOfferFailed);
    EXPECT_FALSE(Store().ChainOfferStart);
    EXPECT_FALSE(Store().ChainOfferEnd);

    // A chain id the store no longer lists ends like an expired offer.
    Store().ActiveChainOfferId = 999;
    EXPECT_TRUE(OfferTimers::UpdateChainOffer(stateManager, *content));
    EXPECT_TRUE(Store().ChainOfferFailed);
}

TEST_F(OffersBarTest, AdvertOfferRotatesCyclically) {
    Store().AdvOffer = Data::AdvOfferState{23, Data::DateTime::Now(), false};
    clock->Advance(1799);
    // Here the limit is inclusive, unlike the chain's: 1799 s is too early and 1800 s rotates the
    // offer.
    EXPECT_FALSE(OfferTimers::UpdateAdvOffer(stateManager, *content));
    clock->Advance(1);
    EXPECT_TRUE(OfferTimers::UpdateAdvOffer(stateManager, *content));
    EXPECT_EQ(Store().AdvOffer->OfferId, 21) << "after the last comes the first";
    EXPECT_EQ(Store().AdvOffer->StartDate, Data::DateTime::Now());
    Store().AdvOffer->OfferId = 0;  // claimed
    clock->Advance(100000);
    // An id of 0 stops the rotation however much time passes, so a claimed offer is not replaced
    // by this timer.
    EXPECT_FALSE(OfferTimers::UpdateAdvOffer(stateManager, *content));
}

TEST_F(OffersBarTest, SaleTimerStartsPassesUntilASaleRunsAndCountsItDown) {
    auto tick = OfferTimers::UpdateSaleOffer(stateManager, *content);
    EXPECT_TRUE(tick.startPass) << "no sale started yet";
    state.StoreState->SaleOfferId = 42;
    state.StoreState->SaleOfferStartDate = Data::DateTime::Now();
    clock->Advance(43000);
    tick = OfferTimers::UpdateSaleOffer(stateManager, *content);
    EXPECT_FALSE(tick.startPass);
    // The sale lasts 43200 s, so 200 s are left after 43000.
    EXPECT_EQ(tick.remaining, std::chrono::seconds(200));
    clock->Advance(200);
    // At exactly zero seconds left the timer already asks for a pass.
    EXPECT_TRUE(OfferTimers::UpdateSaleOffer(stateManager, *content).startPass);
    state.StoreState->SaleOfferId = 999;  // not found: over at once
    EXPECT_TRUE(OfferTimers::UpdateSaleOffer(stateManager, *content).startPass);
}

TEST_F(OffersBarTest, SeasonGirlOfferEndsIntoTheDisplayedListOfTheMode) {
    Store().SeasonGirlOfferId = 901;
    Store().StartedSeasonGirlOffer = Data::DateTime::Now();
    // The id is in the list beforehand, to show that the end of an offer appends it again instead
    // of skipping a duplicate.
    state.seasonState.displayedSeasonGirlOfferIds = {901};
    clock->Advance(86399);
    EXPECT_FALSE(OfferTimers::UpdateSeasonGirlOffer(stateManager, *content));
    // The offer ends at exactly 86400 s; one second earlier it was still running.
    clock->Advance(1);
    EXPECT_TRUE(OfferTimers::UpdateSeasonGirlOffer(stateManager, *content));
    EXPECT_EQ(Store().SeasonGirlOfferId, 0);
    // The start date is not cleared but moved to the moment of the end.
    EXPECT_EQ(Store().StartedSeasonGirlOffer, Data::DateTime::Now());
    EXPECT_EQ(state.seasonState.displayedSeasonGirlOfferIds, (std::vector<int>{901, 901}));

    EnterEvent();
    // Set after the event is entered, so it lands in the event's store state. The start is dated
    // back by the full duration, which ends the offer without moving the clock.
    Store().SeasonGirlOfferId = 903;
    Store().StartedSeasonGirlOffer = Data::DateTime::Now().AddSeconds(-86400);
    EXPECT_TRUE(OfferTimers::UpdateSeasonGirlOffer(stateManager, *content));
    // An offer that ends during an event goes to the event's own list.
    EXPECT_EQ(state.eventState->DisplayedSeasonGirlOfferIds, std::vector<int>{903});
}

}  // namespace
