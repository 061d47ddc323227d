// Physics through our engine against the same world on raw Box2D, continuous collision off on both.
//
// The world: a static floor with its top at y = 0 and a wall at each end (friction 0.4); N dynamic 1×1
// boxes (density 1, friction 0.4, no angular damping) on a grid of ceil(N/10) columns and at most 10
// rows at a 1.5 m pitch; N/10 kinematic 3×0.5 platforms in 4 rows between the box rows, each given per
// step the velocity that takes it to x0 + 1.5·sin(2πt / 4 s). Gravity −10, 0.02 s steps, 8 velocity and
// 3 position iterations, 600 steps. The platforms keep pushing boxes about, so the pile never sleeps.
//
// Two variants: without scripts on the boxes, and with a behaviour per box that reads its velocity and
// writes it back with a little horizontal drag (the raw side does the same work in a loop, with the
// engine's rule that an unchanged velocity is not written). Without the behaviour both sides end in
// exactly the same state; with it they drift apart a little, because the engine reads a standing
// body's vertical residue as 0 and so writes back a slightly different velocity.
//
// Times are this thread's processor time. Each size runs both sides in turn (raw, engine, raw, engine, ...)
// and prints the medians, the ratio of each pair of runs, C++ heap allocations per step and the end state of
// each side (awake bodies, touching contacts, mean height of the boxes), which should agree.
//
// BRAMKO_BENCH_RUNS (5), BRAMKO_BENCH_STEPS (600), BRAMKO_BENCH_SIZES ("100,1000,5000,20000"),
// BRAMKO_BENCH_VARIANTS ("plain,scripted"), BRAMKO_BENCH_ONLY (raw|engine: one side alone, for profiling).

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <new>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "bench/support/CountingNew.h"
#include "engine/core/World.h"
#include "engine/physics/Body.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/physics/PhysicsWorld.h"

namespace {

using namespace engine;
using namespace engine::physics;

// This thread's processor time in milliseconds: on a shared machine it leaves out the time the thread
// waited for a processor, which wall time would count.
double cpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) * 1e-6;
}

constexpr float kDt = 0.02f;              // seconds per step
constexpr float kGravity = -10;           // m/s²
constexpr int kMaxRows = 10;              // rows of boxes
constexpr float kPitch = 1.5f;            // m between grid cells
constexpr float kFriction = 0.4f;         //
constexpr float kBoxSize = 1;             // m
constexpr Vec2 kPlatformSize{3, 0.5f};    // m
constexpr int kPlatformRows = 4;          //
constexpr float kSwing = 1.5f;            // m either side of a platform's start
constexpr float kSwingPeriod = 4;         // s
constexpr float kWallHeight = 40;         // m
constexpr float kWallThickness = 1;       // m
constexpr float kFloorThickness = 1;      // m
constexpr float kHorizontalDrag = 0.99f;  // what the box behaviour keeps of the horizontal speed per step
constexpr int kSettledStart = 100;        // steps before allocations count as steady

int envInt(const char* name, int fallback) {
    const char* s = std::getenv(name);
    return s ? std::max(1, std::atoi(s)) : fallback;
}

std::vector<int> envList(const char* name, std::vector<int> fallback) {
    const char* s = std::getenv(name);
    if (!s) return fallback;
    std::vector<int> out;
    std::stringstream in(s);
    for (std::string item; std::getline(in, item, ',');)
        if (int v = std::atoi(item.c_str()); v > 0) out.push_back(v);
    return out;
}

bool envHas(const char* name, std::string_view word, bool fallback) {
    const char* s = std::getenv(name);
    return s ? std::string_view(s).find(word) != std::string_view::npos : fallback;
}

