// The identity chain over the SDK stand-ins, which complete on their worker threads.
#include "backend/SignManager.h"

#include <gtest/gtest.h>

#include "backend/BackendFixture.h"
#include "platform/sdk/IdentityToken.h"

using Engine::IdentityOperation;
using Engine::SdkOutcome;
using Network::SignManager;

namespace {

// Tokens are issued and verified with this one key, so services built inside a test need it too
// for Claims() to accept their tokens.
constexpr const char* kKey = "test-identity-key";

class SignManagerTest : public ::testing::Test {
protected:
    // Runs frames until the promise settles; the SDK answers from its worker threads meanwhile.
    void Settle(const Engine::Promise<std::string>& promise) {
        // A failed ASSERT ends just this helper and not the test that called it, so callers still
        // check how the promise settled.
        ASSERT_TRUE(TestSupport::FrameUntil(scheduler, [&] { return !promise.IsPending(); }));
    }
    // Signs in once in a run of its own, leaving the identity service with a current user.
    void SignInFirst(bool gamesAvailable) {
        // Availability picks the kind of user: true leaves one signed in through the games
        // service, false an anonymous one. The first manager ends with this function, but the user
        // stays in the identity service.
        games.SetAvailable(gamesAvailable);
        SignManager first(scheduler, identity, games);
        Settle(first.Sign());
        // Afterwards the games service is available whatever was passed in; a test that wants it
        // declined again has to say so.
        games.SetAvailable(true);
    }
    Engine::IdentityClaims Claims(const Engine::Promise<std::string>& promise) {
        // Uses EXPECT because ASSERT can't be used in a function that returns a value. On failure
        // the caller gets empty claims instead of reading a value that isn't there.
        EXPECT_TRUE(promise.IsResolved())
            << (promise.IsRejected() ? Engine::ErrorMessage(promise.Error()) : "");
        if (!promise.IsResolved()) return {};
        auto claims = Engine::IdentityToken::Verify(promise.Value(), kKey);
        EXPECT_TRUE(claims.has_value());
        return claims.value_or(Engine::IdentityClaims{});
    }

    Engine::LogCapture log;
    Engine::ScopedClock clock;
    Engine::Scheduler scheduler;
    Engine::IdentityService identity{{kKey, {}}};
    // This player name comes back in the log line about the signed-in games user.
    Engine::GamesSignIn games{{true, "player-1"}};
};

}  // namespace

TEST_F(SignManagerTest, SignedInUserGetsATokenWithoutTheGamesPrompt) {
    SignInFirst(true);
    const auto user = identity.CurrentUser();
    ASSERT_TRUE(user && !user->isAnonymous);
    // The preparation may have prompted already, so the test compares against this count and not
    // against zero.
    const int prompts = games.AuthenticateCount();

    SignManager manager(scheduler, identity, games);
    auto token = manager.Sign();
    Settle(token);
    EXPECT_EQ(Claims(token).userId, user->userId);
    EXPECT_EQ(games.AuthenticateCount(), prompts);
}

TEST_F(SignManagerTest, DeclinedGamesServiceGivesANewAnonymousIdentity) {
    games.SetAvailable(false);
    SignManager manager(scheduler, identity, games);
    auto token = manager.Sign();
    Settle(token);
    const auto claims = Claims(token);
    EXPECT_TRUE(claims.isAnonymous);
    // The token has to belong to the user the service now holds, not merely to some anonymous one.
    EXPECT_EQ(claims.userId, identity.CurrentUser()->userId);
    EXPECT_TRUE(log.Has(Engine::LogLevel::Info, "Social result: False"));
    EXPECT_TRUE(log.Has(Engine::LogLevel::Info, "User signed in successfully: " + claims.userId));
}

TEST_F(SignManagerTest, DeclinedAgainOnALaterStartKeepsTheAnonymousIdentity) {
    SignInFirst(false);
    // Copied before the second run, which may replace the current user.
    const std::string anonymousId = identity.CurrentUser()->userId;

    // Needed because SignInFirst() has switched the games service back on.
    games.SetAvailable(false);
    SignManager manager(scheduler, identity, games);
    auto token = manager.Sign();
    Settle(token);
    const auto claims = Claims(token);
    EXPECT_TRUE(claims.isAnonymous);
    EXPECT_EQ(claims.userId, anonymousId) << "a new identity would make the backend a new player";
}

TEST_F(SignManagerTest, GamesCredentialIsLinkedToTheEarlierAnonymousIdentity) {
    SignInFirst(false);
    const std::string anonymousId = identity.CurrentUser()->userId;

    SignManager manager(scheduler, identity, games);
    auto token = manager.Sign();
    Settle(token);
    const auto claims = Claims(token);
    EXPECT_EQ(claims.userId, anonymousId);
    EXPECT_FALSE(claims.isAnonymous);
    // The anonymous user is upgraded in place: the id stays and just the anonymous flag goes. The
    // second count shows that no separate sign-in with the credential took place, which could have
    // led to another id.
    EXPECT_EQ(identity.CallCount(IdentityOperation::LinkWithCredential), 1);
    EXPECT_EQ(identity.CallCount(IdentityOperation::SignInWithCredential), 0);
    EXPECT_TRUE(log.Has(Engine::LogLevel::Info, "Social result: True"));
}

