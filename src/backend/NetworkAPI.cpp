// The serial request queue, its pump and the HTTP transport of the backend client.
#include "backend/NetworkAPI.h"

#include <algorithm>

#include "backend/Epoch.h"
#include "backend/TrafficLog.h"
#include "model/StringUtils.h"
#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/net/Url.h"

namespace Network {

namespace {

// Sends the game's backend requests one at a time and settles a promise for each outcome. Callers
// append events to requestsQueue; Pump, run every frame, sends the head without removing it, and
// the answer comes back through OnAnswer to OnQueueComplete, which either pops the event or leaves
// it there for another try. isBusy, lastCallTime and delayBeforeCall tie these steps together,
// while the mutex covers only the queue and its counter. Content downloads use the same sending
// and answer code but never enter the queue. Auth stores the access token that later requests
// carry.
constexpr int kMaxTries = 5;
constexpr int kMaxRetryDelaySeconds = 10;
constexpr int kOutdatedClientStatus = 412;
// Larger than kMaxTries by itself, so even a first try that gets 412 is over the limit when
// OnQueueComplete compares the count.
constexpr int kTriesAddedByOutdatedClient = 6;
// API answers are small; content files may be larger.
constexpr std::uint64_t kMaxApiAnswerBytes = 16ull * 1024 * 1024;
// Content gets 64 MiB against 16 MiB for API answers; send picks the limit by event type.
constexpr std::uint64_t kMaxContentAnswerBytes = 64ull * 1024 * 1024;

// The query of a GET from the members of its data object (names and values percent-encoded).
std::string Query(const nlohmann::ordered_json& data) {
    if (!data.is_object()) return {};
    std::vector<Data::QueryProperty> properties;
    for (const auto& [name, value] : data.items()) {
        std::optional<std::string> text;
        if (value.is_string()) {
            // Strings are taken as they are, because dump would keep the JSON quotes: "abc" would
            // go out with its quotation marks. Other values use their JSON text, so 5 becomes 5
            // and true becomes true. A null leaves the text unset.
            text = value.get<std::string>();
        } else if (!value.is_null()) {
            text = value.dump();
        }
        properties.push_back({name, std::move(text)});
    }
    return Data::StringUtils::getStringQuery(std::span<const Data::QueryProperty>(properties));
}

}  // namespace

// The message is built from the parameters, since the base class is initialised before the members
// type and status.
RequestFailed::RequestFailed(EventType failedType, NetworkEventStatus failedStatus)
    : std::runtime_error("Request " + std::string(ToString(failedType)) +
                         " dropped: " + std::string(ToString(failedStatus))),
      type(failedType),
      status(failedStatus) {}

// serverUrl is copied from _options, not from the moved-from parameter, which works because
// _options is declared before it in the class. The pump is registered in the body, when every
// member it uses exists.
NetworkAPI::NetworkAPI(Engine::Scheduler& scheduler, Engine::IHttpClient& http, Options options)
    : _scheduler(scheduler),
      _http(http),
      _options(std::move(options)),
      serverUrl(_options.serverUrl),
      eventFactory(std::make_unique<EventsFactory>()) {
    _pump = _scheduler.AddUpdate([this] { Pump(); });
}

// The pump's callback holds this, so it must be cancelled before the members go. Answers still in
// flight are held off by _lifetime instead.
NetworkAPI::~NetworkAPI() {
    _scheduler.Cancel(_pump);
}

int64_t NetworkAPI::NowMs() {
    return Engine::Clock::Installed().MonotonicMs();
}

int64_t NetworkAPI::GetTimestamp() {
    return Epoch::Current();
}

void NetworkAPI::SetAnalyticsSink(AnalyticsSink sink) {
    _analytics = std::move(sink);
}

void NetworkAPI::AddToCallQueue(EventType eventType, nlohmann::ordered_json data,
                                NetworkEvent::ResponseCallback callback,
                                std::function<void(NetworkEventStatus)> onDropped) {
    // Numbering and appending happen under one lock, so requests added from several threads stand
    // in the queue in the order of their numbers. The first queued request gets 1; content
    // downloads use 0.
    std::lock_guard lock(_queueMutex);
    ++requestsCounter;
    Engine::Log::Info("Adding request " + std::string(ToString(eventType)) + " to queue (" +
                      std::to_string(requestsCounter) + ")");
    auto networkEvent =
        eventFactory->createEvent(requestsCounter, eventType, std::move(data), std::move(callback));
    networkEvent->SetDroppedCallback(std::move(onDropped));
    requestsQueue.push_back(std::move(networkEvent));
}

// Peeks at the head and sends it, leaving it in the queue. A retry is therefore just a later Pump
// finding the same event at the front, and later requests cannot overtake it.
void NetworkAPI::Pump() {
    if (isBusy) return;
    // This copy keeps the event alive after the lock is released, even if the queue is emptied
    // meanwhile.
    std::shared_ptr<NetworkEvent> head;
    {
        std::lock_guard lock(_queueMutex);
        if (requestsQueue.empty()) return;
        head = requestsQueue.front();
    }
    // With a delay of 2 s and 1500 ms since the last send, 1500 < 2000 and the head waits for a
    // later frame. With a delay of 0 it goes at once.
    if (NowMs() - lastCallTime < static_cast<int64_t>(delayBeforeCall) * 1000) return;
    isBusy = true;
    NetworkEvent* raw = head.get();  // not a shared_ptr: the event would own itself
    head->AddQueueCallback([this, raw](NetworkEventStatus status) { OnQueueComplete(raw, status); });
    Engine::Log::Info("start processing request " + std::string(ToString(head->GetEventType())));
    // Taken at the send, not at the failure, so time spent waiting for the answer counts toward
    // the retry delay. A try that fails after 10 s has already used up a 2 s delay.
    lastCallTime = NowMs();
    Emit(head);
}

// Decides whether the finished request leaves the queue. Only NetworkError can be retried;
// Success, ServerError and ParsingError remove the request on the first answer. The pointer serves
// to identify the event against the current head and to count its tries.
void NetworkAPI::OnQueueComplete(NetworkEvent* networkEvent, NetworkEventStatus status) {
    std::shared_ptr<NetworkEvent> dropped;
    {
        std::lock_guard lock(_queueMutex);
        // After ClearPool the head may be another request: only the one that finished leaves.
        const bool atHead = !requestsQueue.empty() && requestsQueue.front().get() == networkEvent;
        bool remove = true;
        if (status == NetworkEventStatus::NetworkError) {
            networkEvent->IncreaseTry();
            // Starting from a count of 0, the first four failures leave the request queued with
            // delays of 1, 2, 3 and 4 s. The fifth makes the count 5, and the request is removed.
            if (networkEvent->GetTryCount() < kMaxTries) {
                remove = false;
                delayBeforeCall = std::min(networkEvent->GetTryCount(), kMaxRetryDelaySeconds);
            }
        }
        if (remove) {
            // The next request must not inherit the back-off of the one that just left.
            delayBeforeCall = 0;
            if (atHead) {
                // Holds the event past pop_front so that its dropped callback can run below,
                // outside the lock.
                if (status != NetworkEventStatus::Success) dropped = requestsQueue.front();
                requestsQueue.pop_front();
            }
        }
    }
    isBusy = false;
    // Called after the lock is released because the callback may queue a new request, and
    // AddToCallQueue takes the same non-recursive mutex. isBusy is already cleared by then.
    if (dropped) dropped->Dropped(status);
}

// Shared by Pump and GetContent; the request type alone picks the method, and each Send function
// fills in its part before handing over to send.
void NetworkAPI::Emit(const std::shared_ptr<NetworkEvent>& networkEvent) {
    switch (networkEvent->GetRequestType()) {
        case RequestType::post:
            return SendPost(networkEvent);
        case RequestType::get:
            return SendGet(networkEvent);
        case RequestType::put:
            return SendPut(networkEvent);
        case RequestType::delete_:
            return SendDelete(networkEvent);
    }
}

void NetworkAPI::SendPost(const std::shared_ptr<NetworkEvent>& networkEvent) {
    Engine::HttpRequest request;
    request.method = "POST";
    request.url = serverUrl + networkEvent->Path();
    // Sign-in is the request that obtains the token, so it goes without the bearer header.
    if (networkEvent->GetEventType() != EventType::Authorize) {
        request.headers.emplace_back("Authorization", "Bearer " + accessToken);
    }
    request.body = networkEvent->Data().dump();
    Engine::Log::Info(">>> post " + networkEvent->Path() + " " + LoggedBody(request.body));
    send(std::move(request), networkEvent);
}

void NetworkAPI::SendGet(const std::shared_ptr<NetworkEvent>& networkEvent) {
    Engine::HttpRequest request;
    request.method = "GET";
    if (networkEvent->GetEventType() == EventType::GetContent) {
        // For content the path is already the full address, so neither serverUrl nor a query is
        // added.
        request.url = networkEvent->Path();
    } else {
        request.url = serverUrl + networkEvent->Path() + Query(networkEvent->Data());
    }
    Engine::Log::Info(">>> get " + networkEvent->Path());
    send(std::move(request), networkEvent);
}

void NetworkAPI::SendPut(const std::shared_ptr<NetworkEvent>& networkEvent) {
    Engine::HttpRequest request;
    request.method = "PUT";
    request.url = serverUrl + networkEvent->Path();
    request.body = networkEvent->Data().dump();
    Engine::Log::Info(">>> put " + networkEvent->Path() + " " + LoggedBody(request.body));
    send(std::move(request), networkEvent);
}

void NetworkAPI::SendDelete(const std::shared_ptr<NetworkEvent>& networkEvent) {
    Engine::HttpRequest request;
    request.method = "DELETE";
    request.url = serverUrl + networkEvent->Path();
    nlohmann::ordered_json body = nlohmann::ordered_json::object();
    // The backend gets a list even for a single deletion: data {"id":7} goes out as
    // {"items":[{"id":7}]}.
    body["items"] = nlohmann::ordered_json::array({networkEvent->Data()});
    request.body = body.dump();
    Engine::Log::Info(">>> delete " + networkEvent->Path() + " " + LoggedBody(request.body));
    send(std::move(request), networkEvent);
}

// Common last step of all four methods: sets the limits and shared headers, then sends. What
// differs between content and API calls here is the redirect rule and the size limit.
void NetworkAPI::send(Engine::HttpRequest request, const std::shared_ptr<NetworkEvent>& networkEvent) {
    request.timeoutSeconds = _options.timeoutSeconds;
    const bool isContent = networkEvent->GetEventType() == EventType::GetContent;
    // A redirected backend call would resend its body (the identity token of a sign-in) to wherever the
    // answer points, or count a post that never reached the backend as done: it is a failed try instead.
    request.followRedirects = isContent;
    request.maxBodyBytes = isContent ? kMaxContentAnswerBytes : kMaxApiAnswerBytes;
    // The access token is the backend's: a content host named by the server never sees it, not even by
    // redirect.
    if (!accessToken.empty() && Engine::SameOrigin(request.url, serverUrl)) {
        request.headers.emplace_back("Token", accessToken);
    }
    // Retries send the same queued event again, so its number does not change from try to try.
    request.headers.emplace_back("request", std::to_string(networkEvent->RequestCounter()));
    request.headers.emplace_back("X-Client-Version", _options.clientVersion);
    request.headers.emplace_back("Content-Type", "application/json");
    request.originBoundHeaders = {"Token", "Authorization"};
    // The lambda shares ownership of the event, which keeps it valid until the answer comes even
    // if ClearPool has removed it from the queue. The guard covers the other side, the client
    // itself being destroyed first.
    _http.Send(std::move(request), _lifetime.Guard([this, networkEvent](Engine::HttpResponse answer) {
        OnAnswer(networkEvent, answer);
    }));
}

// Sorts an answer into three outcomes: content with a status outside 2xx is rejected straight
// away, a failed exchange is reported as NetworkError, and the rest is parsed and passed to the
// request's callback. For queued requests Complete then leads to OnQueueComplete, which retries or
// removes them.
void NetworkAPI::OnAnswer(const std::shared_ptr<NetworkEvent>& networkEvent,
                          const Engine::HttpResponse& answer) {
    const bool isContent = networkEvent->GetEventType() == EventType::GetContent;
    const std::string& path = networkEvent->Path();
    if (!isContent) Engine::Log::Info("<<< " + path + " " + LoggedBody(answer.body));

    // A content file counts only when it arrived whole with a success status: anything else is a failure
    // the loader must see, never an empty file.
    if (isContent && answer.Ok() && (answer.status < 200 || answer.status >= 300)) {
        Engine::Log::Error("HTTP " + std::to_string(answer.status) + " " + path);
        networkEvent->Dropped(NetworkEventStatus::ServerError);
        return;
    }
    if (!answer.Ok()) {
        // Content has no queue entry and so no retry; its promise has to be rejected here, on the
        // first failure.
        if (isContent) networkEvent->Dropped(NetworkEventStatus::NetworkError);
        if (answer.status == kOutdatedClientStatus) {
            networkEvent->AddTries(kTriesAddedByOutdatedClient);  // past the limit: dropped, never retried
            onNeedAppUpdate.Invoke();
        }
        networkEvent->Complete(NetworkEventStatus::NetworkError);
        Engine::Log::Error(answer.error + " " + path);
        return;
    }

    NetworkEventStatus status = NetworkEventStatus::Success;
    // Parsing and the answer callback share this try block, so an exception escaping from either
    // becomes ParsingError, which removes the request without another try.
    try {
        // A content body is wrapped as it came, without parsing, so the file need not be JSON. API
        // answers go through Deserialize.
        const Response response =
            isContent ? Response{"", answer.body} : Response::Deserialize(answer.body, path);
        if (IsError(networkEvent->GetEventType(), response, answer.status)) {
            status = NetworkEventStatus::ServerError;
        } else {
            OnResponse(*networkEvent, response);
        }
    } catch (const std::exception& e) {
        Engine::Log::Error(e.what());
        status = NetworkEventStatus::ParsingError;
    }
    // Comes after the callback, so the request still holds the queue while its answer is handled.
    // Requests the callback adds line up behind it, and the next one is sent from a later Pump.
    networkEvent->Complete(status);
}

// Judges by the status code alone, whatever the body says: 399 passes, 400 is an error.
bool NetworkAPI::IsError(EventType /*eventName*/, const Response& /*response*/, long responseCode) {
    if (responseCode == kOutdatedClientStatus) onNeedAppUpdate.Invoke();
    return responseCode >= 400;
}

void NetworkAPI::OnResponse(const NetworkEvent& networkEvent, const Response& response) {
    networkEvent.OnMessage(response);
}

bool NetworkAPI::IsConnectionAlive() const {
    return !_options.isReachable || _options.isReachable();
}

bool NetworkAPI::IsAccessToken() const {
    return !accessToken.empty();
}

void NetworkAPI::ClearPool() {
    {
        std::lock_guard lock(_queueMutex);
        requestsQueue.clear();
    }
    isBusy = false;
    // A request queued afterwards should not sit out the back-off left by a discarded one.
    delayBeforeCall = 0;
}

size_t NetworkAPI::QueueLength() const {
    std::lock_guard lock(_queueMutex);
    return requestsQueue.size();
}

// Ties one promise to both ends of a queued request: the answer resolves it, and a drop rejects it
// with RequestFailed carrying the event type and final status. Both callbacks hold copies that act
// on the promise returned here.
Engine::Promise<Response> NetworkAPI::QueueWithPromise(EventType eventType, nlohmann::ordered_json data) {
    Engine::Promise<Response> promise;
    AddToCallQueue(
        eventType, std::move(data), [promise](const Response& response) { promise.Resolve(response); },
        [promise, eventType](NetworkEventStatus status) {
            promise.Reject(std::make_exception_ptr(RequestFailed(eventType, status)));
        });
    return promise;
}

Engine::Promise<Response> NetworkAPI::Auth(const std::string& token, const std::string& refLink,
                                           const std::string& advId, const std::string& device,
                                           const Resources& resources,
                                           const std::function<void(const Response&)>& /*callback*/) {
    Engine::Promise<Response> promise;
    // Everything up to the queuing runs inside the try, so a refused token or an exception while
    // building the body reaches the caller as a rejected promise, not as a throw.
    try {
        // A sign-in without an identity would make the backend create or pick a player it cannot check.
        if (token.empty()) throw std::invalid_argument("no identity token");
        nlohmann::ordered_json body = nlohmann::ordered_json::object();
        body["token"] = token;
        body["ref_link"] = refLink;
        body["adv_id"] = advId;
        body["client_version"] = _options.clientVersion;
        body["device"] = device;
        body["resources"] = resources.json;
        AddToCallQueue(
            EventType::Authorize, std::move(body),
            [this, promise](const Response& response) {
                Engine::Log::Info("Success Auth");
                // Stored before the promise resolves, so whatever continues from a successful
                // sign-in can already send authorised requests.
                accessToken = response.token;
                promise.Resolve(response);
            },
            [promise](NetworkEventStatus status) {
                promise.Reject(std::make_exception_ptr(RequestFailed(EventType::Authorize, status)));
            });
    } catch (const std::exception& e) {
        Engine::Log::Error(std::string("Auth exception ") + e.what());
        promise.Reject(std::current_exception());
    }
    return promise;
}

// Bypasses the queue by calling Emit directly: it neither waits for isBusy nor sets it, so a
// download can overlap a queued request or other downloads.
Engine::Promise<Response> NetworkAPI::GetContent(const std::string& url) {
    Engine::Promise<Response> promise;
    auto networkEvent = eventFactory->createEvent(
        0, EventType::GetContent, url, [promise](const Response& response) { promise.Resolve(response); });
    // Set before Emit so that the rejection path is in place whenever the answer arrives.
    networkEvent->SetDroppedCallback([promise](NetworkEventStatus status) {
        promise.Reject(std::make_exception_ptr(RequestFailed(EventType::GetContent, status)));
    });
    Emit(networkEvent);
    return promise;
}

Engine::Promise<Response> NetworkAPI::UpdateProfile(const std::string& profileJson) {
    // The body is a JSON value, not text spliced around the profile: whatever the method, it goes out as
    // {"data":<profile>}, and a profile that is not JSON is refused here rather than sent.
    nlohmann::ordered_json profile = nlohmann::ordered_json::parse(profileJson, nullptr, false);
    // Parsing was asked not to throw, so bad input shows up as a discarded value. Empty text
    // counts as bad input too.
    if (profile.is_discarded()) {
        Engine::Log::Error("Profile upload refused: the profile is not JSON");
        Engine::Promise<Response> refused;
        refused.Reject("the profile is not JSON");
        return refused;
    }
    nlohmann::ordered_json body = nlohmann::ordered_json::object();
    // A profile of {"level":3} is sent as {"data":{"level":3}}; the ordered JSON type keeps the
    // members in their original order.
    body["data"] = std::move(profile);
    return QueueWithPromise(EventType::SaveProfile, std::move(body));
}

Engine::Promise<Response> NetworkAPI::GetProfile() {
    // The access token travels in the "Token" header only, never in an address.
    return QueueWithPromise(EventType::GetProfile, nlohmann::ordered_json::object());
}

// Checks once immediately, then once per frame until the network is reported. A missing
// isReachable counts as connected, as it does in IsConnectionAlive.
Engine::Promise<void> NetworkAPI::CheckNetworkAsync(Engine::Scheduler& scheduler,
                                                    std::function<bool()> isReachable) {
    Engine::Promise<void> done;
    if (!isReachable || isReachable()) {
        done.Resolve();
        return done;
    }
    // The update has to cancel itself, but its handle is known only after AddUpdate returns. The
    // shared slot starts at 0 and is filled by that assignment, and the lambda reads it when it
    // runs.
    auto handle = std::make_shared<Engine::Scheduler::Handle>(0);
    *handle = scheduler.AddUpdate([&scheduler, isReachable = std::move(isReachable), handle, done] {
        if (!isReachable()) return;
        scheduler.Cancel(*handle);
        done.Resolve();
    });
    return done;
}

}  // namespace Network
