// Bundle downloads over loopback HTTP with the real client: retry passes against a server that fails some
// bundles once, and a fresh data folder against the development backend, then a second start from the cache.
#include "ui/bundles/BundlesManager.h"

#include "DevServer.h"
#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/core/MainThreadQueue.h"
#include "platform/net/HttpClient.h"
#include "platform/scene/Scene.h"
#include "ui/bundles/BundleLists.h"
#include "ui/bundles/Sha256.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <map>
#include <mutex>
#include <random>
#include <thread>

namespace {

using namespace std::chrono_literals;

// Runs the bundle manager against real HTTP servers on this machine and checks which requests it
// makes. A test builds its bundles or takes the generated ones, starts a server, then creates a
// manager, whose calls return promises that settle as frames are stepped. The requests pass
// through a recorder of URLs, and downloads land in a cache inside a temporary folder. Scheduler,
// scene, cache and recorder belong to the fixture, so a second manager in the same test finds what
// the first one stored. Init has to settle before bundles are loaded, as the manifest comes from
// it.
class TempFolder {
public:
    // Two random draws are joined into the name, so that test processes running at the same time
    // are unlikely to share a folder.
    TempFolder() {
        std::random_device seed;
        _path = std::filesystem::temp_directory_path() /
                ("ts-bundles-" + std::to_string(seed()) + std::to_string(seed()));
        std::filesystem::create_directories(_path);
    }
    ~TempFolder() {
        // The overload that takes an error code reports a file that can't be deleted there instead
        // of throwing, which a destructor must not do.
        std::error_code error;
        std::filesystem::remove_all(_path, error);
    }
    const std::filesystem::path& Path() const { return _path; }

private:
    std::filesystem::path _path;
};

// Counts what the game asks for, then hands it to the real client.
class CountingHttp final : public Engine::IHttpClient {
public:
    void Send(Engine::HttpRequest request, Completion onDone) override {
        // The URL is copied before the request is moved on; after the move its text could no
        // longer be relied on.
        urls.push_back(request.url);
        _client.Send(std::move(request), std::move(onDone));
    }
    std::vector<std::string> urls;

private:
    Engine::HttpClient _client;
};

// The order of the members matters. The scheduler is built before the scene that takes it, and the
// folder before the cache that lives in it. Destruction runs in reverse, so the folder is deleted
// from disk after the cache object is gone.
class BundleDownloadTest : public ::testing::Test {
protected:
    BundleDownloadTest() : scene(scheduler), cache(folder.Path() / "Bundles") {}
    // The destructor body runs while the members still exist, so the shared queue is emptied
    // before anything its callbacks might refer to is destroyed.
    ~BundleDownloadTest() override { Engine::MainThreadQueue::Main().Drain(); }

    // The manager fills {0} with the platform and {1} with the version: "/bundles/{0}/{1}" becomes
    // "/bundles/android/0.1.0", and the bundle name follows as the last segment.
    std::unique_ptr<Services::BundlesManager> NewManager(const std::string& bundlesUrl) {
        return std::make_unique<Services::BundlesManager>(
            scheduler, http, cache, Services::AssetDecoder(scene.textures(), scene.audio()),
            Services::BundlesManager::Config{bundlesUrl, "0.1.0", {}});
    }

    // Steps frames (the answers arrive from the client's thread) until the promise settles; bounded.
    template <class P>
    bool Await(const P& promise) {
        // With a sleep of at least 1 ms per round, a promise that never settles gives up after 20
        // seconds or more, and the caller's ASSERT_TRUE fails instead of the test hanging.
        for (int i = 0; i < 20000 && promise.IsPending(); ++i) {
            scheduler.RunFrames(1);
            std::this_thread::sleep_for(1ms);
        }
        return !promise.IsPending();
    }

