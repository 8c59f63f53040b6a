// The serial request queue against a loopback backend: order, retries and their waits, 412, transport
// failures.
#include <gtest/gtest.h>

#include "backend/BackendFixture.h"

using Network::NetworkEventStatus;
using Network::RequestFailed;
using TestSupport::BackendFixture;
using TestSupport::SampleResources;

namespace {

// Call this on a rejected promise, since rethrow_exception needs a non-null exception. Another
// exception type ends in the catch-all, is reported as a failure, and returns Success, which no
// caller expects, so the caller's comparison fails too.
NetworkEventStatus RejectionStatus(const Engine::Promise<Network::Response>& promise) {
    try {
        std::rethrow_exception(promise.Error());
    } catch (const RequestFailed& e) {
        return e.status;
    } catch (...) {
    }
    ADD_FAILURE() << "not rejected with RequestFailed";
    return NetworkEventStatus::Success;
}

// Works for bodies with the records envelope; on others, such as profile uploads, the lookup finds
// no string and throws.
std::string RecordName(const TestSupport::RecordedRequest& request) {
    return nlohmann::json::parse(request.body)["records"][0]["name"].get<std::string>();
}

}  // namespace

using NetworkAPIQueue = BackendFixture;

TEST_F(NetworkAPIQueue, SendsOneRequestAtATimeInQueueOrder) {
    std::atomic<int> answered{0};
    SetHandler("log", [&](const httplib::Request&, httplib::Response& res) {
        // Holds back the first answer alone. The counter is atomic because handlers run on the
        // server's threads while the test runs frames.
        if (answered++ == 0) gate.Wait();
        res.set_content(R"({"status":"ok"})", "application/json");
    });
    auto first = Api().LogSeasonStart(1, SampleResources());
    auto second = Api().LogEventStarted(2, SampleResources());

    ASSERT_TRUE(FrameUntilArrivals(1));
    // Gives a second request time to slip out while the first is unanswered; without the pauses
    // the count could be 1 merely because the server had not been reached yet.
    TestSupport::FramesWithPauses(scheduler);
    EXPECT_EQ(ArrivalCount(), 1u) << "the second request left while the first was in flight";
    gate.Open();
    ASSERT_TRUE(FrameUntil([&] { return !second.IsPending(); }));

    const auto arrivals = Arrivals();
    ASSERT_EQ(arrivals.size(), 2u);
    EXPECT_EQ(RecordName(arrivals[0]), "season_start");
    EXPECT_EQ(RecordName(arrivals[1]), "novice_event_start");
    EXPECT_EQ(arrivals[0].Header("request"), "1");
    EXPECT_EQ(arrivals[1].Header("request"), "2");
    EXPECT_TRUE(first.IsResolved());
    EXPECT_TRUE(second.IsResolved());
    EXPECT_TRUE(log.Has(Engine::LogLevel::Info, "Adding request SendLog to queue (1)"));
    EXPECT_TRUE(log.Has(Engine::LogLevel::Info, "Adding request SendLog to queue (2)"));
    EXPECT_EQ(CountLogged("start processing request SendLog"), 2u);
    EXPECT_TRUE(log.Has(Engine::LogLevel::Info, "Log complete: Network::Response"));
}

TEST_F(NetworkAPIQueue, RetriesWaitOneThenTwoSecondsFromTheLastSend) {
    std::atomic<int> tries{0};
    SetHandler("log", [&](const httplib::Request&, httplib::Response& res) {
        // Two failures and then a success: with the waits below, the sends fall at 0, 1 and 3 s on
        // the manual clock.
        if (++tries < 3) {
            res.status = 500;
            res.set_content("{}", "application/json");
            return;
        }
        res.set_content(R"({"third":true})", "application/json");
    });
    int resolutions = 0;
    std::string answer;
    Api().LogSeasonStart(3, SampleResources()).Then([&](const Network::Response& response) {
        ++resolutions;
        answer = response.rawJson;
    });

    // Waits for the logged failure rather than the arrival, which is recorded before the client
    // has seen the answer.
    ASSERT_TRUE(FrameUntilLogged("HTTP/1.1 500 Internal Server Error log/"));
    TestSupport::FramesWithPauses(scheduler, 10);
    EXPECT_EQ(ArrivalCount(), 1u);
    // Stopping at 0.99 s and then adding 0.01 s pins the wait to one second from both sides; the
    // same is done below with 1.99 s for the second wait.
    clock->Advance(0.99);
    TestSupport::FramesWithPauses(scheduler, 10);
    EXPECT_EQ(ArrivalCount(), 1u) << "retried before 1 s had passed";
    clock->Advance(0.01);
    ASSERT_TRUE(FrameUntilLogged("HTTP/1.1 500 Internal Server Error log/", 2));
    EXPECT_EQ(ArrivalCount(), 2u);

    clock->Advance(1.99);
    TestSupport::FramesWithPauses(scheduler, 10);
    EXPECT_EQ(ArrivalCount(), 2u) << "retried before 2 s had passed";
    clock->Advance(0.01);
    ASSERT_TRUE(FrameUntil([&] { return resolutions > 0; }));
    TestSupport::FramesWithPauses(scheduler, 5);

    const auto arrivals = Arrivals();
    ASSERT_EQ(arrivals.size(), 3u);
    for (const auto& arrival : arrivals) {
        // A retry is the same request sent again: it keeps its number and its body, including the
        // timestamp, although the clock has moved on by 3 s.
        EXPECT_EQ(arrival.Header("request"), "1");
        EXPECT_EQ(arrival.body, arrivals[0].body);
    }
    EXPECT_EQ(resolutions, 1);
    EXPECT_EQ(answer, R"({"third":true})");
    EXPECT_EQ(Api().QueueLength(), 0u);
}

