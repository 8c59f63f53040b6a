// What goes over the wire: headers and bodies of sign-in, profile and log posts, masked traffic log lines,
// and the content download beside the queue.
#include <gtest/gtest.h>

#include "backend/BackendFixture.h"
#include "backend/Epoch.h"
#include "backend/TrafficLog.h"

using TestSupport::BackendFixture;
using TestSupport::SampleResources;
using TestSupport::TestServer;

using NetworkAPITransport = BackendFixture;

namespace {

// httplib trims the blank after "Bearer" when it parses the header.
bool IsBearerWithoutToken(const std::string& value) {
    // Both spellings pass, so the check holds whether or not the parser has dropped the trailing
    // blank.
    return value == "Bearer " || value == "Bearer";
}

}  // namespace

// Each of the three calls is awaited before the next one starts, which fixes the order of
// arrivals: index 0 is the log post without a token, 1 the sign-in, 2 the log post that carries
// the token.
TEST_F(NetworkAPITransport, SignInBodyAndHeadersThenTheTokenOnLaterRequests) {
    auto early = Api().LogSeasonStart(1, SampleResources());
    ASSERT_TRUE(FrameUntil([&] { return !early.IsPending(); }));

    auto auth = Api().Auth("identity-token", "utm_campaign=google-play&utm_medium=organic", "adv-42",
                           "Desktop", SampleResources());
    ASSERT_TRUE(FrameUntil([&] { return !auth.IsPending(); }));
    ASSERT_TRUE(auth.IsResolved());
    EXPECT_EQ(auth.Value().token, "access-1");
    EXPECT_TRUE(Api().IsAccessToken());

    auto late = Api().LogSeasonStart(2, SampleResources());
    ASSERT_TRUE(FrameUntil([&] { return !late.IsPending(); }));

    const auto arrivals = Arrivals();
    ASSERT_EQ(arrivals.size(), 3u);
    const auto& before = arrivals[0];
    EXPECT_EQ(before.method, "POST");
    EXPECT_EQ(before.path, "/api/v1/log/");
    EXPECT_TRUE(IsBearerWithoutToken(before.Header("Authorization"))) << before.Header("Authorization");
    EXPECT_FALSE(before.HasHeader("Token"));
    // The number in this header is 1 here and 3 on the third arrival, so the sign-in between them
    // uses up a number too.
    EXPECT_EQ(before.Header("request"), "1");
    EXPECT_EQ(before.Header("X-Client-Version"), "1.2.3");
    EXPECT_EQ(before.Header("Content-Type"), "application/json");

    const auto& session = arrivals[1];
    EXPECT_EQ(session.path, "/api/v1/session/");
    EXPECT_FALSE(session.HasHeader("Authorization"));
    // Compared as text, not as parsed JSON, so the order of the keys and the missing blanks count
    // as well. The resources appear exactly as dump() writes them, which is why the expected text
    // splices in the same dump.
    EXPECT_EQ(session.body,
              R"({"token":"identity-token","ref_link":"utm_campaign=google-play&utm_medium=organic",)"
              R"("adv_id":"adv-42","client_version":"1.2.3","device":"Desktop","resources":)" +
                  SampleResources().dump() + "}");

    const auto& after = arrivals[2];
    EXPECT_EQ(after.Header("Authorization"), "Bearer access-1");
    EXPECT_EQ(after.Header("Token"), "access-1");
    EXPECT_EQ(after.Header("request"), "3");
    EXPECT_TRUE(log.Has(Engine::LogLevel::Info, "Success Auth"));
    EXPECT_TRUE(log.Has(Engine::LogLevel::Info, "Authorization complete: Network::Response"));
}

