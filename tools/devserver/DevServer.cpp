// The development backend over cpp-httplib; OpenSSL and httplib stay inside this file.
#include "DevServer.h"

#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <sys/socket.h>

#include <nlohmann/json.hpp>

#include <atomic>
#include <charconv>
#include <fstream>
#include <iostream>
#include <map>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

#include "model/DateTime.h"
#include "model/content/ContentFiles.h"
#include "model/state/SaveFile.h"
#include "platform/core/Clock.h"
#include "platform/core/Files.h"
#include "platform/core/JsonDepth.h"
#include "platform/core/Log.h"
#include "platform/sdk/IdentityService.h"
#include "platform/sdk/IdentityToken.h"

namespace DevServer {

namespace {

using Json = nlohmann::json;
using OrderedJson = nlohmann::ordered_json;

// Runs a local HTTP server that signs players in, keeps their profiles and log records as files,
// and serves content and bundles. A request passes the pre-routing hook, which may answer with an
// injected failure, and then a guarded handler of Impl. Sign-in hands out an access token, by
// whose digest later calls find the player. Handlers run on several httplib threads and share the
// players, the sessions and the data folder under one mutex. Start serves from its own thread, Run
// from the caller's, and Stop ends either. The functions at the end build or edit player states.
constexpr int kListenBacklog = 128;  // httplib listens with 5; bursts of uploads need more
// 8 MiB. httplib answers a larger body with 413 by itself, before a handler sees it.
constexpr size_t kMaxBodyBytes = 8 * 1024 * 1024;

void Answer(httplib::Response& res, int status, const OrderedJson& body) {
    res.status = status;
    // A message may quote request bytes that are not UTF-8: replaced, never an exception.
    res.set_content(body.dump(-1, ' ', false, OrderedJson::error_handler_t::replace), "application/json");
}

// Parses outside JSON (a request body, a stored file): discarded when it is not JSON or nests too deep.
template <class J>
J ParseOutside(std::string_view text) {
    // The depth is checked on the text, before a tree is built from it. Bad input never throws
    // here, so callers have to test the result with is_object or is_discarded.
    if (Engine::CheckJsonDepth(text)) return J(J::value_t::discarded);
    return J::parse(text, nullptr, false);
}

void Refuse(httplib::Response& res, int status, const std::string& message) {
    Answer(res, status, OrderedJson{{"error", message}});
}

// The stored form of an access token: its SHA-256, so the sessions file holds no usable credential.
std::string TokenDigest(std::string_view token) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    // The same token gives the same digest, which is what lets SessionPlayer find a session
    // without the token being stored. SHA-256 fills 32 bytes, so the text has 64 characters; the
    // byte 0x3C becomes "3c".
    if (EVP_Digest(token.data(), token.size(), digest, &length, EVP_sha256(), nullptr) != 1)
        throw std::runtime_error("SHA-256 digest failed");
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    for (unsigned int i = 0; i < length; ++i) {
        text.push_back(kDigits[digest[i] >> 4]);
        text.push_back(kDigits[digest[i] & 0x0F]);
    }
    return text;
}

std::string RandomToken() {
    unsigned char bytes[32];
    // The buffer is used only after RAND_bytes reports success; otherwise the sign-in fails
    // instead of handing out uninitialised bytes. The 32 bytes make a token of 64 hex digits.
    if (RAND_bytes(bytes, sizeof(bytes)) != 1)
        throw std::runtime_error("no random bytes for an access token");
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string token;
    for (unsigned char b : bytes) {
        token.push_back(kDigits[b >> 4]);
        token.push_back(kDigits[b & 0x0F]);
    }
    return token;
}

// A file or folder name that cannot leave the folder it is looked up in.
bool IsPlainName(std::string_view name) {
    // The leading dot rules out "." and ".." as well as hidden files; slashes and backslashes fail
    // the character test below.
    if (name.empty() || name.size() > 128 || name.front() == '.') return false;
    for (const char c : name) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                        c == '_' || c == '-' || c == '.';
        if (!ok) return false;
    }
    return true;
}

