// The local development backend: sign-in, profile storage, log records, content and bundles on loopback.
#pragma once

#include <cstdint>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace DevServer {

struct Options {
    int port = 8787;                   // 0 picks a free port
    std::filesystem::path contentDir;  // served under /content/
    std::filesystem::path dataDir;     // players, sessions, profiles and the record log; created when missing
    std::filesystem::path bundlesDir;  // served under /bundles/ when set
    std::string minClientVersion = "0";  // older "X-Client-Version"s are answered 412
    int contentVersion = 1;              // announced in the sign-in answer
    std::string abGroup;                 // the A/B group given to every player
    std::string identityKey;             // checks the identity tokens; the local development key when empty
    int64_t shiftEventDatesSeconds = 0;  // moves the served profile's event dates this far into the past
    int startSeason = 0;  // 0: a new player signs in with no profile; N: with a profile placed at season N
};

/// A new player's profile placed at season `season` (from 1), made by the game's own state code from the
/// content of `contentDir`: the cards the earlier seasons started with, the five sections unlocked and no
/// chat state, so that the game starts season `season` afresh at sign-in, as it does after a season's end.
/// Throws std::runtime_error naming the problem when the content does not load or has no such playable
/// season (the last season definition is the state after the last season, never played).
nlohmann::ordered_json ProfileAtSeason(const std::filesystem::path& contentDir, int season);

/// The player state `state` with the dates of its timed event (its start, its rating and rivals) and of its
/// ended events moved `seconds` into the past, and its updateTime now, so that the game takes this copy
/// over its own and meets an event's end or next start without waiting. Other keys are kept as they are;
/// dates that are not date texts are left alone.
nlohmann::ordered_json ShiftEventDates(nlohmann::ordered_json state, int64_t seconds);

/// -1, 0 or 1 as dotted version `a` is older than, equal to or newer than `b`; parts compare as numbers,
/// missing parts count as 0, and a part that is not a number compares as 0.
int CompareVersions(std::string_view a, std::string_view b);

/// Why a "log/" body is refused (a message naming the record and key), or none for a well-formed body: an
/// object whose "records" is a non-empty list of objects with exactly "resources" (object), "ts" (integer),
/// "name" (non-empty text) and "data" (object); or the older follower form {"type": text, "data": object}.
std::optional<std::string> CheckLogBody(const nlohmann::ordered_json& body);

/// One server on 127.0.0.1. Every handler runs on the server's worker threads; state is guarded inside.
class Server {
public:
    /// Creates the data folder; throws std::runtime_error when it cannot, or when the content folder is
    /// missing.
    explicit Server(Options options);
    ~Server();
    Server(const Server&) = delete;
    Server& operator=(const Server&) = delete;

    /// Binds the port and starts answering on a thread of its own; returns the bound port. Throws
    /// std::runtime_error when the port cannot be bound.
    int Start();
    /// Binds and answers on the calling thread until Stop() (from another thread or a signal handler thread).
    void Run();
    void Stop();

    /// "http://127.0.0.1:<port>" once bound.
    std::string BaseUrl() const;
    /// The bound port (0 before Start).
    int Port() const;

    /// Answers the next `count` "/api/v1/" requests with `status` and an error message instead of handling
    /// them, to exercise a client's retries and outdated-client handling; a count of 0 ends it. Content and
    /// bundle downloads are served as usual.
    void FailNextRequests(int status, int count);
    /// "/api/v1/" requests answered so far with an injected failure.
    int FailedRequests() const;

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

}  // namespace DevServer
