/** @file LoopbackBackend.h The development backend on a free loopback port and a client of it. */
#pragma once

#include <nlohmann/json.hpp>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "DevServer.h"
#include "backend/NetworkAPI.h"
#include "platform/core/Scheduler.h"
#include "platform/net/HttpClient.h"

namespace ProgressionTest {

/** A development backend in a temporary folder and a NetworkAPI on `scheduler` talking to it. */
class LoopbackBackend {
public:
    explicit LoopbackBackend(Engine::Scheduler& scheduler)
        : _scheduler(scheduler),
          root(std::filesystem::temp_directory_path() /
               ("trendsetters-progression-" +
                std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()))) {
        std::filesystem::create_directories(root / "content");
        DevServer::Options options;
        options.port = 0;
        options.contentDir = root / "content";
        options.dataDir = root / "data";
        server = std::make_unique<DevServer::Server>(options);
        server->Start();
        api = std::make_unique<Network::NetworkAPI>(
            scheduler, http, Network::NetworkAPI::Options{server->BaseUrl() + "/api/v1/", "0.1.0", 10.0, {}});
    }
    ~LoopbackBackend() {
        api.reset();
        server->Stop();
        server.reset();
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }

    /** The records the backend stored (each {"player","received","record"}), once `count` have arrived or
     * after a few seconds of real time. */
    std::vector<nlohmann::json> Stored(size_t count) {
        std::vector<nlohmann::json> records;
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::chrono::steady_clock::now() < end) {
            _scheduler.Frame();
            records.clear();
            std::ifstream in(root / "data" / "log.jsonl");
            for (std::string line; std::getline(in, line);)
                if (!line.empty()) records.push_back(nlohmann::json::parse(line)["record"]);
            if (records.size() >= count) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return records;
    }

private:
    Engine::Scheduler& _scheduler;

public:
    std::filesystem::path root;
    std::unique_ptr<DevServer::Server> server;
    Engine::HttpClient http;
    std::unique_ptr<Network::NetworkAPI> api;
};

}  // namespace ProgressionTest