// `relative` as a path under `root`, when every segment is a plain name ("a//b" is "a/b").
std::optional<std::filesystem::path> SafePath(const std::filesystem::path& root, std::string_view relative,
                                              int maxSegments) {
    std::filesystem::path path = root;
    int segments = 0;
    size_t start = 0;
    // Without a further slash, end is the size of the text and start becomes size + 1, which ends
    // the loop. An empty text passes once with an empty segment and is refused by the count at the
    // end.
    while (start <= relative.size()) {
        const size_t end = std::min(relative.find('/', start), relative.size());
        const std::string_view segment = relative.substr(start, end - start);
        if (!segment.empty()) {
            // The count goes up only for non-empty segments. With maxSegments 1, "a.json" and
            // "/a.json" pass, while "x/a.json" is refused.
            if (!IsPlainName(segment) || ++segments > maxSegments) return std::nullopt;
            path /= std::string(segment);
        }
        start = end + 1;
    }
    if (segments == 0) return std::nullopt;
    return path;
}

std::string ContentType(const std::filesystem::path& file) {
    return file.extension() == ".json" ? "application/json" : "application/octet-stream";
}

// The access token of a request: "Authorization: Bearer <t>", else "Token: <t>", else the "token" query
// value.
std::string AccessTokenOf(const httplib::Request& req) {
    const std::string authorization = req.get_header_value("Authorization");
    constexpr std::string_view kBearer = "Bearer ";
    // Strictly longer than the prefix, so a header with nothing after "Bearer " falls through to
    // the other sources instead of giving an empty token.
    if (authorization.size() > kBearer.size() && authorization.compare(0, kBearer.size(), kBearer) == 0) {
        return authorization.substr(kBearer.size());
    }
    if (req.has_header("Token")) return req.get_header_value("Token");
    return req.get_param_value("token");
}

// Names the kind of a value for the messages of CheckLogBody. The default is meant for the integer
// and floating kinds, but a discarded value would land there too, so callers must sort that out
// first.
std::string Describe(const OrderedJson& value) {
    switch (value.type()) {
        case OrderedJson::value_t::object:
            return "an object";
        case OrderedJson::value_t::array:
            return "a list";
        case OrderedJson::value_t::string:
            return "a text";
        case OrderedJson::value_t::boolean:
            return "a boolean";
        case OrderedJson::value_t::null:
            return "null";
        default:
            return "a number";
    }
}

}  // namespace

// Gives -1, 0 or 1 by comparing the dotted parts as numbers from the left: "1.10" is newer than
// "1.9", where a comparison of the texts would say the opposite. Missing parts count as 0, so
// "1.2" equals "1.2.0".
int CompareVersions(std::string_view a, std::string_view b) {
    auto parts = [](std::string_view text) {
        std::vector<long> numbers;
        size_t start = 0;
        while (start <= text.size()) {
            const size_t end = std::min(text.find('.', start), text.size());
            long value = 0;
            const auto part = text.substr(start, end - start);
            const auto [ptr, ec] = std::from_chars(part.data(), part.data() + part.size(), value);
            // A part has to be a number to its last character; "3b", an empty part or one too
            // large for a long counts as 0. An empty version is therefore 0, and so is that of a
            // request without the version header.
            numbers.push_back(ec == std::errc() && ptr == part.data() + part.size() ? value : 0);
            start = end + 1;
        }
        return numbers;
    };
    const auto left = parts(a);
    const auto right = parts(b);
    for (size_t i = 0; i < std::max(left.size(), right.size()); ++i) {
        const long x = i < left.size() ? left[i] : 0;
        const long y = i < right.size() ? right[i] : 0;
        if (x != y) return x < y ? -1 : 1;
    }
    return 0;
}

