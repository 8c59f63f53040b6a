/** @file SeasonState.cpp A new season's state, its look-up and its JSON mapping. */
#include "model/state/SeasonState.h"

#include "model/content/Season.h"
#include "model/json/Json.h"

namespace Data {

// Initialisation follows the declaration order in the struct, so seasonStartDate must stay
// declared before lastSpeedUp, which is computed from it: a season made on the 20th gets a last
// speed-up on the 10th. dollarsFromStart stays 0, so the starting dollars do not count as earned.
SeasonState::SeasonState(const BigInt& startDollars, const std::vector<TrendSeason>& seasonTrends,
                         const std::vector<int>& questIds, const std::vector<int>& questIds2,
                         const std::vector<int>& questIds3, int /*maxQuestsCount*/)
    : dollars(startDollars),
      seasonStartDate(DateTime::Now()),
      quests(QuestStatesFor(questIds)),
      quests2(QuestStatesFor(questIds2)),
      quests3(QuestStatesFor(questIds3)),
      lastSpeedUp(seasonStartDate.AddDays(-10)) {
    trends.reserve(seasonTrends.size());
    for (const TrendSeason& trend : seasonTrends) trends.emplace_back(trend);
}

// A linear search; the pointer refers to an element inside `trends`, so it must not be kept once
// that list grows or the season state is replaced.
TrendSeasonState* SeasonState::GetTrendById(int trendId) {
    for (TrendSeasonState& trend : trends) {
        if (trend.trendId == trendId) return &trend;
    }
    return nullptr;
}

const TrendSeasonState* SeasonState::GetTrendById(int trendId) const {
    // Dropping const is sound here because the other overload only reads, and the result becomes a
    // pointer to const again on return.
    return const_cast<SeasonState*>(this)->GetTrendById(trendId);
}

// The three quest lines have separate keys, so a quest's line is known only from the list it is
// stored in; QuestState itself does not name it.
const Json::FieldList<SeasonState>& SeasonState::JsonFields() {
    static const auto fields =
        Json::FieldList<SeasonState>()
            .Add("dollars", &SeasonState::dollars)
            .Add("dollarsFromStart", &SeasonState::dollarsFromStart)
            .Add("seasonStartDate", &SeasonState::seasonStartDate)
            .Add("trends", &SeasonState::trends)
            .Add("quests", &SeasonState::quests)
            .Add("quests2", &SeasonState::quests2)
            .Add("quests3", &SeasonState::quests3)
            .Add("actualQuests", &SeasonState::actualQuests)
            .Add("specialOffers", &SeasonState::specialOffers)
            .Add("displayedSeasonGirlOfferIds", &SeasonState::displayedSeasonGirlOfferIds)
            .Add("lastCompletedQuestId", &SeasonState::lastCompletedQuestId)
            .Add("lastSpeedUp", &SeasonState::lastSpeedUp)
            .Add("rewardClaimed", &SeasonState::rewardClaimed);
    return fields;
}

}  // namespace Data
