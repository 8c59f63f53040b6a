// The libcurl client against loopback servers: bodies, headers, errors, time-outs, redirects, progress.
#include "platform/net/HttpClient.h"

#include <gtest/gtest.h>

#include <optional>

#include "platform/core/MainThreadQueue.h"
#include "platform/net/TestServer.h"
#include "platform/net/Url.h"

using Engine::HttpClient;
using Engine::HttpErrorKind;
using Engine::HttpRequest;
using Engine::HttpResponse;
using TestSupport::PumpUntil;
using TestSupport::TestServer;

namespace {

// Sends one request and pumps the main-thread queue until it answers.
HttpResponse SendAndWait(Engine::IHttpClient& client, HttpRequest request) {
    // The optional tells "no answer yet" from an answer. If none arrives, the expectation on
    // PumpUntil fails and a default response is returned, so the caller's checks still run.
    std::optional<HttpResponse> answer;
    client.Send(std::move(request), [&](HttpResponse response) {
        EXPECT_TRUE(Engine::MainThreadQueue::Main().IsMainThread());
        answer = std::move(response);
    });
    EXPECT_TRUE(PumpUntil([&] { return answer.has_value(); }));
    return answer.value_or(HttpResponse{});
}

// Leaves the method at the default of HttpRequest, which is GET. Only the time-out test passes a
// limit of its own.
HttpRequest Get(std::string url, double timeoutSeconds = 10.0) {
    HttpRequest request;
    request.url = std::move(url);
    request.timeoutSeconds = timeoutSeconds;
    return request;
}

}  // namespace

TEST(HttpClient, PostsBodyAndHeadersAndReadsTheAnswer) {
    TestServer server;
    server.Server().Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
        // Sends the request header back, which lets the client's side of the test see that it
        // arrived.
        res.set_header("X-Seen", req.get_header_value("X-Custom"));
        res.set_content("got:" + req.body, "application/json");
    });
    server.Start();

    HttpClient client;
    HttpRequest request;
    request.method = "POST";
    request.url = server.Url("/echo");
    request.headers = {{"X-Custom", "abc"}, {"Content-Type", "application/json"}};
    request.body = R"({"a":1})";
    const HttpResponse response = SendAndWait(client, request);

    EXPECT_TRUE(response.Ok()) << response.error;
    EXPECT_EQ(response.status, 200);
    EXPECT_EQ(response.body, R"(got:{"a":1})");
    // The name is looked up in lower case although the server sent "X-Seen": header names match
    // without regard to case. The pointer is null for an absent header, hence the ASSERT before it
    // is read.
    ASSERT_NE(response.Header("x-seen"), nullptr);
    EXPECT_EQ(*response.Header("x-seen"), "abc");
    // Waits until the server has recorded the request, as at(0) would throw on an empty list.
    ASSERT_TRUE(server.WaitForRequests(1));
    const auto seen = server.Requests().at(0);
    EXPECT_EQ(seen.Header("Content-Type"), "application/json");
    // libcurl can add "Expect: 100-continue" to an upload by itself and hold the body back until
    // the server agrees; the client has to suppress that.
    EXPECT_FALSE(seen.HasHeader("Expect"));
}

TEST(HttpClient, MethodsWithAndWithoutBodies) {
    TestServer server;
    // One handler serves three methods on the same path, so the method in the answer shows which
    // one was really sent. The DELETE case has a body to show that it is not dropped.
    auto echo = [](const httplib::Request& req, httplib::Response& res) {
        res.set_content(req.method + ":" + req.body, "text/plain");
    };
    server.Server().Get("/m", echo).Put("/m", echo).Delete("/m", echo);
    server.Start();

    HttpClient client;
    struct Case {
        std::string method, body, expected;
    };
    for (const Case& c :
         {Case{"GET", "", "GET:"}, Case{"PUT", "x=1", "PUT:x=1"}, Case{"DELETE", "{}", "DELETE:{}"}}) {
        SCOPED_TRACE(c.method);
        HttpRequest request;
        request.method = c.method;
        request.url = server.Url("/m");
        request.body = c.body;
        EXPECT_EQ(SendAndWait(client, request).body, c.expected);
    }
}

// A status such as 412 counts as a failure, but the body is kept so that a caller can read the
// reason from it. The error text is the status line.
TEST(HttpClient, ErrorStatusIsReportedWithItsAnswer) {
    TestServer server;
    server.Server().Get("/old", [](const httplib::Request&, httplib::Response& res) {
        res.status = 412;
        res.set_content(R"({"error":"update"})", "application/json");
    });
    server.Start();

    HttpClient client;
    HttpResponse response = SendAndWait(client, Get(server.Url("/old")));
    EXPECT_FALSE(response.Ok());
    EXPECT_EQ(response.errorKind, HttpErrorKind::Status);
    EXPECT_EQ(response.status, 412);
    EXPECT_EQ(response.error, "HTTP/1.1 412 Precondition Failed");
    EXPECT_EQ(response.body, R"({"error":"update"})");

    // No handler is registered for this path, so the server itself answers with 404.
    response = SendAndWait(client, Get(server.Url("/missing")));
    EXPECT_EQ(response.status, 404);
    EXPECT_EQ(response.error, "HTTP/1.1 404 Not Found");
}

