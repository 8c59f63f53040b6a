// Stand-in for the social SDK: initialisation, app activation, app events and purchases, recorded for tests.
#pragma once

#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "platform/sdk/SdkWorker.h"

namespace Engine {

/// Nothing leaves the device: activations, app events and purchases are only counted and logged. Thread-safe.
class SocialSdk {
public:
    SocialSdk();
    ~SocialSdk();
    SocialSdk(const SocialSdk&) = delete;
    SocialSdk& operator=(const SocialSdk&) = delete;

    bool IsInitialized() const;
    /// Initialises on the worker, then runs `onInitialized` there (whether it succeeded is IsInitialized()).
    void Init(std::function<void()> onInitialized);
    void ActivateApp();
    void LogAppEvent(const std::string& name);
    /// Logs a purchase of `amount` in `currency` (ISO code) with its parameters ("product", ...).
    void LogPurchase(float amount, const std::string& currency,
                     std::map<std::string, std::string> parameters);

    /// One logged purchase.
    struct Purchase {
        float amount = 0;
        std::string currency;
        std::map<std::string, std::string> parameters;
    };

    /// Test script: false makes initialisation fail.
    void ScriptInitialization(bool succeeds);
    int Activations() const;
    std::vector<std::string> AppEvents() const;
    std::vector<Purchase> Purchases() const;

private:
    mutable std::mutex _mutex;
    bool _initialized = false;
    bool _initSucceeds = true;
    int _activations = 0;
    std::vector<std::string> _events;
    std::vector<Purchase> _purchases;
    SdkWorker _worker;  // last: joined first
};

/// Stand-in for crash reporting: the desktop keeps its log and sends nothing.
class CrashReporting {
public:
    void Initialize();
    bool IsInitialized() const { return _initialized; }

private:
    bool _initialized = false;
};

}  // namespace Engine
