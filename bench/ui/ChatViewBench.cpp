// Cost of the chat view with a 500-message chat: drawing it again from the state (after an answer or a
// delivery; target under 5 ms once its pools are warm) and scrolling it every frame (target under 1 ms).
#include <benchmark/benchmark.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "messenger/MessengerManager.h"
#include "messenger/views/ChatViews.h"
#include "messenger/views/MessengerViews.h"
#include "model/service/StateManager.h"
#include "model/state/GameState.h"
#include "model/store/DataManager.h"
#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/core/Scheduler.h"
#include "platform/scene/DrawList.h"
#include "platform/scene/Scene.h"
#include "platform/scene/ScrollRect.h"
#include "ui/ViewTemplates.h"
#include "ui/kit/Box.h"
#include "ui/kit/Design.h"
#include "ui/localization/LocalizationManager.h"
#include "ui/popups/PopupManager.h"
#include "ui/resources/AppResources.h"

namespace {

constexpr int kMessages = 500;

// The state manager's Setup asks for a quests manager; this one ignores every count, so no quest
// work enters the figures.
class NoQuests final : public Managers::IQuestsManager {
public:
    void IncreaseQuestCounter(Data::QuestType, const Data::BigInt&, Data::CurrencyType) override {}
};

// An unreadable file gives an empty text instead of an error.
Services::MemoryAppResources EnglishTexts() {
    Services::MemoryAppResources resources;
    std::ifstream in(std::string(TRENDSETTERS_SOURCE_DIR) + "/content/English.json");
    resources.SetText("Locales/English", std::string(std::istreambuf_iterator<char>(in), {}));
    return resources;
}

// One girl's chat of 500 messages, every other one a question answered in energy, with a photo every 25th;
// the whole history delivered and answered but for the last question.
struct LongChat {
    // The order of the members matters: the scene and the message engine are built on the
    // scheduler, the texts on the resources, and the canvas on the scene.
    Engine::LogCapture log;
    Engine::ScopedClock clock;
    Engine::Scheduler scheduler;
    Engine::Scene scene{scheduler};
    Services::MemoryAppResources resources = EnglishTexts();
    Services::LocalizationManager texts{resources, nullptr};
    Engine::Node& canvas = UI::CreateScreenCanvas(scene, "Canvas");
    UI::PopupManager& popups = scene.CreateNode("Popups", &canvas).AddComponent<UI::PopupManager>();
    std::unique_ptr<Data::DataManager> content;
    Data::GameState state;
    NoQuests quests;
    Managers::StateManager stateManager;
    Managers::MessengerManager engine{scheduler};
    // Kept as a member, as are the photos, because Draw passes the thread's address to the view
    // each time.
    Data::ChatThread thread;
    std::vector<Data::Photo> photos;
    UI::ChatView* view = nullptr;
    Engine::DrawList list;

