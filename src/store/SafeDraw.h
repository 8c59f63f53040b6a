/** @file SafeDraw.h The draw of a safe's rewards, shared by the safe-opening popup and the controller's direct
 * opening. */
#pragma once

#include <functional>
#include <vector>

#include "model/content/BaseGirl.h"
#include "model/content/Chest.h"
#include "model/state/CardStates.h"
#include "model/state/GameState.h"

namespace Data {
class DataManager;
}

namespace Managers {

/** The card state of a girl as the caller reads it (the running mode's), or nullptr. */
using GirlStateLookup = std::function<const Data::BaseGirlState*(int girlId)>;

/**
 * Draws the safe's rewards: the groups whose condition is absent or holds, in order; in each, the rewards whose
 * condition is absent or holds, without the any-existing rare girls while no rare girl of `girls` has a level;
 * then MaxRewardsCount picks by weight, each after a shuffle of the candidates. `onPick` gets a copy of every
 * pick in order. A group left without candidates is skipped with a log line.
 */
void DrawSafe(const Data::Chest& chest, const Data::GameState& state, const Data::DataManager& dataManager,
              const std::vector<Data::BaseGirl>& girls, const GirlStateLookup& girlState,
              const std::function<void(Data::ChestReward)>& onPick);

/**
 * The card an any-existing girl reward gives: an unlocked girl of `rareness` among `states`, else any unlocked
 * one, picked uniformly; 0 when the player has none.
 */
int PickExistingGirl(const std::vector<Data::BaseGirlState>& states, const Data::DataManager& dataManager,
                     Data::Rareness rareness);
/** An owned trend (level above 0) of `states`, picked uniformly; 0 when there is none. */
int PickExistingTrend(const std::vector<Data::BaseTrendState>& states);

}  // namespace Managers