TEST_F(NetworkAPITransport, TrafficLogMasksIdentityAndAccessTokens) {
    // Replaces the session answer with a token that occurs nowhere else, so a search through the
    // log can't match by accident.
    SetHandler("session", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(R"({"id":7,"auth_token":"access-secret","ab_group":"a"})", "application/json");
    });
    auto auth = Api().Auth("identity-secret", "", "", "Desktop", nlohmann::ordered_json::object());
    ASSERT_TRUE(FrameUntil([&] { return !auth.IsPending(); }));

    // The whole line is compared: the token becomes three stars, while the empty ref_link and
    // adv_id, the client version and the device stay readable.
    EXPECT_TRUE(
        log.Has(Engine::LogLevel::Info,
                R"(>>> post session/ {"token":"***","ref_link":"","adv_id":"","client_version":"1.2.3",)"
                R"("device":"Desktop","resources":{}})"));
    EXPECT_TRUE(
        log.Has(Engine::LogLevel::Info, R"(<<< session/ {"id":7,"auth_token":"***","ab_group":"a"})"));
    // Goes through all captured lines and not just the two traffic lines, so a secret that slips
    // into some other message fails the test as well.
    for (const auto& line : log.Snapshot()) {
        EXPECT_EQ(line.text.find("identity-secret"), std::string::npos) << line.text;
        EXPECT_EQ(line.text.find("access-secret"), std::string::npos) << line.text;
    }
}

TEST_F(NetworkAPITransport, SignInWithoutAnIdentityTokenIsRefused) {
    // The refusal comes from within the call: the promise is already rejected before a frame has
    // run.
    auto auth = Api().Auth("", "", "", "Desktop", nlohmann::ordered_json::object());
    EXPECT_TRUE(auth.IsRejected());
    EXPECT_TRUE(log.Has(Engine::LogLevel::Error, "Auth exception no identity token"));
    // Gives a request that was queued in spite of the refusal time to reach the server; without
    // these frames the count of zero would prove nothing.
    TestSupport::FramesWithPauses(scheduler, 5);
    EXPECT_EQ(ArrivalCount(), 0u);
}

TEST_F(NetworkAPITransport, ProfileUploadAndProfileQuery) {
    auto auth = Api().Auth("id", "", "", "Desktop", nlohmann::ordered_json::object());
    ASSERT_TRUE(FrameUntil([&] { return !auth.IsPending(); }));
    const std::string profile = R"({"currentSeason":2,"nickname":"Zoë"})";
    // Upload and query are started back to back with no frame between them. Waiting for the query
    // is enough, because the upload goes out ahead of it, as the arrival indexes below confirm.
    auto upload = Api().UpdateProfile(profile);
    auto query = Api().GetProfile();
    ASSERT_TRUE(FrameUntil([&] { return !query.IsPending(); }));

    const auto arrivals = Arrivals();
    ASSERT_EQ(arrivals.size(), 3u);
    EXPECT_EQ(arrivals[1].method, "POST");
    EXPECT_EQ(arrivals[1].path, "/api/v1/profile/");
    // The profile text is wrapped, not rewritten: between {"data": and the closing brace stand the
    // caller's own bytes, including the non-ASCII letter in the nickname.
    EXPECT_EQ(arrivals[1].body, R"({"data":)" + profile + "}");
    EXPECT_EQ(arrivals[1].Header("Authorization"), "Bearer access-1");
    EXPECT_EQ(arrivals[2].method, "GET");
    // Looks at the target instead of the path because in httplib the target still has the query
    // string, where a token in the address would show up.
    EXPECT_EQ(arrivals[2].target, "/api/v1/profile/") << "no token in the address";
    EXPECT_EQ(arrivals[2].Header("Token"), "access-1");
    EXPECT_TRUE(log.Has(Engine::LogLevel::Info, "Save profile complete: Network::Response"));
    EXPECT_TRUE(log.Has(Engine::LogLevel::Info, ">>> get profile/"));
}

TEST_F(NetworkAPITransport, AProfileThatIsNotJsonIsRefusedNotSent) {
    // The text breaks off after the colon, so it is not valid JSON. Since the upload splices the
    // profile in as it stands, sending this would make the whole body invalid; the call rejects at
    // once instead.
    auto upload = Api().UpdateProfile(R"({"currentSeason":)");
    EXPECT_TRUE(upload.IsRejected());
    EXPECT_TRUE(log.Has(Engine::LogLevel::Error, "Profile upload refused: the profile is not JSON"));
    TestSupport::FramesWithPauses(scheduler, 5);
    EXPECT_EQ(ArrivalCount(), 0u);
}

