// The first half of start-up: the saved state, sign-in and its answer, consent; the language-change handler.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include <nlohmann/json.hpp>

#include "backend/Response.h"
#include "game/GameContext.h"
#include "platform/core/Promise.h"

namespace Engine {
class AttributionSdk;
class MainThreadQueue;
class Scheduler;
class Settings;
}  // namespace Engine

namespace Game {

/// Loads the saved state, signs in and handles the sign-in answer, working on the controller's context
/// and the services it points at. Main thread only; the older save file is read on a worker thread of its
/// own and installed on the main thread. Continuations that arrive after the sequence is gone do nothing.
class StartupSequence {
public:
    struct Options {
        std::filesystem::path dataFolder;
        std::string deviceModel = "Desktop";
        std::string attributionDevKey;
        std::string appStoreId;
        std::function<bool()> isReachable;  // none = always
    };
    using Analytics = std::function<void(const std::string& eventName, const nlohmann::ordered_json& parameters)>;
    /// Starts content loading with the answer's first content entry.
    using LoadGameData = std::function<void(const Data::Content& content)>;

    static constexpr std::string_view kConsentKey = "gdpr_accepted";

    /// Every collaborator must outlive the sequence.
    StartupSequence(GameContext& context, Engine::Scheduler& scheduler, Engine::MainThreadQueue& mainQueue,
                    Engine::Settings& settings, Engine::AttributionSdk& attribution, Options options);
    ~StartupSequence();
    StartupSequence(const StartupSequence&) = delete;
    StartupSequence& operator=(const StartupSequence&) = delete;

    void SetAnalytics(Analytics analytics) { _analytics = std::move(analytics); }
    void SetLoadGameData(LoadGameData load) { _loadGameData = std::move(load); }

    /// Reads "nstate.json" (or, while only the older "state" exists, that file on a worker), then runs
    /// `callback` on the main thread. An unreadable save leaves the state empty.
    void LoadState(std::function<void()> callback);
    /// The sign-in chain: campaign string (10 s at most), advertising id, network, identity token, "session/".
    void Sign();
    /// The device's advertising identifier; the desktop has none and answers the empty text at once.
    static Engine::Promise<std::string> GetRequestAdvId();
    /// Handles the sign-in answer's raw JSON (player id, A/B group, the state to keep, content loading),
    /// then always checks consent.
    void HandleAuthAnswer(const std::string& rawJson);
    /// The consent popup unless "gdpr_accepted" is 1.
    void checkGDPRAcceptance();
    /// The language-change handler: fetches the new language's dictionary and caches it.
    void OnLanguageChanged();

    /// The A/B group as the game uses it: "none" when empty, else ':' and ' ' become '_', lower-cased.
    static std::string NormaliseGroup(const std::string& group);

private:
    void ApplyState(std::optional<Data::GameState> state);
    /// "+1" in mode One, the localised max-mode text in mode Max, on the mode button.
    void ShowFollowersBuyingMode();
    template <class F>
    auto Guarded(F fn);

    GameContext& _context;
    Engine::Scheduler& _scheduler;
    Engine::MainThreadQueue& _mainQueue;
    Engine::Settings& _settings;
    Engine::AttributionSdk& _attribution;
    Options _options;
    Analytics _analytics;
    LoadGameData _loadGameData;
    uint64_t _consentPopup = 0;
    std::thread _olderLoad;
    std::shared_ptr<StartupSequence*> _alive;
};

}  // namespace Game
