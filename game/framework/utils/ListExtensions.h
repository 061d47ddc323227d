#pragma once
// List helpers over std::vector.

#include <concepts>
#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/Random.h"

namespace OrvexEngine::Extensions {

struct ListExtensions {
    /// Runs `action` on every element in order, then `callback` when one is given.
    template <typename T, typename Action>
    static void For(std::vector<T>& list, Action&& action, const std::function<void()>& callback = {}) {
        for (auto& element : list) action(element);
        if (callback) callback();
    }

    /// Fisher-Yates shuffle in place; returns the same list. `randomRange(lo, hi)` must give a uniform
    /// integer in [lo, hi), so the game's one seedable generator decides the order.
    template <typename T, typename RandomRange>
    requires std::invocable<RandomRange&, int, int>
    static std::vector<T>& Shuffle(std::vector<T>& list, RandomRange&& randomRange) {
        const int n = static_cast<int>(list.size());
        for (int i = 0; i < n; ++i) {
            const int j = randomRange(i, n);
            using std::swap;
            swap(list[static_cast<std::size_t>(i)], list[static_cast<std::size_t>(j)]);
        }
        return list;
    }

    /// The same with the engine's generator.
    template <typename T>
    static std::vector<T>& Shuffle(std::vector<T>& list, engine::Random& random) {
        return Shuffle(list, [&random](int lo, int hi) { return random.rangeInt(lo, hi); });
    }

    /// True when some element satisfies `predicate`.
    template <typename T, typename Predicate>
    static bool TrueForAny(const std::vector<T>& list, Predicate&& predicate) {
        for (const auto& element : list) {
            if (predicate(element)) return true;
        }
        return false;
    }

    /// A new list of the elements that satisfy `predicate`, in order.
    template <typename T, typename Predicate>
    static std::vector<T> Where(const std::vector<T>& list, Predicate&& predicate) {
        std::vector<T> result;
        for (const auto& element : list) {
            if (predicate(element)) result.push_back(element);
        }
        return result;
    }
};

}  // namespace OrvexEngine::Extensions
