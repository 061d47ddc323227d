// The flat table of contact pairs against a standard map, through a long run of mixed operations that
// makes it grow and shifts entries back on removal.

#include <gtest/gtest.h>

#include <random>
#include <unordered_map>

#include "engine/physics/PairIndex.h"

namespace {

using engine::physics::PairIndex;

TEST(PairIndex, AgreesWithAMapThroughGrowthAndRemoval) {
    PairIndex index;
    std::unordered_map<std::uint64_t, std::uint32_t> expected;
    std::mt19937 rng(7);
    // Keys as the physics makes them (two collider ids), from a small range so that they collide,
    // are removed and come back.
    auto key = [&] {
        std::uint64_t lo = rng() % 60 + 1, hi = lo + rng() % 60 + 1;
        return (lo << 32) | hi;
    };
    for (int i = 0; i < 20000; ++i) {
        std::uint64_t k = key();
        switch (rng() % 3) {
            case 0:
            case 1:
                index.set(k, std::uint32_t(i));
                expected[k] = std::uint32_t(i);
                break;
            default:
                index.erase(k);
                expected.erase(k);
                break;
        }
        ASSERT_EQ(index.size(), expected.size());
    }
    for (std::uint64_t lo = 1; lo <= 60; ++lo)
        for (std::uint64_t hi = lo + 1; hi <= lo + 60; ++hi) {
            std::uint64_t k = (lo << 32) | hi;
            auto it = expected.find(k);
            EXPECT_EQ(index.find(k), it == expected.end() ? PairIndex::kNone : it->second) << lo << "," << hi;
        }
}

TEST(PairIndex, EmptyAndMissing) {
    PairIndex index;
    EXPECT_EQ(index.find(42), PairIndex::kNone);
    index.erase(42);  // nothing there: no harm
    index.set(42, 3);
    index.set(42, 4);
    EXPECT_EQ(index.size(), 1u);
    EXPECT_EQ(index.find(42), 4u);
    EXPECT_EQ(index.find(43), PairIndex::kNone);
}

}  // namespace
