// Physics through our engine against the same world on raw Box2D.
//
// The world: static ground, N dynamic 1×1 boxes (density 1, friction 0.4) dropped in a grid of ten rows,
// and N/10 kinematic 3×0.5 platforms above them moving left and right. Every body has one script that
// reads its velocity and writes it back each physics step (platforms turn round every 50 steps). The
// raw loop does the same script work, with the engine's rule that a write of an unchanged velocity is
// no write (so resting bodies may sleep in both).
//
// Three figures per N, in ns per physics step:
//   raw     Box2D step plus the script loop
//   step    our physics step (transform sync, Box2D, contacts) plus the scripts' onPhysicsStep
//   frame   a whole World::runFrame with one physics step in it (adds the frame's other moments)
//
// Each N runs three rounds and keeps the best (20,000 bodies: one round, to keep the run near a minute).
// BRAMKO_BENCH_STEPS overrides the number of steps (600), BRAMKO_BENCH_ROUNDS the number of rounds.

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/World.h"
#include "engine/physics/Body.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/physics/PhysicsWorld.h"

// Counts C++ heap allocations, to check that a steady step makes none. (GCC cannot see that the
// replaced new and delete below pair malloc with free.)
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
static std::size_t gAllocations = 0;
void* operator new(std::size_t n) {
    ++gAllocations;
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

using namespace engine;
using namespace engine::physics;
using Clock = std::chrono::steady_clock;

constexpr float kDt = 0.02f;
constexpr int kRows = 10;
constexpr float kSpacing = 1.5f;
constexpr int kTurnEvery = 50;

int rounds(int n) {
    if (const char* s = std::getenv("BRAMKO_BENCH_ROUNDS")) return std::max(1, std::atoi(s));
    return n >= 20000 ? 1 : 3;
}

// BRAMKO_BENCH_ONLY=raw|step|frame runs one kind alone (for profiling).
bool runs(int kind) {
    const char* only = std::getenv("BRAMKO_BENCH_ONLY");
    if (!only) return true;
    static const char* const names[] = {"raw", "step", "frame"};
    return std::string_view(only) == names[kind];
}

int stepsFor(int) {
    if (const char* s = std::getenv("BRAMKO_BENCH_STEPS")) return std::max(1, std::atoi(s));
    return 600;
}

struct Layout {
    int columns;
    float width;
    explicit Layout(int n) : columns((n + kRows - 1) / kRows), width(float(columns) * kSpacing + 10) {}
    Vec2 box(int i) const {
        return {float(i % columns) * kSpacing - width / 2 + 5, 1.0f + float(i / columns) * 1.2f};
    }
    Vec2 platform(int i) const { return {float(i) * 4.0f - width / 2 + 5, kRows * 1.2f + 6.0f}; }
};

// ---- through the engine

class VelocityScript : public Behaviour {
public:
    Body* body = nullptr;
    void onPhysicsStep() override {
        Vec2 v = body->velocity();
        body->setVelocity(v);
    }
};

class PlatformScript : public Behaviour {
public:
    Body* body = nullptr;
    int counter = 0;
    void onPhysicsStep() override {
        Vec2 v = body->velocity();
        if (++counter % kTurnEvery == 0) v.x = -v.x;
        body->setVelocity(v);
    }
};

struct EngineScene {
    Registry registry;
    std::unique_ptr<World> world;
    std::vector<Behaviour*> scripts;

    explicit EngineScene(int n) {
        registerTypes(registry);
        world = std::make_unique<World>(registry);
        install(*world, true);
        Layout l(n);
        GameObject& ground = world->createObject("Ground");
        ground.addComponent<BoxCollider>()->setSize({l.width, 1});
        ground.transform().setPosition({0, -0.5f});
        for (int i = 0; i < n; ++i) {
            GameObject& o = world->createObject("Box");
            o.transform().setPosition(l.box(i));
            Body* b = o.addComponent<Body>();
            b->setAutoMass(true);
            auto* c = o.addComponent<BoxCollider>();
            c->setDensity(1);
            c->setFriction(0.4f);
            auto* s = o.addComponent<VelocityScript>();
            s->body = b;
            scripts.push_back(s);
        }
        for (int i = 0; i < n / 10; ++i) {
            GameObject& o = world->createObject("Platform");
            o.transform().setPosition(l.platform(i));
            Body* b = o.addComponent<Body>();
            b->setType(BodyType::Kinematic);
            b->setVelocity({2, 0});
            o.addComponent<BoxCollider>()->setSize({3, 0.5f});
            auto* s = o.addComponent<PlatformScript>();
            s->body = b;
            scripts.push_back(s);
        }
        world->time().maxStepsPerFrame = 1;
    }
    // One physics step as the world runs it, without the rest of the frame.
    void step() {
        for (Behaviour* s : scripts) s->onPhysicsStep();
        PhysicsWorld::of(*world)->physicsStep(*world, kDt);
    }
};

// ---- raw Box2D

struct RawScene {
    b2World world{b2Vec2(0, -9.81f)};
    std::vector<b2Body*> boxes;
    std::vector<b2Body*> platforms;
    std::vector<int> counters;

    explicit RawScene(int n) {
        world.SetContinuousPhysics(false);
        Layout l(n);
        b2BodyDef gd;
        gd.position.Set(0, -0.5f);
        b2Body* ground = world.CreateBody(&gd);
        b2PolygonShape gs;
        gs.SetAsBox(l.width / 2, 0.5f);
        ground->CreateFixture(&gs, 0);
        b2PolygonShape unit;
        unit.SetAsBox(0.5f, 0.5f);
        for (int i = 0; i < n; ++i) {
            b2BodyDef d;
            d.type = b2_dynamicBody;
            Vec2 p = l.box(i);
            d.position.Set(p.x, p.y);
            d.angularDamping = 0.05f;
            b2Body* b = world.CreateBody(&d);
            b2FixtureDef fd;
            fd.shape = &unit;
            fd.density = 1;
            fd.friction = 0.4f;
            b->CreateFixture(&fd);
            boxes.push_back(b);
        }
        b2PolygonShape plank;
        plank.SetAsBox(1.5f, 0.25f);
        for (int i = 0; i < n / 10; ++i) {
            b2BodyDef d;
            d.type = b2_kinematicBody;
            Vec2 p = l.platform(i);
            d.position.Set(p.x, p.y);
            d.linearVelocity.Set(2, 0);
            b2Body* b = world.CreateBody(&d);
            b->CreateFixture(&plank, 0);
            platforms.push_back(b);
            counters.push_back(0);
        }
    }
    void step() {
        for (b2Body* b : boxes) {
            b2Vec2 v = b->GetLinearVelocity();
            if (!(v == b->GetLinearVelocity())) b->SetLinearVelocity(v);
        }
        for (size_t i = 0; i < platforms.size(); ++i) {
            b2Vec2 v = platforms[i]->GetLinearVelocity();
            if (++counters[i] % kTurnEvery == 0) v.x = -v.x;
            if (!(v == platforms[i]->GetLinearVelocity())) platforms[i]->SetLinearVelocity(v);
        }
        world.Step(kDt, 8, 3);
    }
};

int awakeBodies(EngineScene& e) {
    int n = 0;
    for (b2Body* b = PhysicsWorld::of(*e.world)->box2d().GetBodyList(); b; b = b->GetNext())
        n += b->IsAwake();
    return n;
}
int awakeBodies(RawScene& r) {
    int n = 0;
    for (b2Body* b = r.world.GetBodyList(); b; b = b->GetNext()) n += b->IsAwake();
    return n;
}

std::map<std::pair<int, int>, double> results;  // (kind, N) -> best ns per step

std::map<std::pair<int, int>, double> allocations;  // (kind, N) -> C++ allocations per step, last 100 steps

template <class Scene, class Step>
double measure(int kind, int n, int steps, Step stepOnce, int& awake) {
    auto scene = std::make_unique<Scene>(n);
    std::size_t allocs = 0;
    auto t0 = Clock::now();
    for (int i = 0; i < steps; ++i) {
        if (i == steps - 100) allocs = gAllocations;
        stepOnce(*scene);
    }
    double ns = double(std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now() - t0).count());
    allocations[{kind, n}] = double(gAllocations - allocs) / std::min(steps, 100);
    awake = awakeBodies(*scene);
    return ns / steps;
}

