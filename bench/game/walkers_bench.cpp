// The chasers' strike cycle starts a pause on every active frame. One sequence per chaser serves
// all its pauses; starting a sequence per pause, as the cycle reads, keeps attackDelay / frame time
// of them alive per chaser. Both for N chasers with the hero out of reach (the pause runs every
// frame): microseconds per frame, live sequences and heap allocations per frame.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "app/Modules.h"
#include "engine/core/World.h"
#include "game/enemies/Dog.h"

namespace {

std::atomic<long> allocations{0};

constexpr float kFrame = 1.0f / 60;   // seconds
constexpr float kAttackDelay = 1.0f;  // seconds, as the shipped dog

// The cycle's pause read literally: a new sequence every frame.
struct SequencePerPause : engine::Behaviour {
    bool attack = true;
    void onFrame() override {
        attack = false;
        startSequence(pause());
    }
    engine::Task pause() {
        co_await engine::wait::seconds(kAttackDelay);
        attack = true;
    }
};

template <class Make>
void run(benchmark::State& state, Make make) {
    engine::Registry registry;
    bramko::registerAllTypes(registry);
    registry.add<SequencePerPause>("SequencePerPause", "bench");
    engine::World world(registry);
    bramko::installSubsystems(world, true);
    const int n = int(state.range(0));
    for (int i = 0; i < n; ++i) make(world, world.createObject("chaser" + std::to_string(i)));
    for (int i = 0; i < 120; ++i) world.runFrame(kFrame);  // past attackDelay: steady state
    long before = allocations.load();
    long frames = 0;
    for (auto _ : state) {
        world.runFrame(kFrame);
        ++frames;
    }
    state.counters["sequences"] = double(world.sequenceCount());
    state.counters["allocs_per_frame"] = frames ? double(allocations.load() - before) / double(frames) : 0;
}

void onePausePerChaser(benchmark::State& state) {
    run(state, [](engine::World& w, engine::GameObject& o) {
        auto* dog = static_cast<bramko::Dog*>(w.addComponent(o, "Dog"));
        dog->isActive = true;
        dog->attackDelay = kAttackDelay;
    });
}

void sequencePerPause(benchmark::State& state) {
    run(state, [](engine::World& w, engine::GameObject& o) { w.addComponent(o, "SequencePerPause"); });
}

}  // namespace

BENCHMARK(onePausePerChaser)->Arg(200)->Arg(2000)->Unit(benchmark::kMicrosecond);
BENCHMARK(sequencePerPause)->Arg(200)->Arg(2000)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();

// Count every heap allocation of the process (malloc and free pair with these on purpose).
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t n) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
