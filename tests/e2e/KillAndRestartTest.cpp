// The process killed at seeded random moments of play and started again on the same phone: nothing older than
// the last two seconds is lost, and the automated trends are paid for the time away.
#include <deque>
#include <random>

#include "Harness.h"
#include "Progress.h"
#include "economy/TrendAdapter.h"

namespace E2E {
namespace {

using KillAndRestart = E2ETest;

/// What the player has built up: only ever grows while playing.
struct Progress {
    double at = 0;  // game seconds
    Data::BigInt earned;
    uint64_t followers = 0;

    static Progress Of(const Data::GameState& state, double at = 0) {
        Progress progress{at, state.seasonState.dollarsFromStart, 0};
        for (const auto& trend : state.seasonState.trends) progress.followers += trend.FollowersCount;
        return progress;
    }
};

TEST_F(KillAndRestart, ResumesWithNothingLostBeyondTwoSecondsAndPaysTheTimeAway) {
    std::mt19937 random(27);
    auto uniform = [&](double low, double high) { return std::uniform_real_distribution<double>(low, high)(random); };
    {
        auto device = Boot();
        ASSERT_TRUE(device->RunUntilPlaying());
        BuildUpThreeTrends(*device);
        ASSERT_TRUE(device->Settle());
    }
    for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const auto loaded = Data::SaveFile::Load(phone / "nstate.json");
        ASSERT_TRUE(loaded.ok && loaded.state) << loaded.error;
        const Data::GameState onDisk = *loaded.state;
        const double away = uniform(60, 6 * 3600);
        clock->Advance(away);

        auto device = Boot();
        ASSERT_TRUE(device->RunUntil([&] { return device->Game()._gameStarted; }));
        Game::GameManager& game = device->Game();
        device->Play(0.3);  // the first ticks
        // The time away is paid in whole periods of each automated trend, at most four hours of them; the
        // trend that waits for the player is not paid.
        Data::BigInt expected = 0;
        for (const auto& adapter : game.adapters) {
            const Data::TrendSeasonState* before = nullptr;
            for (const auto& trend : onDisk.seasonState.trends) {
                if (trend.trendId == adapter->BaseObject.id) before = &trend;
            }
            ASSERT_NE(before, nullptr);
            if (!before->IsActivated) continue;
            if (!before->IsAutomated) {
                EXPECT_EQ(adapter->SeasonState.LastIcome, before->LastIcome) << adapter->BaseObject.id;
                continue;
            }
            const int64_t elapsedMs = std::min<int64_t>(
                static_cast<int64_t>(Data::TotalMilliseconds(adapter->SeasonState.LastIcome - before->LastIcome)),
                14'400'000);
            expected += Data::BigInt(elapsedMs / adapter->GetCooldown()) * adapter->TotalIncome();
        }
        EXPECT_GT(expected, Data::BigInt(0));
        EXPECT_EQ(device->State().seasonState.dollarsFromStart - onDisk.seasonState.dollarsFromStart, expected);

        // Play at random: followers bought and the waiting trend collected now and then, until the kill.
        const double killAt = device->scheduler.Time() + uniform(3, 20);
        std::deque<Progress> recent;
        while (device->scheduler.Time() < killAt) {
            if (uniform(0, 1) < 0.05) game.Trends().BuyFollowers(game.adapters[uniform(0, 1) < 0.5 ? 0 : 2]->BaseObject.id,
                                                                 Game::TrendMode::Season);
            if (uniform(0, 1) < 0.02) game.Trends().Collect(game.adapters[2]->BaseObject.id, Game::TrendMode::Season, {});
            device->Frame();
            recent.push_back(Progress::Of(device->State(), device->scheduler.Time()));
            while (recent.size() > 1 && recent.front().at < device->scheduler.Time() - 2.1) recent.pop_front();
        }
        const Progress live = recent.back();
        const Progress twoSecondsAgo = recent.front();
        device->Kill();

        const auto saved = Data::SaveFile::Load(phone / "nstate.json");
        ASSERT_TRUE(saved.ok && saved.state) << saved.error;
        const Progress kept = Progress::Of(*saved.state);
        EXPECT_GE(kept.earned, twoSecondsAgo.earned) << "earned money older than 2 s was lost";
        EXPECT_GE(kept.followers, twoSecondsAgo.followers) << "followers older than 2 s were lost";
        EXPECT_LE(kept.earned, live.earned);
        EXPECT_GT(kept.earned, onDisk.seasonState.dollarsFromStart) << "this round's play reached the file";
    }
    // The season was started once; every later start resumed it.
    EXPECT_EQ(backend.RecordsNamed("season_start").size(), 1u);
}

}  // namespace
}  // namespace E2E
