#pragma once
// Array helpers. Any sized range works as the array; results are new vectors.

#include <ranges>
#include <type_traits>
#include <utility>
#include <vector>

namespace OrvexEngine::Extensions {

struct ArrayExtensions {
    /// The first element that satisfies `predicate`, or the element type's empty value when none does.
    template <std::ranges::input_range R, typename Predicate>
    static std::ranges::range_value_t<R> First(const R& array, Predicate&& predicate) {
        for (const auto& element : array) {
            if (predicate(element)) return element;
        }
        return std::ranges::range_value_t<R>{};
    }

    /// A new array of `selector` applied to every element, in order.
    template <std::ranges::input_range R, typename Selector>
    static auto Select(const R& array, Selector&& selector) {
        using Out = std::decay_t<std::invoke_result_t<Selector&, std::ranges::range_reference_t<const R>>>;
        std::vector<Out> result;
        if constexpr (std::ranges::sized_range<const R>) result.reserve(std::ranges::size(array));
        for (const auto& element : array) result.push_back(selector(element));
        return result;
    }

    /// A new array of the elements that satisfy `predicate`, in order.
    template <std::ranges::input_range R, typename Predicate>
    static std::vector<std::ranges::range_value_t<R>> Where(const R& array, Predicate&& predicate) {
        std::vector<std::ranges::range_value_t<R>> result;
        for (const auto& element : array) {
            if (predicate(element)) result.push_back(element);
        }
        return result;
    }
};

}  // namespace OrvexEngine::Extensions
