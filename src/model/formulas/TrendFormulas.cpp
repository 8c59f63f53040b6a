/** @file TrendFormulas.cpp Income of one collection, cooldown, and income per second of a trend. */
#include "model/formulas/TrendFormulas.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "model/content/BaseGirl.h"
#include "model/content/BaseTrend.h"
#include "model/content/Season.h"
#include "model/service/StateManager.h"
#include "model/state/CardStates.h"
#include "model/state/GameState.h"
#include "model/state/MultiplierIncomeState.h"

namespace Data::TrendFormulas {

namespace {

// The girl of a girl state who works this trend, or nullptr: the first girl of the list with that id, when
// she affects every trend or the trend lists her.
const BaseGirl* WorkingGirl(const BaseTrend& trend, std::span<const BaseGirl> girls, int girlId) {
    const auto girl =
        std::find_if(girls.begin(), girls.end(), [&](const BaseGirl& g) { return g.id == girlId; });
    if (girl == girls.end()) return nullptr;
    const bool listed = std::find(trend.GirlIds.begin(), trend.GirlIds.end(), girlId) != trend.GirlIds.end();
    // The pointer leads into the caller's span, so it is valid only as long as the girls behind
    // it.
    return girl->affectsAllTrends || listed ? &*girl : nullptr;
}

// The threshold is inclusive: a milestone at 100 followers counts from exactly 100. A disabled one
// never counts.
bool Reached(const TrendSeasonState& state, const TrendSeasonFollowersLevelup& milestone) {
    return milestone.Enabled && state.FollowersCount >= milestone.FollowersCount;
}

}  // namespace

const RareTrendSettings* EconomyFor(const BaseTrend& trend, const TrendSeason& trendSeason) {
    for (const RareTrendSettings& settings : trend.RareTrendSettings) {
        if (settings.Rareness == trendSeason.SeasonRareness) return &settings;
    }
    return nullptr;
}

BigInt Income(const BaseTrend& trend, int level, const TrendSeason& trendSeason,
              const TrendSeasonState& trendSeasonState, std::span<const BaseGirl> girls,
              std::span<const BaseGirlState> girlStates, std::span<const MultiplierIncomeState> boosts) {
    const RareTrendSettings* economy = EconomyFor(trend, trendSeason);
    if (economy == nullptr) return 0;

    // Zero followers count as one, so a season without followers still earns BaseIncome instead of
    // wiping out the product below.
    BigInt income = economy->BaseIncome * std::max<uint64_t>(trendSeasonState.FollowersCount, 1);
    // A record without a positive money multiplier is skipped; multiplying by its 0 would erase
    // the whole income.
    if (const Levelup* levelup = trend.Levelup(level); levelup != nullptr && levelup->moneyMultiplier > 0) {
        income *= levelup->moneyMultiplier;
    }
    // Multipliers below 1 are raised to 1, so a boost can neither lower the income nor turn its
    // sign.
    for (const MultiplierIncomeState& boost : boosts) income *= std::max(boost.Multiplier, 1);
    // Reached milestones stack instead of the highest one winning: multipliers 2 and 3, both
    // reached, give a factor of 6.
    for (const TrendSeasonFollowersLevelup& milestone : trendSeason.FollowerLevelups) {
        if (Reached(trendSeasonState, milestone) && milestone.MoneyMultiplier > 0)
            income *= milestone.MoneyMultiplier;
    }
    // The states drive the loop, so a girl without a state adds nothing, and one with two states
    // would be applied twice.
    for (const BaseGirlState& girlState : girlStates) {
        const BaseGirl* girl = WorkingGirl(trend, girls, girlState.GirlId);
        if (girl == nullptr) continue;
        const Levelup* current = girl->CurrentLevel(girlState);
        if (current != nullptr && current->moneyMultiplier > 0 && girlState.IsUnlocked()) {
            income *= current->moneyMultiplier;
        }
    }
    return income;
}

std::span<const MultiplierIncomeState> BoostsInForce(const GameState& state, bool inEvent) {
    if (inEvent) {
        if (!state.eventState) return {};
        return state.eventState->MultiplierIncome;
    }
    if (!state.multiplierIncome) return {};
    return *state.multiplierIncome;
}

BigInt IncomePerSecond(const BigInt& income, uint64_t cooldownMs) {
    // Keeps both the floating-point and the exact division below away from a zero divisor.
    cooldownMs = std::max<uint64_t>(cooldownMs, 1);
    // Income 1 with a cooldown of 16 ms gives 62.5, which rounds to the even 62; income 3 gives
    // 187.5, which rounds to 188.
    const double perSecond = income.convert_to<double>() / static_cast<double>(cooldownMs) * 1000.0;
    if (std::isfinite(perSecond))
        return BigInt(std::nearbyint(perSecond));  // the default mode rounds half to even

    // Too large for a double: the exact quotient, rounded the same way.
    const BigInt numerator = income * 1000;
    const BigInt denominator = cooldownMs;
    BigInt quotient = numerator / denominator;  // truncated toward zero
    const BigInt twiceRemainder = abs(numerator % denominator) * 2;
    // Doubling the remainder compares it with one half without fractions. In small figures, 7 / 2
    // has quotient 3 and a tie, and as 3 is odd it becomes 4; 5 / 2 stays 2. Testing for != 0 also
    // finds negative odd quotients, whose remainder is -1.
    if (twiceRemainder > denominator || (twiceRemainder == denominator && quotient % 2 != 0)) {
        // The division truncated toward zero, so rounding up in magnitude must move away from
        // zero, in the direction of the sign.
        quotient += numerator < 0 ? -1 : 1;
    }
    return quotient;
}

}  // namespace Data::TrendFormulas

