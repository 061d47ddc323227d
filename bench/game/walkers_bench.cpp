// N shipped dogs patrolling on the ground, each in its own stretch, the hero far off: the frame's
// cost with physics, animation and the walkers, and how many times faster than real time it runs.
//
// The chasers' strike cycle starts a pause on every active frame. One sequence per chaser serves
// all its pauses; starting a sequence per pause, as the cycle reads, keeps attackDelay / frame time
// of them alive per chaser. Both for N chasers with the hero out of reach (the pause runs every
// frame): microseconds per frame, live sequences and heap allocations per frame.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <stdexcept>
#include <string>

#include "app/Modules.h"
#include "bench/support/CountingNew.h"
#include "engine/core/World.h"
#include "engine/data/SceneReader.h"
#include "engine/physics/BoxCollider.h"
#include "game/enemies/Dog.h"
#include "game/player/SkarnHP.h"

namespace {

using bench_support::allocations;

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

engine::GameObject& instance(engine::World& w, const std::string& prefab, engine::Vec3 at) {
    std::string error;
    auto p = w.assets().load<engine::Prefab>(prefab, error);
    if (!p) throw std::runtime_error(error);
    engine::GameObject& o = w.instantiateDeferred(*p->root, nullptr, &w.activeScene());
    o.transform().setPosition(at);
    return o;
}

void patrollingDogs(benchmark::State& state) {
    engine::Registry registry;
    bramko::registerAllTypes(registry);
    engine::World world(registry);
    std::filesystem::path content = std::filesystem::path(BRAMKO_SOURCE_DIR) / "content";
    engine::ProjectSettings project;
    engine::data::Diagnostics diag;
    engine::data::readProjectSettings(content, project, diag);
    world.setProject(project);
    engine::data::installContent(world, content);
    bramko::installSubsystems(world, true);

    engine::GameObject& ground = world.createObject("Ground");
    ground.transform().setPosition({0, -0.5f, 0});
    static_cast<engine::physics::BoxCollider*>(world.addComponent(ground, "BoxCollider"))->setSize({4000, 1});
    engine::GameObject& canvas = world.createObject("Canvas");
    world.addComponent(canvas, "Canvas");
    engine::GameObject& bar = world.createObject("Bar", &canvas.transform());
    world.addComponent(bar, "Image");
    engine::GameObject& hero = instance(world, "Hero", {-1500, 0.5f, 0});
    hero.getComponent<bramko::SkarnHP>()->HealthBar = &bar;
    world.finishConstruction(hero);

    const int n = int(state.range(0));
    constexpr float kStretch = 10;  // units of ground per dog
    for (int i = 0; i < n; ++i) {
        float x = (float(i) - float(n) / 2) * kStretch;
        engine::GameObject& o = instance(world, "Dog", {x, 0.5f, 0});
        auto* dog = o.getComponent<bramko::Dog>();
        dog->left = x - 3;
        dog->right = x + 3;
        dog->isActive = true;                             // as if seen: every one of them runs
        if (state.range(1) == 0) dog->setEnabled(false);  // the baseline: bodies and sprites only
        world.finishConstruction(o);
    }
    for (int i = 0; i < 120; ++i) world.runFrame(kFrame);
    long frames = 0;
    for (auto _ : state) {
        world.runFrame(kFrame);
        ++frames;
    }
    state.counters["times_real_time"] =
        benchmark::Counter(double(frames) * kFrame, benchmark::Counter::kIsRate);
}

}  // namespace

BENCHMARK(patrollingDogs)
    ->ArgNames({"dogs", "walking"})
    ->Args({200, 1})
    ->Args({200, 0})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(onePausePerChaser)->Arg(200)->Arg(2000)->Unit(benchmark::kMicrosecond);
BENCHMARK(sequencePerPause)->Arg(200)->Arg(2000)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
