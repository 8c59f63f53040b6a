/** @file TrendAdapter.h The economy of one trend in the running season or event: prices, income, cooldown. */
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <span>
#include <string_view>
#include <vector>

#include "model/BigInt.h"
#include "model/DateTime.h"
#include "model/Generation.h"
#include "model/content/BaseGirl.h"
#include "model/content/BaseTrend.h"
#include "model/content/Season.h"
#include "model/state/CardStates.h"
#include "model/state/GameState.h"
#include "ui/bundles/Assets.h"
#include "ui/kit/Ref.h"

namespace Managers {
class StateManager;
}
namespace UI {
class TrendView;
}

namespace Game {

/**
 * The economy model of one trend: the price of the next followers and how many a balance affords, the
 * income of one period and the period's length, starting and automating, follower milestones and the income
 * collected by hand or earned while away.
 *
 * It borrows everything it is built from by address: the content records, the trend's per-season progress
 * and card state, the girl records and girl card states, the game state and the state service. It stamps the
 * generations of the game state, its season state and the running event's state at construction, and its
 * builder adds the content store's (Borrow); once any of them moves on (a state replaced by the server's copy,
 * an event ended, content loaded again, card states added) the adapter IsStale() and must be rebuilt, not
 * read. The root
 * controller asks before it reads and rebuilds its adapters then, as at every season start, resumption and
 * event switch. It changes only the borrowed TrendSeasonState and never pays or charges money: it returns
 * amounts, and the caller pays them through the state service. Time is read from the installed engine clock.
 * Main thread only.
 *
 * Prices are doubles: memoised by follower index up to the last follower level, a geometric series past
 * it, so an adapter's cost and memory do not grow with the followers owned. A price or sum that leaves the
 * double range counts as unaffordable.
 */
class TrendAdapter {
public:
    using LevelupCallback = std::function<void(const Data::TrendSeasonFollowersLevelup&)>;

    static constexpr int64_t kMaxAwayIncomeMs = 14'400'000;    // four hours of automated income at most
    static constexpr uint64_t kMaxFollowersPerPurchase = 300;  // past the last enabled milestone
    static constexpr float kDefaultCoefficient = 1.01f;        // price growth without follower levels

    /**
     * Binds the trend's records and states; `allGirls` and `allGirlsState` become the dictionaries Girls and
     * GirlStates (a later entry with the same id replaces an earlier one). Prices are worked out when first
     * asked for. canBuyFollowersForAds and canDoubleSpeed start false; the builder sets the first and onLevelup.
     */
    TrendAdapter(const Data::BaseTrend& baseObject, const Data::TrendSeason& seasonObject,
                 Data::TrendSeasonState& trendSeasonState, Data::BaseTrendState& trendState,
                 std::span<const Data::BaseGirl> allGirls, std::span<Data::BaseGirlState> allGirlsState,
                 const Data::GameState& commonState, const Managers::StateManager& stateManager,
                 UI::Ref<UI::TrendView> view);
    TrendAdapter(const TrendAdapter&) = delete;
    TrendAdapter& operator=(const TrendAdapter&) = delete;

    const Data::BaseTrend& BaseObject;               // the trend's definition
    const Data::TrendSeason& SeasonObject;           // the trend's settings in this season or event
    Data::TrendSeasonState& SeasonState;             // the saved per-season progress; the one thing changed
    Data::BaseTrendState& State;                     // the trend's card state
    std::map<int, const Data::BaseGirl*> Girls;      // by id
    std::map<int, Data::BaseGirlState*> GirlStates;  // by GirlId
    UI::Ref<UI::TrendView> view;                     // the bound trend block, checked at every use
    bool lasIncomeAutomated = false;                 // IsAutomated at the last collection
    bool canBuyFollowersForAds = false;              // the block offers followers for an advert
    bool canDoubleSpeed = false;                     // the block offers the advert speed-up
    LevelupCallback onLevelup;                       // a purchase landed exactly on a follower milestone

    // What it is built on.
    /**
     * Also stale once `owner`'s generation moves on; `what` (a literal) names it in the rebuild's log line.
     * Builders add what else the records came from.
     */
    void Borrow(const Data::Generation& owner, std::string_view what) { _borrowed.Add(owner, what); }
    /** Something it holds by address was replaced, moved or destroyed: rebuild it instead of reading it. */
    bool IsStale() const { return !_borrowed.Current(); }
    /** What moved on first ("the player state", "the event state", ...), or empty while current. */
    std::string_view StaleReason() const { return _borrowed.Moved(); }

    // Starting and automating.
    /** Currency covers ActivationCost and the trend's girl is owned. */
    bool CanBeActivated(const Data::BigInt& currency) const;
    /** Starts the trend (1 follower, last income now) and returns ActivationCost; 0 and no change if refused.
     */
    Data::BigInt Activate(const Data::BigInt& currency);
    /** The season allows it, currency covers AutomationCost and the trend's girl has GirlLevelToAutomate. */
    bool CanBeAutomated(const Data::BigInt& currency) const;
    /** Automates the trend and returns AutomationCost; 0 and no change if refused. LastIcome is kept. */
    Data::BigInt Automate(const Data::BigInt& currency);

