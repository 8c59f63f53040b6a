// Tests of the content conditions: every type and comparison, the descriptions, and the or-lists.
#include <gtest/gtest.h>

#include <functional>

#include "model/json/Json.h"
#include "model/state/GameState.h"
#include "model/store/TestContent.h"
#include "platform/core/Clock.h"

using Data::CompareObjectType;
using Data::ConditionType;
using TestContent::MakeCondition;
using TestContent::MakeOrList;

namespace {

// Checks content conditions by evaluating them against a small store and a game state, and by
// comparing their descriptions and JSON text. Many tests are tables of rows that Check runs, each
// on a new state from State changed by the row's setup. The ids below tie the two sides together:
// Content gives them names and levels, while State and StartWinter create the player's entries for
// them. Or-list tests add their conditions to Content before building the store.
constexpr int kParty = 1;          // a main trend of 5 levels
constexpr int kStreams = 2;        // a main trend of 5 levels
// The two lookups differ for this id: ownership tests take the trend first, while the ownership
// description names the girl.
constexpr int kShared = 5;         // both a trend and a girl
constexpr int kAnna = 7;           // a main girl
// State creates no entry for the event's cards. Until StartWinter runs, the store knows them but
// the player has nothing for them.
constexpr int kSnowball = 50;      // the event's trend
constexpr int kElsa = 60;          // the event's girl
constexpr int kWinter = 900;       // the event
constexpr int kStarterPack = 300;  // a special offer

// Returns the lists unbuilt, so a test can add conditions and or-lists before calling Build. The
// level counts matter to the maximum level tests: a main trend is complete at level 5.
TestContent::Lists Content() {
    TestContent::Lists lists;
    lists.trends = {TestContent::Trend(kParty, "Party", 5), TestContent::Trend(kStreams, "Streams", 5),
                    TestContent::Trend(kShared, "Shared trend", 5)};
    lists.girls = {TestContent::Girl(kAnna, "Anna"), TestContent::Girl(kShared, "Shared girl")};
    Data::Event winter;
    winter.Id = kWinter;
    winter.Name = "Winter";
    winter.Trends = {TestContent::Trend(kSnowball, "Snowball", 2)};
    winter.Girls = {TestContent::Girl(kElsa, "Elsa")};
    lists.events = std::vector<Data::Event>{winter};
    Data::SpecialOffer offer;
    offer.Id = kStarterPack;
    offer.Name = "Starter";
    lists.specialOffers = {offer};
    return lists;
}

// A state in season 3 with every main card present and nothing owned.
Data::GameState State() {
    Data::GameState state;
    // Many rows count on season 3, among them the ended event rows, where a winter that ended in
    // season 2 lies exactly one season back.
    state.currentSeason = 3;
    // MaxLevelOfAllTrends sets levels through indexes 0 to 2, so this list has to keep at least
    // three entries.
    for (int id : {kParty, kStreams, kShared}) {
        Data::BaseTrendState trend;
        trend.trendId = id;
        state.trends.push_back(trend);
    }
    for (int id : {kAnna, kShared}) {
        Data::BaseGirlState girl;
        girl.GirlId = id;
        state.girls.push_back(girl);
    }
    return state;
}

// Adds the event's trend and girl as entries with nothing owned. It starts with emplace, which
// discards an event state that is already there, so it must run before anything is added to the
// event and not again afterwards.
void StartWinter(Data::GameState& state) {
    state.eventState.emplace();
    state.eventState->EventId = kWinter;
    Data::BaseTrendState snowball;
    snowball.trendId = kSnowball;
    state.eventState->Trends.push_back(snowball);
    Data::BaseGirlState elsa;
    elsa.GirlId = kElsa;
    state.eventState->Girls.push_back(elsa);
}

// Appends finished quests and then one unfinished quest. With a count of 2 the list gains ids 100,
// 101 and 200, so code that counted entries without looking at IsComplete would get 3.
void CompleteQuests(std::vector<Data::QuestState>& quests, int count) {
    for (int i = 0; i < count; ++i) {
        Data::QuestState quest(100 + i);
        quest.IsComplete = true;
        quests.push_back(quest);
    }
    quests.emplace_back(200);  // one more that is not complete
}

Data::EndedEventState Ended(int eventId, int season, const Data::DateTime& endTime) {
    Data::EndedEventState ended;
    ended.EventId = eventId;
    ended.EndGameSeason = season;
    ended.EndTime = endTime;
    return ended;
}

// One table line: the condition, the change to the state, the flag handed to IsFulfilled and the
// result expected from it.
struct Row {
    const char* name;
    Data::Condition condition;
    // May be null, in which case the row is checked on the state exactly as State built it.
    std::function<void(Data::GameState&)> setUp;
    bool forEvent;
    bool expected;
};

// All rows share one store, which is const, but each gets its own state, so a setup cannot leak
// into the next row. The name goes into the trace to tell which row failed.
void Check(const std::vector<Row>& rows) {
    const Data::DataManager store = Content().Build();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Data::GameState state = State();
        if (row.setUp) row.setUp(state);
        EXPECT_EQ(row.condition.IsFulfilled(state, store, row.forEvent), row.expected);
    }
}

