// Tests of promises: chaining, errors, All, and settlement timing.
#include "platform/core/Promise.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/core/Scheduler.h"

using Engine::Promise;

// Checks how promises pass values, errors and nested promises along a chain, and how All combines
// several of them. Most tests build the chain first, settle its source afterwards, and then
// compare what the handlers recorded. Handlers run directly within the call that settles the
// promise, or at once when it is already settled, so no scheduler is needed except in the test of
// a delayed answer. Copies of a promise share one state, which lets a test settle the original
// after passing it on.
TEST(Promise, ThenChainsValuesTypesAndPromises) {
    Promise<int> source;
    std::vector<std::string> seen;
    Promise<std::string> inner;
    auto end = source.Then([](int v) { return v * 2; })
                   .Then([](int v) { return std::to_string(v); })
                   .Then([&](const std::string& s) {
                       seen.push_back(s);
                       // Returning a promise makes the chain wait for it and pass on its value, so
                       // the next handler receives a string and not a Promise<std::string>.
                       return inner;
                   })
                   .Then([&](const std::string& s) { seen.push_back(s); });
    // The last handler returns nothing, which makes the end of the chain a Promise<void>.
    static_assert(std::is_same_v<decltype(end), Promise<void>>);

    EXPECT_TRUE(end.IsPending());
    source.Resolve(21);
    EXPECT_EQ(seen, (std::vector<std::string>{"42"}));
    EXPECT_TRUE(end.IsPending()) << "waits for the returned promise";
    inner.Resolve("done");
    EXPECT_EQ(seen, (std::vector<std::string>{"42", "done"}));
    EXPECT_TRUE(end.IsResolved());
}

TEST(Promise, HandlersAddedAfterSettlementRunAtOnceAndInOrder) {
    auto promise = Engine::Resolved(5);
    std::vector<int> order;
    promise.Then([&](int v) { order.push_back(v); });
    promise.Then([&](int v) { order.push_back(v + 1); });
    EXPECT_EQ(order, (std::vector<int>{5, 6}));
    EXPECT_EQ(promise.Value(), 5);
    // Asking a pending promise for its value throws; it neither waits nor returns a default.
    EXPECT_THROW(Promise<int>().Value(), std::logic_error);
}

TEST(Promise, RejectionSkipsThenUntilCatchAndTheChainGoesOn) {
    Promise<int> source;
    std::vector<std::string> seen;
    auto end =
        source
            .Then([&](int v) {
                seen.push_back("then");
                return v;
            })
            .Catch([&](std::exception_ptr error) { seen.push_back("catch " + Engine::ErrorMessage(error)); })
            .Then([&](int v) { seen.push_back("after " + std::to_string(v)); });
    source.Reject("Auth exception boom");
    // The Catch handler returns nothing, so the chain continues with a default int, which is the 0
    // in the last entry. The first Then is skipped altogether.
    EXPECT_EQ(seen, (std::vector<std::string>{"catch Auth exception boom", "after 0"}));
    EXPECT_TRUE(end.IsResolved());
}

TEST(Promise, CatchPassesValuesOnOrSubstitutesOne) {
    std::vector<int> seen;
    // A resolved promise passes by Catch untouched, so 7 arrives and not -1.
    Engine::Resolved(7).Catch([](std::exception_ptr) { return -1; }).Then([&](int v) { seen.push_back(v); });
    Engine::Rejected<int>("x").Catch([](std::exception_ptr) { return -1; }).Then([&](int v) {
        seen.push_back(v);
    });
    // Catch may also return a promise, whose value -2 then goes on down the chain.
    Engine::Rejected<int>("x")
        .Catch([](std::exception_ptr) { return Engine::Resolved(-2); })
        .Then([&](int v) { seen.push_back(v); });
    EXPECT_EQ(seen, (std::vector<int>{7, -1, -2}));

    int calls = 0;
    Engine::Rejected<void>("x").Catch([&](std::exception_ptr) { ++calls; }).Then([&] { ++calls; });
    // One call comes from Catch and one from the Then after it, as the handled error lets the
    // chain go on.
    EXPECT_EQ(calls, 2);
}

