// A loopback HTTP server for tests (127.0.0.1, a free port), recording every request it gets.
#pragma once

#include <httplib.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/MainThreadQueue.h"

namespace TestSupport {

struct RecordedRequest {
    std::string method;
    std::string path;    // without the query
    std::string target;  // path and query as sent
    httplib::Headers headers;
    std::string body;

    std::string Header(const std::string& name) const {
        auto it = headers.find(name);
        return it == headers.end() ? std::string() : it->second;
    }
    bool HasHeader(const std::string& name) const { return headers.count(name) > 0; }
};

// Owns an httplib::Server listening on a thread of its own. Register handlers through Server() before
// Start().
class TestServer {
public:
    TestServer() {
        _server.set_keep_alive_max_count(1);  // the pool is small: do not park workers on idle connections
        _server.set_logger([this](const httplib::Request& request, const httplib::Response&) {
            RecordedRequest recorded{request.method, request.path, request.target, request.headers,
                                     request.body};
            std::lock_guard lock(_mutex);
            _requests.push_back(std::move(recorded));
            _changed.notify_all();
        });
    }
    ~TestServer() { Stop(); }
    TestServer(const TestServer&) = delete;
    TestServer& operator=(const TestServer&) = delete;

    httplib::Server& Server() { return _server; }

    void Start() {
        WarmUp();
        _port = _server.bind_to_any_port("127.0.0.1");
        if (_port <= 0) throw std::runtime_error("no free loopback port");
        _thread = std::thread([this] { _server.listen_after_bind(); });
        // listen_after_bind sets is_running once it accepts; bounded so a broken socket cannot hang a test.
        for (int i = 0; i < 5000 && !_server.is_running(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    void Stop() {
        if (_thread.joinable()) {
            _server.stop();
            _thread.join();
        }
    }

    int Port() const { return _port; }
    std::string Url(const std::string& path = "/") const {
        return "http://127.0.0.1:" + std::to_string(_port) + path;
    }

    std::vector<RecordedRequest> Requests() const {
        std::lock_guard lock(_mutex);
        return _requests;
    }
    size_t RequestCount() const {
        std::lock_guard lock(_mutex);
        return _requests.size();
    }
    // Waits (bounded by real time) until `count` requests have been answered.
    bool WaitForRequests(size_t count, std::chrono::milliseconds limit = std::chrono::seconds(5)) const {
        std::unique_lock lock(_mutex);
        return _changed.wait_for(lock, limit, [&] { return _requests.size() >= count; });
    }

private:
    // cpp-httplib (a library built without ThreadSanitizer) initialises function-local statics on the first
    // request it parses. When two servers' workers meet them first, TSan cannot see the guard and reports a
    // race. Serving one request and joining that server on this thread first orders the initialisation before
    // every later server thread.
    static void WarmUp() {
        static std::once_flag once;
        std::call_once(once, [] {
            httplib::Server warm;
            warm.Get("/", [](const httplib::Request&, httplib::Response& res) {
                res.set_content("ok", "text/plain");
            });
            const int port = warm.bind_to_any_port("127.0.0.1");
            std::thread listener([&] { warm.listen_after_bind(); });
            for (int i = 0; i < 5000 && !warm.is_running(); ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            httplib::Client client("127.0.0.1", port);
            client.Get("/?warm=1");
            warm.stop();
            listener.join();
        });
    }

    httplib::Server _server;
    std::thread _thread;
    int _port = 0;
    mutable std::mutex _mutex;
    mutable std::condition_variable _changed;
    std::vector<RecordedRequest> _requests;
};

// A gate that a handler waits on until the test opens it (or a bound passes), to hold an answer back.
class Gate {
public:
    void Open() {
        std::lock_guard lock(_mutex);
        _open = true;
        _changed.notify_all();
    }
    void Wait(std::chrono::milliseconds limit = std::chrono::seconds(5)) {
        std::unique_lock lock(_mutex);
        _changed.wait_for(lock, limit, [&] { return _open; });
    }

private:
    std::mutex _mutex;
    std::condition_variable _changed;
    bool _open = false;
};

// A loopback port that nothing listens on (bound once, then released).
inline int ClosedPort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    socklen_t size = sizeof(address);
    if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
        throw std::runtime_error("no loopback port");
    }
    ::close(fd);
    return ntohs(address.sin_port);
}

// Drains the main-thread queue until `done()` holds, waiting for worker threads in between; false when
// `limit` of real time passed first. Only real network answers are waited for this way.
inline bool PumpUntil(const std::function<bool()>& done,
                      std::chrono::milliseconds limit = std::chrono::seconds(5)) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        if (Engine::MainThreadQueue::Main().Drain() == 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    return true;
}

}  // namespace TestSupport
