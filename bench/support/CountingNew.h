#pragma once
// Replaces the global operator new and delete with ones that count every C++ heap allocation, so a
// benchmark can show that a steady frame or step makes none. Include it in exactly one file of a
// benchmark program. (GCC cannot see that the replaced new and delete pair malloc with free.)

#include <atomic>
#include <cstdlib>
#include <new>

namespace bench_support {
/// Allocations so far in this process.
inline std::atomic<long> allocations{0};
}  // namespace bench_support

#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
void* operator new(std::size_t n) {
    bench_support::allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
