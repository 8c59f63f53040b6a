// The SDK stand-ins: where they answer (worker thread, main thread), what they keep, what they script.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <thread>

#include "platform/core/Clock.h"
#include "platform/core/Files.h"
#include "platform/core/MainThreadQueue.h"
#include "platform/sdk/AttributionSdk.h"
#include "platform/sdk/GamesSignIn.h"
#include "platform/sdk/IdentityService.h"
#include "platform/sdk/IdentityToken.h"

using namespace Engine;

namespace {

// Blocks until a worker-thread callback delivered its value (bounded).
template <class T>
class Waiter {
public:
    // Called on the thread that delivers the answer. The value and the thread id are stored under
    // one lock, so a test that has seen the value also sees the matching thread.
    void Set(T value) {
        std::lock_guard lock(_mutex);
        _value = std::move(value);
        _thread = std::this_thread::get_id();
        _changed.notify_all();
    }
    // The condition is tested before waiting, so an answer that came early is not missed. After 5
    // s without one the check fails and a default value is returned, which lets the test go on
    // rather than hang. The value is not used up: a second call returns it again at once.
    T Get() {
        std::unique_lock lock(_mutex);
        EXPECT_TRUE(_changed.wait_for(lock, std::chrono::seconds(5), [&] { return _value.has_value(); }));
        return _value.value_or(T{});
    }
    // Means something only after Get has returned; before that the id belongs to no thread.
    std::thread::id Thread() {
        std::lock_guard lock(_mutex);
        return _thread;
    }

private:
    std::mutex _mutex;
    std::condition_variable _changed;
    std::optional<T> _value;
    std::thread::id _thread;
};

// Answers queued for the main thread arrive only when this thread drains the queue, so waiting has
// to do the draining. It sleeps 1 ms only when there was nothing to run and gives up after 5000
// rounds. The condition is asked once more at the end, so success in the last round still counts.
bool PumpMainUntil(const std::function<bool()>& done) {
    for (int i = 0; i < 5000 && !done(); ++i) {
        if (MainThreadQueue::Main().Drain() == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
}

// Creates a folder named after the current clock reading and returns a path inside it; the file
// itself is not created. The caller removes the folder.
std::filesystem::path TempFile(const std::string& name) {
    const auto folder =
        std::filesystem::temp_directory_path() /
        ("trendsetters-sdk-" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
    std::filesystem::create_directories(folder);
    return folder / name;
}

// Writes down the conversion answers in the order they come and ignores the app-open ones. The
// list has no lock because delivery and checks are meant to share the main thread, which the flag
// below watches.
class AttributionListener : public IConversionListener {
public:
    void onConversionDataSuccess(const std::string& data) override { record("ok", data); }
    void onConversionDataFail(const std::string& error) override { record("fail", error); }
    void onAppOpenAttribution(const std::string&) override {}
    void onAppOpenAttributionFailure(const std::string&) override {}

    std::vector<std::pair<std::string, std::string>> calls;
    // Once a single call came from another thread this stays false, so one check at the end covers
    // all of them.
    bool onMainThread = true;

private:
    void record(const char* kind, const std::string& text) {
        onMainThread = onMainThread && MainThreadQueue::Main().IsMainThread();
        calls.emplace_back(kind, text);
    }
};

}  // namespace

TEST(IdentityToken, VerifiesOnlyWhatTheKeySigned) {
    const IdentityClaims claims{"user-1", false, 1700000000};
    const std::string token = IdentityToken::Issue(claims, "key");
    EXPECT_EQ(IdentityToken::Verify(token, "key"), claims);

    std::string altered = token;
    // The replacement always differs from the original: an "a" becomes "b", anything else becomes
    // "a".
    altered[2] = altered[2] == 'a' ? 'b' : 'a';
    // Tokens signed with another key, changed, without the expected parts or with one character
    // too many. Each must give an empty result, not an exception.
    for (const std::string& bad : {IdentityToken::Issue(claims, "other-key"), altered, std::string("abc"),
                                   std::string("."), std::string(), token + "0"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(IdentityToken::Verify(bad, "key").has_value());
    }
    EXPECT_FALSE(IdentityToken::Verify(token, "").has_value());
    EXPECT_THROW(IdentityToken::Issue(claims, ""), std::invalid_argument);
}

TEST(IdentityService, CompletesOnItsWorkerAndKeepsTheUserBetweenRuns) {
    ScopedClock clock;
    const auto store = TempFile("identity.json");
    std::string userId;
    {
        // The first service lives in a block of its own, so it is gone before a second one opens
        // the same file.
        IdentityService identity({"key", store});
        EXPECT_FALSE(identity.CurrentUser().has_value());
        Waiter<SdkResult<IdentityUser>> signIn;
        // The callback only hands the result over; the checks run on the test's thread after Get.
        identity.SignInAnonymously([&](SdkResult<IdentityUser> result) { signIn.Set(result); });
        const auto result = signIn.Get();
        EXPECT_NE(signIn.Thread(), std::this_thread::get_id());
        ASSERT_TRUE(result.IsCompleted());
        EXPECT_TRUE(result.value.isAnonymous);
        userId = result.value.userId;

        Waiter<SdkResult<std::string>> token;
        identity.GetIdToken(result.value, false, [&](SdkResult<std::string> r) { token.Set(r); });
        const auto claims = IdentityToken::Verify(token.Get().value, "key");
        ASSERT_TRUE(claims.has_value());
        EXPECT_EQ(claims->userId, userId);
        // An exact comparison: the service has to take the issue time from the same clock the test
        // reads.
        EXPECT_EQ(claims->issuedAt, clock->UnixSeconds());
    }
    IdentityService again({"key", store});
    // The second service plays the next run of the program: the user is there without any sign-in,
    // read from the stored file.
    ASSERT_TRUE(again.CurrentUser().has_value());
    EXPECT_EQ(again.CurrentUser()->userId, userId);
    std::filesystem::remove_all(store.parent_path());
}

TEST(IdentityService, LinkingMakesTheUserPermanentAndTheCredentialFindsItAgain) {
    IdentityService identity({"key", {}});
    // One waiter for each call. A waiter that already holds an answer returns it immediately, so
    // reusing one could pass off the previous result as the new one.
    Waiter<SdkResult<IdentityUser>> anonymous, linked, again, other;
    identity.SignInAnonymously([&](SdkResult<IdentityUser> r) { anonymous.Set(r); });
    const std::string id = anonymous.Get().value.userId;
    identity.LinkWithCredential(IdentityService::GamesCredential("games-auth:p1:1"),
                                [&](SdkResult<IdentityUser> r) { linked.Set(r); });
    // Linking keeps the user id and only ends the anonymous state, so whatever is stored under
    // that id still belongs to the user.
    EXPECT_EQ(linked.Get().value.userId, id);
    EXPECT_FALSE(identity.CurrentUser()->isAnonymous);

    // A different code for the same player, p1. It leads to the linked user and does not create a
    // new one.
    identity.SignInWithCredential(IdentityService::GamesCredential("games-auth:p1:2"),
                                  [&](SdkResult<IdentityUser> r) { again.Set(r); });
    EXPECT_EQ(again.Get().value.userId, id);

    identity.SignInWithCredential(IdentityService::GamesCredential("forged"),
                                  [&](SdkResult<IdentityUser> r) { other.Set(r); });
    // A credential that is not in the expected form is reported as a failed outcome through the
    // callback.
    EXPECT_EQ(other.Get().outcome, SdkOutcome::Failed);
}

TEST(IdentityService, ScriptedOutcomesReplaceTheNextCallOnly) {
    IdentityService identity({"key", {}});
    identity.ScriptNext(IdentityOperation::SignInAnonymously, SdkOutcome::Cancelled, "user closed it");
    Waiter<SdkResult<IdentityUser>> first, second;
    identity.SignInAnonymously([&](SdkResult<IdentityUser> r) { first.Set(r); });
    // Sent without waiting for the first. The scripted outcome is used up by the earlier call, and
    // this one completes normally.
    identity.SignInAnonymously([&](SdkResult<IdentityUser> r) { second.Set(r); });
    EXPECT_EQ(first.Get().outcome, SdkOutcome::Cancelled);
    EXPECT_EQ(first.Get().error, "user closed it");
    EXPECT_TRUE(second.Get().IsCompleted());
    // Scripted calls are counted like real ones.
    EXPECT_EQ(identity.CallCount(IdentityOperation::SignInAnonymously), 2);
}

TEST(GamesSignIn, AnswersOnTheMainThreadWithAnAuthCodeWhenAsked) {
    GamesSignIn games({true, "p9"});
    // Optional, to tell "no answer yet" from "answered no". It has to be reset before each new
    // request, or the pump would stop at once on the old answer.
    std::optional<bool> answer;
    games.Authenticate([&](bool ok) { answer = ok; });
    ASSERT_TRUE(PumpMainUntil([&] { return answer.has_value(); }));
    EXPECT_FALSE(*answer) << "not initialised yet";

    games.Initialize({true, false});
    games.Activate();
    answer.reset();
    games.Authenticate([&](bool ok) {
        EXPECT_TRUE(MainThreadQueue::Main().IsMainThread());
        answer = ok;
    });
    ASSERT_TRUE(PumpMainUntil([&] { return answer.has_value(); }));
    EXPECT_TRUE(*answer);
    // Searching backwards from position 0 can match only at the very start, so this tests the
    // prefix and leaves the rest of the code open.
    EXPECT_EQ(games.GetServerAuthCode().rfind("games-auth:p9:", 0), 0u);

    games.SetAvailable(false);
    answer.reset();
    games.Authenticate([&](bool ok) { answer = ok; });
    ASSERT_TRUE(PumpMainUntil([&] { return answer.has_value(); }));
    EXPECT_FALSE(*answer);
    EXPECT_EQ(games.GetServerAuthCode(), "");
}

TEST(AttributionSdk, DeliversToTheNamedListenerOnTheMainThread) {
    AttributionSdk sdk;
    auto listener = std::make_shared<AttributionListener>();
    sdk.InitSdk("LocalDevelopmentKey001", "app", "Listener", listener);

    sdk.GetConversionData("Listener");  // before StartSdk
    ASSERT_TRUE(PumpMainUntil([&] { return listener->calls.size() == 1; }));
    // Asking too early is answered with a failure, not with silence.
    EXPECT_EQ(listener->calls[0].first, "fail");

    sdk.StartSdk();
    EXPECT_FALSE(sdk.GetDeviceId().empty());
    sdk.GetConversionData("Listener");
    ASSERT_TRUE(PumpMainUntil([&] { return listener->calls.size() == 2; }));
    // Until other data is set, the answer is an organic install.
    EXPECT_EQ(listener->calls[1], (std::pair<std::string, std::string>{"ok", R"({"af_status":"Organic"})"}));

    sdk.SetConversionData({{"af_status", "Non-organic"}, {"campaign", "c"}});
    // Nobody is registered under this name, so the request adds no call, and the third call
    // recorded is the answer to the next one.
    sdk.GetConversionData("Someone else");
    sdk.GetConversionData("Listener");
    ASSERT_TRUE(PumpMainUntil([&] { return listener->calls.size() == 3; }));
    EXPECT_EQ(AttributionSdk::CallbackStringToDictionary(listener->calls[2].second),
              (AttributionSdk::ConversionData{{"af_status", "Non-organic"}, {"campaign", "c"}}));
    EXPECT_TRUE(listener->onMainThread);

    sdk.GetConversionData("Listener");
    listener.reset();  // gone before the answer: nobody is told, nothing breaks
    // There is no event to wait for when nothing should happen, so the queue is drained for a
    // fixed 20 rounds to give a late answer time to arrive.
    for (int i = 0; i < 20; ++i) {
        MainThreadQueue::Main().Drain();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

TEST(AttributionSdk, NotificationTextToMap) {
    // Every value ends up as text, whatever its type in the JSON: the number 3 becomes "3" and
    // true becomes "true".
    EXPECT_EQ(AttributionSdk::CallbackStringToDictionary(R"({"a":"x","n":3,"b":true,"z":null})"),
              (AttributionSdk::ConversionData{{"a", "x"}, {"n", "3"}, {"b", "true"}, {"z", ""}}));
    // Valid JSON that is not an object and text that is not JSON both give an empty map rather
    // than an exception.
    EXPECT_TRUE(AttributionSdk::CallbackStringToDictionary("[1]").empty());
    EXPECT_TRUE(AttributionSdk::CallbackStringToDictionary("not json").empty());
}
