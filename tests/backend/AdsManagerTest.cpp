// Rewarded adverts over the scripted ad SDK: placements, every outcome, the waiting popup and the back-off.
#include "backend/AdsManager.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/core/MainThreadQueue.h"
#include "platform/core/Scheduler.h"
#include "platform/core/Settings.h"
#include "platform/sdk/AdMediationSdk.h"

namespace {

using Show = Engine::AdMediationSdk::Show;
using Load = Engine::AdMediationSdk::Load;

// Drives the adverts manager through a scripted SDK, a controlled clock and scheduler, and popups
// that merely record what they are told. AdsFixture wires these together and gathers the answers
// and analytics reports. A test usually queues SDK outcomes, asks for a load or an advert, and
// lets time pass. Results appear only after the SDK is flushed and frames are run, so checks
// follow Pump or Pass unless they concern an immediate effect.
struct FakePopups final : Game::IAdsPopups {
    int waitingShown = 0;
    int dismissed = 0;
    std::string subtitle;
    std::function<void()> onClose;
    void PresentWaiting(const std::string& subtitleText, std::function<void()> close) override {
        ++waitingShown;
        subtitle = subtitleText;
        onClose = std::move(close);
    }
    void DismissTop() override { ++dismissed; }
};

// A manager with all its collaborators, already initialised. `ads` is declared after the objects
// it is given, so it is destroyed before them. Callbacks capture `this`, so a fixture must stay
// where it was built.
struct AdsFixture {
    Engine::ScopedClock clock;
    Engine::Scheduler scheduler;
    Engine::AdMediationSdk sdk;
    FakePopups popups;
    bool reachable = true;
    std::vector<std::pair<std::string, std::string>> reports;  // event, result
    // The settings pointer is null here; the test that needs stored counters builds its own
    // managers. Reachability is asked through the lambda, so a test can change `reachable` while
    // the manager lives.
    std::unique_ptr<Game::AdsManager> ads = std::make_unique<Game::AdsManager>(
        scheduler, Engine::MainThreadQueue::Main(), sdk, nullptr, Game::AdsManager::Config{},
        [this] { return reachable; });
    std::vector<bool> answers;
    bool ready = false;

    AdsFixture() {
        // Only the event name and its "result" are kept, so an event that reaches this callback
        // must carry a string "result".
        ads->SetAnalytics([this](const std::string& name, const nlohmann::ordered_json& parameters) {
            reports.emplace_back(name, parameters["result"].get<std::string>());
        });
        ads->Init(popups, [this] { ready = true; });
        Pump();
    }
    /// Lets the SDK's worker answer and the main thread take the answers.
    void Pump() {
        // One round isn't enough for a chain: an answer taken on a frame may start another SDK
        // call, which needs the next flush and frame.
        for (int i = 0; i < 3; ++i) {
            sdk.Flush();
            scheduler.RunFrames(1);
        }
    }
    // Time runs first and the answers are collected at its end, so a timer that fires within
    // `seconds` has its SDK call answered before this returns.
    void Pass(double seconds) {
        scheduler.RunFor(seconds);
        Pump();
    }
    // Each answer is appended, so comparing the whole vector reveals a missing answer as well as a
    // doubled one.
    void ShowAdvert(Game::AdsType type = Game::AdsType::BuyFollowers, const std::string& group = "b") {
        ads->Show(type, group, [this](bool watched) { answers.push_back(watched); });
        Pump();
    }
    // Finds a matching report anywhere in the history. It proves neither the order nor that the
    // event was sent just once.
    bool Reported(const std::string& name, const std::string& result) const {
        for (const auto& report : reports) {
            if (report.first == name && report.second == result) return true;
        }
        return false;
    }
};

}  // namespace

// The group is joined with an underscore only when it isn't empty. The placement comes from a
// table and not from the enum name: Boost gives "incomeBoost". A kind missing from the table
// throws.
TEST(AdsManager, PlacementsFollowTheKindTableAndTheGroup) {
    EXPECT_EQ(Game::AdsManager::GetPlacement(Game::AdsType::BuyFollowers, "b"), "BuyFollowers_b");
    EXPECT_EQ(Game::AdsManager::GetPlacement(Game::AdsType::BuyFollowers, ""), "BuyFollowers");
    EXPECT_EQ(Game::AdsManager::GetPlacement(Game::AdsType::Boost, "x"), "incomeBoost_x");
    EXPECT_EQ(Game::AdsManager::GetTrackName(Game::AdsType::FreeEnergy), "free_energy");
    EXPECT_THROW(Game::AdsManager::GetPlacement(Game::AdsType::None, ""), std::out_of_range);
}

