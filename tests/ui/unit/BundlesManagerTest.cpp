// The asset-bundle service against a fake server: manifest check, cache clean-up, ordered loads with
// progress, reload passes, the hash check, damaged files and the log lines.
#include "ui/bundles/BundlesManager.h"

#include "platform/core/Log.h"

#include <gtest/gtest.h>

#include "BundleFixture.h"

namespace Services {
namespace {

using TestSupport::BundleFixture;
using TestSupport::SimpleBundle;

// Runs BundlesManager against a fake server, a disk cache and a scheduler that the test steps by
// hand. A typical test publishes bundles, which yields a manifest of their hashes, then starts a
// manager through InitManager and loads lists by name. It then compares the requests made, the
// versions cached and the lines logged. The server and cache belong to the fixture and outlive a
// manager, so a second manager in the same test acts as the next start of the game. Requests and
// log capture are usually reset after Init, so that only the step under test is counted.
class BundlesManagerTest : public ::testing::Test, public BundleFixture {
protected:
    // The name is appended without a separator, so kBase has to end with a slash.
    std::string Url(const std::string& name) const { return std::string(kBase) + name; }

    // Starts a manager and waits for Init; returns its result.
    bool InitManager(BundlesManager& manager, bool forceLoad = false) {
        // False has two meanings for the caller: Init resolved to false, or it did not resolve at
        // all. IsResolved is tested first so that Value is read only from a resolved result.
        auto init = manager.Init(forceLoad, true);
        EXPECT_TRUE(RunUntilSettled(init));
        return init.IsResolved() && init.Value();
    }
};

TEST_F(BundlesManagerTest, FreshStartDownloadsAndCachesTheManifest) {
    const auto manifest = Publish({{"base", SimpleBundle("base")}});
    auto manager = NewManager();
    EXPECT_TRUE(InitManager(*manager));  // nothing was cached: everything must be downloaded
    EXPECT_EQ(manager->Manifest(), manifest);
    EXPECT_EQ(manager->BundleUrl(), "http://bundles.test/android/1.0");
    // The manifest is cached like a bundle, under the platform name "android".
    EXPECT_EQ(cache.Versions("android").size(), 1u);
    EXPECT_EQ(BundlesManager::SharedInstance, manager.get());
}

TEST_F(BundlesManagerTest, UnchangedManifestNeedsNoDownload) {
    Publish({{"base", SimpleBundle("base")}});
    // This manager lives only until the end of the statement; what the next one finds is the cache
    // it left behind.
    InitManager(*NewManager());
    auto again = NewManager();
    http.requests.clear();
    // The bundle "base" was not loaded by either manager, yet the answer is false: the result
    // compares the two manifests and does not say that the bundles are stored.
    EXPECT_FALSE(InitManager(*again));
    EXPECT_EQ(http.requests, std::vector<std::string>{Url("android")});  // only the new manifest is fetched
}

TEST_F(BundlesManagerTest, ChangedAndDroppedBundlesAreCleanedFromTheCache) {
    Publish(
        {{"base", SimpleBundle("base")}, {"trends", SimpleBundle("trends")}, {"old", SimpleBundle("old")}});
    {
        // The inner scope ends the first manager before the server changes, so the second one has
        // only the cache to learn the old state from.
        auto first = NewManager();
        InitManager(*first);
        auto load = first->LoadBundlesList({"base", "trends", "old"});
        ASSERT_TRUE(RunUntilSettled(load));
    }
    // The same name with other content gives another hash, which is what marks "trends" as
    // changed.
    BundleWriter newTrends("trends");
    newTrends.Add("Assets/Bundles/v2.png", AssetType::Picture, TestSupport::TinyPng());
    http.files.erase(Url("old"));
    Publish({{"base", SimpleBundle("base")}, {"trends", newTrends.Build()}});

    Engine::LogCapture log;
    auto second = NewManager();
    EXPECT_TRUE(InitManager(*second));  // a hash changed
    EXPECT_TRUE(log.Has(Engine::LogLevel::Info, "Bundle 'trends' was cleaned"));
    EXPECT_TRUE(log.Has(Engine::LogLevel::Info, "Bundle 'old' was cleaned"));
    // "base" is built a second time for the new manifest, so this also relies on SimpleBundle
    // giving the same bytes for the same name.
    EXPECT_FALSE(log.Contains("Bundle 'base' was cleaned"));
    EXPECT_TRUE(cache.Versions("trends").empty());
    EXPECT_TRUE(cache.Versions("old").empty());
    EXPECT_EQ(cache.Versions("base").size(), 1u);
}

TEST_F(BundlesManagerTest, OnlyDroppedBundlesGiveFalse) {
    BundleManifest oldManifest, newManifest;
    oldManifest.Set("base", Sha256Hex("1"));
    oldManifest.Set("gone", Sha256Hex("2"));
    newManifest.Set("base", Sha256Hex("1"));
    auto manager = NewManager();
    Engine::LogCapture log;
    // The new manifest is the first argument and the old one the second. "gone" is only in the old
    // one, so its cached data is cleaned, but nothing has to be downloaded and the result is
    // false.
    EXPECT_FALSE(manager->RemoveUnusedBundles(newManifest, oldManifest));
    EXPECT_TRUE(log.Has(Engine::LogLevel::Info, "Bundle 'gone' was cleaned"));
    newManifest.Set("base", Sha256Hex("3"));
    // Now the hash of "base" differs between the manifests, so there is something to download and
    // the result turns true.
    EXPECT_TRUE(manager->RemoveUnusedBundles(newManifest, oldManifest));
}

TEST_F(BundlesManagerTest, OfflineStartUsesTheCachedManifestWithoutRequests) {
    const auto manifest = Publish({{"base", SimpleBundle("base")}});
    {
        auto first = NewManager();
        InitManager(*first);
        // The bundle itself must be cached here as well as the manifest, or the offline load below
        // would have nothing to read.
        ASSERT_TRUE(RunUntilSettled(first->LoadBundlesList({"base"})));
    }
    // With the server emptied, anything the offline manager shows can only come from the cache.
    http.files.clear();
    http.requests.clear();
    auto offline = NewManager([] { return false; });
    EXPECT_FALSE(InitManager(*offline));
    EXPECT_EQ(offline->Manifest(), manifest);
    ASSERT_TRUE(RunUntilSettled(offline->LoadBundlesList({"base"})));
    EXPECT_TRUE(offline->HasBundle("base"));
    EXPECT_TRUE(http.requests.empty());
}

TEST_F(BundlesManagerTest, FailedManifestFetchKeepsTheCachedOne) {
    const auto manifest = Publish({{"base", SimpleBundle("base")}});
    InitManager(*NewManager());
    const auto cachedVersions = cache.Versions("android");
    // Set after the first start, so the failure hits the second manager's manifest request and not
    // the one that filled the cache.
    http.failuresLeft[Url("android")] = 1;  // the server fails once, while the device is online

    auto manager = NewManager();
    EXPECT_FALSE(InitManager(*manager));
    EXPECT_TRUE(manager->IsManagerReady());
    EXPECT_EQ(manager->Manifest(), manifest);
    // A failed fetch must leave the stored version in place; if it were cleaned first, the offline
    // start below would have no manifest.
    EXPECT_EQ(cache.Versions("android"), cachedVersions);

    // The next start offline still has its manifest.
    http.files.clear();
    auto offline = NewManager([] { return false; });
    EXPECT_FALSE(InitManager(*offline));
    EXPECT_EQ(offline->Manifest(), manifest);
}

TEST_F(BundlesManagerTest, NoManifestAnywhereLeavesInitWaiting) {
    auto manager = NewManager([] { return false; });
    auto init = manager->Init(false, true);
    // The wait is given a limit of 120 because Init is expected to stay pending: there is neither
    // a cached manifest nor a connection. False means that it has not settled, not that it failed.
    EXPECT_FALSE(RunUntilSettled(init, 120));
    EXPECT_FALSE(manager->IsManagerReady());
}

TEST_F(BundlesManagerTest, StartupLoadsPhotoBundlesFirstAndCountsAgainstSeventySix) {
    // The map only gathers what to publish; its name order has no effect on the load order checked
    // below.
    std::map<std::string, std::string> all;
    for (const auto* list : {&BundlesManager::kStreamingBundles, &BundlesManager::kBackgroundBundles}) {
        for (const auto& name : *list) all[name] = SimpleBundle(name);
    }
    Publish(all);
    auto manager = NewManager();
    InitManager(*manager);
    std::vector<float> reported;
    manager->SetProgressCallback([&](float p) { reported.push_back(p); });
    http.requests.clear();
    auto load = manager->LoadInitialBundles();
    ASSERT_TRUE(RunUntilSettled(load));

    std::vector<std::string> expected;
    // Background bundles are expected before streaming ones, the reverse of the order in which the
    // lists were gathered above.
    for (const auto& name : BundlesManager::kBackgroundBundles) expected.push_back(Url(name));
    for (const auto& name : BundlesManager::kStreamingBundles) expected.push_back(Url(name));
    EXPECT_EQ(http.requests, expected);  // one at a time, in list order, each once
    // One report comes per bundle, but the divisor is a fixed 76. Progress therefore runs from
    // 1/76 to 47/76, about 0.62, and does not reach 1 when this load ends.
    ASSERT_EQ(reported.size(), 47u);
    EXPECT_FLOAT_EQ(reported.front(), 1.0f / 76);
    EXPECT_FLOAT_EQ(reported.back(), 47.0f / 76);
    EXPECT_TRUE(manager->backgroundBundles.empty());
    // Once the load is over there is no current progress, which is an empty optional and not 0 or
    // 1.
    EXPECT_FALSE(manager->CurrentLoadingProgress().has_value());
}

TEST_F(BundlesManagerTest, AProgressCallbackThatReadsTheServiceDoesNotHang) {
    // A loading screen reads the service from its callback: each bundle is counted as it is stored.
    Publish({{"base", SimpleBundle("base")}, {"event_a", SimpleBundle("event_a")}});
    auto manager = NewManager();
    InitManager(*manager);
    // Short lists replace the default ones, so that LoadInitialBundles asks for nothing that was
    // not published.
    manager->backgroundBundles = {"base"};
    manager->streamingBundles = {"event_a"};
    std::vector<std::string> seen;
    // The callback calls back into the manager while it is loading. If the manager held a
    // non-recursive lock that these readers also take, the load would hang here.
    manager->SetProgressCallback([&](float) {
        seen.push_back(std::to_string(manager->LoadedBundleNames().size()) +
                       (manager->HasBundle("base") ? " base" : "") +
                       (manager->ProgressOf("event_a").value_or(0) >= 1 ? " event_a" : ""));
    });
    auto load = manager->LoadInitialBundles();
    ASSERT_TRUE(RunUntilSettled(load));
    ASSERT_FALSE(seen.empty());
    // The last report has to come after "event_a" is stored. The manifest counts as a loaded name
    // too, so the text is "3 base event_a".
    EXPECT_EQ(seen.back(), std::to_string(manager->LoadedBundleNames().size()) + " base event_a");
}

TEST_F(BundlesManagerTest, LaterListReportsTheAverageOfEveryEntry) {
    Publish({{"base", SimpleBundle("base")}, {"event_a", SimpleBundle("event_a")}});
    auto manager = NewManager();
    InitManager(*manager);
    // "base" is loaded before the callback is set, so the reports below belong to the second list
    // alone.
    ASSERT_TRUE(RunUntilSettled(manager->LoadBundlesList({"base"})));
    std::vector<float> reported;
    manager->SetProgressCallback([&](float p) { reported.push_back(p); });
    // The answer for "event_a" is held back so that the progress can be checked at fixed points
    // before the download ends.
    http.held.insert(Url("event_a"));
    auto load = manager->LoadBundlesList({"event_a"});
    scheduler.RunFrames(3);
    ASSERT_FALSE(reported.empty());
    EXPECT_FLOAT_EQ(reported.front(), 0.0f);  // a later list starts at 0
    // Every entry counts: "android" and "base" are stored, "event_a" is at 0.
    EXPECT_FLOAT_EQ(reported.back(), (1.0f + 1.0f + 0.0f) / 3);
    // Half of "event_a" has arrived: the average goes from 2/3, about 0.67, to 2.5/3, about 0.83.
    http.Progress(50, 100);
    scheduler.RunFrames(1);
    EXPECT_FLOAT_EQ(reported.back(), (1.0f + 1.0f + 0.5f) / 3);
    http.ReleaseHeld();
    ASSERT_TRUE(RunUntilSettled(load));
    EXPECT_TRUE(manager->HasBundle("event_a"));
}

TEST_F(BundlesManagerTest, StoredBundlesAreNotRequestedAgain) {
    Publish({{"base", SimpleBundle("base")}});
    auto manager = NewManager();
    InitManager(*manager);
    ASSERT_TRUE(RunUntilSettled(manager->LoadBundlesList({"base"})));
    http.requests.clear();
    std::vector<float> reported;
    manager->SetProgressCallback([&](float p) { reported.push_back(p); });
    // A name given twice is still not requested when it is already stored, and the empty list must
    // settle as well instead of waiting for a first bundle.
    ASSERT_TRUE(RunUntilSettled(manager->LoadBundlesList({"base", "base"})));
    ASSERT_TRUE(RunUntilSettled(manager->LoadBundlesList({})));
    EXPECT_TRUE(http.requests.empty());
    EXPECT_EQ(reported, (std::vector<float>{0.0f, 0.0f}));  // each list reports 0 once
}

TEST_F(BundlesManagerTest, FailedBundlesAreLoadedAgainInPasses) {
    Publish({{"base", SimpleBundle("base")},
             {"trends", SimpleBundle("trends")},
             {"sounds", SimpleBundle("sounds")}});
    auto manager = NewManager();
    InitManager(*manager);
    // The counts fix the passes. The first asks for all three and loses "base" and "sounds", the
    // second loses "base" again, and the third gets it: 3 + 2 + 1 = 6 requests.
    http.failuresLeft[Url("base")] = 2;
    http.failuresLeft[Url("sounds")] = 1;
    Engine::LogCapture log;
    http.requests.clear();
    ASSERT_TRUE(RunUntilSettled(manager->LoadBundlesList({"base", "trends", "sounds"})));
    // The names come back in alphabetical order, not in the order of loading, with the manifest's
    // own "android" among them.
    EXPECT_EQ(manager->LoadedBundleNames(),
              (std::vector<std::string>{"android", "base", "sounds", "trends"}));
    EXPECT_TRUE(log.Has(Engine::LogLevel::Error, "Bundle 'base' loading error: HTTP/1.1 500"));
    EXPECT_TRUE(log.Has(Engine::LogLevel::Warning, "2 bundles didn't load: base sounds"));
    EXPECT_TRUE(log.Has(Engine::LogLevel::Warning, "1 bundles didn't load: base"));
    // A pass finishes its whole list before the failed names are tried again, so "trends" and
    // "sounds" come before the second request for "base".
    EXPECT_EQ(http.requests, (std::vector<std::string>{Url("base"), Url("trends"), Url("sounds"), Url("base"),
                                                       Url("sounds"), Url("base")}));
}

TEST_F(BundlesManagerTest, DownloadThatDoesNotMatchItsHashIsNotCached) {
    Publish({{"base", SimpleBundle("base")}});
    // The body is changed after Publish has put the hash of the right content into the manifest,
    // so the download succeeds but the hash check fails.
    http.files[Url("base")].body = SimpleBundle("base") + "tampered";
    auto manager = NewManager();
    InitManager(*manager);
    Engine::LogCapture log;
    auto load = manager->LoadBundlesList({"base"});
    // A fixed number of frames is run because the load keeps trying and would not settle while the
    // server sends the wrong file.
    scheduler.RunFrames(10);
    EXPECT_TRUE(log.Has(Engine::LogLevel::Error,
                        "Bundle 'base' loading error: the file does not match its version hash"));
    EXPECT_FALSE(manager->HasBundle("base"));
    EXPECT_TRUE(cache.Versions("base").empty());
    http.files[Url("base")].body = SimpleBundle("base");  // the server is mended: the next pass loads it
    ASSERT_TRUE(RunUntilSettled(load));
    EXPECT_TRUE(manager->HasBundle("base"));
    EXPECT_EQ(cache.Versions("base").size(), 1u);
}

TEST_F(BundlesManagerTest, DamagedCachedBundleIsDownloadedOnceMore) {
    const auto manifest = Publish({{"base", SimpleBundle("base")}});
    {
        auto first = NewManager();
        InitManager(*first);
        ASSERT_TRUE(RunUntilSettled(first->LoadBundlesList({"base"})));
    }
    const std::string hash = *manifest.Hash("base");
    // Cached files lie under the bundle name and then the hash. Cutting the content leaves that
    // path valid, so the manager still finds the file and notices the damage only when it reads
    // it.
    std::filesystem::resize_file(cache.Root() / "base" / hash, 20);  // the stored file is cut short

    auto manager = NewManager();
    InitManager(*manager);
    http.requests.clear();
    Engine::LogCapture log;
    ASSERT_TRUE(RunUntilSettled(manager->LoadBundlesList({"base"})));
    EXPECT_TRUE(manager->HasBundle("base"));
    // One request is enough: the damaged copy is given up and replaced by a download.
    EXPECT_EQ(http.CountOf(Url("base")), 1);
    EXPECT_TRUE(log.Contains("Exception while getting bundle"));
    // The cache must hold the whole file again, or the next start would meet the same damage.
    EXPECT_EQ(cache.Read("base", hash), SimpleBundle("base"));
}

TEST_F(BundlesManagerTest, UnreadableBundleIsSkippedAfterTheSecondTry) {
    const std::string garbage = "not a bundle at all";
    // The manifest lists the hash of the garbage itself, so the file passes the hash check and
    // fails only when it is read as a bundle.
    Publish({}, {{"broken", Sha256Hex(garbage)}});
    http.files[Url("broken")] = {200, garbage};
    auto manager = NewManager();
    InitManager(*manager);
    Engine::LogCapture log;
    // The load still settles although its only bundle is unusable. Unlike a failed request, an
    // unreadable file is not tried again in pass after pass.
    ASSERT_TRUE(RunUntilSettled(manager->LoadBundlesList({"broken"})));
    EXPECT_FALSE(manager->HasBundle("broken"));
    // The first download cannot be read, the second cannot either, and then the bundle is skipped.
    EXPECT_EQ(http.CountOf(Url("broken")), 2);
    EXPECT_TRUE(
        log.Has(Engine::LogLevel::Error, "Exception while getting bundle: not a bundle file (bad magic)"));
    EXPECT_TRUE(
        log.Has(Engine::LogLevel::Error, "Bundle 'broken' was skipped: its file could not be read twice"));
    // The unreadable file must not stay cached, or a later start would find it under a matching
    // hash.
    EXPECT_TRUE(cache.Versions("broken").empty());
}

TEST_F(BundlesManagerTest, OnlyValidNamesTheManifestListsAreRequested) {
    Publish({{"base", SimpleBundle("base")}});
    auto manager = NewManager();
    InitManager(*manager);
    http.requests.clear();
    Engine::LogCapture log;
    // Three of these names break the name rule, while "unlisted" is well formed and fails only
    // because the manifest lacks it. Refused names are dropped, so the load settles without a
    // request.
    ASSERT_TRUE(RunUntilSettled(manager->LoadBundlesList({"../../etc/passwd", "Base", "unlisted", "a?b=c"})));
    EXPECT_TRUE(http.requests.empty());
    EXPECT_TRUE(log.Has(Engine::LogLevel::Error, "Bundle name '../../etc/passwd' is not valid"));
    EXPECT_TRUE(log.Has(Engine::LogLevel::Error, "Bundle 'unlisted' is not listed in the manifest"));
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "etc"));
}

TEST_F(BundlesManagerTest, LoadLogsTheAddressAndEachStep) {
    Publish({{"base", SimpleBundle("base")}});
    auto manager = NewManager();
    InitManager(*manager);
    // Capturing starts after Init, which keeps the lines about the manifest out of the exact list
    // below.
    Engine::LogCapture log;
    ASSERT_TRUE(RunUntilSettled(manager->LoadBundlesList({"base"})));
    std::vector<std::string> lines;
    for (const auto& line : log.Lines()) lines.push_back(line.text);
    // The whole list is compared, so an added, missing or reordered line fails the test. The
    // address is BundleUrl, a slash and the name.
    EXPECT_EQ(lines, (std::vector<std::string>{"Load bundle by url: http://bundles.test/android/1.0/base",
                                               "Bundle loaded: base", "Bundle was cached: base"}));
}

}  // namespace
}  // namespace Services