// Level 1 is enough to count as owned. The entry is dereferenced unchecked, so the trend must
// already be in the state; for the event's trend that means running StartWinter first.
auto OwnTrend(int id) {
    return [id](Data::GameState& s) { s.GetTrendById(id)->Level = 1; };
}
// Leaves the girl's level at 0: holding cards alone makes her count as owned.
auto GirlCards(int id) {
    return [id](Data::GameState& s) { s.GetGirlById(id)->DuplicatesCount = 2; };
}
// Replaces the whole list with this one id. A state that never went through here has no list at
// all, which the "no bought list" rows cover.
auto BuyOffer(int id) {
    return [id](Data::GameState& s) { s.boughtOffers = std::vector<int>{id}; };
}

}  // namespace

// The first kind that knows the id decides, and later kinds are not asked. For the shared id the
// trend is found at level 0, so the answer is no even though the girl has cards.
TEST(Condition, OwnershipTestsTrendThenGirlThenOffer) {
    const auto have = [](int id) {
        return MakeCondition(1, ConditionType::AlreadyHave, CompareObjectType::Season, id);
    };
    const auto lack = [](int id) {
        return MakeCondition(1, ConditionType::DoesNotHave, CompareObjectType::Season, id);
    };
    // An id that is neither trend nor girl is looked for among the bought offers. So 12345, which
    // nothing in the content uses, counts as not owned, both when the list holds another offer and
    // when there is no list.
    Check({
        {"have: trend owned", have(kParty), OwnTrend(kParty), false, true},
        {"have: trend not owned", have(kParty), nullptr, false, false},
        {"have: girl with cards", have(kAnna), GirlCards(kAnna), false, true},
        {"have: shared id tests the trend", have(kShared), GirlCards(kShared), false, false},
        {"have: event trend", have(kSnowball),
         [](Data::GameState& s) {
             // Has to come first: it creates the Snowball entry that the next line looks up and
             // dereferences.
             StartWinter(s);
             s.GetTrendById(kSnowball)->Level = 1;
         },
         false, true},
        {"have: event trend without an event state", have(kSnowball), nullptr, false, false},
        {"have: offer bought", have(kStarterPack), BuyOffer(kStarterPack), false, true},
        {"have: no bought list", have(kStarterPack), nullptr, false, false},
        {"lack: trend not owned", lack(kParty), nullptr, false, true},
        {"lack: trend owned", lack(kParty), OwnTrend(kParty), false, false},
        {"lack: girl with cards", lack(kAnna), GirlCards(kAnna), false, false},
        {"lack: unknown id, not bought", lack(12345), BuyOffer(kStarterPack), false, true},
        {"lack: unknown id, no bought list", lack(12345), nullptr, false, true},
        {"lack: offer bought", lack(kStarterPack), BuyOffer(kStarterPack), false, false},
    });
}

