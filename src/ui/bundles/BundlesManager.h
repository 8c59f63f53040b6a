// The asset-bundle service: manifest check, cache clean-up, ordered downloads with progress, asset look-up.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/core/Promise.h"
#include "platform/core/Scheduler.h"
#include "platform/net/HttpClient.h"
#include "ui/bundles/AssetBundle.h"
#include "ui/bundles/Assets.h"
#include "ui/bundles/BundleCache.h"
#include "ui/bundles/BundleLists.h"
#include "ui/bundles/BundleManifest.h"

namespace Services {

/// Keeps the game's downloadable asset bundles: compares the manifest of the previous run with the current
/// one and cleans changed and dropped bundles from the cache, downloads bundle lists one bundle at a time
/// (from the cache when the version is stored) with progress, retries what did not load, and looks assets
/// up in the loaded bundles. All work, and every callback (progress included), runs on the main thread, so
/// a callback may read the service.
///
/// Bundle names reach addresses and cache folders only when they are valid names (lower-case letters,
/// digits, "_") that the manifest lists; downloads are stored only when their SHA-256 equals the manifest's
/// version hash.
class BundlesManager {
public:
    /// The counted progress of the start-up load.
    struct LoadingProgress {
        int32_t bundlesLoaded = 0;
        int32_t maxBundlesCount = 0;

        explicit LoadingProgress(int32_t max) : maxBundlesCount(max) {}
        void AddProgress() { ++bundlesLoaded; }
        float Progress() const {
            return maxBundlesCount > 0
                       ? static_cast<float>(bundlesLoaded) / static_cast<float>(maxBundlesCount)
                       : 0;
        }
    };

    struct Config {
        /// ServerConfig.BundlesUrl: the bundle base address followed by "/{0}/{1}" (platform, app version).
        std::string bundlesUrl;
        std::string appVersion;
        /// The app's packed data folder; LoadStreamingBundles reads "bundles/<name>" under it.
        std::filesystem::path streamingFolder;
    };

    /// The platform name, also the name of the platform bundle that holds the manifest.
    static constexpr std::string_view kPlatform = BundleLists::kPlatform;
    /// The manifest's asset name inside the platform bundle.
    static constexpr std::string_view kManifestAsset = BundleLists::kManifestAsset;
    /// The start-up lists, fixed in the build.
    static const std::vector<std::string> kStreamingBundles;
    static const std::vector<std::string> kBackgroundBundles;

    /// `isNetworkReachable` tells whether the device has a network (always, when empty). Every collaborator
    /// must outlive the service.
    BundlesManager(Engine::Scheduler& scheduler, Engine::IHttpClient& http, BundleCache& cache,
                   AssetDecoder decoder, Config config, std::function<bool()> isNetworkReachable = {});
    /// Quitting: clears the manifest, unloads every bundle with its assets and stops the routines.
    ~BundlesManager();
    BundlesManager(const BundlesManager&) = delete;
    BundlesManager& operator=(const BundlesManager&) = delete;

    /// Registers the shared instance and checks the manifest; resolves with `isNeededDownload` once the
    /// manifest is in force (never, when no manifest can be had).
    Engine::Promise<bool> Init(bool forceLoad, bool isAll);
    /// The start-up load; resolves when it has finished (its reload passes included).
    Engine::Promise<void> LoadInitialBundles();
    /// Loads a later list (an event's bundles); resolves when it has finished.
    Engine::Promise<void> LoadBundlesList(std::vector<std::string> bundles);
    /// Loads bundles packed into the app (no caller in the game).
    Engine::Promise<void> LoadStreamingBundles(std::vector<std::string> names);

    /// The asset of type T at `assetUrl` in a loaded bundle, or an empty handle (a missing bundle and a
    /// missing asset are each logged once per run). `assetName` is ignored.
    template <class T>
    AssetHandle<T> GetAsset(std::string_view bundleName, std::string_view assetUrl,
                            std::string_view assetName = {}) {
        static_assert(AssetTraits<T>::kIsAsset, "GetAsset: T must be an asset type");
        (void)assetName;
        return AssetAs<T>(FindAsset(bundleName, assetUrl, AssetTraits<T>::kType, true));
    }
    /// The asset stored at the key of `type` for `assetUrl`, whatever its kind; with `typed` an asset of
    /// another kind counts as missing.
    AssetRef FindAsset(std::string_view bundleName, std::string_view assetUrl, AssetType type, bool typed);

