// Tests of the game-state service: balances, cards, levels, locks, boosts and income per second, with the
// exact order of quest counters, events and save requests.
#include "model/service/StateManager.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "model/content/Offers.h"
#include "model/json/Json.h"
#include "model/store/DataManager.h"
#include "model/store/TestContent.h"
#include "platform/core/Clock.h"
#include "platform/core/Log.h"

using Data::BigInt;
using Data::CurrencyType;
using Data::QuestType;
using Journal = std::vector<std::string>;
using std::chrono::hours;
using std::chrono::seconds;

namespace {

// Writes every counter advance into the shared journal, so its order against events and saves is checked.
class RecordingQuests final : public Managers::IQuestsManager {
public:
    // Keeps a reference, so the journal must outlive this object; the fixture has to declare its
    // journal before its quests.
    explicit RecordingQuests(Journal& journal) : _journal(journal) {}

    void IncreaseQuestCounter(QuestType questType, const BigInt& increase,
                              CurrencyType currencyType) override {
        _journal.push_back(fmt::format("count {} {} {}", Data::Json::EnumName(questType), increase.str(),
                                       Data::Json::EnumName(currencyType)));
    }

private:
    Journal& _journal;
};

std::string Count(QuestType type, const BigInt& amount, CurrencyType currency) {
    return fmt::format("count {} {} {}", Data::Json::EnumName(type), amount.str(),
                       Data::Json::EnumName(currency));
}

// Levels that each cost 50 soft currency and 3 cards; the currency named on them must not matter.
void PriceLevels(std::vector<Data::Levelup>& levels) {
    for (Data::Levelup& level : levels) {
        level.levelupCost = 50;
        level.neededCount = 3;
        // The tests expect the cost to be taken from martini or the event's Soft, so a service
        // that followed this field would charge hard currency and fail them.
        level.currencyType = CurrencyType::hard;
    }
}

Data::BaseTrend PricedTrend(int id, int levels = 4) {
    Data::BaseTrend trend = TestContent::Trend(id, "Trend", levels);
    PriceLevels(Data::MadeList(trend.levelups));
    return trend;
}

Data::BaseGirl PricedGirl(int id, int levels = 3) {
    Data::BaseGirl girl = TestContent::Girl(id, "Girl", levels);
    PriceLevels(girl.levelups);
    return girl;
}

Data::BaseTrendState TrendCard(int id, uint32_t level, uint32_t cards) {
    Data::BaseTrendState card;
    card.trendId = id;
    card.Level = level;
    card.DuplicatesCount = cards;
    return card;
}

Data::BaseGirlState GirlCard(int id, uint32_t level, uint32_t cards) {
    Data::BaseGirlState card;
    card.GirlId = id;
    card.Level = level;
    card.DuplicatesCount = cards;
    return card;
}

// Holds one service, the state it is bound to and one journal that the counters, the events and
// the save callback all write to, which is what makes their relative order visible. A change to
// lists takes effect only at the next Bind, while state can be changed at any time.
class StateManagerTest : public ::testing::Test {
protected:
    StateManagerTest() {
        lists.trends = {PricedTrend(1), PricedTrend(2)};
        lists.girls = {PricedGirl(8)};
        Data::Season season;
        season.trends = {TestContent::SeasonTrend(1), TestContent::SeasonTrend(2)};
        lists.seasons = {season};
        _subscriptions.push_back(service.OnBalanceUpdated.Subscribe([this](const Data::GameState& raised) {
            // Compares addresses: listeners get the bound state itself, not a copy.
            EXPECT_EQ(&raised, &state);
            journal.push_back("balance");
        }));
        _subscriptions.push_back(service.onTrendUpdated.Subscribe(
            [this](int id) { journal.push_back(fmt::format("trend {}", id)); }));
        _subscriptions.push_back(service.onGirlUpdated.Subscribe(
            [this](int id) { journal.push_back(fmt::format("girl {}", id)); }));
    }

    // Builds the content from `lists` and binds the service to `state`.
    void Bind() {
        content.emplace(lists.Build());
        service.Setup(state, {}, quests, *content, [this] { journal.push_back("save"); });
    }

    // An event state with the given soft currency, and the service in event mode.
    Data::EventState& EnterEvent(const BigInt& soft = 0) {
        // Starts a fresh event state and discards an earlier one. The returned reference is good
        // only until the next call or until state is replaced.
        state.eventState.emplace();
        state.eventState->Soft = soft;
        service.inEvent = true;
        return *state.eventState;
    }

    // Tests compare end times with Now() exactly, which needs a time that does not move during a
    // test; the clock member is there for this.
    Data::DateTime Now() const { return Data::DateTime::Now(); }

