// What it costs to let go of many objects: destroying a whole world, and switching away from a scene,
// with N root objects that each hold one behaviour (and, in the heavier runs, one operation scheduled by
// name or one waiting sequence). Only the destruction is timed; building the world is not.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/core/World.h"

namespace {

struct Holder : engine::Behaviour {
    int pings = 0;
    void Ping() { ++pings; }
    engine::Task waitLong() { co_await engine::wait::seconds(1000); }
};

enum Extra : int { kNothing = 0, kScheduled = 1, kSequence = 2 };

constexpr float kFarAway = 1000;  // seconds: nothing scheduled comes due while measuring

void fill(engine::World& w, engine::Scene* scene, int n, int extra) {
    for (int i = 0; i < n; ++i) {
        engine::GameObject& o = scene ? w.createObjectDeferred("o", nullptr, scene) : w.createObject("o");
        auto* h = static_cast<Holder*>(w.addComponent(o, "Holder"));
        if (scene) continue;  // extras need a live object; scene objects get theirs once switched in
        if (extra == kScheduled) h->schedule("Ping", kFarAway);
        if (extra == kSequence) h->startSequence(h->waitLong());
    }
}

void registerTypes(engine::Registry& r) { r.add<Holder>("Holder", "bench").op("Ping", &Holder::Ping); }

// Destroying the world: every object gets its moments and goes.
void worldTeardown(benchmark::State& state) {
    engine::Registry registry;
    registerTypes(registry);
    const int n = int(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto world = std::make_unique<engine::World>(registry);
        fill(*world, nullptr, n, int(state.range(1)));
        world->runFrame(0.02f);
        state.ResumeTiming();
        world.reset();
    }
    state.counters["ns_per_object"] = benchmark::Counter(
        double(state.iterations()) * n, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// Switching from a scene of N objects to an empty one.
void sceneChange(benchmark::State& state) {
    engine::Registry registry;
    registerTypes(registry);
    const int n = int(state.range(0));
    const int extra = int(state.range(1));
    std::unique_ptr<engine::World> world;
    for (auto _ : state) {
        state.PauseTiming();
        world = std::make_unique<engine::World>(registry);
        world->setProject({{"Full", "Empty"}, "Full", {}});
        engine::SceneSource source;
        source.prepare = [](const std::string& name, std::string&) -> std::shared_ptr<void> {
            return std::make_shared<std::string>(name);
        };
        source.build = [n](engine::World& w, engine::Scene& into, const std::shared_ptr<void>& p,
                           std::string&) {
            if (*std::static_pointer_cast<std::string>(p) == "Full") fill(w, &into, n, kNothing);
            return true;
        };
        world->setSceneSource(std::move(source));
        world->loadSceneNow("Full");
        for (engine::GameObject* r : world->activeScene().roots()) {
            auto* h = r->getComponent<Holder>();
            if (extra == kScheduled) h->schedule("Ping", kFarAway);
            if (extra == kSequence) h->startSequence(h->waitLong());
        }
        world->runFrame(0.02f);
        state.ResumeTiming();
        world->loadSceneNow("Empty");
    }
    world.reset();
    state.counters["ns_per_object"] = benchmark::Counter(
        double(state.iterations()) * n, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void sizes(benchmark::internal::Benchmark* b) {
    for (int extra : {kNothing, kScheduled, kSequence})
        for (int n : {1000, 10000, 100000}) b->Args({n, extra});
    b->ArgNames({"objects", "extra"})->Unit(benchmark::kMillisecond)->Iterations(3);
}

}  // namespace

BENCHMARK(worldTeardown)->Apply(sizes);
BENCHMARK(sceneChange)->Apply(sizes);
BENCHMARK_MAIN();