// Returns the first problem as a message for the client, or nullopt for a good body. Two forms
// pass: one event with "type" and "data", and a batch under "records". A body with both "type" and
// "records" is checked as a batch.
std::optional<std::string> CheckLogBody(const OrderedJson& body) {
    if (!body.is_object()) return "the body must be a JSON object, not " + Describe(body);
    if (body.contains("type") && !body.contains("records")) {
        if (!body["type"].is_string()) return "\"type\" must be a text";
        if (!body.contains("data") || !body["data"].is_object()) return "\"data\" must be an object";
        return std::nullopt;
    }
    if (!body.contains("records")) return "missing key \"records\"";
    const OrderedJson& records = body["records"];
    if (!records.is_array()) return "\"records\" must be a list, not " + Describe(records);
    if (records.empty()) return "\"records\" is empty";
    for (size_t i = 0; i < records.size(); ++i) {
        const std::string where = "records[" + std::to_string(i) + "]";
        const OrderedJson& record = records[i];
        if (!record.is_object()) return where + " must be an object, not " + Describe(record);
        // This loop refuses extra keys and the next one missing keys, so a record has exactly
        // these four. A new key has to be added to both lists.
        for (const auto& [key, value] : record.items()) {
            if (key != "resources" && key != "ts" && key != "name" && key != "data") {
                return where + ": unknown key \"" + key + "\"";
            }
        }
        for (const char* key : {"resources", "ts", "name", "data"}) {
            if (!record.contains(key)) return where + ": missing key \"" + key + "\"";
        }
        if (!record["resources"].is_object()) return where + ": \"resources\" must be an object";
        if (!record["ts"].is_number_integer()) return where + ": \"ts\" must be an integer";
        // get_ref throws on a value of another type, so is_string must be tested first.
        if (!record["name"].is_string() || record["name"].get_ref<const std::string&>().empty()) {
            return where + ": \"name\" must be a non-empty text";
        }
        if (!record["data"].is_object()) return where + ": \"data\" must be an object";
    }
    return std::nullopt;
}

// Holds the httplib server, its thread and the shared state. The options stay fixed after the
// constructor and the port after Bind, so handlers read both without the mutex; the failure
// counters are atomics because the caller changes them while requests run.
struct Server::Impl {
    Options options;
    httplib::Server http;
    std::thread thread;
    int port = 0;
    int listenSocket = -1;

    std::atomic<int> failStatus{0};  // injected failures: the status and how many requests are left
    std::atomic<int> failLeft{0};
    std::atomic<int> failed{0};

    std::mutex mutex;                     // guards everything below and the files in the data folder
    OrderedJson players;                  // {"next_id": n, "players": {uid: {"id": n, "ab_group": g}}}
    std::map<std::string, int> sessions;  // SHA-256 of an access token -> player id
    OrderedJson newPlayerProfile;         // answered to a player with no stored profile; null for none

    // All of this happens before a socket is open. The folders are made before files are read from
    // them, and the state is loaded before a handler can run. A missing content folder or a bad
    // start season throws here, so no server comes into being.
    explicit Impl(Options opts) : options(std::move(opts)) {
        if (options.identityKey.empty()) options.identityKey = Engine::IdentityService::kLocalDevelopmentKey;
        if (!std::filesystem::is_directory(options.contentDir)) {
            throw std::runtime_error("content folder not found: " + options.contentDir.string());
        }
        Engine::Files::CreateFolders(options.dataDir / "profiles");
        // What uploads killed mid-write left behind.
        Engine::Files::RemoveStaleTempFiles(options.dataDir);
        Engine::Files::RemoveStaleTempFiles(options.dataDir / "profiles");
        if (options.startSeason != 0) newPlayerProfile = ProfileAtSeason(options.contentDir, options.startSeason);
        LoadState();
        Routes();
    }

    std::filesystem::path PlayersFile() const { return options.dataDir / "players.json"; }
    std::filesystem::path SessionsFile() const { return options.dataDir / "sessions.json"; }
    std::filesystem::path ProfileFile(int playerId) const {
        return options.dataDir / "profiles" / (std::to_string(playerId) + ".json");
    }
    std::filesystem::path RecordLog() const { return options.dataDir / "log.jsonl"; }