    Engine::ScopedClock clock;
    TestContent::Lists lists;
    std::optional<Data::DataManager> content;
    Data::GameState state;
    Journal journal;
    RecordingQuests quests{journal};
    Managers::StateManager service;

private:
    // Declared last so that it is destroyed first, before the service and the journal that the
    // listeners use.
    std::vector<Engine::Subscription> _subscriptions;
};

}  // namespace

// Every row starts from the same balances and expects exactly three journal entries, so an extra
// event or a second save fails as well as a wrong order. The row for IncreaseHard adds 10^20 to 9,
// a sum no 64-bit field could hold.
TEST_F(StateManagerTest, BalanceChangesCountThenRaiseThenSave) {
    struct Case {
        const char* name;
        std::function<void(Managers::StateManager&)> change;
        std::string counter;
        std::function<void(const Data::GameState&)> check;
    };
    const std::vector<Case> cases = {
        {"IncreaseMoney", [](auto& s) { s.IncreaseMoney(100); },
         Count(QuestType::EarnMoneyFromNow, 100, CurrencyType::dollars),
         [](const Data::GameState& g) {
             EXPECT_EQ(g.seasonState.dollars, 1100);
             EXPECT_EQ(g.seasonState.dollarsFromStart, 600);
         }},
        {"DecreaseMoney", [](auto& s) { s.DecreaseMoney(300); },
         Count(QuestType::SpendMoneyFromNow, 300, CurrencyType::dollars),
         [](const Data::GameState& g) {
             EXPECT_EQ(g.seasonState.dollars, 700);
             // Spending leaves the amount earned since the start alone: 300 goes off the balance
             // and the 500 stays.
             EXPECT_EQ(g.seasonState.dollarsFromStart, 500);
         }},
        {"IncreaseMartini", [](auto& s) { s.IncreaseMartini(7); },
         Count(QuestType::EarnMoneyFromNow, 7, CurrencyType::martini),
         [](const Data::GameState& g) { EXPECT_EQ(g.martinis, 47u); }},
        {"DecreaseMartini", [](auto& s) { s.DecreaseMartini(15); },
         Count(QuestType::SpendMoneyFromNow, 15, CurrencyType::martini),
         [](const Data::GameState& g) { EXPECT_EQ(g.martinis, 25u); }},
        {"IncreaseHard", [](auto& s) { s.IncreaseHard(BigInt("100000000000000000000")); },
         Count(QuestType::EarnMoneyFromNow, BigInt("100000000000000000000"), CurrencyType::hard),
         [](const Data::GameState& g) { EXPECT_EQ(g.hardCurrency, BigInt("100000000000000000009")); }},
        {"DecreaseHard", [](auto& s) { s.DecreaseHard(4); },
         Count(QuestType::SpendMoneyFromNow, 4, CurrencyType::hard),
         [](const Data::GameState& g) { EXPECT_EQ(g.hardCurrency, 5); }},
    };
    Bind();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        state.seasonState.dollars = 1000;
        state.seasonState.dollarsFromStart = 500;
        state.martinis = 40;
        state.hardCurrency = 9;
        journal.clear();
        c.change(service);
        EXPECT_EQ(journal, (Journal{c.counter, "balance", "save"}));
        c.check(state);
    }
}

// Counters take the amount asked even where the balance could not cover it: 25 is counted although
// only 10 dollars were there.
TEST_F(StateManagerTest, DecreasesStopAtZeroAndCountTheAmountAsked) {
    Bind();
    state.seasonState.dollars = 10;
    state.martinis = 10;
    state.hardCurrency = 10;
    service.DecreaseMoney(25);
    // The balance is unsigned: 10 minus the 64-bit maximum would wrap to 11 if the service
    // subtracted without a check.
    service.DecreaseMartini(std::numeric_limits<uint64_t>::max());
    service.DecreaseHard(10);
    EXPECT_EQ(state.seasonState.dollars, 0);
    EXPECT_EQ(state.martinis, 0u);
    EXPECT_EQ(state.hardCurrency, 0);
    EXPECT_EQ(journal[0], Count(QuestType::SpendMoneyFromNow, 25, CurrencyType::dollars));
    EXPECT_EQ(journal[3], Count(QuestType::SpendMoneyFromNow, std::numeric_limits<uint64_t>::max(),
                                CurrencyType::martini));
    EXPECT_EQ(journal[6], Count(QuestType::SpendMoneyFromNow, 10, CurrencyType::hard));
}

