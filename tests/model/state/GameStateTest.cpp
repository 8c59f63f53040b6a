// Tests of the player state records: new game, season and event, look-ups, snapshot, event stage, rating
// bots.
#include <gtest/gtest.h>

#include <limits>

#include "model/content/Event.h"
#include "model/json/Json.h"
#include "model/state/GameState.h"
#include "model/store/TestContent.h"
#include "platform/core/Clock.h"

using Data::BigInt;

namespace {

// The trends are listed 3 before 1, so a state that sorted them by id would fail the check on the
// first one. quests2 is left unset while quests3 is set, which covers both an absent and a present
// quest list.
Data::Season FirstSeason() {
    Data::Season season;
    season.startDollars = 250;
    season.StartTrensIds = {3};
    season.StartGirlsIds = {8};
    season.trends = {TestContent::SeasonTrend(3), TestContent::SeasonTrend(1)};
    season.quests = {11, 12};
    season.quests3 = std::vector<int>{31};
    return season;
}

// The key must be in the snapshot, as Find's result is dereferenced at once. std::get throws
// std::bad_variant_access when the value is held as a type other than int32_t.
int32_t IntAt(const Data::ResourcesState& snapshot, std::string_view key) {
    return std::get<int32_t>(*snapshot.Find(key));
}

}  // namespace

TEST(GameState, NewGameOwnsOnlyTheStartCards) {
    // seasonStartDate is compared below with a later call of Now(), and the two can be relied on
    // to match only while the clock stands still between them.
    Engine::ScopedClock clock;
    const std::vector<Data::BaseTrend> trends = {
        TestContent::Trend(1, "Party"), TestContent::Trend(3, "Streams"), TestContent::Trend(4, "Dance")};
    const std::vector<Data::BaseGirl> girls = {TestContent::Girl(8, "Anna"), TestContent::Girl(9, "Bella")};
    const Data::GameState state(FirstSeason(), trends, girls);

    EXPECT_EQ(state.currentSeason, 1u);
    EXPECT_EQ(state.martinis, 0u);
    EXPECT_EQ(state.hardCurrency, 0);
    EXPECT_EQ(state.CommonMoneyMultiplier, 1);
    EXPECT_TRUE(state.isChatLocked && state.isTrendsListLocked && state.isGirlsListLocked &&
                state.isAlbumsLocked && state.isStoreLocked);
    ASSERT_TRUE(state.boughtOffers.has_value());
    EXPECT_TRUE(state.boughtOffers->empty());
    EXPECT_FALSE(state.StoreState || state.MessengerState || state.eventState || state.endedEvents ||
                 state.endedEventStates || state.tutorialCaches || state.multiplierIncome || state.nickname);

    ASSERT_EQ(state.trends.size(), 3u);
    // Each pair is level and card count, in the order of the trend definitions. Every defined
    // trend gets a record, but only trend 3, named in StartTrensIds, starts with 1 and 1; the
    // others are at 0 and 0.
    const uint32_t trendLevels[][2] = {{0, 0}, {1, 1}, {0, 0}};
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(state.trends[i].trendId, trends[i].id);
        EXPECT_EQ(state.trends[i].Level, trendLevels[i][0]);
        EXPECT_EQ(state.trends[i].DuplicatesCount, trendLevels[i][1]);
    }
    ASSERT_EQ(state.girls.size(), 2u);
    EXPECT_EQ(state.girls[0].Level, 1u);
    EXPECT_EQ(state.girls[0].DuplicatesCount, 1u);
    EXPECT_FALSE(state.girls[1].IsUnlocked());

    const Data::SeasonState& season = state.seasonState;
    EXPECT_EQ(season.dollars, 250);
    EXPECT_EQ(season.dollarsFromStart, 0);
    EXPECT_EQ(season.seasonStartDate, Data::DateTime::Now());
    ASSERT_EQ(season.trends.size(), 2u);
    EXPECT_EQ(season.trends[0].trendId, 3);
    EXPECT_FALSE(season.trends[0].IsActivated);
    ASSERT_EQ(season.quests.size(), 2u);
    EXPECT_EQ(season.quests[1].QuestId, 12);
    EXPECT_TRUE(season.quests2.empty());
    EXPECT_EQ(season.quests3.front().QuestId, 31);
    EXPECT_FALSE(season.quests3.front().IsComplete);
    EXPECT_EQ(season.quests3.front().counter, 0);
    EXPECT_TRUE(season.actualQuests.empty() && season.displayedSeasonGirlOfferIds.empty());
    EXPECT_FALSE(season.specialOffers.has_value());
}

