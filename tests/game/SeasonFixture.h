/** @file SeasonFixture.h A headless controller on the sample content with the home list and the popup stack,
 * for the season start, tick and trend-action tests. */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "economy/TrendAdapter.h"
#include "game/ContentLoader.h"
#include "game/GameManager.h"
#include "game/GameScene.h"
#include "game/GameTick.h"
#include "game/SeasonStart.h"
#include "game/TrendActions.h"
#include "game/views/TrendView.h"
#include "model/content/ContentFiles.h"
#include "model/service/StateManager.h"
#include "model/store/DataManager.h"
#include "platform/core/Clock.h"
#include "platform/core/MainThreadQueue.h"
#include "platform/core/Scheduler.h"
#include "platform/core/Settings.h"
#include "platform/net/HttpClient.h"
#include "platform/scene/Scene.h"
#include "platform/sdk/AttributionSdk.h"
#include "platform/sdk/GamesSignIn.h"
#include "platform/sdk/IdentityService.h"
#include "platform/sdk/SocialSdk.h"
#include "ui/localization/LocalizationManager.h"
#include "ui/popups/PopupManager.h"
#include "ui/resources/AppResources.h"
#include "ui/widgets/SceneButton.h"

namespace SeasonTest {

namespace fs = std::filesystem;

// Names the folder after the running test's suite and name, so a test in SeasonStartTest gets
// "SeasonStartTest.<test name>" and two tests don't share saved files. It reads current_test_info,
// which is null outside a running test, so call it only from a test or its fixture.
inline fs::path FreshFolder() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    fs::path path = fs::path(TRENDSETTERS_BINARY_DIR) / "test-tmp" / "game" /
                    (std::string(info->test_suite_name()) + "." + info->name());
    // Clears what an earlier run of the same test saved, so settings written then can't change the
    // result now. A folder that doesn't exist yet is no error here.
    fs::remove_all(path);
    fs::create_directories(path);
    return path;
}

/** Counts what the actions report, by quest type. */
class CountingQuests final : public Managers::IQuestsManager {
public:
    // Ignores the currency, so reports of one quest type in different currencies add up in one
    // counter.
    void IncreaseQuestCounter(Data::QuestType type, const Data::BigInt& increase, Data::CurrencyType) override {
        counts[type] += increase;
    }
    std::map<Data::QuestType, Data::BigInt> counts;
};

/**
 * The sample content, a controller built headless over a scene with the home list and the popup stack, and a
 * new game of season 1. The controller never signs in (no advert SDK opens the start-up gate); the tests start
 * the season themselves.
 */
