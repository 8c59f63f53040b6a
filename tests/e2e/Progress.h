/** @file Progress.h What a player has built up by the time a scenario starts, made through the controller's
 * own actions. */
#pragma once

#include <algorithm>
#include <vector>

#include "Harness.h"
#include "economy/TrendAdapter.h"
#include "game/TrendActions.h"
#include "model/service/StateManager.h"

namespace E2E {

/// Owns the first three trends of the season with their girls, starts them and automates the first two.
inline void BuildUpThreeTrends(Device& device) {
    Game::GameManager& game = device.Game();
    ASSERT_GE(game.adapters.size(), 3u);
    Data::GameState& state = device.State();
    std::vector<int> ids;
    for (size_t i = 0; i < 3; ++i) {
        Game::TrendAdapter& adapter = *game.adapters[i];
        ids.push_back(adapter.BaseObject.id);
        adapter.State.Level = std::max<uint32_t>(adapter.State.Level, 1);
        adapter.State.DuplicatesCount = std::max<uint32_t>(adapter.State.DuplicatesCount, 1);
        if (auto* girl = state.GetGirlById(adapter.SeasonObject.GirlIdToActivate)) {
            girl->Level = std::max<uint32_t>(girl->Level, 20);
            girl->DuplicatesCount = std::max<uint32_t>(girl->DuplicatesCount, 1);
        }
    }
    game.StateManager->IncreaseMoney(Data::BigInt("1000000000000"));
    for (int id : ids) game.Trends().ConfirmStart(id, Game::TrendMode::Season, nullptr);
    for (size_t i = 0; i < 2; ++i) game.Trends().ConfirmAutomate(ids[i], Game::TrendMode::Season, nullptr);
    device.Play(0.5);
    for (size_t i = 0; i < 3; ++i) {
        ASSERT_TRUE(game.adapters[i]->SeasonState.IsActivated) << ids[i];
        ASSERT_EQ(game.adapters[i]->SeasonState.IsAutomated, i < 2) << ids[i];
    }
}

}  // namespace E2E
