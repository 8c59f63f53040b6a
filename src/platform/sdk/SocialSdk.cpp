// The social SDK and crash reporting stand-ins.
#include "platform/sdk/SocialSdk.h"

#include <utility>

#include <fmt/format.h>

#include "platform/core/Log.h"

namespace Engine {

// Keeps a record of what the game reports and answers queries from it, while initialisation alone
// runs on the worker thread. One mutex guards the flags, the counter and both lists, and it is
// released before logging or calling back. The query methods return copies, so a caller can walk a
// result while other threads keep adding.
SocialSdk::SocialSdk() = default;
SocialSdk::~SocialSdk() = default;

bool SocialSdk::IsInitialized() const {
    std::lock_guard lock(_mutex);
    return _initialized;
}

void SocialSdk::Init(std::function<void()> onInitialized) {
    _worker.Post([this, onInitialized = std::move(onInitialized)] {
        {
            std::lock_guard lock(_mutex);
            // The scripted outcome is read when the task runs, so a ScriptInitialization(false)
            // made after Init() but before the task still counts.
            _initialized = _initSucceeds;
        }
        // Runs outside the lock: a callback that asks IsInitialized() takes the same non-recursive
        // mutex and would deadlock.
        if (onInitialized) onInitialized();
    });
}

void SocialSdk::ActivateApp() {
    std::lock_guard lock(_mutex);
    ++_activations;
}

void SocialSdk::LogAppEvent(const std::string& name) {
    {
        std::lock_guard lock(_mutex);
        _events.push_back(name);
    }
    Log::Info("Social app event: " + name);
}

void SocialSdk::LogPurchase(float amount, const std::string& currency,
                            std::map<std::string, std::string> parameters) {
    {
        std::lock_guard lock(_mutex);
        _purchases.push_back({amount, currency, std::move(parameters)});
    }
    Log::Info(fmt::format("Social purchase: {} {}", amount, currency));
}

void SocialSdk::ScriptInitialization(bool succeeds) {
    std::lock_guard lock(_mutex);
    _initSucceeds = succeeds;
}

int SocialSdk::Activations() const {
    std::lock_guard lock(_mutex);
    return _activations;
}

std::vector<std::string> SocialSdk::AppEvents() const {
    std::lock_guard lock(_mutex);
    return _events;
}

std::vector<SocialSdk::Purchase> SocialSdk::Purchases() const {
    std::lock_guard lock(_mutex);
    return _purchases;
}

void CrashReporting::Initialize() {
    _initialized = true;
    Log::Info("Crash reporting: the desktop keeps its log");
}

}  // namespace Engine
