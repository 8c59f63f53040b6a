// Tests of the engine's random ranges and the installable generator.
#include "platform/core/Random.h"

#include <array>
#include <climits>
#include <set>
#include <vector>

#include <gtest/gtest.h>

using Engine::Random;
using Engine::ScopedRandom;

// Checks the sequences, ranges and limits of Random, and the swapping of the installed source
// through ScopedRandom. Generators get fixed seeds, so even the statistical checks give the same
// result on each run. Two generators with equal seeds serve to compare sequences or two ways of
// drawing the same numbers. The last tests put subclasses with an overridden Range in place of the
// real generator.
TEST(Random, SameSeedGivesSameSequence) {
    Random a(1234);
    Random b(1234);
    Random c(1235);
    std::vector<uint64_t> sa, sb, sc;
    for (int i = 0; i < 16; ++i) {
        sa.push_back(a.NextBits());
        sb.push_back(b.NextBits());
        sc.push_back(c.NextBits());
    }
    EXPECT_EQ(sa, sb);
    EXPECT_NE(sa, sc);

    a.Seed(1234);
    EXPECT_EQ(a.NextBits(), sa[0]);
}

TEST(Random, IntRangeStaysInHalfOpenBounds) {
    struct Case {
        int min;
        int maxExclusive;
    };
    // Covers widths of one, ranges across zero, ranges wholly below zero and the widest pair,
    // whose width does not fit in an int.
    const Case cases[] = {{0, 1},   {0, 2}, {-3, 3}, {5, 6}, {INT_MIN, INT_MAX}, {INT_MAX - 1, INT_MAX},
                          {-10, -7}};
    Random random(7);
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "[" << c.min << ", " << c.maxExclusive << ")");
        std::set<int> seen;
        for (int i = 0; i < 2000; ++i) {
            const int value = random.Range(c.min, c.maxExclusive);
            ASSERT_GE(value, c.min);
            ASSERT_LT(value, c.maxExclusive);
            seen.insert(value);
        }
        // Widened before subtracting, since INT_MAX - INT_MIN is 4294967295 and would overflow an
        // int.
        const long long width = static_cast<long long>(c.maxExclusive) - c.min;
        // Coverage is checked only for narrow ranges, where 2000 draws are ample for at most 6
        // values; the widest range could never be filled.
        if (width <= 6) {
            EXPECT_EQ(static_cast<long long>(seen.size()), width) << "every value is reachable";
        }
    }
}

TEST(Random, EqualOrInvertedIntBoundsGiveMin) {
    Random random(1);
    EXPECT_EQ(random.Range(5, 5), 5);
    EXPECT_EQ(random.Range(-2, -2), -2);
    // Inverted bounds are not swapped for integers: 9 and 3 give 9, the first argument.
    EXPECT_EQ(random.Range(9, 3), 9);
}

TEST(Random, FloatRangeIncludesBothBounds) {
    Random random(3);
    EXPECT_EQ(random.Range(2.5f, 2.5f), 2.5f);
    for (int i = 0; i < 5000; ++i) {
        const float value = random.Range(-1.0f, 1.0f);
        ASSERT_GE(value, -1.0f);
        ASSERT_LE(value, 1.0f);
        // Float bounds may come in either order, and the result lies between them, unlike the
        // integer version, which returns its first argument.
        const float swapped = random.Range(1.0f, 0.0f);
        ASSERT_GE(swapped, 0.0f);
        ASSERT_LE(swapped, 1.0f);
    }
}

TEST(Random, NextIsUniformWithoutModuloBias) {
    Random random(99);
    // A bound of zero has no valid result below it, so Next gives 0 as a defined answer.
    EXPECT_EQ(random.Next(0), 0u);
    EXPECT_EQ(random.Next(1), 0u);

    // n = 2^63 + 1 is the worst case for a plain modulo: the upper half would come up half as often.
    const uint64_t n = (1ULL << 63) + 1;
    int upper = 0;
    constexpr int kDraws = 20000;
    for (int i = 0; i < kDraws; ++i) {
        const uint64_t value = random.Next(n);
        ASSERT_LT(value, n);
        if (value >= n / 2) ++upper;
    }
    EXPECT_NEAR(upper, kDraws / 2, kDraws / 20);

    std::array<int, 3> counts{};
    for (int i = 0; i < 30000; ++i) ++counts[random.Next(3)];
    // 30000 draws over three values should give about 10000 each; the margin of 500 leaves room
    // for chance.
    for (int count : counts) EXPECT_NEAR(count, 10000, 500);
}

TEST(Random, ScopedRandomMakesTheInstalledSourceDeterministic) {
    Random& previous = Random::Installed();
    std::vector<int> first;
    {
        ScopedRandom scoped(42);
        EXPECT_EQ(&Random::Installed(), &scoped.Get());
        for (int i = 0; i < 8; ++i) first.push_back(Random::Installed().Range(0, 1000));
    }
    // Leaving the scope must put back the very source that was installed before, not a new one
    // with the same seed.
    EXPECT_EQ(&Random::Installed(), &previous);
    ScopedRandom again(42);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(Random::Installed().Range(0, 1000), first[i]);
}

namespace {
// A scripted source: every draw is the next listed value.
class ScriptedRandom : public Random {
public:
    explicit ScriptedRandom(std::vector<int> values) : _values(std::move(values)) {}
    // The bounds are ignored, so a test has to list values that fit the ranges asked for. Drawing
    // past the end throws std::out_of_range through at(), which exposes an unexpected extra draw.
    int Range(int, int) override { return _values.at(_next++); }

private:
    std::vector<int> _values;
    size_t _next = 0;
};
}  // namespace

TEST(Random, TestsCanInstallAScriptedSource) {
    ScriptedRandom scripted({4, 1, 3});
    // Declared after scripted, so it is destroyed first and the source is uninstalled while it
    // still exists.
    ScopedRandom scoped(scripted);
    EXPECT_EQ(Random::Installed().Range(0, 10), 4);
    EXPECT_EQ(Random::Installed().Range(0, 10), 1);
    EXPECT_EQ(Random::Installed().Range(0, 10), 3);
}

TEST(Random, RangesGiveWhatAsManyRangeCallsWouldGive) {
    // The pairs cover ordinary, inverted and equal bounds, as the batch must treat each of them
    // just as single calls do.
    for (auto [min, max] : {std::pair{1.05f, 1.15f}, std::pair{2.0f, -3.0f}, std::pair{1.0f, 1.0f}}) {
        Random one(77);
        Random batch(77);
        std::vector<float> expected;
        for (int i = 0; i < 9; ++i) expected.push_back(one.Range(min, max));
        std::vector<float> drawn(9);
        batch.Ranges(min, max, drawn);
        EXPECT_EQ(drawn, expected);
        // Equal next bits show that both generators have advanced equally far, so code drawing
        // afterwards sees the same sequence whichever form was used.
        EXPECT_EQ(batch.NextBits(), one.NextBits()) << "as many draws";
    }
    // A subclass's own Range is asked for each number.
    class Halves final : public Random {
    public:
        float Range(float, float) override { return 0.5f; }
    } halves;
    std::vector<float> drawn(3);
    // Ranges must go through the virtual Range: filling the batch straight from the generator
    // would bypass the override and not give 0.5 three times.
    halves.Ranges(0.0f, 9.0f, drawn);
    EXPECT_EQ(drawn, (std::vector<float>{0.5f, 0.5f, 0.5f}));
}
