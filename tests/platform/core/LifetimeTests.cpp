// Lifetime tokens: guarded callbacks stop with their owner, wherever they were queued.
#include "platform/core/Lifetime.h"

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "platform/core/Clock.h"
#include "platform/core/Promise.h"
#include "platform/core/Scheduler.h"

using namespace Engine;

TEST(Lifetime, GuardsStopWhenTheOwnerEndsAndReturnDefaults) {
    ScopedClock clock;
    Scheduler scheduler;
    int calls = 0;
    auto owner = std::make_unique<Lifetime>();
    Promise<int> answer;
    auto chained = answer.Then(owner->Guard([&](int v) {
        calls += v;
        return std::string("shown");
    }));
    scheduler.Invoke(0.5, owner->Guard([&] { ++calls; }));
    const auto count = owner->Guard([] { return 7; });
    EXPECT_EQ(count(), 7);

    owner.reset();  // the view went while the answer and the timer were on their way
    answer.Resolve(10);
    scheduler.RunFor(1);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(count(), 0);
    ASSERT_TRUE(chained.IsResolved());
    EXPECT_EQ(chained.Value(), "");
}

TEST(Lifetime, ResetDropsOldGuardsEndIsFinalAndCopiesStartFresh) {
    Lifetime cell;
    int old = 0, fresh = 0;
    auto first = cell.Guard([&] { ++old; });
    cell.Reset();  // bound to new data: the old binding's callbacks go
    auto second = cell.Guard([&] { ++fresh; });
    first();
    second();
    EXPECT_EQ(old, 0);
    EXPECT_EQ(fresh, 1);

    Lifetime copy = cell;
    cell.End();
    EXPECT_TRUE(cell.Ended());
    second();
    cell.Guard([&] { ++fresh; })();
    cell.Reset();  // an ended lifetime stays ended
    cell.Guard([&] { ++fresh; })();
    EXPECT_EQ(fresh, 1);
    copy.Guard([&] { ++fresh; })();
    EXPECT_EQ(fresh, 2) << "a copy has a lifetime of its own";
}