// In event mode money goes to Currency and martini to Soft, and the season's figures stay as set;
// hard currency has one balance for both modes.
TEST_F(StateManagerTest, EventModeChangesTheEventsBalancesAndTheCommonHardCurrency) {
    Bind();
    state.seasonState.dollars = 1000;
    state.martinis = 40;
    Data::EventState& event = EnterEvent(20);
    event.Currency = 5;
    event.SoftFromStart = 3;

    service.IncreaseMoney(50);
    // Currency started at 5 and CurrencyFromStart at 0, so the same gain of 50 leaves 55 and 50;
    // the later spending of 60 stops Currency at 0 and leaves CurrencyFromStart at 50.
    EXPECT_EQ(event.Currency, 55);
    EXPECT_EQ(event.CurrencyFromStart, 50);
    service.DecreaseMoney(60);
    EXPECT_EQ(event.Currency, 0);
    EXPECT_EQ(event.CurrencyFromStart, 50);
    service.IncreaseMartini(10);
    EXPECT_EQ(event.Soft, 30);
    // Unlike CurrencyFromStart, this total does not move when its balance grows: Soft goes from 20
    // to 30 and the 3 stays.
    EXPECT_EQ(event.SoftFromStart, 3);
    service.DecreaseMartini(45);  // more than there is: Soft stops at 0, SoftSpent takes the whole amount
    EXPECT_EQ(event.Soft, 0);
    EXPECT_EQ(event.SoftSpent, 45);
    service.IncreaseHard(8);
    service.DecreaseHard(3);
    EXPECT_EQ(state.hardCurrency, 5);

    EXPECT_EQ(state.seasonState.dollars, 1000);
    EXPECT_EQ(state.seasonState.dollarsFromStart, 0);
    EXPECT_EQ(state.martinis, 40u);
    EXPECT_EQ(service.Currency(), 0);
    EXPECT_EQ(service.Soft(), 0);
    EXPECT_EQ(journal.size(), 18u);  // six changes, each counter, balance, save
    EXPECT_EQ(journal[9], Count(QuestType::SpendMoneyFromNow, 45, CurrencyType::martini));
}

TEST_F(StateManagerTest, IncreasesStopAtTheMaximumOfTheirType) {
    Bind();
    // Unchecked addition would wrap in all three grants below: martinis to 4, the trend's cards to
    // 3, and the girl's 4 cards plus the 32-bit maximum to 3 as well.
    state.martinis = std::numeric_limits<uint64_t>::max() - 5;
    state.trends = {TrendCard(1, 1, std::numeric_limits<uint32_t>::max() - 1)};
    state.girls = {GirlCard(8, 2, 4)};
    service.IncreaseMartini(10);
    service.IncreaseTrendDuplicates(1, 5);
    service.IncreaseGirlDuplicates(8, std::numeric_limits<uint32_t>::max());
    EXPECT_EQ(state.martinis, std::numeric_limits<uint64_t>::max());
    EXPECT_EQ(state.trends[0].DuplicatesCount, std::numeric_limits<uint32_t>::max());
    EXPECT_EQ(state.girls[0].DuplicatesCount, std::numeric_limits<uint32_t>::max());
    // The counters take the amounts granted.
    EXPECT_EQ(journal[0], Count(QuestType::EarnMoneyFromNow, 10, CurrencyType::martini));
    EXPECT_EQ(journal[3], Count(QuestType::GetCards, 5, CurrencyType::dollars));
}

TEST_F(StateManagerTest, EventModeWithoutEventStateChangesNothingAndWarns) {
    Bind();
    state.trends = {TrendCard(1, 1, 5)};
    state.martinis = 80;
    // Set directly instead of through EnterEvent, which would create the event state this test
    // needs absent.
    service.inEvent = true;
    Engine::LogCapture log;
    service.IncreaseMoney(5);
    service.DecreaseMoney(5);
    service.IncreaseMartini(5);
    service.DecreaseMartini(5);
    service.IncreaseTrendLevel(1);
    service.BoostFromAdv();
    service.Boost(Data::MultiplyIncomeOffer{});
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(state.martinis, 80u);
    EXPECT_EQ(state.trends[0].Level, 1u);
    EXPECT_FALSE(state.multiplierIncome.has_value());
    // One warning for each of the seven calls above. The look-ups that follow run after this
    // count, so the test says nothing on whether they warn.
    EXPECT_EQ(log.Lines().size(), 7u);
    EXPECT_TRUE(log.Has(Engine::LogLevel::Warning,
                        "StateManager.IncreaseMoney: event mode without an event state; nothing changed"));
    // The look-ups and sums of the event answer nothing; hard currency is common to both modes.
    EXPECT_EQ(service.Quest(11), nullptr);
    EXPECT_EQ(service.StoreState(), nullptr);
    EXPECT_EQ(service.BoostMoneyMultiplyer(), 1);
    EXPECT_FALSE(service.BoostTimeout());
    EXPECT_EQ(service.TotalFollowers(), 0);
    EXPECT_EQ(service.TotalIncomeInSeconds(true, true), 0);
    service.IncreaseHard(3);
    EXPECT_EQ(state.hardCurrency, 3);
}

