// Stand-in for the phone's identity-service SDK: anonymous users, games-service credentials, linking, ID
// tokens.
#pragma once

#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>

#include "platform/sdk/SdkResult.h"
#include "platform/sdk/SdkWorker.h"

namespace Engine {

struct IdentityUser {
    std::string userId;
    std::string displayName;
    bool isAnonymous = true;

    bool operator==(const IdentityUser&) const = default;
};

/// A credential of another sign-in provider, here the platform's games service (its server authorisation
/// code).
struct IdentityCredential {
    std::string provider;
    std::string serverAuthCode;
};

/// What the dependency check reports: whether the services the SDK needs are present on the device.
enum class DependencyStatus { Available, UnavailableMissing, UnavailableUpdateRequired, UnavailableOther };

enum class IdentityOperation { SignInAnonymously, SignInWithCredential, LinkWithCredential, GetIdToken };

/// Like the real SDK, every operation completes on a worker thread of the service, never on the caller's, and
/// the signed-in user is kept between runs (in `storeFile`). Tokens are signed with `apiKey` (a setting),
/// which the development backend checks. Thread-safe.
class IdentityService {
public:
    /// The key of local development (the setting's default, shared with trendsetters-devserver); not a
    /// secret.
    static constexpr const char* kLocalDevelopmentKey = "trendsetters-local-identity-key";

    struct Options {
        std::string apiKey;  // signs the ID tokens; must not be empty
        std::filesystem::path
            storeFile;  // where the signed-in user and linked accounts persist; empty = memory only
    };

    /// Throws std::invalid_argument for an empty key. A store file that cannot be read is logged and ignored.
    explicit IdentityService(Options options);
    ~IdentityService();
    IdentityService(const IdentityService&) = delete;
    IdentityService& operator=(const IdentityService&) = delete;

    /// The signed-in user, none before the first sign-in.
    std::optional<IdentityUser> CurrentUser() const;

    /// Signs in anonymously: the current user when that one is anonymous, else a new anonymous user, who
    /// becomes the current user.
    void SignInAnonymously(std::function<void(SdkResult<IdentityUser>)> done);
    /// Signs in the user linked to the credential's games account (a new user when none is), who becomes
    /// current.
    void SignInWithCredential(IdentityCredential credential,
                              std::function<void(SdkResult<IdentityUser>)> done);
    /// Links the credential to the current user, who then is no longer anonymous. Fails when there is no
    /// current user or when the games account already belongs to another user.
    void LinkWithCredential(IdentityCredential credential, std::function<void(SdkResult<IdentityUser>)> done);
    /// A fresh ID token of `user`.
    void GetIdToken(const IdentityUser& user, bool forceRefresh,
                    std::function<void(SdkResult<std::string>)> done);

    /// Checks on the worker whether the SDK's dependencies are present; `done` runs there with the status.
    void CheckDependencies(std::function<void(DependencyStatus)> done);
    /// The SDK's analytics collection switch (off until switched on).
    void SetAnalyticsCollectionEnabled(bool enabled);
    bool AnalyticsCollectionEnabled() const;
    /// Test script: what the dependency checks report from now on (Available by default).
    void ScriptDependencies(DependencyStatus status);

    /// The identity credential made from a games-service server authorisation code.
    static IdentityCredential GamesCredential(std::string serverAuthCode);

    /// Test script: the next call of `operation` ends with `outcome` and `error` instead of doing its work.
    void ScriptNext(IdentityOperation operation, SdkOutcome outcome, std::string error = {});
    /// How many times `operation` was called.
    int CallCount(IdentityOperation operation) const;

private:
    struct Scripted {
        IdentityOperation operation;
        SdkOutcome outcome;
        std::string error;
    };
    std::optional<Scripted> TakeScript(IdentityOperation operation);
    void Persist();  // worker thread, under _mutex
    void Load();

    Options _options;
    mutable std::mutex _mutex;
    std::optional<IdentityUser> _current;
    std::map<std::string, IdentityUser> _linked;  // games player id -> user
    std::deque<Scripted> _script;
    std::map<IdentityOperation, int> _calls;
    DependencyStatus _dependencies = DependencyStatus::Available;
    bool _analyticsCollection = false;
    SdkWorker _worker;  // last: joined before the state above goes away
};

}  // namespace Engine
