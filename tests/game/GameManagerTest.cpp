// The root controller: services made in order, the wiring table, saving only after start-up.
#include "game/GameManager.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "backend/NetworkAPI.h"
#include "game/SaveService.h"
#include "progression/QuestsManager.h"
#include "progression/TutorialManager.h"
#include "store/OffersService.h"
#include "platform/core/Clock.h"
#include "platform/core/MainThreadQueue.h"
#include "platform/core/Scheduler.h"
#include "platform/core/Settings.h"
#include "platform/net/HttpClient.h"
#include "platform/scene/Scene.h"
#include "backend/AdsManager.h"
#include "model/state/SaveFile.h"
#include "platform/core/Files.h"
#include "platform/sdk/AdMediationSdk.h"
#include "platform/sdk/AttributionSdk.h"
#include "platform/sdk/GamesSignIn.h"
#include "platform/sdk/IdentityService.h"
#include "platform/sdk/SocialSdk.h"
#include "ui/localization/LocalizationManager.h"
#include "ui/resources/AppResources.h"

namespace fs = std::filesystem;

namespace {

// Gives each test a folder of its own, named from the running test, such as
// "GameManager.SavesNothingBeforeTheGameHasStarted". It has to be called while a test runs,
// because current_test_info() is null outside one.
fs::path FreshFolder() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    fs::path path = fs::path(TRENDSETTERS_BINARY_DIR) / "test-tmp" / "game" /
                    (std::string(info->test_suite_name()) + "." + info->name());
    // A folder left by an earlier run is removed first; an old nstate.json would otherwise upset
    // the checks on whether the file exists.
    fs::remove_all(path);
    fs::create_directories(path);
    return path;
}

/// The platform of a headless controller: manual clock, stepped scheduler, a scene, memory resources.
struct ControllerFixture {
    Engine::ScopedClock clock;
    Engine::Scheduler scheduler;
    // Members are built in the order declared: the scene takes the scheduler and the settings take
    // a path in the folder, so both must stay below what they use.
    Engine::Scene scene{scheduler};
    fs::path folder = FreshFolder();
    Engine::Settings settings{folder / "settings.json"};
    Engine::HttpClient http;
    Services::MemoryAppResources resources;
    Engine::IdentityService identity{{Engine::IdentityService::kLocalDevelopmentKey, {}}};
    Engine::GamesSignIn games{{false, "desktop"}};
    Engine::AttributionSdk attribution;

    // The result holds raw pointers into this fixture, so a controller must not outlive it; the
    // tests declare the fixture first and the controller after it. The advert, social and crash
    // reporting members are not set here, and a test that needs them fills them in on the returned
    // value.
    Game::GamePlatform Platform() {
        Game::GamePlatform platform;
        platform.scheduler = &scheduler;
        platform.mainQueue = &Engine::MainThreadQueue::Main();
        platform.sceneObject = &scene.CreateNode("GameManager");
        platform.settings = &settings;
        platform.http = &http;
        platform.resources = &resources;
        platform.identity = &identity;
        platform.games = &games;
        platform.attribution = &attribution;
        platform.dataFolder = folder;
        platform.backend.serverUrl = "http://127.0.0.1:9/api/v1/";
        return platform;
    }
};

/** Every row of the wiring table, in binding order. */
std::vector<std::string> WiringRows() {
    // The texts must match the controller's own entries letter for letter, since the whole list is
    // compared. Rows 22 and 24 are two listeners on the same event, so both must be listed.
    return {"row 1: followersBuyingModeButton tap", "row 2: HomeButton tap", "row 3: StateManager.OnBalanceUpdated",
            "row 4: GirlsListButton tap", "row 5: TrendsListButton tap", "row 6: ShopButton tap",
            "row 7: ChatButton tap", "row 8: PhotosListButton tap", "row 9: EndSeasonButton tap",
            "row 10: NetworkAPI.onNeedAppUpdate", "row 11: SettingsButton tap",
            "row 12: MessengerManager.OnEnergyUpdated", "row 13: MessengerManager.OnMessageReceived",
            "row 14: TutorialManager.onScrollToTrend", "row 15: AddDollarsButton tap", "row 16: AddHardsButton tap",
            "row 17: AddMartinisButton tap", "row 18: GatchaButton tap", "row 19: SaleOfferButton tap",
            "row 20: EventRatingButton tap", "row 21: season quests onQuestStarted",
            "row 22: season quests onQuestFulfilled", "row 23: season quests onQuestRewardsClaimed",
            "row 24: season quests onQuestFulfilled (second listener)", "row 25: season quests onProcessQuestReward",
            "row 26: event quests onQuestRewardsClaimed", "row 27: event quests onQuestFulfilled",
            "row 28: event quests onProcessQuestReward", "row 29: event quests onProcessStepUpgrade"};
}

