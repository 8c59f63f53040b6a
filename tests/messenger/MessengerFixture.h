/** @file MessengerFixture.h The chat engine over the sample content, a ManualClock and a stepped scheduler,
 * with its callbacks counted and its backend records captured. */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "backend/NetworkAPI.h"
#include "messenger/MessengerManager.h"
#include "model/content/ContentFiles.h"
#include "model/service/StateManager.h"
#include "model/state/GameState.h"
#include "model/store/DataManager.h"
#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/core/MainThreadQueue.h"
#include "platform/core/Scheduler.h"
#include "platform/net/HttpClient.h"

namespace MessengerTest {

class NoQuests final : public Managers::IQuestsManager {
public:
    void IncreaseQuestCounter(Data::QuestType, const Data::BigInt&, Data::CurrencyType) override {}
};

/** Answers every request with 200 "{}" through the main-thread queue and keeps the record names sent. */
class RecordingHttp final : public Engine::IHttpClient {
public:
    void Send(Engine::HttpRequest request, Completion onDone) override {
        const auto body = nlohmann::json::parse(request.body, nullptr, false);
        if (body.is_object() && body.contains("records")) {
            for (const auto& record : body["records"]) records.push_back(record);
        }
        Engine::HttpResponse response;
        response.status = 200;
        response.body = "{}";
        Engine::MainThreadQueue::Main().Post(
            [done = std::move(onDone), response = std::move(response)]() mutable { done(std::move(response)); });
    }
    std::vector<nlohmann::json> RecordsNamed(const std::string& name) const {
        std::vector<nlohmann::json> found;
        for (const auto& record : records) {
            if (record.value("name", "") == name) found.push_back(record);
        }
        return found;
    }
    std::vector<nlohmann::json> records;
};

inline const Data::ContentFiles& SampleContent() {
    static const Data::ContentLoad load =
        Data::LoadContentFolder(std::filesystem::path(TRENDSETTERS_SOURCE_DIR) / "content");
    return load.files;
}

struct BuyMissingCall {
    int girlId = 0;
    int threadId = 0;
    std::vector<Data::ItemRequirement> requirements;
    std::vector<Data::ItemRequirement> missing;
};

/**
 * A new game of season 1 on the sample content. Call Build (choosing the chat system and editing the
 * content), change the state as the test needs, then Start to run the engine's Setup.
 */
class MessengerFixture : public ::testing::Test {
protected:
    void Build(bool newChatSystem, const std::function<void(Data::ContentFiles&)>& edit = {}) {
        Data::ContentFiles files = SampleContent();
        files.chatSettings.NewChatSystem = newChatSystem;
        if (edit) edit(files);
        // A fresh engine per game: its queue belongs to the state it was bound to.
        engine.reset();
        engine = std::make_unique<Managers::MessengerManager>(scheduler);
        engine->SetRewardPopupQuery([this] { return rewardPopupOpen; });
        scheduler.RunFor(0.2, 0.05);  // the loop reaches its idle check before anything is queued
        content = std::make_unique<Data::DataManager>(std::move(files));
        state = std::make_unique<Data::GameState>(content->Seasons().front(), content->AllTrends(),
                                                  content->AllGirls());
        stateManager.Setup(*state, content->AllQuests(), quests, *content, [] {});
    }

    void Start() {
        engine->Setup(content->AllChats(), content->AllChatItems(), content->Season(), *state, *content,
                     stateManager, content->GetAllGirls(true, false), content->GetAllTrends(true, false),
                     content->ChatSettings(), &network, [this] { ++saves; }, [this] { ++buyEnergyCalls; },
                     [this](int girlId, int threadId, const std::vector<Data::ItemRequirement>& requirements,
                            const std::vector<Data::ItemRequirement>& missing) {
                         buyMissingCalls.push_back({girlId, threadId, requirements, missing});
                     });
    }

    Data::MessengerState& Messenger() { return *state->MessengerState; }
    Data::ChatsGroupState& Group(const std::string& id) {
        Data::ChatsGroupState* group = engine->ChatsGroupState(id);
        EXPECT_NE(group, nullptr) << id;
        return *group;
    }
    Data::ChatState& Chat(const std::string& groupId, int chatId) {
        for (auto& chat : Group(groupId).Chats) {
            if (chat.ChatId == chatId) return chat;
        }
        ADD_FAILURE() << "no chat " << chatId;
        static Data::ChatState none;
        return none;
    }
    void Unlock(int girlId) {
        Data::BaseGirlState* girl = state->GetGirlById(girlId);
        ASSERT_NE(girl, nullptr);
        girl->Level = 1;
        girl->DuplicatesCount = 1;
    }
    /** Runs frames until the queue is empty (each delivery takes 4 s). */
    void DeliverAll() {
        for (int i = 0; i < 200 && !engine->QueuedMessages().empty(); ++i) scheduler.RunFor(1.0, 0.1);
        scheduler.RunFor(0.2, 0.1);
    }
    std::vector<int> Queued() const {
        return {engine->QueuedMessages().begin(), engine->QueuedMessages().end()};
    }
    std::vector<int> DeliveredIds(const std::string& groupId, int chatId) {
        std::vector<int> ids;
        for (const auto& message : Chat(groupId, chatId).Messages) ids.push_back(message.MessageId);
        return ids;
    }

    static Network::NetworkAPI::Options Options() {
        Network::NetworkAPI::Options options;
        options.serverUrl = "http://127.0.0.1:9/api/v1/";
        options.clientVersion = "1.0";
        return options;
    }

    Engine::LogCapture quiet;   // the backend client logs every record it sends
    Engine::ScopedClock clock;  // installed before the scheduler reads it
    Engine::Scheduler scheduler;
    RecordingHttp http;
    Network::NetworkAPI network{scheduler, http, Options()};
    NoQuests quests;
    std::unique_ptr<Data::DataManager> content;
    std::unique_ptr<Data::GameState> state;
    Managers::StateManager stateManager;
    std::unique_ptr<Managers::MessengerManager> engine;
    bool rewardPopupOpen = false;
    int saves = 0;
    int buyEnergyCalls = 0;
    std::vector<BuyMissingCall> buyMissingCalls;
};

}  // namespace MessengerTest