    // Followers.
    /**
     * Price of the index-th follower (from 1; lower indexes count as 1): BaseFollowerCost times the
     * coefficients of followers 2 to index. +infinity once the product leaves the double range, and for a
     * trend without an economy for the season's rarity.
     */
    double FollowerCostAt(int index) const;
    /**
     * Price of the next n followers: their prices summed in ascending order, rounded half to even. 0 for n of
     * 0 or less; kUnaffordablePrice() when the sum is not finite.
     */
    Data::BigInt NextFollowersCost(int followersCount) const;
    /** The next n followers (n > 0) have a finite price that `money` covers. */
    bool CanAffordFollowers(int followersCount, const Data::BigInt& money) const;
    /** How many followers one purchase may buy: up to the next enabled milestone, else at most 300. */
    uint64_t maxFollowersForMoney(const Data::BigInt& moneyCount) const;
    /**
     * Bisection behind maxFollowersForMoney: 0 when `min` is unaffordable; may answer one fewer than
     * affordable, since the middle of a bracket two apart is never tried.
     */
    uint64_t findFollowersBetween(uint64_t min, uint64_t max, const Data::BigInt& maxPrice) const;
    /**
     * Adds n followers and returns their price (nothing is charged). Landing exactly on the next enabled
     * milestone raises onLevelup first. n of 0 or less buys nothing and returns 0.
     */
    Data::BigInt BuyFollowers(int followersCount);
    /**
     * The first follower level (enabled ones only, unless includeDisabled) whose FollowersCount is at least
     * index (includeRanges) or above it; the last level when none is; none for an empty list.
     */
    const Data::FollowerLevel* CurrentFollowerLevel(int index, bool includeDisabled,
                                                    bool includeRanges) const;
    /** The last follower level with FollowersCount at most index (the milestone reached), or none. */
    const Data::FollowerLevel* PreviousFollowerLevel(int index, bool includeDisabled) const;

    // Income.
    /** Income of one period, exact: base income, followers, trend level, milestones, boosts, girls. */
    Data::BigInt TotalIncome() const;
    /** Length of one period in milliseconds, at least 1; 0 for a trend without an economy. */
    int GetCooldown() const;
    /**
     * The elapsed part of the current period for the block's progress bar: (now - LastIcome) / GetCooldown()
     * (above 1 while an income waits to be collected). 0 for a trend without an economy (a cooldown of 0):
     * never infinite or NaN.
     */
    float IncomeProgress(const Data::DateTime& now) const;
    /** Whole periods since the last income (0 for a last income in the future or a cooldown of 0). */
    int64_t IncomeCount() const;
    int64_t IncomeCount(const Data::DateTime& now) const;
    /** The same with the period already worked out (GetCooldown() at this moment), as the tick has it. */
    int64_t IncomeCount(const Data::DateTime& now, int cooldownMs) const;
    /**
     * Collects: stamps LastIcome with now and returns the income. An automated trend is paid every whole
     * period since the last income (with `minimize`, of at most four hours); one that is not automated is
     * paid exactly one period however long it waited.
     */
    Data::BigInt getIncome(bool minimize);
    Data::BigInt getIncome(bool minimize, const Data::DateTime& now);
    Data::BigInt getIncome(bool minimize, const Data::DateTime& now, int cooldownMs);

    // The trend girl's pictures, from her bundle; none when she is not among Girls or nothing is found.
    Services::AssetHandle<Services::ViewTemplateAsset> GetGirlPrefab() const;
    const Engine::Sprite* GetGirlSmallImage() const;

    // Read-outs kept with the class.
    /** 1 times the trend level's and every affecting girl's money multiplier that is above 0. */
    Data::BigInt IncomeMultiplier() const;
    /** 1 times every affecting girl's speed multiplier that is above 0; 1 without an economy. */
    Data::BigInt CooldowMultiplier() const;
    /** Coefficient of the follower level of `index` (disabled included, ranges included); 1.01 for none or 0.
     */
    float FollowerCoefficientForIndex(int index) const;

    /** What an unaffordable price shows: the largest number the short number form has a suffix for. */
    static const Data::BigInt& kUnaffordablePrice();

private:
    struct AffectingGirl {
        const Data::BaseGirl* girl;
        const Data::BaseGirlState* state;
    };

    int64_t FollowerBaseIndex() const;
    double SumOfNext(uint64_t count) const;
    bool IsAbove(uint64_t count, const Data::BigInt& money, double moneyAsDouble) const;
    void ExtendPrices(int64_t index) const;
    double TailPrice(int64_t index) const;
    double TailSum(int64_t from, uint64_t count) const;
    bool IsEnabledLevel(const Data::FollowerLevel& level) const;
    const Data::BaseGirlState* TrendGirlState() const;

    Data::Borrowed _borrowed;  // the generations of what it is built on
    const Data::GameState& _commonState;
    const Managers::StateManager& _stateManager;
    const Data::RareTrendSettings* _economy = nullptr;  // the rarity settings, or none
    std::vector<const Data::FollowerLevel*> _allLevels;
    std::vector<const Data::FollowerLevel*> _enabledLevels;
    std::vector<AffectingGirl>
        _workingGirls;  // girls of GirlStates and Girls who work this trend, owned or not

    // _priceCache[i] is the price of follower i (element 0 unused), filled on demand below _tailFrom. From
    // _tailFrom on every follower has the coefficient of the last level, so the prices there are a
    // geometric series on the price of follower _tailFrom - 1, computed in closed form. Every price from
    // _infiniteFrom on is +infinity: a non-finite product stays non-finite.
    mutable std::vector<double> _priceCache;
    mutable int64_t _infiniteFrom;
    int64_t _tailFrom = 2;
    double _tailCoefficient = 1;     // the coefficient of every follower from _tailFrom on
    double _tailLogCoefficient = 0;  // log(_tailCoefficient)
    mutable int64_t _tailSumFrom = -1;  // the index whose tail price _tailSumFirst holds
    mutable double _tailSumFirst = 0;

    // Running sums of the prices after follower _sumsBase below the tail: _sums[k - 1] is the ascending sum
    // of k prices.
    mutable int64_t _sumsBase = -1;
    mutable std::vector<double> _sums;
};

}  // namespace Game