// A grant changes the count and, for a card at level 0, the level; the journal shows a counter and
// a card event but no save, so a caller that needs the grant stored has to ask for the save
// itself.
TEST_F(StateManagerTest, CardGrantsOwnAtLevelOneAndNeverSave) {
    Bind();
    state.trends = {TrendCard(1, 0, 0)};
    state.girls = {GirlCard(8, 2, 4)};
    Data::EventState& event = EnterEvent();
    service.inEvent = false;  // card states are found in both lists whatever the mode
    event.Trends = {TrendCard(40, 0, 0)};

    service.IncreaseTrendDuplicates(1, 1);
    EXPECT_EQ(state.trends[0].Level, 1u);
    EXPECT_EQ(state.trends[0].DuplicatesCount, 1u);
    service.IncreaseGirlDuplicates(8, 3);
    EXPECT_EQ(state.girls[0].Level, 2u);
    EXPECT_EQ(state.girls[0].DuplicatesCount, 7u);
    service.IncreaseTrendDuplicates(40, 2);
    EXPECT_EQ(event.Trends[0].Level, 1u);
    EXPECT_EQ(event.Trends[0].DuplicatesCount, 2u);
    service.IncreaseGirlDuplicates(99, 6);  // nobody holds it: no state, but the counter and the event run

    EXPECT_EQ(journal, (Journal{Count(QuestType::GetCards, 1, CurrencyType::dollars), "trend 1",
                                Count(QuestType::GetCards, 3, CurrencyType::dollars), "girl 8",
                                Count(QuestType::GetCards, 2, CurrencyType::dollars), "trend 40",
                                Count(QuestType::GetCards, 6, CurrencyType::dollars), "girl 99"}));
}

// Each row runs the same level-up from the same numbers in one of the four combinations of card
// kind and mode, so a difference between the paths shows up by its row name.
TEST_F(StateManagerTest, LevelUpsPayTheSoftCurrencyOfTheMode) {
    // Level cost 50 and 3 cards; Soft 80 and 5 cards leave 30 and 2.
    struct Case {
        const char* name;
        bool girl;
        bool inEvent;
    };
    const Case cases[] = {
        {"trend in season", false, false},
        {"girl in season", true, false},
        {"trend in event", false, true},
        {"girl in event", true, true},
    };
    lists.events.emplace();
    Data::Event definition;
    definition.Id = 5;
    definition.Trends = {PricedTrend(40)};
    definition.Girls = {PricedGirl(48)};
    lists.events->push_back(definition);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Drops the event state of the previous row too; inEvent lives in the service, not in the
        // state, and needs its own reset.
        state = Data::GameState();
        journal.clear();
        service.inEvent = false;
        Bind();
        // Set in the event rows as well, so that a level-up charged to the season would show as 30
        // instead of 80.
        state.martinis = 80;
        state.trends = {TrendCard(1, 1, 5)};
        state.girls = {GirlCard(8, 1, 5)};
        if (c.inEvent) {
            Data::EventState& event = EnterEvent(80);
            event.Trends = {TrendCard(40, 1, 5)};
            event.Girls = {GirlCard(48, 1, 5)};
        }
        const int id = c.girl ? (c.inEvent ? 48 : 8) : (c.inEvent ? 40 : 1);
        if (c.girl) {
            service.IncreaseGirlLevel(id);
        } else {
            service.IncreaseTrendLevel(id);
        }

        const uint32_t level = c.girl ? service.Girl(id)->Level : service.Trend(id)->Level;
        const uint32_t cards =
            c.girl ? service.Girl(id)->DuplicatesCount : service.Trend(id)->DuplicatesCount;
        EXPECT_EQ(level, 2u);
        EXPECT_EQ(cards, 2u);
        // Soft() answers for the current mode, martinis in the season and the event's Soft in an
        // event, so one expectation serves all four rows.
        EXPECT_EQ(service.Soft(), 30);
        if (c.inEvent) {
            EXPECT_EQ(state.martinis, 80u);
            EXPECT_EQ(state.eventState->SoftSpent, 50);
        }
        const QuestType upgrade = c.girl ? QuestType::UpgradeGirl : QuestType::UpgradeTrend;
        // The card event comes last, after the payment has been counted, raised and saved, so its
        // listeners see the new balance. The upgrade counter runs first and is counted in dollars,
        // although the payment is in martini.
        EXPECT_EQ(journal, (Journal{Count(upgrade, 1, CurrencyType::dollars),
                                    Count(QuestType::SpendMoneyFromNow, 50, CurrencyType::martini), "balance",
                                    "save", fmt::format("{} {}", c.girl ? "girl" : "trend", id)}));
    }
}

