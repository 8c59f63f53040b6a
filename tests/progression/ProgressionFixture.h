/** @file ProgressionFixture.h A small season with three quest lines, its state, adapters and the English texts. */
#pragma once

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "economy/TrendEconomy.h"
#include "model/content/BaseGirl.h"
#include "model/content/BaseTrend.h"
#include "model/content/Quest.h"
#include "model/content/Season.h"
#include "model/service/StateManager.h"
#include "model/state/GameState.h"
#include "model/store/DataManager.h"
#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Scheduler.h"
#include "progression/QuestsManager.h"
#include "ui/localization/LocalizationManager.h"
#include "ui/resources/AppResources.h"

namespace ProgressionTest {

// Builds a small season in memory and the services that work on it, with the texts read from the
// source tree's English file. The Make functions produce content records with few random outcomes,
// and the fixture's constructor fills a default season from them. A test adjusts those records,
// then calls Build, which turns them into a content store, a new game state, a bound state manager
// and the trend adapters. SetupEngine comes after Build, because it binds the quest engine to the
// results. Edits to the state itself belong after Build, which replaces it.
inline std::string ReadSource(const std::string& relative) {
    std::ifstream in(std::string(TRENDSETTERS_SOURCE_DIR) + "/" + relative);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Minimum and maximum are equal, so the amount granted is known without looking at the random
// numbers.
inline Data::Reward MakeReward(Data::ObjectType type, uint32_t count, int objectId = 0) {
    Data::Reward reward;
    reward.type = type;
    reward.minCount = count;
    reward.maxCount = count;
    reward.objectId = objectId;
    return reward;
}

inline Data::Quest MakeQuest(int id, Data::QuestType type, int amount, int objectId = 0, int objectsCount = 0,
                             Data::CurrencyType currency = Data::CurrencyType::dollars) {
    Data::Quest quest;
    quest.id = id;
    quest.type = type;
    quest.amount = amount;
    quest.objectId = objectId;
    quest.objectsCount = objectsCount;
    quest.currencyType = currency;
    // One draw from a list of one reward, so completing the quest gives 100 dollars whatever the
    // random sequence.
    quest.rewardsDrop = 1;
    quest.possibleRewards = {MakeReward(Data::ObjectType::Dollars, 100)};
    return quest;
}

/** One economy shared by every trend: base income 600 per 60 s cycle, follower cost 100. */
inline Data::BaseTrend MakeTrend(int id, const std::string& name, std::vector<int> girlIds) {
    Data::BaseTrend trend;
    trend.id = id;
    trend.Name = name;
    trend.GirlIds = std::move(girlIds);
    trend.levelups.emplace(3);
    Data::RareTrendSettings economy(Data::Rareness::Common);
    // 600 per cycle of 60 seconds is 10 a second before any multiplier, which keeps expected
    // values easy to work out.
    economy.BaseIncome = 600;
    economy.BaseFollowerCost = 100;
    economy.BaseCooldown = 60;
    trend.RareTrendSettings.push_back(economy);
    return trend;
}

inline Data::BaseGirl MakeGirl(int id, const std::string& name, int levels = 3) {
    Data::BaseGirl girl;
    girl.id = id;
    girl.name = name;
    // The levels are default-made entries; their number is what counts, so a girl has three unless
    // the caller asks for another.
    girl.levelups.resize(static_cast<std::size_t>(levels));
    return girl;
}

inline Data::TrendSeason MakeTrendSeason(int trendId, int girlId) {
    Data::TrendSeason setting;
    setting.trendId = trendId;
    setting.GirlIdToActivate = girlId;
    setting.CanBeAutomated = true;
    return setting;
}

/**
 * A season whose lines are given by each test (quests 1.. in line 1, 20.. in line 2, 30.. in line 3), the
 * girls 101 "Mia" and 102 "Zoe" working the trends 201 "Dance" and 202 "Cooking", a new game state and a
 * state service bound to the season's quest engine. Call Build() after changing the content.
 */
class ProgressionFixture : public ::testing::Test {
public:
    ProgressionFixture() {
        // A missing file reads as empty text, which the JSON parser rejects with an exception, so
        // a wrong source folder stops the test here.
        auto english = nlohmann::json::parse(ReadSource("content/English.json"));
        // Fixed names replace or add to the file's entries, so tests can compare texts without
        // depending on the wording of the real content.
        english["girl_101_name"] = "Mia";
        english["girl_102_name"] = "Zoe";
        english["trend_201_name"] = "Dance";
        english["event_soft"] = "tokens";
        // Stored before the localization manager is created, which takes its texts from these
        // resources.
        resources.SetText("Locales/English", english.dump());
        localization = std::make_unique<Services::LocalizationManager>(resources, nullptr);
        girls = {MakeGirl(101, "girl_101_name"), MakeGirl(102, "girl_102_name"),
                 MakeGirl(729481471, "girl_default_name")};
        // Trend 201 is worked by girl 101 and trend 202 by girl 102. The same pairs have to appear
        // in season.trends below.
        trends = {MakeTrend(201, "trend_201_name", {101}), MakeTrend(202, "trend_202_name", {102})};
        season.id = 1;
        season.name = "season_1";
        season.maxQuestsAtOnce = 3;
        season.questsToComplete = 4;
        season.StartTrensIds = {201, 202};
        season.StartGirlsIds = {101, 102};
        season.trends = {MakeTrendSeason(201, 101), MakeTrendSeason(202, 102)};
    }

    /** The content store, a new game, adapters and the bound services, from the records above. */
    void Build() {
        content = std::make_unique<Data::DataManager>(
            std::vector<Data::Season>{season}, trends, girls, quests, Data::StoreSettings{},
            chests, conditions, std::vector<Data::SpecialOffer>{},
            std::vector<Data::ChatThread>{}, std::vector<Data::ChatItem>{}, std::vector<Data::Photo>{},
            Data::ChatSettings{}, tutorial, std::nullopt, eventDefinitions, std::nullopt);
        // Starts a new game each time, so changes a test made to the state before Build are lost.
        // It is made from the content store, which therefore has to come first.
        state = Data::GameState(*content->Season(), content->AllTrends(), content->AllGirls());
        state.currentSeason = 1;
        // The engine is passed here before SetupEngine has bound it, so a test that needs running
        // quests has to make that call as well. The callback counts save requests and writes
        // nothing.
        stateManager.Setup(state, content->AllQuests(), engine, *content, [this] { ++saves; });
        // Last, because the adapters are built over both the state and the bound state manager.
        adapters = Game::BuildSeasonAdapters(*content, *content->Season(), state, stateManager);
    }

    /** Binds the season engine (after Build). */
    void SetupEngine() { engine.Setup(*content, stateManager, *content->Season(), &adapters); }

    // Returns the live record, so a test can write to it. An unknown quest throws with its id,
    // which reads better in a test log than a null dereference.
    Data::QuestState& StateOf(int questId) {
        Data::QuestState* found = stateManager.Quest(questId);
        if (!found) throw std::logic_error("no quest state " + std::to_string(questId));
        return *found;
    }

    // The id must belong to a trend of the current season, as the result is dereferenced without a
    // check.
    Data::TrendSeasonState& TrendState(int trendId) { return *stateManager.SeasonTrend(trendId); }

    Engine::LogCapture log;
    // Declared ahead of the scheduler and the services, so the test's clock is in place before
    // they are created and is removed after they are gone.
    Engine::ScopedClock clock;
    // A fixed seed gives the same sequence on each run.
    Engine::ScopedRandom random{7};
    Engine::Scheduler scheduler;
    Services::MemoryAppResources resources;
    std::unique_ptr<Services::LocalizationManager> localization;

    std::vector<Data::BaseGirl> girls;
    std::vector<Data::BaseTrend> trends;
    std::vector<Data::Quest> quests;
    std::vector<Data::Condition> conditions;
    std::vector<Data::Chest> chests;
    std::vector<Data::TutorialStep> tutorial;
    // Left without a value, the content store is built with no timed events; a fixture that needs
    // them fills it before Build.
    std::optional<std::vector<Data::Event>> eventDefinitions;
    Data::Season season;

    std::unique_ptr<Data::DataManager> content;
    Data::GameState state;
    // Takes the scheduler at construction, so it has to stay below it in the member order.
    Managers::QuestsManager engine{scheduler};
    Managers::StateManager stateManager;
    Game::TrendAdapterList adapters;
    int saves = 0;
};

}  // namespace ProgressionTest
