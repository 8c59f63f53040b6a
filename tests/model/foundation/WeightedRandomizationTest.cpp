// Weighted choice: which item each draw picks, and weight sums beyond 32 bits.
#include "model/WeightedRandomization.h"

#include "platform/core/Random.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>

namespace Data {
namespace {

// Tests the weighted choice by replacing the random source, so that exact draws can be tied to
// exact items. Choose adds up the weights, asks the installed source for a number below that sum
// and returns a pointer to the list element whose share contains it. The scripted source fixes the
// draw and remembers the bound, while the seeded source is used where only the spread or a fixed
// outcome matters. The source in use is shared state, so each test installs its own for its scope.
struct Item : IWeighted {
    Item(int weight, int itemId) : id(itemId) { Weight = weight; }
    int id;
};

// Answers Next(n) with a scripted draw and records the bound it was asked for.
class ScriptedRandom : public Engine::Random {
public:
    std::uint64_t Next(std::uint64_t n) override {
        lastBound = n;
        // The bound is not applied to the draw, so a test must script a value below the sum it
        // expects.
        return draw;
    }
    std::uint64_t draw = 0;
    std::uint64_t lastBound = 0;
};

TEST(WeightedRandomization, EmptyListGivesNone) {
    EXPECT_EQ(WeightedRandomization::Choose(std::vector<Item>{}), nullptr);
}

TEST(WeightedRandomization, EachDrawPicksTheItemWhoseWeightItFallsIn) {
    ScriptedRandom random;
    // Declared after the source it refers to, so it is destroyed first and never outlives it.
    Engine::ScopedRandom installed(random);
    // Weights 1, 0, 3 (and -4, which counts as 0): draw 0 is the first item, 1..3 the third.
    const std::vector<Item> items = {{1, 10}, {0, 20}, {-4, 30}, {3, 40}};
    const std::vector<std::pair<std::uint64_t, int>> cases = {{0, 10}, {1, 40}, {2, 40}, {3, 40}};
    for (const auto& [draw, id] : cases) {
        SCOPED_TRACE(draw);
        random.draw = draw;
        const Item* chosen = WeightedRandomization::Choose(items);
        ASSERT_NE(chosen, nullptr);
        EXPECT_EQ(chosen->id, id);
        // The bound is 1 + 0 + 0 + 3. If -4 were added as it stands the sum would be 0 and no draw
        // would be possible.
        EXPECT_EQ(random.lastBound, 4u);
    }
}

TEST(WeightedRandomization, SingleItemAndAllZeroWeights) {
    Engine::ScopedRandom seeded(7);
    const std::vector<Item> single = {{5, 1}};
    const std::vector<Item> zeros = {{0, 1}, {0, 2}, {-3, 3}};
    for (int i = 0; i < 20; ++i) {
        // Addresses are compared, which shows that the result points into the given list and is
        // valid only as long as that list is.
        EXPECT_EQ(WeightedRandomization::Choose(single), &single[0]);
        // With no positive weight there is nothing to draw from, and the first item is returned
        // rather than null.
        EXPECT_EQ(WeightedRandomization::Choose(zeros), &zeros[0]);
    }
}

TEST(WeightedRandomization, SumsWeightsIn64Bits) {
    ScriptedRandom random;
    Engine::ScopedRandom installed(random);
    const std::vector<Item> items = {{INT_MAX, 1}, {INT_MAX, 2}, {INT_MAX, 3}};
    // The sum is 6442450941, more than 32 bits can hold, and this is the highest draw below it, so
    // it must land in the last item.
    random.draw = 3ULL * INT_MAX - 1;
    const Item* chosen = WeightedRandomization::Choose(items);
    ASSERT_NE(chosen, nullptr);
    EXPECT_EQ(chosen->id, 3);
    EXPECT_EQ(random.lastBound, 3ULL * INT_MAX);
}

TEST(WeightedRandomization, DrawsFollowTheWeights) {
    Engine::ScopedRandom seeded(12345);
    const std::vector<Item> items = {{1, 0}, {0, 1}, {3, 2}};
    int counts[3] = {};
    constexpr int kDraws = 40'000;
    for (int i = 0; i < kDraws; ++i) ++counts[WeightedRandomization::Choose(items)->id];
    EXPECT_EQ(counts[1], 0);
    // A quarter of the draws is 10000, and the tolerance of 800 is about nine standard deviations,
    // so only a real error in the shares can exceed it.
    EXPECT_NEAR(counts[0], kDraws / 4, kDraws / 50);
    EXPECT_NEAR(counts[2], 3 * kDraws / 4, kDraws / 50);
}

TEST(WeightedRandomization, AcceptsListsOfPointers) {
    ScriptedRandom random;
    Engine::ScopedRandom installed(random);
    auto heavy = std::make_shared<Item>(2, 7);
    // A null entry must be passed over without being read.
    const std::vector<std::shared_ptr<Item>> items = {nullptr, heavy};
    random.draw = 1;
    // The result points to the list's element, here a shared pointer, hence the double
    // indirection.
    const std::shared_ptr<Item>* chosen = WeightedRandomization::Choose(items);
    ASSERT_NE(chosen, nullptr);
    EXPECT_EQ(chosen->get(), heavy.get());
}

}  // namespace
}  // namespace Data