TEST_F(StateManagerTest, LevelUpWithoutANextLevelDoesNothingAndCardsStopAtZero) {
    lists.trends = {PricedTrend(1, 2), PricedTrend(2, 1)};
    (*lists.trends[1].levelups)[0].levelupCost = BigInt("18446744073709551616");  // one past 64 bits
    Bind();
    state.martinis = 500;
    // The next level is the entry at the card's current level: trend 1 at level 2 of 2 has no
    // entry left, and trend 2 at level 0 looks at entry 0, whose cost was set to 2^64.
    state.trends = {TrendCard(1, 2, 9), TrendCard(2, 0, 9)};
    state.girls = {GirlCard(8, 3, 9)};
    {
        // Scoped so that the level-up after the block, which is expected to work, is not part of
        // the count of four.
        Engine::LogCapture log;
        service.IncreaseTrendLevel(1);  // at its highest level
        service.IncreaseGirlLevel(8);   // at her highest level
        service.IncreaseTrendLevel(2);  // a cost beyond 64 bits
        service.IncreaseTrendLevel(7);  // no such trend
        EXPECT_TRUE(journal.empty());
        EXPECT_EQ(state.martinis, 500u);
        EXPECT_EQ(state.trends[0].Level, 2u);
        EXPECT_EQ(state.girls[0].Level, 3u);
        EXPECT_TRUE(
            log.Has(Engine::LogLevel::Warning,
                    "StateManager.IncreaseTrendLevel(1): already at the highest level; nothing changed"));
        EXPECT_TRUE(
            log.Has(Engine::LogLevel::Warning,
                    "StateManager.IncreaseTrendLevel(2): the level's cost does not fit an unsigned 64-bit "
                    "number; nothing changed"));
        EXPECT_EQ(log.Lines().size(), 4u);
    }

    state.trends[0] = TrendCard(1, 1, 1);  // fewer cards than the level needs: the count stops at 0
    // Goes through with 1 card where the level needs 3. Unsigned 1 - 3 would wrap, so the count is
    // held at 0, and the full cost of 50 is still paid. This call does not refuse for too few
    // cards, so a caller that cares has to check first.
    service.IncreaseTrendLevel(1);
    EXPECT_EQ(state.trends[0].Level, 2u);
    EXPECT_EQ(state.trends[0].DuplicatesCount, 0u);
    EXPECT_EQ(state.martinis, 450u);
}

TEST_F(StateManagerTest, UnlockSectionClearsItsLockAndAlwaysSaves) {
    struct Case {
        Data::ButtonType button;
        // Points to the one flag the button clears; null for a button with no lock, which must
        // still save.
        bool Data::GameState::*lock;
    };
    const Case cases[] = {
        {Data::ButtonType::girlsList, &Data::GameState::isGirlsListLocked},
        {Data::ButtonType::trendsList, &Data::GameState::isTrendsListLocked},
        {Data::ButtonType::store, &Data::GameState::isStoreLocked},
        {Data::ButtonType::photosList, &Data::GameState::isAlbumsLocked},
        {Data::ButtonType::chats, &Data::GameState::isChatLocked},
        {Data::ButtonType::home, nullptr},
    };
    Bind();
    for (const Case& c : cases) {
        SCOPED_TRACE(Data::Json::EnumName(c.button));
        state = Data::GameState();
        state.StoreState.emplace();
        journal.clear();
        service.UnlockSection(c.button);
        // Bools add up as 0 or 1: five locks are set in a new state, so 4 remain when exactly one
        // was cleared. Counting them catches an unlock that clears a second flag.
        const int locked = state.isChatLocked + state.isTrendsListLocked + state.isGirlsListLocked +
                           state.isAlbumsLocked + state.isStoreLocked;
        EXPECT_EQ(locked, c.lock != nullptr ? 4 : 5);
        if (c.lock != nullptr) {
            EXPECT_FALSE(state.*c.lock);
        }
        const bool stamped = state.StoreState->FreeChestOpenedDate == Now();
        EXPECT_EQ(stamped, c.button == Data::ButtonType::store);
        EXPECT_EQ(journal, Journal{"save"});
    }

    // A store state of the event is not the one stamped; a game without a season store state is unlocked too.
    state = Data::GameState();
    EnterEvent().StoreState.emplace();
    service.UnlockSection(Data::ButtonType::store);
    EXPECT_FALSE(state.isStoreLocked);
    EXPECT_FALSE(state.StoreState.has_value());
    EXPECT_EQ(state.eventState->StoreState->FreeChestOpenedDate, Data::DateTime());
}