TEST_F(NetworkAPITransport, ContentDownloadAnswersBesideTheQueue) {
    // A server apart from the fixture's backend, so the downloads go to a different address than
    // the queued calls.
    TestServer content;
    content.Server().Get("/content/seasons.json", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(R"([{"id":1}])", "application/json");
    });
    content.Server().Get("/content/slow.json", [&](const httplib::Request&, httplib::Response& res) {
        // Blocks the server's handler until the test opens the gate, which keeps this download
        // unfinished for as long as the test needs it.
        gate.Wait();
        res.set_content("[]", "application/json");
    });
    content.Start();

    auto slow = Api().GetContent(content.Url("/content/slow.json"));
    auto record = Api().LogSeasonStart(1, SampleResources());
    // The log post is started after the slow download and still finishes first. If downloads took
    // a place in the queue, this wait would run out, because the gate is still closed.
    ASSERT_TRUE(FrameUntil([&] { return !record.IsPending(); }));
    EXPECT_TRUE(slow.IsPending()) << "the download held back nothing and nothing held it back";
    gate.Open();

    auto seasons = Api().GetContent(content.Url("/content/seasons.json"));
    // No handler exists for this path, so httplib answers 404. The next two fail in other ways:
    // one port has nobody listening, and the last address is not HTTP at all.
    auto missing = Api().GetContent(content.Url("/content/missing.json"));
    auto unreachable =
        Api().GetContent("http://127.0.0.1:" + std::to_string(TestSupport::ClosedPort()) + "/x.json");
    auto notHttp = Api().GetContent("file:///etc/passwd");
    ASSERT_TRUE(FrameUntil([&] {
        return !slow.IsPending() && !seasons.IsPending() && !missing.IsPending() &&
               !unreachable.IsPending() && !notHttp.IsPending();
    }));
    EXPECT_EQ(seasons.Value().rawJson, R"([{"id":1}])");
    // The list holds pointers so that the loop looks at the promises themselves.
    for (const auto* failed : {&missing, &unreachable, &notHttp}) {
        EXPECT_TRUE(failed->IsRejected()) << "a failed download is not an empty file";
    }
    EXPECT_TRUE(log.Has(Engine::LogLevel::Info, ">>> get " + content.Url("/content/seasons.json")));
    EXPECT_EQ(Api().QueueLength(), 0u);
}

TEST_F(NetworkAPITransport, AccessTokenGoesOnlyToTheBackendsOwnOrigin) {
    auto auth = Api().Auth("id", "", "", "Desktop", nlohmann::ordered_json::object());
    ASSERT_TRUE(FrameUntil([&] { return !auth.IsPending(); }));
    TestServer foreign;
    // Sends the received Token header back as the body, so the download's own result shows what
    // went out. httplib returns an empty string for a header that is absent, which leaves just
    // "token=".
    foreign.Server().Get("/c.json", [](const httplib::Request& req, httplib::Response& res) {
        res.set_content("token=" + req.get_header_value("Token"), "text/plain");
    });
    foreign.Start();
    SetHandler("content", [](const httplib::Request& req, httplib::Response& res) {
        res.set_content("token=" + req.get_header_value("Token"), "text/plain");
    });

    // This address lies on the backend's server but outside /api/v1/, so it is the origin and not
    // the API path that decides whether the token goes along.
    auto own = Api().GetContent(server.Url("/content/c.json"));
    auto other = Api().GetContent(foreign.Url("/c.json"));
    ASSERT_TRUE(FrameUntil([&] { return !own.IsPending() && !other.IsPending(); }));
    EXPECT_EQ(own.Value().rawJson, "token=access-1");
    EXPECT_EQ(other.Value().rawJson, "token=");
}

TEST(TrafficLog, MasksStringValuesOfTheNamedKeysOnly) {
    struct Case {
        // The input as it would be logged. The expected text beside it is complete, so blanks, key
        // order and neighbouring values are checked along with the mask.
        const char* text;
        const char* masked;
    };
    const Case cases[] = {
        {R"({"token":"abc","x":1})", R"({"token":"***","x":1})"},
        {R"({ "token" : "a\"b" , "auth_token":"c"})", R"({ "token" : "***" , "auth_token":"***"})"},
        {R"({"data":{"auth_token":"deep"}})", R"({"data":{"auth_token":"***"}})"},
        {R"({"token":null,"tokens":"keep","value":"token"})",
         R"({"token":null,"tokens":"keep","value":"token"})"},
        {R"(["token","x"])", R"(["token","x"])"},
        {"not json \"token\":\"abc", "not json \"token\":\"***\""},
        // The name as the parser reads it, and values of every kind.
        {R"({"auth\u005ftoken":"s","a\u0075th_token":"t"})",
         R"({"auth\u005ftoken":"***","a\u0075th_token":"***"})"},
        {R"({"auth_token":12345,"x":1})", R"({"auth_token":"***","x":1})"},
        {R"({"auth_token": true})", R"({"auth_token": "***"})"},
        {R"({"auth_token":{"a":"s","b":[1,{"c":"]}"}]},"x":1})", R"({"auth_token":"***","x":1})"},
        {R"({"auth_token":[[["s"]]],"token":-1.5e3})", R"({"auth_token":"***","token":"***"})"},
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Network::MaskCredentials(c.text), c.masked);
    }
}

