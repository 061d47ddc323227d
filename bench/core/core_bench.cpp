// The frame loop's own cost: N objects, each with one every-frame behaviour and one operation
// scheduled by name, in steady state. Reports ns per object per frame and heap allocations per frame.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>

#include "bench/support/CountingNew.h"
#include "engine/core/Asset.h"
#include "engine/core/World.h"

namespace {

using bench_support::allocations;

struct Ticker : engine::Behaviour {
    float value = 0;
    int pings = 0;
    void onFrame() override { value += world().time().frameTime; }
    void Ping() { ++pings; }
};

void frameLoop(benchmark::State& state) {
    engine::Registry registry;
    registry.add<Ticker>("Ticker", "bench").field("value", &Ticker::value).op("Ping", &Ticker::Ping);
    engine::World world(registry);
    const int n = int(state.range(0));
    for (int i = 0; i < n; ++i) {
        engine::GameObject& o = world.createObject("o" + std::to_string(i));
        auto* t = static_cast<Ticker*>(world.addComponent(o, "Ticker"));
        t->scheduleRepeating("Ping", 0.0f, 0.5f);
    }
    for (int i = 0; i < 10; ++i) world.runFrame(1.0f / 60);  // reach steady state
    long before = allocations.load();
    long frames = 0;
    for (auto _ : state) {
        world.runFrame(1.0f / 60);
        ++frames;
    }
    long allocs = allocations.load() - before;
    state.counters["ns_per_object_frame"] =
        benchmark::Counter(double(frames) * n, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocs_per_frame"] = frames ? double(allocs) / double(frames) : 0;
}

// A level's tile sprites and data-only components: behaviours that override no frame moment.
struct Idle : engine::Behaviour {
    float value = 0;
};

// 100 ticking objects among N idle ones: the idle ones should cost the frame nothing.
void idleBehaviours(benchmark::State& state) {
    engine::Registry registry;
    registry.add<Ticker>("Ticker", "bench").op("Ping", &Ticker::Ping);
    registry.add<Idle>("Idle", "bench").field("value", &Idle::value);
    engine::World world(registry);
    const int n = int(state.range(0));
    for (int i = 0; i < n + 100; ++i) {
        engine::GameObject& o = world.createObject("o" + std::to_string(i));
        world.addComponent(o, i % (n / 100 + 1) == 0 && i / (n / 100 + 1) < 100 ? "Ticker" : "Idle");
    }
    for (int i = 0; i < 10; ++i) world.runFrame(1.0f / 60);
    for (auto _ : state) world.runFrame(1.0f / 60);
}

struct Held : engine::Asset {};

// An asset found in the cache by a path longer than a short string's inline room, as components do
// each frame for the values their kind shares: no allocation per lookup.
void cachedAssetLookup(benchmark::State& state) {
    engine::AssetStore store;
    for (int i = 0; i < 200; ++i)
        store.put(typeid(Held), "sprites/some_sheet_" + std::to_string(i), std::make_shared<Held>());
    const std::string path = "sprites/some_sheet_117";
    std::string error;
    long before = allocations.load();
    long lookups = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(store.load<Held>(path, error));
        ++lookups;
    }
    state.counters["allocs_per_lookup"] = lookups ? double(allocations.load() - before) / double(lookups) : 0;
}

}  // namespace

BENCHMARK(frameLoop)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(idleBehaviours)->Arg(0)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(cachedAssetLookup);
BENCHMARK_MAIN();