TEST_F(StateManagerTest, AdvertBoostAddsFourHoursUpToTwelveFromNow) {
    struct Case {
        const char* name;
        std::optional<double> endsInHours;  // none: no x2 entry yet
        double expectedHours;
    };
    const Case cases[] = {
        {"no x2 entry", std::nullopt, 4},
        {"ends in 1 hour", 1, 5},
        {"ends in 10 hours", 10, 12},
        {"ended an hour ago, not yet removed", -1, 4},
    };
    Bind();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        state.multiplierIncome.reset();
        if (c.endsInHours) {
            state.multiplierIncome.emplace();
            // An entry of another multiplier goes first, so a boost that extended the first entry
            // instead of the x2 one would fail.
            state.multiplierIncome->push_back({3, Now().AddHours(1)});
            state.multiplierIncome->push_back({2, Now().AddHours(*c.endsInHours)});
        }
        service.BoostFromAdv();
        ASSERT_TRUE(state.multiplierIncome.has_value());
        const Data::MultiplierIncomeState& boost = state.multiplierIncome->back();
        EXPECT_EQ(boost.Multiplier, 2);
        // The end is the later of the old end and now, plus 4 hours, held at 12 from now: 1 + 4 =
        // 5, 10 + 4 = 14 is held at 12, and an end one hour ago counts from now, giving 4 instead
        // of 3.
        EXPECT_EQ(boost.EndTime, Now().AddHours(c.expectedHours));
        // An existing x2 entry is extended in place, even an ended one; a second x2 entry would
        // double the product that BoostMoneyMultiplyer returns.
        EXPECT_EQ(state.multiplierIncome->size(), c.endsInHours ? 2u : 1u);
    }
    EXPECT_TRUE(journal.empty());  // boosts ask for no save
}

TEST_F(StateManagerTest, OfferBoostAddsOrExtendsTheEntryOfItsMultiplier) {
    Bind();
    Data::MultiplyIncomeOffer offer;
    offer.Multiplier = 3;
    offer.Duration = 1800;
    service.Boost(offer);
    ASSERT_EQ(state.multiplierIncome->size(), 1u);
    EXPECT_EQ(state.multiplierIncome->at(0).EndTime, Now().AddSeconds(1800));

    state.multiplierIncome->at(0).EndTime = Now().AddHours(12);
    service.Boost(offer);  // no cap
    EXPECT_EQ(state.multiplierIncome->at(0).EndTime, Now().AddHours(12).AddSeconds(1800));

    Data::EventState& event = EnterEvent();
    service.Boost(offer);
    ASSERT_EQ(event.MultiplierIncome.size(), 1u);
    EXPECT_EQ(event.MultiplierIncome[0].Multiplier, 3);
    EXPECT_EQ(state.multiplierIncome->size(), 1u);
}

// Reading the multiplier is not a pure query: outside an event it moves an older boost kept in
// CommonMoneyMultiplier and MoneyMultiplierEnd into the list, then clears both fields. It asks for
// no save, so the move is stored only when something else saves.
TEST_F(StateManagerTest, BoostMultiplierIsTheProductAndMovesTheOlderSingleBoost) {
    Bind();
    EXPECT_EQ(service.BoostMoneyMultiplyer(), 1);  // no list; CommonMoneyMultiplier 1 moves nothing
    EXPECT_FALSE(state.multiplierIncome.has_value());
    EXPECT_EQ(state.CommonMoneyMultiplier, 1);

    state.multiplierIncome.emplace();
    state.multiplierIncome->push_back({2, Now().AddHours(-1)});  // ended but listed: it counts
    state.multiplierIncome->push_back({3, Now().AddHours(1)});
    EXPECT_EQ(service.BoostMoneyMultiplyer(), 6);

    const Data::DateTime end = Now().AddHours(2);
    state.multiplierIncome.reset();
    state.CommonMoneyMultiplier = 2;
    state.MoneyMultiplierEnd = end;
    EXPECT_EQ(service.BoostMoneyMultiplyer(), 2);
    ASSERT_EQ(state.multiplierIncome->size(), 1u);
    EXPECT_EQ(state.multiplierIncome->at(0).Multiplier, 2);
    EXPECT_EQ(state.multiplierIncome->at(0).EndTime, end);
    EXPECT_EQ(state.CommonMoneyMultiplier, 0);
    EXPECT_EQ(state.MoneyMultiplierEnd.Ticks(), 0);

    state.CommonMoneyMultiplier = 2;  // an entry of that multiplier takes the older end
    state.MoneyMultiplierEnd = end.AddHours(5);
    // Still 2, not 4: the matching entry is updated instead of a second one being added, and its
    // end moves from 2 to 7 hours from now.
    EXPECT_EQ(service.BoostMoneyMultiplyer(), 2);
    ASSERT_EQ(state.multiplierIncome->size(), 1u);
    EXPECT_EQ(state.multiplierIncome->at(0).EndTime, end.AddHours(5));

    // In an event only the event's list counts, and the older boost stays where it is.
    state.CommonMoneyMultiplier = 4;
    Data::EventState& event = EnterEvent();
    EXPECT_EQ(service.BoostMoneyMultiplyer(), 1);
    event.MultiplierIncome = {{5, Now()}};
    EXPECT_EQ(service.BoostMoneyMultiplyer(), 5);
    EXPECT_EQ(state.CommonMoneyMultiplier, 4);
    EXPECT_TRUE(journal.empty());
}

