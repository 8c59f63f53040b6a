// The attribution stand-in.
#include "platform/sdk/AttributionSdk.h"

#include <nlohmann/json.hpp>

#include "platform/core/Guid.h"
#include "platform/core/JsonDepth.h"
#include "platform/core/Log.h"
#include "platform/core/MainThreadQueue.h"

namespace Engine {

// Answers requests for conversion data from a script. A request checks the listener's name on the
// caller's thread, works out the answer on the worker from the state at that moment, and delivers
// it through the main thread's queue. InitSdk must come first so that the name matches, and
// StartSdk before the worker takes up the request, or the answer is a failure. The script mode
// stays in force until another script call replaces it.
AttributionSdk::AttributionSdk() = default;
AttributionSdk::~AttributionSdk() = default;

void AttributionSdk::InitSdk(std::string devKey, std::string appId, std::string listenerName,
                             std::weak_ptr<IConversionListener> listener) {
    std::lock_guard lock(_mutex);
    _devKey = std::move(devKey);
    _appId = std::move(appId);
    _listenerName = std::move(listenerName);
    _listener = std::move(listener);
}

void AttributionSdk::SetIsDebug(bool debug) {
    std::lock_guard lock(_mutex);
    _debug = debug;
}

void AttributionSdk::StartSdk() {
    // Made before taking the lock; a repeated call discards its new id, so the device id stays the
    // same once assigned.
    const std::string deviceId = Guid::New();
    std::lock_guard lock(_mutex);
    if (_started) return;
    _started = true;
    _deviceId = deviceId;
}

bool AttributionSdk::IsStarted() const {
    std::lock_guard lock(_mutex);
    return _started;
}

std::string AttributionSdk::GetDeviceId() const {
    std::lock_guard lock(_mutex);
    return _deviceId;
}

void AttributionSdk::SendEvent(const std::string& eventName,
                               std::vector<std::pair<std::string, std::string>> values) {
    {
        std::lock_guard lock(_mutex);
        _inAppEvents.emplace_back(eventName, std::move(values));
    }
    // The values have been moved away by now, so only the name is logged, outside the lock.
    Log::Info("Attribution in-app event: " + eventName);
}

std::vector<AttributionSdk::InAppEvent> AttributionSdk::InAppEvents() const {
    std::lock_guard lock(_mutex);
    return _inAppEvents;
}

std::string AttributionSdk::DevKey() const {
    std::lock_guard lock(_mutex);
    return _devKey;
}

std::string AttributionSdk::AppId() const {
    std::lock_guard lock(_mutex);
    return _appId;
}

void AttributionSdk::GetConversionData(std::string_view listenerName) {
    std::weak_ptr<IConversionListener> listener;
    {
        std::lock_guard lock(_mutex);
        // Counted before the name is checked, so requests for an unknown listener are included.
        ++_requests;
        if (listenerName != _listenerName) {
            Log::Warning("Attribution: no listener named " + std::string(listenerName));
            return;
        }
        listener = _listener;
    }
    // Mode, data and started state are read inside the job, so a script call made after the
    // request but before the job runs still changes the answer.
    _worker.Post([this, listener] {
        Mode mode;
        std::string text;
        bool debug;
        {
            std::lock_guard lock(_mutex);
            debug = _debug;
            if (!_started) {
                mode = Mode::Fail;
                text = "The SDK was not started";
            } else {
                mode = _mode;
                if (mode == Mode::Fail) text = _error;
                // The map becomes a JSON object: the default data gives {"af_status":"Organic"},
                // which CallbackStringToDictionary turns back into the same map.
                if (mode == Mode::Deliver) text = nlohmann::json(_data).dump();
            }
        }
        if (mode == Mode::Withhold) return;
        if (debug) Log::Info("Attribution: conversion data " + text);
        // Captures copies and the weak listener but not this, so the job can still run after the
        // SDK is destroyed. The listener is locked only at delivery, and if it has gone by then
        // the answer is dropped.
        MainThreadQueue::Main().Post([listener, mode, text] {
            const auto target = listener.lock();
            if (!target) return;
            if (mode == Mode::Deliver) {
                target->onConversionDataSuccess(text);
            } else {
                target->onConversionDataFail(text);
            }
        });
    });
}

AttributionSdk::ConversionData AttributionSdk::CallbackStringToDictionary(std::string_view text) {
    ConversionData map;
    // Tested before parsing, so text the depth check reports on never reaches the parser.
    if (CheckJsonDepth(text)) return map;
    // With exceptions turned off, malformed text gives a discarded value, which is not an object
    // and so ends in the empty map below.
    const auto json = nlohmann::json::parse(text, nullptr, false);
    if (!json.is_object()) return map;
    for (const auto& [key, value] : json.items()) {
        if (value.is_string()) {
            map[key] = value.get<std::string>();
        } else if (value.is_null()) {
            map[key] = "";
        } else {
            // Numbers, booleans and nested values keep their JSON spelling:
            // {"a":true,"b":3,"c":null} gives "true", "3" and "".
            map[key] = value.dump();
        }
    }
    return map;
}

void AttributionSdk::SetConversionData(ConversionData data) {
    std::lock_guard lock(_mutex);
    _mode = Mode::Deliver;
    _data = std::move(data);
}

void AttributionSdk::FailConversionData(std::string error) {
    std::lock_guard lock(_mutex);
    _mode = Mode::Fail;
    _error = std::move(error);
}

void AttributionSdk::WithholdConversionData() {
    std::lock_guard lock(_mutex);
    _mode = Mode::Withhold;
}

int AttributionSdk::RequestCount() const {
    std::lock_guard lock(_mutex);
    return _requests;
}

}  // namespace Engine
