// The game's client of its own backend: one serial request queue with retries, sign-in, profile upload,
// content download and the game-action log records.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "backend/NetworkEvent.h"
#include "backend/RecordInt.h"
#include "backend/Resources.h"
#include "backend/Response.h"
#include "platform/core/Event.h"
#include "platform/core/Lifetime.h"
#include "platform/core/Promise.h"
#include "platform/core/Scheduler.h"
#include "platform/net/HttpClient.h"

namespace Network {

/// One chest opening as the root controller describes it (GameManager's GachaMeta is this record).
struct GachaMeta {
    RecordInt id = 0;
    std::string key;  // the opening's GUID text
    RecordInt price = 0;
    bool isFree = false;
    bool isForSoft = false;  // paid in martinis (or the event's soft currency) instead of hard currency
    bool isFromChat = false;
};

/// The rejection of a request's promise when the queue dropped it without an answer.
class RequestFailed : public std::runtime_error {
public:
    RequestFailed(EventType type, NetworkEventStatus status);
    EventType type;
    NetworkEventStatus status;
};

/// The backend client. Created once by the root controller; main thread only, except UpdateProfile and
/// AddToCallQueue, which the save worker may call. Its pump runs every frame of `scheduler`: one request of
/// the queue in flight at a time, in queue order; a transport failure or an error status is retried up to 5
/// tries in all, waiting min(tries, 10) s from the previous send (on the monotonic clock, so a change of the
/// device time cannot stall the queue); HTTP 412 drops the request and raises onNeedAppUpdate. Every answer
/// and promise is settled on the main thread. A request dropped without an answer rejects its promise with
/// RequestFailed.
class NetworkAPI {
public:
    /// What a hard-currency spending was for.
    struct SpendHardMeta {
        std::string key;  // the spending's GUID text
        RecordInt price = 0;
        std::string source;  // "store", "chat", "photos_album", ...
    };

    struct Options {
        std::string serverUrl;       // the REST base address, ending in "/api/v1/"
        std::string clientVersion;   // the app version, sent as "X-Client-Version" and "client_version"
        double timeoutSeconds = 10;  // per try
        std::function<bool()> isReachable;  // the device's internet reachability; none = always reachable
    };

    using OnNeedAppUpdate = Engine::Event<>;
    /// The event-analytics SDK: report the named event with its parameters and send the buffer at once.
    using AnalyticsSink =
        std::function<void(const std::string& eventName, const nlohmann::ordered_json& parameters)>;

    /// `scheduler` and `http` must outlive this object. Starts the pump.
    NetworkAPI(Engine::Scheduler& scheduler, Engine::IHttpClient& http, Options options);
    ~NetworkAPI();
    NetworkAPI(const NetworkAPI&) = delete;
    NetworkAPI& operator=(const NetworkAPI&) = delete;

    OnNeedAppUpdate
        onNeedAppUpdate;      // raised for every 412 answer; the listener decides to show its popup once
    std::string PlayerGroup;  // the player's A/B group, set after sign-in

    /// Queues the sign-in "session/" with the body {token, ref_link, adv_id, client_version, device,
    /// resources}; its answer's access token is kept for every later request. An empty identity token is
    /// refused: "Auth exception " and the reason are logged and the promise is rejected. `callback` is not
    /// used.
    Engine::Promise<Response> Auth(const std::string& token, const std::string& refLink,
                                   const std::string& advId, const std::string& device,
                                   const Resources& resources,
                                   const std::function<void(const Response&)>& callback = {});
    /// A GET of the absolute http(s) address, sent at once beside the queue and never retried; resolves with
    /// the body text of a 2xx answer, and rejects with RequestFailed for a transport failure or any other
    /// status. The access token goes only to the backend's own origin.
    Engine::Promise<Response> GetContent(const std::string& url);
    /// Queues the profile upload "profile/" with the body {"data":<profileJson>}, built as JSON; a profile
    /// that is not JSON is logged and refused (a rejected promise). Callable from any thread.
    Engine::Promise<Response> UpdateProfile(const std::string& profileJson);
    /// Queues a GET of "profile/"; the access token goes in the "Token" header only.
    Engine::Promise<Response> GetProfile();

