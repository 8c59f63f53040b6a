// The first half of start-up: the saved state, sign-in and its answer, consent; the language-change handler.
#include "game/StartupSequence.h"

#include <algorithm>
#include <cctype>
#include <exception>
#include <system_error>
#include <type_traits>
#include <utility>

#include <fmt/format.h>

#include "backend/AdsManager.h"
#include "backend/ConversionDataHelper.h"
#include "backend/NetworkAPI.h"
#include "backend/SignManager.h"
#include "model/content/AuthResponse.h"
#include "model/json/Json.h"
#include "model/legacy/OlderSaveFile.h"
#include "model/state/SaveFile.h"
#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/core/MainThreadQueue.h"
#include "platform/core/Scheduler.h"
#include "platform/core/Settings.h"
#include "progression/StartSeasonView.h"
#include "ui/localization/LocalizationManager.h"

namespace Game {

// Wraps a continuation so that it runs only while this object exists. The closure holds a weak
// pointer to the small shared cell in _alive, which contains the object's address, and not the
// object itself, so pending callbacks never prolong its life.
template <class F>
auto StartupSequence::Guarded(F fn) {
    // A continuation of a sequence that is gone does nothing; one that would return a promise returns a
    // pending one, so the chain stops there.
    return [alive = std::weak_ptr<StartupSequence*>(_alive), fn = std::move(fn)](auto&&... args) {
        using Result = decltype(fn(std::forward<decltype(args)>(args)...));
        auto self = alive.lock();
        // Two ways to be gone: the cell has been released, or it still exists but the destructor
        // has already set the address in it to null.
        if (!self || *self == nullptr) {
            if constexpr (std::is_void_v<Result>) {
                return;
            } else {
                return Result{};
            }
        }
        return fn(std::forward<decltype(args)>(args)...);
    };
}

// _alive is given the address of this very instance, and the guarded continuations and the
// older-save worker test it before they touch members.
StartupSequence::StartupSequence(GameContext& context, Engine::Scheduler& scheduler,
                                 Engine::MainThreadQueue& mainQueue, Engine::Settings& settings,
                                 Engine::AttributionSdk& attribution, Options options)
    : _context(context),
      _scheduler(scheduler),
      _mainQueue(mainQueue),
      _settings(settings),
      _attribution(attribution),
      _options(std::move(options)),
      _alive(std::make_shared<StartupSequence*>(this)) {}

// The address is cleared first, so a result that the worker has already queued finds null and does
// nothing.
StartupSequence::~StartupSequence() {
    *_alive = nullptr;
    // The worker uses _mainQueue through a raw this, so it has to finish before the members go.
    // Destruction can therefore block for as long as the older file takes to read.
    if (_olderLoad.joinable()) _olderLoad.join();
}

// Replaces the whole state and then brings the buying mode and its button label into line with it.
// An empty optional clears the state but leaves the current mode and label as they were.
void StartupSequence::ApplyState(std::optional<Data::GameState> state) {
    _context._state = std::move(state);
    if (!_context._state) return;
    _context.followersBuyingMode = _context._state->followersBuyingMode;
    ShowFollowersBuyingMode();
}

// Draws the button from the context's mode, not from the state, so the mode must be set before the
// call. Without a label it does nothing.
void StartupSequence::ShowFollowersBuyingMode() {
    UI::Label* text = _context.followersBuyingModeButtonText.get();
    if (text == nullptr) return;
    if (_context.followersBuyingMode == Game::FollowersBuyingMode::One) {
        text->SetText("+1");
    } else {
        text->SetKey("buy_followers_max_mode");
    }
}

// Fills the context's state from disk, then runs the callback. With the current format, or with no
// file, the callback runs before this method returns; with the older format it runs later from the
// main queue. It also runs when reading failed, so the caller must cope with a state that was not
// loaded.
void StartupSequence::LoadState(std::function<void()> callback) {
    if (_context.LoadingScreen != nullptr) _context.LoadingScreen->SetWaitTitleHidden(true);
    const std::filesystem::path folder = _options.dataFolder;
    if (!Data::Legacy::OlderSaveFile::ShouldRead(folder)) {
        const std::filesystem::path file = folder / std::string(Data::SaveFile::kFileName);
        // The error_code overload of exists does not throw; a failed lookup counts as no file, and
        // the callback still runs.
        std::error_code error;
        if (std::filesystem::exists(file, error)) {
            Data::SaveFile::LoadResult loaded = Data::SaveFile::Load(file);
            if (loaded.ok) {
                ApplyState(std::move(loaded.state));
            } else {
                // The save service keeps the file aside before it writes over it.
                Engine::Log::Warning("The save file cannot be read; a new game begins: " + loaded.error);
            }
        }
        if (callback) callback();
        return;
    }
    // Only the older file exists: read it once, off the main thread.
    if (_olderLoad.joinable()) _olderLoad.join();
    // Assigning over a std::thread that is still joinable ends the process, hence the join just
    // before. The worker only reads the file and posts the outcome; the context is changed in the
    // posted closure alone.
    _olderLoad = std::thread([this, folder, callback = std::move(callback), alive = std::weak_ptr(_alive)] {
        // Held by shared pointer so that copies of the posted closure share one result and the
        // state can be moved out of it, although the closure itself is not mutable.
        auto loaded = std::make_shared<Data::Legacy::OlderSaveFile::LoadResult>(
            Data::Legacy::OlderSaveFile::Load(folder / std::string(Data::Legacy::OlderSaveFile::kFileName)));
        _mainQueue.Post([alive, loaded, callback] {
            auto self = alive.lock();
            // When the sequence is gone the callback is dropped along with the loaded state.
            if (!self || *self == nullptr) return;
            if (loaded->state) {
                (*self)->ApplyState(std::move(loaded->state));
            } else {
                Engine::Log::Error("Exception: " + loaded->error);
            }
            if (callback) callback();
        });
    });
}

// The promise is resolved before it is returned, so this step of Sign's chain waits for nothing.
Engine::Promise<std::string> StartupSequence::GetRequestAdvId() {
    Engine::Promise<std::string> id;
    id.Resolve(std::string());
    return id;
}

// Runs sign-in as a chain in which each step needs the one before: reflink, advertising id,
// network check, token, then the Auth request whose answer goes to HandleAuthAnswer. The
// conversion helper is initialised first because the reflink is asked of it.
void StartupSequence::Sign() {
    Network::ConversionDataHelper::Init(
        Network::ConversionProvider::Attribution,
        {&_attribution, &_scheduler, _options.attributionDevKey, _options.appStoreId});
    struct Chain {
        std::string reflink;
        std::string advId;
    };
    // Values from early steps are needed several continuations later, after Sign has returned, so
    // they live in a shared block that the closures keep alive.
    auto chain = std::make_shared<Chain>();
    Network::ConversionDataHelper::GetReflink(10).Then(Guarded([this, chain](const std::string& reflink) {
        chain->reflink = reflink;
        GetRequestAdvId().Then(Guarded([this, chain](const std::string& advId) {
            chain->advId = advId;
            Engine::Log::Info(fmt::format("reflink: {}, advId: {}", chain->reflink, chain->advId));
            Network::NetworkAPI::CheckNetworkAsync(_scheduler, _options.isReachable)
                .Then(Guarded([this, chain] {
                    if (_context.SignManager == nullptr || _context.NetworkAPI == nullptr) {
                        throw std::runtime_error("sign-in services are missing");
                    }
                    return _context.SignManager->Sign();
                }))
                .Then(Guarded([this, chain](const std::string& token) {
                    // Evaluated when the token arrives, not when Sign is called, so a state loaded
                    // in between is the one reported. With no state the default resources are
                    // sent.
                    const Network::Resources resources =
                        _context._state ? Network::Resources(_context._state->GetResourcesState(false))
                                        : Network::Resources(Data::GameState::DefaultResourcesState());
                    return _context.NetworkAPI->Auth(token, chain->reflink, chain->advId, _options.deviceModel,
                                                     resources);
                }))
                .Then(Guarded([this](const Network::Response& response) { HandleAuthAnswer(response.rawJson); }))
                .Catch(Guarded([](std::exception_ptr error) {
                    Engine::Log::Error("Sign-in failed: " + Engine::ErrorMessage(error));
                }));
        }));
    }));
}

// Turns colons and spaces into underscores and lowers the case: "Group A:1" becomes "group_a_1".
// An empty group becomes "none", so the result is never empty.
std::string StartupSequence::NormaliseGroup(const std::string& group) {
    if (group.empty()) return "none";
    std::string text = group;
    for (char& c : text) {
        if (c == ':' || c == ' ') c = '_';
        // The cast to unsigned char matters because std::tolower is undefined for negative values,
        // which a plain char can hold for non-ASCII bytes.
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return text;
}

// Takes over the player's identity, then the server's state, then starts loading the content. An
// exception skips the remaining steps of the try block but undoes nothing, so the id and group
// stay set. The intro hookup and the consent check follow in either case.
void StartupSequence::HandleAuthAnswer(const std::string& rawJson) {
    try {
        auto read = Data::Json::ReadText<Data::AuthResponse>(rawJson, "session");
        if (!read) throw std::runtime_error("The sign-in answer cannot be read: " + read.ErrorText());
        Data::AuthResponse& answer = *read.value;
        _context._playerId = answer.id;
        _context._playerGroup = NormaliseGroup(answer.abGroup);
        if (_context.NetworkAPI != nullptr) _context.NetworkAPI->PlayerGroup = _context._playerGroup;
        if (UI::Label* title = _context.userIdTitle.get()) title->SetText(fmt::format("User Id: {}", _context._playerId));
        if (!answer.state) {
            // Reported only when the answer carries no state. The inner try keeps an analytics
            // failure from stopping the state and content steps below.
            try {
                if (_analytics) {
                    nlohmann::ordered_json parameters = nlohmann::ordered_json::object();
                    parameters["action"] = "add";
                    parameters["ab_group_name"] = _context._playerGroup;
                    _analytics("ab_group", parameters);
                }
            } catch (const std::exception& e) {
                Engine::Log::Error(std::string("Analytics activation failed: ") + e.what());
            }
        }
        if (answer.state) {
            // A local state gives way only to a strictly newer one: with a local updateTime of
            // 100, a server copy at 101 replaces it, while one at 100 is ignored.
            if (!_context._state) {
                ApplyState(std::move(answer.state));
            } else if (answer.state->updateTime > _context._state->updateTime) {
                ApplyState(std::move(answer.state));
            }
        }
        // Covers a local state as well as one just taken from the server. A missing list becomes
        // an empty one; an existing list is untouched.
        if (_context._state && !_context._state->endedEventStates) _context._state->endedEventStates.emplace();
        // Checked before front(), which is undefined on an empty vector. Only the first entry is
        // loaded.
        if (answer.contentList.empty()) throw std::runtime_error("The sign-in answer names no content");
        if (_loadGameData) _loadGameData(answer.contentList.front());
    } catch (const std::exception& e) {
        Engine::Log::Error(e.what());
    }
    // The intro logs its pages only from here on.
    if (Engine::Node* node = _context.StartSeasonView.get()) {
        if (auto* intro = node->GetComponent<UI::StartSeasonView>()) {
            intro->NetworkApi = _context.NetworkAPI;
            intro->StateManager = _context.StateManager;
        }
    }
    checkGDPRAcceptance();
}

void StartupSequence::checkGDPRAcceptance() {
    // Only a stored 1 counts as consent; a missing setting reads as 0. Without the popup service
    // nothing is stored, so a later call asks again.
    if (_settings.GetInt(kConsentKey, 0) == 1 || _context.StartupPopups == nullptr) return;
    _consentPopup = _context.StartupPopups->PresentConsent(Guarded([this] {
        _settings.SetInt(kConsentKey, 1);
        // A failed save is only logged: the consent still reaches the ads manager for this run and
        // the popup still closes.
        try {
            _settings.Save();
        } catch (const std::exception& e) {
            Engine::Log::Warning(std::string("Consent not stored: ") + e.what());
        }
        if (_context.AdsManager != nullptr) _context.AdsManager->SetHasUserConsent(true);
        if (_context.StartupPopups != nullptr) _context.StartupPopups->DismissConsent(_consentPopup);
    }));
}

// Redraws the button label at once, then fetches the new language's dictionary if content is
// loaded. The label comes first because it does not depend on the download.
void StartupSequence::OnLanguageChanged() {
    // The trend blocks and indicators are redrawn by the main screen's own language handler.
    ShowFollowersBuyingMode();
    if (!_context._loadedContent || _context.NetworkAPI == nullptr || _context.LocalizationManager == nullptr) return;
    const auto language = _context.LocalizationManager->GetCurrentLanguage();
    const std::string fileName = std::string(Services::LocalizationManager::LanguageName(language)) + ".json";
    std::string url = _context._loadedContent->url;
    // Both "a/b" and "a/b/" give "a/b/" before the file name is added; an empty url gets no slash.
    if (!url.empty() && url.back() != '/') url += '/';
    _context.NetworkAPI->GetContent(url + fileName)
        .Then(Guarded([this, language, fileName](const Network::Response& response) {
            auto dictionary = Services::LocalizationManager::ParseDictionary(response.rawJson);
            if (!dictionary) return;  // a broken answer keeps the texts in use
            _context.LocalizationManager->SetDictionary(std::move(*dictionary), language);
            try {
                const auto folder = _options.dataFolder / "Content";
                Engine::Files::CreateFolders(folder);
                // Writes the raw answer, and only after it has parsed, so a broken download cannot
                // replace a usable cached file. The dictionary is already in use by now, so a
                // write error costs only the cache.
                Engine::Files::WriteAtomic(folder / fileName, response.rawJson);
            } catch (const std::exception& e) {
                Engine::Log::Warning(std::string("Dictionary not cached: ") + e.what());
            }
        }))
        .Catch([](std::exception_ptr) {
            // A failed download keeps the cached dictionary in use.
        });
}

}  // namespace Game
