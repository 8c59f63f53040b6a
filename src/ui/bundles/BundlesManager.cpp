// Manifest check, ordered and retried bundle loads, and asset look-up of the asset-bundle service.
#include "ui/bundles/BundlesManager.h"

#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/net/Url.h"
#include "ui/bundles/BundleNames.h"
#include "ui/bundles/Sha256.h"

#include <fmt/format.h>

#include <algorithm>

namespace Services {
namespace {

// Bundles hold pictures and sounds: far more than an API answer, but a download still has an end.
constexpr std::uint64_t kMaxBundleBytes = 512ull * 1024 * 1024;

// Replaces each "{index}" of a configured address format.
std::string FillAddress(std::string format, const std::vector<std::string>& values) {
    for (std::size_t i = 0; i < values.size(); ++i) {
        const std::string place = "{" + std::to_string(i) + "}";
        // The search goes on behind the inserted value, so a value that holds its own placeholder
        // cannot make this loop endless.
        for (auto at = format.find(place); at != std::string::npos;
             at = format.find(place, at + values[i].size())) {
            format.replace(at, place.size(), values[i]);
        }
    }
    return format;
}

// The request's progress and answer; shared with the HTTP callbacks, which may outlive the routine.
struct RequestState {
    float progress = 0;
    bool done = false;
    Engine::HttpResponse response;
};

}  // namespace

BundlesManager* BundlesManager::SharedInstance = nullptr;

// Copies of the inline lists, whose header is included above, so those are built before these
// during static initialisation. Each instance copies them again into its own lists, which may then
// change.
const std::vector<std::string> BundlesManager::kStreamingBundles = BundleLists::kStreaming;
const std::vector<std::string> BundlesManager::kBackgroundBundles = BundleLists::kBackground;

// What one fetch produced: the parsed file, or nothing.
struct BundlesManager::Fetched {
    // Empty with extractionFailed false means that the bytes never came or had the wrong hash.
    // LoadBundle then gives up at once and leaves the bundle to the reload passes.
    std::optional<BundleFile> file;
    std::string bytesHash;          // SHA-256 of the file's bytes
    bool extractionFailed = false;  // the bytes arrived but are not a readable bundle of that name
    std::string rawBytes;           // CacheUse::Bypass only: the bytes, for the caller to store
};

BundlesManager::BundlesManager(Engine::Scheduler& scheduler, Engine::IHttpClient& http, BundleCache& cache,
                               AssetDecoder decoder, Config config, std::function<bool()> isNetworkReachable)
    : _scheduler(scheduler),
      _http(http),
      _cache(cache),
      _decoder(decoder),
      _config(std::move(config)),
      _isNetworkReachable(std::move(isNetworkReachable)) {
    bundlesDictionary.reserve(100);
    progressDictionary.reserve(100);
    loadRoutines.reserve(100);
}

BundlesManager::~BundlesManager() {
    OnApplicationQuit();
    // A later instance may have registered itself through Init; its pointer must stay.
    if (SharedInstance == this) SharedInstance = nullptr;
}

void BundlesManager::OnApplicationQuit() {
    // Routines go first, because they read and write the containers cleared below.
    for (auto handle : _routines) _scheduler.Cancel(handle);
    _routines.clear();
    manifest = BundleManifest{};
    for (auto& [name, bundle] : bundlesDictionary) bundle->Unload(true);
    bundlesDictionary.clear();
    progressDictionary.clear();
    loadRoutines.clear();
}

Engine::Scheduler::Handle BundlesManager::Start(Engine::Routine routine) {
    // Forget finished routines so the set stays small over a long run.
    for (auto it = _routines.begin(); it != _routines.end();) {
        it = _scheduler.IsActive(*it) ? std::next(it) : _routines.erase(it);
    }
    const auto handle = _scheduler.StartRoutine(std::move(routine));
    if (_scheduler.IsActive(handle)) _routines.insert(handle);
    return handle;
}

// --- Init and the manifest check ---

Engine::Promise<bool> BundlesManager::Init(bool forceLoad, bool isAllBundles) {
    SharedInstance = this;
    isAll = isAllBundles;
    currentPlatform = std::string(kPlatform);
    // With "/{0}/{1}" after the base address and app version "1.2" this ends in "/android/1.2";
    // Fetch appends "/" and the bundle name.
    bundleUrl = FillAddress(_config.bundlesUrl, {currentPlatform, _config.appVersion});
    Engine::Promise<bool> done;
    Start(RunInit(done, forceLoad));
    return done;
}

Engine::Routine BundlesManager::RunInit(Engine::Promise<bool> done, bool forceLoad) {
    Start(Prepare(forceLoad));
    while (!isManagerReady) co_await Engine::NextFrame{};
    done.Resolve(isNeededDownload);
}

std::shared_ptr<const BundleManifest> BundlesManager::PlatformManifest() const {
    auto it = bundlesDictionary.find(currentPlatform);
    if (it == bundlesDictionary.end()) return nullptr;
    // The shared pointer keeps the manifest usable after its bundle has left the map, which
    // Prepare relies on.
    return AssetAs<BundleManifest>(it->second->LoadAsset(kManifestAsset));
}

bool BundlesManager::IsCachedExist() const {
    try {
        return !_cache.Versions(kPlatform).empty();
    } catch (const std::exception& e) {
        Engine::Log::Error(e.what());
        return false;
    }
}

// Works in two steps: loads a platform bundle, from the cache if possible, to learn the old
// manifest, then downloads the current one and compares the two. isManagerReady is set last on
// each path that has a manifest, since the waiting routines read the manifest as soon as they see
// the flag.
Engine::Routine BundlesManager::Prepare(bool forceLoad) {
    const bool cachedExist = IsCachedExist();
    // True only when a cached copy exists and the callback reports no network; an empty callback
    // counts as reachable. With forceLoad the flag keeps its value.
    if (!forceLoad) isUseCached = cachedExist && _isNetworkReachable && !_isNetworkReachable();

    const std::string noHash;
    // The empty hash tells Fetch to take a version that is cached, or to download without a hash
    // to compare with. The manifest may still be empty here, which AcceptBundleName allows for
    // this one name.
    co_await LoadBundleWrapper(currentPlatform, noHash);
    const auto oldManifest = PlatformManifest();
    if (!oldManifest) {
        // No network and no usable cached copy: there is no manifest to work with.
        Engine::Log::Error("The bundle manifest is not available");
        co_return;
    }
    if (isUseCached) {
        manifest = *oldManifest;
        isManagerReady = true;
        co_return;
    }

    // Fetch the new platform bundle while the cached one and its manifest stay in place, so a failed
    // fetch leaves a working cache for this start and the next.
    auto fetched = std::make_shared<Fetched>();
    // Bypass skips the cache both ways: nothing is read from it and nothing stored, and the bytes
    // come back in rawBytes for the store below.
    co_await Fetch(currentPlatform, noHash, CacheUse::Bypass, fetched);
    std::shared_ptr<AssetBundle> newBundle;
    std::shared_ptr<const BundleManifest> newManifest;
    if (fetched->file) {
        newBundle = std::make_shared<AssetBundle>(std::move(*fetched->file), _decoder);
        newManifest = AssetAs<BundleManifest>(newBundle->LoadAsset(kManifestAsset));
        if (!newManifest) Engine::Log::Error("The downloaded platform bundle holds no manifest");
    }
    if (!newManifest) {
        Engine::Log::Error("Keeping the cached bundle manifest");
        manifest = *oldManifest;
        isNeededDownload = !cachedExist;
        isManagerReady = true;
        co_return;
    }

    // The map has to be emptied first, because CacheBundle ignores a name already stored and would
    // keep the old platform bundle. oldManifest still holds the old entries for the comparison
    // below.
    for (auto& [name, bundle] : bundlesDictionary) bundle->Unload(false);
    bundlesDictionary.clear();
    try {
        // The new version goes in before the old ones go out.
        _cache.Store(currentPlatform, fetched->bytesHash, fetched->rawBytes);
        for (const auto& version : _cache.Versions(currentPlatform)) {
            if (version != fetched->bytesHash) _cache.Remove(currentPlatform, version);
        }
    } catch (const std::exception& e) {
        Engine::Log::Error(e.what());
    }
    CacheBundle(newBundle);
    manifest = *newManifest;
    // Without an earlier cached copy the old manifest was itself downloaded a moment ago, so the
    // short circuit skips the clean-up.
    isNeededDownload = !cachedExist || RemoveUnusedBundles(*newManifest, *oldManifest);
    while (!_cache.IsReady()) co_await Engine::NextFrame{};
    isManagerReady = true;
}

bool BundlesManager::RemoveUnusedBundles(const BundleManifest& newManifest,
                                         const BundleManifest& oldManifest) {
    bool changed = false;
    // Walks the old names, so a bundle new in this build goes unnoticed. Example: old a=1, b=2,
    // c=3 and new a=1, b=9, d=4 keeps a, clears b and c, and returns true because of b; dropping c
    // alone would return false.
    for (const auto& [name, oldHash] : oldManifest.Entries()) {
        const std::string* newHash = newManifest.Hash(name);
        if (newHash && *newHash == oldHash) continue;
        if (newHash) changed = true;
        Engine::Log::Info("Bundle '" + name + "' was cleaned");
        try {
            _cache.ClearAll(name);
        } catch (const std::exception& e) {
            Engine::Log::Error(e.what());
        }
    }
    return changed;
}

// --- loading lists ---

Engine::Promise<void> BundlesManager::LoadInitialBundles() {
    Engine::Promise<void> done;
    Start(RunStartup(done));
    return done;
}

Engine::Routine BundlesManager::RunStartup(Engine::Promise<void> done) {
    while (!isManagerReady) co_await Engine::NextFrame{};
    std::vector<std::string> list;
    if (isAll) {
        for (const auto& names : {backgroundBundles, streamingBundles}) {
            for (const auto& name : names) {
                // Keeps the first place of a name found in both lists. The default lists share no
                // name, so 18 and 29 give 47, background bundles first.
                if (std::find(list.begin(), list.end(), name) == list.end()) list.push_back(name);
            }
        }
        backgroundBundles.clear();
    }
    // While this counter exists, CacheBundle reports progress by bundles finished and Fetch does
    // not call the callback.
    loadingProgress.emplace(static_cast<int32_t>(list.size() + streamingBundles.size()));
    co_await LoadBundlesOrdered(list);
    co_await TryReloadBundles(list);
    loadingProgress.reset();
    // Not awaited: done resolves while these bundles are still loading. With isAll false the list
    // above is empty, so this point is reached without a bundle load.
    if (!backgroundBundles.empty()) Start(LoadBackgroundBundles(backgroundBundles));
    done.Resolve();
}

// The list is taken by value, as in the other routines here: a coroutine can outlive the call that
// made it, and a reference could dangle after a suspension.
Engine::Routine BundlesManager::LoadBackgroundBundles(std::vector<std::string> names) {
    co_await LoadBundlesOrdered(names);
    co_await TryReloadBundles(names);
}

Engine::Promise<void> BundlesManager::LoadBundlesList(std::vector<std::string> bundles) {
    Engine::Promise<void> done;
    Start(RunList(done, std::move(bundles)));
    return done;
}

Engine::Routine BundlesManager::RunList(Engine::Promise<void> done, std::vector<std::string> list) {
    while (!isManagerReady) co_await Engine::NextFrame{};
    // With no counter, Fetch reports the average over the known downloads instead.
    loadingProgress.reset();
    if (progressCallback) progressCallback(0);
    co_await LoadBundlesOrdered(list);
    co_await TryReloadBundles(list);
    loadingProgress.reset();
    done.Resolve();
}

Engine::Routine BundlesManager::LoadBundlesOrdered(std::vector<std::string> names) {
    for (const auto& name : names) {
        // Named, not a temporary: g++ 12 destroys some temporaries of a co_await expression twice.
        std::string hash;
        // A name the manifest does not list goes on with an empty hash and, unless it is the
        // platform bundle, is turned away by AcceptBundleName.
        if (const std::string* listed = manifest.Hash(name)) hash = *listed;
        co_await LoadBundleWrapper(name, hash);
    }
}

Engine::Routine BundlesManager::LoadBundleWrapper(std::string name, std::string hash) {
    // One load per name at a time: a newer call cancels the running one and starts again. The
    // cancelled load's waiter sees its handle inactive and goes on too, so a caller must not take
    // the return as proof that the bundle is loaded.
    if (auto it = loadRoutines.find(name); it != loadRoutines.end()) _scheduler.Cancel(it->second);
    const auto handle = Start(LoadBundle(name, hash));
    loadRoutines[name] = handle;
    while (_scheduler.IsActive(handle)) co_await Engine::NextFrame{};
}

Engine::Routine BundlesManager::TryReloadBundles(std::vector<std::string> names) {
    while (true) {
        std::vector<std::string> notLoaded;
        for (const auto& name : names) {
            // A name without an entry was refused, skipped after two bad reads or never began to
            // download, and is not retried. An entry below 1 marks a download that failed or was
            // cut off.
            auto it = progressDictionary.find(name);
            if (it != progressDictionary.end() && it->second < 1.0f &&
                std::find(notLoaded.begin(), notLoaded.end(), name) == notLoaded.end()) {
                notLoaded.push_back(name);
            }
        }
        if (notLoaded.empty()) co_return;
        std::string joined;
        for (const auto& name : notLoaded) joined += (joined.empty() ? "" : " ") + name;
        Engine::Log::Warning(fmt::format("{} bundles didn't load: {}", notLoaded.size(), joined));
        co_await LoadBundlesOrdered(notLoaded);
    }
}

// --- one bundle ---

bool BundlesManager::AcceptBundleName(const std::string& name) const {
    if (!IsValidBundleName(name)) {
        Engine::Log::Error("Bundle name '" + name + "' is not valid");
        return false;
    }
    // The platform bundle is exempt because it brings the manifest and so cannot be looked up in
    // it.
    if (name != currentPlatform && !manifest.Contains(name)) {
        Engine::Log::Error("Bundle '" + name + "' is not listed in the manifest");
        return false;
    }
    return true;
}

Engine::Routine BundlesManager::LoadBundle(std::string name, std::string hash) {
    if (HasBundle(name)) co_return;
    if (!AcceptBundleName(name)) co_return;
    // A file that does not read is tried once more (its bad cache entry is gone, so from the network); a
    // second failure is logged and the bundle left out, instead of restarting for ever.
    for (int attempt = 1; attempt <= 2; ++attempt) {
        auto fetched = std::make_shared<Fetched>();
        co_await Fetch(name, hash, CacheUse::Normal, fetched);
        if (fetched->file) {
            Engine::Log::Info("Bundle loaded: " + name);
            CacheBundle(std::make_shared<AssetBundle>(std::move(*fetched->file), _decoder));
            co_return;
        }
        // Only an unreadable file gets the second attempt here; a failed download keeps its
        // progress below 1 for TryReloadBundles. The bundle may also have been stored by other
        // means during the wait.
        if (!fetched->extractionFailed || HasBundle(name)) co_return;
        if (attempt == 2) {
            Engine::Log::Error("Bundle '" + name + "' was skipped: its file could not be read twice");
            progressDictionary.erase(name);  // not taken up again by the reload passes
        }
    }
}

// Gets the bytes from the cache or else the network, checks their hash, stores a download and
// parses the result into out. Failures are logged and show only in out, so the caller has to look
// there after the wait.
Engine::Routine BundlesManager::Fetch(std::string name, std::string hash, CacheUse use,
                                      std::shared_ptr<Fetched> out) {
    while (!_cache.IsReady()) co_await Engine::NextFrame{};

    std::optional<std::string> bytes;
    std::string version = hash;
    if (use == CacheUse::Normal) {
        try {
            if (version.empty()) {
                const auto versions = _cache.Versions(name);
                if (!versions.empty()) version = versions.front();
            }
            if (!version.empty()) bytes = _cache.Read(name, version);
            // A version is the SHA-256 of its file, so hashing the bytes again finds damage on
            // disk. Clearing bytes turns the damaged copy into a miss and leads to the download.
            if (bytes && Sha256Hex(*bytes) != version) {
                Engine::Log::Error("Exception while getting bundle: cached bundle '" + name + "' is damaged");
                _cache.Remove(name, version);
                bytes.reset();
            }
        } catch (const std::exception& e) {
            Engine::Log::Error(e.what());
            bytes.reset();
        }
    }
    const bool fromCache = bytes.has_value();

    if (!bytes) {
        const std::string url = bundleUrl + "/" + name;
        if (!Engine::UrlOrigin(url)) {
            Engine::Log::Error("Exception creating bundle request not an http or https address: " + url);
            co_return;
        }
        auto request = std::make_shared<RequestState>();
        Engine::HttpRequest http;
        http.url = url;
        http.timeoutSeconds = 20000;
        http.maxBodyBytes = kMaxBundleBytes;
        http.onProgress = [request](std::uint64_t received, std::uint64_t total) {
            // 256 of 1024 bytes gives 0.25; a total of 0 gives 0 and avoids a division by zero.
            request->progress = total > 0 ? static_cast<float>(received) / static_cast<float>(total) : 0.0f;
        };
        Engine::Log::Info("Load bundle by url: " + url);
        _http.Send(std::move(http), [request](Engine::HttpResponse response) {
            request->response = std::move(response);
            request->done = true;
        });
        while (!request->done) {
            // Below 1 until stored: a bundle at 1 counts as loaded for the reload passes.
            progressDictionary[name] = std::min(request->progress, 0.999f);
            if (!loadingProgress) ReportAverageProgress();
            co_await Engine::NextFrame{};
        }
        if (!request->response.Ok()) {
            Engine::Log::Error("Bundle '" + name + "' loading error: " + request->response.error);
            co_return;
        }
        bytes = std::move(request->response.body);
        // The platform bundle comes with an empty hash, since there is no expected one to compare
        // with; the others are compared before anything is stored.
        if (!hash.empty() && Sha256Hex(*bytes) != hash) {
            Engine::Log::Error("Bundle '" + name +
                               "' loading error: the file does not match its version hash");
            co_return;
        }
    }

    out->bytesHash = fromCache ? version : Sha256Hex(*bytes);
    bool stored = false;
    if (!fromCache && use == CacheUse::Normal) {
        // Stored after the hash check, atomically; removed again below when it does not read.
        try {
            _cache.Store(name, out->bytesHash, *bytes);
            stored = true;
        } catch (const std::exception& e) {
            Engine::Log::Error("Bundle '" + name + "' could not be cached: " + e.what());
        }
    }
    // Copied before the parser below takes the bytes away by move.
    if (use == CacheUse::Bypass) out->rawBytes = *bytes;
    try {
        BundleFile file = BundleFile::Parse(std::move(*bytes));
        // A well-formed file of another bundle must not be kept under this name; it is handled
        // like an unreadable one.
        if (file.Name() != name) throw BundleFormatError("the file holds bundle '" + file.Name() + "'");
        out->file = std::move(file);
    } catch (const BundleFormatError& e) {
        Engine::Log::Error(std::string("Exception while getting bundle: ") + e.what());
        out->extractionFailed = true;
        // Removing the entry makes the second attempt of LoadBundle go to the network instead of
        // the same bad copy. With Bypass nothing was stored, so there is nothing to remove.
        if (fromCache || stored) {
            try {
                _cache.Remove(name, out->bytesHash);
            } catch (const std::exception& removeError) {
                Engine::Log::Error(removeError.what());
            }
        }
    }
}

void BundlesManager::ReportAverageProgress() const {
    if (!progressCallback) return;
    float sum = 0;
    std::size_t count = 0;
    // Covers all entries, finished ones and the platform bundle included: 1, 1 and 0.4 give 0.8.
    for (const auto& [name, progress] : progressDictionary) {
        sum += progress;
        ++count;
    }
    progressCallback(count > 0 ? sum / static_cast<float>(count) : 0.0f);
}

void BundlesManager::CacheBundle(std::shared_ptr<AssetBundle> bundle) {
    const std::string name = bundle->name();
    // Returning before the count keeps a repeated bundle from raising the progress twice.
    if (bundlesDictionary.contains(name)) return;
    progressDictionary[name] = 1.0f;
    bundlesDictionary.emplace(name, std::move(bundle));
    Engine::Log::Info("Bundle was cached: " + name);
    if (loadingProgress) {
        loadingProgress->AddProgress();
        if (progressCallback) progressCallback(loadingProgress->Progress());
    }
}

// --- look-ups ---

bool BundlesManager::HasBundle(std::string_view name) const {
    return bundlesDictionary.contains(std::string(name));
}

std::vector<std::string> BundlesManager::LoadedBundleNames() const {
    std::vector<std::string> names;
    for (const auto& [name, bundle] : bundlesDictionary) names.push_back(name);
    std::sort(names.begin(), names.end());
    return names;
}

std::optional<float> BundlesManager::ProgressOf(std::string_view name) const {
    auto it = progressDictionary.find(std::string(name));
    if (it == progressDictionary.end()) return std::nullopt;
    return it->second;
}

AssetRef BundlesManager::FindAsset(std::string_view bundleName, std::string_view assetUrl, AssetType type,
                                   bool typed) {
    auto it = bundlesDictionary.find(std::string(bundleName));
    if (it == bundlesDictionary.end()) {
        if (!isBundleError) {
            isBundleError = true;
            Engine::Log::Error("Missing bundle when resourse requested: " + std::string(bundleName) +
                               " url " + std::string(assetUrl));
        }
        return {};
    }
    const std::string key = BundleAssetKey(type, assetUrl);
    const AssetEntry* entry = it->second->Find(key);
    AssetRef asset;
    if (entry && (!typed || entry->type == type)) asset = it->second->LoadAsset(key);
    // An untyped request logs only when the key is missing; one whose entry exists but yields
    // nothing returns empty without a message.
    if (std::holds_alternative<std::monostate>(asset) && (!entry || typed) && !isResourceError) {
        isResourceError = true;
        Engine::Log::Error("No resource in bundle: " + std::string(bundleName) +
                           ", url: " + std::string(assetUrl));
    }
    return asset;
}

// --- bundles packed into the app ---

Engine::Promise<void> BundlesManager::LoadStreamingBundles(std::vector<std::string> names) {
    Engine::Promise<void> done;
    // No step here waits: files are read and parsed during the call, and the promise is already
    // resolved when it is returned. A bad name or file skips just that bundle. The manifest is not
    // consulted.
    for (const auto& name : names) {
        if (!IsValidBundleName(name)) {
            Engine::Log::Error("Bundle name '" + name + "' is not valid");
            continue;
        }
        try {
            auto bytes = Engine::Files::ReadText(_config.streamingFolder / "bundles" / name);
            if (!bytes)
                throw Engine::FileError("no packed bundle", _config.streamingFolder / "bundles" / name);
            auto bundle = std::make_shared<AssetBundle>(BundleFile::Parse(std::move(*bytes)), _decoder);
            Engine::Log::Info("Bundle loaded from streaming: " + name);
            CacheBundle(std::move(bundle));
        } catch (const std::exception& e) {
            Engine::Log::Error(std::string("Exception while getting bundle: ") + e.what());
        }
    }
    done.Resolve();
    return done;
}

}  // namespace Services
