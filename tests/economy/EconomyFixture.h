/** @file EconomyFixture.h Hand-made trends, girls and a bound state service for the economy tests. */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "economy/TrendAdapter.h"
#include "model/content/BaseGirl.h"
#include "model/content/BaseTrend.h"
#include "model/content/Season.h"
#include "model/service/StateManager.h"
#include "model/state/GameState.h"
#include "model/store/DataManager.h"
#include "platform/core/Clock.h"

namespace EconomyTest {

/** Counts nothing: the economy tests look at balances, not quests. */
class NoQuests final : public Managers::IQuestsManager {
public:
    void IncreaseQuestCounter(Data::QuestType, const Data::BigInt&, Data::CurrencyType) override {}
};

// The coefficient multiplies the price from one follower to the next, up to and including the one
// numbered `followers`.
inline Data::FollowerLevel Level(float coefficient, uint32_t followers) {
    Data::FollowerLevel level;
    level.Coefficient = coefficient;
    level.FollowersCount = followers;
    return level;
}

// The look-ups pair a milestone with the `Level` of the same follower count, so a test that wants
// an enabled or disabled level gives both the same number.
inline Data::TrendSeasonFollowersLevelup Milestone(uint32_t followers, bool enabled = true, int money = 0,
                                                   int speed = 0) {
    Data::TrendSeasonFollowersLevelup milestone(followers);
    milestone.Enabled = enabled;
    milestone.MoneyMultiplier = money;
    milestone.SpeedMultiplier = speed;
    return milestone;
}

/** A trend with one Common economy: base income 5, follower cost 100, cooldown 60 s, no follower levels. */
inline Data::BaseTrend MakeTrend(int id, std::vector<int> girlIds = {}) {
    Data::BaseTrend trend;
    trend.id = id;
    trend.GirlIds = std::move(girlIds);
    // `levelups` is optional, so it is filled here with three default entries. Entry 0 belongs to
    // level 1, which is why tests write to `(*trend.levelups)[0]`.
    trend.levelups.emplace(3);
    Data::RareTrendSettings economy(Data::Rareness::Common);
    economy.BaseIncome = 5;
    economy.BaseFollowerCost = 100;
    economy.BaseCooldown = 60;
    // The list takes a copy, so later changes have to go through the list's element, as
    // `Economy()` does.
    trend.RareTrendSettings.push_back(economy);
    return trend;
}

inline Data::BaseGirl MakeGirl(int id, int levels = 3) {
    Data::BaseGirl girl;
    girl.id = id;
    // The entry for a level sits at that level minus one: a girl at level 2 uses `levelups[1]`.
    girl.levelups.resize(static_cast<std::size_t>(levels));
    return girl;
}

inline Data::BaseGirlState Owned(int girlId, uint32_t level = 1) {
    Data::BaseGirlState state;
    state.GirlId = girlId;
    state.Level = level;
    // Either a level or a card makes a girl owned, so level 0 must also come with no cards to
    // describe a girl the player does not have.
    state.DuplicatesCount = level == 0 ? 0 : 1;
    return state;
}

inline Data::DataManager EmptyContent() {
    return Data::DataManager({}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, std::nullopt, std::nullopt,
                             std::nullopt);
}

/**
 * One trend's records and states, with the girl 7 (owned, level 1) working it, and a state service bound to
 * the game state. Change the records, then call Make() for an adapter.
 */
class AdapterFixture : public ::testing::Test {
protected:
    AdapterFixture() {
        trend = MakeTrend(1, {7});
        trendSeason.trendId = 1;
        trendSeason.GirlIdToActivate = 7;
        trendSeason.ActivationCost = 50;
        trendSeason.AutomationCost = 500;
        // The girl starts one level short of this, so automation is refused until a test raises
        // her to level 2.
        trendSeason.GirlLevelToAutomate = 2;
        trendSeason.CanBeAutomated = true;
        progress.trendId = 1;
        cards.trendId = 1;
        cards.Level = 1;
        cards.DuplicatesCount = 1;
        girls = {MakeGirl(7)};
        girlStates = {Owned(7)};
        stateManager.Setup(state, {}, quests, content, [] {});
    }

    Data::RareTrendSettings& Economy() { return trend.RareTrendSettings.front(); }

    // Each call destroys the adapter of the call before, so a reference kept from an earlier
    // `Make()` must not be used afterwards.
    Game::TrendAdapter& Make() {
        adapter = std::make_unique<Game::TrendAdapter>(trend, trendSeason, progress, cards, girls, girlStates,
                                                       state, stateManager, nullptr);
        return *adapter;
    }

    // Declared first, so the clock is in place before the other members are built and goes away
    // after them.
    Engine::ScopedClock clock;
    Data::BaseTrend trend;
    Data::TrendSeason trendSeason;
    Data::TrendSeasonState progress;
    Data::BaseTrendState cards;
    std::vector<Data::BaseGirl> girls;
    std::vector<Data::BaseGirlState> girlStates;
    Data::GameState state;
    Data::DataManager content = EmptyContent();
    NoQuests quests;
    Managers::StateManager stateManager;
    // The adapter holds the members above by address. Being last, it is destroyed before them.
    std::unique_ptr<Game::TrendAdapter> adapter;
};

}  // namespace EconomyTest