std::vector<std::string> Joined(std::vector<std::string> services) {
    // The loop keeps the temporary list alive until it ends, so its strings can be moved out.
    for (std::string& row : WiringRows()) services.push_back(std::move(row));
    return services;
}

}  // namespace

TEST(GameManager, InitCreatesTheServicesInOrderAndBindsTheWiringTable) {
    ControllerFixture f;
    Game::GameManager manager(f.Platform());
    EXPECT_EQ(manager.NetworkAPI, nullptr);
    manager.Init();
    // Services and wiring rows land in one list, so the comparison also proves that the binding
    // comes after the last service is made. There is no AdsManager here, as this platform carries
    // no advert SDK.
    const std::vector<std::string> expected = Joined({"SignManager", "NetworkAPI", "MessengerManager", "StateManager",
                                                       "TutorialManager", "SoundsManager", "LocalizationManager"});
    EXPECT_EQ(manager.CreationOrder(), expected);
    EXPECT_NE(manager.NetworkAPI, nullptr);
    EXPECT_EQ(&Services::LocalizationManager::instance(), manager.LocalizationManager);
    EXPECT_EQ(manager._actualScreen, Game::MainScreenType::Home);

    // A second pass that made or bound things again would push the list past its 36 entries, 7
    // services and 29 rows.
    manager.Init();  // once only
    EXPECT_EQ(manager.CreationOrder().size(), expected.size());
}

TEST(GameManager, SavesNothingBeforeTheGameHasStarted) {
    ControllerFixture f;
    Game::GameManager manager(f.Platform());
    manager.Init();
    // A state is put in place so that the missing file can be put down to the start flag; even a
    // forced save does not get past it.
    manager._state.emplace();
    manager.SaveCurrentState(true);
    manager.Saving().WaitIdle();
    EXPECT_FALSE(fs::exists(f.folder / "nstate.json"));

    manager._gameStarted = true;
    manager._state->eventState.emplace();
    // The save copies this amount into noviceEventSoft. Clamped to 32 bits it reads 2147483647;
    // plain truncation would give 1215752191.
    manager._state->eventState->Soft = Data::BigInt("99999999999");
    manager._state->eventState->LastStepIndex = 4;
    manager.SaveCurrentState(true);
    manager.Saving().WaitIdle();
    EXPECT_TRUE(fs::exists(f.folder / "nstate.json"));
    EXPECT_EQ(manager._state->noviceEventSoft, 2147483647) << "a soft amount beyond 32 bits saturates";
    EXPECT_EQ(manager._state->noviceEventStage, 4) << "no event definition: the last step index";
    f.scheduler.RunFrames(1);
    EXPECT_EQ(manager.NetworkAPI->QueueLength(), 1u) << "the forced save's upload joined the request queue";
}

namespace {
struct NoPopups final : Game::IAdsPopups {
    void PresentWaiting(const std::string&, std::function<void()>) override {}
    void DismissTop() override {}
};
}  // namespace

TEST(GameManager, TheSavedStateIsLoadedOnlyOnceTheAdvertSdkIsReady) {
    ControllerFixture f;
    Data::GameState saved;
    // A mark to recognise the file by: the second controller must come up with season 3. The file
    // is written before either controller starts, under the name that saving uses.
    saved.currentSeason = 3;
    Engine::Files::WriteAtomic(f.folder / "nstate.json", Data::SaveFile::Serialize(saved));
    Engine::AdMediationSdk ads;
    ads.ScriptInitialization(false);
    NoPopups popups;
    Game::GamePlatform platform = f.Platform();
    platform.adSdk = &ads;
    platform.adsPopups = &popups;
    Game::GameManager manager(platform);
    manager.Start();
    const std::vector<std::string> expected =
        Joined({"SignManager", "NetworkAPI", "MessengerManager", "AdsManager", "StateManager", "TutorialManager",
                "SoundsManager", "LocalizationManager"});
    EXPECT_EQ(manager.CreationOrder(), expected);
    // The SDK is flushed and three seconds of scheduler time pass, so an empty state shows that
    // loading is held back and not merely late.
    ads.Flush();
    f.scheduler.RunFor(3);
    EXPECT_FALSE(manager._state.has_value()) << "the gate stays shut while the SDK is not initialised";

    Engine::AdMediationSdk readyAds;
    platform.adSdk = &readyAds;
    // The first controller is still alive, so the second gets a node of its own. Both use the same
    // data folder, which lets the second find the same saved file.
    platform.sceneObject = &f.scene.CreateNode("Second");
    Game::GameManager second(platform);
    second.Start();
    readyAds.Flush();
    f.scheduler.RunFrames(2);
    ASSERT_TRUE(second._state.has_value());
    EXPECT_EQ(second._state->currentSeason, 3u);
}