TEST(AdsManager, StartsTheSdkAndOpensTheGateOnlyOnceItIsInitialised) {
    Engine::ScopedClock clock;
    Engine::Scheduler scheduler;
    Engine::AdMediationSdk sdk;
    // Must be scripted before Init, which is what starts the SDK. The fixture further down uses an
    // unscripted SDK and shows the successful start.
    sdk.ScriptInitialization(false);
    FakePopups popups;
    Game::AdsManager ads(scheduler, Engine::MainThreadQueue::Main(), sdk, nullptr, {});
    bool ready = false;
    ads.Init(popups, [&] { ready = true; });
    sdk.Flush();
    scheduler.RunFrames(3);
    EXPECT_FALSE(ready);
    EXPECT_EQ(sdk.SdkKey(), Game::AdsManager::Config{}.sdkKey);

    AdsFixture f;
    EXPECT_TRUE(f.ready);
}

// Builds a new fixture for each case, so an advert, answer or report from one outcome can't
// satisfy the checks of the next.
TEST(AdsManager, AnswersEveryScriptedOutcomeOnce) {
    struct Case {
        Show show;
        std::vector<bool> expected;
    };
    const std::vector<Case> cases{
        {Show::Watched, {true}},
        {Show::Closed, {false}},
        {Show::ClosedThenReward, {true}},  // the late reward is inside the grace
        {Show::FailToDisplay, {false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.show));
        AdsFixture f;
        // Loads the advert beforehand, so Show finds it ready and reports "success" rather than
        // going through the waiting popup.
        f.ads->LoadRewardedAd();
        f.Pump();
        f.sdk.QueueShows({c.show});
        f.ShowAdvert();
        // A close without a reward is final only once the grace is over, so the test waits half a
        // second beyond it. A second answer in that time would also make the vectors differ.
        f.Pass(Game::AdsManager::kRewardGraceSeconds + 0.5);
        EXPECT_EQ(f.answers, c.expected);
        EXPECT_FALSE(f.ads->CurrentPlacement().has_value());
        EXPECT_EQ(f.sdk.ShownPlacements(), std::vector<std::string>{"BuyFollowers_b"});
        EXPECT_TRUE(f.Reported("video_ads_available", "success"));
        // Failing to display counts as "canceled" too; the report separates only watched from not
        // watched.
        EXPECT_TRUE(f.Reported("video_ads_watch", c.expected[0] ? "watched" : "canceled"));
    }
}

// GetPlacement throws for this kind, but Show has to turn that into an error line and an answer of
// false, leaving no request pending.
TEST(AdsManager, AKindWithoutPlacementLogsAndAnswersFalse) {
    Engine::LogCapture log;
    AdsFixture f;
    f.ShowAdvert(Game::AdsType::None, "");
    EXPECT_EQ(f.answers, std::vector<bool>{false});
    EXPECT_TRUE(log.Has(Engine::LogLevel::Error, "Ads. Placement not found: None"));
    EXPECT_FALSE(f.ads->CurrentPlacement().has_value());
}

TEST(AdsManager, WaitsForAnAdvertThatIsNotReadyAndShowsItOnceLoaded) {
    AdsFixture f;
    // Never leaves the load open until CompletePendingLoad, which holds the manager in its waiting
    // state for as long as the test needs.
    f.sdk.QueueLoads({Load::Never});
    f.ads->LoadRewardedAd();
    f.Pump();
    f.ShowAdvert(Game::AdsType::OpenSafe, "");
    EXPECT_EQ(f.popups.waitingShown, 1);
    EXPECT_EQ(f.popups.subtitle, "wait_video_message");
    EXPECT_TRUE(f.Reported("video_ads_available", "not_available"));
    // Waiting is not an outcome: the caller hears nothing until the advert is shown or fails.
    EXPECT_TRUE(f.answers.empty());

    // The finished load has to close the popup and show the advert without a second call to Show.
    // No show outcome is queued, and the SDK's default one gives the reward.
    f.sdk.CompletePendingLoad();
    f.Pass(2);
    EXPECT_EQ(f.popups.dismissed, 1);
    EXPECT_TRUE(f.Reported("video_ads_available", "waited"));
    EXPECT_EQ(f.answers, std::vector<bool>{true});
}