TEST_F(SignManagerTest, FailedLinkFallsBackToSigningInWithTheCredential) {
    SignInFirst(false);
    const std::string anonymousId = identity.CurrentUser()->userId;
    // Scripted after the preparation, so the failure meets the link attempt of the second run.
    identity.ScriptNext(IdentityOperation::LinkWithCredential, SdkOutcome::Failed,
                        "credential already in use");

    SignManager manager(scheduler, identity, games);
    auto token = manager.Sign();
    Settle(token);
    const auto claims = Claims(token);
    // The credential brings its own user, so this is the case where the earlier anonymous id is
    // given up.
    EXPECT_NE(claims.userId, anonymousId);
    EXPECT_FALSE(claims.isAnonymous);
    EXPECT_EQ(identity.CallCount(IdentityOperation::SignInWithCredential), 1);
    EXPECT_TRUE(log.Contains("Google user signed in successfully: player-1 (" + claims.userId + ")"));
    EXPECT_TRUE(log.Has(Engine::LogLevel::Error,
                        "LinkWithCredential encountered an error: credential already in use"));
}

TEST_F(SignManagerTest, FailingGamesPathFallsBackToAnonymous) {
    struct Case {
        const char* what;
        IdentityOperation failing;
        SdkOutcome outcome;
    };
    const Case cases[] = {
        {"sign-in with the credential fails", IdentityOperation::SignInWithCredential, SdkOutcome::Failed},
        {"sign-in with the credential is cancelled", IdentityOperation::SignInWithCredential,
         SdkOutcome::Cancelled},
        {"the games user's token fails", IdentityOperation::GetIdToken, SdkOutcome::Failed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new service for each case, so neither the current user nor the call counts carry over
        // from the case before.
        Engine::IdentityService fresh({kKey, {}});
        // Affects just the next call of that operation. In the token case the games user's request
        // fails, while the later one for the anonymous user goes through and the chain still ends
        // with a token.
        fresh.ScriptNext(c.failing, c.outcome, "boom");
        SignManager manager(scheduler, fresh, games);
        auto token = manager.Sign();
        Settle(token);
        EXPECT_TRUE(token.IsResolved());
        EXPECT_EQ(fresh.CallCount(IdentityOperation::SignInAnonymously), 1);
        EXPECT_TRUE(Claims(token).isAnonymous);
    }
}

TEST_F(SignManagerTest, CompleteFailureRejectsInsteadOfGivingNoToken) {
    struct Case {
        const char* what;
        IdentityOperation failing;
        SdkOutcome outcome;
        // What the SDK reports. It is empty for the cancelled case, where the expected message
        // names the operation instead.
        std::string sdkError;
        std::string message;
    };
    const Case cases[] = {
        {"anonymous sign-in fails", IdentityOperation::SignInAnonymously, SdkOutcome::Failed, "no network",
         "no network"},
        {"anonymous sign-in is cancelled", IdentityOperation::SignInAnonymously, SdkOutcome::Cancelled, "",
         "SignInAnonymously was cancelled."},
        {"the anonymous token fails", IdentityOperation::GetIdToken, SdkOutcome::Failed, "token service down",
         "token service down"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Engine::IdentityService fresh({kKey, {}});
        fresh.ScriptNext(c.failing, c.outcome, c.sdkError);
        // With the games service off, the chain goes straight to the anonymous sign-in. The
        // scripted failure then hits the last step there is to fall back on, so the promise
        // rejects with the reason.
        games.SetAvailable(false);
        SignManager manager(scheduler, fresh, games);
        auto token = manager.Sign();
        Settle(token);
        ASSERT_TRUE(token.IsRejected());
        EXPECT_EQ(Engine::ErrorMessage(token.Error()), c.message);
    }
}

TEST_F(SignManagerTest, TokenWithoutUserIsRefused) {
    SignManager manager(scheduler, identity, games);
    std::exception_ptr error;
    bool done = false;
    // Called without Sign(), so there is no user yet. The callback runs before GetToken() returns,
    // which is why done can be checked without a frame and the locals can be captured by
    // reference.
    manager.GetToken([&](std::string, std::exception_ptr e) {
        error = e;
        done = true;
    });
    ASSERT_TRUE(done);
    EXPECT_EQ(Engine::ErrorMessage(error), "Current user is null");
}

TEST_F(SignManagerTest, OutcomeSettlesOnlyInTheFrameHandOff) {
    games.SetAvailable(false);
    SignManager manager(scheduler, identity, games);
    auto token = manager.Sign();
    // Give the workers time to finish without running a frame: the promise must still wait for the main
    // thread.
    for (int i = 0; i < 200 && identity.CallCount(IdentityOperation::GetIdToken) == 0; ++i) {
        // Draining the main queue moves the chain from one SDK answer to the next without a
        // scheduler frame. The loop ends once the token has been requested, or after 200 rounds of
        // about 1 ms.
        Engine::MainThreadQueue::Main().Drain();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Lets the worker finish the token request that was just seen, so that the promise is pending
    // for want of a frame and not for want of an answer.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_TRUE(token.IsPending());
    // Calls the manager's frame step directly; the promise settles inside this call, on the test's
    // own thread.
    manager.Update();
    EXPECT_TRUE(token.IsResolved());
}