TEST(GameManager, QuestTutorialAndEventHandlersReachTheControllerFlows) {
    Engine::LogCapture log;
    ControllerFixture f;
    Game::GameManager manager(f.Platform());
    manager.Init();
    ASSERT_NE(manager.QuestsManager, nullptr);
    ASSERT_NE(manager.TutorialManager, nullptr);

    bool completed = false;
    Data::Reward reward;
    manager.QuestsManager->onProcessQuestReward.Invoke(reward, [&] { completed = true; });
    EXPECT_FALSE(completed) << "no season yet: nothing is granted and the chain waits";
    EXPECT_TRUE(log.Contains("a reward before the season was set up"));

    std::vector<bool> shown;
    // Replaces the reward flow. It has to call done itself, because the quest's completion hangs
    // on it. The two entries in shown come from the season handler and the event handler, one
    // each.
    manager.Offers().flows().processReward = [&](const Data::Reward&, std::function<void()> done, bool showPopup) {
        shown.push_back(showPopup);
        done();
    };
    manager.QuestsManager->onProcessQuestReward.Invoke(reward, [&] { completed = true; });
    manager.EventQuestManager->onProcessQuestReward.Invoke(reward, [] {});
    EXPECT_TRUE(completed);
    EXPECT_EQ(shown.size(), 2u);

    std::vector<int> scrolled;
    manager.scrollToTrend = [&](int id) { scrolled.push_back(id); };
    manager.TutorialManager->onScrollToTrend(7);
    EXPECT_EQ(scrolled, std::vector<int>{7});

    int steps = 0;
    // Counts null steps only, so a call that carried a real step would leave the count at 0.
    manager.onEventStepReached = [&](const Data::EventStep* step) { steps += step == nullptr ? 1 : 0; };
    manager.EventQuestManager->onProcessStepUpgrade.Invoke(nullptr);
    EXPECT_EQ(steps, 1) << "the last milestone passed raises the step event with no step";
}

TEST(GameManager, OffersWaitForTheContentStoreAndTheBoundStateService) {
    ControllerFixture f;
    Game::GameManager manager(f.Platform());
    manager.Init();
    // The state is present, so its absence cannot be the reason why no offers manager appears.
    manager._state.emplace();
    manager.StartSpecialOffersIfNeeded(true);
    manager.UpdateCardOffersIfNeeded();
    EXPECT_EQ(manager.OffersService->offersManager(), nullptr) << "no content store: no pass";
    EXPECT_EQ(manager.Offers().AutomatedIncomeInSeconds(), 0.0) << "no adapters earn nothing";
}

namespace {
// Polls in real time for work that ends on its own: up to 400 sleeps of 5 ms, about 2 s. It steps
// neither the scheduler nor the main queue. The condition is asked once more after it first holds,
// so it must stay true.
bool WaitFor(const std::function<bool()>& done) {
    for (int i = 0; i < 400 && !done(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return done();
}
}  // namespace

TEST(GameManager, StartInitialisesCrashReportingTheIdentityAnalyticsAndTheSocialSdk) {
    Engine::LogCapture log;
    ControllerFixture f;
    Engine::SocialSdk social;
    Engine::CrashReporting crash;
    Game::GamePlatform platform = f.Platform();
    platform.social = &social;
    platform.crashReporting = &crash;
    {
        // The block ends this controller's life while the social SDK lives on, already
        // initialised, which is what the next block relies on.
        Game::GameManager manager(platform);
        manager.Start();
        EXPECT_TRUE(crash.IsInitialized());
        EXPECT_TRUE(WaitFor([&] { return f.identity.AnalyticsCollectionEnabled(); }));
        EXPECT_TRUE(WaitFor([&] { return social.Activations() == 1; })) << "activated once it has initialised";
    }
    {
        Game::GameManager again(platform);
        again.Init();
        // Checked without waiting: Init must have activated the SDK before returning, which adds
        // one to the earlier count.
        EXPECT_EQ(social.Activations(), 2) << "already initialised: activated at once";
    }
    Engine::SocialSdk failing;
    failing.ScriptInitialization(false);
    f.identity.ScriptDependencies(Engine::DependencyStatus::UnavailableMissing);
    // The first controller turned collection on in this shared identity; switching it off here
    // lets the later check tell whether the third one turned it on again. The scripted failures
    // must also be in place before Init, which starts both checks.
    f.identity.SetAnalyticsCollectionEnabled(false);
    platform.social = &failing;
    Game::GameManager third(platform);
    third.Init();
    EXPECT_TRUE(WaitFor([&] { return log.Contains("Failed to Initialize the social SDK"); }));
    EXPECT_TRUE(WaitFor([&] { return log.Contains("Could not resolve all identity dependencies"); }));
    // The two log waits above let both failures arrive first; checked sooner, these lines would
    // pass without proving anything.
    EXPECT_FALSE(f.identity.AnalyticsCollectionEnabled());
    EXPECT_EQ(failing.Activations(), 0);
}
