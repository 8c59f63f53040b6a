/** @file Condition.cpp Evaluation, descriptions and JSON mappings of the content conditions. */
#include "model/conditions/Condition.h"

#include <algorithm>
#include <cstdint>

#include "model/json/Json.h"
#include "model/state/GameState.h"
#include "model/store/DataManager.h"

namespace Data {

namespace {

// Conditions look girls and trends up in the combined lists with event names, as the content store gives
// them.
const BaseGirl* FindGirl(const DataManager& dataManager, int id) {
    // The result points into the list that GetAllGirls gives, so that list must outlive the
    // caller's use of the pointer. The first girl with the id wins.
    for (const BaseGirl& girl : dataManager.GetAllGirls(true, true)) {
        if (girl.id == id) return &girl;
    }
    return nullptr;
}

const BaseTrend* FindTrend(const DataManager& dataManager, int id) {
    for (const BaseTrend& trend : dataManager.GetAllTrends(true, true)) {
        if (trend.id == id) return &trend;
    }
    return nullptr;
}

// A state alone doesn't mean ownership: with Level 0 and no duplicates the card counts as not
// owned. Duplicates at Level 0 are enough to own it.
template <class CardState>
bool Owned(const CardState* state) {
    return state != nullptr && (state->Level != 0 || state->DuplicatesCount != 0);
}

// An absent list of bought offers counts as nothing bought.
bool Bought(const GameState& state, int offerId) {
    return state.boughtOffers && std::find(state.boughtOffers->begin(), state.boughtOffers->end(), offerId) !=
                                     state.boughtOffers->end();
}

int CompletedQuests(const std::vector<QuestState>& quests) {
    return static_cast<int>(
        std::count_if(quests.begin(), quests.end(), [](const QuestState& q) { return q.IsComplete; }));
}

int CompletedSeasonQuests(const GameState& state) {
    const SeasonState& season = state.seasonState;
    return CompletedQuests(season.quests) + CompletedQuests(season.quests2) + CompletedQuests(season.quests3);
}

// Without a running event the count is 0, so a "greater" test with a bound of 0 or more fails.
int CompletedEventQuests(const GameState& state) {
    if (!state.eventState) return 0;
    const EventState& event = *state.eventState;
    return CompletedQuests(event.Quests) + CompletedQuests(event.Quests2) + CompletedQuests(event.Quests3);
}

// When an event id is listed more than once, the entry nearest the front of the list decides.
const EndedEventState* FirstEndedEvent(const GameState& state, int eventId) {
    if (!state.endedEventStates) return nullptr;
    for (const EndedEventState& ended : *state.endedEventStates) {
        if (ended.EventId == eventId) return &ended;
    }
    return nullptr;
}

// -1, 0 or 1 as the player's quantity compares with the bound; none when the comparison cannot hold.
template <class A, class B>
int Compare(const A& a, const B& b) {
    return a < b ? -1 : (b < a ? 1 : 0);
}

// Reduces each kind of quantity to one sign, so the two comparison conditions differ just in the
// sign they ask for. They aren't opposites: an equal quantity (0) and an empty result fulfil
// neither.
std::optional<int> CompareQuantity(const Condition& condition, const GameState& state,
                                   const DataManager& dataManager, bool countEventQuests) {
    const int bound = condition.CompareValue;
    switch (condition.CompareObjectType) {
        case CompareObjectType::Season:
            return Compare(state.currentSeason, static_cast<uint32_t>(bound));
        case CompareObjectType::Dollars:
            return Compare(state.seasonState.dollars, BigInt(bound));
        case CompareObjectType::Martinis:
            return Compare(state.martinis, static_cast<uint64_t>(static_cast<int64_t>(bound)));
        case CompareObjectType::Hards:
            return Compare(state.hardCurrency, BigInt(bound));
        case CompareObjectType::GirlLevel: {
            // A girl missing from the content gives no result, while a known girl the player has
            // no state for counts as level 0. So "lower than 1" holds for the second and fails for
            // the first.
            if (FindGirl(dataManager, condition.ObjectId) == nullptr) return std::nullopt;
            const BaseGirlState* girl = state.GetGirlById(condition.ObjectId);
            // Both sides are widened to 64 signed bits, because comparing an unsigned level
            // directly with a negative bound would turn the bound into a huge number.
            return Compare(int64_t{girl != nullptr ? girl->Level : 0u}, int64_t{bound});
        }
        case CompareObjectType::TrendLevel: {
            // Same rule as for girls: unknown in the content gives no result, no player state
            // gives level 0.
            if (FindTrend(dataManager, condition.ObjectId) == nullptr) return std::nullopt;
            const BaseTrendState* trend = state.GetTrendById(condition.ObjectId);
            return Compare(int64_t{trend != nullptr ? trend->Level : 0u}, int64_t{bound});
        }
        case CompareObjectType::QuestsComplete:
            return Compare(countEventQuests ? CompletedEventQuests(state) : CompletedSeasonQuests(state),
                           bound);
        case CompareObjectType::BoughtNewGirlsOffer:
            return Compare(state.boughtNewGirlOffers, bound);
        case CompareObjectType::BoughtOffer:
        // These two kinds have no quantity here, so they reach the empty result and no comparison
        // on them holds.
        case CompareObjectType::Time:
            break;
    }
    return std::nullopt;
}

// Every trend state is at the highest level of its trend. A state whose trend the content does not know
// (never in content) is passed over.
bool AllTrendsAtMaxLevel(const GameState& state, const DataManager& dataManager) {
    // Walks the player's trend states, not the content's trends: a trend without a state doesn't
    // prevent the result, and an empty list gives true.
    return std::all_of(state.trends.begin(), state.trends.end(), [&](const BaseTrendState& trendState) {
        const BaseTrend* trend = FindTrend(dataManager, trendState.trendId);
        // Levels count from 1 here, so a trend with 10 levels is complete from Level 10 on.
        return trend == nullptr || trendState.Level >= trend->Levels().size();
    });
}

std::string ObjectName(const DataManager& dataManager, int id) {
    if (const BaseGirl* girl = FindGirl(dataManager, id)) return "girl " + girl->name;
    if (const BaseTrend* trend = FindTrend(dataManager, id)) return trend->Name + " trend";
    return "not selected";
}

// Offers are searched before girls and trends, since an offer has its own wording. An offer
// without a name reads "not selected".
std::string OwnershipText(const Condition& condition, const DataManager& dataManager, bool has) {
    for (const SpecialOffer& offer : dataManager.AllSpecialOffers()) {
        if (offer.Id == condition.ObjectId) {
            return std::string("If ") + (has ? "already bought " : "hasn't bought ") +
                   (offer.Name.empty() ? "not selected" : offer.Name) + " offer";
        }
    }
    return std::string("If ") + (has ? "already have " : "doesn't have ") +
           ObjectName(dataManager, condition.ObjectId);
}

// Joins a subject, a direction and the bound. For a girl named Ann, LowerThan and 3 the text is
// "If Ann level is lower than 3".
std::string ComparisonText(const Condition& condition, const DataManager& dataManager) {
    std::string text = "If ";
    switch (condition.CompareObjectType) {
        case CompareObjectType::Season:
            text += "season is ";
            break;
        case CompareObjectType::Dollars:
            text += "dollars are ";
            break;
        case CompareObjectType::Martinis:
            text += "martinis are ";
            break;
        case CompareObjectType::Hards:
            text += "hards are ";
            break;
        case CompareObjectType::GirlLevel: {
            const BaseGirl* girl = FindGirl(dataManager, condition.ObjectId);
            text += (girl != nullptr ? girl->name : "not selected girl") + " level is";
            break;
        }
        case CompareObjectType::TrendLevel: {
            const BaseTrend* trend = FindTrend(dataManager, condition.ObjectId);
            text += (trend != nullptr ? trend->Name : "not selected trend") + " level is";
            break;
        }
        case CompareObjectType::QuestsComplete:
            text += "completed quests in season";
            break;
        case CompareObjectType::BoughtNewGirlsOffer:
            text += "bought new girl offers";
            break;
        case CompareObjectType::BoughtOffer:
        case CompareObjectType::Time:
            break;
    }
    text += condition.Type == ConditionType::LowerThan ? " lower than " : " gather than ";
    return text + std::to_string(condition.CompareValue);
}

// The caller supplies the unit because CompareValue means seasons for one condition type and
// seconds for the other, as in "Event Gala ended 2 seasons before".
std::string EventEndedText(const Condition& condition, const DataManager& dataManager, const char* unit) {
    const Data::Event* event = dataManager.Event(condition.ObjectId);
    return "Event " + (event != nullptr ? event->Name : std::string("not selected")) + " ended " +
           std::to_string(condition.CompareValue) + " " + unit + " before";
}

// Just or-lists can lead back to themselves, so the cast lets a single condition pass whatever its
// id is.
bool IsVisiting(const IConditionable& entry, const std::vector<int>& visiting) {
    return dynamic_cast<const OrConditionList*>(&entry) != nullptr &&
           std::find(visiting.begin(), visiting.end(), entry.Id) != visiting.end();
}

}  // namespace

// Each outside call starts with an empty path; nested or-lists must go through DescriptionWithin
// with the same vector, or the cycle check would lose its history.
std::string IConditionable::Description(const DataManager& dataManager) const {
    std::vector<int> visiting;
    return DescriptionWithin(dataManager, visiting);
}

// Starts a fresh path of or-list ids and hands it down by reference, so one evaluation leaves
// nothing behind for the next.
bool IConditionable::IsFulfilled(const GameState& state, const DataManager& dataManager,
                                 bool forEvent) const {
    std::vector<int> visiting;
    return IsFulfilledWithin(state, dataManager, forEvent, visiting);
}

// A single condition names no other conditions, so it ends the recursion and ignores the path. It
// reads the state and content without changing them.
bool Condition::IsFulfilledWithin(const GameState& state, const DataManager& dataManager, bool forEvent,
                                  std::vector<int>& /*visiting*/) const {
    switch (Type) {
        case ConditionType::AlreadyHave:
        case ConditionType::DoesNotHave: {
            // Both types run the same ownership test and differ in the answer they want, which
            // keeps them exact opposites for any id.
            const bool wanted = Type == ConditionType::AlreadyHave;
            // ObjectId doesn't say what kind of thing it names, so the content decides: trend
            // first, then girl, and otherwise offer. With an id shared between kinds, this order
            // settles which one is tested.
            if (FindTrend(dataManager, ObjectId) != nullptr)
                return Owned(state.GetTrendById(ObjectId)) == wanted;
            if (FindGirl(dataManager, ObjectId) != nullptr)
                return Owned(state.GetGirlById(ObjectId)) == wanted;
            // An id that is neither trend nor girl is looked up among the bought offers without
            // checking that such an offer exists. If it isn't in that list, DoesNotHave holds.
            return Bought(state, ObjectId) == wanted;
        }
        case ConditionType::GeatherThan: {
            const std::optional<int> order = CompareQuantity(*this, state, dataManager, forEvent);
            // The bound itself doesn't count: with CompareValue 5, a quantity of 5 fails and 6
            // holds. The test for a value must come first, as an empty result can't be
            // dereferenced.
            return order && *order > 0;
        }
        case ConditionType::LowerThan: {
            // Counts the season's quests whatever forEvent says.
            const std::optional<int> order = CompareQuantity(*this, state, dataManager, false);
            return order && *order < 0;
        }
        case ConditionType::TrendStarted: {
            const TrendSeasonState* trend = state.seasonState.GetTrendById(ObjectId);
            // The season's own trend state takes precedence; the running event is asked just when
            // the season has none. A season trend that isn't activated therefore fails without a
            // look at the event.
            if (trend == nullptr && state.eventState) trend = state.eventState->SeasonTrend(ObjectId);
            return trend != nullptr && trend->IsActivated;
        }
        case ConditionType::AllTrendsMaxLevel:
            return AllTrendsAtMaxLevel(state, dataManager);
        case ConditionType::NotAllTrendsMaxLevel:
            // The exact opposite of the case above, so it is false for a player without trend
            // states.
            return !AllTrendsAtMaxLevel(state, dataManager);
        case ConditionType::EventEndedSeasonsBefore: {
            const EndedEventState* ended = FirstEndedEvent(state, ObjectId);
            // An event that ended in season 4 with CompareValue 2 holds from season 6 on. The sum
            // is made in 64 bits, so neither a late season nor a negative value wraps around.
            return ended != nullptr &&
                   int64_t{state.currentSeason} >= int64_t{ended->EndGameSeason} + int64_t{CompareValue};
        }
        case ConditionType::EventEndedTimeBefore: {
            const EndedEventState* ended = FirstEndedEvent(state, ObjectId);
            if (ended == nullptr) return false;
            // In ticks, so an end time at the edge of the calendar cannot overflow a date.
            const int64_t readyTicks =
                ended->EndTime.UtcTicks() + int64_t{CompareValue} * DateTime::kTicksPerSecond;
            // The clock is read at each call, so the answer can change while the state stays the
            // same. The exact moment of readiness already counts.
            return readyTicks <= DateTime::Now().UtcTicks();
        }
    }
    // Every listed type returns inside the switch, so this answers just for a Type value outside
    // the list, which never holds.
    return false;
}

// Follows the same types as the evaluation but needs no player state. The path is unused because a
// single condition has nothing nested to describe.
std::string Condition::DescriptionWithin(const DataManager& dataManager,
                                         std::vector<int>& /*visiting*/) const {
    switch (Type) {
        case ConditionType::AlreadyHave:
            return OwnershipText(*this, dataManager, true);
        case ConditionType::DoesNotHave:
            return OwnershipText(*this, dataManager, false);
        case ConditionType::GeatherThan:
        case ConditionType::LowerThan:
            return ComparisonText(*this, dataManager);
        case ConditionType::TrendStarted: {
            const BaseTrend* trend = FindTrend(dataManager, ObjectId);
            return "If " + (trend != nullptr ? trend->Name + " trend" : std::string("not selected")) +
                   " is started";
        }
        case ConditionType::AllTrendsMaxLevel:
            return "All trends are max level";
        case ConditionType::NotAllTrendsMaxLevel:
            return "Not all trends are max level";
        case ConditionType::EventEndedSeasonsBefore:
            return EventEndedText(*this, dataManager, "seasons");
        case ConditionType::EventEndedTimeBefore:
            return EventEndedText(*this, dataManager, "seconds");
    }
    return "If ";
}

// The mapping is built on the first call and shared afterwards, so the returned reference stays
// valid. The quoted keys are the JSON names: changing one changes the data format, even when the
// member keeps its name.
const Json::FieldList<Condition>& Condition::JsonFields() {
    static const auto fields = Json::FieldList<Condition>()
                                   .Add("Type", &Condition::Type)
                                   .Add("CompareObjectType", &Condition::CompareObjectType)
                                   .Add("ObjectId", &Condition::ObjectId)
                                   .Add("CompareValue", &Condition::CompareValue)
                                   .Add("Id", &IConditionable::Id);
    return fields;
}

bool OrConditionList::IsFulfilledWithin(const GameState& state, const DataManager& dataManager, bool forEvent,
                                        std::vector<int>& visiting) const {
    // The list's own id goes in before the loop, so a list that names itself is skipped too. If
    // list 1 names 2 and 2 names 1, the path grows to 1, 2 and the second visit to 1 is passed
    // over.
    visiting.push_back(Id);
    // Stays false when the list is empty or every entry is skipped, so such an or-list doesn't
    // hold.
    bool any = false;
    for (int id : IncludedConditions) {
        // Every entry is evaluated, without an early stop. An unknown id, or an or-list already being
        // evaluated further up (a cycle in content), does not hold.
        const IConditionable* entry = dataManager.Condition(id);
        if (entry == nullptr || IsVisiting(*entry, visiting)) continue;
        if (entry->IsFulfilledWithin(state, dataManager, forEvent, visiting)) any = true;
    }
    // Leaving the id in would make a later sibling that names this list look like a cycle. The
    // path holds just the lists still open, so a list reached by two separate branches is
    // evaluated both times.
    visiting.pop_back();
    return any;
}

// Walks the entries with the same skipping rules as the evaluation, so the text leaves out what
// the evaluation ignores. No usable entry gives an empty text.
std::string OrConditionList::DescriptionWithin(const DataManager& dataManager,
                                               std::vector<int>& visiting) const {
    visiting.push_back(Id);
    std::string text;
    bool first = true;
    for (int id : IncludedConditions) {
        const IConditionable* entry = dataManager.Condition(id);
        if (entry == nullptr || IsVisiting(*entry, visiting)) continue;
        // The flag, rather than the loop position, decides on the separator, so skipped entries at
        // the front leave no leading " or ".
        if (!first) text += " or ";
        // A nested or-list adds its entries without brackets, which keeps the meaning because
        // every level is joined by "or".
        text += entry->DescriptionWithin(dataManager, visiting);
        first = false;
    }
    // Must match the push above, since the caller goes on using the same vector for its remaining
    // entries.
    visiting.pop_back();
    return text;
}

// Id is registered through the base class, where it is declared; other or-lists refer to this one
// by that value.
const Json::FieldList<OrConditionList>& OrConditionList::JsonFields() {
    static const auto fields = Json::FieldList<OrConditionList>()
                                   .Add("IncludedConditions", &OrConditionList::IncludedConditions)
                                   .Add("Id", &IConditionable::Id);
    return fields;
}

}  // namespace Data