class SeasonFixture : public ::testing::Test {
protected:
    SeasonFixture() : SeasonFixture(false) {}
    /** With `withSdks` the platform also has the social SDK and an analytics sink recording into `analytics`. */
    explicit SeasonFixture(bool withSdks) {
        // A failed load marks the test as failed but the constructor runs on. The fatal ASSERT
        // macros return from the function and can't be used in a constructor.
        Data::ContentLoad load = Data::LoadContentFolder(fs::path(TRENDSETTERS_SOURCE_DIR) / "content");
        EXPECT_TRUE(load.Ok()) << (load.errors.empty() ? "" : load.errors.front());
        // The fixture keeps its own set of the content, which a test may edit before calling
        // UseContent again.
        files = std::move(load.files);
        Game::GamePlatform platform;
        platform.scheduler = &scheduler;
        platform.mainQueue = &Engine::MainThreadQueue::Main();
        platform.sceneObject = gameScene.controller.get();
        platform.settings = &settings;
        platform.http = &http;
        platform.resources = &resources;
        platform.identity = &identity;
        platform.games = &games;
        platform.attribution = &attribution;
        platform.popupManager = gameScene.popups.get();
        platform.dataFolder = folder;
        // A loopback address keeps the controller's requests on this machine.
        platform.backend.serverUrl = "http://127.0.0.1:9/api/v1/";
        if (withSdks) {
            platform.social = &social;
            platform.analytics = [this](const std::string& name, const nlohmann::ordered_json& parameters) {
                analytics.emplace_back(name, parameters);
            };
        }
        manager = std::make_unique<Game::GameManager>(platform);
        // The callback reads `manager` when it is called, not when it is made, so it follows the
        // member for the fixture's whole life.
        gameScene.AddHomeScreen(*manager, [this] { manager->ToggleFollowersBuyingMode(); });
        manager->Start();
        // An unreadable dictionary is passed over without failing the test here; the texts then
        // stay as the controller set them up.
        if (auto english = Data::ReadDictionaryFile(fs::path(TRENDSETTERS_SOURCE_DIR) / "content" / "English.json")) {
            manager->LocalizationManager->SetDictionary(
                Services::LocalizationManager::Dictionary(english.value->begin(), english.value->end()));
        }
        // The season services and the trend actions of every mode report into the same counter, so
        // a test reads one total per quest type whatever the source.
        manager->Seasons().Services().seasonQuests = &quests;
        Game::TrendActionsServices services;
        services.quests = [this](Game::TrendMode) { return &quests; };
        // No advert is played: the type is recorded and the callback parked in `advertAnswer`. The
        // test decides the outcome by calling it with true or false. A second request replaces the
        // first callback, so answer each one before asking for the next.
        services.showRewardedAd = [this](Game::AdsType type, std::function<void(bool)> callback) {
            adverts.push_back(type);
            advertAnswer = std::move(callback);
        };
        manager->Trends().SetServices(std::move(services));
        UseContent();
    }

    // The controller holds a plain pointer to the store in `data`, so it must go first. Both are
    // gone before the scene, scheduler and SDK objects whose addresses were handed over in the
    // platform.
    ~SeasonFixture() override {
        manager.reset();
        data.reset();
    }

    /** The controller's content lists and a content store over them (as content loading leaves them). */
    void UseContent() {
        // The lists are copied, so a later edit to `files` reaches the controller only after
        // another call.
        Game::GameManager& m = *manager;
        m._seasons = files.seasons;
        m._allTrends = files.trends;
        m._allGirls = files.girls;
        m._allQuests = files.quests;
        m._storeSettings = files.store;
        m._allChests = files.chests;
        m._allConditions = files.conditions;
        m._allSpecialOffers = files.specialOffers;
        m._allChatThreads = files.chatThreads;
        m._allChatItems = files.chatItems;
        m._allPhotos = files.photos;
        m._chatSettings = files.chatSettings;
        m._tutorialSteps = files.tutorial;
        m._events = files.events;
        m._orConditions = files.orConditions;
        // The store is built over the controller's lists, not over `files`, so they must be filled
        // first. The assignment frees the previous store once the new one is complete.
        data = std::make_unique<Data::DataManager>(m._seasons, m._allTrends, m._allGirls, m._allQuests,
                                                   m._storeSettings, m._allChests, m._allConditions,
                                                   m._allSpecialOffers, m._allChatThreads, m._allChatItems,
                                                   m._allPhotos, m._chatSettings, m._tutorialSteps, std::nullopt,
                                                   m._events, m._orConditions);
        // This pointer doesn't own the store and still names the freed one after a second call, so
        // it has to be set again each time.
        m.DataManager = data.get();
    }

    /** A new game of season 1, as content loading builds it. */
    void NewGame() {
        // Replaces any earlier state, so references into the old state's lists are no longer valid
        // afterwards. The content must be in place, because the missing states are filled in from
        // `data`.
        manager->_state.emplace(manager->_seasons.front(), manager->_allTrends, manager->_allGirls);
        Game::AddMissingStates(*manager->_state, *data);
    }

    /** A new game started, counted as started, with one frame run. */
    void StartNewSeason() {
        // StartSeason only asks for the blocks' refresh; the frame at the end carries it out, so
        // tests can look at the buttons straight away.
        NewGame();
        manager->StartSeason(manager->_seasons.front(), false);
        manager->_gameStarted = true;
        scheduler.RunFrames(1);
    }

