// The games sign-in stand-in.
#include "platform/sdk/GamesSignIn.h"

#include "platform/core/MainThreadQueue.h"

namespace Engine {

// Simulates signing in a local player. Initialize and Activate, in either order, must both take
// effect before the worker handles Authenticate; the result is stored there and then reported on
// the main thread. GetServerAuthCode depends on that stored result.
GamesSignIn::GamesSignIn(Options options) : _options(std::move(options)) {}

void GamesSignIn::Initialize(GamesClientConfig config) {
    std::lock_guard lock(_mutex);
    _config = config;
    _initialized = true;
}

void GamesSignIn::Activate() {
    std::lock_guard lock(_mutex);
    _active = true;
}

bool GamesSignIn::IsActive() const {
    std::lock_guard lock(_mutex);
    return _active;
}

void GamesSignIn::Authenticate(std::function<void(bool)> done) {
    {
        std::lock_guard lock(_mutex);
        ++_authenticateCount;
    }
    _worker.Post([this, done = std::move(done)]() mutable {
        bool success = false;
        {
            std::lock_guard lock(_mutex);
            // Evaluated on the worker, so a SetAvailable call made before the job runs still
            // counts. An empty player id also fails.
            success = _initialized && _active && _options.available && !_options.playerId.empty();
            // Overwrites the earlier result, so a failed retry signs the player out and
            // GetServerAuthCode returns empty text again.
            _authenticated = success;
        }
        MainThreadQueue::Main().Post([done = std::move(done), success] { done(success); });
    });
}

bool GamesSignIn::IsAuthenticated() const {
    std::lock_guard lock(_mutex);
    return _authenticated;
}

std::string GamesSignIn::GetServerAuthCode() {
    std::lock_guard lock(_mutex);
    if (!_authenticated || !_config.requestServerAuthCode) return {};
    // The counter makes each code different: the first ends in ":1", the next in ":2".
    return "games-auth:" + _options.playerId + ":" + std::to_string(++_codesIssued);
}

void GamesSignIn::SetAvailable(bool available) {
    std::lock_guard lock(_mutex);
    _options.available = available;
}

int GamesSignIn::AuthenticateCount() const {
    std::lock_guard lock(_mutex);
    return _authenticateCount;
}

}  // namespace Engine