TEST(SeasonState, LastSpeedUpIsTenDaysBeforeTheStart) {
    Engine::ScopedClock clock;
    // Ten calendar days back from here cross the change to summer time of 30 March 2025 in zones
    // that had it then, and would be 239 real hours. The check wants 240, so the subtraction has
    // to work on elapsed time.
    clock->Set(std::chrono::sys_days{std::chrono::year{2025} / 3 / 31} +
               std::chrono::hours{9});  // just after DST
    const Data::SeasonState season(1000, {}, {}, {}, {}, 3);
    EXPECT_EQ(season.seasonStartDate - season.lastSpeedUp, std::chrono::hours{240});
    EXPECT_EQ(season.lastSpeedUp.Kind(), Data::DateTimeKind::Local);
}

TEST(GameState, CardLookUpsFallBackToTheRunningEvent) {
    Data::GameState state;
    state.trends.resize(1);
    state.trends[0].trendId = 1;
    EXPECT_EQ(state.GetTrendById(50), nullptr);
    state.eventState.emplace();
    state.eventState->Trends.resize(2);
    state.eventState->Trends[0].trendId = 50;
    state.eventState->Trends[1].trendId = 1;
    state.eventState->Girls.resize(1);
    state.eventState->Girls[0].GirlId = 60;
    // Addresses are compared, so the look-up must hand out the stored record and not a copy; a
    // change made through the pointer reaches the state. Trend 1 sits in both lists, and the main
    // one wins.
    EXPECT_EQ(state.GetTrendById(50), &state.eventState->Trends[0]);
    EXPECT_EQ(state.GetTrendById(1), &state.trends[0]) << "the main list first";
    EXPECT_EQ(state.GetGirlById(60), &state.eventState->Girls[0]);
    EXPECT_EQ(state.GetGirlById(61), nullptr);
}

TEST(GameState, ResourceSnapshotKeysAndValues) {
    Data::GameState state;
    state.hardCurrency = 42;
    state.martinis = 7;
    state.currentSeason = 2;
    state.MessengerState.emplace();
    state.MessengerState->Photos.resize(3);

    const Data::Json::Value seasonOnly = state.GetResourcesState().ToJson();
    // The whole text is compared, so the order of the keys and the 0.0 of s_usd count as well as
    // the values. The event keys are written as 0 even when no event runs.
    EXPECT_EQ(
        seasonOnly.dump(),
        R"({"hard":42,"soft":0,"martini":7,"season":2,"s_hard":0,"s_martini":0,"s_usd":0.0,"s_payments":0,)"
        R"("g_photos":3,"novice_event_premium_soft":0,"s_novice_event_premium_soft":0,)"
        R"("novice_event_stage":0,"event_id":0})");

    state.eventState.emplace();
    state.eventState->Soft = 15;
    state.eventState->SoftSpent = 4;
    state.eventState->LastStepIndex = 2;
    struct Case {
        int eventId;
        int32_t expected;
    };
    // event_id is a small number chosen from the event's id, not the id itself: the first two give
    // 2 and 3, while the third and the unrelated 5 both give 1. The value 0 is what the snapshot
    // without an event shows above.
    for (const Case& c : {Case{712825824, 2}, Case{660827567, 3}, Case{1397841002, 1}, Case{5, 1}}) {
        SCOPED_TRACE(c.eventId);
        state.eventState->EventId = c.eventId;
        const Data::ResourcesState snapshot = state.GetResourcesState(true);
        EXPECT_EQ(IntAt(snapshot, "event_id"), c.expected);
        EXPECT_EQ(IntAt(snapshot, "novice_event_premium_soft"), 15);
        EXPECT_EQ(IntAt(snapshot, "s_novice_event_premium_soft"), 4);
        EXPECT_EQ(IntAt(snapshot, "novice_event_stage"), 2);
    }
}

