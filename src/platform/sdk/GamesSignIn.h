// Stand-in for the platform's games sign-in service (the local player and a server authorisation code).
#pragma once

#include <functional>
#include <mutex>
#include <string>

#include "platform/sdk/SdkWorker.h"

namespace Engine {

/// What the game asks of the games service when it configures its client.
struct GamesClientConfig {
    bool requestServerAuthCode = false;
    bool forceRefreshAuthCode = false;
};

/// The desktop has no games service, so this one is scriptable: available or not, and which local player.
/// Authentication is worked out on a worker thread and answered on the main thread, like the real service.
/// Thread-safe.
class GamesSignIn {
public:
    struct Options {
        bool available = true;  // false: every authentication is declined
        std::string playerId = "desktop-player";
    };

    explicit GamesSignIn(Options options);

    void Initialize(GamesClientConfig config);
    /// Makes this the active social platform.
    void Activate();
    bool IsActive() const;

    /// Authenticates the local user; `done(success)` runs later on the main thread. Fails when not
    /// initialised and activated, or when the service is unavailable.
    void Authenticate(std::function<void(bool)> done);
    bool IsAuthenticated() const;
    /// A fresh server authorisation code after a successful authentication whose configuration asked for one;
    /// the empty text otherwise.
    std::string GetServerAuthCode();

    void SetAvailable(bool available);
    int AuthenticateCount() const;

private:
    Options _options;
    mutable std::mutex _mutex;
    GamesClientConfig _config;
    bool _initialized = false;
    bool _active = false;
    bool _authenticated = false;
    int _authenticateCount = 0;
    int _codesIssued = 0;
    SdkWorker _worker;  // last: joined first
};

}  // namespace Engine