    /// Completes on the first frame of `scheduler` in which `isReachable` reports a network (at once when it
    /// already does); no time-out.
    static Engine::Promise<void> CheckNetworkAsync(Engine::Scheduler& scheduler,
                                                   std::function<bool()> isReachable);
    /// Unix seconds, UTC (Epoch::Current).
    static int64_t GetTimestamp();

    /// Numbers and queues a request. Callable from any thread. `onDropped` runs (on the main thread) when the
    /// request leaves the queue without an answer.
    void AddToCallQueue(EventType eventType, nlohmann::ordered_json data,
                        NetworkEvent::ResponseCallback callback,
                        std::function<void(NetworkEventStatus)> onDropped = {});
    /// True for a status of 400 or more; raises onNeedAppUpdate first for 412.
    bool IsError(EventType eventName, const Response& response, long responseCode);
    void OnResponse(const NetworkEvent& networkEvent, const Response& response);

    bool IsConnectionAlive() const;
    bool IsAccessToken() const;
    /// Empties the queue; an answer still in flight then changes nothing.
    void ClearPool();
    size_t QueueLength() const;

    void SetAnalyticsSink(AnalyticsSink sink);

    // Game-action records: each builds one record {"resources","ts","name","data"}, wraps it as the only
    // element of "records" and queues it for "log/". Nothing waits for the promises.
    Engine::Promise<Response> LogTutorialStepComplete(RecordInt tutorialStepId, RecordInt actionIndex,
                                                      const Resources& resources);
    Engine::Promise<Response> LogSeasonStart(RecordInt seasonId, const Resources& resources);
    Engine::Promise<Response> LogSeasonEnd(RecordInt seasonId, RecordInt trendId, RecordInt followersCount,
                                           bool isAutomated, RecordInt followersEdge,
                                           const Resources& resources);
    Engine::Promise<Response> LogEventStageEnd(RecordInt stageNumber, RecordInt trendId,
                                               RecordInt followersCount, bool isAutomated,
                                               RecordInt followersEdge, RecordInt eventId,
                                               const Resources& resources);
    Engine::Promise<Response> LogPhoto(RecordInt girlId, RecordInt photoId, const Resources& resources);
    Engine::Promise<Response> LogPhotoUnlock(RecordInt photoId, RecordInt price, const Resources& resources);
    Engine::Promise<Response> LogGachaReward(const GachaMeta& meta, const std::string& rewardName,
                                             RecordInt rewardId, RecordInt quantity, RecordInt hards,
                                             RecordInt martini, bool isEvent, RecordInt eventId,
                                             const Resources& resources);
    Engine::Promise<Response> LogGirlUpgrade(RecordInt girlId, RecordInt level, RecordInt cardsUsed,
                                             RecordInt martiniUsed, bool inEvent, RecordInt eventId,
                                             const Resources& resources);
    Engine::Promise<Response> LogTrendUpgrade(RecordInt trendId, RecordInt level, RecordInt cardsUsed,
                                              RecordInt martiniUsed, bool inEvent, RecordInt eventId,
                                              const Resources& resources);
    Engine::Promise<Response> LogBuyCard(RecordInt cardId, const std::string& type, RecordInt cardBought,
                                         RecordInt martiniUsed, bool inEvent, RecordInt eventId,
                                         const Resources& resources);
    Engine::Promise<Response> LogTimeRewind(RecordInt time, RecordInt price, bool isFree,
                                            const Resources& resources);
    Engine::Promise<Response> LogBuyMartini(RecordInt count, RecordInt price, const Resources& resources);
    Engine::Promise<Response> LogGetReward(const std::string& source, const std::string& key,
                                           const std::string& type, RecordInt id, RecordInt count,
                                           RecordInt getHard, RecordInt getMartini,
                                           const Resources& resources);
    Engine::Promise<Response> LogEventGetReward(const std::vector<int>& cards,
                                                const std::vector<std::string>& cardTypes,
                                                RecordInt gotEnergy, RecordInt resizeValue, bool gotSoftBonus,
                                                RecordInt rewindsCount, RecordInt getHard,
                                                RecordInt getMartini, RecordInt eventId,
                                                const Resources& resources);
    Engine::Promise<Response> LogEventStageReward(RecordInt stage, const std::vector<int>& cards,
                                                  const std::vector<std::string>& cardTypes,
                                                  RecordInt gotEnergy, RecordInt resizeValue,
                                                  bool gotSoftBonus, RecordInt rewindsCount,
                                                  RecordInt getHard, RecordInt getMartini, RecordInt eventId,
                                                  const Resources& resources);
    Engine::Promise<Response> LogEventStageReached(RecordInt stage, RecordInt eventId,
                                                   const Resources& resources);
    Engine::Promise<Response> LogBuySlots(RecordInt count, RecordInt price, bool isFree,
                                          const Resources& resources);
    Engine::Promise<Response> LogBuyMissingChatItem(RecordInt girlId, RecordInt threadId,
                                                    const std::string& itemName, RecordInt count,
                                                    RecordInt price, bool isEvent, RecordInt eventId,
                                                    const Resources& resources);
    Engine::Promise<Response> LogBuyEnergy(RecordInt count, RecordInt price, bool isFree, bool isEvent,
                                           RecordInt eventId, const Resources& resources);
    /// `price` is what the caller reports (0.7 of the product's price).
    Engine::Promise<Response> LogPurchaseStart(double price, const std::string& productId,
                                               const std::string& key, bool isEvent, RecordInt eventId,
                                               const Resources& resources);
    Engine::Promise<Response> LogQuestComplete(RecordInt questId, RecordInt season,
                                               RecordInt questIndexInLine, RecordInt questLine,
                                               const std::string& lineLabel, bool isEvent, RecordInt eventId,
                                               const Resources& resources);
    Engine::Promise<Response> LogEventQuestComplete(RecordInt questId, RecordInt stage,
                                                    RecordInt questIndexInLine, RecordInt questLine,
                                                    const std::string& lineLabel, bool isEvent,
                                                    RecordInt eventId, const Resources& resources);
    Engine::Promise<Response> LogBuyMissingItem(RecordInt price, RecordInt id, const std::string& type,
                                                RecordInt count, RecordInt getMartini,
                                                const Resources& resources);
    Engine::Promise<Response> LogAdStart(const std::string& placement, const Resources& resources);
    Engine::Promise<Response> LogAdStart(const std::string& placement, const std::string& key,
                                         const Resources& resources);
    /// `adViewed` is not sent.
    Engine::Promise<Response> LogAdFinish(const std::string& placement, bool adViewed,
                                          const Resources& resources);
    Engine::Promise<Response> LogAdFinish(const std::string& placement, const std::string& key,
                                          const Resources& resources);
    /// Without this overload a literal key would pick the bool one.
    Engine::Promise<Response> LogAdFinish(const std::string& placement, const char* key,
                                          const Resources& resources) {
        return LogAdFinish(placement, std::string(key), resources);
    }
    Engine::Promise<Response> LogNewGirlOffer(RecordInt girlId, double price, const Resources& resources);
    Engine::Promise<Response> LogSeasonGirlOffer(RecordInt offerId, RecordInt girlId, double price,
                                                 const Resources& resources);
    Engine::Promise<Response> LogEventStarted(RecordInt eventId, const Resources& resources);
    Engine::Promise<Response> LogEventEnded(RecordInt place, RecordInt totalStages, RecordInt totalSoftSpent,
                                            RecordInt totalGirls, RecordInt totalTrends, RecordInt eventId,
                                            const Resources& resources);
    Engine::Promise<Response> LogEventTrendStart(RecordInt trendId, RecordInt girlId, RecordInt stage,
                                                 RecordInt eventId, const Resources& resources);
    Engine::Promise<Response> LogEventTrendAutomate(RecordInt trendId, RecordInt girlId, RecordInt girlLevel,
                                                    RecordInt trendLevel, RecordInt stage, RecordInt eventId,
                                                    const Resources& resources);
    Engine::Promise<Response> LogGetBooster(RecordInt duration, RecordInt boosterValue, bool isEvent,
                                            RecordInt spentHard, bool isForAd, bool saveForLater,
                                            RecordInt eventId, const Resources& resources);
    Engine::Promise<Response> LogUseBooster(RecordInt duration, RecordInt boosterValue, bool isEvent,
                                            bool isSaved, RecordInt eventId, const Resources& resources);
    Engine::Promise<Response> LogTrendOffer(RecordInt offerId, RecordInt trendId, RecordInt girlId,
                                            double price, const Resources& resources);
    Engine::Promise<Response> LogOfferGenerated(RecordInt girlId, const std::string& girlName,
                                                RecordInt cardsCount, RecordInt martinisCount, double price,
                                                const Resources& resources);
    /// `meta.price` and `hards` are not sent.
    Engine::Promise<Response> LogSpendNovicePremiumSoft(const SpendHardMeta& meta,
                                                        const std::string& rewardName, RecordInt rewardId,
                                                        RecordInt quantity, RecordInt hards,
                                                        RecordInt martini, bool isEvent, RecordInt eventId,
                                                        const Resources& resources);
    Engine::Promise<Response> LogSpendHard(const SpendHardMeta& meta, const std::string& rewardName,
                                           RecordInt rewardId, RecordInt quantity, RecordInt hards,
                                           RecordInt martini, bool isEvent, RecordInt eventId,
                                           const Resources& resources);
    /// The older follower record, posted without the records envelope.
    Engine::Promise<Response> LogFollowerBought(RecordInt trendId, RecordInt followersCount);

private:
    void Pump();
    void Emit(const std::shared_ptr<NetworkEvent>& networkEvent);
    void SendPost(const std::shared_ptr<NetworkEvent>& networkEvent);
    void SendGet(const std::shared_ptr<NetworkEvent>& networkEvent);
    void SendPut(const std::shared_ptr<NetworkEvent>& networkEvent);
    void SendDelete(const std::shared_ptr<NetworkEvent>& networkEvent);
    void send(Engine::HttpRequest request, const std::shared_ptr<NetworkEvent>& networkEvent);
    void OnAnswer(const std::shared_ptr<NetworkEvent>& networkEvent, const Engine::HttpResponse& answer);
    void OnQueueComplete(NetworkEvent* networkEvent, NetworkEventStatus status);
    Engine::Promise<Response> QueueWithPromise(EventType eventType, nlohmann::ordered_json data);
    Engine::Promise<Response> SendRecord(std::string_view name, nlohmann::ordered_json data,
                                         const Resources& resources);
    static int64_t NowMs();

    Engine::Scheduler& _scheduler;
    Engine::IHttpClient& _http;
    Options _options;

    mutable std::mutex _queueMutex;  // guards requestsQueue and requestsCounter
    std::deque<std::shared_ptr<NetworkEvent>> requestsQueue;
    int requestsCounter = 0;

    // Main thread only.
    bool isBusy = false;
    std::string serverUrl;
    int64_t lastCallTime = 0;  // monotonic milliseconds of the head request's last send
    int delayBeforeCall = 0;   // seconds after lastCallTime before the head may be sent
    std::string accessToken;
    std::unique_ptr<IEventsFactory> eventFactory;
    std::map<std::string, bool> _sentTutorialStepsCache;
    AnalyticsSink _analytics;

    Engine::Scheduler::Handle _pump = 0;
    Engine::Lifetime _lifetime;  // answers in flight go by it before touching us
};

}  // namespace Network