TEST_F(NetworkAPIQueue, FiveFailedTriesDropTheRequestAndTheNextGoesOut) {
    SetHandler("log", [&](const httplib::Request& req, httplib::Response& res) {
        // The request number picks the answer, so each try of the first request fails while the
        // second, queued behind it, succeeds.
        res.status = req.get_header_value("request") == "1" ? 503 : 200;
        res.set_content("{}", "application/json");
    });
    auto doomed = Api().LogSeasonStart(1, SampleResources());
    auto next = Api().LogSeasonStart(2, SampleResources());

    for (int tries = 1; tries <= 5; ++tries) {
        SCOPED_TRACE(tries);
        // The count is cumulative, so each round waits until its own failure has been logged
        // before moving the clock.
        ASSERT_TRUE(FrameUntilLogged("HTTP/1.1 503 Service Unavailable log/", tries));
        if (tries < 5) clock->Advance(tries);  // the wait after the n-th failure is n seconds
    }
    ASSERT_TRUE(FrameUntil([&] { return !next.IsPending(); }));
    EXPECT_TRUE(doomed.IsRejected());
    EXPECT_EQ(RejectionStatus(doomed), NetworkEventStatus::NetworkError);
    EXPECT_TRUE(next.IsResolved());
    // Five tries of the dropped request plus one of the next. The clock moved 1 + 2 + 3 + 4 = 10
    // s, and nothing has to be waited for after the fifth failure.
    EXPECT_EQ(ArrivalCount(), 6u);
}

TEST_F(NetworkAPIQueue, OutdatedClientIsToldOnceAndTheRequestIsDropped) {
    SetHandler("log", [&](const httplib::Request& req, httplib::Response& res) {
        res.status = req.get_header_value("X-Client-Version") == "1.2.3" ? 412 : 200;
        res.set_content(R"({"error":"update"})", "application/json");
    });
    int raised = 0;
    auto subscription = Api().onNeedAppUpdate.Subscribe([&] { ++raised; });
    auto dropped = Api().LogSeasonStart(1, SampleResources());

    ASSERT_TRUE(FrameUntil([&] { return !dropped.IsPending(); }));
    // Far beyond the first retry wait of 1 s, so a request still queued after the 412 would show
    // up as a second arrival.
    clock->Advance(30);
    TestSupport::FramesWithPauses(scheduler, 10);
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(ArrivalCount(), 1u);
    EXPECT_EQ(RejectionStatus(dropped), NetworkEventStatus::NetworkError);
    EXPECT_TRUE(log.Has(Engine::LogLevel::Error, "HTTP/1.1 412 Precondition Failed log/"));
    EXPECT_EQ(Api().QueueLength(), 0u);
}

TEST_F(NetworkAPIQueue, RefusedConnectionIsRetried) {
    // Has to come before the first Api() call, which builds the client from the options.
    options.serverUrl = "http://127.0.0.1:" + std::to_string(TestSupport::ClosedPort()) + "/api/v1/";
    auto promise = Api().LogSeasonStart(1, SampleResources());
    ASSERT_TRUE(FrameUntil(
        [&] { return CountLogged(" log/") > 0 && log.Snapshot().back().level == Engine::LogLevel::Error; }));
    // Without an HTTP answer the request stays at the head of the queue, and its promise is left
    // pending for the retry.
    EXPECT_TRUE(promise.IsPending());
    EXPECT_EQ(Api().QueueLength(), 1u);
    clock->Advance(1);
    // Nothing listens on that port, so the retry is proved by the second log line instead of by an
    // arrival.
    ASSERT_TRUE(FrameUntilLogged("start processing request SendLog", 2));
}

