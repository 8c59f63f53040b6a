// Weighted random choice over items that carry a weight.
#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <type_traits>
#include <utility>
#include <vector>

namespace Data {

/// Base of an item that can be drawn by weight. `Weight` is a plain stored field (it is also a
/// JSON key of the records that derive from it); weights of 0 or less are never drawn.
struct IWeighted {
    int Weight = 0;
};

/// Picks one item with probability Weight / sum of positive weights.
class WeightedRandomization {
public:
    /// One item of the list, or nullptr for an empty list. Items are IWeighted values or
    /// (smart) pointers to them; a null pointer counts as weight 0. When no item has a positive
    /// weight the first item is the result. Weights are summed in 64 bits, so no list overflows.
    /// Draws from the installed engine random source. Callers shuffle before each call.
    template <class T>
    static const T* Choose(std::span<const T> items) {
        if (items.empty()) return nullptr;
        std::uint64_t total = 0;
        for (const T& item : items) total += PositiveWeight(item);
        const std::uint64_t r = total == 0 ? 0 : DrawBelow(total);
        std::uint64_t runningSum = 0;
        for (const T& item : items) {
            const std::uint64_t w = PositiveWeight(item);
            if (w == 0) continue;
            if (r < runningSum + w) return &item;
            runningSum += w;
        }
        return &items.front();
    }

    template <class T>
    static const T* Choose(const std::vector<T>& items) {
        return Choose(std::span<const T>(items));
    }

    /// In-place shuffle from the last element down, each swapped with one at a random index at or below it
    /// (the installed engine random source). Lists of 0 or 1 items stay as they are.
    template <class T>
    static void Shuffle(std::vector<T>& list) {
        for (std::size_t n = list.size(); n > 1; --n) {
            const std::size_t k = static_cast<std::size_t>(DrawBelow(n));
            std::swap(list[k], list[n - 1]);
        }
    }

    /// An amount from `min` up to but not including `maxExclusive`; `min` when the range is empty.
    static std::uint64_t Count(std::uint64_t min, std::uint64_t maxExclusive) {
        return maxExclusive > min ? min + DrawBelow(maxExclusive - min) : min;
    }

private:
    /// Uniform integer in [0, total), total > 0.
    static std::uint64_t DrawBelow(std::uint64_t total);

    static std::uint64_t PositiveWeight(const IWeighted& item) {
        return item.Weight > 0 ? static_cast<std::uint64_t>(item.Weight) : 0;
    }
    template <class P>
    requires requires(const P& p) {
        { *p } -> std::convertible_to<const IWeighted&>;
        { p == nullptr } -> std::convertible_to<bool>;
    }
    static std::uint64_t PositiveWeight(const P& pointer) {
        return pointer == nullptr ? 0 : PositiveWeight(static_cast<const IWeighted&>(*pointer));
    }
};

}  // namespace Data
