// What each camera look costs a frame at 1280 x 720 under Mesa's software GL on a virtual display: the
// first level's opening view drawn through the game (its sprites, its UI through the camera), with
// each choice of the look controller in turn, against the same frame with none (choice 0).
//   effects_bench                   (starts Xvfb itself when no DISPLAY is set)
// Counters: ms_per_frame with the look, none_ms without, extra_ms their difference, draw_calls.
// Mesa draws on one thread here (LP_NUM_THREADS=1 unless set).

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>

#include "app/App.h"
#include "engine/core/Log.h"
#include "engine/render/GlBackend.h"
#include "engine/render/GlWindow.h"
#include "engine/render/NullBackend.h"
#include "engine/render/RenderSystem.h"
#include "game/world/My_Camera_Effects.h"
#include "tests/render/VirtualDisplay.h"

using namespace engine;

namespace {

constexpr int kWidth = 1280, kHeight = 720;
constexpr int kWarmFrames = 10;

struct Run {
    std::unique_ptr<render::GlWindow> window;
    bramko::Game game;
    std::filesystem::path prefs;
    render::RenderSystem* rs = nullptr;

    Run() {
        // One rasterizer thread, unless asked otherwise: figures per core, steadier on a busy machine.
        setenv("LP_NUM_THREADS", "1", 0);
        auto& d = testing_support::VirtualDisplay::get();
        if (!d.ok()) fail(d.why());
        render::GlWindow::Settings s;
        s.width = kWidth;
        s.height = kHeight;
        s.hidden = true;
        s.vsync = false;
        std::string err;
        window = render::GlWindow::open(s, err);
        if (!window) fail(err);
        prefs = std::filesystem::temp_directory_path() / ("effects_bench_" + std::to_string(::getpid()));
        bramko::Options o;
        o.mode = bramko::Options::Mode::Headless;
        o.scene = "Scene1";
        o.prefs = prefs.string();
        if (!bramko::makeGame(game, o, true, err)) fail(err);
        rs = game.world->subsystem<render::RenderSystem>();
        auto backend = render::GlBackend::create(err);
        if (!backend) fail(err);
        rs->setBackend(std::move(backend));
        rs->setScreenSize(kWidth, kHeight);
        frame();
        choose(0);
        for (int i = 0; i < kWarmFrames; ++i) frame();
    }
    ~Run() {
        rs->setBackend(std::make_unique<render::NullBackend>());
        game.world.reset();
        std::error_code ec;
        std::filesystem::remove_all(prefs, ec);
    }
    [[noreturn]] static void fail(const std::string& why) {
        std::fprintf(stderr, "effects_bench: %s\n", why.c_str());
        std::exit(1);
    }
    void choose(int v) {
        auto* fx = game.world->findFirst<bramko::My_Camera_Effects>();
        if (!fx) fail("no look controller in Scene1");
        fx->value = v;
        fx->ChangeDropDown();
    }
    void frame() {
        game.world->runFrame(1.0f / 60);
        rs->finishFrame();
        glFinish();  // software GL draws when asked to finish; count that time
    }
    double secondsPerFrame(int frames) {
        auto t0 = std::chrono::steady_clock::now();
        for (int i = 0; i < frames; ++i) frame();
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() / frames;
    }
};

Run& run() {
    static Run r;
    return r;
}

// Frames with the look and frames with none take turns, so both see the same load on the machine.
void BM_Look(benchmark::State& state) {
    Run& r = run();
    const int choice = int(state.range(0));
    r.choose(choice);
    for (int i = 0; i < kWarmFrames; ++i) r.frame();
    double look = 0, none = 0;
    std::int64_t frames = 0;
    int calls = 0;
    for (auto _ : state) {
        r.choose(choice);
        look += r.secondsPerFrame(1);
        calls = r.rs->stats().drawCalls;
        r.choose(0);
        none += r.secondsPerFrame(1);
        ++frames;
    }
    state.counters["ms_per_frame"] = 1000.0 * look / double(frames);
    state.counters["none_ms"] = 1000.0 * none / double(frames);
    state.counters["extra_ms"] = 1000.0 * (look - none) / double(frames);
    state.counters["draw_calls"] = calls;
    state.SetLabel(choice == 0 ? "none" : std::string(bramko::My_Camera_Effects::shaderOf(choice)));
}

}  // namespace

BENCHMARK(BM_Look)
    ->DenseRange(0, bramko::My_Camera_Effects::kLastChoice)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

BENCHMARK_MAIN();