    void LoadState() {
        // The state of a first run. It stays in place when the file is missing, is not JSON, nests
        // too deep or has no "players".
        players = OrderedJson{{"next_id", 1}, {"players", OrderedJson::object()}};
        if (auto text = Engine::Files::ReadText(PlayersFile())) {
            auto stored = ParseOutside<OrderedJson>(*text);
            if (stored.is_object() && stored.contains("players")) players = stored;
        }
        if (auto text = Engine::Files::ReadText(SessionsFile())) {
            auto stored = ParseOutside<Json>(*text);
            if (stored.is_object()) {
                for (const auto& [token, id] : stored.items()) {
                    // The keys are the digests that SaveSessions wrote, not tokens. An entry whose
                    // id is not an integer is dropped, and its player has to sign in again.
                    if (id.is_number_integer()) sessions[token] = id.get<int>();
                }
            }
        }
    }

    void SaveSessions() {
        // Rewrites the whole file from the map, so the caller must hold the mutex.
        Json json = Json::object();
        for (const auto& [token, id] : sessions) json[token] = id;
        Engine::Files::WriteAtomic(SessionsFile(), json.dump());
    }

    // The player of an identity, made on first sign-in. Under mutex.
    OrderedJson& PlayerOf(const std::string& userId) {
        auto& list = players["players"];
        // The first identity gets id 1 and next_id becomes 2; both go into the same file, so a
        // restart goes on counting where it stopped. A known identity causes no write and keeps
        // the group it was first given, even when options.abGroup has changed since.
        if (!list.contains(userId)) {
            const int id = players["next_id"].get<int>();
            players["next_id"] = id + 1;
            list[userId] = OrderedJson{{"id", id}, {"ab_group", options.abGroup}};
            Engine::Files::WriteAtomic(PlayersFile(), players.dump());
        }
        // A reference into the shared state, good only while the mutex is held.
        return list[userId];
    }

    // 412 for a client older than the minimum; true when the request may go on.
    bool CheckClient(const httplib::Request& req, httplib::Response& res) const {
        const std::string version = req.get_header_value("X-Client-Version");
        if (CompareVersions(version, options.minClientVersion) >= 0) return true;
        Refuse(res, 412,
               "client version \"" + version + "\" is older than the minimum " + options.minClientVersion +
                   ": update the app");
        return false;
    }

    std::optional<int> SessionPlayer(const httplib::Request& req) {
        const std::string token = AccessTokenOf(req);
        // std::mutex is not recursive, so a handler has to call this before it takes the lock
        // itself; calling it under the lock would hang. The digest lookup gives nullopt for an
        // unknown token just as for none.
        std::lock_guard lock(mutex);
        if (token.empty()) return std::nullopt;
        const auto it = sessions.find(TokenDigest(token));
        if (it == sessions.end()) return std::nullopt;
        return it->second;
    }

    std::string BaseUrl() const { return "http://127.0.0.1:" + std::to_string(port); }