TEST(AdsManager, CancellingTheWaitLeavesTheServiceIdleWithoutAnAnswer) {
    AdsFixture f;
    f.sdk.QueueLoads({Load::Never});
    f.ads->LoadRewardedAd();
    f.Pump();
    f.ShowAdvert(Game::AdsType::OpenSafe, "");
    ASSERT_TRUE(f.popups.onClose);
    // Plays the user closing the waiting popup. The manager dismisses it, reports "canceled" and
    // drops the request, but doesn't answer the caller, not even with false.
    f.popups.onClose();
    EXPECT_EQ(f.popups.dismissed, 1);
    EXPECT_TRUE(f.Reported("video_ads_available", "canceled"));
    EXPECT_FALSE(f.ads->CurrentPlacement().has_value());
    EXPECT_FALSE(f.ads->IsWaitingForLoad());
    // Finishes the load after the cancel, to prove that the forgotten request isn't revived by it.
    f.sdk.CompletePendingLoad();
    f.Pass(2);
    EXPECT_TRUE(f.answers.empty());
    EXPECT_TRUE(f.sdk.ShownPlacements().empty()) << "a load after the cancel shows nothing";
}

// The first request waits on a load that never ends. After 1 s a second one is ignored and the
// placement stays "openSafe"; another 4.1 s makes the first at least 5.1 s old, so the same call
// now takes its place.
TEST(AdsManager, ARequestWhileAnotherIsPendingIsDroppedUntilItIsFiveSecondsOld) {
    AdsFixture f;
    f.sdk.QueueLoads({Load::Never});
    f.ads->LoadRewardedAd();
    f.Pump();
    f.ShowAdvert(Game::AdsType::OpenSafe, "");
    f.Pass(1);
    std::vector<bool> second;
    f.ads->Show(Game::AdsType::Boost, "", [&](bool watched) { second.push_back(watched); });
    EXPECT_EQ(*f.ads->CurrentPlacement(), "openSafe");
    f.Pass(4.1);
    f.ads->Show(Game::AdsType::Boost, "", [&](bool watched) { second.push_back(watched); });
    EXPECT_EQ(*f.ads->CurrentPlacement(), "incomeBoost");
    f.sdk.CompletePendingLoad();
    f.Pass(2);
    // Exactly one answer: the dropped call stays silent and only the accepted one is told the
    // result.
    EXPECT_EQ(second, std::vector<bool>{true});
    EXPECT_TRUE(f.answers.empty()) << "the replaced request is not answered";
}

TEST(AdsManager, LoadFailuresBackOffAndOfflineLoadsRetryEveryFiveSeconds) {
    AdsFixture f;
    f.sdk.QueueLoads({Load::Fail, Load::Fail, Load::Fail});
    f.ads->LoadRewardedAd();
    f.Pump();
    EXPECT_EQ(f.ads->RewardedRetryAttempt(), 1);
    // Each pair is the seconds to wait and the total of requests expected afterwards. The total
    // times are 1.5, 2.5, 5.5, 7, 13 and 15.5 s, falling before and after retry delays of 2, 4 and
    // 8 s.
    const std::vector<std::pair<double, int>> steps{{1.5, 1}, {1.0, 2}, {3.0, 2}, {1.5, 3}, {6.0, 3}, {2.5, 4}};
    for (const auto& [seconds, requests] : steps) {
        f.Pass(seconds);
        EXPECT_EQ(f.sdk.LoadRequests(), requests) << "after " << seconds;
    }
    EXPECT_EQ(f.ads->RewardedRetryAttempt(), 0) << "the fourth load succeeded";

    AdsFixture offline;
    // Without a connection no request reaches the SDK. The retry comes after 5 s: nothing at 4.9
    // s, and one request at 5.1 s because the connection is back by then.
    offline.reachable = false;
    offline.ads->LoadRewardedAd();
    offline.Pass(4.9);
    EXPECT_EQ(offline.sdk.LoadRequests(), 0);
    offline.reachable = true;
    offline.Pass(0.2);
    EXPECT_EQ(offline.sdk.LoadRequests(), 1);
}

TEST(AdsManager, AnswersArrivingAfterTheServiceIsGoneAreDropped) {
    AdsFixture f;
    f.ads->LoadRewardedAd();
    f.Pump();
    // Calls Show directly instead of ShowAdvert, which would pump. The manager is destroyed while
    // the SDK's answer is still on its way, and that answer must not reach the callback.
    f.ads->Show(Game::AdsType::BuyFollowers, "", [&](bool watched) { f.answers.push_back(watched); });
    f.ads.reset();
    f.Pass(2);
    EXPECT_TRUE(f.answers.empty());
}

namespace {
// Gives each test its own folder, named after the running test, and empties it first so that
// counts stored by an earlier run can't change the result. It must be called from inside a test,
// as there is no current test info elsewhere.
std::filesystem::path CounterSettingsFile() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::filesystem::path folder =
        std::filesystem::path(TRENDSETTERS_BINARY_DIR) / "test-tmp" / "backend" / info->name();
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder / "settings.json";
}
}  // namespace

