// A headless bundle service against a fake server: scheduler on a manual clock, scene, cache in a temp
// folder.
#pragma once

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/core/Clock.h"
#include "platform/core/MainThreadQueue.h"
#include "platform/core/Scheduler.h"
#include "platform/net/HttpClient.h"
#include "platform/scene/Scene.h"
#include "ui/bundles/BundleCache.h"
#include "ui/bundles/BundleFile.h"
#include "ui/bundles/BundleManifest.h"
#include "ui/bundles/BundlesManager.h"
#include "ui/bundles/Sha256.h"

#include "TempFolder.h"

namespace Services::TestSupport {

/// The smallest byte string the texture registry takes as a PNG (signature and header chunk).
inline std::string TinyPng(int width = 4, int height = 4) {
    std::string png("\x89PNG\r\n\x1a\n", 8);
    png += std::string("\0\0\0\x0d", 4) + "IHDR";
    for (int v : {width, height}) {
        for (int shift = 24; shift >= 0; shift -= 8) png.push_back(static_cast<char>((v >> shift) & 0xFF));
    }
    png += std::string("\x08\x06\0\0\0", 5) + std::string("\0\0\0\0", 4);
    return png;
}

/// A PCM WAV of `seconds` of silence (mono, 8 kHz, 16-bit).
inline std::string SilentWav(double seconds) {
    const auto samples = static_cast<std::uint32_t>(seconds * 8000);
    std::string wav = "RIFF";
    auto u32 = [&wav](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) wav.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    };
    auto u16 = [&wav](std::uint16_t v) {
        wav.push_back(static_cast<char>(v & 0xFF));
        wav.push_back(static_cast<char>(v >> 8));
    };
    u32(36 + samples * 2);
    wav += "WAVEfmt ";
    u32(16);
    u16(1);
    u16(1);
    u32(8000);
    u32(16000);
    u16(2);
    u16(16);
    wav += "data";
    u32(samples * 2);
    wav += std::string(samples * 2, '\0');
    return wav;
}

/// A bundle with one picture under its name (so every bundle has a different hash).
inline std::string SimpleBundle(const std::string& name) {
    BundleWriter writer(name);
    writer.Add("Assets/Bundles/" + name + ".png", AssetType::Picture, TinyPng());
    return writer.Build();
}

/// Answers requests from a table of URLs, each answer delivered through the main-thread queue like the real
/// client. A URL can be made to fail a number of times first, or be held until released.
class FakeHttp final : public Engine::IHttpClient {
public:
    struct Answer {
        long status = 200;
        std::string body;
    };

    void Send(Engine::HttpRequest request, Completion onDone) override {
        requests.push_back(request.url);
        if (held.contains(request.url)) {
            pending.push_back({std::move(request), std::move(onDone)});
            return;
        }
        Engine::HttpResponse response;
        auto failure = failuresLeft.find(request.url);
        auto it = files.find(request.url);
        if (failure != failuresLeft.end() && failure->second > 0) {
            --failure->second;
            response.status = 500;
        } else if (it == files.end()) {
            response.status = 404;
        } else {
            response.status = it->second.status;
            response.body = it->second.body;
        }
        if (response.status >= 400) {
            response.errorKind = Engine::HttpErrorKind::Status;
            response.error = "HTTP/1.1 " + std::to_string(response.status);
        }
        Engine::MainThreadQueue::Main().Post(
            [done = std::move(onDone), response = std::move(response)]() mutable {
                done(std::move(response));
            });
    }

    /// Reports progress on every held request, then answers them.
    void Progress(std::uint64_t received, std::uint64_t total) {
        for (auto& [request, done] : pending) request.onProgress(received, total);
    }
    void ReleaseHeld() {
        auto list = std::move(pending);
        pending.clear();
        held.clear();
        for (auto& [request, done] : list) Send(std::move(request), std::move(done));
    }
    int CountOf(const std::string& url) const {
        return static_cast<int>(std::count(requests.begin(), requests.end(), url));
    }

    std::map<std::string, Answer> files;
    std::map<std::string, int> failuresLeft;
    std::set<std::string> held;
    std::vector<std::pair<Engine::HttpRequest, Completion>> pending;
    std::vector<std::string> requests;
};

/// The scene, cache and fake server shared by the bundle tests.
class BundleFixture {
public:
    static constexpr const char* kBase = "http://bundles.test/android/1.0/";

    BundleFixture() : scene(scheduler), cache(folder.Path() / "Bundles") {}
    // Answers still queued belong to this test: drop them before the next one starts.
    ~BundleFixture() { Engine::MainThreadQueue::Main().Drain(); }

    /// Publishes bundles with a manifest listing them (and `extra` manifest entries) on the fake server.
    BundleManifest Publish(const std::map<std::string, std::string>& bundles,
                           const std::map<std::string, std::string>& extra = {}) {
        BundleManifest manifest;
        for (const auto& [name, bytes] : bundles) {
            manifest.Set(name, Sha256Hex(bytes));
            http.files[kBase + name] = {200, bytes};
        }
        for (const auto& [name, hash] : extra) manifest.Set(name, hash);
        BundleWriter platform("android");
        platform.Add("assetbundlemanifest", AssetType::Manifest, manifest.Dump());
        http.files[std::string(kBase) + "android"] = {200, platform.Build()};
        return manifest;
    }

    std::unique_ptr<BundlesManager> NewManager(std::function<bool()> reachable = [] { return true; }) {
        BundlesManager::Config config{"http://bundles.test/{0}/{1}", "1.0", folder.Path() / "streaming"};
        return std::make_unique<BundlesManager>(scheduler, http, cache,
                                                AssetDecoder(scene.textures(), scene.audio()), config,
                                                std::move(reachable));
    }

    /// Runs frames until the promise settles (at most `maxFrames`); true when it did.
    template <class P>
    bool RunUntilSettled(const P& promise, int maxFrames = 2000) {
        for (int i = 0; i < maxFrames && promise.IsPending(); ++i) scheduler.RunFrames(1);
        return !promise.IsPending();
    }

    Engine::ScopedClock clock;
    Engine::Scheduler scheduler;
    TempFolder folder;
    Engine::Scene scene;
    BundleCache cache;
    FakeHttp http;
};

}  // namespace Services::TestSupport