    // Throws instead of returning null, so a wrong id, or an adapter that Find withholds as stale,
    // fails the test with the trend's id in the message.
    Game::TrendAdapter& Adapter(int trendId) {
        Game::TrendAdapter* adapter = manager->Trends().Find(trendId);
        if (adapter == nullptr) throw std::logic_error("no adapter for trend " + std::to_string(trendId));
        return *adapter;
    }
    // Relies on `adapters` and `trendViews` running in parallel: the block at index i belongs to
    // the adapter at index i.
    UI::TrendView& View(int trendId) {
        for (size_t i = 0; i < manager->adapters.size(); ++i) {
            if (manager->adapters[i]->BaseObject.id == trendId) return *manager->trendViews[i].get();
        }
        throw std::logic_error("no block for trend " + std::to_string(trendId));
    }
    UI::SceneButton& Button(int trendId, std::string_view path) { return View(trendId).Get<UI::SceneButton>(path); }
    UI::PopupManager& Popups() { return *gameScene.popups.get(); }
    /** Owns the trend's card and its girl's, and starts it; the money becomes `dollars`. */
    void OwnAndStart(int trendId, Data::BigInt dollars) {
        // The adapter's State is the live card record in the game state, so ownership is written
        // through it.
        Game::TrendAdapter& adapter = Adapter(trendId);
        // Raises the level to at least 1 and never lowers it: 0 becomes 1, while 3 stays 3.
        adapter.State.Level = std::max<uint32_t>(adapter.State.Level, 1);
        adapter.State.DuplicatesCount = std::max<uint32_t>(adapter.State.DuplicatesCount, 1);
        // A trend whose girl has no state is started without this step.
        if (auto* girl = manager->_state->GetGirlById(adapter.SeasonObject.GirlIdToActivate)) {
            girl->Level = std::max<uint32_t>(girl->Level, 1);
            girl->DuplicatesCount = std::max<uint32_t>(girl->DuplicatesCount, 1);
        }
        // Gives exactly the activation cost for the purchase; what remains of it doesn't matter,
        // since the requested amount is written over it next.
        manager->_state->seasonState.dollars = adapter.SeasonObject.ActivationCost;
        (void)adapter.Activate(adapter.SeasonObject.ActivationCost);
        manager->_state->seasonState.dollars = dollars;
        // Refreshes the blocks after the direct writes above, which no button press announced.
        manager->UpdateTrends();
        scheduler.RunFrames(1);
    }

    // Members are built in the order they are declared: the scene needs the scheduler, the game
    // scene needs the scene, and the settings file needs the folder. Keep that order when adding
    // or moving any.
    Engine::ScopedClock clock;
    Engine::Scheduler scheduler;
    Engine::Scene scene{scheduler};
    Game::GameScene gameScene = Game::GameScene::Build(scene);
    fs::path folder = FreshFolder();
    Engine::Settings settings{folder / "settings.json"};
    Engine::HttpClient http;
    Services::MemoryAppResources resources;
    Engine::IdentityService identity{{Engine::IdentityService::kLocalDevelopmentKey, {}}};
    Engine::GamesSignIn games{{false, "desktop"}};
    Engine::AttributionSdk attribution;
    Data::ContentFiles files;
    std::unique_ptr<Data::DataManager> data;
    CountingQuests quests;
    std::vector<Game::AdsType> adverts;
    // Empty until an advert has been asked for; calling it before that throws
    // std::bad_function_call.
    std::function<void(bool)> advertAnswer;
    Engine::SocialSdk social;
    std::vector<std::pair<std::string, nlohmann::ordered_json>> analytics;
    // Declared last, after everything whose address the platform carries.
    std::unique_ptr<Game::GameManager> manager;
};

}  // namespace SeasonTest
