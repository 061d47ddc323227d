/*
 * Checks the small helper templates for sequences, arrays and lists, together with the KeyValue
 * and MinMax records. The sequence tests separate building a lazy view from walking it, using
 * Collect to turn each walk into a vector that can be compared. Shuffling is tested twice, with
 * scripted draws that fix the exact result and with a random generator where the elements must
 * survive. Each test builds its own data, so none depends on another having run.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Random.h"
#include "game/framework/utils/ArrayExtensions.h"
#include "game/framework/utils/Extensions.h"
#include "game/framework/utils/KeyValue.h"
#include "game/framework/utils/ListExtensions.h"
#include "game/framework/utils/MinMax.h"

using OrvexEngine::Extensions::ArrayExtensions;
using OrvexEngine::Extensions::Extensions;
using OrvexEngine::Extensions::ListExtensions;
using OrvexEngine::Utils::IKeyValue;
using OrvexEngine::Utils::KeyValue;
using OrvexEngine::Utils::MinMax;
using OrvexEngine::Utils::StringKV;

namespace {

// Performs one full walk and copies the elements out. The range is taken as const, so a sequence
// must be walkable without being modified.
template <typename R>
std::vector<std::string> Collect(const R& range) {
    std::vector<std::string> out;
    for (const auto& s : range) out.push_back(s);
    return out;
}

// The key function for the DistinctBy tests. An empty string is allowed and yields the null
// character.
char FirstLetter(const std::string& s) { return s[0]; }

}  // namespace

TEST(Extensions, ToBoolAndNot) {
    EXPECT_FALSE(Extensions::ToBool(0));
    EXPECT_TRUE(Extensions::ToBool(1));
    EXPECT_TRUE(Extensions::ToBool(-7));
    auto isEven = [](int n) { return n % 2 == 0; };
    // Not wraps the predicate in a new callable that inverts its answer.
    auto isOdd = Extensions::Not(isEven);
    EXPECT_TRUE(isOdd(3));
    EXPECT_FALSE(isOdd(4));
}

TEST(Extensions, DistinctByKeepsTheFirstOfEachKey) {
    const std::vector<std::string> source = {"a1", "b1", "a2", "c1", "b2", "c2", "d1"};
    auto distinct = Extensions::DistinctBy(source, FirstLetter);
    EXPECT_EQ(Collect(distinct), (std::vector<std::string>{"a1", "b1", "c1", "d1"}));
    // Every walk starts afresh.
    EXPECT_EQ(Collect(distinct), (std::vector<std::string>{"a1", "b1", "c1", "d1"}));
    // The source is a temporary here. It lives until the end of the full expression, and the walk
    // finishes within it.
    EXPECT_EQ(Collect(Extensions::DistinctBy(std::vector<std::string>{"a1", "b1", "a2"}, FirstLetter)),
              (std::vector<std::string>{"a1", "b1"}));
    EXPECT_TRUE(Collect(Extensions::DistinctBy(std::vector<std::string>{}, FirstLetter)).empty());
}

TEST(Extensions, DistinctByIsLazy) {
    std::vector<std::string> source = {"a1"};
    int calls = 0;
    // Counts how often a key is computed, which reveals when the work happens.
    auto distinct = Extensions::DistinctBy(source, [&calls](const std::string& s) {
        ++calls;
        return s.substr(0, 1);
    });
    EXPECT_EQ(calls, 0);
    source.push_back("b1");  // read at walk time, not when the sequence was made
    source.push_back("a2");
    EXPECT_EQ(Collect(distinct), (std::vector<std::string>{"a1", "b1"}));
    // Three elements were walked, so each key was computed once, including that of the dropped
    // "a2".
    EXPECT_EQ(calls, 3);
}

TEST(Extensions, DistinctByWorksWithOrderedKeys) {
    struct Version {
        int major;
        // The keys offer less-than but neither a hash nor equality, so two count as equal when
        // neither is less. Here "1.0" and "1.5" both have major 1, and the later one is dropped.
        bool operator<(const Version& o) const { return major < o.major; }  // no hash
    };
    const std::vector<std::string> source = {"1.0", "2.0", "1.5"};
    auto distinct = Extensions::DistinctBy(source, [](const std::string& s) { return Version{s[0] - '0'}; });
    EXPECT_EQ(Collect(distinct), (std::vector<std::string>{"1.0", "2.0"}));
}

TEST(Extensions, AlphabetIsTheLowerCaseLetters) {
    const auto& alphabet = Extensions::Alphabet();
    ASSERT_EQ(alphabet.size(), 26u);
    EXPECT_EQ(*alphabet.begin(), 'a');
    EXPECT_EQ(*alphabet.rbegin(), 'z');
    EXPECT_EQ(alphabet.count('A'), 0u);
    // Equal addresses show that repeated calls return one shared set, not a fresh copy.
    EXPECT_EQ(&alphabet, &Extensions::Alphabet());
}

TEST(ArrayExtensions, FirstSelectWhere) {
    const std::vector<int> numbers = {3, 8, 5, 10};
    // 10 matches as well, but the earlier element wins.
    EXPECT_EQ(ArrayExtensions::First(numbers, [](int n) { return n > 4; }), 8);
    // No match is the empty value, not an error.
    EXPECT_EQ(ArrayExtensions::First(numbers, [](int n) { return n > 100; }), 0);
    const std::vector<std::string> words = {"x", "y"};
    EXPECT_EQ(ArrayExtensions::First(words, [](const std::string& s) { return s == "z"; }), "");
    int a = 1;
    const std::vector<int*> pointers = {&a};
    // For pointers the empty value is null, so callers must check before dereferencing.
    EXPECT_EQ(ArrayExtensions::First(pointers, [](int* p) { return *p == 2; }), nullptr);

    EXPECT_EQ(ArrayExtensions::Select(numbers, [](int n) { return std::to_string(n); }),
              (std::vector<std::string>{"3", "8", "5", "10"}));
    EXPECT_EQ(ArrayExtensions::Where(numbers, [](int n) { return n % 2 == 0; }), (std::vector<int>{8, 10}));
    EXPECT_TRUE(ArrayExtensions::Where(numbers, [](int) { return false; }).empty());
    // A built-in array is accepted as input, and the matches come back as a vector.
    const int fixed[] = {1, 2, 3};
    EXPECT_EQ(ArrayExtensions::Where(fixed, [](int n) { return n != 2; }), (std::vector<int>{1, 3}));
}

TEST(ListExtensions, ForRunsActionThenCallback) {
    std::vector<int> list = {1, 2, 3};
    std::vector<std::string> log;
    // The action takes each element by reference, so its changes stay in the list. The log holds
    // the values from before the multiplication, and the callback runs once, after the last
    // element.
    ListExtensions::For(
        list,
        [&log](int& n) {
            log.push_back(std::to_string(n));
            n *= 10;
        },
        [&log] { log.push_back("done"); });
    EXPECT_EQ(log, (std::vector<std::string>{"1", "2", "3", "done"}));
    EXPECT_EQ(list, (std::vector<int>{10, 20, 30}));
    ListExtensions::For(list, [](int& n) { ++n; });  // no callback
    EXPECT_EQ(list, (std::vector<int>{11, 21, 31}));
}

TEST(ListExtensions, TrueForAnyAndWhere) {
    const std::vector<int> list = {1, 4, 9};
    EXPECT_TRUE(ListExtensions::TrueForAny(list, [](int n) { return n == 4; }));
    EXPECT_FALSE(ListExtensions::TrueForAny(list, [](int n) { return n > 9; }));
    // An empty list has no match, even for a predicate that accepts everything.
    EXPECT_FALSE(ListExtensions::TrueForAny(std::vector<int>{}, [](int) { return true; }));
    EXPECT_EQ(ListExtensions::Where(list, [](int n) { return n > 1; }), (std::vector<int>{4, 9}));
}

TEST(ListExtensions, ShuffleIsFisherYates) {
    // Each step i draws from [i, n) and swaps i with the draw.
    std::vector<std::pair<int, int>> ranges;
    const std::vector<int> draws = {2, 3, 2, 3};
    std::vector<int> list = {10, 20, 30, 40};
    // Records the requested range, then returns the draw for that call. The script has four
    // entries, so a fifth request would read past its end.
    auto scripted = [&](int lo, int hi) {
        ranges.emplace_back(lo, hi);
        return draws[ranges.size() - 1];
    };
    std::vector<int>& same = ListExtensions::Shuffle(list, scripted);
    // Shuffle works in place and returns the same list, which allows chaining.
    EXPECT_EQ(&same, &list);
    EXPECT_EQ(ranges, (std::vector<std::pair<int, int>>{{0, 4}, {1, 4}, {2, 4}, {3, 4}}));
    // swap(0,2): 30 20 10 40; swap(1,3): 30 40 10 20; swap(2,2); swap(3,3)
    EXPECT_EQ(list, (std::vector<int>{30, 40, 10, 20}));
}

TEST(ListExtensions, ShuffleKeepsTheElements) {
    // A fixed seed keeps the outcome repeatable, which the inequality check further down relies
    // on.
    engine::Random random(7);
    std::vector<int> empty;
    EXPECT_TRUE(ListExtensions::Shuffle(empty, random).empty());
    std::vector<int> one = {5};
    EXPECT_EQ(ListExtensions::Shuffle(one, random), (std::vector<int>{5}));
    std::vector<int> many(50);
    for (int i = 0; i < 50; ++i) many[static_cast<std::size_t>(i)] = i;
    const std::vector<int> original = many;
    ListExtensions::Shuffle(many, random);
    EXPECT_NE(many, original);
    // Sorting back to the original proves that no element was lost or duplicated.
    std::sort(many.begin(), many.end());
    EXPECT_EQ(many, original);
    // Move-only elements shuffle too.
    std::vector<std::unique_ptr<int>> owned;
    owned.push_back(std::make_unique<int>(1));
    owned.push_back(std::make_unique<int>(2));
    ListExtensions::Shuffle(owned, random);
    // The sum holds in either order, and dereferencing both shows that no pointer was left empty
    // by a move.
    EXPECT_EQ(*owned[0] + *owned[1], 3);
}

TEST(KeyValue, HoldsAKeyAndAValue) {
    StringKV kv("hello", "Hallo");
    EXPECT_EQ(kv.Key(), "hello");
    EXPECT_EQ(kv.Value(), "Hallo");
    kv.SetKey("bye");
    kv.SetValue("Tschuess");
    EXPECT_EQ(kv.Key(), "bye");
    EXPECT_EQ(kv.Value(), "Tschuess");
    // Value() returns a reference on a non-const object, so the stored text can be edited in
    // place.
    kv.Value() += "!";
    EXPECT_EQ(kv.Value(), "Tschuess!");
    // The base interface gives the key without knowing the value's type.
    const IKeyValue& keyed = kv;
    EXPECT_EQ(keyed.Key(), "bye");
    const KeyValue<int> empty;
    EXPECT_EQ(empty.Key(), "");
    EXPECT_EQ(empty.Value(), 0);
    // Records copy as values.
    std::vector<StringKV> table = {kv, StringKV("a", "b")};
    // The vector holds a copy of kv, so changing the copy must leave the original alone.
    table[0].SetValue("x");
    EXPECT_EQ(kv.Value(), "Tschuess!");
}

TEST(MinMax, IsAPairOfFloats) {
    // Both bounds start at zero without an initialiser, and the range can later be replaced as a
    // whole from a braced pair.
    MinMax range;
    EXPECT_EQ(range.min, 0.0f);
    EXPECT_EQ(range.max, 0.0f);
    range = {-1.5f, 2.5f};
    EXPECT_EQ(range, (MinMax{-1.5f, 2.5f}));
}
