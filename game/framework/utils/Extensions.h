#pragma once
// General helpers: number to bool, predicate negation, distinct-by-key sequences, the alphabet.

#include <cstddef>
#include <functional>
#include <iterator>
#include <ranges>
#include <set>
#include <type_traits>
#include <unordered_set>
#include <utility>

namespace OrvexEngine::Extensions {

namespace detail {

template <typename K>
concept Hashable = requires(const K& key) {
    { std::hash<K>{}(key) } -> std::convertible_to<std::size_t>;
};

// Lazy: every walk starts with an empty set of seen keys, so the sequence can be walked again.
template <typename Source, typename KeySelector>
class DistinctByRange {
    using Stored =
        std::conditional_t<std::is_lvalue_reference_v<Source>, Source, std::remove_cvref_t<Source>>;
    using Range = std::remove_cvref_t<Source>;
    using BaseIterator = std::ranges::iterator_t<const Range>;
    using BaseSentinel = std::ranges::sentinel_t<const Range>;
    using Key =
        std::decay_t<std::invoke_result_t<const KeySelector&, std::ranges::range_reference_t<const Range>>>;
    using Seen = std::conditional_t<Hashable<Key>, std::unordered_set<Key>, std::set<Key>>;

public:
    class Iterator {
    public:
        using iterator_concept = std::input_iterator_tag;
        using value_type = std::ranges::range_value_t<const Range>;
        using difference_type = std::ptrdiff_t;

        Iterator() = default;
        Iterator(BaseIterator it, BaseSentinel end, const KeySelector* keySelector)
            : m_it(std::move(it)), m_end(std::move(end)), m_keySelector(keySelector) {
            if (m_it != m_end) m_seen.insert((*m_keySelector)(*m_it));
        }

        decltype(auto) operator*() const { return *m_it; }
        Iterator& operator++() {
            ++m_it;
            while (m_it != m_end && !m_seen.insert((*m_keySelector)(*m_it)).second) ++m_it;
            return *this;
        }
        void operator++(int) { ++*this; }
        friend bool operator==(const Iterator& it, std::default_sentinel_t) { return it.m_it == it.m_end; }

    private:
        BaseIterator m_it{};
        BaseSentinel m_end{};
        const KeySelector* m_keySelector = nullptr;
        Seen m_seen;
    };

    DistinctByRange(Source&& source, KeySelector keySelector)
        : m_source(std::forward<Source>(source)), m_keySelector(std::move(keySelector)) {}

    Iterator begin() const {
        return Iterator(std::ranges::begin(m_source), std::ranges::end(m_source), &m_keySelector);
    }
    std::default_sentinel_t end() const { return {}; }

private:
    Stored m_source;  // a reference for an lvalue source, a moved-in copy for a temporary
    KeySelector m_keySelector;
};

}  // namespace detail

struct Extensions {
    static bool ToBool(int n) { return n != 0; }

    /// A predicate that answers the opposite of `predicate`.
    template <typename Predicate>
    static auto Not(Predicate predicate) {
        return [predicate = std::move(predicate)](auto&&... args) {
            return !predicate(std::forward<decltype(args)>(args)...);
        };
    }

    /// The elements of `source` in order, leaving out each one whose key was already produced: the first
    /// element of every key wins. Lazy; an lvalue source must outlive the result.
    template <std::ranges::input_range Source, typename KeySelector>
    static auto DistinctBy(Source&& source, KeySelector keySelector) {
        return detail::DistinctByRange<Source, KeySelector>(std::forward<Source>(source),
                                                            std::move(keySelector));
    }

    /// The 26 lower-case letters 'a' to 'z', built once.
    static const std::set<char>& Alphabet();
};

}  // namespace OrvexEngine::Extensions
