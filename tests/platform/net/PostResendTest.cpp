// A POST whose connection dies after the server read its body reaches the server once per try.
#include "platform/net/HttpClient.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/MainThreadQueue.h"
#include "platform/net/TestServer.h"

namespace {

// A keep-alive HTTP/1.1 server on a raw loopback socket (a thread per connection): it answers GETs and keeps their connection open,
// and for every POST reads the whole body, counts it and drops the connection without an answer.
class DroppingServer {
public:
    DroppingServer() {
        _listener = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(_listener, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(_listener, 8);
        socklen_t length = sizeof address;
        ::getsockname(_listener, reinterpret_cast<sockaddr*>(&address), &length);
        _port = ntohs(address.sin_port);
        _thread = std::thread([this] { Serve(); });
    }
    ~DroppingServer() {
        _stop = true;
        _thread.join();
        for (auto& talk : _talks) talk.join();
        ::close(_listener);
    }

    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(_port) + path; }
    std::vector<std::string> Posts() const {
        std::lock_guard lock(_mutex);
        return _posts;
    }

private:
    // Waits up to 50 ms for `fd` to be readable; false when it is not (or the server stops).
    bool Readable(int fd) const {
        pollfd p{fd, POLLIN, 0};
        return !_stop && ::poll(&p, 1, 50) > 0;
    }

    void Serve() {
        while (!_stop) {
            if (!Readable(_listener)) continue;
            const int connection = ::accept(_listener, nullptr, nullptr);
            if (connection >= 0) _talks.emplace_back([this, connection] { Talk(connection); });
        }
    }

    // One connection, request after request, until the peer closes it or a POST was read.
    void Talk(int connection) {
        std::string buffer;
        char chunk[4096];
        for (int idle = 0; idle < 100 && !_stop;) {
            const size_t headerEnd = buffer.find("\r\n\r\n");
            if (headerEnd != std::string::npos) {
                const std::string head = buffer.substr(0, headerEnd);
                size_t bodyLength = 0;
                if (const size_t at = head.find("Content-Length: "); at != std::string::npos)
                    bodyLength = std::stoul(head.substr(at + 16));
                if (buffer.size() >= headerEnd + 4 + bodyLength) {
                    const std::string body = buffer.substr(headerEnd + 4, bodyLength);
                    buffer.erase(0, headerEnd + 4 + bodyLength);
                    if (head.rfind("POST", 0) == 0) {
                        std::lock_guard lock(_mutex);
                        _posts.push_back(body);
                        break;  // read, and gone without an answer
                    }
                    const std::string answer = "HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok";
                    (void)::send(connection, answer.data(), answer.size(), MSG_NOSIGNAL);
                    continue;
                }
            }
            if (!Readable(connection)) {
                ++idle;
                continue;
            }
            const ssize_t got = ::recv(connection, chunk, sizeof chunk, 0);
            if (got <= 0) break;
            buffer.append(chunk, static_cast<size_t>(got));
        }
        ::close(connection);
    }

    int _listener = -1;
    int _port = 0;
    std::atomic<bool> _stop{false};
    std::thread _thread;
    std::vector<std::thread> _talks;  // one per connection, touched by the accepting thread only
    mutable std::mutex _mutex;
    std::vector<std::string> _posts;
};

Engine::HttpResponse SendAndWait(Engine::IHttpClient& client, Engine::HttpRequest request) {
    std::optional<Engine::HttpResponse> answer;
    client.Send(std::move(request), [&](Engine::HttpResponse response) { answer = std::move(response); });
    EXPECT_TRUE(TestSupport::PumpUntil([&] { return answer.has_value(); }));
    return answer.value_or(Engine::HttpResponse{});
}

}  // namespace

TEST(HttpClient, APostWhoseConnectionDiesAfterTheBodyWasReadArrivesOncePerTry) {
    DroppingServer server;
    Engine::HttpClient client;
    for (int attempt = 1; attempt <= 3; ++attempt) {
        SCOPED_TRACE(attempt);
        // A GET first leaves a kept-alive connection that the POST could have been sent on.
        Engine::HttpRequest get;
        get.url = server.Url("/warm");
        EXPECT_TRUE(SendAndWait(client, get).Ok());

        Engine::HttpRequest post;
        post.method = "POST";
        post.url = server.Url("/api/v1/log/");
        post.body = "record " + std::to_string(attempt);
        const Engine::HttpResponse answer = SendAndWait(client, post);
        EXPECT_FALSE(answer.Ok()) << "the connection died: a failed try, for the request queue to retry";
        EXPECT_EQ(server.Posts().size(), static_cast<size_t>(attempt)) << "no silent second send";
    }
}
