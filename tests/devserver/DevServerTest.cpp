// The development backend in-process: sign-in, profile round trip, record checks, 412, files, failed writes.
#include "DevServer.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <nlohmann/json.hpp>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "model/conditions/Condition.h"
#include "model/content/ContentFiles.h"
#include "model/state/SaveFile.h"
#include "model/store/DataManager.h"
#include "platform/core/Clock.h"
#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/sdk/IdentityService.h"
#include "platform/sdk/IdentityToken.h"

namespace fs = std::filesystem;
using nlohmann::ordered_json;

namespace {

// Exercises the development backend over real HTTP on the loopback address, with the server living
// inside the test process. The fixture lays out content, a bundle and a file outside both in a
// temporary folder, and starts the server at the first request, so a test can still change the
// options before that. Dropping the server and asking for the client again acts as a restart on
// the same data folder. Version comparison, date shifting and season profiles are also tested by
// calling their functions directly.
fs::path NewTempFolder(const std::string& what) {
    // The clock's tick count in the name gives successive fixtures their own folders, so no test
    // sees data stored by another.
    const auto folder = fs::temp_directory_path() /
                        ("trendsetters-" + what + "-" +
                         std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
    fs::create_directories(folder);
    return folder;
}

void WriteFile(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    // Binary mode keeps the bytes as given, and the temporary stream closes at the end of the
    // statement, so the file is complete when the function returns.
    std::ofstream(file, std::ios::binary) << text;
}

// Signed with the local development key, which the server accepts; a token signed with another key
// is refused, as the forged sign-in test shows.
std::string IdentityToken(const std::string& userId) {
    return Engine::IdentityToken::Issue({userId, true, 1700000000},
                                        Engine::IdentityService::kLocalDevelopmentKey);
}

class DevServerTest : public ::testing::Test {
protected:
    // Only files and options are prepared here. No server exists yet, so tests may still replace
    // option fields in their first lines.
    DevServerTest() : root(NewTempFolder("devserver")) {
        WriteFile(root / "content" / "seasons.json", R"([{"id":1}])");
        WriteFile(root / "content" / "English.json", R"({"hello":"Hello"})");
        WriteFile(root / "secret.txt", "secret");
        // The length is given explicitly because the data holds a zero byte, at which a plain C
        // string would end. The bytes show whether a bundle is served unchanged.
        WriteFile(root / "bundles" / "android" / "0.1.0" / "base", std::string("\xEF\xBB\xBF\x00\x01", 5));
        options.contentDir = root / "content";
        options.dataDir = root / "data";
        options.bundlesDir = root / "bundles";
        options.port = 0;
        options.minClientVersion = "1.0";
        options.contentVersion = 4;
        options.abGroup = "Test Group:B";
    }
    ~DevServerTest() override {
        // Members are destroyed after this body, so the server is dropped by hand first; otherwise
        // it would still be running while its folder is deleted.
        server.reset();
        fs::remove_all(root);
    }

    // Starts the server on the first call, or on the first call after a reset, and connects a new
    // client to the port it got. Option changes made while a server is running reach neither it
    // nor the client.
    httplib::Client& Client() {
        if (!server) {
            server = std::make_unique<DevServer::Server>(options);
            const int port = server->Start();
            client = std::make_unique<httplib::Client>("127.0.0.1", port);
            client->set_keep_alive(false);
        }
        return *client;
    }
    // An empty access token leaves the Authorization header out altogether. The default version
    // 1.2.3 is above the fixture's minimum of 1.0, so ordinary requests pass the version check.
    httplib::Headers Headers(const std::string& access = "", const std::string& version = "1.2.3") {
        httplib::Headers headers{{"X-Client-Version", version}};
        if (!access.empty()) headers.emplace("Authorization", "Bearer " + access);
        return headers;
    }
    // Signs in and returns the answer.
    ordered_json SignIn(const std::string& userId) {
        const std::string body = ordered_json{{"token", IdentityToken(userId)}, {"ref_link", ""}}.dump();
        auto result = Client().Post("/api/v1/session/", Headers(), body, "application/json");
        EXPECT_TRUE(result);
        // ASSERT cannot be used in a function that returns a value, so a failed connection is
        // reported above and a null JSON value is returned instead of dereferencing an empty
        // result.
        if (!result) return {};
        EXPECT_EQ(result->status, 200) << result->body;
        return ordered_json::parse(result->body);
    }
    // The records are pasted in as raw text, which lets a test send values that are not a list or
    // not valid records.
    std::string LogBody(const std::string& records) { return R"({"records":)" + records + "}"; }

    Engine::LogCapture log;  // keeps the server's lines out of the test output
    fs::path root;
    DevServer::Options options;
    std::unique_ptr<DevServer::Server> server;
    std::unique_ptr<httplib::Client> client;
};

}  // namespace

TEST_F(DevServerTest, SignInAnswersAPlayerAndTheContentDescriptor) {
    const auto answer = SignIn("user-a");
    EXPECT_EQ(answer["id"], 1);
    EXPECT_EQ(answer["ab_group"], "Test Group:B");
    EXPECT_TRUE(answer["data"].is_null());
    ASSERT_EQ(answer["content"].size(), 1u);
    // Reading the server pointer is fine here because SignIn above has already started it.
    EXPECT_EQ(answer["content"][0]["url"], server->BaseUrl() + "/content/");
    EXPECT_EQ(answer["content"][0]["version"], 4);
    EXPECT_EQ(answer["content"][0]["min_client_version"], "1.0");
    EXPECT_EQ(answer["auth_token"].get<std::string>().size(), 64u);

    // Ids count up in the order in which new identities appear, and signing in again does not use
    // up a number.
    EXPECT_EQ(SignIn("user-b")["id"], 2);
    EXPECT_EQ(SignIn("user-a")["id"], 1) << "the same identity is the same player";
}

TEST_F(DevServerTest, ForgedOrMissingIdentityIsRefused) {
    // The payload is well formed and differs from an accepted one in its signing key, so the
    // refusal must come from the signature check.
    const std::string forged =
        ordered_json{{"token", Engine::IdentityToken::Issue({"user-a", true, 1}, "another-key")}}.dump();
    for (const std::string& body :
         {forged, std::string(R"({"token":""})"), std::string("{}"), std::string("[]")}) {
        SCOPED_TRACE(body);
        auto result = Client().Post("/api/v1/session/", Headers(), body, "application/json");
        ASSERT_TRUE(result);
        // Either status will do: the bodies range from a bad signature to JSON that is not an
        // object, and the test does not fix which one gets which answer.
        EXPECT_TRUE(result->status == 401 || result->status == 400) << result->status;
        EXPECT_TRUE(ordered_json::parse(result->body).contains("error"));
    }
}

TEST_F(DevServerTest, ProfileRoundTripsThroughSignIn) {
    const std::string access = SignIn("user-a")["auth_token"];
    const std::string profile = R"({"currentSeason":3,"martinis":"12","nickname":"Zoë","updateTime":"x"})";
    auto upload =
        Client().Post("/api/v1/profile/", Headers(access), R"({"data":)" + profile + "}", "application/json");
    ASSERT_TRUE(upload);
    EXPECT_EQ(upload->status, 200) << upload->body;

    const auto answer = SignIn("user-a");
    // Comparing the dumped text also catches changed types, such as "12" turning into a number,
    // and damage to the non-ASCII nickname.
    EXPECT_EQ(answer["data"].dump(), profile);
    // The profile can also be read with the access token in the query string; no Authorization
    // header is sent here.
    auto query = Client().Get("/api/v1/profile/?token=" + answer["auth_token"].get<std::string>(), Headers());
    ASSERT_TRUE(query);
    EXPECT_EQ(ordered_json::parse(query->body)["data"].dump(), profile);

    server.reset();  // a restart keeps players and sessions
    client.reset();
    std::ifstream stored(options.dataDir / "sessions.json");
    const std::string sessions((std::istreambuf_iterator<char>(stored)), std::istreambuf_iterator<char>());
    EXPECT_FALSE(sessions.empty());
    EXPECT_EQ(sessions.find(access), std::string::npos) << "access tokens are stored only as digests";
    // This is the token from the first sign-in. It must outlive both the second sign-in and the
    // restart, so the server has to recognise it from what it stored on disk.
    auto again =
        Client().Post("/api/v1/profile/", Headers(access), R"({"data":{"v":2}})", "application/json");
    ASSERT_TRUE(again);
    EXPECT_EQ(again->status, 200);
    // An upload replaces the whole profile and does not merge: none of the earlier keys are left.
    EXPECT_EQ(SignIn("user-a")["data"].dump(), R"({"v":2})");
}

TEST_F(DevServerTest, ProfileNeedsASessionAndAStateObject) {
    // The body is valid, so the 401 is down to the absent token. The loop below turns this round,
    // with a valid token and bad bodies, and expects 400.
    auto anonymous = Client().Post("/api/v1/profile/", Headers(), R"({"data":{}})", "application/json");
    ASSERT_TRUE(anonymous);
    EXPECT_EQ(anonymous->status, 401);
    const std::string access = SignIn("user-a")["auth_token"];
    for (const char* body : {"", "{}", R"({"data":3})", R"({"data":null})", "not json"}) {
        SCOPED_TRACE(body);
        auto result = Client().Post("/api/v1/profile/", Headers(access), body, "application/json");
        ASSERT_TRUE(result);
        EXPECT_EQ(result->status, 400);
    }
}

TEST_F(DevServerTest, FailedProfileWriteKeepsThePreviousProfile) {
    const std::string access = SignIn("user-a")["auth_token"];
    ASSERT_EQ(
        Client().Post("/api/v1/profile/", Headers(access), R"({"data":{"v":1}})", "application/json")->status,
        200);
    // The hook reaches the server's writes because both run in one process. It throws only for
    // files directly inside a "profiles" folder, so other atomic writes still go through.
    Engine::Files::SetWriteAtomicHookForTests([](const fs::path& file, const fs::path&) {
        if (file.parent_path().filename() == "profiles") throw std::runtime_error("disk full");
    });
    auto failed =
        Client().Post("/api/v1/profile/", Headers(access), R"({"data":{"v":2}})", "application/json");
    // Cleared before any assertion, since a failing ASSERT returns at once and would leave the
    // hook active for later tests.
    Engine::Files::SetWriteAtomicHookForTests({});
    ASSERT_TRUE(failed);
    EXPECT_EQ(failed->status, 500);
    EXPECT_EQ(SignIn("user-a")["data"].dump(), R"({"v":1})");
}

TEST_F(DevServerTest, MalformedLogRecordsAreRefusedWithAClearMessage) {
    const std::string good =
        R"({"resources":{"hard":1},"ts":1700000000,"name":"season_start","data":{"season_id":1}})";
    struct Case {
        std::string body;
        std::string error;
    };
    // Each body breaks one rule, and the expected text names the place. Positions count from zero:
    // a good record followed by 3 is reported as records[1].
    const Case cases[] = {
        {"[]", "the body must be a JSON object, not a list"},
        {"{}", "missing key \"records\""},
        {R"({"records":{}})", "\"records\" must be a list, not an object"},
        {R"({"records":[]})", "\"records\" is empty"},
        {LogBody("[" + good + ",3]"), "records[1] must be an object, not a number"},
        {LogBody(R"([{"resources":{},"name":"x","data":{}}])"), "records[0]: missing key \"ts\""},
        {LogBody(R"([{"resources":{},"ts":"1","name":"x","data":{}}])"),
         "records[0]: \"ts\" must be an integer"},
        {LogBody(R"([{"resources":{},"ts":1,"name":"","data":{}}])"),
         "records[0]: \"name\" must be a non-empty text"},
        {LogBody(R"([{"resources":[],"ts":1,"name":"x","data":{}}])"),
         "records[0]: \"resources\" must be an object"},
        {LogBody(R"([{"resources":{},"ts":1,"name":"x","data":null}])"),
         "records[0]: \"data\" must be an object"},
        {LogBody(R"([{"resources":{},"ts":1,"name":"x","data":{},"extra":1}])"),
         "records[0]: unknown key \"extra\""},
        {"{not json", "the body is not JSON"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        auto result = Client().Post("/api/v1/log/", Headers(), c.body, "application/json");
        ASSERT_TRUE(result);
        EXPECT_EQ(result->status, 400);
        EXPECT_EQ(ordered_json::parse(result->body)["error"], c.error);
    }
    // A refused request writes nothing at all. One case above held a valid record before the bad
    // one, and even that record must not reach the log.
    EXPECT_FALSE(fs::exists(options.dataDir / "log.jsonl"));

    const std::string access = SignIn("user-a")["auth_token"];
    auto accepted = Client().Post("/api/v1/log/", Headers(access), LogBody("[" + good + "," + good + "]"),
                                  "application/json");
    ASSERT_TRUE(accepted);
    EXPECT_EQ(accepted->status, 200) << accepted->body;
    std::ifstream lines(options.dataDir / "log.jsonl");
    std::string line;
    int count = 0;
    // The log holds one JSON object per line, pairing the player id with the record as it was
    // sent. The two copies of the same record give two lines, so duplicates are not merged.
    while (std::getline(lines, line)) {
        const auto entry = ordered_json::parse(line);
        EXPECT_EQ(entry["player"], 1);
        EXPECT_EQ(entry["record"].dump(), good);
        ++count;
    }
    EXPECT_EQ(count, 2);
}

TEST_F(DevServerTest, OldClientsAreAnswered412) {
    struct Case {
        std::string version;
        int status;
    };
    // Checked against a minimum of 1.0. "0.9.9" fails on its first part, "1" counts as 1.0, and
    // "1.10" passes because parts are compared as numbers. A blank version is treated as outdated.
    const Case cases[] = {{"0.9", 412}, {"0.9.9", 412}, {"", 412}, {"1", 200}, {"1.0.0", 200}, {"1.10", 200}};
    const std::string good = LogBody(R"([{"resources":{},"ts":1,"name":"x","data":{}}])");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.version);
        auto result = Client().Post("/api/v1/log/", Headers("", c.version), good, "application/json");
        ASSERT_TRUE(result);
        EXPECT_EQ(result->status, c.status);
    }
    // The identity token is valid, so the 412 can only come from the version, which outranks a
    // sign-in that would otherwise succeed.
    auto session = Client().Post("/api/v1/session/", Headers("", "0.5"),
                                 ordered_json{{"token", IdentityToken("u")}}.dump(), "application/json");
    ASSERT_TRUE(session);
    EXPECT_EQ(session->status, 412);
}