// Where everything stands, shared by both sides.
struct Layout {
    int columns;
    float width;  // inside the walls
    explicit Layout(int n) : columns((n + kMaxRows - 1) / kMaxRows), width(float(columns + 2) * kPitch) {}
    float rowHeight(int r) const { return kBoxSize + float(r) * kPitch; }
    Vec2 box(int i) const {
        int c = i % columns, r = i / columns;
        return {(float(c) + 0.5f) * kPitch - float(columns) * kPitch / 2, rowHeight(r)};
    }
    // Band b lies halfway between box rows 2b + 1 and 2b + 2, touching both.
    Vec2 platform(int i, int count) const {
        int perRow = (count + kPlatformRows - 1) / kPlatformRows;
        int band = i / perRow, k = i % perRow;
        float y = rowHeight(2 * band + 1) + kPitch / 2;
        float spacing = float(columns) * kPitch / float(perRow);
        return {(float(k) + 0.5f) * spacing - float(columns) * kPitch / 2, y};
    }
    Vec2 floorCentre() const { return {0, -kFloorThickness / 2}; }
    Vec2 floorSize() const { return {width + 2 * kWallThickness, kFloorThickness}; }
    Vec2 wallCentre(int side) const { return {float(side) * (width + kWallThickness) / 2, kWallHeight / 2}; }
    Vec2 wallSize() const { return {kWallThickness, kWallHeight}; }
};

// The platform's velocity for the step that starts at `step`: what takes it from x to its swing's place
// at the step's end.
float platformSpeed(float x0, float x, int step) {
    float t = float(step + 1) * kDt;
    float target = x0 + kSwing * std::sin(2 * kPi * t / kSwingPeriod);
    return (target - x) / kDt;
}

Vec2 dragged(Vec2 v) { return {v.x * kHorizontalDrag, v.y}; }

struct EndState {
    int awake = 0;
    int contacts = 0;
    double meanHeight = 0;
};

EndState endStateOf(b2World& w) {
    EndState s;
    int boxes = 0;
    for (b2Body* b = w.GetBodyList(); b; b = b->GetNext()) {
        s.awake += b->IsAwake() && b->GetType() != b2_staticBody;
        if (b->GetType() == b2_dynamicBody) {
            s.meanHeight += b->GetPosition().y;
            ++boxes;
        }
    }
    for (b2Contact* c = w.GetContactList(); c; c = c->GetNext()) s.contacts += c->IsTouching();
    if (boxes) s.meanHeight /= boxes;
    return s;
}

// ---- through the engine

class PlatformMover : public Behaviour {
public:
    Body* body = nullptr;
    float x0 = 0;
    int step = 0;
    void onPhysicsStep() override { body->setVelocity({platformSpeed(x0, body->position().x, step++), 0}); }
};

class DragScript : public Behaviour {
public:
    Body* body = nullptr;
    void onPhysicsStep() override { body->setVelocity(dragged(body->velocity())); }
};

struct EngineScene {
    Registry registry;
    std::unique_ptr<World> world;
    PhysicsWorld* phys = nullptr;
    std::vector<Behaviour*> scripts;  // run in the world's order: boxes, then platforms