// Both comparisons are strict, so an equal value satisfies neither: season 2 is not greater than 2
// and not lower than 2.
TEST(Condition, ComparisonsByObjectType) {
    // Takes the value before the object id, the reverse of MakeCondition, so that rows about plain
    // amounts can leave the id out.
    const auto gt = [](CompareObjectType type, int value, int objectId = 0) {
        return MakeCondition(1, ConditionType::GeatherThan, type, objectId, value);
    };
    const auto lt = [](CompareObjectType type, int value, int objectId = 0) {
        return MakeCondition(1, ConditionType::LowerThan, type, objectId, value);
    };
    const auto season = [](uint32_t n) { return [n](Data::GameState& s) { s.currentSeason = n; }; };
    const auto dollars = [](int n) { return [n](Data::GameState& s) { s.seasonState.dollars = n; }; };
    const auto martinis = [](uint64_t n) { return [n](Data::GameState& s) { s.martinis = n; }; };
    const auto hards = [](int n) { return [n](Data::GameState& s) { s.hardCurrency = n; }; };
    // Writes Anna's level only, so rows using it must compare kAnna. The trend helper below is
    // tied to kParty in the same way.
    const auto girlLevel = [](uint32_t n) {
        return [n](Data::GameState& s) { s.GetGirlById(kAnna)->Level = n; };
    };
    const auto trendLevel = [](uint32_t n) {
        return [n](Data::GameState& s) { s.GetTrendById(kParty)->Level = n; };
    };
    const auto newGirlOffers = [](int n) { return [n](Data::GameState& s) { s.boughtNewGirlOffers = n; }; };
    // Two season quests and three event quests complete.
    const auto quests = [](Data::GameState& s) {
        // The season has 2 finished quests and the event 1 + 2 = 3 over two of its lists.
        // Greater-than with the event flag uses the 3, so 3 > 2 holds. Lower-than uses the
        // season's 2 even with the flag, so 2 < 3 holds where 3 < 3 would not.
        CompleteQuests(s.seasonState.quests2, 2);
        // Must precede the two calls below, which write into the event state it creates.
        StartWinter(s);
        CompleteQuests(s.eventState->Quests, 1);
        CompleteQuests(s.eventState->Quests3, 2);
    };
    using C = CompareObjectType;
    // A value of -1 turns into a very large unsigned number for seasons and martinis, so
    // greater-than fails and lower-than holds. A card the store knows but the player has no entry
    // for counts as level 0, whereas an id the store does not know fails both ways, even against
    // -1. With the event flag but no event state the quest count is 0, which is why it exceeds -1.
    Check({
        {"season 3 > 2", gt(C::Season, 2), season(3), false, true},
        {"season 2 > 2", gt(C::Season, 2), season(2), false, false},
        {"season 1 < 2", lt(C::Season, 2), season(1), false, true},
        {"season 2 < 2", lt(C::Season, 2), season(2), false, false},
        {"season compared unsigned: 3 > -1 fails", gt(C::Season, -1), season(3), false, false},
        {"season compared unsigned: 3 < -1 holds", lt(C::Season, -1), season(3), false, true},
        {"dollars 101 > 100", gt(C::Dollars, 100), dollars(101), false, true},
        {"dollars 100 > 100", gt(C::Dollars, 100), dollars(100), false, false},
        {"dollars 99 < 100", lt(C::Dollars, 100), dollars(99), false, true},
        {"dollars are the season's during an event", gt(C::Dollars, 100),
         [](Data::GameState& s) {
             StartWinter(s);
             // Were the event's currency used, 1000 > 100 would hold. The row expects false
             // because the season's dollars were never raised.
             s.eventState->Currency = 1000;
         },
         true, false},
        {"martinis 6 > 5", gt(C::Martinis, 5), martinis(6), false, true},
        {"martinis 5 < 5", lt(C::Martinis, 5), martinis(5), false, false},
        {"martinis against -1 widened unsigned", lt(C::Martinis, -1), martinis(1'000'000), false, true},
        {"hards 11 > 10", gt(C::Hards, 10), hards(11), false, true},
        {"hards 9 < 10", lt(C::Hards, 10), hards(9), false, true},
        {"girl level 2 > 1", gt(C::GirlLevel, 1, kAnna), girlLevel(2), false, true},
        {"girl level 1 > 1", gt(C::GirlLevel, 1, kAnna), girlLevel(1), false, false},
        {"girl level 0 < 1", lt(C::GirlLevel, 1, kAnna), nullptr, false, true},
        {"event girl without a state < 1", lt(C::GirlLevel, 1, kElsa), nullptr, false, true},
        {"unknown girl < 1", lt(C::GirlLevel, 1, 4242), nullptr, false, false},
        {"unknown girl > -1", gt(C::GirlLevel, -1, 4242), nullptr, false, false},
        {"trend level 3 > 2", gt(C::TrendLevel, 2, kParty), trendLevel(3), false, true},
        {"trend level 3 < 3", lt(C::TrendLevel, 3, kParty), trendLevel(3), false, false},
        {"unknown trend < 1", lt(C::TrendLevel, 1, 4242), nullptr, false, false},
        {"season quests 2 > 1", gt(C::QuestsComplete, 1), quests, false, true},
        {"season quests 2 > 2", gt(C::QuestsComplete, 2), quests, false, false},
        {"event quests 3 > 2", gt(C::QuestsComplete, 2), quests, true, true},
        {"event quests without an event state", gt(C::QuestsComplete, -1), nullptr, true, true},
        {"lower than counts the season's even for the event", lt(C::QuestsComplete, 3), quests, true, true},
        {"new girl offers 0 < 1", lt(C::BoughtNewGirlsOffer, 1), newGirlOffers(0), false, true},
        {"new girl offers 1 < 1", lt(C::BoughtNewGirlsOffer, 1), newGirlOffers(1), false, false},
        {"new girl offers 1 > 1", gt(C::BoughtNewGirlsOffer, 1), newGirlOffers(1), false, false},
        {"new girl offers 2 > 1", gt(C::BoughtNewGirlsOffer, 1), newGirlOffers(2), false, true},
        {"bought offer never holds (>)", gt(C::BoughtOffer, -5), nullptr, false, false},
        {"bought offer never holds (<)", lt(C::BoughtOffer, 5), nullptr, false, false},
        {"time never holds (>)", gt(C::Time, -5), nullptr, false, false},
        {"time never holds (<)", lt(C::Time, 5), nullptr, false, false},
    });
}

