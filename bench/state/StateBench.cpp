// Serialising and parsing a large mid-game save: the game serialises on the main thread before each write.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/SaveService.h"
#include "model/content/ContentFiles.h"
#include "model/state/SaveFile.h"
#include "model/store/DataManager.h"
#include "platform/core/MainThreadQueue.h"
#include "platform/core/Scheduler.h"

namespace {

// A late player of a large content (40 trends, 30 girls: the sample records repeated under new ids): every
// card owned, the store state with its offers, income boosts, a long quest history, 200 ended events, a full
// messenger and a running event with its rating.
Data::GameState LargeState() {
    // The content comes from the source tree named by a compile-time path, so the state needs no
    // server and no earlier run.
    Data::ContentLoad load =
        Data::LoadContentFolder(std::filesystem::path(TRENDSETTERS_SOURCE_DIR) / "content");
    // A failed load stops here with its first message, before the files are moved into the store
    // on the next line.
    if (!load.Ok()) throw std::runtime_error(load.errors.front());
    const Data::DataManager store(std::move(load.files));
    // These lists and the season are held by value, so the loops below can lengthen them while the
    // store keeps the sample content.
    std::vector<Data::BaseTrend> trends = store.AllTrends();
    std::vector<Data::BaseGirl> girls = store.AllGirls();
    Data::Season season = store.Seasons().front();
    // The loop reads from the front of the list it appends to, so it can go on past the sample
    // records: with 3 of them, i = 3 copies the first copy. It needs at least one trend to start
    // from. Each record is copied out before push_back, which may move the list's storage.
    for (std::size_t i = 0; trends.size() < 40; ++i) {
        Data::BaseTrend trend = trends[i];
        trend.id = 900000 + static_cast<int>(i);
        // The season gains one entry per pass, so with a non-empty season i stays below its size
        // and the remainder is i itself. The copied entry is then pointed at the new trend's id,
        // which keeps the pair linked.
        Data::TrendSeason trendSeason = season.trends[i % season.trends.size()];
        trendSeason.trendId = trend.id;
        season.trends.push_back(trendSeason);
        trends.push_back(std::move(trend));
    }
    // Girls grow the same way but get no season entry. Their new ids start at 800000 and those of
    // the trends at 900000, so the two added ranges stay apart.
    for (std::size_t i = 0; girls.size() < 30; ++i) {
        Data::BaseGirl girl = girls[i];
        girl.id = 800000 + static_cast<int>(i);
        girls.push_back(std::move(girl));
    }
    // Built only after both loops, because the state is made from the lengthened lists and the
    // season that names the added trends.
    Data::GameState state(season, trends, girls);
    Data::StoreState& storeState = state.StoreState.emplace();
    for (int i = 0; i < 6; ++i) storeState.CardOffers.emplace_back(Data::CardOfferState{});
    storeState.CardOffersStartDate = storeState.FreeChestOpenedDate = Data::DateTime::Now();
    storeState.AdvOffer = Data::AdvOfferState{3, Data::DateTime::Now(), false};
    storeState.SaleOfferStartDate = Data::DateTime::Now();
    storeState.SaleOfferId = 2;
    storeState.ActiveChainOfferId = 4;
    storeState.ChainOfferStart = Data::DateTime::Now();
    state.multiplierIncome = {{2, Data::DateTime::Now().AddHours(3)}, {3, Data::DateTime::Now().AddHours(9)}};
    // Taken once, so the dates of the quests, ended events, chats and photos below are offsets
    // from one instant.
    const Data::DateTime now = Data::DateTime::Now();
    state.currentSeason = 3;
    state.martinis = 123456789;
    // Given as text because the number is above the largest unsigned 64-bit value and could not be
    // written as an integer literal.
    state.hardCurrency = Data::BigInt("98765432109876543210");
    for (Data::BaseTrendState& trend : state.trends) trend.Level = trend.DuplicatesCount = 5;
    for (Data::BaseGirlState& girl : state.girls) girl.Level = girl.DuplicatesCount = 5;
    for (Data::TrendSeasonState& trend : state.seasonState.trends) {
        trend.IsActivated = trend.IsAutomated = true;
        trend.FollowersCount = 123456;
        trend.ActivationDate = trend.LastIcome = now;
    }
    // Quest i goes to one of three lists by i % 3, which gives each 100 of the 300: quest 0 to
    // quests, 1 to quests2, 2 to quests3, 3 to quests again. Start dates step back an hour each,
    // to 299 hours ago.
    for (int i = 0; i < 300; ++i) {
        Data::QuestState quest(1000 + i);
        quest.IsComplete = quest.IsConditionFulfilled = true;
        quest.counter = Data::BigInt("1234567890123456789");
        quest.cachedGoal = quest.counter;
        quest.StartDate = now.AddHours(-i);
        quest.QuestIndex = i;
        (i % 3 == 0   ? state.seasonState.quests
         : i % 3 == 1 ? state.seasonState.quests2
                      : state.seasonState.quests3)
            .push_back(quest);
    }
    // Both lists are optional and must be created before the loop dereferences them. Each pass
    // adds the same event id to both, so they stay in step.
    state.endedEvents.emplace();
    state.endedEventStates.emplace();
    for (int i = 0; i < 200; ++i) {
        state.endedEvents->push_back(i);
        Data::EndedEventState ended;
        ended.EventId = i;
        ended.EndTime = now.AddDays(-i);
        ended.EndGameSeason = 1 + i % 3;
        ended.EndStage = 5;
        ended.EventSoft = 100;
        ended.EventSoftSpent = 900;
        state.endedEventStates->push_back(ended);
    }
    Data::MessengerState& messenger = state.MessengerState.emplace();
    messenger.Energy = 20;
    // Far beyond the sample content: 30 chat groups of 4 threads with 25 delivered messages each.
    for (int g = 0; g < 30; ++g) {
        // 30 groups of 4 chats with 25 messages make 3000 messages in the save.
        Data::ChatsGroupState group;
        group.GroupId = std::to_string(100 + g);
        group.LastUpdateDate = now;
        for (int c = 0; c < 4; ++c) {
            // The factor 10 leaves room for the 4 chats of a group, so ids never collide: group 2,
            // chat 3 gets 23 and group 3 starts at 30.
            Data::ChatState chat(g * 10 + c);
            chat.IsStarted = chat.IsEnded = true;
            for (int m = 0; m < 25; ++m) {
                // The second date is 30 seconds after the first, and each further message lies a
                // minute earlier.
                chat.Messages.push_back({m, m % 3, now.AddMinutes(-m), now.AddMinutes(-m).AddSeconds(30)});
            }
            // push_back stores a copy, so the chat is added only once its messages are in it; the
            // same holds for the group below.
            group.Chats.push_back(chat);
        }
        messenger.ChatGroups.push_back(group);
    }
    for (int p = 0; p < 150; ++p) messenger.Photos.push_back({p, p % 7 == 0, now.AddHours(-p), false});
    for (int item = 0; item < 20; ++item) messenger.Equipment.push_back({item, 3});

    // The running event is the first one in the sample content, which therefore has to contain at
    // least one.
    const Data::Event& event = store.Events().front();
    Data::EventState& running = state.eventState.emplace(event);
    running.Launched = true;
    Data::RatingState& rating = running.RatingState.emplace();
    for (int b = 0; b < 50; ++b)
        rating.Bots.emplace_back(b, "Bot " + std::to_string(b), Data::BigInt(500 + b * 40));
    return state;
}

// The state is built on the first call and then kept for the whole process. Its dates come from
// the clock, so building it once gives every benchmark here the same data to work on.
const Data::GameState& SharedState() {
    static const Data::GameState state = LargeState();
    return state;
}

void BM_SerializeLargeState(benchmark::State& bench) {
    const Data::GameState& state = SharedState();
    std::size_t bytes = 0;
    for (auto _ : bench) {
        // The string is created and freed inside the loop, so its memory costs are part of the
        // time.
        std::string text = Data::SaveFile::Serialize(state);
        bytes = text.size();
        benchmark::DoNotOptimize(text);
    }
    bench.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_SerializeLargeState)->Unit(benchmark::kMicrosecond);

void BM_ParseLargeState(benchmark::State& bench) {
    // Serialised once ahead of the loop, so that only parsing is timed.
    const std::string text = Data::SaveFile::Serialize(SharedState());
    for (auto _ : bench) {
        Data::SaveFile::LoadResult read = Data::SaveFile::Parse(text);
        // A result that converts to false is reported as an error with its message.
        if (!read) bench.SkipWithError(read.error.c_str());
        benchmark::DoNotOptimize(read);
    }
    bench.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_ParseLargeState)->Unit(benchmark::kMicrosecond);

// The yardsticks: a plain parse of the same bytes, and the JSON library's own dump of the same document.
void BM_PlainParseLargeState(benchmark::State& bench) {
    const std::string text = Data::SaveFile::Serialize(SharedState());
    for (auto _ : bench) benchmark::DoNotOptimize(nlohmann::json::parse(text));
    bench.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_PlainParseLargeState)->Unit(benchmark::kMicrosecond);

void BM_LibraryDumpLargeState(benchmark::State& bench) {
    // ordered_json keeps members in the order they were read, so the dump writes them in the
    // save's own order. The document is parsed outside the timed loop.
    const nlohmann::ordered_json document = nlohmann::ordered_json::parse(Data::SaveFile::Serialize(SharedState()));
    for (auto _ : bench) benchmark::DoNotOptimize(document.dump());
}
BENCHMARK(BM_LibraryDumpLargeState)->Unit(benchmark::kMicrosecond);

// The save service's share of one save on the main thread: stamping, serialising and queueing the write.
void BM_SaveServiceMainThreadShare(benchmark::State& bench) {
    // A copy of its own, since the shared state is const and the service's callback hands out a
    // pointer that allows changes.
    Data::GameState state = SharedState();
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "trendsetters-bench-save";
    std::filesystem::create_directories(folder);
    // Declared before the service that is built on them, so the scheduler and the queue are
    // destroyed after it.
    Engine::Scheduler scheduler;
    Engine::MainThreadQueue queue;
    Game::SaveService service(scheduler, queue, folder / "nstate.json", [&] { return &state; }, {});
    for (auto _ : bench) {
        service.Save(state, true);
        // The timer stands still while the write finishes and the queue is emptied. Each timed
        // Save therefore starts with the previous one completed, and disk time stays out of the
        // figure.
        bench.PauseTiming();
        service.WaitIdle();
        queue.Drain();
        bench.ResumeTiming();
    }
    // The last pass has already waited for the service, so the folder goes only after the loop's
    // saves are done.
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_SaveServiceMainThreadShare)->Unit(benchmark::kMicrosecond);

}  // namespace
