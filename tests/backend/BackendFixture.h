// A NetworkAPI on a ManualClock-driven scheduler, talking to a loopback backend whose answers each test
// scripts.
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "backend/NetworkAPI.h"
#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/core/Scheduler.h"
#include "platform/net/HttpClient.h"
#include "platform/net/TestServer.h"

namespace TestSupport {

using Handler = std::function<void(const httplib::Request&, httplib::Response&)>;

// Runs frames without moving the clock until `done()` holds, waiting for worker threads in between (bounded
// by real time: only loopback answers and SDK worker threads are waited for this way).
inline bool FrameUntil(Engine::Scheduler& scheduler, const std::function<bool()>& done,
                       std::chrono::milliseconds limit = std::chrono::seconds(5)) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        scheduler.Frame();
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return true;
}

// A few frames with short real pauses, for asserting that something does NOT happen meanwhile.
inline void FramesWithPauses(Engine::Scheduler& scheduler, int frames = 30) {
    for (int i = 0; i < frames; ++i) {
        scheduler.Frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

// The resource snapshot of a player without an event.
inline nlohmann::ordered_json SampleResources() {
    nlohmann::ordered_json resources = nlohmann::ordered_json::object();
    resources["hard"] = 5;
    resources["soft"] = 0;
    resources["martini"] = 120;
    resources["season"] = 2;
    resources["s_hard"] = 0;
    resources["s_martini"] = 0;
    resources["s_usd"] = 0.0;
    resources["s_payments"] = 0;
    resources["g_photos"] = 3;
    return resources;
}

// A loopback backend under "/api/v1/" whose three endpoints answer through replaceable handlers; every
// request is also recorded on arrival (before its handler runs).
class BackendFixture : public ::testing::Test {
protected:
    BackendFixture() {
        auto route = [this](const std::string& name) {
            return [this, name](const httplib::Request& req, httplib::Response& res) {
                {
                    std::lock_guard lock(_mutex);
                    _arrivals.push_back(
                        RecordedRequest{req.method, req.path, req.target, req.headers, req.body});
                }
                Handler handler;
                {
                    std::lock_guard lock(_mutex);
                    handler = _handlers[name];
                }
                if (handler) return handler(req, res);
                if (name == "content") {
                    res.status = 404;
                    return;
                }
                res.set_content(
                    name == "session" ? R"({"id":7,"auth_token":"access-1"})" : R"({"status":"ok"})",
                    "application/json");
            };
        };
        for (const char* name : {"session", "profile", "log"}) {
            const std::string path = std::string("/api/v1/") + name + "/";
            server.Server().Post(path, route(name));
            server.Server().Get(path, route(name));
        }
        server.Server().Get(R"(/content/(.*))", route("content"));
        server.Start();
        options.serverUrl = server.Url("/api/v1/");
    }
    ~BackendFixture() override {
        _api.reset();
        server.Stop();  // handlers use the state below
    }

    // The client is made on first use, after a test had the chance to change the options.
    Network::NetworkAPI& Api() {
        if (!_api) _api = std::make_unique<Network::NetworkAPI>(scheduler, http, options);
        return *_api;
    }

    void SetHandler(const std::string& name, Handler handler) {
        std::lock_guard lock(_mutex);
        _handlers[name] = std::move(handler);
    }

    std::vector<RecordedRequest> Arrivals() const {
        std::lock_guard lock(_mutex);
        return _arrivals;
    }
    size_t ArrivalCount() const { return Arrivals().size(); }

    bool FrameUntil(const std::function<bool()>& done) { return TestSupport::FrameUntil(scheduler, done); }
    bool FrameUntilArrivals(size_t count) {
        return FrameUntil([&] { return ArrivalCount() >= count; });
    }
    // Frames until the log has `count` lines containing `text`.
    bool FrameUntilLogged(const std::string& text, size_t count = 1) {
        return FrameUntil([&] { return CountLogged(text) >= count; });
    }
    size_t CountLogged(const std::string& text) const {
        size_t n = 0;
        for (const auto& line : log.Snapshot()) n += line.text.find(text) != std::string::npos ? 1 : 0;
        return n;
    }

    Gate gate;  // for handlers that hold an answer back; outlives them (the destructor stops the server first)
    Engine::LogCapture log;
    Engine::ScopedClock clock;  // before the scheduler: its time starts at construction
    Engine::Scheduler scheduler;
    TestServer server;
    Engine::HttpClient http;
    Network::NetworkAPI::Options options{"", "1.2.3", 10.0, {}};

private:
    mutable std::mutex _mutex;
    std::map<std::string, Handler> _handlers;
    std::vector<RecordedRequest> _arrivals;
    std::unique_ptr<Network::NetworkAPI> _api;
};

}  // namespace TestSupport