// The season's entry for the trend decides if there is one, started or not. The event's entry is
// consulted only when the season has none.
TEST(Condition, TrendStartedLooksAtTheSeasonFirst) {
    const Data::Condition started =
        MakeCondition(1, ConditionType::TrendStarted, CompareObjectType::Season, kSnowball);
    // Files the event's trend id under the season's trends, which lets a row hold the same id in
    // both places.
    const auto seasonTrend = [](bool activated) {
        return [activated](Data::GameState& s) {
            Data::TrendSeasonState trend;
            trend.trendId = kSnowball;
            trend.IsActivated = activated;
            s.seasonState.trends.push_back(trend);
        };
    };
    const auto eventTrend = [](bool activated) {
        return [activated](Data::GameState& s) {
            // Keeps an event state that is already there, since StartWinter would replace it and
            // drop its entries.
            if (!s.eventState) StartWinter(s);
            Data::TrendSeasonState trend;
            trend.trendId = kSnowball;
            trend.IsActivated = activated;
            s.eventState->SeasonTrends.push_back(trend);
        };
    };
    // StartWinter serves as a setup directly in the last row. It adds Snowball to the event's
    // Trends but not to SeasonTrends, and only the latter says whether a trend is started, so the
    // row expects false.
    Check({
        {"season trend started", started, seasonTrend(true), false, true},
        {"season trend not started", started, seasonTrend(false), false, false},
        {"event trend started", started, eventTrend(true), true, true},
        {"event trend not started", started, eventTrend(false), true, false},
        {"season state hides the event's", started,
         [&](Data::GameState& s) {
             // The season says not started and the event says started. False shows that the
             // season's entry wins, even with the event flag set.
             seasonTrend(false)(s);
             eventTrend(true)(s);
         },
         true, false},
        {"no trend state at all", started, nullptr, false, false},
        {"event state without the trend", started, StartWinter, false, false},
    });
}

