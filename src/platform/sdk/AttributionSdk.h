// Stand-in for the install-attribution SDK: conversion data of the install campaign, delivered to a listener,
// and in-app events.
#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/sdk/SdkWorker.h"

namespace Engine {

/// Receives the SDK's notifications, always on the main thread. Texts are JSON objects, as the real SDK
/// sends.
class IConversionListener {
public:
    virtual ~IConversionListener() = default;
    virtual void onConversionDataSuccess(const std::string& conversionData) = 0;
    virtual void onConversionDataFail(const std::string& error) = 0;
    virtual void onAppOpenAttribution(const std::string& attributionData) = 0;
    virtual void onAppOpenAttributionFailure(const std::string& error) = 0;
};

/// The install counts as organic unless a test (or the desktop's settings) scripts other conversion data. The
/// answer is worked out on a worker thread and handed to the listener on the main thread. Thread-safe.
class AttributionSdk {
public:
    using ConversionData = std::map<std::string, std::string>;

    AttributionSdk();
    ~AttributionSdk();
    AttributionSdk(const AttributionSdk&) = delete;
    AttributionSdk& operator=(const AttributionSdk&) = delete;

    /// Registers the developer key, the app's store identifier and the listener under `listenerName`. The SDK
    /// holds the listener weakly: a listener that is gone is simply not told.
    void InitSdk(std::string devKey, std::string appId, std::string listenerName,
                 std::weak_ptr<IConversionListener> listener);
    void SetIsDebug(bool debug);
    void StartSdk();
    bool IsStarted() const;
    /// Asks for the install's conversion data, delivered to the listener registered under that name. Before
    /// StartSdk the listener is told of a failure.
    void GetConversionData(std::string_view listenerName);
    /// The device id the SDK assigns ("" before StartSdk).
    std::string GetDeviceId() const;
    /// An in-app event ("af_purchase") with its text values, in order; recorded and logged, nothing is sent.
    void SendEvent(const std::string& eventName, std::vector<std::pair<std::string, std::string>> values);
    using InAppEvent = std::pair<std::string, std::vector<std::pair<std::string, std::string>>>;
    std::vector<InAppEvent> InAppEvents() const;
    std::string DevKey() const;
    std::string AppId() const;

    /// A notification text as a map; non-text values become their JSON text, null the empty text. Anything
    /// but a JSON object gives an empty map.
    static ConversionData CallbackStringToDictionary(std::string_view text);

    /// Test and desktop script: the conversion data to deliver (organic by default).
    void SetConversionData(ConversionData data);
    /// The next requests fail with `error`.
    void FailConversionData(std::string error);
    /// The next requests are never answered.
    void WithholdConversionData();
    int RequestCount() const;

private:
    enum class Mode { Deliver, Fail, Withhold };

    mutable std::mutex _mutex;
    std::string _devKey;
    std::string _appId;
    std::string _listenerName;
    std::weak_ptr<IConversionListener> _listener;
    bool _debug = false;
    bool _started = false;
    std::string _deviceId;
    Mode _mode = Mode::Deliver;
    ConversionData _data{{"af_status", "Organic"}};
    std::string _error;
    int _requests = 0;
    std::vector<InAppEvent> _inAppEvents;
    SdkWorker _worker;  // last: joined first
};

}  // namespace Engine