TEST(DevServerVersions, CompareDottedVersions) {
    struct Case {
        const char* a;
        const char* b;
        int order;
    };
    // Parts compare as numbers, so 10 beats 9 and 2 is below 10. A missing part counts as 0, which
    // makes 1.2 equal to 1.2.0, and "x" compares equal to 0 as well.
    const Case cases[] = {{"1.2.3", "1.2.3", 0}, {"1.2", "1.2.0", 0}, {"1.10.0", "1.9.9", 1},
                          {"0.9", "1.0", -1},    {"2", "10", -1},     {"1.x", "1.0", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " vs " + c.b);
        EXPECT_EQ(DevServer::CompareVersions(c.a, c.b), c.order);
        // Swapping the arguments must flip the sign, so each row also covers the opposite order.
        EXPECT_EQ(DevServer::CompareVersions(c.b, c.a), -c.order);
    }
}

TEST_F(DevServerTest, ServesContentAndBundlesButNothingOutsideThem) {
    struct Case {
        std::string path;
        int status;
        std::string body;
    };
    // The secret file does exist beside the content folder, so a name that escaped would be
    // answered with 200. %2F decodes to a slash, %c0%af is an overlong encoding of one, and the
    // 5000-letter name is longer than common file systems allow.
    const Case cases[] = {
        {"/content/seasons.json", 200, R"([{"id":1}])"},
        {"/content//English.json", 200, R"({"hello":"Hello"})"},  // the language file's url + "/" + name
        {"/content/missing.json", 404, ""},
        {"/content/..%2Fsecret.txt", 404, ""},
        {"/content/..%c0%afsecret.txt", 404, ""},  // not UTF-8: still a bad name
        {"/content/%ff%fe", 404, ""},
        {"/content/" + std::string(5000, 'a'), 404, ""},
        {"/bundles/android/%c0%ae%c0%ae/secret.txt", 404, ""},
        {"/content/.hidden", 404, ""},
        {"/content/sub/seasons.json", 404, ""},
        {"/bundles/android/0.1.0/base", 200, std::string("\xEF\xBB\xBF\x00\x01", 5)},
        {"/bundles/android/../../secret.txt", 404, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        auto result = Client().Get(c.path);
        ASSERT_TRUE(result);
        EXPECT_EQ(result->status, c.status);
        // The body is compared for served files only; the empty text in the 404 rows is a
        // placeholder and is not checked.
        if (c.status == 200) {
            EXPECT_EQ(result->body, c.body);
        }
        // httplib can report an exception that escaped a handler in this header. Its absence shows
        // that odd names are answered as ordinary misses.
        EXPECT_FALSE(result->has_header("EXCEPTION_WHAT")) << result->get_header_value("EXCEPTION_WHAT");
    }
}

TEST_F(DevServerTest, BodiesNestedTooDeepAreRefusedAndTheServerLives) {
    const std::string access = SignIn("user-a")["auth_token"];
    // 100,000 lists inside one another, far beyond the limit of 256 that the error message names.
    // The brackets are balanced, so depth is the one thing wrong with the body.
    const std::string deep = std::string(100'000, '[') + std::string(100'000, ']');
    struct Case {
        const char* path;
        std::string body;
        std::string pointer;
    };
    const Case cases[] = {
        {"/api/v1/profile/", R"({"data":{"a":)" + deep + "}}", "body:/data/a/0/0/"},
        {"/api/v1/log/", R"({"records":)" + deep + "}", "body:/records/0/0/"},
        {"/api/v1/session/", R"({"token":)" + deep + "}", "body:/token/0/0/"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        auto result = Client().Post(c.path, Headers(access), c.body, "application/json");
        ASSERT_TRUE(result);
        EXPECT_EQ(result->status, 400);
        const std::string error = ordered_json::parse(result->body)["error"];
        // The message begins with the path to the value that is too deep. Every nested list adds
        // another "/0", so the failure output is cut to 80 characters.
        EXPECT_TRUE(error.starts_with(c.pointer)) << error.substr(0, 80);
        EXPECT_TRUE(error.ends_with(": nested deeper than 256 levels"));
    }
    // A further sign-in proves that the server is still answering and still knows the player.
    EXPECT_EQ(SignIn("user-a")["id"], 1);
}

TEST(DevServerShift, EventDatesMoveIntoThePastAndTheCopyIsNewer) {
    Engine::ScopedClock clock;
    nlohmann::ordered_json state = nlohmann::ordered_json::parse(R"({
        "currentSeason": 2,
        "updateTime": "2026-12-29T10:00:00.0000000Z",
        "eventState": {"EventId": 7, "SeasonStartDate": "2026-12-29T10:00:00.0000000Z",
                       "RatingState": {"StartedTime": "2026-12-29T10:00:00.0000000Z", "FinishedTime": "bad",
                                       "Bots": [{"Id": 1, "LastIncreaseSpeedTime": "2026-12-29T10:00:00.0000000Z"}]}},
        "endedEventStates": [{"EventId": 5, "EndTime": "2026-12-29T12:00:00.0000000Z"}]
    })");
    // The shift is in seconds: 3600 moves 10:00 to 09:00 and 12:00 to 11:00. Dates are reached
    // inside nested objects and lists, while text that is not a date, such as "bad", stays as it
    // is.
    const auto shifted = DevServer::ShiftEventDates(state, 3600);
    EXPECT_EQ(shifted["eventState"]["SeasonStartDate"], "2026-12-29T09:00:00.0000000Z");
    EXPECT_EQ(shifted["eventState"]["RatingState"]["StartedTime"], "2026-12-29T09:00:00.0000000Z");
    EXPECT_EQ(shifted["eventState"]["RatingState"]["FinishedTime"], "bad");
    EXPECT_EQ(shifted["eventState"]["RatingState"]["Bots"][0]["LastIncreaseSpeedTime"], "2026-12-29T09:00:00.0000000Z");
    EXPECT_EQ(shifted["endedEventStates"][0]["EndTime"], "2026-12-29T11:00:00.0000000Z");
    EXPECT_EQ(shifted["currentSeason"], 2);
    EXPECT_NE(shifted["updateTime"], state["updateTime"]);
}

TEST_F(DevServerTest, StartSeasonPlacesOnlyNewPlayersAtThatSeason) {
    // Both options must be set before SignIn, which starts the server. The project's own content
    // is needed because the fixture's single bare season could not supply season 2.
    options.contentDir = fs::path(TRENDSETTERS_SOURCE_DIR) / "content";
    options.startSeason = 2;
    const auto answer = SignIn("user-a");
    ASSERT_TRUE(answer["data"].is_object());
    const auto parsed = Data::SaveFile::Parse(answer["data"].dump());
    ASSERT_TRUE(parsed) << parsed.error;
    const Data::GameState& state = *parsed.state;
    EXPECT_EQ(state.currentSeason, 2u);
    EXPECT_FALSE(state.MessengerState) << "without a chat state the game starts the season afresh";
    EXPECT_FALSE(state.isStoreLocked || state.isChatLocked || state.isTrendsListLocked ||
                 state.isGirlsListLocked || state.isAlbumsLocked);
    EXPECT_FALSE(state.eventState);

    // The player it was made for meets the first sample event at the game's first tick.
    Data::DataManager content(Data::LoadContentFolder(options.contentDir).files);
    ASSERT_FALSE(content.Events().empty());
    // Evaluates the start conditions against the generated profile, so a change in content or in
    // profile creation that would hold the event back fails here with the condition's id.
    for (const int id : content.Events().front().ConditionsToStart) {
        const auto* condition = content.Condition(id);
        ASSERT_NE(condition, nullptr) << id;
        EXPECT_TRUE(condition->IsFulfilled(state, content, false)) << "start condition " << id;
    }

    // A player with a stored profile gets that profile, not a new one.
    const std::string access = answer["auth_token"];
    auto upload = Client().Post("/api/v1/profile/", Headers(access), R"({"data":{"currentSeason":3}})",
                                "application/json");
    ASSERT_TRUE(upload);
    EXPECT_EQ(SignIn("user-a")["data"].dump(), R"({"currentSeason":3})");
}

TEST(DevServerStartSeason, OnlyPlayableSeasonsOfLoadableContentAreAccepted) {
    const fs::path content = fs::path(TRENDSETTERS_SOURCE_DIR) / "content";
    const size_t seasons = Data::LoadContentFolder(content).files.seasons.size();
    ASSERT_GE(seasons, 3u);
    // The last season in the list is not playable, so the highest accepted number is one below the
    // count. With three seasons, 2 is accepted while 0, -1 and 3 are refused with "playable
    // seasons 1 to 2".
    EXPECT_EQ(DevServer::ProfileAtSeason(content, static_cast<int>(seasons) - 1)["currentSeason"], seasons - 1);
    for (const int season : {0, -1, static_cast<int>(seasons)}) {
        SCOPED_TRACE(season);
        try {
            (void)DevServer::ProfileAtSeason(content, season);
            // Reached only when no exception was thrown, which would mean that an unplayable
            // season was accepted.
            ADD_FAILURE() << "accepted";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find("playable seasons 1 to " + std::to_string(seasons - 1)),
                      std::string::npos)
                << e.what();
        }
    }
    const fs::path broken = NewTempFolder("startseason");
    WriteFile(broken / "seasons.json", "[]");
    DevServer::Options options;
    options.contentDir = broken;
    options.dataDir = broken / "data";
    options.startSeason = 2;
    // The exception has to come from the constructor, since Start is not called: an empty season
    // list cannot provide season 2.
    EXPECT_THROW(DevServer::Server server(options), std::runtime_error) << "a server that cannot make it refuses to start";
    fs::remove_all(broken);
}
