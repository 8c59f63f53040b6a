// The identity stand-in: users and links kept in a small JSON file, every answer from the worker thread.
#include "platform/sdk/IdentityService.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

#include "platform/core/Clock.h"
#include "platform/core/Files.h"
#include "platform/core/Guid.h"
#include "platform/core/JsonDepth.h"
#include "platform/core/Log.h"
#include "platform/sdk/IdentityToken.h"

namespace Engine {

namespace {

constexpr std::string_view kGamesProvider = "games";
constexpr std::string_view kAuthCodePrefix = "games-auth:";

nlohmann::json ToJson(const IdentityUser& user) {
    return {{"uid", user.userId}, {"name", user.displayName}, {"anonymous", user.isAnonymous}};
}

IdentityUser UserFromJson(const nlohmann::json& json) {
    IdentityUser user;
    user.userId = json.at("uid").get<std::string>();
    user.displayName = json.value("name", std::string());
    user.isAnonymous = json.value("anonymous", true);
    return user;
}

// The games player id inside a server authorisation code, none when the code is not one of ours.
std::optional<std::string> GamesPlayerOf(const IdentityCredential& credential) {
    if (credential.provider != kGamesProvider) return std::nullopt;
    const std::string_view code = credential.serverAuthCode;
    if (code.substr(0, kAuthCodePrefix.size()) != kAuthCodePrefix) return std::nullopt;
    const std::string_view rest = code.substr(kAuthCodePrefix.size());
    const std::string_view player = rest.substr(0, rest.find(':'));
    if (player.empty()) return std::nullopt;
    return std::string(player);
}

template <class T>
SdkResult<T> Outcome(SdkOutcome outcome, std::string error) {
    SdkResult<T> result;
    result.outcome = outcome;
    result.error = std::move(error);
    return result;
}

}  // namespace

IdentityService::IdentityService(Options options) : _options(std::move(options)) {
    if (_options.apiKey.empty()) throw std::invalid_argument("IdentityService: empty API key");
    Load();
}

IdentityService::~IdentityService() = default;

void IdentityService::Load() {
    if (_options.storeFile.empty()) return;
    try {
        const auto text = Files::ReadText(_options.storeFile);
        if (!text) return;
        RequireJsonDepth(*text, _options.storeFile.filename().string());
        const auto json = nlohmann::json::parse(*text);
        if (json.contains("current") && json["current"].is_object()) _current = UserFromJson(json["current"]);
        if (json.contains("linked") && json["linked"].is_object()) {
            for (const auto& [player, user] : json["linked"].items()) _linked[player] = UserFromJson(user);
        }
    } catch (const std::exception& e) {
        Log::Error(std::string("Identity store unreadable, starting signed out: ") + e.what());
        _current.reset();
        _linked.clear();
    }
}

void IdentityService::Persist() {
    if (_options.storeFile.empty()) return;
    nlohmann::json json = nlohmann::json::object();
    json["current"] = _current ? ToJson(*_current) : nlohmann::json(nullptr);
    json["linked"] = nlohmann::json::object();
    for (const auto& [player, user] : _linked) json["linked"][player] = ToJson(user);
    try {
        Files::WriteAtomic(_options.storeFile, json.dump());
    } catch (const std::exception& e) {
        Log::Error(std::string("Identity store not written: ") + e.what());
    }
}

std::optional<IdentityUser> IdentityService::CurrentUser() const {
    std::lock_guard lock(_mutex);
    return _current;
}

std::optional<IdentityService::Scripted> IdentityService::TakeScript(IdentityOperation operation) {
    std::lock_guard lock(_mutex);
    ++_calls[operation];
    for (auto it = _script.begin(); it != _script.end(); ++it) {
        if (it->operation == operation) {
            Scripted scripted = *it;
            _script.erase(it);
            return scripted;
        }
    }
    return std::nullopt;
}

void IdentityService::ScriptNext(IdentityOperation operation, SdkOutcome outcome, std::string error) {
    std::lock_guard lock(_mutex);
    _script.push_back({operation, outcome, std::move(error)});
}

int IdentityService::CallCount(IdentityOperation operation) const {
    std::lock_guard lock(_mutex);
    auto it = _calls.find(operation);
    return it == _calls.end() ? 0 : it->second;
}

IdentityCredential IdentityService::GamesCredential(std::string serverAuthCode) {
    return IdentityCredential{std::string(kGamesProvider), std::move(serverAuthCode)};
}

void IdentityService::SignInAnonymously(std::function<void(SdkResult<IdentityUser>)> done) {
    auto scripted = TakeScript(IdentityOperation::SignInAnonymously);
    const std::string newId = Guid::New();
    _worker.Post([this, scripted, newId, done = std::move(done)] {
        if (scripted) return done(Outcome<IdentityUser>(scripted->outcome, scripted->error));
        IdentityUser user;
        {
            // Like the real service: an anonymous user already signed in is given again, so a player who
            // keeps declining the games service keeps one identity (and one backend player).
            std::lock_guard lock(_mutex);
            if (_current && _current->isAnonymous) {
                user = *_current;
            } else {
                user = IdentityUser{newId, "", true};
                _current = user;
                Persist();
            }
        }
        done(SdkResult<IdentityUser>{SdkOutcome::Completed, user, {}});
    });
}

void IdentityService::SignInWithCredential(IdentityCredential credential,
                                           std::function<void(SdkResult<IdentityUser>)> done) {
    auto scripted = TakeScript(IdentityOperation::SignInWithCredential);
    const std::string newId = Guid::New();
    _worker.Post([this, scripted, credential = std::move(credential), newId, done = std::move(done)] {
        if (scripted) return done(Outcome<IdentityUser>(scripted->outcome, scripted->error));
        const auto player = GamesPlayerOf(credential);
        if (!player) return done(Outcome<IdentityUser>(SdkOutcome::Failed, "The credential is malformed."));
        IdentityUser user;
        {
            std::lock_guard lock(_mutex);
            auto it = _linked.find(*player);
            if (it == _linked.end()) it = _linked.emplace(*player, IdentityUser{newId, *player, false}).first;
            user = it->second;
            _current = user;
            Persist();
        }
        done(SdkResult<IdentityUser>{SdkOutcome::Completed, user, {}});
    });
}

void IdentityService::LinkWithCredential(IdentityCredential credential,
                                         std::function<void(SdkResult<IdentityUser>)> done) {
    auto scripted = TakeScript(IdentityOperation::LinkWithCredential);
    _worker.Post([this, scripted, credential = std::move(credential), done = std::move(done)] {
        if (scripted) return done(Outcome<IdentityUser>(scripted->outcome, scripted->error));
        const auto player = GamesPlayerOf(credential);
        if (!player) return done(Outcome<IdentityUser>(SdkOutcome::Failed, "The credential is malformed."));
        IdentityUser user;
        {
            std::lock_guard lock(_mutex);
            if (!_current) return done(Outcome<IdentityUser>(SdkOutcome::Failed, "No user is signed in."));
            auto it = _linked.find(*player);
            if (it != _linked.end() && it->second.userId != _current->userId) {
                return done(Outcome<IdentityUser>(
                    SdkOutcome::Failed,
                    "This credential is already associated with a different user account."));
            }
            _current->isAnonymous = false;
            if (_current->displayName.empty()) _current->displayName = *player;
            _linked[*player] = *_current;
            user = *_current;
            Persist();
        }
        done(SdkResult<IdentityUser>{SdkOutcome::Completed, user, {}});
    });
}

void IdentityService::GetIdToken(const IdentityUser& user, bool /*forceRefresh*/,
                                 std::function<void(SdkResult<std::string>)> done) {
    auto scripted = TakeScript(IdentityOperation::GetIdToken);
    const IdentityClaims claims{user.userId, user.isAnonymous, Clock::Installed().UnixSeconds()};
    _worker.Post([this, scripted, claims, done = std::move(done)] {
        if (scripted) return done(Outcome<std::string>(scripted->outcome, scripted->error));
        done(
            SdkResult<std::string>{SdkOutcome::Completed, IdentityToken::Issue(claims, _options.apiKey), {}});
    });
}

void IdentityService::CheckDependencies(std::function<void(DependencyStatus)> done) {
    _worker.Post([this, done = std::move(done)] {
        DependencyStatus status;
        {
            std::lock_guard lock(_mutex);
            status = _dependencies;
        }
        if (done) done(status);
    });
}

void IdentityService::SetAnalyticsCollectionEnabled(bool enabled) {
    std::lock_guard lock(_mutex);
    _analyticsCollection = enabled;
}

bool IdentityService::AnalyticsCollectionEnabled() const {
    std::lock_guard lock(_mutex);
    return _analyticsCollection;
}

void IdentityService::ScriptDependencies(DependencyStatus status) {
    std::lock_guard lock(_mutex);
    _dependencies = status;
}

}  // namespace Engine
