/** @file SafeDraw.cpp The draw of a safe's rewards. */
#include "store/SafeDraw.h"

#include <algorithm>

#include <fmt/format.h>

#include "model/WeightedRandomization.h"
#include "model/conditions/Condition.h"
#include "model/store/DataManager.h"
#include "platform/core/Log.h"

namespace Managers {

namespace {

// An absent condition counts as fulfilled. The final false asks for evaluation outside an event.
bool Holds(const Data::IConditionable* condition, const Data::GameState& state, const Data::DataManager& data) {
    return condition == nullptr || condition->IsFulfilled(state, data, false);
}

// Matches the open-ended reward "any rare girl the player has", not a reward that names a
// particular girl.
bool IsAnyRareGirl(const Data::ChestReward& reward) {
    return reward.ObjectType == Data::ObjectType::Girl && reward.AnyExisting &&
           reward.GirlRareness == Data::Rareness::Rare;
}

}  // namespace

void DrawSafe(const Data::Chest& chest, const Data::GameState& state, const Data::DataManager& dataManager,
              const std::vector<Data::BaseGirl>& girls, const GirlStateLookup& girlState,
              const std::function<void(Data::ChestReward)>& onPick) {
    const auto& conditions = dataManager.AllConditions();
    // Worked out once, before the groups, since it depends on the player's cards and not on the
    // group. A rare girl without a card, or with one at level 0, does not count; without a lookup
    // the result is false.
    const bool rareGirlLevelled = std::any_of(girls.begin(), girls.end(), [&](const Data::BaseGirl& girl) {
        if (girl.rareness != Data::Rareness::Rare) return false;
        const Data::BaseGirlState* card = girlState ? girlState(girl.id) : nullptr;
        return card != nullptr && card->Level != 0;
    });
    for (const Data::ChestRewardGroup& group : chest.RewardGroups) {
        if (!Holds(group.Condition(conditions), state, dataManager)) continue;
        std::vector<Data::ChestReward> candidates;
        for (const Data::ChestReward& reward : group.ChestRewards) {
            if (Holds(reward.Condition(conditions), state, dataManager)) candidates.push_back(reward);
        }
        // With no levelled rare girl, an any-existing rare reward would have no rare card to go
        // to, so it leaves the draw before the weights are used.
        if (!rareGirlLevelled) std::erase_if(candidates, IsAnyRareGirl);
        if (candidates.empty()) {
            // A group that asks for 0 picks loses nothing by being empty, so it is passed over
            // without a log line.
            if (group.MaxRewardsCount > 0) {
                Engine::Log::Info(fmt::format("Safe {}: a reward group has no candidate for the player; skipped",
                                              chest.Id));
            }
            continue;
        }
        // Picks are not removed from the candidates, so one reward can come up again: with 3
        // rounds and a single candidate, that candidate may be picked three times.
        for (uint32_t round = 0; round < group.MaxRewardsCount; ++round) {
            Data::WeightedRandomization::Shuffle(candidates);
            const Data::ChestReward* choice = Data::WeightedRandomization::Choose(candidates);
            // The choice is handed over as a copy because the next shuffle reorders the
            // candidates. A null choice uses up its round, so fewer rewards than the maximum can
            // result.
            if (choice != nullptr) onPick(choice->Copy());
        }
    }
}

int PickExistingGirl(const std::vector<Data::BaseGirlState>& states, const Data::DataManager& dataManager,
                     Data::Rareness rareness) {
    std::vector<int> candidates;
    for (const Data::BaseGirlState& card : states) {
        // The rareness is in the girl's definition, not in her card, so a card without a
        // definition cannot match in this first search.
        const Data::BaseGirl* girl = dataManager.Girl(card.GirlId);
        if (card.IsUnlocked() && girl != nullptr && girl->rareness == rareness) candidates.push_back(card.GirlId);
    }
    // The fallback drops the rareness: if Rare is asked for and the player has two unlocked common
    // girls, one of those two is returned.
    if (candidates.empty()) {
        for (const Data::BaseGirlState& card : states) {
            if (card.IsUnlocked()) candidates.push_back(card.GirlId);
        }
    }
    // This must come before the draw, which would otherwise index an empty list.
    if (candidates.empty()) return 0;
    return candidates[static_cast<size_t>(Data::WeightedRandomization::Count(0, candidates.size()))];
}

int PickExistingTrend(const std::vector<Data::BaseTrendState>& states) {
    std::vector<int> candidates;
    for (const Data::BaseTrendState& card : states) {
        // Level 0 marks a trend that is not owned. Levels 0, 2 and 5 leave two candidates with
        // equal chances.
        if (card.Level != 0) candidates.push_back(card.trendId);
    }
    if (candidates.empty()) return 0;
    return candidates[static_cast<size_t>(Data::WeightedRandomization::Count(0, candidates.size()))];
}

}  // namespace Managers
