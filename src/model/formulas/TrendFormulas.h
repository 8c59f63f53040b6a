/** @file TrendFormulas.h The income and cooldown of a trend and the income per second built from them. */
#pragma once

#include <cstdint>
#include <span>

#include "model/BigInt.h"

namespace Data {

struct BaseTrend;
struct BaseGirl;
struct BaseGirlState;
struct GameState;
struct MultiplierIncomeState;
struct RareTrendSettings;
struct TrendSeason;
struct TrendSeasonState;

namespace TrendFormulas {

/** The trend's economy for its rarity in the season: the first entry of that rarity, or nullptr. */
const RareTrendSettings* EconomyFor(const BaseTrend& trend, const TrendSeason& trendSeason);

/**
 * The income of one collection, as BaseTrend::Income computes it, with the income boosts to apply given
 * directly (empty: none). Every listed boost counts, whatever its EndTime. A trend without an economy for its
 * season rarity earns 0.
 */
BigInt Income(const BaseTrend& trend, int level, const TrendSeason& trendSeason,
              const TrendSeasonState& trendSeasonState, std::span<const BaseGirl> girls,
              std::span<const BaseGirlState> girlStates, std::span<const MultiplierIncomeState> boosts);

/**
 * The boosts that multiply incomes in the running mode: the event state's list while an event runs (none
 * without an event state), else the state's own list; empty when the list is absent.
 */
std::span<const MultiplierIncomeState> BoostsInForce(const GameState& state, bool inEvent);

/**
 * Income per second of one trend: income ÷ cooldown × 1000, rounded to the nearest whole number with halves
 * to the even neighbour. Computed in double precision as the game always has; when that overflows to
 * infinity, exactly in big integers instead. cooldownMs 0 counts as 1.
 */
BigInt IncomePerSecond(const BigInt& income, uint64_t cooldownMs);

}  // namespace TrendFormulas
}  // namespace Data