    void Session(const httplib::Request& req, httplib::Response& res) {
        if (!CheckClient(req, res)) return;
        if (auto tooDeep = Engine::CheckJsonDepth(req.body))
            return Refuse(res, 400, tooDeep->Message("body"));
        const auto body = Json::parse(req.body, nullptr, false);
        if (!body.is_object()) return Refuse(res, 400, "the sign-in body must be a JSON object");
        if (!body.contains("token") || !body["token"].is_string()) {
            return Refuse(res, 400, "missing identity \"token\"");
        }
        // Verified before the lock is taken and before anything is written, so a refused sign-in
        // leaves no player and no session behind.
        const auto claims =
            Engine::IdentityToken::Verify(body["token"].get<std::string>(), options.identityKey);
        if (!claims) return Refuse(res, 401, "the identity token is not valid");

        std::lock_guard lock(mutex);
        const OrderedJson player = PlayerOf(claims->userId);
        const int id = player["id"].get<int>();
        const std::string access = RandomToken();
        // The client gets the token itself, the map and the file only its digest. Each sign-in
        // adds an entry, so a player can have several sessions at once.
        sessions[TokenDigest(access)] = id;
        SaveSessions();
        OrderedJson state = nullptr;
        if (auto text = Engine::Files::ReadText(ProfileFile(id))) state = ParseOutside<OrderedJson>(*text);
        // A discarded value would not be written out as JSON. It becomes null, so a profile that
        // cannot be parsed is treated like one that was never stored.
        if (state.is_discarded()) state = nullptr;
        // Applies only while the player has no usable profile. The state goes into the answer and
        // not to disk; the file appears with the first PostProfile.
        if (state.is_null() && newPlayerProfile.is_object()) {
            state = newPlayerProfile;
            state["updateTime"] = Data::DateTime::Now().ToString();  // taken over the game's own new state
        }
        // Shifts the copy in the answer and leaves the dates in the stored profile as they are.
        if (options.shiftEventDatesSeconds != 0 && state.is_object())
            state = ShiftEventDates(std::move(state), options.shiftEventDatesSeconds);

        OrderedJson content = OrderedJson::object();
        content["id"] = 1;
        content["label"] = "local";
        content["url"] = BaseUrl() + "/content/";
        content["version"] = options.contentVersion;
        content["min_client_version"] = options.minClientVersion;
        content["ab_group"] = options.abGroup;
        OrderedJson answer = OrderedJson::object();
        answer["id"] = id;
        answer["ab_group"] = player["ab_group"];
        answer["data"] = std::move(state);
        answer["content"] = OrderedJson::array({std::move(content)});
        answer["auth_token"] = access;
        Engine::Log::Info("session: player " + std::to_string(id) +
                          (claims->isAnonymous ? " (anonymous)" : ""));
        Answer(res, 200, answer);
    }

    void PostProfile(const httplib::Request& req, httplib::Response& res) {
        if (!CheckClient(req, res)) return;
        const auto player = SessionPlayer(req);
        if (!player) return Refuse(res, 401, "sign in first: no valid access token");
        if (auto tooDeep = Engine::CheckJsonDepth(req.body))
            return Refuse(res, 400, tooDeep->Message("body"));
        const auto body = OrderedJson::parse(req.body, nullptr, false);
        if (!body.is_object() || !body.contains("data") || !body["data"].is_object()) {
            return Refuse(res, 400, "the profile body must be {\"data\": <the player state object>}");
        }
        std::lock_guard lock(mutex);
        try {
            // Stores the bare state without its "data" wrapper, which Session and GetProfile put
            // back. The exception is caught here because the guard would tell the client only
            // "internal error", not that the earlier profile still stands.
            Engine::Files::WriteAtomic(ProfileFile(*player), body["data"].dump());
        } catch (const std::exception& e) {
            Engine::Log::Error(std::string("profile not stored: ") + e.what());
            return Refuse(res, 500, "the profile was not stored; the previous one is kept");
        }
        Answer(res, 200, OrderedJson{{"status", "ok"}});
    }

    void GetProfile(const httplib::Request& req, httplib::Response& res) {
        if (!CheckClient(req, res)) return;
        const auto player = SessionPlayer(req);
        if (!player) return Refuse(res, 401, "sign in first: no valid access token");
        std::lock_guard lock(mutex);
        // Answers the state as stored, without the start-season profile or the date shift that
        // Session applies. The client gets null when there is no file or it does not parse.
        OrderedJson state = nullptr;
        if (auto text = Engine::Files::ReadText(ProfileFile(*player)))
            state = ParseOutside<OrderedJson>(*text);
        if (state.is_discarded()) state = nullptr;
        Answer(res, 200, OrderedJson{{"data", state}});
    }

