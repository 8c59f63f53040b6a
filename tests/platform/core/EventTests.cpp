// Tests of events and their subscriptions.
#include "platform/core/Event.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

using Engine::Event;
using Engine::Subscription;

// Checks that handlers run in subscription order, that a connection lasts as long as the
// Subscription holding it, and that a dispatch copes with handlers that change or destroy the
// event while it runs. The tests record calls in locals captured by reference and compare them
// after Invoke. The result of Subscribe has to stay in a variable, since destroying it disconnects
// the handler.
TEST(Event, CallsHandlersInSubscriptionOrderWithTheArguments) {
    Event<int, const std::string&> event;
    std::vector<std::string> calls;
    auto a =
        event.Subscribe([&](int n, const std::string& s) { calls.push_back("a" + std::to_string(n) + s); });
    auto b =
        event.Subscribe([&](int n, const std::string& s) { calls.push_back("b" + std::to_string(n) + s); });
    event.Invoke(1, "x");
    EXPECT_EQ(calls, (std::vector<std::string>{"a1x", "b1x"}));
    EXPECT_EQ(event.Count(), 2u);
}

TEST(Event, SubscriptionDisconnectsWhenDestroyedResetOrReplaced) {
    Event<> event;
    int calls = 0;
    {
        auto scoped = event.Subscribe([&] { ++calls; });
        event.Invoke();
    }
    event.Invoke();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(event.Count(), 0u);

    auto sub = event.Subscribe([&] { ++calls; });
    EXPECT_TRUE(sub.Connected());
    Subscription moved = std::move(sub);
    EXPECT_FALSE(sub.Connected());
    event.Invoke();
    EXPECT_EQ(calls, 2);

    // The weights show which handler ran: 2 + 10 gives 12, while a surviving old connection would
    // add one more and give 13.
    moved = event.Subscribe([&] { calls += 10; });  // the old connection goes
    event.Invoke();
    EXPECT_EQ(calls, 12);
    moved.Reset();
    // A second Reset on an empty subscription must do nothing.
    moved.Reset();
    event.Invoke();
    EXPECT_EQ(calls, 12);
    EXPECT_FALSE(moved.Connected());
}

TEST(Event, DispatchSurvivesHandlersThatUnsubscribeOrSubscribe) {
    Event<> event;
    std::vector<std::string> calls;
    // Declared ahead of the handlers because the first one captures these by reference and changes
    // them while the event is dispatching.
    Subscription first, second, third, added;
    first = event.Subscribe([&] {
        calls.push_back("first");
        first.Reset();  // itself
        third.Reset();  // a later one: not called in this dispatch
        added = event.Subscribe([&] { calls.push_back("added"); });  // from the next dispatch on
    });
    second = event.Subscribe([&] { calls.push_back("second"); });
    third = event.Subscribe([&] { calls.push_back("third"); });

    event.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
    calls.clear();
    event.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"second", "added"}));
}

TEST(Event, OwnerDestroyedDuringDispatchAndSubscriptionsOutlivingTheEvent) {
    struct Owner {
        Event<int> changed;
    };
    auto owner = std::make_unique<Owner>();
    int seen = 0;
    auto killer = owner->changed.Subscribe([&](int value) {
        seen += value;
        owner.reset();  // the event dies inside its own dispatch
    });
    // The factor 100 tells the two handlers apart: 1 from killer plus 1 * 100 from this one gives
    // 101, so a total of 1 would mean the dispatch stopped when the owner died.
    auto after = owner->changed.Subscribe([&](int value) { seen += value * 100; });
    owner->changed.Invoke(1);
    EXPECT_EQ(seen, 101) << "handlers already in the dispatch still run";
    EXPECT_FALSE(killer.Connected());
    killer.Reset();  // safe after the event is gone
}

TEST(Event, ReentrantInvokeAndClear) {
    Event<int> event;
    std::vector<int> calls;
    auto sub = event.Subscribe([&](int depth) {
        calls.push_back(depth);
        // Each nested Invoke finishes before the outer one returns, so a start at 0 records 0, 1,
        // 2 and stops there.
        if (depth < 2) event.Invoke(depth + 1);
    });
    event.Invoke(0);
    EXPECT_EQ(calls, (std::vector<int>{0, 1, 2}));

    event.Clear();
    EXPECT_FALSE(sub.Connected());
    event.Invoke(0);
    EXPECT_EQ(calls.size(), 3u);
    EXPECT_THROW((void)event.Subscribe(nullptr), std::invalid_argument);
}

TEST(Event, MovedEventKeepsItsHandlers) {
    Event<> source;
    int calls = 0;
    auto sub = source.Subscribe([&] { ++calls; });
    Event<> target = std::move(source);
    target.Invoke();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(sub.Connected());
    // The subscription was made on source, yet it must now remove the handler from target.
    sub.Reset();
    EXPECT_EQ(target.Count(), 0u);
}