TEST_F(StateManagerTest, BoostTimeoutIsTheTimeLeftOfTheFirstToEnd) {
    Bind();
    EXPECT_FALSE(service.BoostTimeout());
    state.multiplierIncome.emplace();
    EXPECT_FALSE(service.BoostTimeout());
    state.multiplierIncome->push_back({3, Now().AddHours(5)});
    state.multiplierIncome->push_back({2, Now().AddHours(2)});
    // The x2 entry is second in the list but ends sooner, so 2 hours are reported rather than 5.
    EXPECT_EQ(service.BoostTimeout(), std::optional<Data::DateTime::Duration>(hours(2)));
    state.multiplierIncome->at(1).EndTime = Now();  // just ended, not yet removed
    // The ended entry is still the first to end, so the answer is none even though the x3 entry
    // has 5 hours left.
    EXPECT_FALSE(service.BoostTimeout());
}

TEST_F(StateManagerTest, IncomePerSecondSumsActivatedTrendsRoundingHalfToEven) {
    struct Trend {
        int id;
        int income;          // per collection
        uint64_t cooldownS;  // seconds
        bool activated;
    };
    // 0 (not activated) + 150 + 1/3 s -> 0 + 5/2 s = 2.5 -> 2 + 7/2 s = 3.5 -> 4.
    const Trend trends[] = {
        {1, 100, 1, false}, {2, 150, 1, true}, {3, 1, 3, true}, {4, 5, 2, true}, {5, 7, 2, true}};
    // The fixture's trends 1 and 2 use the same ids as the table, so they are removed first to
    // avoid two definitions of each.
    lists.trends.clear();
    lists.seasons[0].trends.clear();
    for (const Trend& t : trends) {
        Data::BaseTrend trend = TestContent::Trend(t.id, "Trend");
        trend.RareTrendSettings[0].BaseIncome = t.income;
        trend.RareTrendSettings[0].BaseCooldown = t.cooldownS;
        lists.trends.push_back(trend);
        lists.seasons[0].trends.push_back(TestContent::SeasonTrend(t.id));
        state.trends.push_back(TrendCard(t.id, 1, 1));
        Data::TrendSeasonState progress;
        progress.trendId = t.id;
        progress.IsActivated = t.activated;
        state.seasonState.trends.push_back(progress);
    }
    // The event plays trend 2 and a trend of its own, with its own progress.
    Data::BaseTrend eventTrend = TestContent::Trend(60, "Own");
    eventTrend.RareTrendSettings[0].BaseIncome = 1000;
    eventTrend.RareTrendSettings[0].BaseCooldown = 1;
    Data::Event event;
    event.Id = 9;
    event.Trends = {eventTrend};
    // Trend 2 is in the event's season but not in the event state's own cards or progress, so its
    // card and activation come from the season's state.
    event.SeasonSettings.trends = {TestContent::SeasonTrend(2), TestContent::SeasonTrend(60)};
    lists.events = {event};
    Bind();

    EXPECT_EQ(service.TotalIncomeInSeconds(true, false), 156);
    state.multiplierIncome = std::vector<Data::MultiplierIncomeState>{{2, Now()}};
    EXPECT_EQ(service.TotalIncomeInSeconds(true, false), 313);  // 300 + (2 per 3 s -> 1) + 5 + 7
    EXPECT_EQ(service.TotalIncomeInSeconds(false, false), 156);

    Data::EventState& running = EnterEvent();
    running.EventId = 9;
    running.Trends = {TrendCard(60, 1, 1)};
    Data::TrendSeasonState progress;
    progress.trendId = 60;
    progress.IsActivated = true;
    running.SeasonTrends = {progress};
    // 150 from trend 2 plus 1000 from trend 60. The season's x2 entry is still listed but does not
    // carry over into the event.
    EXPECT_EQ(service.TotalIncomeInSeconds(true, false), 1150);  // the event's boosts: none
    running.MultiplierIncome = {{3, Now()}};
    EXPECT_EQ(service.TotalIncomeInSeconds(true, false), 3450);
    service.inEvent = false;
    // The first argument is false, so the x3 boost is left out and 3450 falls back to 1150.
    EXPECT_EQ(service.TotalIncomeInSeconds(false, true), 1150);  // the event branch asked for from the season
    running.EventId = 10;                                        // no definition of it
    EXPECT_EQ(service.TotalIncomeInSeconds(false, true), 0);
}