TEST(HttpClient, RefusedConnectionAndBadAddresses) {
    HttpClient client;
    const int port = TestSupport::ClosedPort();
    HttpResponse response = SendAndWait(client, Get("http://127.0.0.1:" + std::to_string(port) + "/"));
    EXPECT_EQ(response.errorKind, HttpErrorKind::Connect);
    // Status 0 means that no HTTP answer came at all, which sets this apart from an error status.
    EXPECT_EQ(response.status, 0);
    EXPECT_FALSE(response.error.empty());

    // libcurl can handle file and ftp addresses itself, so the client has to rule them out. The
    // refusal arrives through the normal callback, like any other answer.
    for (const char* url : {"file:///etc/passwd", "ftp://127.0.0.1/x", "not a url", ""}) {
        SCOPED_TRACE(url);
        response = SendAndWait(client, Get(url));
        EXPECT_EQ(response.errorKind, HttpErrorKind::BadUrl);
    }
}

TEST(HttpClient, TimeOutBoundsTheRequest) {
    // Declared before the server and so destroyed after it, because the handler waits on it.
    TestSupport::Gate gate;
    TestServer server;
    server.Server().Get("/slow", [&](const httplib::Request&, httplib::Response& res) {
        // The handler is held at the gate until the client has given up, so the outcome does not
        // depend on how long a sleep takes.
        gate.Wait();
        res.set_content("late", "text/plain");
    });
    server.Start();

    HttpClient client;
    const HttpResponse response = SendAndWait(client, Get(server.Url("/slow"), 0.2));
    // Opened only once the answer is in, and before the server goes out of scope, so that its
    // handler is not left waiting.
    gate.Open();
    EXPECT_EQ(response.errorKind, HttpErrorKind::Timeout);
    EXPECT_EQ(response.status, 0);
    EXPECT_TRUE(response.body.empty());
}

