/** @file RatingAdapter.cpp The rivals' catch-up and the places of the event rating. */
#include "progression/RatingAdapter.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <span>

#include <fmt/format.h>

#include "model/service/StateManager.h"
#include "platform/core/Random.h"

namespace Managers {

namespace {

// __extension__ keeps pedantic builds quiet about the 128-bit integers, which GCC and Clang offer
// beyond the C++ standard.
__extension__ typedef __int128 Int128;
__extension__ typedef unsigned __int128 UInt128;

constexpr int kPreciseLimit = 1000;  // below this income per second a bot keeps its exact speed

Data::DateTime::Duration Seconds(std::int64_t seconds) {
    return Data::DateTime::Duration(seconds * Data::DateTime::kTicksPerSecond);
}

// Integer division cuts towards zero, so 2.7 seconds count as 2 and anything under a second as 0.
std::int64_t WholeSeconds(Data::DateTime::Duration duration) {
    return duration.count() / Data::DateTime::kTicksPerSecond;
}

// Pays the whole seconds since the last payment at the speed the bot has now, so it has to run
// before that speed changes. When less than a second has passed the date stays put, and short gaps
// add up until a full second can be paid. A moment before the last payment changes nothing.
void CollectCash(Data::BotState& bot, const Data::DateTime& moment) {
    const std::int64_t seconds = WholeSeconds(moment - bot.LastCashReceivedTime);
    if (seconds <= 0) return;
    bot.CurrentCash += bot.CurrentIncomePerSec * seconds;
    bot.LastCashReceivedTime = moment;
}

// Speeds, caps and factors inside these bounds keep speed × factor × 1000 and speed × seconds × steps far
// inside 128 bits, and a small bot's exact speed × factor inside 64 bits.
constexpr std::int64_t kLargestMachineSpeed = std::int64_t{1} << 62;
constexpr float kLargestFactor = 1.0e6f;
constexpr float kLargestPrecise = 1.0e9f;

// Both bounds are exclusive: a speed of exactly 2^62 already goes the big integer way.
bool FitsMachine(const Data::BigInt& value) {
    return value < kLargestMachineSpeed && value > -kLargestMachineSpeed;
}

bool SaneFactor(float factor) { return std::isfinite(factor) && factor >= 0.0f && factor <= kLargestFactor; }

// Builds the big integer from two 64-bit halves of the magnitude and puts the sign back at the
// end. -5 becomes magnitude 5, high half 0, low half 5, then -5.
Data::BigInt ToBigInt(Int128 value) {
    const bool negative = value < 0;
    // The negation is done on the unsigned type, where it wraps by definition; negating the
    // smallest signed value would overflow.
    UInt128 magnitude = negative ? -static_cast<UInt128>(value) : static_cast<UInt128>(value);
    Data::BigInt result = static_cast<std::uint64_t>(magnitude >> 64);
    result <<= 64;
    result += static_cast<std::uint64_t>(magnitude);
    return negative ? Data::BigInt(-result) : result;
}

// What the ranking compares: the exact speed of a small bot, the integer speed of the others.
double SortKey(const Data::BotState& bot) {
    // Two small bots with the integer speed 12 can still differ, say 12.2 and 12.7, and only the
    // exact speed tells them apart. Large speeds lose their lowest digits in a double, so
    // near-equal ones may tie.
    if (bot.CurrentIncomePerSec < kPreciseLimit) return bot.PreciseCurrentIncomePerSec;
    return bot.CurrentIncomePerSec.convert_to<double>();
}

}  // namespace

// Nothing is copied: botsData refers into the event itself, so the event and the event state must
// live as long as the adapter.
RatingAdapter::RatingAdapter(const Data::Event& event, const Data::EventState& given, StateManager& states)
    : eventData(event), eventState(given), botsData(event.Bots), stateManager(states) {}

// Finds the rating inside the bound game state on each call and creates an empty one on first use,
// so callers change the saved data directly. It is null only while no state is bound or the state
// has no current event.
Data::RatingState* RatingAdapter::ratingState() const {
    if (!stateManager.IsBound()) return nullptr;
    auto& current = stateManager.State().eventState;
    if (!current) return nullptr;
    if (!current->RatingState) current->RatingState.emplace();
    return &*current->RatingState;
}

// CreateBots reaches the same rating through ratingState(), so the bots are in place before the
// rating is marked active. A Duration of 3600 puts the finish exactly one hour after the start.
void RatingAdapter::StartRating() {
    Data::RatingState* rating = ratingState();
    if (rating == nullptr) return;
    CreateBots();
    rating->IsActive = true;
    rating->StartedTime = Data::DateTime::UtcNow();
    rating->FinishedTime = rating->StartedTime + Seconds(eventData.Duration);
}

void RatingAdapter::FinishRating() {
    if (Data::RatingState* rating = ratingState()) rating->IsActive = false;
}

std::vector<std::string> RatingAdapter::GenerateNames(int botsCount, std::vector<std::string> names) {
    std::vector<std::string> result;
    // A negative count must not reach the cast to size_t, where it would turn into a huge
    // reservation; the loop below then simply does not run.
    result.reserve(static_cast<size_t>(std::max(botsCount, 0)));
    for (int i = 0; i < botsCount; ++i) {
        if (names.empty()) {
            // The number is the bot's index, not a count of missing names: two names for four bots
            // leave noname2 and noname3 for the last two.
            result.push_back(fmt::format("noname{0}", i));
            continue;
        }
        // The pick is used as an index, so this relies on the integer Range leaving out its upper
        // end.
        const int pick = Engine::Random::Installed().Range(0, static_cast<int>(names.size()));
        // The name is moved out first and its emptied slot erased after, which shortens the list
        // and keeps a name entry from being drawn twice.
        result.push_back(std::move(names[static_cast<size_t>(pick)]));
        names.erase(names.begin() + pick);
    }
    return result;
}

void RatingAdapter::CreateBots() {
    Data::RatingState* rating = ratingState();
    if (rating == nullptr) return;
    // GenerateNames returns one name per settings entry, so names[i] below is always in range.
    std::vector<std::string> names = GenerateNames(static_cast<int>(botsData.Settings.size()), botsData.Names);
    for (size_t i = 0; i < botsData.Settings.size(); ++i) {
        const Data::BotSettings& settings = botsData.Settings[i];
        // The settings' id is stored with the bot because ranking reorders the bots later; from
        // then on the id, not the position, leads back to the settings.
        rating->Bots.emplace_back(settings.Id, std::move(names[i]), settings.StartSpeed);
    }
}

void RatingAdapter::UpdateBotStepwise(Data::BotState& bot, const Data::BotSettings* settings,
                                      const Data::DateTime& until) {
    if (settings != nullptr && settings->SpeedUpDuration > 0) {
        const Data::DateTime::Duration step = Seconds(settings->SpeedUpDuration);
        // The comparison is strict: with 60-second steps and `until` 120 seconds away, only the
        // step at 60 is taken. The one at 120 waits until time has moved past it.
        while (bot.LastIncreaseSpeedTime + step < until) {
            // At the cap with steps that never lower the speed, every further step only pays cash: take them
            // all at once (a week away is hundreds of steps per bot).
            if (bot.CurrentIncomePerSec >= kPreciseLimit && bot.CurrentIncomePerSec >= settings->MaxSpeed &&
                settings->MinSpeedStep >= 1.0f) {
                const std::int64_t gap = (until - bot.LastIncreaseSpeedTime).count();
                // Counts the steps that end strictly before `until`, as the loop would: a gap of
                // 180 seconds with steps of 60 gives 2, not 3. The 1 taken off is a single tick.
                const std::int64_t steps = (gap - 1) / step.count();
                bot.LastIncreaseSpeedTime = bot.LastIncreaseSpeedTime + Data::DateTime::Duration(steps * step.count());
                CollectCash(bot, bot.LastIncreaseSpeedTime);
                bot.CurrentIncomePerSec = settings->MaxSpeed;
                break;
            }
            // The order matters: move the step date, pay up to it at the old speed, and only then
            // draw the new speed.
            bot.LastIncreaseSpeedTime = bot.LastIncreaseSpeedTime + step;
            CollectCash(bot, bot.LastIncreaseSpeedTime);
            const float factor = Engine::Random::Installed().Range(settings->MinSpeedStep, settings->MaxSpeedStep);
            // Small speeds grow in floating point because whole numbers would stand still: 10 ×
            // 1.05 cut to an integer is 10 again, while the exact speed goes to 10.5 and then
            // 11.025.
            if (bot.CurrentIncomePerSec < kPreciseLimit) {
                bot.PreciseCurrentIncomePerSec *= factor;
                bot.CurrentIncomePerSec = static_cast<std::int64_t>(bot.PreciseCurrentIncomePerSec);
            } else {
                // Large speeds use thousandths to stay in integers: a factor of 1.25 is 1250, so
                // 4000 becomes 5000 unless MaxSpeed is lower. The exact speed is not updated here,
                // so it has meaning only below the limit.
                const auto permille = static_cast<std::int64_t>(factor * 1000.0f);
                bot.CurrentIncomePerSec = std::min<Data::BigInt>(settings->MaxSpeed,
                                                                 bot.CurrentIncomePerSec * permille / 1000);
            }
        }
    }
    // Pays the rest after the last step, or the whole span for a bot without speed steps.
    if (bot.LastIncreaseSpeedTime < until) CollectCash(bot, until);
}

bool RatingAdapter::UpdateBotFast(Data::BotState& bot, const Data::BotSettings* settings,
                                  const Data::DateTime& until) {
    // The same steps as UpdateBotStepwise in machine integers, counted in ticks from the bot's last speed
    // step, with the cash summed once at the end. Only for values whose every product stays far inside 128
    // bits; anything else takes the step-by-step path.
    const bool stepping = settings != nullptr && settings->SpeedUpDuration > 0;
    // All refusals come before the first write and the first random draw, so the slower path can
    // start from an untouched bot and the same generator state.
    if (!FitsMachine(bot.CurrentIncomePerSec) || std::isnan(bot.PreciseCurrentIncomePerSec) ||
        std::fabs(bot.PreciseCurrentIncomePerSec) >= kLargestPrecise) {
        return false;
    }
    if (stepping && (!FitsMachine(settings->MaxSpeed) || !SaneFactor(settings->MinSpeedStep) ||
                     !SaneFactor(settings->MaxSpeedStep))) {
        return false;
    }
    const Data::DateTime start = bot.LastIncreaseSpeedTime;
    const std::int64_t end = (until - start).count();
    std::int64_t increase = 0;                                             // LastIncreaseSpeedTime
    std::int64_t cash = (bot.LastCashReceivedTime - start).count();        // LastCashReceivedTime
    bool cashAtUntil = false;                                              // it is `until` itself
    std::int64_t speed = bot.CurrentIncomePerSec.convert_to<std::int64_t>();
    float precise = bot.PreciseCurrentIncomePerSec;
    Int128 earned = 0;
    // The counterpart of CollectCash on local values; it reports whether anything was paid, and
    // the total stays in 128 bits until the end.
    const auto collect = [&](std::int64_t moment) {
        const std::int64_t seconds = (moment - cash) / Data::DateTime::kTicksPerSecond;
        if (seconds <= 0) return false;
        earned += static_cast<Int128>(speed) * seconds;
        cash = moment;
        return true;
    };
    if (stepping) {
        const std::int64_t step = Seconds(settings->SpeedUpDuration).count();
        const std::int64_t maxSpeed = settings->MaxSpeed.convert_to<std::int64_t>();
        Engine::Random& random = Engine::Random::Installed();
        // Factors are drawn in runs under one lock of the generator. A run never reaches past the step at
        // which the speed may first meet its cap (from there no more are drawn): with every factor at most
        // `growth`, `bound` × growth^k stays below the cap for the k − 1 steps after this one.
        constexpr size_t kRun = 64;
        std::array<float, kRun> factors{};
        size_t drawn = 0;
        size_t used = 0;
        // Only when no factor can lower the speed does reaching the cap end the draws; otherwise
        // each remaining step needs its own factor.
        const bool capStops = settings->MinSpeedStep >= 1.0f;
        // The small surplus keeps growth above 1 even when both factors are 1, so the logarithm it
        // is divided by below is never zero.
        const double growth = std::max({1.0, static_cast<double>(settings->MinSpeedStep),
                                        static_cast<double>(settings->MaxSpeedStep)}) * (1.0 + 1e-5);
        // The shortcut in the loop needs a speed of at least 1000 as well as the maximum, so the
        // larger of the two is the point where drawing may stop.
        const double cap = static_cast<double>(std::max<std::int64_t>(kPreciseLimit, maxSpeed));
        const auto nextFactor = [&]() {
            if (used == drawn) {
                // `increase` already stands on the current step. With steps of 60 and the end at
                // 200, standing on 60 gives 1 + 139 / 60 = 3: the steps at 60, 120 and 180.
                std::int64_t run = 1 + (end - increase - 1) / step;  // this step and those left
                if (capStops) {
                    const double bound = std::max({0.0, static_cast<double>(speed), static_cast<double>(precise)}) + 1.0;
                    // For a speed of 100 the bound is 101; with a cap of 1000 and factors up to
                    // 1.2 this gives 12, and 101 × 1.2^12 is about 900, still below the cap.
                    // Drawing more than is used would shift the generator for whatever draws next
                    // and break the match with the stepwise path.
                    const double safe = bound >= cap ? 1.0 : std::floor(std::log(cap / bound) / std::log(growth) - 1e-9);
                    run = std::min<std::int64_t>(run, std::max(1.0, std::min(safe, static_cast<double>(kRun))));
                }
                drawn = static_cast<size_t>(std::clamp<std::int64_t>(run, 1, kRun));
                used = 0;
                random.Ranges(settings->MinSpeedStep, settings->MaxSpeedStep, std::span<float>(factors.data(), drawn));
            }
            return factors[used++];
        };
        while (increase + step < end) {
            if (speed >= kPreciseLimit && speed >= maxSpeed && settings->MinSpeedStep >= 1.0f) {
                // Jumps to the last step before the end: from 60 with steps of 60 and an end of
                // 200 it lands on 180.
                increase += (end - increase - 1) / step * step;
                collect(increase);
                speed = maxSpeed;
                break;
            }
            increase += step;
            collect(increase);
            const float factor = nextFactor();
            if (speed < kPreciseLimit) {
                precise *= factor;
                speed = static_cast<std::int64_t>(precise);
            } else {
                // Must cut to thousandths exactly as UpdateBotStepwise does, or the two paths
                // drift apart.
                const auto permille = static_cast<std::int64_t>(factor * 1000.0f);
                speed = static_cast<std::int64_t>(
                    std::min<Int128>(maxSpeed, static_cast<Int128>(speed) * permille / 1000));
            }
        }
    }
    if (increase < end && collect(end)) cashAtUntil = true;

    // Results are written back only from here on, once nothing can fail any more.
    bot.LastIncreaseSpeedTime = increase == 0 ? start : start + Data::DateTime::Duration(increase);
    if (cashAtUntil) {
        bot.LastCashReceivedTime = until;
    } else if (cash != (bot.LastCashReceivedTime - start).count()) {
        bot.LastCashReceivedTime = start + Data::DateTime::Duration(cash);
    }
    if (earned != 0) bot.CurrentCash += ToBigInt(earned);
    bot.CurrentIncomePerSec = speed;
    bot.PreciseCurrentIncomePerSec = precise;
    return true;
}

void RatingAdapter::UpdateBot(Data::BotState& bot, const Data::BotSettings* settings, const Data::DateTime& until) {
    if (!UpdateBotFast(bot, settings, until)) UpdateBotStepwise(bot, settings, until);
}

void RatingAdapter::UpdateBots() {
    Data::RatingState* rating = ratingState();
    if (rating == nullptr || !rating->IsActive) return;
    // Bots stop at the finish: opened two hours after the end, the rating still shows them as they
    // stood at the finish.
    Data::DateTime until = Data::DateTime::UtcNow();
    // A rating that never recorded its finish (older saves) runs on.
    if (rating->FinishedTime > rating->StartedTime) until = std::min(until, rating->FinishedTime);
    for (Data::BotState& bot : rating->Bots) UpdateBot(bot, botsData.BotSettings(bot.Id), until);
}

std::pair<std::vector<PlaceData>, PlaceData> RatingAdapter::GetPlacesData() {
    // The bots must be caught up first, since their current speeds decide the order below.
    UpdateBots();
    PlaceData player;
    const Data::GameState* state = stateManager.IsBound() ? &stateManager.State() : nullptr;
    player.Name = state != nullptr && state->nickname && !state->nickname->empty() ? *state->nickname : "Player";
    player.Cash = eventState.CurrencyFromStart;
    player.Speed = stateManager.IsBound() ? stateManager.TotalIncomeInSeconds(false, true) : Data::BigInt(0);
    player.IsPlayer = true;

    std::vector<PlaceData> rows;
    Data::RatingState* rating = ratingState();
    if (rating != nullptr) {
        auto& bots = rating->Bots;
        std::vector<std::pair<double, size_t>> order;
        order.reserve(bots.size());
        for (size_t i = 0; i < bots.size(); ++i) order.emplace_back(SortKey(bots[i]), i);
        // A stable sort keeps tied bots in the order they were last saved in, so they do not swap
        // places between refreshes.
        std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
        std::vector<Data::BotState> sorted;
        sorted.reserve(bots.size());
        // Sorting light key and index pairs converts each speed once and moves each bot once. The
        // result replaces the saved list.
        for (const auto& entry : order) sorted.push_back(std::move(bots[entry.second]));
        bots = std::move(sorted);
        rows.reserve(bots.size() + 1);
    }
    const float playerSpeed = player.Speed.convert_to<float>();
    bool placed = false;
    int place = 1;
    if (rating != nullptr) {
        for (const Data::BotState& bot : rating->Bots) {
            if (!placed) {
                // Exact speeds count only when both sides are below 1000: a player at 12 stays
                // behind a bot at 12.4, though both have the integer speed 12. On a tie the bot
                // keeps the higher place.
                const bool faster = bot.CurrentIncomePerSec < kPreciseLimit && player.Speed < kPreciseLimit
                                        ? playerSpeed > bot.PreciseCurrentIncomePerSec
                                        : player.Speed > bot.CurrentIncomePerSec;
                if (faster) {
                    // Taking the number here pushes the bots that follow down by one: with bots at
                    // 500 and 300, a player at 400 gets place 2 and the second bot place 3.
                    player.Place = place++;
                    rows.push_back(player);
                    placed = true;
                }
            }
            // The exact speed is passed on for each bot, so readers must check that Speed is below
            // 1000 before using it.
            rows.push_back(PlaceData{place++, bot.Name, bot.CurrentCash, bot.CurrentIncomePerSec,
                                     bot.PreciseCurrentIncomePerSec, false});
        }
    }
    // Reached when no bot is slower than the player, and also without bots, where the player gets
    // place 1.
    if (!placed) {
        player.Place = place;
        rows.push_back(player);
    }
    return {std::move(rows), std::move(player)};
}

}  // namespace Managers