    void PostLog(const httplib::Request& req, httplib::Response& res) {
        if (!CheckClient(req, res)) return;
        if (auto tooDeep = Engine::CheckJsonDepth(req.body))
            return Refuse(res, 400, tooDeep->Message("body"));
        const auto body = OrderedJson::parse(req.body, nullptr, false);
        // Has to come before CheckLogBody, whose message would call a discarded body "a number".
        if (body.is_discarded()) return Refuse(res, 400, "the body is not JSON");
        if (auto problem = CheckLogBody(body)) return Refuse(res, 400, *problem);
        const auto player = SessionPlayer(req);  // records sent before sign-in are kept without a player
        const int64_t now = Engine::Clock::Installed().UnixSeconds();
        std::string lines;
        // A single event becomes a list of one, so the loop handles both forms and "accepted" is
        // then 1.
        const OrderedJson records = body.contains("records") ? body["records"] : OrderedJson::array({body});
        for (const auto& record : records) {
            OrderedJson line = OrderedJson::object();
            line["player"] = player ? OrderedJson(*player) : OrderedJson(nullptr);
            line["received"] = now;
            line["record"] = record;
            // One JSON object per line. The text is complete before the lock is taken and is then
            // appended in one go, so the batches of two requests do not mix.
            lines += line.dump() + "\n";
        }
        std::lock_guard lock(mutex);
        std::ofstream out(RecordLog(), std::ios::app | std::ios::binary);
        out << lines;
        // A buffered write may fail only when it reaches the file, so the flush has to come before
        // the check of the stream.
        out.flush();
        if (!out) return Refuse(res, 500, "the records were not written");
        Answer(res, 200, OrderedJson{{"status", "ok"}, {"accepted", records.size()}});
    }

    void ServeFile(const std::filesystem::path& root, const std::string& relative, int maxSegments,
                   httplib::Response& res) {
        const auto path = SafePath(root, relative, maxSegments);
        std::error_code error;
        // The error_code form returns false instead of throwing. A name that SafePath refuses, a
        // folder and a missing file thus all get the same 404.
        if (!path || !std::filesystem::is_regular_file(*path, error))
            return Refuse(res, 404, "not found: " + relative);
        std::ifstream in(*path, std::ios::binary);  // bytes as they are: bundles are binary
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (!in && !in.eof()) return Refuse(res, 500, "cannot read " + relative);
        res.status = 200;
        res.set_content(bytes, ContentType(*path));
    }

    void GetContent(const httplib::Request& req, httplib::Response& res) {
        // One segment at most: content files lie directly in their folder, and a path into a
        // subfolder gets a 404.
        ServeFile(options.contentDir, req.matches[1], 1, res);
    }

    void GetBundle(const httplib::Request& req, httplib::Response& res) {
        // With an empty root, SafePath would build a path relative to the working directory, so
        // this has to be ruled out first.
        if (options.bundlesDir.empty()) return Refuse(res, 404, "no bundles are served");
        ServeFile(options.bundlesDir, req.matches[1], 4, res);
    }

    void Routes() {
        http.set_payload_max_length(kMaxBodyBytes);
        // An idle connection occupies one of the library's worker threads, so it is dropped after
        // two seconds.
        http.set_keep_alive_timeout(2);
        // Setting this hook replaces the library's default socket options, so SO_REUSEADDR has to
        // be set here; it lets a restarted server take its port while old connections linger. The
        // hook also runs before the bind and catches the socket that Bind needs for its own listen
        // call.
        http.set_socket_options([this](socket_t sock) {
            int yes = 1;
            ::setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
            listenSocket = sock;
        });
        // Every route answers its errors here: the log gets the exception, the client only "internal error".
        auto guarded = [this](void (Impl::*handler)(const httplib::Request&, httplib::Response&)) {
            return [this, handler](const httplib::Request& req, httplib::Response& res) {
                try {
                    (this->*handler)(req, res);
                } catch (const std::exception& e) {
                    Engine::Log::Error(std::string("devserver: ") + e.what());
                    // Drops the headers of the half-finished answer. This must come before Refuse,
                    // which sets the content type anew.
                    res.headers.clear();
                    Refuse(res, 500, "internal error");
                }
            };
        };
        // The library's own fallback would put the exception text in a header.
        http.set_exception_handler([](const httplib::Request&, httplib::Response& res, std::exception_ptr) {
            res.headers.clear();
            Refuse(res, 500, "internal error");
        });
        http.set_pre_routing_handler([this](const httplib::Request& req, httplib::Response& res) {
            // Only the API takes part in injected failures; requests for content and bundles pass
            // and use up none of the count.
            if (!req.path.starts_with("/api/v1/")) return httplib::Server::HandlerResponse::Unhandled;
            int left = failLeft.load();
            // A failed exchange reloads left, so the loop ends either with one failure claimed or
            // with none remaining. If one is left and two requests arrive together, one takes it
            // and the other sees 0 and goes on to its handler.
            while (left > 0 && !failLeft.compare_exchange_weak(left, left - 1)) {
            }
            if (left <= 0) return httplib::Server::HandlerResponse::Unhandled;
            ++failed;
            Refuse(res, failStatus.load(), "injected failure");
            return httplib::Server::HandlerResponse::Handled;
        });
        http.Post("/api/v1/session/", guarded(&Impl::Session));
        http.Post("/api/v1/profile/", guarded(&Impl::PostProfile));
        http.Get("/api/v1/profile/", guarded(&Impl::GetProfile));
        http.Post("/api/v1/log/", guarded(&Impl::PostLog));
        http.Get(R"(/content/(.*))", guarded(&Impl::GetContent));
        http.Get(R"(/bundles/(.*))", guarded(&Impl::GetBundle));
    }