// Each trend entry of the player is measured against its level count in the store, and the second
// condition gives the opposite answer for the same state.
TEST(Condition, MaxLevelOfAllTrends) {
    const Data::Condition all = MakeCondition(1, ConditionType::AllTrendsMaxLevel);
    const Data::Condition notAll = MakeCondition(2, ConditionType::NotAllTrendsMaxLevel);
    // The levels go to Party, Streams and Shared, each with a maximum of 5, so a single 2 is
    // enough to make "all" fail.
    const auto levels = [](uint32_t a, uint32_t b, uint32_t c) {
        return [=](Data::GameState& s) {
            s.trends[0].Level = a;
            s.trends[1].Level = b;
            s.trends[2].Level = c;
        };
    };
    // Id 4242 has no trend in the store and so no maximum to compare with. Skipping it leaves
    // nothing to check, which gives the same answer as an empty list.
    const auto unknownTrendOnly = [](Data::GameState& s) {
        s.trends.clear();
        Data::BaseTrendState unknown;
        unknown.trendId = 4242;
        s.trends.push_back(unknown);
    };
    // With no trends there is none below its maximum, so "all" holds and "not all" does not.
    Check({
        {"5, 5, 2: all", all, levels(5, 5, 2), false, false},
        {"5, 5, 2: not all", notAll, levels(5, 5, 2), false, true},
        {"5, 5, 5: all", all, levels(5, 5, 5), false, true},
        {"5, 5, 5: not all", notAll, levels(5, 5, 5), false, false},
        {"empty list: all", all, [](Data::GameState& s) { s.trends.clear(); }, false, true},
        {"empty list: not all", notAll, [](Data::GameState& s) { s.trends.clear(); }, false, false},
        {"unknown trend is passed over", all, unknownTrendOnly, false, true},
    });
}

TEST(Condition, EndedEvents) {
    // The rows at 3599 and 3600 seconds compare a time taken here with the one read during
    // evaluation. They need a controlled clock, or time passing between the two could tip the
    // result.
    Engine::ScopedClock clock;
    const Data::DateTime now = Data::DateTime::Now();
    // The last argument is the distance that must have passed: 1 season here, 3600 seconds in the
    // condition after it.
    const Data::Condition seasonsBefore =
        MakeCondition(1, ConditionType::EventEndedSeasonsBefore, CompareObjectType::Season, kWinter, 1);
    const Data::Condition hourBefore =
        MakeCondition(2, ConditionType::EventEndedTimeBefore, CompareObjectType::Season, kWinter, 3600);
    // Puts an unrelated event first, then the winter under test, then an older winter from season
    // 1 and 30 days earlier. The older one would satisfy both conditions, so the rows expecting
    // false also prove that the first matching entry is the one used.
    const auto endedIn = [](int season, Data::DateTime endTime) {
        return [=](Data::GameState& s) {
            s.endedEventStates =
                std::vector<Data::EndedEventState>{Ended(77, 1, endTime), Ended(kWinter, season, endTime),
                                                   Ended(kWinter, 1, endTime.AddDays(-30))};
        };
    };
    // Reaching the distance exactly is enough: 3 - 2 = 1 season holds and 3 - 3 = 0 does not, just
    // as 3600 s holds and 3599 s does not. An end time at the calendar's maximum must simply give
    // false, although an hour added to it would pass the last valid date.
    Check({
        {"seasons: no ended events", seasonsBefore, nullptr, false, false},
        {"seasons: another event ended", seasonsBefore,
         [&](Data::GameState& s) { s.endedEventStates = std::vector{Ended(77, 1, now)}; }, false, false},
        {"seasons: ended in 2, now 3", seasonsBefore, endedIn(2, now), false, true},
        {"seasons: ended in 3, now 3 (first entry counts)", seasonsBefore, endedIn(3, now), false, false},
        {"time: no ended events", hourBefore, nullptr, false, false},
        {"time: one second short of an hour", hourBefore, endedIn(2, now.AddSeconds(-3599)), false, false},
        {"time: exactly an hour", hourBefore, endedIn(2, now.AddSeconds(-3600)), false, true},
        {"time: ended at the end of the calendar", hourBefore, endedIn(2, Data::DateTime::MaxValue()), false,
         false},
    });
}