// Three managers in turn share one settings object, which plays the part of a restart: the
// counters have to travel through the settings, since each manager is gone before the next is
// built.
TEST(AdsManager, ViewCountersAreStoredByKindAndCoolDown) {
    Engine::ScopedClock clock;
    Engine::Scheduler scheduler;
    Engine::AdMediationSdk sdk;
    FakePopups popups;
    Engine::Settings settings(CounterSettingsFile());
    {
        Game::AdsManager ads(scheduler, Engine::MainThreadQueue::Main(), sdk, &settings, Game::AdsManager::Config{});
        ads.Init(popups, [] {});
        ASSERT_NE(ads.GetByType<Game::FreeGemsAdsData>(Game::AdsType::FreeGems), nullptr);
        EXPECT_EQ(ads.GetByKey<Game::InterstitialAdsData>("FreeGems"), nullptr) << "a counter of another class";
        EXPECT_EQ(ads.GetByKey("Boost"), nullptr);
        EXPECT_TRUE(ads.CanShow(Game::AdsType::Boost)) << "a kind without a counter always shows";
        ads.Increment(Game::AdsType::Boost);  // nothing to count
        // Five views use up the allowance, and the cooldown is then 1440 minutes, or 86400 s.
        for (int i = 0; i < 5; ++i) ads.Increment(Game::AdsType::FreeGems);
        EXPECT_FALSE(ads.CanShow(Game::AdsType::FreeGems));
        EXPECT_EQ(ads.GetByType<Game::FreeGemsAdsData>(Game::AdsType::FreeGems)->GetCooldownTimeSec(), 1440 * 60);

        // The new counter is handed over but not adopted, because "FreeGems" is already taken; the
        // used-up count still blocks the advert.
        auto replacement = std::make_unique<Game::FreeGemsAdsData>(&settings);
        ads.SetWithKey("FreeGems", std::move(replacement));
        EXPECT_FALSE(ads.CanShow(Game::AdsType::FreeGems)) << "a taken key keeps its counter";
    }
    {
        Game::AdsManager restarted(scheduler, Engine::MainThreadQueue::Main(), sdk, &settings,
                                   Game::AdsManager::Config{});
        restarted.Init(popups, [] {});
        EXPECT_FALSE(restarted.CanShow(Game::AdsType::FreeGems)) << "the stored count survives a restart";
        // Moves the clock to 86401 s, one second past the cooldown, without running the scheduler.
        clock->Advance(1440 * 60 + 1);
    }
    Game::AdsManager later(scheduler, Engine::MainThreadQueue::Main(), sdk, &settings, Game::AdsManager::Config{});
    later.Init(popups, [] {});
    EXPECT_TRUE(later.CanShow(Game::AdsType::FreeGems)) << "the cooldown ended: the count starts over";
    EXPECT_EQ(later.GetByType<Game::FreeGemsAdsData>(Game::AdsType::FreeGems)->currentCount, 0);
}

TEST(AdsManager, InterstitialsLoadShowCountAndBackOff) {
    Engine::LogCapture log;
    AdsFixture f;
    // The test registers the interstitial counter itself. Its settings pointer is null, so the
    // count lives only as long as this manager.
    f.ads->SetWithKey("Interstitial", std::make_unique<Game::InterstitialAdsData>(nullptr));
    f.sdk.QueueLoads({Load::Fail, Load::Fail});
    // Starts the first load itself; no separate load call is needed. Two failures are queued, and
    // each raises the attempt count that sets the next delay.
    f.ads->InitializeInterstitialAds();
    f.Pump();
    EXPECT_EQ(f.ads->InterstitialRetryAttempt(), 1);
    f.Pass(2.1);  // 2^1 s
    EXPECT_EQ(f.ads->InterstitialRetryAttempt(), 2);
    f.Pass(4.1);  // 2^2 s, then the script runs out and the load succeeds
    EXPECT_EQ(f.ads->InterstitialRetryAttempt(), 0);
    EXPECT_TRUE(f.sdk.IsInterstitialReady(Game::AdsManager::Config{}.interstitialAdUnit));

    EXPECT_TRUE(f.ads->CanShow(Game::AdsType::Interstitial));
    f.ads->ShowInterstitial("interstitialPlacement");
    f.Pump();
    EXPECT_FALSE(f.ads->CanShow(Game::AdsType::Interstitial)) << "a closed interstitial starts the cooldown";
    EXPECT_TRUE(f.sdk.IsInterstitialReady(Game::AdsManager::Config{}.interstitialAdUnit)) << "the next is loaded";
    // The cooldown is ten minutes; 601 s puts the clock just past it.
    f.clock->Advance(10 * 60 + 1);
    EXPECT_TRUE(f.ads->CanShow(Game::AdsType::Interstitial));

    f.ads->ShowInterstitial();  // no advert kind requested yet
    EXPECT_TRUE(log.Contains("Ads. Placement not found: None"));
}