    Engine::ScopedClock clock;
    Engine::Scheduler scheduler;
    TempFolder folder;
    Engine::Scene scene;
    Services::BundleCache cache;
    CountingHttp http;
};

// The name is part of the contents, so bundles with different names also get different hashes.
std::string Bundle(const std::string& name) {
    Services::BundleWriter writer(name);
    writer.Add("Assets/Bundles/" + name, Services::AssetType::Text, name + " data");
    return writer.Build();
}

TEST_F(BundleDownloadTest, BundlesThatFailOnceLoadInTheNextPass) {
    std::map<std::string, std::string> files;
    Services::BundleManifest manifest;
    for (const char* name : {"base", "trends", "sounds"}) {
        files[name] = Bundle(name);
        manifest.Set(name, Services::Sha256Hex(files[name]));
    }
    // The manifest travels as a bundle of its own, named after the platform, with the hash list as
    // its single asset.
    Services::BundleWriter platform("android");
    platform.Add("assetbundlemanifest", Services::AssetType::Manifest, manifest.Dump());
    files["android"] = platform.Build();

    // The handler runs on the server's threads, so the request counts are shared with the test's
    // thread and need the lock.
    std::mutex mutex;
    std::map<std::string, int> served;
    std::set<std::string> failOnce{"base", "sounds"};
    httplib::Server server;
    server.Get(R"(/b/android/0\.1\.0/(\w+))", [&](const httplib::Request& req, httplib::Response& res) {
        std::lock_guard lock(mutex);
        const std::string name = req.matches[1];
        // The count goes up before the name is tested, so it covers failed requests too: the first
        // request for "base" makes it 1 and gets 503, the second makes it 2 and gets the file.
        if (++served[name] == 1 && failOnce.contains(name)) {
            res.status = 503;
            return;
        }
        auto it = files.find(name);
        if (it == files.end()) {
            res.status = 404;
            return;
        }
        res.set_content(it->second, "application/octet-stream");
    });
    server.set_keep_alive_timeout(1);  // so stop() does not wait for idle connections
    // The port is bound before the thread starts, because the URL given to the manager needs its
    // number.
    const int port = server.bind_to_any_port("127.0.0.1");
    ASSERT_GT(port, 0);
    std::thread serving([&] { server.listen_after_bind(); });

    {
        auto manager = NewManager("http://127.0.0.1:" + std::to_string(port) + "/b/{0}/{1}");
        auto init = manager->Init(false, true);
        ASSERT_TRUE(Await(init));
        // Capturing starts after Init, so the lines checked below come from loading the list.
        Engine::LogCapture log;
        auto load = manager->LoadBundlesList({"base", "trends", "sounds"});
        ASSERT_TRUE(Await(load));
        EXPECT_TRUE(manager->HasBundle("base"));
        EXPECT_TRUE(manager->HasBundle("trends"));
        EXPECT_TRUE(manager->HasBundle("sounds"));
        EXPECT_TRUE(log.Has(Engine::LogLevel::Warning, "2 bundles didn't load: base sounds"));
        EXPECT_TRUE(log.Contains("Bundle 'base' loading error: "));
    }
    server.stop();
    // Joining comes before the lock: a handler still waiting for the mutex could otherwise never
    // finish, and the join would not return.
    serving.join();
    std::lock_guard lock(mutex);
    EXPECT_EQ(served["base"], 2);
    EXPECT_EQ(served["sounds"], 2);
    // A bundle that loaded in the first pass is not requested again in the second.
    EXPECT_EQ(served["trends"], 1);
}

TEST_F(BundleDownloadTest, FreshDataFolderDownloadsEveryBundleAndTheNextStartUsesTheCache) {
    const auto assets = std::filesystem::path(TRENDSETTERS_BINARY_DIR) / "assets";
    DevServer::Options options;
    // Port 0 lets the system choose a free one, so the base URL is read after Start.
    options.port = 0;
    options.contentDir = std::filesystem::path(TRENDSETTERS_SOURCE_DIR) / "content";
    options.dataDir = folder.Path() / "server";
    options.bundlesDir = assets / "bundles";
    DevServer::Server server(options);
    server.Start();
    const std::string bundlesUrl = server.BaseUrl() + "/bundles/{0}/{1}";

    std::vector<std::string> startup = Services::BundleLists::kBackground;
    startup.insert(startup.end(), Services::BundleLists::kStreaming.begin(),
                   Services::BundleLists::kStreaming.end());
    std::vector<std::string> others;  // the events' bundles: everything else the manifest lists
    {
        auto manager = NewManager(bundlesUrl);
        auto init = manager->Init(false, true);
        ASSERT_TRUE(Await(init));
        EXPECT_TRUE(init.Value());
        for (const auto& [name, hash] : manager->Manifest().Entries()) {
            if (std::find(startup.begin(), startup.end(), name) == startup.end()) others.push_back(name);
        }
        ASSERT_TRUE(Await(manager->LoadInitialBundles()));
        ASSERT_TRUE(Await(manager->LoadBundlesList(others)));
        for (const auto& [name, hash] : manager->Manifest().Entries()) {
            SCOPED_TRACE(name);
            EXPECT_TRUE(manager->HasBundle(name));
            // The cache holds exactly one version per bundle, and its key is the hash from the
            // manifest.
            EXPECT_EQ(cache.Versions(name), std::vector<std::string>{hash});
        }
        EXPECT_NE(manager->GetAsset<Engine::AudioClip>("sounds", "Sounds/button_press.wav"), nullptr);
    }

    // Forgetting the first run's requests makes the final comparison cover the second start alone.
    http.urls.clear();
    auto again = NewManager(bundlesUrl);
    auto init = again->Init(false, true);
    ASSERT_TRUE(Await(init));
    // Init gave true on the empty folder and gives false here, where the cache already holds the
    // bundles.
    EXPECT_FALSE(init.Value());
    ASSERT_TRUE(Await(again->LoadInitialBundles()));
    ASSERT_TRUE(Await(again->LoadBundlesList(others)));
    EXPECT_EQ(again->LoadedBundleNames().size(), again->Manifest().Entries().size() + 1);
    // Only the manifest is fetched again; every bundle comes from the cache.
    EXPECT_EQ(http.urls, std::vector<std::string>{server.BaseUrl() + "/bundles/android/0.1.0/android"});
    server.Stop();
}

}  // namespace