// A number outside the named types must evaluate to false. The description table covers the same
// value, which yields only the leading "If ".
TEST(Condition, UnknownTypeNeverHolds) {
    Check({{"type 99", MakeCondition(1, static_cast<ConditionType>(99)), nullptr, false, false}});
}

// Compares the texts character by character, including the spelling "gather", the double spaces
// and the missing space before "(Winter event)" for trends. Tidying the wording in the model
// breaks these rows.
TEST(Condition, DescriptionsAreWrittenExactly) {
    using C = CompareObjectType;
    using T = ConditionType;
    struct Case {
        Data::Condition condition;
        const char* expected;
    };
    // Names come from the store: event cards carry the event's name in brackets, and an id found
    // nowhere reads "not selected". Types with no wording of their own, such as BoughtOffer and
    // Time, leave a gap, giving "If  gather than 1".
    const Case cases[] = {
        {MakeCondition(1, T::AlreadyHave, C::Season, kStarterPack), "If already bought Starter offer"},
        {MakeCondition(1, T::DoesNotHave, C::Season, kStarterPack), "If hasn't bought Starter offer"},
        {MakeCondition(1, T::AlreadyHave, C::Season, kAnna), "If already have girl Anna"},
        {MakeCondition(1, T::AlreadyHave, C::Season, kElsa), "If already have girl Elsa (Winter event)"},
        {MakeCondition(1, T::DoesNotHave, C::Season, kParty), "If doesn't have Party trend"},
        {MakeCondition(1, T::DoesNotHave, C::Season, kSnowball),
         "If doesn't have Snowball(Winter event) trend"},
        {MakeCondition(1, T::AlreadyHave, C::Season, kShared), "If already have girl Shared girl"},
        {MakeCondition(1, T::AlreadyHave, C::Season, 4242), "If already have not selected"},
        {MakeCondition(1, T::GeatherThan, C::Season, 0, 2), "If season is  gather than 2"},
        {MakeCondition(1, T::LowerThan, C::Season, 0, 2), "If season is  lower than 2"},
        {MakeCondition(1, T::GeatherThan, C::Dollars, 0, 100), "If dollars are  gather than 100"},
        {MakeCondition(1, T::LowerThan, C::Martinis, 0, -1), "If martinis are  lower than -1"},
        {MakeCondition(1, T::GeatherThan, C::Hards, 0, 5), "If hards are  gather than 5"},
        {MakeCondition(1, T::GeatherThan, C::GirlLevel, kAnna, 3), "If Anna level is gather than 3"},
        {MakeCondition(1, T::LowerThan, C::GirlLevel, 4242, 3), "If not selected girl level is lower than 3"},
        {MakeCondition(1, T::GeatherThan, C::TrendLevel, kSnowball, 1),
         "If Snowball(Winter event) level is gather than 1"},
        {MakeCondition(1, T::LowerThan, C::TrendLevel, 4242, 1),
         "If not selected trend level is lower than 1"},
        {MakeCondition(1, T::GeatherThan, C::QuestsComplete, 0, 4),
         "If completed quests in season gather than 4"},
        {MakeCondition(1, T::LowerThan, C::BoughtNewGirlsOffer, 0, 1),
         "If bought new girl offers lower than 1"},
        {MakeCondition(1, T::GeatherThan, C::BoughtOffer, 0, 1), "If  gather than 1"},
        {MakeCondition(1, T::LowerThan, C::Time, 0, 1), "If  lower than 1"},
        {MakeCondition(1, T::TrendStarted, C::Season, kParty), "If Party trend is started"},
        {MakeCondition(1, T::TrendStarted, C::Season, 4242), "If not selected is started"},
        {MakeCondition(1, T::AllTrendsMaxLevel), "All trends are max level"},
        {MakeCondition(1, T::NotAllTrendsMaxLevel), "Not all trends are max level"},
        {MakeCondition(1, T::EventEndedSeasonsBefore, C::Season, kWinter, 2),
         "Event Winter ended 2 seasons before"},
        {MakeCondition(1, T::EventEndedTimeBefore, C::Season, 4242, 60),
         "Event not selected ended 60 seconds before"},
        {MakeCondition(1, static_cast<T>(99)), "If "},
    };
    // Descriptions depend on content only, so no game state is needed and one store serves all
    // cases.
    const Data::DataManager store = Content().Build();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(c.condition.Description(store), c.expected);
    }
}

