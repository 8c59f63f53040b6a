/** @file EventState.cpp A new event's state, the event's stage, and the JSON mappings of the event records.
 */
#include "model/state/EventState.h"

#include "model/content/Event.h"
#include "model/json/Json.h"

namespace Data {

namespace {

// Index of the first step whose goal is above `earned`; the last index when none is (0 without steps).
std::size_t CurrentIndex(const std::vector<EventStep>& steps, const BigInt& earned) {
    // The scan relies on goals in ascending order, since it stops at the first one above the
    // total. The comparison is strict: with goals 100, 500 and 1000, a total of 99 gives index 0,
    // and exactly 100 already gives index 1.
    for (std::size_t i = 0; i < steps.size(); ++i) {
        if (steps[i].CurrencyGoal > earned) return i;
    }
    // With the same goals a total of 1500 stays on index 2. The empty case is split off because
    // size() - 1 on an unsigned zero would wrap to a huge index.
    return steps.empty() ? 0 : steps.size() - 1;
}

}  // namespace

// Members are initialised in the order the struct declares them, whatever the order here.
// LastSpeedUp may read SeasonStartDate only because it is declared after it; swapping the two
// declarations would make it read an unset date. Currency begins at the event's start money while
// CurrencyFromStart stays 0, so that money does not count towards the milestones.
EventState::EventState(const Event& event)
    : EventId(event.Id),
      Currency(event.SeasonSettings.startDollars),
      SeasonStartDate(DateTime::Now()),
      Quests(QuestStatesFor(event.SeasonSettings.quests)),
      Quests2(QuestStatesFor(ListOrEmpty(event.SeasonSettings.quests2))),
      Quests3(QuestStatesFor(ListOrEmpty(event.SeasonSettings.quests3))),
      LastSpeedUp(SeasonStartDate.AddDays(-10)) {
    // The states keep the definition's order. No start cards are handed out here, unlike in a new
    // GameState: the event's trends and girls all begin at level 0.
    Trends.reserve(event.Trends.size());
    for (const BaseTrend& trend : event.Trends) Trends.emplace_back(trend);
    SeasonTrends.reserve(event.SeasonSettings.trends.size());
    for (const TrendSeason& trend : event.SeasonSettings.trends) SeasonTrends.emplace_back(trend);
    Girls.reserve(event.Girls.size());
    for (const BaseGirl& girl : event.Girls) Girls.emplace_back(girl);
}

// The pointer leads into the SeasonTrends vector, so it must not be kept across a change of that
// vector's size or a replacement of the event state.
TrendSeasonState* EventState::SeasonTrend(int trendId) {
    for (TrendSeasonState& trend : SeasonTrends) {
        if (trend.trendId == trendId) return &trend;
    }
    return nullptr;
}

const TrendSeasonState* EventState::SeasonTrend(int trendId) const {
    // Casting const away lets both overloads share one search. The other overload only reads, and
    // the result leaves here as a pointer to const again.
    return const_cast<EventState*>(this)->SeasonTrend(trendId);
}

int EventState::CurrentStepIndex(const Event& event, bool trueIndex) const {
    // Before the launch the stage is 0 whatever has been earned, so 0 without trueIndex always
    // means not launched.
    if (!Launched) return 0;
    const std::vector<EventStep>& steps = event.Steps;
    const auto index = static_cast<int>(CurrentIndex(steps, CurrencyFromStart));
    // With goals 100, 500 and 1000 and 250 earned, the index is 1: the plain stage is 2, and
    // trueIndex gives 1, as one goal lies behind. At 1200 both forms give 3. A launched event
    // without steps answers 1 here and 0 with trueIndex.
    if (!trueIndex) return index + 1;
    // Past the last goal every step is passed; an event without steps has passed none.
    if (!steps.empty() && CurrencyFromStart > steps.back().CurrencyGoal)
        return static_cast<int>(steps.size());
    return index;
}

const EventStep* EventState::CurrentStep(const Event& event) const {
    // CurrentIndex answers 0 for an empty list, which would index past its end, hence this test.
    // Launched plays no part here, unlike in CurrentStepIndex. The returned pointer leads into
    // event.Steps and lasts only as long as that definition.
    if (event.Steps.empty()) return nullptr;
    return &event.Steps[CurrentIndex(event.Steps, CurrencyFromStart)];
}

const Json::FieldList<EventState>& EventState::JsonFields() {
    // The generation member is left out on purpose of the mapping: it is not part of the stored
    // state. A new member is stored only once it is added to this list as well.
    static const auto fields =
        Json::FieldList<EventState>()
            .Add("EventId", &EventState::EventId)
            .Add("Launched", &EventState::Launched)
            .Add("Currency", &EventState::Currency)
            .Add("CurrencyFromStart", &EventState::CurrencyFromStart)
            .Add("Soft", &EventState::Soft)
            .Add("SoftFromStart", &EventState::SoftFromStart)
            .Add("SoftSpent", &EventState::SoftSpent)
            .Add("SeasonStartDate", &EventState::SeasonStartDate)
            .Add("Trends", &EventState::Trends)
            .Add("SeasonTrends", &EventState::SeasonTrends)
            .Add("Girls", &EventState::Girls)
            .Add("Quests", &EventState::Quests)
            .Add("Quests2", &EventState::Quests2)
            .Add("Quests3", &EventState::Quests3)
            .Add("ActualQuests", &EventState::ActualQuests)
            .Add("SpecialOffers", &EventState::SpecialOffers)
            .Add("DisplayedSeasonGirlOfferIds", &EventState::DisplayedSeasonGirlOfferIds)
            .Add("LastSpeedUp", &EventState::LastSpeedUp)
            .Add("StoreState", &EventState::StoreState)
            .Add("MultiplierIncome", &EventState::MultiplierIncome)
            .Add("RatingState", &EventState::RatingState)
            .Add("LastStepIndex", &EventState::LastStepIndex)
            .Add("TimeEnded", &EventState::TimeEnded);
    return fields;
}

const Json::FieldList<EndedEventState>& EndedEventState::JsonFields() {
    // EventSoft and EventSoftSpent are plain ints here, while the running event holds BigInt
    // values, so whoever fills this record has to narrow them first.
    static const auto fields = Json::FieldList<EndedEventState>()
                                   .Add("EventId", &EndedEventState::EventId)
                                   .Add("EndTime", &EndedEventState::EndTime)
                                   .Add("EndGameSeason", &EndedEventState::EndGameSeason)
                                   .Add("EndStage", &EndedEventState::EndStage)
                                   .Add("EventSoft", &EndedEventState::EventSoft)
                                   .Add("EventSoftSpent", &EndedEventState::EventSoftSpent);
    return fields;
}

}  // namespace Data
