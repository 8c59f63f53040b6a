/** @file RewardMiniCards.h One mini card for a reward of any kind, taken from a view's pool. */
#pragma once

#include "model/BigInt.h"
#include "model/content/Enums.h"
#include "ui/pool/IObjectsPull.h"

namespace Data {
class DataManager;
}

namespace UI {

/** What a mini card shows. */
struct MiniCardReward {
    Data::ObjectType type = Data::ObjectType::Dollars;
    int objectId = 0;
    Data::BigInt amount = 0;
    int value = 0;  // a booster's multiplier
    int time = 0;   // a booster's or time skip's seconds
};

/**
 * A mini card of the reward's kind from `pool`, under `parent`, filled and shown; nullptr for a kind
 * without a card (or an object the content lacks). `withChest` allows safe cards; `withExtras` the booster,
 * photo-slot and time-skip cards.
 */
Engine::Node* TakeRewardMiniCard(IObjectsPull& pool, Engine::Node& parent, const MiniCardReward& reward,
                                 const Data::DataManager& dataManager, bool withChest, bool withExtras);

}  // namespace UI
