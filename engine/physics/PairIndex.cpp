#include "engine/physics/PairIndex.h"

namespace engine::physics {

namespace {
constexpr std::size_t kFirstCapacity = 64;  // slots
}  // namespace

std::size_t PairIndex::home(std::uint64_t key) const {
    // Keys are two small collider ids side by side; a multiplicative hash spreads them over the table.
    std::uint64_t h = key * 0x9E3779B97F4A7C15ull;
    return std::size_t(h >> 32) & (slots_.size() - 1);
}

std::uint32_t PairIndex::find(std::uint64_t key) const {
    if (size_ == 0) return kNone;
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = home(key);; i = (i + 1) & mask) {
        const Slot& s = slots_[i];
        if (s.key == key) return s.index;
        if (s.key == 0) return kNone;
    }
}

void PairIndex::set(std::uint64_t key, std::uint32_t index) {
    if ((size_ + 1) * 2 > slots_.size()) grow();
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = home(key);; i = (i + 1) & mask) {
        Slot& s = slots_[i];
        if (s.key == key) {
            s.index = index;
            return;
        }
        if (s.key == 0) {
            s = {key, index};
            ++size_;
            return;
        }
    }
}

void PairIndex::erase(std::uint64_t key) {
    if (size_ == 0) return;
    const std::size_t mask = slots_.size() - 1;
    std::size_t i = home(key);
    while (slots_[i].key != key) {
        if (slots_[i].key == 0) return;
        i = (i + 1) & mask;
    }
    // Shift later members of the run back so that no lookup meets a hole before its key.
    for (std::size_t j = (i + 1) & mask; slots_[j].key != 0; j = (j + 1) & mask) {
        std::size_t h = home(slots_[j].key);
        // Slot j may move to the hole at i only if its home does not lie cyclically in (i, j].
        bool homeBetween = i <= j ? (i < h && h <= j) : (i < h || h <= j);
        if (homeBetween) continue;
        slots_[i] = slots_[j];
        i = j;
    }
    slots_[i] = {};
    --size_;
}

void PairIndex::grow() {
    std::vector<Slot> old = std::move(slots_);
    slots_.assign(old.empty() ? kFirstCapacity : old.size() * 2, Slot{});
    size_ = 0;
    for (const Slot& s : old)
        if (s.key != 0) set(s.key, s.index);
}

}  // namespace engine::physics