TEST(TrafficLog, CutsLongBodiesAndMasksWhatIsLeft) {
    EXPECT_EQ(Network::LoggedBody(R"({"token":"s"})"), R"({"token":"***"})");
    // The opening text has 14 characters, so 14 + 100,000 gives the 100014 in the expected line.
    // The brackets are never closed, yet they count as one value and shrink to a single mask; the
    // note at the end still tells the size of the full body.
    const std::string big = R"({"auth_token":)" + std::string(100'000, '[');
    EXPECT_EQ(Network::LoggedBody(big), R"({"auth_token":"***"... (100014 bytes))");
    // 9 characters before the filler, 52,428,800 of filler and 2 after it make 52,428,811 bytes.
    const std::string answer = R"({"data":")" + std::string(50 * 1024 * 1024, 'x') + "\"}";
    const std::string logged = Network::LoggedBody(answer);
    // Nothing in this body needs masking, so exactly kMaxLoggedBodyBytes of it remain in front of
    // the size note. The cut falls inside the string, and no closing quote is added.
    EXPECT_EQ(logged.size(), Network::kMaxLoggedBodyBytes + std::string("... (52428811 bytes)").size());
    EXPECT_TRUE(logged.ends_with("xxx... (52428811 bytes)"));
}

TEST(Response, AnAccessTokenThatIsNotAStringIsAnError) {
    // A null token counts as no token and gives an empty string; the other types below are errors.
    EXPECT_EQ(Network::Response::Deserialize(R"({"auth_token":null})").token, "");
    // 100,000 open arrays under the token's key. The nesting limit has to stop the parser long
    // before the end, and the error then names the depth, not the wrong type or the missing
    // brackets.
    const std::string deep = R"({"auth_token":)" + std::string(100'000, '[');
    for (const char* bad : {R"({"auth_token":12})", R"({"auth_token":{"a":"b"}})", R"({"auth_token":["t"]})",
                            R"({"auth_token":true})"}) {
        SCOPED_TRACE(bad);
        // Written out instead of EXPECT_THROW because the message matters too: endpoint, then a
        // colon, the JSON pointer of the bad value and the reason.
        try {
            Network::Response::Deserialize(bad, "session/");
            ADD_FAILURE() << "no throw";
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), "session/:/auth_token: the access token is not a string");
        }
    }
    try {
        Network::Response::Deserialize(deep, "session/");
        ADD_FAILURE() << "no throw";
    } catch (const std::runtime_error& e) {
        const std::string message = e.what();
        // Every level of array adds "/0" to the pointer, so the message is long; the failure text
        // shows its first 60 characters.
        EXPECT_TRUE(message.starts_with("session/:/auth_token/0/0/")) << message.substr(0, 60);
        EXPECT_TRUE(message.ends_with(": nested deeper than 256 levels"));
    }
}

TEST(Response, DeserializeNeedsAJsonObject) {
    const auto response = Network::Response::Deserialize(R"({"auth_token":"t","id":1})");
    EXPECT_EQ(response.token, "t");
    EXPECT_EQ(response.rawJson, R"({"auth_token":"t","id":1})");
    // An object without the key is fine and gives an empty token. The list below mixes broken JSON
    // with valid JSON whose top level is not an object, and both kinds throw.
    EXPECT_EQ(Network::Response::Deserialize("{}").token, "");
    for (const char* bad : {"", "[]", "\"x\"", "12", "{", "null"}) {
        SCOPED_TRACE(bad);
        // nlohmann's own exceptions derive from std::exception and not from std::runtime_error, so
        // one that escaped unconverted would fail here.
        EXPECT_THROW(Network::Response::Deserialize(bad), std::runtime_error);
    }
}

TEST(Epoch, Uses64BitsPast2038) {
    Engine::ScopedClock clock;
    // A signed 32-bit count of seconds ends at 2147483647, in January 2038; the value expected for
    // 2040 is above that.
    clock->Set(std::chrono::sys_days(std::chrono::year(2040) / 1 / 1));
    EXPECT_EQ(Network::Epoch::Current(), 2208988800LL);
    // 1999 ms past midnight count as one second, 1704067200 + 1: the fraction is dropped, not
    // rounded.
    clock->Set(std::chrono::sys_days(std::chrono::year(2024) / 1 / 1) + std::chrono::milliseconds(1999));
    EXPECT_EQ(Network::Epoch::Current(), 1704067201LL);
}

TEST_F(NetworkAPITransport, BackendCallsDoNotFollowRedirectsAndRetryThem) {
    TestServer elsewhere;
    // Answers any path with a valid success, so a client that followed the redirect would settle
    // at once and be caught by the request count. GET is covered as well because a client may turn
    // a POST into a GET on a 302.
    elsewhere.Server().Post(R"(/.*)", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(R"({"auth_token":"stolen"})", "application/json");
    });
    elsewhere.Server().Get(R"(/.*)", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(R"({"status":"ok"})", "application/json");
    });
    elsewhere.Start();
    struct Case {
        const char* endpoint;
        int status;
    };
    for (const Case c : {Case{"session", 307}, Case{"log", 302}, Case{"profile", 308}}) {
        SCOPED_TRACE(c.endpoint);
        // Atomic because the handler counts on a server thread while the test reads the value from
        // its own.
        std::atomic<int> tries = 0;
        SetHandler(c.endpoint, [&, c](const httplib::Request&, httplib::Response& res) {
            // The first try is sent elsewhere, the second gets a normal answer, so the call can
            // succeed only through a retry at the original address.
            if (++tries == 1) return res.set_redirect(elsewhere.Url("/api/v1/session/"), c.status);
            res.set_content(R"({"id":7,"auth_token":"access-1"})", "application/json");
        });
        const std::string endpoint = c.endpoint;
        auto answer = endpoint == "session"
                          ? Api().Auth("identity-secret", "", "", "Desktop", nlohmann::ordered_json::object())
                      : endpoint == "log" ? Api().LogSeasonStart(1, SampleResources())
                                          : Api().UpdateProfile(R"({"hardCurrency":"1"})");
        // Waits for the log line and not for the promise, which has to stay pending after the
        // failed try.
        ASSERT_TRUE(FrameUntilLogged("Redirect " + std::to_string(c.status) + " not followed"));
        EXPECT_TRUE(answer.IsPending()) << "a redirect is a failed try, not a success";
        // The retry is due by the test clock, so it has to be moved on before the second wait.
        clock->Advance(1);
        ASSERT_TRUE(FrameUntil([&] { return !answer.IsPending(); }));
        EXPECT_TRUE(answer.IsResolved());
        EXPECT_EQ(tries.load(), 2);
    }
    EXPECT_EQ(elsewhere.RequestCount(), 0u);
}

TEST_F(NetworkAPITransport, AnswersPastTheCapFailTheTry) {
    std::atomic<int> tries = 0;
    SetHandler("log", [&](const httplib::Request&, httplib::Response& res) {
        const bool huge = ++tries == 1;
        // The first answer is well-formed JSON of a little over 17 MiB, past the 16777216 bytes
        // (16 MiB) named in the log line. Its size is thus the sole reason for the failure; the
        // second try gets a small answer.
        res.set_content(
            huge ? R"({"x":")" + std::string(17 * 1024 * 1024, 'x') + "\"}" : R"({"status":"ok"})",
            "application/json");
    });
    auto answer = Api().LogSeasonStart(1, SampleResources());
    ASSERT_TRUE(FrameUntilLogged("The answer is larger than 16777216 bytes log/"));
    clock->Advance(1);
    ASSERT_TRUE(FrameUntil([&] { return !answer.IsPending(); }));
    EXPECT_TRUE(answer.IsResolved());
    // The oversized body must not reach the log in full either: no line may be 8 KiB or longer.
    for (const auto& line : log.Snapshot()) EXPECT_LT(line.text.size(), 8u * 1024) << line.text.substr(0, 80);
}
