// Sprite drawing under Mesa's software GL on a virtual display: draw calls per frame and frame time
// for 1,000 and 10,000 sprites on 1 and 8 textures, against an empty frame (a camera clearing); and the
// headless visibility pass with still, moving and panning cases.
//   render_bench                    (starts Xvfb itself when no DISPLAY is set)

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <chrono>
#include <cmath>
#include <cstdio>

#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/GlBackend.h"
#include "engine/render/GlWindow.h"
#include "engine/render/NullBackend.h"
#include "engine/render/RenderModule.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/render/VirtualDisplay.h"

using namespace engine;
using namespace engine::render;

namespace {

// Times two workloads with Google Benchmark. BM_Sprites steps a Scene on one shared hidden window
// through Scene::frame and sets its mean frame time beside that of a Scene with no sprites, which
// emptyFrame measures once and caches. BM_HeadlessVisibility never asks for that window: it builds
// its own world and times runFrame together with the moves made just before it. Both place their
// sprites from a fixed seed, so repeated runs of one size start from the same layout.
constexpr int kWidth = 1280, kHeight = 720;

struct Scene {
    // Declared before world, which is built from it, so it is destroyed after world.
    Registry registry;
    std::unique_ptr<World> world;
    // Belongs to world: not to be used once world is reset.
    RenderSystem* rs = nullptr;

    Scene(GlWindow& window, int sprites, int textures) {
        registerTypes(registry);
        world = std::make_unique<World>(registry);
        install(*world, false);
        rs = world->subsystem<RenderSystem>();
        std::string err;
        auto backend = GlBackend::create(err);
        // A throw here leaves the constructor, so ~Scene does not run; world and registry are
        // still released as members.
        if (!backend) throw std::runtime_error(err);
        rs->setBackend(std::move(backend));
        int w = 0, h = 0;
        window.drawableSize(w, h);
        rs->setScreenSize(w, h);
        auto& cam = world->createObject("Camera");
        cam.transform().setPosition({0, 0, -10});
        cam.addComponent<Camera>()->orthographicSize = 5;
        std::vector<std::shared_ptr<Sprite>> sheet;
        for (int t = 0; t < textures; ++t) {
            std::vector<std::uint8_t> px(32 * 32 * 4);
            for (size_t i = 0; i < px.size(); i += 4) {
                // Gives each sheet its own red value: with 8 sheets the last is 280, which wraps
                // to 24 and still matches no other.
                px[i] = std::uint8_t(40 * t);
                px[i + 1] = std::uint8_t(i % 255);
                px[i + 2] = 200;
                px[i + 3] = (i / 4) % 7 == 0 ? 0 : 255;
            }
            sheet.push_back(Sprite::fromTexture(std::make_shared<Texture>(32, 32, std::move(px)), 64));
        }
        Random rnd;
        rnd.seed(7);
        for (int i = 0; i < sprites; ++i) {
            auto& o = world->createObject("S");
            o.transform().setPosition({rnd.range(-8.5f, 8.5f), rnd.range(-4.8f, 4.8f), 0});
            auto* r = o.addComponent<SpriteRenderer>();
            // Deals the sheets out in turn, so with 8 textures consecutive sprites never share
            // one. textures must be at least 1 whenever there are sprites.
            r->setSprite(sheet[size_t(i % textures)]);
        }
    }
    ~Scene() {
        // The GL backend is replaced while the world and the window still exist, so the world is
        // torn down with no GL backend set.
        rs->setBackend(std::make_unique<NullBackend>());
        world.reset();
    }
    void frame() {
        world->runFrame(1.0f / 60);
        rs->finishFrame();
        glFinish();  // software GL draws when asked to finish; count that time
    }
};

GlWindow* window() {
    // Opened on the first call and kept until the program exits; callers borrow the pointer. The
    // display has to be up before the window is opened, and failure of either ends the program
    // with status 1.
    static std::unique_ptr<GlWindow> w = [] {
        auto& d = testing_support::VirtualDisplay::get();
        if (!d.ok()) {
            std::fprintf(stderr, "render_bench: %s\n", d.why().c_str());
            std::exit(1);
        }
        GlWindow::Settings s;
        s.width = kWidth;
        s.height = kHeight;
        s.hidden = true;
        s.vsync = false;
        std::string err;
        auto win = GlWindow::open(s, err);
        if (!win) {
            std::fprintf(stderr, "render_bench: %s\n", err.c_str());
            std::exit(1);
        }
        return win;
    }();
    return w.get();
}

double secondsPerFrame(Scene& s, int frames) {
    auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < frames; ++i) s.frame();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() / frames;
}

