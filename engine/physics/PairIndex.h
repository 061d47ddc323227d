#pragma once
// Where each tracked contact pair's record sits: a flat open-addressing table from a pair's key to its
// record's index (internal to the module). Only growth allocates, so a steady step allocates nothing.

#include <cstdint>
#include <vector>

namespace engine::physics {

class PairIndex {
public:
    static constexpr std::uint32_t kNone = ~std::uint32_t(0);

    /// The index stored for key, or kNone. Key 0 is never stored.
    std::uint32_t find(std::uint64_t key) const;
    /// Stores index for key (replacing what was there).
    void set(std::uint64_t key, std::uint32_t index);
    void erase(std::uint64_t key);
    std::size_t size() const { return size_; }

private:
    struct Slot {
        std::uint64_t key = 0;  // 0: empty
        std::uint32_t index = 0;
    };
    std::size_t home(std::uint64_t key) const;
    void grow();

    std::vector<Slot> slots_;  // a power of two long, at most half full
    std::size_t size_ = 0;
};

}  // namespace engine::physics
