/** @file RewardMiniCards.cpp The mini card of one reward. */
#include "progression/RewardMiniCards.h"

#include "model/store/DataManager.h"
#include "ui/cards/ChatItemCards.h"
#include "ui/cards/RewardCards.h"

namespace UI {

namespace {

// Turns a reward description into one filled, visible card taken from the caller's pool. A switch
// on the reward's type looks up the content object where the kind needs one, then takes a card by
// its template path, attaches it under the parent, activates it and passes it the amount. Where a
// lookup or a flag can refuse the reward, that test comes before the card is taken, so a null
// result leaves the pool and the parent untouched.
template <class T>
T& Take(IObjectsPull& pool, const char* path, Engine::Node& parent) {
    T& card = pool.GetObject<T>(ComponentTemplate<T>{path}, &parent);
    card.node().SetActive(true);
    return card;
}

}  // namespace

// The caller must be ready for nullptr, and gets a bare node rather than the card's own type. The
// node comes from `pool`, so the caller doesn't create or delete it here.
Engine::Node* TakeRewardMiniCard(IObjectsPull& pool, Engine::Node& parent, const MiniCardReward& reward,
                                 const Data::DataManager& dataManager, bool withChest, bool withExtras) {
    using Data::ObjectType;
    switch (reward.type) {
        case ObjectType::Girl: {
            // For a girl, trend, chat item or chest, `objectId` selects the content object; the
            // other kinds ignore it.
            const Data::BaseGirl* girl = dataManager.Girl(reward.objectId);
            if (girl == nullptr) return nullptr;
            auto& card = Take<GirlCardMini>(pool, CardPaths::kGirlCardMini, parent);
            card.Setup(*girl, reward.amount);
            return &card.node();
        }
        case ObjectType::Trend: {
            const Data::BaseTrend* trend = dataManager.Trend(reward.objectId);
            if (trend == nullptr) return nullptr;
            auto& card = Take<TrendCardMini>(pool, CardPaths::kTrendCardMini, parent);
            card.Setup(*trend, reward.amount);
            return &card.node();
        }
        case ObjectType::Dollars:
        case ObjectType::Martini:
        case ObjectType::HardCurrency: {
            auto& card = Take<ResourceCardMini>(pool, CardPaths::kResourceCardMini, parent);
            // The three currencies share one card type and differ only in this value. A Martini
            // reward of 50 fails the first test, passes the second and is set up as martini with
            // 50; HardCurrency is what remains. A currency added to the case labels needs its own
            // branch here, or it would show as hard.
            const Data::CurrencyType currency = reward.type == ObjectType::Dollars   ? Data::CurrencyType::dollars
                                                : reward.type == ObjectType::Martini ? Data::CurrencyType::martini
                                                                                     : Data::CurrencyType::hard;
            card.Setup(currency, reward.amount);
            return &card.node();
        }
        case ObjectType::ChatItem: {
            const Data::ChatItem* item = dataManager.ChatItem(reward.objectId);
            if (item == nullptr) return nullptr;
            auto& card = Take<ChatItemCardMini>(pool, CardPaths::kChatItemCardMini, parent);
            card.Setup(*item, reward.amount);
            return &card.node();
        }
        case ObjectType::Energy: {
            auto& card = Take<EnergyCardMini>(pool, CardPaths::kEnergyCardMini, parent);
            card.Setup(reward.amount);
            return &card.node();
        }
        case ObjectType::Chest: {
            // With `withChest` false the lookup is skipped, so a refused chest and an unknown
            // chest id leave by the same null test.
            const Data::Chest* chest = withChest ? dataManager.Chest(reward.objectId) : nullptr;
            if (chest == nullptr) return nullptr;
            auto& card = Take<GachaCardMini>(pool, CardPaths::kGachaCardMini, parent);
            card.Setup(*chest, reward.amount);
            return &card.node();
        }
        case ObjectType::PhotoSlots: {
            if (!withExtras) return nullptr;
            auto& card = Take<SlotCardMini>(pool, CardPaths::kSlotCardMini, parent);
            card.Setup(nullptr, reward.amount);
            return &card.node();
        }
        case ObjectType::Booster: {
            if (!withExtras) return nullptr;
            auto& card = Take<BoosterCardMini>(pool, CardPaths::kBoosterCardMini, parent);
            // The only kind that uses `value`: a booster passes both its multiplier and its
            // duration, while a time skip passes just the duration.
            card.Setup(nullptr, reward.value, reward.time, reward.amount);
            return &card.node();
        }
        case ObjectType::SkipTime: {
            if (!withExtras) return nullptr;
            auto& card = Take<TimeSkipCardMini>(pool, CardPaths::kTimeSkipCardMini, parent);
            card.Setup(nullptr, reward.time, reward.amount);
            return &card.node();
        }
        // A new object type gives no card until it gets a case of its own.
        default: return nullptr;
    }
}

}  // namespace UI
