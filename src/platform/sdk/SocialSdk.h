// Stand-in for the social SDK: initialisation, app activation and named app events, recorded for tests.
#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "platform/sdk/SdkWorker.h"

namespace Engine {

/// Nothing leaves the device: activations and app events are only counted and logged. Thread-safe.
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

    /// Test script: false makes initialisation fail.
    void ScriptInitialization(bool succeeds);
    int Activations() const;
    std::vector<std::string> AppEvents() const;

private:
    mutable std::mutex _mutex;
    bool _initialized = false;
    bool _initSucceeds = true;
    int _activations = 0;
    std::vector<std::string> _events;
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
