// Requests, their kinds and the factory table.
#include "backend/NetworkEvent.h"

#include "platform/core/Log.h"

namespace Network {

// The returned view points at a string literal, so it stays valid for the whole run and callers
// may keep it without copying.
std::string_view ToString(EventType type) {
    switch (type) {
        case EventType::Authorize:
            return "Authorize";
        case EventType::GetProfile:
            return "GetProfile";
        case EventType::SaveProfile:
            return "SaveProfile";
        case EventType::SendLog:
            return "SendLog";
        case EventType::GetContent:
            return "GetContent";
    }
    // Reached only when the value matches no enumerator, such as an integer 9 cast to EventType.
    // With no default label above, compilers that check enum switches can warn when a new kind has
    // no case.
    return "Unknown";
}

std::string_view ToString(RequestType type) {
    switch (type) {
        case RequestType::post:
            return "post";
        case RequestType::get:
            return "get";
        case RequestType::put:
            return "put";
        // The text drops the enumerator's trailing underscore, so it cannot be derived from the
        // C++ name.
        case RequestType::delete_:
            return "delete";
    }
    // Lower case like the other method names, unlike the "Unknown" of the two sibling overloads.
    return "unknown";
}

std::string_view ToString(NetworkEventStatus status) {
    switch (status) {
        case NetworkEventStatus::Success:
            return "Success";
        case NetworkEventStatus::ServerError:
            return "ServerError";
        case NetworkEventStatus::NetworkError:
            return "NetworkError";
        case NetworkEventStatus::ParsingError:
            return "ParsingError";
    }
    return "Unknown";
}

// Strings, callbacks and data are taken by value and moved in, so a caller that moves its
// arguments pays for no deep copy. The try counter starts at 0, and the queue and dropped
// callbacks stay empty until their setters run.
NetworkEvent::NetworkEvent(EventType eventType, int requestCounter, nlohmann::ordered_json data,
                           RequestType requestType, std::string path, ResponseCallback mainCallback,
                           ResponseCallback callback)
    : _path(std::move(path)),
      _mainCallback(std::move(mainCallback)),
      _callback(std::move(callback)),
      _requestType(requestType),
      _eventType(eventType),
      _requestCounter(requestCounter),
      _data(std::move(data)) {}

// The check matters because calling an empty std::function throws std::bad_function_call.
void NetworkEvent::Complete(NetworkEventStatus status) const {
    if (_queueCallback) _queueCallback(status);
}

// Both callbacks run synchronously on the same response object. The log line comes first, so it is
// already written if the caller's callback throws; an exception from the first would keep the
// second from running.
void NetworkEvent::OnMessage(const Response& response) const {
    if (_mainCallback) _mainCallback(response);
    if (_callback) _callback(response);
}

std::shared_ptr<NetworkEvent> EventsFactory::createEvent(int requestCounter, EventType eventType,
                                                         nlohmann::ordered_json data,
                                                         NetworkEvent::ResponseCallback callBack) {
    // The answer's type is logged, never its token.
    auto logLine = [](std::string text) {
        // The closure owns its text because it runs after createEvent has returned, when a
        // captured reference would dangle. For Authorize the logged line reads "Authorization
        // complete: Network::Response".
        return [text = std::move(text)](const Response&) { Engine::Log::Info(text + "Network::Response"); };
    };
    switch (eventType) {
        case EventType::Authorize:
            return std::make_shared<NetworkEvent>(eventType, requestCounter, std::move(data),
                                                  RequestType::post, "session/",
                                                  logLine("Authorization complete: "), std::move(callBack));
        case EventType::GetProfile:
            return std::make_shared<NetworkEvent>(eventType, requestCounter, std::move(data),
                                                  RequestType::get, "profile/",
                                                  logLine("Get Profile complete: "), std::move(callBack));
        // Shares its path with GetProfile; only the HTTP method tells the two requests apart.
        case EventType::SaveProfile:
            return std::make_shared<NetworkEvent>(eventType, requestCounter, std::move(data),
                                                  RequestType::post, "profile/",
                                                  logLine("Save profile complete: "), std::move(callBack));
        case EventType::SendLog:
            return std::make_shared<NetworkEvent>(eventType, requestCounter, std::move(data),
                                                  RequestType::post, "log/", logLine("Log complete: "),
                                                  std::move(callBack));
        case EventType::GetContent: {
            // Here the data is the address itself. Checking the type first avoids the exception
            // get would throw on a non-string; such data gives an event with an empty path
            // instead.
            std::string url = data.is_string() ? data.get<std::string>() : std::string();
            // The event gets a null JSON value, so the address is held only as the path: data
            // "a/b.json" gives Path() "a/b.json" and a null Data().
            return std::make_shared<NetworkEvent>(eventType, requestCounter, nlohmann::ordered_json(),
                                                  RequestType::get, std::move(url), logLine("Log complete: "),
                                                  std::move(callBack));
        }
    }
    // Only a value outside the enumerators gets here, so a null result means an unknown kind.
    return nullptr;
}

}  // namespace Network