TEST_F(NetworkAPIQueue, TimeOutEndsTheTryAndRetries) {
    options.timeoutSeconds = 0.2;
    SetHandler("log", [&](const httplib::Request&, httplib::Response& res) {
        // Held for longer than the 0.2 s limit. The manual clock stands still here, so the timeout
        // has to run in real time.
        gate.Wait(std::chrono::seconds(2));
        res.set_content("{}", "application/json");
    });
    auto promise = Api().LogSeasonStart(1, SampleResources());
    ASSERT_TRUE(FrameUntil([&] {
        for (const auto& line : log.Snapshot()) {
            if (line.level == Engine::LogLevel::Error && line.text.ends_with(" log/")) return true;
        }
        return false;
    }));
    // Lets the waiting handler finish now instead of sitting out the rest of its two seconds.
    gate.Open();
    EXPECT_TRUE(promise.IsPending());
    EXPECT_EQ(Api().QueueLength(), 1u) << "a timed-out try waits for its retry at the head";
}

TEST_F(NetworkAPIQueue, EmptyAnswerIsAParsingErrorWithoutRetry) {
    SetHandler("log", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("", "application/json");
    });
    auto promise = Api().LogSeasonStart(1, SampleResources());
    ASSERT_TRUE(FrameUntil([&] { return !promise.IsPending(); }));
    // An unreadable answer is final, unlike a 500 or 503: even after 10 s there must be no second
    // arrival.
    clock->Advance(10);
    TestSupport::FramesWithPauses(scheduler, 10);
    EXPECT_EQ(ArrivalCount(), 1u);
    EXPECT_EQ(RejectionStatus(promise), NetworkEventStatus::ParsingError);
    EXPECT_TRUE(log.Has(Engine::LogLevel::Error, "The answer is not JSON"));
    EXPECT_FALSE(log.Contains("Log complete"));
}

TEST_F(NetworkAPIQueue, AChangedDeviceTimeDoesNotStallTheQueue) {
    auto first = Api().LogSeasonStart(1, SampleResources());
    ASSERT_TRUE(FrameUntil([&] { return !first.IsPending(); }));
    // The first request was sent at what is now five hours in the future. If the next send were
    // held until the clock had passed that time, the second promise would stay pending, as no time
    // is added afterwards.
    clock->Set(clock->UtcNow() - std::chrono::hours(5));  // the player sets the clock back
    auto second = Api().LogSeasonStart(2, SampleResources());
    ASSERT_TRUE(FrameUntil([&] { return !second.IsPending(); }));
    EXPECT_TRUE(second.IsResolved());
}

TEST_F(NetworkAPIQueue, UploadsQueuedFromAnotherThreadAreSent) {
    std::vector<Engine::Promise<Network::Response>> uploads;
    std::mutex mutex;
    // The first Api() call, which creates the client, happens on this thread. That creation takes
    // no lock, so the test stays away from Api() until the thread has been joined.
    std::thread saver([&] {
        for (int i = 0; i < 3; ++i) {
            auto promise = Api().UpdateProfile(R"({"n":)" + std::to_string(i) + "}");
            std::lock_guard lock(mutex);
            uploads.push_back(promise);
        }
    });
    saver.join();
    ASSERT_TRUE(FrameUntilArrivals(3));
    // Waiting for the last upload is enough, because the queue finishes its requests in order.
    ASSERT_TRUE(FrameUntil([&] { return !uploads.back().IsPending(); }));
    const auto arrivals = Arrivals();
    for (int i = 0; i < 3; ++i) {
        // The profile text is placed unchanged under "data", and the numbers 1 to 3 show that the
        // order of the calls was kept.
        EXPECT_EQ(arrivals[i].body, R"({"data":{"n":)" + std::to_string(i) + "}}");
        EXPECT_EQ(arrivals[i].Header("request"), std::to_string(i + 1));
    }
}

TEST_F(NetworkAPIQueue, CheckNetworkCompletesOnTheFirstReachableFrame) {
    bool online = false;
    auto reachable = Network::NetworkAPI::CheckNetworkAsync(scheduler, [&] { return online; });
    scheduler.RunFrames(5);
    EXPECT_TRUE(reachable.IsPending());
    online = true;
    scheduler.RunFrames(1);
    EXPECT_TRUE(reachable.IsResolved());
    // When the network is reachable at the call, the promise is already resolved without a frame
    // being run.
    EXPECT_TRUE(Network::NetworkAPI::CheckNetworkAsync(scheduler, [] { return true; }).IsResolved());
}