// Covers evaluation, nesting, text and lookup order of or-lists. The state stays at season 3
// throughout, so results differ only through the lists.
TEST(OrConditionList, HoldsWhenOneEntryHolds) {
    TestContent::Lists lists = Content();
    // In season 3 condition 4 fails (3 > 5) and condition 7 holds (3 < 5). List 20 therefore holds
    // through its second entry alone.
    lists.conditions = {MakeCondition(4, ConditionType::GeatherThan, CompareObjectType::Season, 0, 5),
                        MakeCondition(7, ConditionType::LowerThan, CompareObjectType::Season, 0, 5)};
    // The last list reuses id 4, which a plain condition already has. List 20 still describes its
    // entry 4 as the plain condition, so plain conditions win the lookup.
    lists.orConditions = std::vector{MakeOrList(20, {4, 7}), MakeOrList(21, {}), MakeOrList(22, {4, 999}),
                                     MakeOrList(23, {21, 20}), MakeOrList(4, {21})};
    const Data::DataManager store = lists.Build();
    const Data::GameState state = State();
    EXPECT_TRUE(store.Condition(20)->IsFulfilled(state, store, false));
    EXPECT_FALSE(store.Condition(21)->IsFulfilled(state, store, false)) << "an empty or-list";
    EXPECT_FALSE(store.Condition(22)->IsFulfilled(state, store, false)) << "an unknown id does not hold";
    EXPECT_TRUE(store.Condition(23)->IsFulfilled(state, store, false)) << "or-lists nest";
    EXPECT_EQ(store.Condition(20)->Description(store),
              "If season is  gather than 5 or If season is  lower than 5");
    // List 21 is known but empty, so it adds an empty text and the separator still follows, which
    // gives the leading " or ".
    EXPECT_EQ(store.Condition(23)->Description(store),
              " or If season is  gather than 5 or If season is  lower than 5");
    // The unknown id 999 is left out together with its separator, unlike an empty list.
    EXPECT_EQ(store.Condition(22)->Description(store), "If season is  gather than 5");
    // 2 plain conditions and 5 or-lists make 7, so the list with the repeated id 4 is kept here
    // even though a lookup by that id finds the plain one.
    EXPECT_EQ(store.AllConditions().size(), 7u);
    // Indexes 0 and 1 are the plain conditions, so index 2 is the first or-list.
    EXPECT_EQ(store.AllConditions()[2]->Id, 20) << "conditions first, then or-lists";
}