    void Bind() {
        // Port 0 lets the system pick a free one, and the member then holds the real number. A
        // failed bind leaves the port at 0 or below in both branches, which the check after them
        // turns into an exception.
        if (options.port == 0) {
            port = http.bind_to_any_port("127.0.0.1");
        } else if (http.bind_to_port("127.0.0.1", options.port)) {
            port = options.port;
        }
        if (port <= 0) throw std::runtime_error("cannot listen on 127.0.0.1:" + std::to_string(options.port));
        // On Linux a second listen on a listening socket just changes its backlog.
        if (listenSocket >= 0) ::listen(listenSocket, kListenBacklog);
    }
};

Server::Server(Options options) : _impl(std::make_unique<Impl>(std::move(options))) {}

// The serving thread works on a plain pointer to Impl, so it has to be joined before _impl goes
// away; destroying a joinable std::thread would also end the program.
Server::~Server() {
    Stop();
}

int Server::Start() {
    // Binding happens on the caller's thread, so a taken port throws from Start and the port is
    // known before the thread begins.
    _impl->Bind();
    _impl->thread = std::thread([impl = _impl.get()] { impl->http.listen_after_bind(); });
    // Waits for the accept loop, for up to 5000 sleeps of 1 ms, so that a Stop right after Start
    // finds a running server to stop.
    for (int i = 0; i < 5000 && !_impl->http.is_running(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return _impl->port;
}

// Blocks until Stop is called from another thread. Bind comes first because the printed address
// contains the port it settled on.
void Server::Run() {
    _impl->Bind();
    std::cout << "trendsetters-devserver listening on " << BaseUrl() << std::endl;
    _impl->http.listen_after_bind();
}

void Server::Stop() {
    _impl->http.stop();
    // After a join the thread is no longer joinable, so a second Stop, such as the one from the
    // destructor, passes. The same holds after Run, which starts no thread.
    if (_impl->thread.joinable()) _impl->thread.join();
}

std::string Server::BaseUrl() const {
    return _impl->BaseUrl();
}

int Server::Port() const {
    return _impl->port;
}

void Server::FailNextRequests(int status, int count) {
    // The status is stored before the count: a request that sees the new count then also finds the
    // status that belongs to it.
    _impl->failStatus = status;
    _impl->failLeft = count;
}

int Server::FailedRequests() const {
    return _impl->failed.load();
}

namespace {

// Moves one date back by the given seconds: with 3600, 12:00 becomes 11:00, as if an hour more had
// passed since. A negative value moves it forward. A missing key, a value that is not a text or a
// text that does not parse is left as it is, so callers need not check for these.
void ShiftDate(nlohmann::ordered_json& object, const char* key, int64_t seconds) {
    if (!object.is_object() || !object.contains(key) || !object[key].is_string()) return;
    if (auto date = Data::DateTime::Parse(object[key].get<std::string>()))
        object[key] = date->AddSeconds(static_cast<double>(-seconds)).ToString();
}

// Gives the start cards of a season level 1 with one duplicate. Cards above level 0 keep their
// values, so a card listed by several seasons is set once, and ids that the state does not know
// are skipped.
void LevelStartCards(Data::GameState& state, const Data::Season& season) {
    for (const int id : season.StartTrensIds) {
        if (Data::BaseTrendState* card = state.GetTrendById(id); card != nullptr && card->Level == 0)
            card->Level = card->DuplicatesCount = 1;
    }
    for (const int id : season.StartGirlsIds) {
        if (Data::BaseGirlState* card = state.GetGirlById(id); card != nullptr && card->Level == 0)
            card->Level = card->DuplicatesCount = 1;
    }
}

}  // namespace

// Builds the state of a player who has reached the given season, from the definitions in the
// content folder. Content that does not load or a season out of range throws, with a message
// worded for the command line option.
nlohmann::ordered_json ProfileAtSeason(const std::filesystem::path& contentDir, int season) {
    const Data::ContentLoad load = Data::LoadContentFolder(contentDir);
    if (!load.Ok()) {
        throw std::runtime_error("--start-season: the content of " + contentDir.string() +
                                 " does not load: " + load.errors.front());
    }
    const auto& seasons = load.files.seasons;
    // Season n plays definition n - 1 only while n is below the count.
    if (season < 1 || static_cast<size_t>(season) >= seasons.size()) {
        throw std::runtime_error("--start-season " + std::to_string(season) + ": the content has " +
                                 (seasons.size() < 2 ? std::string("no playable season")
                                                     : "playable seasons 1 to " + std::to_string(seasons.size() - 1)));
    }
    Data::GameState state(seasons.front(), load.files.trends, load.files.girls);
    // Goes through the seasons between the first and the chosen one. For season 4 it takes n = 2
    // and 3, which are definitions 1 and 2; for seasons 1 and 2 it does nothing.
    for (int n = 2; n < season; ++n) LevelStartCards(state, seasons[static_cast<size_t>(n - 1)]);
    state.currentSeason = static_cast<uint32_t>(season);
    state.isChatLocked = state.isTrendsListLocked = state.isGirlsListLocked = state.isAlbumsLocked =
        state.isStoreLocked = false;
    state.endedEventStates.emplace();
    state.updateTime = Data::DateTime::Now();
    // Goes through the text of the save format, so the result has the shape of a saved game and
    // not that of the structs.
    return OrderedJson::parse(Data::SaveFile::Serialize(state));
}

// Works on its own copy and returns it. Each level is tested for presence and type before it is
// entered, because operator[] on a mutable object would add a missing key as null, and on a value
// of the wrong type it would throw.
nlohmann::ordered_json ShiftEventDates(nlohmann::ordered_json state, int64_t seconds) {
    if (!state.is_object()) return state;
    if (state.contains("eventState") && state["eventState"].is_object()) {
        auto& event = state["eventState"];
        ShiftDate(event, "SeasonStartDate", seconds);
        if (event.contains("RatingState") && event["RatingState"].is_object()) {
            auto& rating = event["RatingState"];
            ShiftDate(rating, "StartedTime", seconds);
            ShiftDate(rating, "FinishedTime", seconds);
            if (rating.contains("Bots") && rating["Bots"].is_array()) {
                // An entry that is not an object is passed over by the check in ShiftDate.
                for (auto& bot : rating["Bots"]) {
                    ShiftDate(bot, "LastIncreaseSpeedTime", seconds);
                    ShiftDate(bot, "LastCashReceivedTime", seconds);
                }
            }
        }
    }
    if (state.contains("endedEventStates") && state["endedEventStates"].is_array()) {
        // Events that are over are shifted by the same amount, which keeps their distance to the
        // running one.
        for (auto& ended : state["endedEventStates"]) ShiftDate(ended, "EndTime", seconds);
    }
    // Newer than the game's own copy, so sign-in takes it.
    state["updateTime"] = Data::DateTime::Now().ToString();
    return state;
}

}  // namespace DevServer