    EngineScene(int n, bool scripted) {
        registerTypes(registry);
        // Registered as the game's behaviours are, so the physics knows they hear no contacts.
        registry.add<PlatformMover>("PlatformMover", "bench");
        registry.add<DragScript>("DragScript", "bench");
        world = std::make_unique<World>(registry);
        install(*world, true);
        phys = PhysicsWorld::of(*world);
        phys->setGravity({0, kGravity});
        Layout l(n);
        // Each object is filled in while inactive and then switched on, as a scene load does, so every
        // shape enters Box2D once and in the raw side's order.
        auto object = [&](const char* name, Vec2 at) -> GameObject& {
            GameObject& o = world->createObject(name);
            o.setActive(false);
            o.transform().setPosition(at);
            return o;
        };
        auto scenery = [&](const char* name, Vec2 at, Vec2 size) {
            GameObject& o = object(name, at);
            auto* c = o.addComponent<BoxCollider>();
            c->setSize(size);
            c->setFriction(kFriction);
            o.setActive(true);
        };
        scenery("Floor", l.floorCentre(), l.floorSize());
        scenery("Wall", l.wallCentre(-1), l.wallSize());
        scenery("Wall", l.wallCentre(1), l.wallSize());
        for (int i = 0; i < n; ++i) {
            GameObject& o = object("Box", l.box(i));
            Body* b = o.addComponent<Body>();
            b->setAutoMass(true);
            b->setAngularDamping(0);
            auto* c = o.addComponent<BoxCollider>();
            c->setSize({kBoxSize, kBoxSize});
            c->setDensity(1);
            c->setFriction(kFriction);
            if (scripted) {
                auto* s = o.addComponent<DragScript>();
                s->body = b;
                scripts.push_back(s);
            }
            o.setActive(true);
        }
        for (int i = 0; i < n / 10; ++i) {
            Vec2 at = l.platform(i, n / 10);
            GameObject& o = object("Platform", at);
            Body* b = o.addComponent<Body>();
            b->setType(BodyType::Kinematic);
            auto* c = o.addComponent<BoxCollider>();
            c->setSize(kPlatformSize);
            c->setFriction(kFriction);
            auto* s = o.addComponent<PlatformMover>();
            s->body = b;
            s->x0 = at.x;
            scripts.push_back(s);
            o.setActive(true);
        }
    }
    // One physics step as the world runs it: the behaviours' physics moment, then the physics step.
    void step() {
        for (Behaviour* s : scripts) s->onPhysicsStep();
        phys->physicsStep(*world, kDt);
    }
    EndState endState() { return endStateOf(phys->box2d()); }
};

// ---- raw Box2D

struct RawScene {
    b2World world{b2Vec2(0, kGravity)};
    std::vector<b2Body*> boxes;
    std::vector<b2Body*> platforms;
    std::vector<float> x0;
    bool scripted;
    int stepIndex = 0;

    RawScene(int n, bool scripted_) : scripted(scripted_) {
        world.SetContinuousPhysics(false);
        Layout l(n);
        auto scenery = [&](Vec2 at, Vec2 size) {
            b2BodyDef d;
            d.position.Set(at.x, at.y);
            b2Body* b = world.CreateBody(&d);
            b2PolygonShape s;
            s.SetAsBox(size.x / 2, size.y / 2);
            b2FixtureDef fd;
            fd.shape = &s;
            fd.friction = kFriction;
            b->CreateFixture(&fd);
        };
        scenery(l.floorCentre(), l.floorSize());
        scenery(l.wallCentre(-1), l.wallSize());
        scenery(l.wallCentre(1), l.wallSize());
        b2PolygonShape unit;
        unit.SetAsBox(kBoxSize / 2, kBoxSize / 2);
        for (int i = 0; i < n; ++i) {
            b2BodyDef d;
            d.type = b2_dynamicBody;
            Vec2 p = l.box(i);
            d.position.Set(p.x, p.y);
            d.angularDamping = 0;
            b2Body* b = world.CreateBody(&d);
            b2FixtureDef fd;
            fd.shape = &unit;
            fd.density = 1;
            fd.friction = kFriction;
            b->CreateFixture(&fd);
            boxes.push_back(b);
        }
        b2PolygonShape plank;
        plank.SetAsBox(kPlatformSize.x / 2, kPlatformSize.y / 2);
        for (int i = 0; i < n / 10; ++i) {
            b2BodyDef d;
            d.type = b2_kinematicBody;
            Vec2 p = l.platform(i, n / 10);
            d.position.Set(p.x, p.y);
            b2Body* b = world.CreateBody(&d);
            b2FixtureDef fd;
            fd.shape = &plank;
            fd.friction = kFriction;
            b->CreateFixture(&fd);
            platforms.push_back(b);
            x0.push_back(p.x);
        }
    }
    static void write(b2Body* b, b2Vec2 v) {
        if (!(v == b->GetLinearVelocity())) b->SetLinearVelocity(v);
    }
    void step() {
        if (scripted)
            for (b2Body* b : boxes) {
                b2Vec2 v = b->GetLinearVelocity();
                write(b, b2Vec2(v.x * kHorizontalDrag, v.y));
            }
        for (size_t i = 0; i < platforms.size(); ++i)
            write(platforms[i], b2Vec2(platformSpeed(x0[i], platforms[i]->GetPosition().x, stepIndex), 0));
        ++stepIndex;
        world.Step(kDt, 8, 3);
    }
    EndState endState() { return endStateOf(world); }
};