TEST(GameState, ResourceSnapshotSaturatesLargeValues) {
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    Data::GameState state;
    state.martinis = 0x1'0000'0005ull;  // its low 32 bits would read 5
    state.hardCurrency = BigInt("99999999999999999999");
    state.eventState.emplace();
    // kMax + 1 is the first value that must be cut down and SoftSpent's kMax is the last that
    // fits, so both sides of the limit read as kMax.
    state.eventState->Soft = BigInt(kMax) + 1;
    state.eventState->SoftSpent = BigInt(kMax);
    const Data::ResourcesState snapshot = state.GetResourcesState();
    EXPECT_EQ(IntAt(snapshot, "martini"), kMax);
    EXPECT_EQ(IntAt(snapshot, "hard"), kMax);
    EXPECT_EQ(IntAt(snapshot, "novice_event_premium_soft"), kMax);
    EXPECT_EQ(IntAt(snapshot, "s_novice_event_premium_soft"), kMax);
    // Cast straight to a signed type, this value would become -1, so the limit has to be applied
    // before the narrowing.
    state.martinis = std::numeric_limits<uint64_t>::max();
    EXPECT_EQ(IntAt(state.GetResourcesState(), "martini"), kMax);
    EXPECT_EQ(Data::SaturateToInt32(BigInt(-5)), -5);
    EXPECT_EQ(Data::SaturateToInt32(-BigInt("99999999999")), std::numeric_limits<int32_t>::min());
}

// The nine keys come in the same order as at the head of the full snapshot, which adds four event
// keys after g_photos.
TEST(GameState, DefaultSnapshotHasTheFirstNineKeys) {
    EXPECT_EQ(
        Data::GameState::DefaultResourcesState().ToJson().dump(),
        R"({"hard":0,"soft":0,"martini":0,"season":0,"s_hard":0,"s_martini":0,"s_usd":0.0,"s_payments":0,)"
        R"("g_photos":0})");
}

TEST(EventState, NewEventStateFromTheDefinition) {
    Engine::ScopedClock clock;
    Data::Event event;
    event.Id = 900;
    event.SeasonSettings.startDollars = 77;
    // SeasonSettings and the event's own lists are separate sources: two season trends against one
    // trend card, so the sizes 2 and 1 checked below show which list filled which part.
    event.SeasonSettings.trends = {TestContent::SeasonTrend(50), TestContent::SeasonTrend(51)};
    event.SeasonSettings.quests2 = std::vector<int>{5, 6};
    event.Trends = {TestContent::Trend(50, "Snowball")};
    event.Girls = {TestContent::Girl(60, "Elsa"), TestContent::Girl(61, "Olga")};
    const Data::EventState state(event);
    EXPECT_EQ(state.EventId, 900);
    EXPECT_FALSE(state.Launched);
    EXPECT_EQ(state.Currency, 77);
    EXPECT_EQ(state.CurrencyFromStart, 0);
    EXPECT_EQ(state.SeasonStartDate, Data::DateTime::Now());
    EXPECT_EQ(state.SeasonStartDate - state.LastSpeedUp, std::chrono::hours{240});
    ASSERT_EQ(state.Trends.size(), 1u);
    EXPECT_EQ(state.Trends[0].Level, 0u);
    ASSERT_EQ(state.SeasonTrends.size(), 2u);
    EXPECT_EQ(state.SeasonTrend(51), &state.SeasonTrends[1]);
    EXPECT_EQ(state.SeasonTrend(52), nullptr);
    ASSERT_EQ(state.Girls.size(), 2u);
    EXPECT_EQ(state.Girls[1].GirlId, 61);
    EXPECT_TRUE(state.Quests.empty() && state.Quests3.empty());
    ASSERT_EQ(state.Quests2.size(), 2u);
    EXPECT_EQ(state.Quests2[1].QuestId, 6);
    EXPECT_FALSE(state.StoreState || state.RatingState);
    EXPECT_TRUE(state.MultiplierIncome.empty() && state.SpecialOffers.empty() && state.ActualQuests.empty());
}