// The three runs of one N take turns, three rounds, and the best of each counts: the machine's load
// drifts, and turns keep that drift out of the ratios.
void BM_PhysicsStep(benchmark::State& state) {
    int n = int(state.range(0));
    int steps = stepsFor(n);
    double best[3] = {1e30, 1e30, 1e30};
    int awake[3] = {0, 0, 0};
    for (auto _ : state) {
        for (int round = 0; round < rounds(n); ++round) {
            auto raw = [](RawScene& r) { r.step(); };
            auto step = [](EngineScene& e) { e.step(); };
            auto frame = [](EngineScene& e) { e.world->runFrame(kDt); };
            if (runs(0)) best[0] = std::min(best[0], measure<RawScene>(0, n, steps, raw, awake[0]));
            if (runs(1)) best[1] = std::min(best[1], measure<EngineScene>(1, n, steps, step, awake[1]));
            if (runs(2)) best[2] = std::min(best[2], measure<EngineScene>(2, n, steps, frame, awake[2]));
        }
    }
    for (int k = 0; k < 3; ++k) results[{k, n}] = best[k];
    state.counters["raw_ns"] = best[0];
    state.counters["step_ns"] = best[1];
    state.counters["frame_ns"] = best[2];
    state.counters["step_ratio"] = best[1] / best[0];
    state.counters["frame_ratio"] = best[2] / best[0];
    state.counters["awake_raw"] = awake[0];
    state.counters["awake_engine"] = awake[1];
    state.counters["allocs_per_step"] = allocations[{1, n}];
    state.counters["frame_allocs_per_step"] = allocations[{2, n}];
}

BENCHMARK(BM_PhysicsStep)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(5000)
    ->Arg(20000)
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::printf("\n%8s %6s %14s %14s %8s %14s %8s %12s\n", "N", "steps", "raw ns/step", "step ns/step",
                "ratio", "frame ns/step", "ratio", "allocs/step");
    for (int n : {100, 1000, 5000, 20000}) {
        auto raw = results.find({0, n}), step = results.find({1, n}), frame = results.find({2, n});
        if (raw == results.end()) continue;
        double s = step != results.end() ? step->second : 0, f = frame != results.end() ? frame->second : 0;
        std::printf("%8d %6d %14.0f %14.0f %8.2f %14.0f %8.2f %12.1f\n", n, stepsFor(n), raw->second, s,
                    s / raw->second, f, f / raw->second, allocations[{1, n}]);
    }
    return 0;
}
