/** @file EventState.h The state of the running timed event, and the record of an ended one. */
#pragma once

#include <optional>
#include <vector>

#include "model/BigInt.h"
#include "model/DateTime.h"
#include "model/Generation.h"
#include "model/json/JsonFwd.h"
#include "model/state/CardStates.h"
#include "model/state/MultiplierIncomeState.h"
#include "model/state/QuestState.h"
#include "model/state/RatingState.h"
#include "model/state/StoreState.h"

namespace Data {

struct Event;
struct EventStep;

/** The running timed event: its own currencies, cards, trends, quests, store, boosts and rating. */
struct EventState {
    int EventId = 0;               // Event::Id
    bool Launched = false;         // the game has switched to the event; until then its stage is 0
    BigInt Currency = 0;           // the event currency (the season's dollars, for the event)
    BigInt CurrencyFromStart = 0;  // earned since the event state was made; milestones count this
    BigInt Soft = 0;               // the event's soft currency
    BigInt SoftFromStart = 0;      // carried in the file; no rule reads it
    BigInt SoftSpent = 0;          // soft currency spent in the event
    DateTime SeasonStartDate;      // when the event state was made
    std::vector<BaseTrendState> Trends;
    std::vector<TrendSeasonState> SeasonTrends;
    std::vector<BaseGirlState> Girls;
    std::vector<QuestState> Quests;
    std::vector<QuestState> Quests2;
    std::vector<QuestState> Quests3;
    std::vector<int> ActualQuests;
    std::vector<SpecialOfferState> SpecialOffers;
    std::vector<int> DisplayedSeasonGirlOfferIds;
    DateTime LastSpeedUp;
    std::optional<Data::StoreState> StoreState;  // absent until the event flow makes it
    std::vector<MultiplierIncomeState> MultiplierIncome;
    std::optional<Data::RatingState> RatingState;  // absent until the event flow makes it
    int LastStepIndex = 0;                         // last milestone stage recorded for the event
    bool TimeEnded = false;                        // the event's time has run out
    Generation generation;  // not stored; moves on when the event ends (the state goes) or is replaced

    EventState() = default;
    /** A new event state, stamped now, with fresh card, trend and quest states from the definition. */
    explicit EventState(const Event& event);

    /** The first trend state of SeasonTrends with that id, or nullptr. */
    TrendSeasonState* SeasonTrend(int trendId);
    const TrendSeasonState* SeasonTrend(int trendId) const;

    /**
     * The event's stage: 0 while not Launched; otherwise the 1-based index of the first step whose goal is
     * above CurrencyFromStart (the last step when none is). With trueIndex, the number of steps passed.
     */
    int CurrentStepIndex(const Event& event, bool trueIndex) const;
    /** The first step whose goal is above CurrencyFromStart, else the last; nullptr for an event without
     * steps. */
    const EventStep* CurrentStep(const Event& event) const;

    static const Json::FieldList<EventState>& JsonFields();
};

/** One finished event. */
struct EndedEventState {
    int EventId = 0;
    DateTime EndTime;       // when it ended
    int EndGameSeason = 0;  // the season number in which it ended
    int EndStage = 0;       // milestone stage reached
    int EventSoft = 0;      // soft currency held at the end
    int EventSoftSpent = 0;

    static const Json::FieldList<EndedEventState>& JsonFields();
};

}  // namespace Data