struct Run {
    double msPerStep = 0;
    double allocsPerStep = 0;         // over the whole run
    double settledAllocsPerStep = 0;  // after the first kSettledStart steps
    EndState end;
};

template <class Scene>
Run measure(int n, bool scripted, int steps) {
    auto scene = std::make_unique<Scene>(n, scripted);
    long before = bench_support::allocations.load(), settled = before;
    double t0 = cpuMs();
    for (int i = 0; i < steps; ++i) {
        if (i == kSettledStart) settled = bench_support::allocations.load();
        scene->step();
    }
    double t1 = cpuMs();
    Run r;
    r.msPerStep = (t1 - t0) / steps;
    r.allocsPerStep = double(bench_support::allocations.load() - before) / steps;
    int settledSteps = steps - kSettledStart;
    r.settledAllocsPerStep = settledSteps > 0
                                 ? double(bench_support::allocations.load() - settled) / settledSteps
                                 : r.allocsPerStep;
    r.end = scene->endState();
    return r;
}

double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    size_t m = v.size() / 2;
    return v.size() % 2 ? v[m] : (v[m - 1] + v[m]) / 2;
}

void printEnd(const char* side, const Run& r) {
    std::printf("    end state %-6s: %6d awake, %6d contacts, mean height %.3f m\n", side, r.end.awake,
                r.end.contacts, r.end.meanHeight);
}

void bench(int n, bool scripted, int runs, int steps, bool doRaw, bool doEngine) {
    std::vector<double> raw, engine, ratio;
    Run lastRaw, lastEngine;
    for (int k = 0; k < runs; ++k) {
        if (doRaw) raw.push_back((lastRaw = measure<RawScene>(n, scripted, steps)).msPerStep);
        if (doEngine) engine.push_back((lastEngine = measure<EngineScene>(n, scripted, steps)).msPerStep);
        if (doRaw && doEngine) ratio.push_back(engine.back() / raw.back());
    }
    std::printf("%6d boxes, %s, %d steps, %d runs\n", n, scripted ? "a behaviour per box" : "no behaviours",
                steps, runs);
    std::printf("    ms/step  raw %8.3f   engine %8.3f   (medians)\n", median(raw), median(engine));
    if (!ratio.empty()) {
        std::printf("    ratio per pair:");
        for (double r : ratio) std::printf(" %.3f", r);
        std::printf("   median %.3f\n", median(ratio));
    }
    if (doEngine)
        std::printf("    C++ allocations per step (engine): %.2f over the run, %.2f after step %d\n",
                    lastEngine.allocsPerStep, lastEngine.settledAllocsPerStep, kSettledStart);
    if (doRaw) printEnd("raw", lastRaw);
    if (doEngine) printEnd("engine", lastEngine);
    std::fflush(stdout);
}

}  // namespace

int main() {
    int runs = envInt("BRAMKO_BENCH_RUNS", 5);
    int steps = envInt("BRAMKO_BENCH_STEPS", 600);
    std::vector<int> sizes = envList("BRAMKO_BENCH_SIZES", {100, 1000, 5000, 20000});
    bool plain = envHas("BRAMKO_BENCH_VARIANTS", "plain", true);
    bool scripted = envHas("BRAMKO_BENCH_VARIANTS", "scripted", true);
    bool doRaw = envHas("BRAMKO_BENCH_ONLY", "raw", true);
    bool doEngine = envHas("BRAMKO_BENCH_ONLY", "engine", true);
    for (int n : sizes) {
        if (plain) bench(n, false, runs, steps, doRaw, doEngine);
        if (scripted) bench(n, true, runs, steps, doRaw, doEngine);
    }
    return 0;
}