    void SetProgressCallback(std::function<void(float)> callback) { progressCallback = std::move(callback); }
    void SetSecondProgressCallback(std::function<void(int, int, float)> callback) {
        secondProgressCallback = std::move(callback);
    }
    /// True when the cache holds at least one version of the platform bundle.
    bool IsCachedExist() const;
    /// Cleans dropped and changed bundles from the cache; true when a bundle's hash changed.
    bool RemoveUnusedBundles(const BundleManifest& newManifest, const BundleManifest& oldManifest);
    /// Puts a loaded bundle into the store (a bundle already stored is ignored) and counts it.
    void CacheBundle(std::shared_ptr<AssetBundle> bundle);
    /// Quitting: see the destructor.
    void OnApplicationQuit();

    // --- state, for the loading screen and tests ---
    bool IsManagerReady() const { return isManagerReady; }
    bool HasBundle(std::string_view name) const;
    std::vector<std::string> LoadedBundleNames() const;
    /// The download progress of a bundle, or none when it never had an entry.
    std::optional<float> ProgressOf(std::string_view name) const;
    const BundleManifest& Manifest() const { return manifest; }
    const std::string& BundleUrl() const { return bundleUrl; }
    const std::optional<LoadingProgress>& CurrentLoadingProgress() const { return loadingProgress; }

    /// The instance registered by Init, or nullptr.
    static BundlesManager* SharedInstance;

    /// The lists of this instance; the start-up load takes (and empties) `backgroundBundles`.
    std::vector<std::string> streamingBundles = kStreamingBundles;
    std::vector<std::string> backgroundBundles = kBackgroundBundles;

private:
    enum class CacheUse { Normal, Bypass };
    struct Fetched;

    Engine::Routine RunInit(Engine::Promise<bool> done, bool forceLoad);
    Engine::Routine Prepare(bool forceLoad);
    Engine::Routine RunStartup(Engine::Promise<void> done);
    Engine::Routine RunList(Engine::Promise<void> done, std::vector<std::string> list);
    Engine::Routine LoadBackgroundBundles(std::vector<std::string> names);
    Engine::Routine LoadBundlesOrdered(std::vector<std::string> names);
    Engine::Routine LoadBundleWrapper(std::string name, std::string hash);
    Engine::Routine LoadBundle(std::string name, std::string hash);
    Engine::Routine Fetch(std::string name, std::string hash, CacheUse use, std::shared_ptr<Fetched> out);
    Engine::Routine TryReloadBundles(std::vector<std::string> names);

    Engine::Scheduler::Handle Start(Engine::Routine routine);
    bool AcceptBundleName(const std::string& name) const;
    void ReportAverageProgress() const;
    std::shared_ptr<const BundleManifest> PlatformManifest() const;

    Engine::Scheduler& _scheduler;
    Engine::IHttpClient& _http;
    BundleCache& _cache;
    AssetDecoder _decoder;
    Config _config;
    std::function<bool()> _isNetworkReachable;
    std::unordered_set<Engine::Scheduler::Handle> _routines;  // every routine started, stopped on quitting

    std::unordered_map<std::string, std::shared_ptr<AssetBundle>> bundlesDictionary;
    std::unordered_map<std::string, float> progressDictionary;
    std::unordered_map<std::string, Engine::Scheduler::Handle> loadRoutines;
    std::string bundleUrl;
    std::string currentPlatform;
    BundleManifest manifest;
    std::optional<LoadingProgress> loadingProgress;
    bool isAll = false;
    bool isBundleError = false;
    bool isResourceError = false;
    std::function<void(float)> progressCallback;
    bool isManagerReady = false;
    std::function<void(int, int, float)> secondProgressCallback;
    bool isUseCached = true;
    bool isNeededDownload = false;
};

}  // namespace Services