TEST(HttpClient, RedirectsKeepOriginBoundHeadersAtHomeOnly) {
    // A second server is a second origin, and its landing page reports which headers came along
    // with the redirect.
    TestServer other;
    other.Server().Get("/landing", [](const httplib::Request& req, httplib::Response& res) {
        res.set_content("token=" + req.get_header_value("Token") + ";plain=" + req.get_header_value("Plain"),
                        "text/plain");
    });
    other.Start();
    TestServer home;
    home.Server().Get("/same",
                      [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/here"); });
    home.Server().Get("/here", [](const httplib::Request& req, httplib::Response& res) {
        res.set_content("token=" + req.get_header_value("Token"), "text/plain");
    });
    home.Server().Get("/away", [&](const httplib::Request&, httplib::Response& res) {
        res.set_redirect(other.Url("/landing"));
    });
    home.Server().Get("/ftp", [](const httplib::Request&, httplib::Response& res) {
        res.set_redirect("ftp://127.0.0.1/file");
    });
    home.Server().Get("/loop",
                      [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/loop"); });
    home.Start();

    HttpClient client;
    auto request = [&](const std::string& path) {
        HttpRequest r = Get(home.Url(path));
        r.headers = {{"Token", "secret"}, {"Plain", "p"}};
        // Written in lower case although the header is "Token": the names are matched without
        // regard to case.
        r.originBoundHeaders = {"token"};
        return r;
    };
    HttpResponse response = SendAndWait(client, request("/same"));
    EXPECT_EQ(response.body, "token=secret");
    // The server redirected to the relative "/here"; finalUrl holds the full address after it was
    // resolved.
    EXPECT_EQ(response.finalUrl, home.Url("/here"));

    response = SendAndWait(client, request("/away"));
    EXPECT_TRUE(response.Ok()) << response.error;
    // The bound header is dropped when the redirect leaves the origin, while the plain one goes
    // along. A missing header reads as empty text on the server, hence "token=".
    EXPECT_EQ(response.body, "token=;plain=p");

    // The scheme is checked again at the redirect: an ftp target is refused just like an ftp
    // address given directly.
    response = SendAndWait(client, request("/ftp"));
    EXPECT_EQ(response.errorKind, HttpErrorKind::BadUrl);

    // "/loop" redirects to itself, so only a limit on the number of redirects ends this request.
    response = SendAndWait(client, request("/loop"));
    EXPECT_EQ(response.errorKind, HttpErrorKind::TooManyRedirects);

    HttpRequest noFollow = request("/same");
    noFollow.followRedirects = false;
    response = SendAndWait(client, noFollow);
    EXPECT_EQ(response.status, 302);
    EXPECT_EQ(response.errorKind, HttpErrorKind::Redirect) << "a redirect not followed is no answer";
    EXPECT_EQ(response.error, "Redirect 302 not followed (to " + home.Url("/here") + ")");
}

TEST(HttpClient, RedirectsNeverLeadFromHttpsDownToHttp) {
    struct Case {
        const char* from;
        const char* to;
        bool allowed;
    };
    // Tests the rule alone, without a server. Going from http up to https is allowed, but going
    // down is refused even on the same host. The scheme is compared without regard to case, and
    // port 443 does not turn an http target into https.
    for (const Case& c : {Case{"https://a.example/x", "https://b.example/y", true},
                          Case{"http://a.example/x", "https://a.example/x", true},
                          Case{"http://a.example/x", "http://b.example/y", true},
                          Case{"https://a.example/x", "http://a.example/x", false},
                          Case{"HTTPS://a.example/x", "http://b.example:443/y", false},
                          Case{"https://a.example/x", "ftp://a.example/x", false},
                          Case{"http://a.example/x", "file:///etc/passwd", false}}) {
        SCOPED_TRACE(std::string(c.from) + " -> " + c.to);
        EXPECT_EQ(Engine::RedirectAllowed(c.from, c.to), c.allowed);
    }
}

TEST(HttpClient, AnswersPastTheCapFailWithoutTheirBody) {
    TestServer server;
    server.Server().Get("/big", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(std::string(200 * 1024, 'b'), "application/octet-stream");
    });
    server.Start();
    HttpClient client;
    HttpRequest request = Get(server.Url("/big"));
    // 64 × 1024 = 65536 bytes, the number in the error text, against an answer of 204800. The part
    // received before the cap is thrown away, so no caller can take it for a whole answer.
    request.maxBodyBytes = 64 * 1024;
    HttpResponse response = SendAndWait(client, request);
    EXPECT_EQ(response.errorKind, HttpErrorKind::TooLarge);
    EXPECT_EQ(response.error, "The answer is larger than 65536 bytes");
    EXPECT_TRUE(response.body.empty());
    request.maxBodyBytes = 200 * 1024;  // exactly the size: fine
    response = SendAndWait(client, request);
    EXPECT_TRUE(response.Ok()) << response.error;
    EXPECT_EQ(response.body.size(), 200u * 1024);
}

TEST(HttpClient, DownloadProgressReachesTheFullSizeOnTheMainThread) {
    const std::string payload(300 * 1024, 'z');
    TestServer server;
    server.Server().Get("/big", [&](const httplib::Request&, httplib::Response& res) {
        res.set_content(payload, "application/octet-stream");
    });
    server.Start();

    HttpClient client;
    std::vector<std::pair<std::uint64_t, std::uint64_t>> reports;
    HttpRequest request = Get(server.Url("/big"));
    request.onProgress = [&](std::uint64_t received, std::uint64_t total) {
        EXPECT_TRUE(Engine::MainThreadQueue::Main().IsMainThread());
        reports.emplace_back(received, total);
    };
    const HttpResponse response = SendAndWait(client, request);
    EXPECT_EQ(response.body.size(), payload.size());
    // An ASSERT, because back() on an empty vector is undefined.
    ASSERT_FALSE(reports.empty());
    EXPECT_EQ(reports.back().first, payload.size());
    EXPECT_EQ(reports.back().second, payload.size());
    // The received count may repeat but must not go down. The last report has both numbers at 300
    // × 1024 = 307200.
    for (size_t i = 1; i < reports.size(); ++i) EXPECT_LE(reports[i - 1].first, reports[i].first);
}

TEST(HttpClient, ConcurrentRequestsAllAnswer) {
    TestServer server;
    server.Server().Get(R"(/n/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
        res.set_content(req.matches[1], "text/plain");
    });
    server.Start();

    HttpClient client;
    std::vector<std::string> bodies(6);
    int answered = 0;
    for (int i = 0; i < 6; ++i) {
        // i is copied so that each answer lands in its own slot, whatever order the answers come
        // in. answered can be a plain int because the callbacks run on the main thread, inside
        // PumpUntil.
        client.Send(Get(server.Url("/n/" + std::to_string(i))), [&, i](HttpResponse response) {
            bodies[i] = response.body;
            ++answered;
        });
    }
    ASSERT_TRUE(PumpUntil([&] { return answered == 6; }));
    for (int i = 0; i < 6; ++i) EXPECT_EQ(bodies[i], std::to_string(i));
}

TEST(HttpClient, DestroyedClientCallsNobodyBack) {
    TestSupport::Gate gate;
    TestServer server;
    server.Server().Get("/hold", [&](const httplib::Request&, httplib::Response& res) {
        gate.Wait();
        res.set_content("x", "text/plain");
    });
    server.Start();

    // Lives outside the block, so it is still valid after the client is gone.
    bool called = false;
    {
        // The inner block destroys the client before the gate opens, so no answer to the request
        // can have been sent by then.
        HttpClient client;
        client.Send(Get(server.Url("/hold")), [&](HttpResponse) { called = true; });
        ASSERT_TRUE(server.WaitForRequests(0));
    }
    gate.Open();
    // Runs whatever is still in the main queue, so a callback left there would set the flag before
    // it is checked.
    Engine::MainThreadQueue::Main().Drain();
    EXPECT_FALSE(called);
}