TEST(Promise, ExceptionsInHandlersRejectTheNextPromise) {
    std::vector<std::string> errors;
    auto record = [&](std::exception_ptr error) { errors.push_back(Engine::ErrorMessage(error)); };
    // The return type is spelled out because a lambda that only throws would otherwise be deduced
    // to return void.
    Engine::Resolved(1).Then([](int) -> int { throw std::runtime_error("in then"); }).Catch(record);
    Engine::Rejected<int>("first")
        .Catch([](std::exception_ptr) -> int { throw std::runtime_error("in catch"); })
        .Catch(record);
    // The thrown int is not a std::exception and has no message to read, so the text falls back to
    // "unknown error".
    Engine::Resolved().Then([] { throw 42; }).Catch(record);
    EXPECT_EQ(errors, (std::vector<std::string>{"in then", "in catch", "unknown error"}));
}

TEST(Promise, AllKeepsInputOrderAndRejectsOnTheFirstFailure) {
    Promise<int> a, b, c;
    std::vector<int> values;
    auto all = Promise<int>::All({a, b, c});
    all.Then([&](const std::vector<int>& v) { values = v; });
    // Settled in the order c, a, b on purpose: the result must follow the order of the list,
    // giving 1, 2, 3.
    c.Resolve(3);
    a.Resolve(1);
    EXPECT_TRUE(all.IsPending());
    b.Resolve(2);
    EXPECT_EQ(values, (std::vector<int>{1, 2, 3}));

    Promise<int> d, e;
    std::string error;
    auto failed = Promise<int>::All({d, e});
    failed.Catch([&](std::exception_ptr ex) { error = Engine::ErrorMessage(ex); });
    // The failure that happens first in time wins, even though d comes earlier in the list; its
    // later rejection changes nothing.
    e.Reject("second failed");
    d.Reject("first failed later");
    EXPECT_EQ(error, "second failed");
    EXPECT_TRUE(failed.IsRejected());

    // An empty list has nothing to wait for and must resolve at once, or its chain would stay
    // pending for good.
    EXPECT_TRUE(Promise<int>::All({}).IsResolved());
}

TEST(Promise, AllOfVoidPromises) {
    Promise<void> a, b;
    auto all = Promise<void>::All({a, b});
    a.Resolve();
    EXPECT_TRUE(all.IsPending());
    b.Resolve();
    EXPECT_TRUE(all.IsResolved());

    Promise<void> c, d;
    auto failed = Promise<void>::All({c, d});
    d.Reject("gone");
    EXPECT_TRUE(failed.IsRejected());
    EXPECT_EQ(Engine::ErrorMessage(failed.Error()), "gone");
    EXPECT_TRUE(Promise<void>::All({}).IsResolved());
}

TEST(Promise, SettlesOnceAndWarnsAboutASecondSettlement) {
    Engine::LogCapture log;
    Promise<int> promise;
    int calls = 0;
    promise.Then([&](int) { ++calls; });
    promise.Resolve(1);
    promise.Resolve(2);
    promise.Reject("late");
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(promise.Value(), 1);
    // The second Resolve and the late Reject each log one warning, and neither changes the value
    // or runs the handler again.
    EXPECT_EQ(log.Lines().size(), 2u);
    EXPECT_TRUE(log.Contains("settled twice"));
}

TEST(Promise, RejectWithNullErrorStillCarriesAnError) {
    Promise<int> promise;
    // A null exception_ptr cannot be rethrown, so the promise stores an error of its own in its
    // place.
    promise.Reject(std::exception_ptr());
    EXPECT_TRUE(promise.IsRejected());
    EXPECT_EQ(Engine::ErrorMessage(promise.Error()), "rejected without an error");
}

TEST(Promise, ResolvedByADelayedCallHoursLater) {
    Engine::ScopedClock clock;
    Engine::Scheduler scheduler;
    Promise<std::string> answer;
    // The lambda holds its own copy of the promise; resolving that copy also settles the answer
    // outside.
    scheduler.Invoke(2 * 3600.0, [answer] { answer.Resolve("late answer"); });
    std::string seen;
    answer.Then([&](const std::string& s) {
        seen = s + " at " + std::to_string(static_cast<int>(scheduler.Time()));
    });
    // Stops at 7199 seconds, one short of the delay, to show that the call is not early; the next
    // second brings the clock to 7200.
    scheduler.RunFor(2 * 3600.0 - 1, 1.0);
    EXPECT_TRUE(answer.IsPending());
    scheduler.RunFor(1, 1.0);
    EXPECT_EQ(seen, "late answer at 7200");
}
