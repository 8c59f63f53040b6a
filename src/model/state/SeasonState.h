/** @file SeasonState.h The state of the running season. */
#pragma once

#include <optional>
#include <vector>

#include "model/BigInt.h"
#include "model/DateTime.h"
#include "model/Generation.h"
#include "model/json/JsonFwd.h"
#include "model/state/CardStates.h"
#include "model/state/QuestState.h"
#include "model/state/StoreState.h"

namespace Data {

struct TrendSeason;

/** Money, trend progress and quest progress of the running season (kept also while an event runs). */
struct SeasonState {
    BigInt dollars = 0;                    // the season's money
    BigInt dollarsFromStart = 0;           // money earned since the season started
    DateTime seasonStartDate;              // when the season state was made
    std::vector<TrendSeasonState> trends;  // one per trend of the season, in the season's order
    std::vector<QuestState> quests;        // the first quest line
    std::vector<QuestState> quests2;       // the second quest line
    std::vector<QuestState> quests3;       // the third quest line
    std::vector<int> actualQuests;         // ids of the quests active now
    std::optional<std::vector<SpecialOfferState>> specialOffers;  // absent until the first is made
    std::vector<int> displayedSeasonGirlOfferIds;
    int lastCompletedQuestId = 0;  // last season quest whose rewards were claimed
    DateTime lastSpeedUp;          // last trend speed-up offered for an advert
    bool rewardClaimed = false;    // the end-of-season reward has been claimed
    Generation generation;         // not stored; moves on when a new season state replaces this one

    SeasonState() = default;
    /**
     * A new season state, stamped now: the given dollars, one trend state per season trend, one quest state
     * per quest id of each line, and the last advert speed-up 10 days back so one is offered at once.
     * The number of quests at once is not kept.
     */
    SeasonState(const BigInt& startDollars, const std::vector<TrendSeason>& seasonTrends,
                const std::vector<int>& questIds, const std::vector<int>& questIds2,
                const std::vector<int>& questIds3, int maxQuestsCount);

    /** The first trend state with that id, or nullptr. */
    TrendSeasonState* GetTrendById(int trendId);
    const TrendSeasonState* GetTrendById(int trendId) const;

    static const Json::FieldList<SeasonState>& JsonFields();
};

}  // namespace Data
