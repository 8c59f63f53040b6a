// One backend request as the queue holds it, its kinds, and the factory that maps a kind to method and path.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "backend/Response.h"

namespace Network {

/// The request kinds.
enum class EventType { Authorize, GetProfile, SaveProfile, SendLog, GetContent };
/// The HTTP method; `delete_` is "delete" (a C++ keyword).
enum class RequestType { post, get, put, delete_ };
/// The outcome of one try.
enum class NetworkEventStatus { Success, ServerError, NetworkError, ParsingError };

std::string_view ToString(EventType type);
std::string_view ToString(RequestType type);
std::string_view ToString(NetworkEventStatus status);

/// A queued request. The data is the body (a JSON string is sent as its text, anything else as JSON text) or,
/// for a GET, the query object. Created by the factory; shared between the queue and the in-flight answer.
class NetworkEvent {
public:
    using ResponseCallback = std::function<void(const Response&)>;
    using QueueCallback = std::function<void(NetworkEventStatus)>;

    NetworkEvent(EventType eventType, int requestCounter, nlohmann::ordered_json data,
                 RequestType requestType, std::string path, ResponseCallback mainCallback,
                 ResponseCallback callback);

    /// Tells the queue how the try ended; nothing when no queue callback is set (content downloads).
    void Complete(NetworkEventStatus status) const;
    /// The factory's log line, then the caller's callback, each when set.
    void OnMessage(const Response& response) const;
    void IncreaseTry() { ++_tryCounter; }
    void AddTries(int tries) { _tryCounter += tries; }
    int GetTryCount() const { return _tryCounter; }
    void AddQueueCallback(QueueCallback queueCallback) { _queueCallback = std::move(queueCallback); }
    /// Who hears of the request leaving the queue without an answer (its promise).
    void SetDroppedCallback(QueueCallback dropped) { _droppedCallback = std::move(dropped); }
    void Dropped(NetworkEventStatus status) const {
        if (_droppedCallback) _droppedCallback(status);
    }

    const nlohmann::ordered_json& Data() const { return _data; }
    const std::string& Path() const { return _path; }
    RequestType GetRequestType() const { return _requestType; }
    int RequestCounter() const { return _requestCounter; }
    EventType GetEventType() const { return _eventType; }

private:
    std::string _path;
    ResponseCallback _mainCallback;
    ResponseCallback _callback;
    RequestType _requestType;
    EventType _eventType;
    int _requestCounter;
    nlohmann::ordered_json _data;
    int _tryCounter = 0;
    QueueCallback _queueCallback;
    QueueCallback _droppedCallback;
};

/// Maps a request kind to its method, path and log line.
class IEventsFactory {
public:
    virtual ~IEventsFactory() = default;
    virtual std::shared_ptr<NetworkEvent> createEvent(int requestCounter, EventType eventType,
                                                      nlohmann::ordered_json data,
                                                      NetworkEvent::ResponseCallback callBack) = 0;
};

/// Authorize: post "session/"; GetProfile: get "profile/"; SaveProfile: post "profile/"; SendLog: post
/// "log/"; GetContent: get of the absolute address given as the data (the event's data is then empty).
class EventsFactory final : public IEventsFactory {
public:
    std::shared_ptr<NetworkEvent> createEvent(int requestCounter, EventType eventType,
                                              nlohmann::ordered_json data,
                                              NetworkEvent::ResponseCallback callBack) override;
};

}  // namespace Network