    LongChat() {
        UI::RegisterViewTemplates(scene.templates(), popups.PrefabsManager);
        UI::RegisterMessengerViews(scene.templates(), popups.PrefabsManager);
        thread.Id = 77;
        thread.Season = 1;
        thread.Recipients = {101};
        thread.Name = "chat_lily_selfies_name";
        for (int m = 0; m < kMessages; ++m) {
            Data::Message message;
            message.Id = 770000 + m;
            message.RecipientId = 101;
            message.Text = "chat_typing";
            // Odd messages are the questions, so 250 of the 500 carry an answer.
            if (m % 2 == 1) message.Answers.push_back(Data::Answer{1, 1, {}, "chat_typing", ""});
            if (m % 25 == 0) {
                // Messages 0, 25, 50 up to 475 carry a photo, 20 in all. The id is 9000 + m, and
                // the messenger state below repeats that formula, so the two must be changed
                // together.
                message.AttachmentId = 9000 + m;
                Data::Photo photo;
                photo.Id = message.AttachmentId;
                photos.push_back(photo);
            }
            thread.Messages.push_back(message);
        }
        // Only threads and photos are filled in. The thread is copied into the files, which leaves
        // the member intact for Draw after the files are moved away.
        Data::ContentFiles files;
        files.chatThreads = {thread};
        files.photos = photos;
        content = std::make_unique<Data::DataManager>(std::move(files));
        stateManager.Setup(state, {}, quests, *content, [] {});
        Data::MessengerState messenger;
        messenger.Energy = 20;
        Data::ChatsGroupState group;
        // Taken from the thread itself, so the saved group and the content agree on the id.
        group.GroupId = thread.GroupId();
        Data::ChatState chat(thread.Id);
        chat.IsStarted = true;
        for (int m = 0; m < kMessages; ++m) {
            const bool last = m == kMessages - 1;
            // The second value is 1 for an answered question and 0 otherwise: message 3 gets 1,
            // message 4 gets 0, and message 499, odd but last, gets 0 and so stays open.
            chat.Messages.push_back({thread.Messages[static_cast<size_t>(m)].Id, m % 2 == 1 && !last ? 1 : 0, {}, {}});
            if (m % 25 == 0) messenger.Photos.push_back({9000 + m, false, {}, false});
        }
        group.Chats.push_back(chat);
        messenger.ChatGroups.push_back(group);
        // Assigned once the group is complete, since this stores a copy. Draw reads the first chat
        // group from here and relies on it being present.
        state.MessengerState = messenger;
        view = &scene.templates().Instantiate<UI::ChatView>(UI::ChatViewPaths::kChatView, &canvas);
        UI::Box(view->node()).Fill();
    }

    // Hands the whole chat to the view again from the current state. Both benchmarks call it once
    // before timing, and the first one repeats it as the measured work.
    void Draw() {
        view->Setup({&thread}, state.MessengerState->ChatGroups.front(), state, {}, {}, {}, photos, stateManager, engine,
                    *content, {}, {}, {}, {});
    }
};

void BM_ChatViewOf500MessagesDrawnAgain(benchmark::State& bench) {
    LongChat chat;
    chat.Draw();  // the pools fill once
    chat.scheduler.RunFrames(2);
    for (auto _ : bench) {
        // No frame is run inside this loop, so the figure is the cost of Setup alone, without the
        // frame work that follows in the game.
        chat.Draw();
        benchmark::DoNotOptimize(chat.view->usedCount());
    }
    // Reported side by side, the two counters compare the chat's rows with the rows that have a
    // view.
    bench.counters["rows"] = double(chat.view->rowCount());
    bench.counters["views"] = double(chat.view->shownRowCount());
    chat.log.Clear();
}
BENCHMARK(BM_ChatViewOf500MessagesDrawnAgain)->Unit(benchmark::kMillisecond);

void BM_ChatViewOf500MessagesScrolledEveryFrame(benchmark::State& bench) {
    LongChat chat;
    chat.Draw();
    chat.scheduler.RunFrames(2);
    // The scroll component is looked up once, outside the timed loop, and has to sit on the chat
    // view's own node.
    Engine::ScrollRect& scroll = *chat.view->node().GetComponent<Engine::ScrollRect>();
    int frame = 0;
    for (auto _ : bench) {
        // The sine is scaled to stay within 0 to 1. It starts at the middle, 0.5, nears 1 at frame
        // 31, and completes a full sweep in about 126 frames, so the position keeps moving and
        // both ends of the chat are visited.
        scroll.SetVerticalNormalizedPosition(0.5f + 0.5f * std::sin(float(frame++) * 0.05f));
        chat.scheduler.RunFrames(1);
        // Building the draw list is timed along with the scrolling and the frame. The one list
        // object is passed in every time.
        chat.scene.BuildDrawList(chat.list);
        benchmark::DoNotOptimize(chat.list.commands.size());
    }
    // Both counters describe the last frame only, so they depend on where the sweep stopped.
    bench.counters["commands"] = double(chat.list.commands.size());
    bench.counters["views"] = double(chat.view->shownRowCount());
    chat.log.Clear();
}
BENCHMARK(BM_ChatViewOf500MessagesScrolledEveryFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