namespace Data {

BigInt BaseTrend::Income(int level, const BaseTrendState& /*trendState*/, const TrendSeason& trendSeason,
                         const TrendSeasonState& trendSeasonState, std::span<const BaseGirl> girls,
                         std::span<const BaseGirlState> girlStates,
                         const Managers::StateManager& stateManager, bool includeBoosters) const {
    // An empty span leaves the product in TrendFormulas::Income unchanged, so leaving out the
    // boosters needs no second formula.
    const std::span<const MultiplierIncomeState> boosts =
        includeBoosters ? TrendFormulas::BoostsInForce(stateManager.State(), stateManager.inEvent)
                        : std::span<const MultiplierIncomeState>();
    return TrendFormulas::Income(*this, level, trendSeason, trendSeasonState, girls, girlStates, boosts);
}

uint64_t BaseTrend::Cooldown(int level, const TrendSeason& trendSeason,
                             const TrendSeasonState& trendSeasonState, std::span<const BaseGirl> girls,
                             std::span<const BaseGirlState> girlStates) const {
    // Big integers keep every division exact and truncating toward zero, whatever the content's divisors are.
    const Data::RareTrendSettings* economy = TrendFormulas::EconomyFor(*this, trendSeason);
    // The factor 1000 yields the milliseconds that IncomePerSecond expects. Without an economy the
    // value is 0, which the lower bound at the end turns into 1.
    BigInt cooldown = BigInt(economy != nullptr ? economy->BaseCooldown : 0) * 1000;
    if (level > 0) {
        if (const Data::Levelup* levelup = Levelup(level);
            levelup != nullptr && levelup->speedMultiplier > 0) {
            // A base of 10 gives 10000; a speed multiplier of 3 makes it 3333, and a further 2
            // makes it 1666.
            cooldown /= levelup->speedMultiplier;
        }
    }
    for (const TrendSeasonFollowersLevelup& milestone : trendSeason.FollowerLevelups) {
        if (TrendFormulas::Reached(trendSeasonState, milestone) && milestone.SpeedMultiplier != 0) {
            cooldown /= milestone.SpeedMultiplier;
        }
    }
    for (const BaseGirlState& girlState : girlStates) {
        // Level 0 means no speed bonus here, while Income also asks IsUnlocked before it applies a
        // girl's multiplier.
        if (girlState.Level == 0) continue;
        const BaseGirl* girl = TrendFormulas::WorkingGirl(*this, girls, girlState.GirlId);
        if (girl == nullptr) continue;
        // The record of her Level; a Level past her levels (never in content) takes the last.
        const Data::Levelup* record = girl->CurrentLevel(girlState);
        if (record != nullptr && record->speedMultiplier > 0) cooldown /= record->speedMultiplier;
    }
    // This flag divides by ten after all the multipliers: 1666 becomes 166.
    if (trendSeasonState.DoubleSpeed) cooldown /= 10;
    // The result stays between 1 and the largest uint64_t. Both bounds are tested on the big
    // integer, before the conversion, so the narrowing cannot lose digits.
    if (cooldown < 1) return 1;
    if (cooldown > std::numeric_limits<uint64_t>::max()) return std::numeric_limits<uint64_t>::max();
    return cooldown.convert_to<uint64_t>();
}

}  // namespace Data