double emptyFrame() {
    static double t = [] {
        Scene s(*window(), 0, 1);
        // Result dropped on purpose: 20 frames of warm-up before the 200 that count.
        secondsPerFrame(s, 20);
        return secondsPerFrame(s, 200);
    }();
    return t;
}

void BM_Sprites(benchmark::State& state) {
    const int sprites = int(state.range(0)), textures = int(state.range(1));
    // Taken before the sprite scene is built, so the two scenes never exist on the window at once.
    const double empty = emptyFrame();
    Scene s(*window(), sprites, textures);
    // One untimed frame keeps first-frame costs out of the mean.
    s.frame();
    double total = 0;
    std::int64_t frames = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        s.frame();
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        ++frames;
    }
    FrameStats st = s.rs->stats();
    state.counters["draw_calls"] = st.drawCalls;
    state.counters["sprites_drawn"] = st.sprites;
    state.counters["ms_per_frame"] = 1000.0 * total / double(frames);
    state.counters["empty_ms"] = 1000.0 * empty;
    // A ratio of means: 6 ms against an empty frame of 2 ms gives 3.
    state.counters["x_empty_frame"] = total / double(frames) / empty;
}

// Headless: the visibility pass alone (no drawing), per frame: N sprites over a 60 x 20 field, a
// share of them moving every frame, and the camera still or panning across the field and back.
void BM_HeadlessVisibility(benchmark::State& state) {
    const int sprites = int(state.range(0));
    const int movingPercent = int(state.range(1));
    const bool panning = state.range(2) != 0;
    Registry registry;
    registerTypes(registry);
    World world(registry);
    install(world, true);
    auto& cam = world.createObject("Camera");
    cam.transform().setPosition({0, 0, -10});
    cam.addComponent<Camera>()->orthographicSize = 5;
    auto sprite =
        Sprite::fromTexture(std::make_shared<Texture>(32, 32, std::vector<std::uint8_t>(32 * 32 * 4)), 64);
    Random rnd;
    rnd.seed(7);
    std::vector<Transform*> movers;
    for (int i = 0; i < sprites; ++i) {
        auto& o = world.createObject("S");
        o.transform().setPosition({rnd.range(-30, 30), rnd.range(-10, 10), 0});
        o.addComponent<SpriteRenderer>()->setSprite(sprite);
        // Picks movers evenly through the creation order: at 10 percent, sprites 0 to 9, 100 to
        // 109 and so on, 100 of 1,000.
        if (i % 100 < movingPercent) movers.push_back(&o.transform());
    }
    // Runs kSettleFrames + 1 frames, so sprites that hold still have had the settling period
    // before timing starts.
    for (int i = 0; i <= RenderSystem::kSettleFrames; ++i) world.runFrame(1.0f / 60);
    std::int64_t frame = 0;
    for (auto _ : state) {
        ++frame;
        // Swings between x -25 and 25, a full cycle taking about 628 frames and no step exceeding
        // 0.25 units.
        if (panning) cam.transform().setPosition({25 * std::sin(float(frame) * 0.01f), 0, -10});
        // Odd frames step right and even frames step back, so movers change every frame without
        // drifting away from their start.
        const float dx = (frame % 2 ? 0.05f : -0.05f);
        for (Transform* t : movers) t->translate({dx, 0, 0});
        world.runFrame(1.0f / 60);
    }
    // The rate flag multiplies by iterations and divides by time; the invert flag turns that into
    // time per sprite per frame. 1,000 sprites at 50 us a frame come out as 50 ns.
    state.counters["ns_per_sprite"] = benchmark::Counter(
        double(sprites), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["still"] = double(world.subsystem<RenderSystem>()->stillCount());
}

}  // namespace

BENCHMARK(BM_HeadlessVisibility)
    ->ArgsProduct({{1000, 10000}, {0, 10}, {0, 1}})
    ->ArgNames({"sprites", "moving%", "panning"})
    ->Unit(benchmark::kMicrosecond);
// Wall time is used because CPU time of the calling thread would miss drawing done on other
// threads.
BENCHMARK(BM_Sprites)->ArgsProduct({{1000, 10000}, {1, 8}})->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
