/** @file TrendAdapter.cpp Follower prices, affordable counts, income, cooldown and collection of one trend.
 */
#include "economy/TrendAdapter.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "model/formulas/TrendFormulas.h"
#include "model/service/StateManager.h"
#include "ui/bundles/ResourcesManager.h"

namespace Game {

namespace {

// Follower indexes are computed in 64 bits and brought back under this limit before a cast to int,
// so a sum such as base + count may pass 2,147,483,647 without overflowing.
constexpr int64_t kMaxIndex = std::numeric_limits<int32_t>::max();
// Stands for a price too large for a double, or for a trend without an economy. Sums carry it
// along, and the affordability test treats it as out of reach.
constexpr double kInfinity = std::numeric_limits<double>::infinity();
// Running sums kept per follower count below the tail; longer sums are added up without being stored.
constexpr uint64_t kMaxStoredSums = 1u << 16;

// Both ends are tested before the conversion, so 3,000,000,000 becomes 2,147,483,647 instead of
// wrapping.
int32_t SaturateToInt32(const Data::BigInt& value) {
    if (value > kMaxIndex) return std::numeric_limits<int32_t>::max();
    if (value < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return value.convert_to<int32_t>();
}

// A whole-numbered double as a big integer: through 64 bits when it fits, the slow exact path otherwise.
Data::BigInt RoundedToBigInt(double rounded) {
    // The bound is strict because 2^63 itself does not fit in int64_t, and casting it would be
    // undefined behaviour.
    if (std::fabs(rounded) < 0x1p63) return Data::BigInt(static_cast<int64_t>(rounded));
    return Data::BigInt(rounded);
}

// rounded > money for a whole-numbered finite double; `moneyAsDouble` is money as a double (within an ulp or
// two). 64-bit integers compare when the price fits; beyond, a price clearly on one side of that double is
// on the same side of the money, so only a near tie takes the slow exact comparison.
bool RoundedAbove(double rounded, const Data::BigInt& money, double moneyAsDouble) {
    if (std::fabs(rounded) < 0x1p63) return money < static_cast<int64_t>(rounded);
    // A relative margin of 2^-40, about 9e-13, is far wider than the rounding error of a double.
    // For money of 1e20 it is roughly 9e7, so a price 1e9 higher is settled without building a big
    // integer.
    constexpr double kMargin = 0x1p-40;
    if (rounded > moneyAsDouble * (1 + kMargin)) return true;
    if (rounded < moneyAsDouble * (1 - kMargin)) return false;
    return Data::BigInt(rounded) > money;
}

// A big integer as the nearest double; exact and quick below 2^53.
double ToDouble(const Data::BigInt& value) {
    constexpr int64_t kExact = int64_t{1} << 53;
    if (value < kExact && value > -kExact) return static_cast<double>(value.convert_to<int64_t>());
    return value.convert_to<double>();
}

// Index 0 and negative indexes read as follower 1, and indexes past the 32-bit range read as the
// last one.
int64_t ClampIndex(int64_t index) {
    return std::clamp<int64_t>(index, 1, kMaxIndex);
}

// Unix milliseconds of an instant, floored.
int64_t UnixMs(const Data::DateTime& time) {
    constexpr int64_t kTicksPerMs = 10'000;
    const int64_t ticks = time.UtcTicks() - Data::DateTime::kUnixEpochTicks;
    // Plain division truncates toward zero, which would put instants just before 1970 in the wrong
    // millisecond. Here -1 tick gives -((1 + 9,999) / 10,000) = -1 ms, while +1 tick gives 0.
    return ticks >= 0 ? ticks / kTicksPerMs : -((-ticks + kTicksPerMs - 1) / kTicksPerMs);
}

}  // namespace

// The order of the steps matters: the levels fix where the tail begins, the tail coefficient is
// looked up in those levels, and the first prices need both. The adapter keeps pointers into both
// girl spans, so their elements must stay in place for as long as it lives.
TrendAdapter::TrendAdapter(const Data::BaseTrend& baseObject, const Data::TrendSeason& seasonObject,
                           Data::TrendSeasonState& trendSeasonState, Data::BaseTrendState& trendState,
                           std::span<const Data::BaseGirl> allGirls,
                           std::span<Data::BaseGirlState> allGirlsState, const Data::GameState& commonState,
                           const Managers::StateManager& stateManager, UI::Ref<UI::TrendView> trendView)
    : BaseObject(baseObject),
      SeasonObject(seasonObject),
      SeasonState(trendSeasonState),
      State(trendState),
      view(std::move(trendView)),
      lasIncomeAutomated(trendSeasonState.IsAutomated),
      _commonState(commonState),
      _stateManager(stateManager),
      _economy(Data::TrendFormulas::EconomyFor(baseObject, seasonObject)),
      _infiniteFrom(kMaxIndex + 1) {
    _borrowed.Add(commonState.generation, "the player state");
    _borrowed.Add(commonState.seasonState.generation, "the season state");
    if (commonState.eventState) _borrowed.Add(commonState.eventState->generation, "the event state");
    for (const Data::BaseGirl& girl : allGirls) Girls[girl.id] = &girl;
    for (Data::BaseGirlState& girlState : allGirlsState) GirlStates[girlState.GirlId] = &girlState;

    if (_economy != nullptr) {
        int64_t highestLevel = 0;
        // The level order of Steps() is kept. The lookups below stop at the first match, so they
        // count on ascending FollowersCount.
        for (const Data::FollowerLevel& level : _economy->Steps()) {
            _allLevels.push_back(&level);
            if (IsEnabledLevel(level)) _enabledLevels.push_back(&level);
            highestLevel = std::max<int64_t>(highestLevel, level.FollowersCount);
        }
        // The tail begins one past the highest level, so a highest level of 100 gives 101. The
        // minimum of 2 keeps follower 1 below the tail, where its stored price can serve as the
        // base of the series.
        _tailFrom = std::max<int64_t>(highestLevel + 1, 2);
    }
    // No level reaches the tail index, so the lookup falls through to the last level, whose
    // coefficient then holds for every later follower. The index is capped so that the cast to int
    // cannot overflow.
    _tailCoefficient = static_cast<double>(FollowerCoefficientForIndex(static_cast<int>(std::min(_tailFrom, kMaxIndex))));
    // This is ln(coefficient), worked out once for TailSum; log1p keeps its precision when the
    // coefficient is close to 1.
    _tailLogCoefficient = std::log1p(_tailCoefficient - 1);

    // A state whose girl is not among the definitions is skipped, so both pointers of a working
    // girl are always set. Unlocking is tested at each use, because it can change after
    // construction.
    for (const auto& [girlId, girlState] : GirlStates) {
        const auto girl = Girls.find(girlId);
        if (girl == Girls.end()) continue;
        const auto& listed = BaseObject.GirlIds;
        if (girl->second->affectsAllTrends || std::find(listed.begin(), listed.end(), girlId) != listed.end())
            _workingGirls.push_back({girl->second, girlState});
    }

    // Stores the entries for followers 0 and 1, or marks every price as infinite when there is no
    // economy or its base cost is too large.
    ExtendPrices(1);
}

// This is a figure for display. The affordability test looks at the infinite sum itself, so even
// money above this number does not make such a purchase affordable.
const Data::BigInt& TrendAdapter::kUnaffordablePrice() {
    // 168 digits: the short number form shows it as "999.99ZZZ".
    static const Data::BigInt price = boost::multiprecision::pow(Data::BigInt(10), 168) - 1;
    return price;
}

// ---- Starting and automating ----

const Data::BaseGirlState* TrendAdapter::TrendGirlState() const {
    const auto found = GirlStates.find(SeasonObject.GirlIdToActivate);
    return found == GirlStates.end() ? nullptr : found->second;
}

// Money equal to the cost is enough. A girl without a state counts as not unlocked.
bool TrendAdapter::CanBeActivated(const Data::BigInt& currency) const {
    const Data::BaseGirlState* girl = TrendGirlState();
    return currency >= SeasonObject.ActivationCost && girl != nullptr && girl->IsUnlocked();
}

// Returns the cost for the caller to deduct; the money itself is not touched here. A refusal
// changes nothing and returns 0, which is also the answer for a trend that costs nothing.
Data::BigInt TrendAdapter::Activate(const Data::BigInt& currency) {
    if (!CanBeActivated(currency)) return 0;
    const Data::DateTime now = Data::DateTime::Now();
    SeasonState.IsActivated = true;
    // The activation date and the last income share one instant, so the first income period starts
    // exactly at activation.
    SeasonState.ActivationDate = now;
    SeasonState.LastIcome = now;
    // The first follower comes with the activation, so the next purchase is priced from follower
    // 2.
    SeasonState.FollowersCount = 1;
    return SeasonObject.ActivationCost;
}

// The girl's level is compared as a 64-bit number and may equal the required level.
bool TrendAdapter::CanBeAutomated(const Data::BigInt& currency) const {
    const Data::BaseGirlState* girl = TrendGirlState();
    return SeasonObject.CanBeAutomated && currency >= SeasonObject.AutomationCost && girl != nullptr &&
           static_cast<int64_t>(girl->Level) >= SeasonObject.GirlLevelToAutomate;
}

Data::BigInt TrendAdapter::Automate(const Data::BigInt& currency) {
    if (!CanBeAutomated(currency)) return 0;
    SeasonState.IsAutomated = true;
    return SeasonObject.AutomationCost;
}

// ---- Follower levels ----

bool TrendAdapter::IsEnabledLevel(const Data::FollowerLevel& level) const {
    // The first milestone with the same follower count decides. A level without a matching
    // milestone counts as disabled.
    for (const Data::TrendSeasonFollowersLevelup& milestone : SeasonObject.FollowerLevelups) {
        if (milestone.FollowersCount == level.FollowersCount) return milestone.Enabled;
    }
    return false;
}

// With levels at 10 and 25, index 10 gives level 10 when includeRanges is set and level 25 when it
// is not. Past the end, index 30 still gives level 25, so a caller that needs a level ahead must
// compare the counts itself. Null means the chosen list is empty.
const Data::FollowerLevel* TrendAdapter::CurrentFollowerLevel(int index, bool includeDisabled,
                                                              bool includeRanges) const {
    const std::vector<const Data::FollowerLevel*>& levels = includeDisabled ? _allLevels : _enabledLevels;
    if (levels.empty()) return nullptr;
    for (const Data::FollowerLevel* level : levels) {
        const int64_t count = level->FollowersCount;
        if (includeRanges ? count >= index : count > index) return level;
    }
    return levels.back();
}

// Gives the last level at or below the index. With levels at 10 and 25, index 5 gives null, 10 and
// 24 give level 10, and 25 or more gives level 25.
const Data::FollowerLevel* TrendAdapter::PreviousFollowerLevel(int index, bool includeDisabled) const {
    const std::vector<const Data::FollowerLevel*>& levels = includeDisabled ? _allLevels : _enabledLevels;
    if (levels.empty()) return nullptr;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        if (static_cast<int64_t>(levels[i]->FollowersCount) > index) return i == 0 ? nullptr : levels[i - 1];
    }
    return levels.back();
}

// Looks through the disabled levels too, so switching a milestone off for a season does not change
// follower prices. A level's own count still belongs to that level: with levels at 10 and 25,
// follower 10 uses the first coefficient and follower 11 the second.
float TrendAdapter::FollowerCoefficientForIndex(int index) const {
    if (index == 0) return kDefaultCoefficient;
    const Data::FollowerLevel* level = CurrentFollowerLevel(index, true, true);
    return level == nullptr ? kDefaultCoefficient : level->Coefficient;
}

// ---- Prices ----

void TrendAdapter::ExtendPrices(int64_t index) const {
    // Iterative, from the highest price known: deep follower counts must not recurse. Only the prices
    // below the tail are stored, so the cache never outgrows the content's follower levels.
    if (_priceCache.empty()) {
        // The placeholder lets the position in the cache equal the follower number.
        _priceCache.push_back(0);  // no follower 0
        const double first = _economy != nullptr ? ToDouble(_economy->BaseFollowerCost) : kInfinity;
        if (!std::isfinite(first)) {
            _infiniteFrom = 1;
            return;
        }
        _priceCache.push_back(first);
    }
    const int64_t last = std::min(index, _tailFrom - 1);
    // Each price is the previous one times the coefficient of its own index. With a base cost of
    // 100 and a coefficient of 1.5, followers 1, 2 and 3 cost 100, 150 and 225.
    for (int64_t i = static_cast<int64_t>(_priceCache.size()); i <= last && i < _infiniteFrom; ++i) {
        const double price =
            _priceCache.back() * static_cast<double>(FollowerCoefficientForIndex(static_cast<int>(i)));
        if (!std::isfinite(price)) {
            // Lowering this limit also ends the loop, so the cache holds finite prices alone and
            // every index from here on reads as infinite.
            _infiniteFrom = i;
        } else {
            _priceCache.push_back(price);
        }
    }
}

double TrendAdapter::TailPrice(int64_t index) const {
    // Past the last level every follower has the same coefficient: the price is a geometric series on
    // the last stored one.
    if (index >= _infiniteFrom) return kInfinity;
    // The index just below the tail is answered from the cache, so this call does not come back to
    // TailPrice. With the tail at 101, follower 103 costs the price of follower 100 times the
    // coefficient cubed.
    const double base = FollowerCostAt(static_cast<int>(_tailFrom - 1));
    if (!std::isfinite(base)) return kInfinity;
    // Without this exit a power that overflows would give 0 times infinity, which is not a number.
    if (base == 0) return 0;
    const double price = base * std::pow(_tailCoefficient, static_cast<double>(index - (_tailFrom - 1)));
    return std::isfinite(price) ? price : kInfinity;
}

double TrendAdapter::TailSum(int64_t from, uint64_t count) const {
    // The cached first price stays valid while `from` is unchanged, because the prices come from
    // the economy fixed at construction. A search that tries many counts for one follower count
    // thus computes the power once.
    if (from != _tailSumFrom) {
        // The first tail price of a purchase depends on the follower count only: kept with it.
        _tailSumFrom = from;
        _tailSumFirst = TailPrice(from);
    }
    const double first = _tailSumFirst;
    // Leaving early for a zero price avoids 0 times infinity when the growth overflows. An
    // infinite price simply stays infinite, as the caller passes a count of at least 1.
    if (count <= 1 || !std::isfinite(first) || first == 0) return first * static_cast<double>(count);
    // A coefficient of exactly 1 would make the formula below divide zero by zero.
    if (_tailCoefficient == 1.0) return first * static_cast<double>(count);
    // first * (c^n - 1) / (c - 1), through expm1 and log1p: exact enough for coefficients near 1.
    const double growth = std::expm1(static_cast<double>(count) * _tailLogCoefficient) / (_tailCoefficient - 1);
    const double sum = first * growth;
    return std::isfinite(sum) ? sum : kInfinity;
}

double TrendAdapter::FollowerCostAt(int index) const {
    const int64_t i = std::max(index, 1);
    if (i >= _infiniteFrom) return kInfinity;
    if (i >= _tailFrom) return TailPrice(i);
    if (i >= static_cast<int64_t>(_priceCache.size())) {
        ExtendPrices(i);
        // ExtendPrices may have just met the first infinite price and stopped short of `i`.
        // Without this second test the read below would run past the end of the cache.
        if (i >= _infiniteFrom) return kInfinity;
    }
    return _priceCache[static_cast<std::size_t>(i)];
}

int64_t TrendAdapter::FollowerBaseIndex() const {
    // The follower count is taken as a 32-bit signed index, as it always has been.
    return static_cast<int32_t>(static_cast<uint32_t>(SeasonState.FollowersCount));
}

// Splits the next `count` followers into three ranges. With 98 followers, the tail at 101 and a
// count of 5, followers 99 and 100 come from the running sums, 101 to 103 from the geometric sum,
// and nothing lies beyond the index range.
double TrendAdapter::SumOfNext(uint64_t count) const {
    if (count == 0) return 0.0;
    const int64_t base = FollowerBaseIndex();
    // The running sums hold for one follower count, so they are dropped when it changes. Entry n -
    // 1 is the price of the next n followers.
    if (base != _sumsBase) {
        _sumsBase = base;
        _sums.clear();
    }
    // Followers base + 1 .. base + count, each index clamped to [1, kMaxIndex]. Below the tail the prices
    // are added one by one in ascending order (running sums kept per follower count); the tail adds its
    // geometric sum, and indexes past the 32-bit range the last price again.
    const auto total = static_cast<int64_t>(count);
    const int64_t belowTail = std::clamp<int64_t>(_tailFrom - 1 - base, 0, total);
    const uint64_t stored = std::min<uint64_t>(static_cast<uint64_t>(belowTail), kMaxStoredSums);
    // The sums grow only as far as the largest count asked for, so smaller counts tried later by a
    // search are plain lookups.
    while (_sums.size() < stored) {
        const double before = _sums.empty() ? 0.0 : _sums.back();
        const int64_t index = ClampIndex(base + static_cast<int64_t>(_sums.size()) + 1);
        _sums.push_back(before + FollowerCostAt(static_cast<int>(index)));
    }
    double sum = stored == 0 ? 0.0 : _sums[stored - 1];
    // Counts past the 65,536 stored sums are added without being kept; the loop ends as soon as
    // the sum is no longer finite.
    for (int64_t k = static_cast<int64_t>(stored) + 1; k <= belowTail && std::isfinite(sum); ++k) {
        sum += FollowerCostAt(static_cast<int>(ClampIndex(base + k)));
    }
    if (belowTail == total || !std::isfinite(sum)) return sum;

    const int64_t tailFirst = std::max(base + belowTail + 1, _tailFrom);
    const int64_t tailLast = std::min(base + total, kMaxIndex);
    if (tailLast >= tailFirst) sum += TailSum(tailFirst, static_cast<uint64_t>(tailLast - tailFirst + 1));
    // Counts the followers whose index passes the 32-bit limit. With a base of 2,147,483,645 and a
    // count of 5, the tail covers two followers and the other three are charged the price of the
    // last index.
    const int64_t beyond = base + total - std::max(tailLast, base + belowTail);
    if (beyond > 0 && std::isfinite(sum)) sum += FollowerCostAt(static_cast<int>(kMaxIndex)) * static_cast<double>(beyond);
    return sum;
}

// The whole sum is rounded once, not each price. IsAbove rounds the same sum the same way, so a
// count it accepts for some money does not cost more than that money here.
Data::BigInt TrendAdapter::NextFollowersCost(int followersCount) const {
    if (followersCount <= 0) return 0;
    const double sum = SumOfNext(static_cast<uint64_t>(followersCount));
    if (!std::isfinite(sum)) return kUnaffordablePrice();
    return RoundedToBigInt(std::nearbyint(sum));  // the default rounding mode: half to even
}

bool TrendAdapter::IsAbove(uint64_t count, const Data::BigInt& money, double moneyAsDouble) const {
    // Counts are passed on as 32-bit ints; a non-finite sum is never affordable.
    const uint64_t count32 = std::min<uint64_t>(count, kMaxIndex);
    // Nothing costs 0, so it is out of reach only for negative money.
    if (count32 == 0) return money < 0;
    const double sum = SumOfNext(count32);
    // The finite test has to come first, because RoundedAbove converts its argument to a big
    // integer and needs a finite value.
    return !std::isfinite(sum) || RoundedAbove(std::nearbyint(sum), money, moneyAsDouble);
}

bool TrendAdapter::CanAffordFollowers(int followersCount, const Data::BigInt& money) const {
    return followersCount > 0 && !IsAbove(static_cast<uint64_t>(followersCount), money, ToDouble(money));
}

uint64_t TrendAdapter::maxFollowersForMoney(const Data::BigInt& moneyCount) const {
    const uint64_t followers = SeasonState.FollowersCount;
    const Data::FollowerLevel* next =
        CurrentFollowerLevel(static_cast<int>(FollowerBaseIndex()), false, false);
    // The bound stops at the next enabled level: with 7 followers and a level at 10 it is 3.
    // BuyFollowers reports a level-up only for a purchase that lands exactly on the level, so a
    // larger bound could jump over it. The comparison is needed because the lookup returns the
    // last level even once it has been passed.
    const uint64_t bound = next != nullptr && followers < next->FollowersCount
                               ? next->FollowersCount - followers
                               : kMaxFollowersPerPurchase;
    return findFollowersBetween(1, bound, moneyCount);
}

uint64_t TrendAdapter::findFollowersBetween(uint64_t min, uint64_t max, const Data::BigInt& maxPrice) const {
    // Converted once here, because each comparison in the search needs the same double.
    const double maxPriceAsDouble = ToDouble(maxPrice);
    while (true) {
        if (IsAbove(min, maxPrice, maxPriceAsDouble)) return 0;
        if (max - min <= 2) break;
        // Taking half of the difference avoids the overflow that min + max could cause for large
        // bounds.
        const uint64_t mid = min + (max - min) / 2;
        if (IsAbove(mid, maxPrice, maxPriceAsDouble)) {
            max = mid;
        } else {
            min = mid;
        }
    }
    return IsAbove(max, maxPrice, maxPriceAsDouble) ? min : max;
}

// Returns the price for the caller to deduct and does not check the money, so CanAffordFollowers
// has to be asked first. The price is taken before the count is raised, since it depends on the
// current count.
Data::BigInt TrendAdapter::BuyFollowers(int followersCount) {
    if (followersCount <= 0) return 0;
    Data::BigInt price = NextFollowersCost(followersCount);
    const Data::FollowerLevel* next =
        CurrentFollowerLevel(static_cast<int>(FollowerBaseIndex()), false, false);
    if (next != nullptr &&
        SeasonState.FollowersCount + static_cast<uint64_t>(followersCount) == next->FollowersCount) {
        for (const Data::TrendSeasonFollowersLevelup& milestone : SeasonObject.FollowerLevelups) {
            if (milestone.FollowersCount != next->FollowersCount) continue;
            // The handler runs before the count is raised, so it still sees the old FollowersCount
            // in the season state.
            if (onLevelup) onLevelup(milestone);
            break;
        }
    }
    SeasonState.FollowersCount += static_cast<uint64_t>(followersCount);
    return price;
}

// ---- Income and cooldown ----

Data::BigInt TrendAdapter::TotalIncome() const {
    if (_economy == nullptr) return 0;
    const uint64_t followers = SeasonState.FollowersCount;
    // A trend without followers earns as if it had one. With a base income of 5, 20 followers, a
    // level multiplier of 2 and a boost of 3, the result is 5 * 20 * 2 * 3 = 600.
    Data::BigInt income = _economy->BaseIncome * std::max<uint64_t>(followers, 1);
    if (const Data::Levelup* level = BaseObject.CurrentLevel(State);
        level != nullptr && level->moneyMultiplier > 0) {
        income *= level->moneyMultiplier;
    }
    for (const Data::TrendSeasonFollowersLevelup& milestone : SeasonObject.FollowerLevelups) {
        // Multipliers that are not positive are skipped, so unset content cannot turn the income
        // into zero or a debt.
        if (followers >= milestone.FollowersCount && milestone.MoneyMultiplier > 0 && milestone.Enabled)
            income *= milestone.MoneyMultiplier;
    }
    for (const Data::MultiplierIncomeState& boost :
         Data::TrendFormulas::BoostsInForce(_commonState, _stateManager.inEvent)) {
        // A boost below 1 counts as 1, so it can raise the income but not lower it.
        income *= std::max(boost.Multiplier, 1);
    }
    for (const AffectingGirl& working : _workingGirls) {
        if (!working.state->IsUnlocked()) continue;
        const Data::Levelup* level = working.girl->CurrentLevel(*working.state);
        if (level != nullptr && level->moneyMultiplier > 0) income *= level->moneyMultiplier;
    }
    return income;
}

// The result is in milliseconds. Every division truncates at once: 5 seconds with speed
// multipliers 4 and 3 give 5000 / 4 = 1250, then 1250 / 3 = 416.
int TrendAdapter::GetCooldown() const {
    if (_economy == nullptr) return 0;
    // 64-bit steps, saturated at the 32-bit range, so no content value can overflow.
    const int64_t baseSeconds = std::min<uint64_t>(_economy->BaseCooldown, kMaxIndex);
    int64_t cooldown = std::min<int64_t>(baseSeconds * 1000, kMaxIndex);
    const uint64_t followers = SeasonState.FollowersCount;
    for (const Data::TrendSeasonFollowersLevelup& milestone : SeasonObject.FollowerLevelups) {
        // Multipliers of 0 and 1 are left out, which also rules out a division by zero. The count
        // must exceed the milestone, not just reach it.
        if (followers > milestone.FollowersCount && milestone.SpeedMultiplier >= 2 && milestone.Enabled)
            cooldown /= milestone.SpeedMultiplier;
    }
    for (const AffectingGirl& working : _workingGirls) {
        if (!working.state->IsUnlocked()) continue;
        const Data::Levelup* level = working.girl->CurrentLevel(*working.state);
        if (level != nullptr && level->speedMultiplier > 0)
            cooldown /= SaturateToInt32(level->speedMultiplier);
    }
    // The flag cuts the cooldown to a tenth, for example from 30,000 ms to 3,000 ms.
    if (SeasonState.DoubleSpeed) cooldown /= 10;
    if (const Data::Levelup* level = BaseObject.CurrentLevel(State);
        level != nullptr && level->moneyMultiplier > 0) {
        cooldown /= std::max(1, SaturateToInt32(level->speedMultiplier));
    }
    // At least 1 ms remains, so a result of 0 means the trend has no economy. The callers test for
    // that 0 before they divide.
    return static_cast<int>(std::max<int64_t>(cooldown, 1));
}

// The result is not clamped: 1,500 ms into a 1,000 ms cooldown gives 1.5, and a last income in the
// future gives a negative number.
float TrendAdapter::IncomeProgress(const Data::DateTime& now) const {
    const int cooldown = GetCooldown();
    if (cooldown <= 0) return 0;
    const double elapsedMs = Data::TotalMilliseconds(now - SeasonState.LastIcome);
    const auto progress = static_cast<float>(elapsedMs / cooldown);
    return std::isfinite(progress) ? progress : 0;
}

int64_t TrendAdapter::IncomeCount() const {
    return IncomeCount(Data::DateTime::Now());
}

int64_t TrendAdapter::IncomeCount(const Data::DateTime& now) const {
    return IncomeCount(now, GetCooldown());
}

int64_t TrendAdapter::IncomeCount(const Data::DateTime& now, int cooldown) const {
    if (cooldown == 0) return 0;
    // A last income in the future (the device clock was set back) is no period at all.
    const int64_t elapsed = std::max<int64_t>(UnixMs(now) - UnixMs(SeasonState.LastIcome), 0);
    // Counts whole periods: 2,500 ms with a cooldown of 1,000 ms gives 2.
    return elapsed / cooldown;
}

Data::BigInt TrendAdapter::getIncome(bool minimize) {
    return getIncome(minimize, Data::DateTime::Now());
}

Data::BigInt TrendAdapter::getIncome(bool minimize, const Data::DateTime& now) {
    return getIncome(minimize, now, GetCooldown());
}

// Collecting changes the state: it restarts the period and records whether the trend was automated
// at that moment. The elapsed time must be read before LastIcome is overwritten. A last income in
// the future counts as no elapsed time and is then reset to `now`.
Data::BigInt TrendAdapter::getIncome(bool minimize, const Data::DateTime& now, int cooldown) {
    lasIncomeAutomated = SeasonState.IsAutomated;
    int64_t elapsed = std::max<int64_t>(UnixMs(now) - UnixMs(SeasonState.LastIcome), 0);
    // With `minimize` set, the paid time is capped, so a long absence earns no more than
    // kMaxAwayIncomeMs would.
    if (minimize) elapsed = std::min(elapsed, kMaxAwayIncomeMs);
    const int64_t periods = cooldown == 0 ? 0 : elapsed / cooldown;
    SeasonState.LastIcome = now;  // the unpaid rest of the last period is dropped
    // An automated trend is paid for each whole period, which may be none.
    if (SeasonState.IsAutomated) return TotalIncome() * periods;
    // Without automation exactly one income is paid, however much time has passed. Whether a
    // period is over is not tested here; IncomeCount gives the caller that answer.
    return TotalIncome();
}

// ---- Pictures ----

Services::AssetHandle<Services::ViewTemplateAsset> TrendAdapter::GetGirlPrefab() const {
    // An id without a definition gives an empty handle, so the caller has to be ready for one.
    const auto girl = Girls.find(SeasonObject.GirlIdToActivate);
    if (girl == Girls.end()) return {};
    return Services::ResourcesManager::Load<Services::ViewTemplateAsset>(girl->second->prefab,
                                                                         girl->second->bundle);
}

const Engine::Sprite* TrendAdapter::GetGirlSmallImage() const {
    const auto girl = Girls.find(SeasonObject.GirlIdToActivate);
    if (girl == Girls.end()) return nullptr;
    return Services::ResourcesManager::Load<Engine::Sprite>(girl->second->smallImage, girl->second->bundle);
}

// ---- Read-outs ----

Data::BigInt TrendAdapter::IncomeMultiplier() const {
    // Covers the trend's own level and the unlocked working girls. Follower milestones and boosts
    // are left out, so this is not the whole factor that TotalIncome applies.
    Data::BigInt multiplier = 1;
    if (const Data::Levelup* level = BaseObject.CurrentLevel(State);
        level != nullptr && level->moneyMultiplier > 0) {
        multiplier *= level->moneyMultiplier;
    }
    for (const AffectingGirl& working : _workingGirls) {
        if (!working.state->IsUnlocked()) continue;
        const Data::Levelup* level = working.girl->CurrentLevel(*working.state);
        if (level != nullptr && level->moneyMultiplier > 0) multiplier *= level->moneyMultiplier;
    }
    return multiplier;
}

Data::BigInt TrendAdapter::CooldowMultiplier() const {
    // Covers the working girls' speed alone, without milestones, the trend's level or DoubleSpeed.
    // The product is a big integer, so several factors near the 32-bit limit cannot overflow it.
    Data::BigInt multiplier = 1;
    if (_economy == nullptr) return multiplier;
    for (const AffectingGirl& working : _workingGirls) {
        if (!working.state->IsUnlocked()) continue;
        const Data::Levelup* level = working.girl->CurrentLevel(*working.state);
        if (level != nullptr && level->speedMultiplier > 0)
            multiplier *= SaturateToInt32(level->speedMultiplier);
    }
    return multiplier;
}

}  // namespace Game
