// The identity token of the start-up sign-in: an existing user, the games service (linked to an earlier
// anonymous user), or a new anonymous identity.
#pragma once

#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>

#include "platform/core/Promise.h"
#include "platform/core/Scheduler.h"
#include "platform/sdk/GamesSignIn.h"
#include "platform/sdk/IdentityService.h"

namespace Network {

/// A sign-in step that was cancelled, or a token asked for without a user.
class SignInException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Created once by the root controller. The identity SDK completes on its worker threads; the continuations
/// of the chain run there too and hand the outcome to a locked queue that the main thread drains every frame,
/// so Sign()'s promise always settles on the main thread. When every way to an identity fails, the promise is
/// rejected with the failure: the game never signs in to the backend without a token. `scheduler`, `identity`
/// and `games` must outlive this object.
class SignManager {
public:
    /// A continuation of one step: no error on success.
    using Done = std::function<void(std::exception_ptr error)>;
    using TokenDone = std::function<void(std::string token, std::exception_ptr error)>;

    /// Configures the games service to ask for a server authorisation code (without forcing a new one),
    /// initialises and activates it, and starts the per-frame hand-off.
    SignManager(Engine::Scheduler& scheduler, Engine::IdentityService& identity, Engine::GamesSignIn& games);
    ~SignManager();
    SignManager(const SignManager&) = delete;
    SignManager& operator=(const SignManager&) = delete;

    /// The identity token: of the signed-in user when it is not anonymous; else through the games service,
    /// and when that is declined or fails, of a new anonymous user.
    Engine::Promise<std::string> Sign();

    // The steps of the chain; each `done` may run on an SDK worker thread.
    void GetToken(TokenDone done);
    void AnonymousSign(Done done);
    void Link(Engine::IdentityCredential credential, Done done);
    void GoogleSign(Done done);

    /// Queues the outcome for the main thread (any thread).
    void DispatchThread(Engine::Promise<std::string> promise, std::string token, std::exception_ptr ex);
    /// Settles every queued outcome, in order (main thread, every frame).
    void Update();

    std::optional<Engine::IdentityUser> CurrentUser() const;

private:
    struct Entry {
        Engine::Promise<std::string> promise;
        std::string token;
        std::exception_ptr error;
    };
    /// What the worker-thread continuations touch; shared so that a late SDK answer never reaches a dead
    /// object.
    struct Shared {
        Shared(Engine::IdentityService& identityService, Engine::GamesSignIn& gamesService)
            : identity(identityService), games(gamesService) {}
        Engine::IdentityService& identity;
        Engine::GamesSignIn& games;
        mutable std::mutex mutex;
        std::optional<Engine::IdentityUser> currentUser;  // guarded by mutex
        std::deque<Entry> queue;                          // guarded by mutex
    };

    static void GetToken(const std::shared_ptr<Shared>& shared, TokenDone done);
    static void AnonymousSign(const std::shared_ptr<Shared>& shared, Done done);
    static void Link(const std::shared_ptr<Shared>& shared, Engine::IdentityCredential credential, Done done);
    static void GoogleSign(const std::shared_ptr<Shared>& shared, Done done);
    static void SignInWithCredential(const std::shared_ptr<Shared>& shared,
                                     Engine::IdentityCredential credential, Done done);
    static void Dispatch(const std::shared_ptr<Shared>& shared, Engine::Promise<std::string> promise,
                         std::string token, std::exception_ptr ex);

    Engine::Scheduler& _scheduler;
    std::shared_ptr<Shared> _shared;
    Engine::Scheduler::Handle _update = 0;
};

}  // namespace Network
