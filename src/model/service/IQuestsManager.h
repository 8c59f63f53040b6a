/** @file IQuestsManager.h What the game-state service needs of a quest engine: advancing its counters. */
#pragma once

#include "model/BigInt.h"
#include "model/content/Enums.h"

namespace Managers {

/**
 * The quest engine as the game-state service sees it. The season and the running event each have one; the
 * service reports every balance, card and level change to the one it is bound to.
 */
class IQuestsManager {
public:
    virtual ~IQuestsManager() = default;

    /**
     * Adds `increase` to the counter of every active quest of type `questType` (for the earning and spending
     * types only those of `currencyType`). Raises no event and saves nothing.
     */
    virtual void IncreaseQuestCounter(Data::QuestType questType, const Data::BigInt& increase,
                                      Data::CurrencyType currencyType) = 0;
};

}  // namespace Managers
