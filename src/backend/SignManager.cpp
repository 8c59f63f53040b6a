// The sign-in chain over the identity and games stand-ins.
#include "backend/SignManager.h"

#include <fmt/format.h>

#include "platform/core/Log.h"

namespace Network {

namespace {

using Engine::SdkOutcome;

// SignInException also derives from std::runtime_error, so one handler for the base type catches
// both kinds of failure, while the derived type marks a cancelled step or a missing user.
std::exception_ptr Failure(const std::string& message) {
    return std::make_exception_ptr(std::runtime_error(message));
}

// Logs a cancelled or failed step and gives the error to hand on.
std::exception_ptr StepError(const std::string& step, const Engine::SdkResult<Engine::IdentityUser>& result) {
    if (result.outcome == SdkOutcome::Cancelled) {
        const std::string message = step + " was cancelled.";
        Engine::Log::Error(message);
        return std::make_exception_ptr(SignInException(message));
    }
    const std::string message = step + " encountered an error: " + result.error;
    Engine::Log::Error(message);
    // The error handed on is the SDK's own text without the step name. When that text is empty,
    // the step name stands in, as in "SignInAnonymously failed", so the exception always carries a
    // message.
    return Failure(result.error.empty() ? step + " failed" : result.error);
}

}  // namespace

// The per-frame callback is registered last because it captures `this` and reads `_shared`, which
// has to exist by then.
SignManager::SignManager(Engine::Scheduler& scheduler, Engine::IdentityService& identity,
                         Engine::GamesSignIn& games)
    : _scheduler(scheduler), _shared(std::make_shared<Shared>(identity, games)) {
    games.Initialize(Engine::GamesClientConfig{.requestServerAuthCode = true, .forceRefreshAuthCode = false});
    games.Activate();
    _update = _scheduler.AddUpdate([this] { Update(); });
}

// The scheduled callback holds a bare `this`, so it must be cancelled before the members go. SDK
// continuations that are still running hold `_shared` instead and keep that state alive by
// themselves.
SignManager::~SignManager() {
    _scheduler.Cancel(_update);
}

// Returns a copy made under the lock, since a worker thread may replace the user at any moment.
std::optional<Engine::IdentityUser> SignManager::CurrentUser() const {
    std::lock_guard lock(_shared->mutex);
    return _shared->currentUser;
}

Engine::Promise<std::string> SignManager::Sign() {
    Engine::Promise<std::string> promise;
    auto shared = _shared;
    // A user the identity service already knows is stored even when it is anonymous. GoogleSign
    // later sees that stored user and links the games account to it instead of starting with a
    // separate sign-in.
    if (auto user = shared->identity.CurrentUser()) {
        {
            std::lock_guard lock(shared->mutex);
            shared->currentUser = user;
        }
        if (!user->isAnonymous) {
            // GetToken reads the user stored just above. On this path a token error goes straight
            // to the promise; neither the games service nor an anonymous sign-in is tried.
            GetToken(shared, [shared, promise](std::string token, std::exception_ptr error) {
                Dispatch(shared, promise, std::move(token), error);
            });
            return promise;
        }
    }

    // Falls back to a new anonymous identity.
    auto anonymous = [shared, promise] {
        // This is the last way to an identity, so an error from either the sign-in or the token
        // request is queued as the rejection.
        AnonymousSign(shared, [shared, promise](std::exception_ptr error) {
            if (error) return Dispatch(shared, promise, {}, error);
            GetToken(shared, [shared, promise](std::string token, std::exception_ptr tokenError) {
                Dispatch(shared, promise, std::move(token), tokenError);
            });
        });
    };
    // The lambdas capture by value, so the shared state, the promise and the fallback outlive this
    // call, which returns while the chain is still running.
    shared->games.Authenticate([shared, promise, anonymous](bool success) {
        Engine::Log::Info(std::string("Social result: ") + (success ? "True" : "False"));
        if (!success) return anonymous();
        GoogleSign(shared, [shared, promise, anonymous](std::exception_ptr error) {
            if (error) return anonymous();
            GetToken(shared, [shared, promise, anonymous](std::string token, std::exception_ptr tokenError) {
                // A token failure after a successful games sign-in also falls back. The anonymous
                // sign-in then replaces the stored user.
                if (tokenError) return anonymous();
                Dispatch(shared, promise, std::move(token), nullptr);
            });
        });
    });
    return promise;
}

void SignManager::GetToken(TokenDone done) {
    GetToken(_shared, std::move(done));
}
void SignManager::AnonymousSign(Done done) {
    AnonymousSign(_shared, std::move(done));
}
void SignManager::Link(Engine::IdentityCredential credential, Done done) {
    Link(_shared, std::move(credential), std::move(done));
}
void SignManager::GoogleSign(Done done) {
    GoogleSign(_shared, std::move(done));
}

// Copies the user and releases the mutex before calling the service. The continuation may end in
// Dispatch, which takes the same non-recursive mutex, so holding it across the call could
// deadlock.
void SignManager::GetToken(const std::shared_ptr<Shared>& shared, TokenDone done) {
    std::optional<Engine::IdentityUser> user;
    {
        std::lock_guard lock(shared->mutex);
        user = shared->currentUser;
    }
    if (!user) return done({}, std::make_exception_ptr(SignInException("Current user is null")));
    shared->identity.GetIdToken(
        *user, false, [done = std::move(done)](Engine::SdkResult<std::string> result) {
            if (result.outcome == SdkOutcome::Cancelled) {
                return done({},
                            std::make_exception_ptr(SignInException("Getting the ID token was cancelled.")));
            }
            // A request that completes with an empty token counts as a failure, so a `done`
            // without an error always receives a non-empty token.
            if (result.outcome == SdkOutcome::Failed || result.value.empty()) {
                return done({}, Failure(result.error.empty() ? "No ID token" : result.error));
            }
            done(std::move(result.value), nullptr);
        });
}

void SignManager::AnonymousSign(const std::shared_ptr<Shared>& shared, Done done) {
    shared->identity.SignInAnonymously(
        [shared, done = std::move(done)](Engine::SdkResult<Engine::IdentityUser> result) {
            if (!result.IsCompleted()) return done(StepError("SignInAnonymously", result));
            {
                // The user is stored before `done` runs because the next step, GetToken, reads it.
                // The lock ends with this block, since `done` may lock the mutex again.
                std::lock_guard lock(shared->mutex);
                shared->currentUser = result.value;
            }
            Engine::Log::Info(fmt::format("User signed in successfully: {0}", result.value.userId));
            done(nullptr);
        });
}

// On success the user returned by the link replaces the stored one; on failure the stored user
// stays as it was, and the caller decides what follows.
void SignManager::Link(const std::shared_ptr<Shared>& shared, Engine::IdentityCredential credential,
                       Done done) {
    shared->identity.LinkWithCredential(
        std::move(credential),
        [shared, done = std::move(done)](Engine::SdkResult<Engine::IdentityUser> result) {
            if (!result.IsCompleted()) return done(StepError("LinkWithCredential", result));
            {
                std::lock_guard lock(shared->mutex);
                shared->currentUser = result.value;
            }
            Engine::Log::Info(fmt::format("Credentials successfully linked to user: {0} ({1})",
                                          result.value.displayName, result.value.userId));
            done(nullptr);
        });
}

void SignManager::SignInWithCredential(const std::shared_ptr<Shared>& shared,
                                       Engine::IdentityCredential credential, Done done) {
    shared->identity.SignInWithCredential(
        std::move(credential),
        [shared, done = std::move(done)](Engine::SdkResult<Engine::IdentityUser> result) {
            if (!result.IsCompleted()) return done(StepError("SignInWithCredential", result));
            {
                std::lock_guard lock(shared->mutex);
                shared->currentUser = result.value;
            }
            Engine::Log::Info(fmt::format("Google user signed in successfully: {0} ({1})",
                                          result.value.displayName, result.value.userId));
            done(nullptr);
        });
}

void SignManager::GoogleSign(const std::shared_ptr<Shared>& shared, Done done) {
    // The credential is built once and kept, because a failed link uses it a second time for the
    // plain sign-in.
    const Engine::IdentityCredential credential =
        Engine::IdentityService::GamesCredential(shared->games.GetServerAuthCode());
    bool hasUser = false;
    {
        std::lock_guard lock(shared->mutex);
        hasUser = shared->currentUser.has_value();
    }
    if (!hasUser) return SignInWithCredential(shared, credential, std::move(done));
    // Any link error, a cancellation included, leads to a plain sign-in with the same credential.
    // That sign-in replaces the stored user, and the link error survives only in the log; `done`
    // hears the result of the second attempt.
    Link(shared, credential, [shared, credential, done = std::move(done)](std::exception_ptr error) {
        if (!error) return done(nullptr);
        SignInWithCredential(shared, credential, done);
    });
}

void SignManager::DispatchThread(Engine::Promise<std::string> promise, std::string token,
                                 std::exception_ptr ex) {
    Dispatch(_shared, std::move(promise), std::move(token), ex);
}

// Touches nothing but the shared state, so a continuation can call it from any thread, even after
// the SignManager is gone. A null `ex` means success.
void SignManager::Dispatch(const std::shared_ptr<Shared>& shared, Engine::Promise<std::string> promise,
                           std::string token, std::exception_ptr ex) {
    std::lock_guard lock(shared->mutex);
    shared->queue.push_back(Entry{std::move(promise), std::move(token), ex});
}

void SignManager::Update() {
    std::deque<Entry> ready;
    {
        std::lock_guard lock(_shared->mutex);
        // The swap empties the shared queue in one short locked step. An outcome queued while the
        // handlers below run lands in the emptied queue and waits for the next call.
        ready.swap(_shared->queue);
    }
    // Settled outside the lock: a handler may start another sign-in.
    for (auto& entry : ready) {
        if (entry.error) {
            entry.promise.Reject(entry.error);
        } else {
            entry.promise.Resolve(std::move(entry.token));
        }
    }
}

}  // namespace Network
