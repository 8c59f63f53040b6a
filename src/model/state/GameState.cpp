/** @file GameState.cpp A new game, the card look-ups, the resource snapshot and the save file's mapping. */
#include "model/state/GameState.h"

#include <algorithm>
#include <limits>

#include "model/content/BaseGirl.h"
#include "model/content/BaseTrend.h"
#include "model/content/Season.h"
#include "model/json/Json.h"

namespace Data {

namespace {

bool Contains(const std::vector<int>& ids, int id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// The pointer to member tells the search which field holds the id, so one template serves trends
// (trendId) and girls (GirlId). With duplicate ids the first entry wins. The result points into
// the vector and is invalid once that vector reallocates.
template <class State>
State* FindCard(std::vector<State>& states, int id, int State::*idField) {
    for (State& state : states) {
        if (state.*idField == id) return &state;
    }
    return nullptr;
}

// The minimum is taken in 64 bits before the cast, so a count of 3,000,000,000 becomes
// 2,147,483,647 instead of turning negative. The input is unsigned, so no lower bound is needed.
int32_t SaturateToInt32(uint64_t value) {
    return static_cast<int32_t>(std::min<uint64_t>(value, std::numeric_limits<int32_t>::max()));
}

// The backend tells the two long-running events apart from every other one by these ids.
constexpr int kFirstNamedEventId = 712825824;
constexpr int kSecondNamedEventId = 660827567;

}  // namespace

// Both bounds are tested before the conversion, so convert_to only ever sees a value that fits.
// Amounts beyond either end are reported as that end.
int32_t SaturateToInt32(const BigInt& value) {
    if (value > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (value < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return value.convert_to<int32_t>();
}

const Json::FieldList<TutorialCache>& TutorialCache::JsonFields() {
    static const auto fields = Json::FieldList<TutorialCache>()
                                   .Add("stepId", &TutorialCache::stepId)
                                   .Add("actionIndex", &TutorialCache::actionIndex);
    return fields;
}

// An absent key gives no value, which callers can tell from a stored 0: on the default snapshot
// "soft" gives 0 and an unknown key gives nullopt. Keys are compared exactly.
std::optional<ResourcesState::Number> ResourcesState::Find(std::string_view key) const {
    for (const Entry& entry : entries) {
        if (entry.key == key) return entry.value;
    }
    return std::nullopt;
}

Json::Value ResourcesState::ToJson() const {
    Json::Value object = Json::Value::object();
    for (const Entry& entry : entries) {
        // The visitor writes each number in the type its entry holds, so an int32_t stays an
        // integer and a double stays a double. If two entries shared a key, the later would win
        // here but the earlier in Find, so keys should stay unique.
        std::visit([&](auto number) { object[entry.key] = number; }, entry.value);
    }
    return object;
}

// The game is numbered season 1 whichever definition is passed in, so the caller has to hand over
// the first season. Card states are made for every trend and girl given, not just those of this
// season, so later grants find them.
GameState::GameState(const Season& season, const std::vector<BaseTrend>& allTrends,
                     const std::vector<BaseGirl>& allGirls)
    : currentSeason(1),
      seasonState(season.startDollars, season.trends, season.quests, ListOrEmpty(season.quests2), ListOrEmpty(season.quests3),
                  season.maxQuestsAtOnce),
      boughtOffers(std::vector<int>{}) {
    trends.reserve(allTrends.size());
    for (const BaseTrend& trend : allTrends) {
        // The reference is used only within this pass of the loop, before the next emplace_back.
        BaseTrendState& state = trends.emplace_back(trend);
        // A start trend gets level 1 and one card directly, without StateManager, so no quest
        // counter advances and no event is raised. A start id that matches no definition has no
        // effect.
        if (Contains(season.StartTrensIds, trend.id)) state.Level = state.DuplicatesCount = 1;
    }
    girls.reserve(allGirls.size());
    for (const BaseGirl& girl : allGirls) {
        BaseGirlState& state = girls.emplace_back(girl);
        // Having a level or a card makes IsUnlocked true, so under the new chat system threads
        // whose first recipient is a start girl count as open from the beginning.
        if (Contains(season.StartGirlsIds, girl.id)) state.Level = state.DuplicatesCount = 1;
    }
}

BaseTrendState* GameState::GetTrendById(int trendId) {
    // The permanent cards are searched first, so an id present in both lists always leads to the
    // permanent card and the event's one is hidden. This holds in both modes, as the look-up does
    // not ask which one is running.
    if (BaseTrendState* found = FindCard(trends, trendId, &BaseTrendState::trendId)) return found;
    return eventState ? FindCard(eventState->Trends, trendId, &BaseTrendState::trendId) : nullptr;
}

const BaseTrendState* GameState::GetTrendById(int trendId) const {
    return const_cast<GameState*>(this)->GetTrendById(trendId);
}

BaseGirlState* GameState::GetGirlById(int girlId) {
    // Same order as for trends: permanent girls first, then the event's. Without an event state an
    // unknown id gives nullptr, which callers have to check.
    if (BaseGirlState* found = FindCard(girls, girlId, &BaseGirlState::GirlId)) return found;
    return eventState ? FindCard(eventState->Girls, girlId, &BaseGirlState::GirlId) : nullptr;
}

const BaseGirlState* GameState::GetGirlById(int girlId) const {
    return const_cast<GameState*>(this)->GetGirlById(girlId);
}

// The argument is ignored: both values give the same snapshot, and the event entries are included
// either way.
ResourcesState GameState::GetResourcesState(bool /*forEvent*/) const {
    ResourcesState snapshot = DefaultResourcesState();
    // This only overwrites entries that the defaults already hold; a key missing from them would
    // be dropped without notice. Keys not set below keep their default zero.
    auto set = [&](std::string_view key, ResourcesState::Number value) {
        for (ResourcesState::Entry& entry : snapshot.entries) {
            if (entry.key == key) entry.value = value;
        }
    };
    set("hard", SaturateToInt32(hardCurrency));
    set("martini", SaturateToInt32(martinis));
    set("season", SaturateToInt32(uint64_t{currentSeason}));
    set("g_photos", MessengerState ? SaturateToInt32(uint64_t{MessengerState->Photos.size()}) : 0);

    // These stay 0 without an event state, so the four event entries are present in every snapshot
    // and a reader need not handle their absence.
    int32_t soft = 0;
    int32_t softSpent = 0;
    int32_t stage = 0;
    int32_t eventIndex = 0;
    if (eventState) {
        soft = SaturateToInt32(eventState->Soft);
        softSpent = SaturateToInt32(eventState->SoftSpent);
        // This is the stage last recorded, not one worked out now: CurrentStepIndex would need the
        // event's definition, which is not at hand here.
        stage = eventState->LastStepIndex;
        // The id is reduced to a small index: 0 for no event, 2 and 3 for the two named ids, and 1
        // for any other event.
        eventIndex = eventState->EventId == kFirstNamedEventId    ? 2
                     : eventState->EventId == kSecondNamedEventId ? 3
                                                                  : 1;
    }
    // These keys are not among the defaults, so they are appended rather than passed to set, which
    // would ignore them. The result has nine default entries followed by these four.
    snapshot.entries.push_back({"novice_event_premium_soft", soft});
    snapshot.entries.push_back({"s_novice_event_premium_soft", softSpent});
    snapshot.entries.push_back({"novice_event_stage", stage});
    snapshot.entries.push_back({"event_id", eventIndex});
    return snapshot;
}

ResourcesState GameState::DefaultResourcesState() {
    ResourcesState snapshot;
    // The literal's type picks the alternative each entry holds: s_usd starts as a double, the
    // rest as int32_t.
    snapshot.entries = {{"hard", int32_t{0}},   {"soft", int32_t{0}},       {"martini", int32_t{0}},
                        {"season", int32_t{0}}, {"s_hard", int32_t{0}},     {"s_martini", int32_t{0}},
                        {"s_usd", 0.0},         {"s_payments", int32_t{0}}, {"g_photos", int32_t{0}}};
    return snapshot;
}

const Json::FieldList<GameState>& GameState::JsonFields() {
    // The keys are case-sensitive text and do not follow one style: the season's boosts are under
    // multiplierIncome, the event's under MultiplierIncome. The noviceEvent members are stored on
    // their own; GetResourcesState fills its novice_event entries from eventState, not from them.
    static const auto fields = Json::FieldList<GameState>()
                                   .Add("currentSeason", &GameState::currentSeason)
                                   .Add("martinis", &GameState::martinis)
                                   .Add("hardCurrency", &GameState::hardCurrency)
                                   .Add("seasonState", &GameState::seasonState)
                                   .Add("trends", &GameState::trends)
                                   .Add("girls", &GameState::girls)
                                   .Add("StoreState", &GameState::StoreState)
                                   .Add("MessengerState", &GameState::MessengerState)
                                   .Add("isChatLocked", &GameState::isChatLocked)
                                   .Add("isTrendsListLocked", &GameState::isTrendsListLocked)
                                   .Add("isGirlsListLocked", &GameState::isGirlsListLocked)
                                   .Add("isAlbumsLocked", &GameState::isAlbumsLocked)
                                   .Add("isStoreLocked", &GameState::isStoreLocked)
                                   .Add("MoneyMultiplierEnd", &GameState::MoneyMultiplierEnd)
                                   .Add("CommonMoneyMultiplier", &GameState::CommonMoneyMultiplier)
                                   .Add("boughtOffers", &GameState::boughtOffers)
                                   .Add("followersBuyingMode", &GameState::followersBuyingMode)
                                   .Add("updateTime", &GameState::updateTime)
                                   .Add("tutorialCaches", &GameState::tutorialCaches)
                                   .Add("multiplierIncome", &GameState::multiplierIncome)
                                   .Add("eventState", &GameState::eventState)
                                   .Add("endedEvents", &GameState::endedEvents)
                                   .Add("endedEventStates", &GameState::endedEventStates)
                                   .Add("nickname", &GameState::nickname)
                                   .Add("noviceEventStage", &GameState::noviceEventStage)
                                   .Add("noviceEventSoft", &GameState::noviceEventSoft)
                                   .Add("noviceEventSoftSpent", &GameState::noviceEventSoftSpent)
                                   .Add("boughtNewGirlOffers", &GameState::boughtNewGirlOffers);
    return fields;
}

}  // namespace Data