TEST_F(StateManagerTest, LookUpsFollowTheMode) {
    Bind();
    state.seasonState.quests = {Data::QuestState(11)};
    state.seasonState.quests3 = {Data::QuestState(13), Data::QuestState(11)};
    state.seasonState.trends.resize(2);
    state.seasonState.trends[0].trendId = 1;
    state.seasonState.trends[0].FollowersCount = 5;
    // No trendId is given, and its 7 followers still count: the sum goes over the list without
    // looking for known ids.
    state.seasonState.trends[1].FollowersCount = 7;
    state.StoreState.emplace();
    state.MessengerState.emplace();

    // Addresses are compared because a look-up has to return the entry inside the state; a change
    // made through a copy would be lost. Quest 11 is also in quests3, and the one in quests is
    // found first.
    EXPECT_EQ(service.Quest(11), &state.seasonState.quests[0]);
    EXPECT_EQ(service.Quest(13), &state.seasonState.quests3[0]);
    EXPECT_EQ(service.Quest(12), nullptr);
    EXPECT_EQ(service.StoreState(), &*state.StoreState);
    EXPECT_EQ(service.MessengerState(), &*state.MessengerState);
    EXPECT_EQ(service.TotalFollowers(), 12);

    Data::EventState& event = EnterEvent(4);
    event.Quests2 = {Data::QuestState(13)};
    event.SeasonTrends.resize(2);
    event.SeasonTrends[0].trendId = 1;  // the season's state of trend 1 is found first
    event.SeasonTrends[1].trendId = 60;
    event.SeasonTrends[1].FollowersCount = 40;
    event.Currency = 3;
    EXPECT_EQ(service.Quest(13), &event.Quests2[0]);
    // Quests are looked for in the current mode alone, whereas trend progress below is found in
    // both the season's and the event's lists.
    EXPECT_EQ(service.Quest(11), nullptr);
    EXPECT_EQ(service.SeasonTrend(1), &state.seasonState.trends[0]);
    EXPECT_EQ(service.SeasonTrend(60), &event.SeasonTrends[1]);
    // The season does have a store state here, but it is not used as a substitute during an event.
    EXPECT_EQ(service.StoreState(), nullptr);
    service.SetStoreState(Data::StoreState());
    EXPECT_EQ(service.StoreState(), &*event.StoreState);
    EXPECT_EQ(service.Season().trends.size(), 2u);
    EXPECT_EQ(service.Currency(), 3);
    EXPECT_EQ(service.Soft(), 4);
    // Only the event's list is summed, 0 + 40; the season's 12 followers are left out.
    EXPECT_EQ(service.TotalFollowers(), 40);
}

// Uses no fixture because it needs a service before its first Setup and then two states in turn.
TEST(StateManagerBinding, ListenersOutliveRebindingAndUnboundUseIsAnError) {
    Engine::ScopedClock clock;
    Managers::StateManager service;
    EXPECT_THROW(service.IncreaseMoney(1), std::logic_error);
    int raised = 0;
    // Made before the first Setup and kept in a variable for the whole test; the count of 2 below
    // shows that neither Setup dropped it.
    const Engine::Subscription subscription =
        service.OnBalanceUpdated.Subscribe([&](const Data::GameState&) { ++raised; });

    Journal journal;
    RecordingQuests quests(journal);
    const Data::DataManager content = TestContent::Lists().Build();
    Data::GameState first;
    Data::GameState second;
    service.Setup(first, {Data::Quest()}, quests, content, nullptr);
    service.IncreaseMoney(1);
    service.SaveState();  // no callback bound: nothing happens
    service.Setup(second, {}, quests, content, nullptr);
    service.IncreaseMoney(2);
    EXPECT_EQ(raised, 2);
    // The second Setup lets go of the first state: the later 2 dollars went to the second one
    // alone, or this would be 3.
    EXPECT_EQ(first.seasonState.dollars, 1);
    EXPECT_EQ(second.seasonState.dollars, 2);
    // Setup replaces the quest list instead of adding to it: the one quest of the first call is
    // gone.
    EXPECT_TRUE(service.AllQuests().empty());
}