TEST(EventState, StageFollowsTheMilestoneGoals) {
    Data::Event event;
    for (int goal : {100, 200, 300}) {
        Data::EventStep step;
        step.CurrencyGoal = goal;
        event.Steps.push_back(step);
    }
    struct Case {
        int earned;
        bool launched;
        int stage;
        int trueStage;
        int currentStep;
    };
    // Once launched, the stage is 1 plus the goals reached, held at the step count: 150 gives 2,
    // 200 counts as reached and gives 3, 300 stays at 3. The true stage is one less until the last
    // goal is passed, so 300 gives 2 and 301 gives 3. Not launched means 0 for both, while the
    // current step ignores the flag: 150 still gives index 1.
    const Case cases[] = {
        {0, true, 1, 0, 0},   {150, true, 2, 1, 1}, {200, true, 3, 2, 2},
        {300, true, 3, 2, 2}, {301, true, 3, 3, 2}, {150, false, 0, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.earned << (c.launched ? " launched" : " not launched"));
        Data::EventState state;
        state.Launched = c.launched;
        state.CurrencyFromStart = c.earned;
        EXPECT_EQ(state.CurrentStepIndex(event, false), c.stage);
        EXPECT_EQ(state.CurrentStepIndex(event, true), c.trueStage);
        EXPECT_EQ(state.CurrentStep(event), &event.Steps[static_cast<std::size_t>(c.currentStep)]);
    }
    // A launched event without steps still reports stage 1, but there is no step to point to, so
    // callers of CurrentStep have to allow for null.
    Data::EventState launched;
    launched.Launched = true;
    const Data::Event noSteps;
    EXPECT_EQ(launched.CurrentStepIndex(noSteps, false), 1);
    EXPECT_EQ(launched.CurrentStepIndex(noSteps, true), 0);
    EXPECT_EQ(launched.CurrentStep(noSteps), nullptr);
}

TEST(BotState, PreciseSpeedOnlyBelowAThousand) {
    Engine::ScopedClock clock;
    const Data::BotState slow(3, "Mia", 999);
    EXPECT_FLOAT_EQ(slow.PreciseCurrentIncomePerSec, 999.0f);
    EXPECT_EQ(slow.CurrentIncomePerSec, 999);
    EXPECT_EQ(slow.CurrentCash, 0);
    EXPECT_EQ(slow.LastIncreaseSpeedTime, Data::DateTime::UtcNow());
    EXPECT_EQ(slow.LastIncreaseSpeedTime.Kind(), Data::DateTimeKind::Utc);
    EXPECT_EQ(slow.LastCashReceivedTime, slow.LastIncreaseSpeedTime);
    // 1000 is the first speed for which the float field stays 0; the 999 above is still copied
    // into it.
    const Data::BotState fast(4, "Zoe", 1000);
    EXPECT_FLOAT_EQ(fast.PreciseCurrentIncomePerSec, 0.0f);
    EXPECT_EQ(fast.Name, "Zoe");
}

TEST(StoreState, OnScreenOffersAreNotSaved) {
    Data::StoreState store;
    store.AutomateOffer = Data::AutomateOffer{1, 2, 3, 4};
    store.GirlToBuyOffer = 9;
    store.CardOffers = {Data::CardOfferState(12)};
    const std::string text = Data::Json::WriteText(store);
    EXPECT_EQ(text.find("AutomateOffer"), std::string::npos);
    EXPECT_EQ(text.find("GirlToBuyOffer"), std::string::npos);

    // A file that carries them anyway (an older writer) still reads back without them.
    std::string withExtras = text;
    // Position 1 is just after the opening brace. The inserted text ends in a comma, which is
    // valid JSON only because other fields, CardOffers among them, follow it.
    withExtras.insert(1, R"("AutomateOffer":{"StoreOfferId":1},"GirlToBuyOffer":9,)");
    const auto read = Data::Json::ReadText<Data::StoreState>(withExtras, "nstate.json");
    ASSERT_TRUE(read) << read.ErrorText();
    // Both fields come back at their defaults and the extra keys cause no error; the card offer
    // checked below shows that the rest of the text was still read.
    EXPECT_FALSE(read.value->AutomateOffer.has_value());
    EXPECT_EQ(read.value->GirlToBuyOffer, 0);
    EXPECT_EQ(read.value->CardOffers.front().CardId, 12);
    EXPECT_EQ(read.value->CardOffers.front().AlreadyBought, 0u);
}
