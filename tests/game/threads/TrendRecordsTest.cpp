/** @file TrendRecordsTest.cpp The records of the trend actions and the season start reach the development
 * backend on loopback. */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <thread>

#include "../SeasonFixture.h"
#include "../../progression/LoopbackBackend.h"
#include "game/views/TrendPopups.h"
#include "model/content/Event.h"

namespace {

using SeasonTest::SeasonFixture;

// Plays a season start and the start and automation of an event trend, then reads from the
// backend's log file which records arrived. The event is set up by hand in the state, after which
// the adapters are built and the buttons of the real popups are pressed. Sending runs through the
// fixture's scheduler and a real loopback connection, so the end of the test steps game time and
// polls the file. The backend is local to the test and its api is only lent to the manager.
class TrendRecordsTest : public SeasonFixture {};

// Keeps order and duplicates. Records without a text "name" are skipped, since other services
// write to the same log.
std::vector<std::string> Actions(const std::vector<nlohmann::json>& records) {
    std::vector<std::string> actions;
    for (const auto& record : records) {
        if (record.contains("name") && record["name"].is_string()) actions.push_back(record["name"]);
    }
    return actions;
}

TEST_F(TrendRecordsTest, TheSeasonStartAndTheEventTrendRecordsReachTheBackend) {
    ProgressionTest::LoopbackBackend backend(scheduler);
    // Set before the season starts, or its record would have nowhere to go.
    manager->NetworkAPI = backend.api.get();
    StartNewSeason();  // "season_start"

    const Data::Event& event = manager->_events->front();
    Data::GameState& state = *manager->_state;
    state.eventState.emplace();
    state.eventState->EventId = event.Id;
    for (const auto& entry : event.SeasonSettings.trends) {
        Data::TrendSeasonState progress;
        progress.trendId = entry.trendId;
        state.eventState->SeasonTrends.push_back(progress);
    }
    for (const auto& girl : event.Girls) {
        Data::BaseGirlState owned;
        owned.GirlId = girl.id;
        owned.Level = 9;
        owned.DuplicatesCount = 1;
        state.eventState->Girls.push_back(owned);
    }
    for (const auto& entry : event.SeasonSettings.trends) {
        // A trend the state already knows keeps its entry; adding another would leave two for one
        // id.
        if (state.GetTrendById(entry.trendId) != nullptr) continue;
        Data::BaseTrendState cards;
        cards.trendId = entry.trendId;
        state.trends.push_back(cards);
    }
    manager->StateManager->inEvent = true;
    // The event here is entered by hand, not by its dates: keep the tick's event step from leaving it.
    manager->Tick().OverrideStep("events", [] {});
    // Comes after the states above are filled in, because the adapters used below are built from
    // them.
    manager->Seasons().BuildTrendBlocks(event.SeasonSettings.trends, Game::TrendMode::Event, &event);
    ASSERT_FALSE(manager->adapters.empty());
    Game::TrendAdapter& trend = *manager->adapters.front();
    // Raises the level and the count to at least 1 and never lowers what the state already had.
    trend.State.Level = std::max<uint32_t>(trend.State.Level, 1);
    trend.State.DuplicatesCount = std::max<uint32_t>(trend.State.DuplicatesCount, 1);
    // Exactly the price of both actions: with costs of 10 and 25 it would be 35, so the start
    // leaves just enough for the automation.
    state.eventState->Currency = trend.SeasonObject.ActivationCost + trend.SeasonObject.AutomationCost;
    // Through the real popups: the event set has no tutorial guard.
    manager->Trends().OpenStartPopup(trend.BaseObject.id, Game::TrendMode::Event, &event);
    // One frame lets the popup open before it is looked up.
    scheduler.RunFrames(1);
    auto* start = Popups().FindOpen<UI::StartTrendPopup>();
    ASSERT_NE(start, nullptr);
    start->mainButton().Press();
    ASSERT_TRUE(trend.SeasonState.IsActivated);
    scheduler.RunFor(1);
    manager->Trends().OpenAutomatePopup(trend.BaseObject.id, Game::TrendMode::Event, &event);
    scheduler.RunFrames(1);
    auto* automate = Popups().FindOpen<UI::AutomateTrendPopup>();
    ASSERT_NE(automate, nullptr);
    automate->mainButton().Press();
    // Depends on the content, so both outcomes are accepted: the automation record is demanded
    // below only if the trend can be automated.
    const bool automates = trend.SeasonObject.CanBeAutomated;
    EXPECT_EQ(trend.SeasonState.IsAutomated, automates);

    // Other services log and upload too, and the queue is serial: let game time pass (for its retries) until
    // the records looked for are stored.
    std::vector<std::string> actions;
    // Captures the list by reference, so each call sees the result of the latest read.
    const auto has = [&](const char* name) { return std::find(actions.begin(), actions.end(), name) != actions.end(); };
    // Real time, since the server does not follow the test's clock.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < end) {
        scheduler.RunFor(0.5);
        std::vector<nlohmann::json> records;
        // The log is read from its start in every round, so the list is replaced rather than
        // extended. A file that does not exist yet just gives no lines.
        std::ifstream in(backend.root / "data" / "log.jsonl");
        for (std::string line; std::getline(in, line);) {
            if (!line.empty()) records.push_back(nlohmann::json::parse(line)["record"]);
        }
        actions = Actions(records);
        // On a timeout the loop ends without this, and the expectations below name the record that
        // is missing.
        if (has("season_start") && has("novice_event_trend_start") && (!automates || has("novice_event_trend_automation"))) {
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_TRUE(has("season_start"));
    EXPECT_TRUE(has("novice_event_trend_start"));
    if (automates) {
        EXPECT_TRUE(has("novice_event_trend_automation"));
    }
    // The backend dies with this function while the manager lives on in the fixture, so the
    // pointer is taken back.
    manager->NetworkAPI = nullptr;
}

}  // namespace
