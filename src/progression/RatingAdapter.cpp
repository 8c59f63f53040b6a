/** @file RatingAdapter.cpp The rivals' catch-up and the places of the event rating. */
#include "progression/RatingAdapter.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include <fmt/format.h>

#include "model/service/StateManager.h"
#include "platform/core/Random.h"

namespace Managers {

namespace {

constexpr int kPreciseLimit = 1000;  // below this income per second a bot keeps its exact speed

Data::DateTime::Duration Seconds(std::int64_t seconds) {
    return Data::DateTime::Duration(seconds * Data::DateTime::kTicksPerSecond);
}

std::int64_t WholeSeconds(Data::DateTime::Duration duration) {
    return duration.count() / Data::DateTime::kTicksPerSecond;
}

void CollectCash(Data::BotState& bot, const Data::DateTime& moment) {
    const std::int64_t seconds = WholeSeconds(moment - bot.LastCashReceivedTime);
    if (seconds <= 0) return;
    bot.CurrentCash += bot.CurrentIncomePerSec * seconds;
    bot.LastCashReceivedTime = moment;
}

// What the ranking compares: the exact speed of a small bot, the integer speed of the others.
double SortKey(const Data::BotState& bot) {
    if (bot.CurrentIncomePerSec < kPreciseLimit) return bot.PreciseCurrentIncomePerSec;
    return bot.CurrentIncomePerSec.convert_to<double>();
}

}  // namespace

RatingAdapter::RatingAdapter(const Data::Event& event, const Data::EventState& given, StateManager& states)
    : eventData(event), eventState(given), botsData(event.Bots), stateManager(states) {}

Data::RatingState* RatingAdapter::ratingState() const {
    if (!stateManager.IsBound()) return nullptr;
    auto& current = stateManager.State().eventState;
    if (!current) return nullptr;
    if (!current->RatingState) current->RatingState.emplace();
    return &*current->RatingState;
}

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
    result.reserve(static_cast<size_t>(std::max(botsCount, 0)));
    for (int i = 0; i < botsCount; ++i) {
        if (names.empty()) {
            result.push_back(fmt::format("noname{0}", i));
            continue;
        }
        const int pick = Engine::Random::Installed().Range(0, static_cast<int>(names.size()));
        result.push_back(std::move(names[static_cast<size_t>(pick)]));
        names.erase(names.begin() + pick);
    }
    return result;
}

void RatingAdapter::CreateBots() {
    Data::RatingState* rating = ratingState();
    if (rating == nullptr) return;
    std::vector<std::string> names = GenerateNames(static_cast<int>(botsData.Settings.size()), botsData.Names);
    for (size_t i = 0; i < botsData.Settings.size(); ++i) {
        const Data::BotSettings& settings = botsData.Settings[i];
        rating->Bots.emplace_back(settings.Id, std::move(names[i]), settings.StartSpeed);
    }
}

void RatingAdapter::UpdateBot(Data::BotState& bot, const Data::BotSettings* settings, const Data::DateTime& until) {
    if (settings != nullptr && settings->SpeedUpDuration > 0) {
        const Data::DateTime::Duration step = Seconds(settings->SpeedUpDuration);
        while (bot.LastIncreaseSpeedTime + step < until) {
            // At the cap with steps that never lower the speed, every further step only pays cash: take them
            // all at once (a week away is hundreds of steps per bot).
            if (bot.CurrentIncomePerSec >= kPreciseLimit && bot.CurrentIncomePerSec >= settings->MaxSpeed &&
                settings->MinSpeedStep >= 1.0f) {
                const std::int64_t gap = (until - bot.LastIncreaseSpeedTime).count();
                const std::int64_t steps = (gap - 1) / step.count();
                bot.LastIncreaseSpeedTime = bot.LastIncreaseSpeedTime + Data::DateTime::Duration(steps * step.count());
                CollectCash(bot, bot.LastIncreaseSpeedTime);
                bot.CurrentIncomePerSec = settings->MaxSpeed;
                break;
            }
            bot.LastIncreaseSpeedTime = bot.LastIncreaseSpeedTime + step;
            CollectCash(bot, bot.LastIncreaseSpeedTime);
            const float factor = Engine::Random::Installed().Range(settings->MinSpeedStep, settings->MaxSpeedStep);
            if (bot.CurrentIncomePerSec < kPreciseLimit) {
                bot.PreciseCurrentIncomePerSec *= factor;
                bot.CurrentIncomePerSec = static_cast<std::int64_t>(bot.PreciseCurrentIncomePerSec);
            } else {
                const auto permille = static_cast<std::int64_t>(factor * 1000.0f);
                bot.CurrentIncomePerSec = std::min<Data::BigInt>(settings->MaxSpeed,
                                                                 bot.CurrentIncomePerSec * permille / 1000);
            }
        }
    }
    if (bot.LastIncreaseSpeedTime < until) CollectCash(bot, until);
}

void RatingAdapter::UpdateBots() {
    Data::RatingState* rating = ratingState();
    if (rating == nullptr || !rating->IsActive) return;
    Data::DateTime until = Data::DateTime::UtcNow();
    // A rating that never recorded its finish (older saves) runs on.
    if (rating->FinishedTime > rating->StartedTime) until = std::min(until, rating->FinishedTime);
    for (Data::BotState& bot : rating->Bots) UpdateBot(bot, botsData.BotSettings(bot.Id), until);
}

std::pair<std::vector<PlaceData>, PlaceData> RatingAdapter::GetPlacesData() {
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
        std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
        std::vector<Data::BotState> sorted;
        sorted.reserve(bots.size());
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
                const bool faster = bot.CurrentIncomePerSec < kPreciseLimit && player.Speed < kPreciseLimit
                                        ? playerSpeed > bot.PreciseCurrentIncomePerSec
                                        : player.Speed > bot.CurrentIncomePerSec;
                if (faster) {
                    player.Place = place++;
                    rows.push_back(player);
                    placed = true;
                }
            }
            rows.push_back(PlaceData{place++, bot.Name, bot.CurrentCash, bot.CurrentIncomePerSec,
                                     bot.PreciseCurrentIncomePerSec, false});
        }
    }
    if (!placed) {
        player.Place = place;
        rows.push_back(player);
    }
    return {std::move(rows), std::move(player)};
}

}  // namespace Managers
