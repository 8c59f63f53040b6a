// Cost of the chat refresh that runs in the per-frame update when requested: 40 chat groups with a
// 2,000-message history.
#include <benchmark/benchmark.h>

#include <optional>
#include <vector>

#include "messenger/MessengerManager.h"
#include "model/service/StateManager.h"
#include "model/state/GameState.h"
#include "model/store/DataManager.h"
#include "platform/core/Clock.h"
#include "platform/core/Scheduler.h"

namespace {

constexpr int kGroups = 40;
constexpr int kThreadsPerGroup = 5;
constexpr int kMessagesPerThread = 10;  // 40 x 5 x 10 = 2,000 messages
constexpr int kEndedThreads = 4;        // the fifth is half delivered

// StateManager::Setup asks for a quests manager; this one drops each count, so no quest work
// enters the measured time.
class NoQuests final : public Managers::IQuestsManager {
public:
    void IncreaseQuestCounter(Data::QuestType, const Data::BigInt&, Data::CurrencyType) override {}
};

// Threads are ordered by t first and group second, so the thread t of group g sits at index t *
// kGroups + g. MakeHistory finds threads by that formula, so the two must change together. For g =
// 2 and t = 3 the index is 122 and the id 1000 + 2 * 5 + 3 = 1013.
std::vector<Data::ChatThread> MakeThreads() {
    std::vector<Data::ChatThread> threads;
    for (int t = 0; t < kThreadsPerGroup; ++t) {
        for (int g = 0; g < kGroups; ++g) {
            Data::ChatThread thread;
            thread.Id = 1000 + g * kThreadsPerGroup + t;
            thread.Season = 1;
            thread.Recipients = {100 + g};
            for (int m = 0; m < kMessagesPerThread; ++m) {
                Data::Message message;
                // Message ids stay unique as long as a thread has at most 100 messages: thread
                // 1013 uses 101300 to 101309.
                message.Id = thread.Id * 100 + m;
                message.RecipientId = 100 + g;
                // Messages 1, 3, 5, 7 and 9 carry one answer, so half of the history needs a
                // selected answer in its state.
                if (m % 2 == 1) message.Answers.push_back(Data::Answer{1, 1, {}, "a", "b"});
                thread.Messages.push_back(message);
            }
            threads.push_back(std::move(thread));
        }
    }
    return threads;
}

// Builds the saved side of the same threads: each group gets four ended chats of 10 messages and
// one running chat of 5, which is 45 delivered messages. The group ids are the recipient ids 100
// to 139 as text.
Data::MessengerState MakeHistory(const std::vector<Data::ChatThread>& threads) {
    Data::MessengerState messenger;
    messenger.Energy = 20;
    messenger.LastEnergyChangeDate = Data::DateTime::Now();
    for (int g = 0; g < kGroups; ++g) {
        Data::ChatsGroupState group;
        group.GroupId = std::to_string(100 + g);
        group.LastUpdateDate = Data::DateTime::Now();
        for (int t = 0; t < kThreadsPerGroup; ++t) {
            const Data::ChatThread& thread = threads[static_cast<std::size_t>(t * kGroups + g)];
            Data::ChatState chat(thread.Id);
            chat.IsStarted = true;
            chat.IsEnded = t < kEndedThreads;
            // The running chat stops after messages 0 to 4, so the refresh still finds undelivered
            // messages in each group.
            const int delivered = chat.IsEnded ? kMessagesPerThread : kMessagesPerThread / 2;
            for (int m = 0; m < delivered; ++m) {
                Data::MessageState state;
                state.MessageId = thread.Messages[static_cast<std::size_t>(m)].Id;
                state.ReceiveDate = Data::DateTime::Now();
                state.SelectedAnswerId = thread.Messages[static_cast<std::size_t>(m)].HasAnswers() ? 1 : 0;
                chat.Messages.push_back(state);
            }
            group.Chats.push_back(std::move(chat));
        }
        messenger.ChatGroups.push_back(std::move(group));
    }
    return messenger;
}

// Only the UpdateChats calls are timed. The engine and the state are built once per run, so later
// iterations refresh what the earlier ones left behind.
void BM_UpdateChats(benchmark::State& bench, bool newSystem) {
    Engine::ScopedClock clock;
    Engine::Scheduler scheduler;
    std::vector<Data::ChatThread> threads = MakeThreads();
    std::vector<Data::BaseGirl> girls;
    for (int g = 0; g < kGroups; ++g) {
        Data::BaseGirl girl;
        girl.id = 100 + g;
        girl.levelups.resize(1);
        girls.push_back(girl);
    }
    Data::ChatSettings settings;
    settings.MaxEnergy = 20;
    settings.EnergyRecoveryTime = 180;
    settings.NewChatSystem = newSystem;
    Data::Season season;
    season.StartGirlsIds.clear();
    // The ids must be filled in before the content and the state are built below, because the
    // braced list copies the season.
    for (const auto& girl : girls) season.StartGirlsIds.push_back(girl.id);
    Data::DataManager content({season}, {}, girls, {}, {}, {}, {}, {}, threads, {}, {}, settings, {},
                              std::nullopt, std::nullopt, std::nullopt);
    Data::GameState state(season, {}, girls);
    // The history replaces the messenger state before either manager is set up with this state.
    state.MessengerState = MakeHistory(threads);
    NoQuests quests;
    Managers::StateManager stateManager;
    stateManager.Setup(state, {}, quests, content, [] {});
    Managers::MessengerManager engine(scheduler);
    engine.Setup(threads, {}, content.Season(), state, content, stateManager, girls, {}, settings, nullptr,
                 [] {}, [] {}, {});
    for (auto _ : bench) {
        engine.UpdateChats();
        benchmark::DoNotOptimize(engine.GroupedThreads.size());
    }
    // Read once after the loop, so it shows the queue as the last refresh left it.
    bench.counters["queued"] = static_cast<double>(engine.QueuedMessages().size());
}

BENCHMARK_CAPTURE(BM_UpdateChats, old_system, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_UpdateChats, new_system, true)->Unit(benchmark::kMicrosecond);

}  // namespace