// Lists may refer to each other or to themselves. A list met again while it is still being worked
// through counts as not fulfilled and is left out of the text, which is what ends the recursion.
TEST(OrConditionList, CycleEndsAndCountsAsNotFulfilled) {
    TestContent::Lists lists = Content();
    lists.conditions = {MakeCondition(1, ConditionType::GeatherThan, CompareObjectType::Season, 0, 1)};
    // 10 leads to 11, which leads back to 10 both directly and through 12. List 13 contains itself
    // next to a plain condition, and 14 names 13 twice without being part of a loop.
    lists.orConditions = std::vector{MakeOrList(10, {11}), MakeOrList(11, {12, 10}), MakeOrList(12, {10}),
                                     MakeOrList(13, {13, 1}), MakeOrList(14, {13, 13})};
    const Data::DataManager store = lists.Build();
    Data::GameState state = State();
    EXPECT_FALSE(store.Condition(10)->IsFulfilled(state, store, false));
    // Inside 11, list 12 has only 10 to offer and becomes empty, and the direct 10 is dropped with
    // its separator, so nothing remains.
    EXPECT_EQ(store.Condition(10)->Description(store), "");
    // Starting from 11, both entries are first visits with empty texts, so they are kept and
    // joined by one separator.
    EXPECT_EQ(store.Condition(11)->Description(store), " or ")
        << "12 and 10 each leave out the list met again";
    // 13 skips itself and goes on to condition 1, where 3 > 1 holds. Meeting a cycle must not end
    // the search through the remaining entries.
    EXPECT_TRUE(store.Condition(13)->IsFulfilled(state, store, false)) << "the plain entry still counts";
    EXPECT_EQ(store.Condition(13)->Description(store), "If season is  gather than 1");
    // Only lists still open on the current path count as met again. The first 13 is finished
    // before the second starts, so both are described.
    EXPECT_EQ(store.Condition(14)->Description(store),
              "If season is  gather than 1 or If season is  gather than 1")
        << "a repeat that is no cycle";
    // Now 1 > 1 fails, so condition 1 no longer holds and neither visit to 13 can fulfil list 14.
    state.currentSeason = 1;
    EXPECT_FALSE(store.Condition(14)->IsFulfilled(state, store, false));
}

// Reads conditions and or-lists from text and writes them back, which fixes both the names
// accepted and the layout produced.
TEST(Condition, ReadsFromContentJson) {
    // The write check compares against this exact string, so the field order and the absence of
    // spaces matter, not just the values.
    const std::string text =
        R"({"Type":"GeatherThan","CompareObjectType":"BoughtNewGirlsOffer","ObjectId":0,)"
        R"("CompareValue":1,"Id":8})";
    const auto read = Data::Json::ReadText<std::vector<Data::Condition>>("[" + text + "]", "conditions.json");
    // Stops the test on failure, because the lines below take the first element of the value that
    // was read.
    ASSERT_TRUE(read) << read.ErrorText();
    const Data::Condition& condition = read.value->front();
    EXPECT_EQ(condition.Id, 8);
    EXPECT_EQ(condition.Type, ConditionType::GeatherThan);
    EXPECT_EQ(condition.CompareObjectType, CompareObjectType::BoughtNewGirlsOffer);
    EXPECT_EQ(Data::Json::WriteText(condition), text);

    // The accepted name is "GeatherThan", so the usual spelling is an unknown value and must be
    // refused, not replaced by a default.
    const auto bad =
        Data::Json::ReadText<std::vector<Data::Condition>>(R"([{"Type":"GreaterThan"}])", "conditions.json");
    ASSERT_FALSE(bad);
    // The error has to name the file and the place in it: element 0 of the array, field Type.
    EXPECT_NE(bad.ErrorText().find("conditions.json:/0/Type"), std::string::npos) << bad.ErrorText();

    const auto lists = Data::Json::ReadText<std::vector<Data::OrConditionList>>(
        R"([{"IncludedConditions":[4,7],"Id":30}])", "orConditions.json");
    ASSERT_TRUE(lists) << lists.ErrorText();
    EXPECT_EQ(lists.value->front().IncludedConditions, (std::vector<int>{4, 7}));
    // The ids keep their order and the list's own Id is written last, as it is for a plain
    // condition.
    EXPECT_EQ(Data::Json::WriteText(lists.value->front()), R"({"IncludedConditions":[4,7],"Id":30})");
}
