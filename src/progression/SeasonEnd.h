/** @file SeasonEnd.h The end-of-season button's action: records, the safe's reveal, the next season. */
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "economy/TrendEconomy.h"
#include "model/content/Chest.h"
#include "model/content/Season.h"
#include "model/state/GameState.h"

namespace Data {
class DataManager;
}
namespace Network {
class NetworkAPI;
struct GachaMeta;
}  // namespace Network
namespace UI {
class EndSeasonView;
}

namespace Managers {

class StateManager;

/**
 * GameManager.StartNextSeason and the season advance it ends with. Reads everything through the context at
 * each call; the season starts, the rate prompt and the reward grant are the controller's, through the hooks.
 * Main thread only.
 */
class SeasonEnd {
public:
    struct Context {
        std::function<Data::GameState*()> state;
        std::function<Data::DataManager*()> content;
        std::function<StateManager*()> stateManager;
        std::function<Network::NetworkAPI*()> backend;
        std::function<const std::vector<Data::Season>*()> seasons;
        std::function<const Game::TrendAdapterList*()> adapters;
        std::function<UI::EndSeasonView*()> view;
        std::function<std::string()> playerGroup;
    };
    struct Hooks {
        std::function<void(const Data::Season&, bool isResume)> startSeason;
        std::function<void()> startNoSeason;
        /// GameManager.ShowRatePopup: the prompt when due, then the continuation.
        std::function<void(std::function<void()> callback)> showRatePopup;
        /// GameManager.ProcessChestReward: apply, log and fly one reward of the opening `meta`.
        std::function<void(const Data::ChestReward&, uint64_t count, const Network::GachaMeta&)> processChestReward;
        std::function<void(const std::string& name, const nlohmann::ordered_json& parameters)> analytics;
    };

    SeasonEnd(Context context, Hooks hooks);

    void StartNextSeason();
    /** Season n + 1 when its number is below the number of definitions, else the no-season state. */
    void AdvanceToNextSeason();
    /** The analytics parameters of the season's "level_finish". */
    nlohmann::ordered_json FinishParameters() const;

private:
    Context _context;
    Hooks _hooks;
};

}  // namespace Managers
