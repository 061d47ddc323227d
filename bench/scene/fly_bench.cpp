// The flying level with everything in it, headless, as the program runs it: the aeroplane flies right
// for most of the level firing as it goes, through every wave of flyers, saucers and helicopters, over
// the scrolling backgrounds. Timed from the frame after the warm-up to the last (loading excluded), with
// the level's culling of far objects (My_Fly_Optimization) as shipped and with it taken out (every wave
// awake from the start): frames per second, how many times faster than real time, heap allocations per
// frame, per run and the median.
//   fly_bench [--frames N] [--warmup N] [--runs R] [--culling on|off|both] [--fire on|off]
// "--fire off" flies without shooting: what the level costs with no bullets of the craft's own.
// Build it with the bench preset and pin it to one core (taskset -c N) for figures to compare.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/App.h"
#include "bench/support/CountingNew.h"
#include "bench/support/SceneRun.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"

namespace fs = std::filesystem;

namespace {

using bench_support::key;
using bench_support::liveEnemies;
using bench_support::median;
using bench_support::readJson;
using bench_support::TempFolder;
using bench_support::writeJson;

constexpr double kFrameSeconds = 1.0 / 60;
constexpr int kFireEveryFrames = 6;
constexpr const char* kLevel = "(10) FlyLevel";
constexpr const char* kCulling = "My_Fly_Optimization";

struct Settings {
    int frames = 2200;  // about 37 s: the craft is then near x 340, short of the finish
    int warmup = 60;
    int runs = 5;
    bool withCulling = true, withoutCulling = true;
    bool fire = true;
};

bool parse(int argc, char** argv, Settings& s) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        const char* v = nullptr;
        if (a == "--frames" && (v = value())) {
            s.frames = std::atoi(v);
        } else if (a == "--warmup" && (v = value())) {
            s.warmup = std::atoi(v);
        } else if (a == "--runs" && (v = value())) {
            s.runs = std::atoi(v);
        } else if (a == "--culling" && (v = value()) &&
                   (std::string(v) == "on" || std::string(v) == "off" || std::string(v) == "both")) {
            s.withCulling = std::string(v) != "off";
            s.withoutCulling = std::string(v) != "on";
        } else if (a == "--fire" && (v = value()) && (std::string(v) == "on" || std::string(v) == "off")) {
            s.fire = std::string(v) == "on";
        } else {
            std::fprintf(stderr,
                         "usage: fly_bench [--frames N] [--warmup N] [--runs R] [--culling on|off|both] "
                         "[--fire on|off]\n");
            return false;
        }
    }
    if (s.frames < 1 || s.runs < 1 || s.warmup < 0) {
        std::fprintf(stderr, "fly_bench: --frames and --runs at least 1\n");
        return false;
    }
    return true;
}

// A copy of the shipped content whose flying level has no culling component: nothing is switched off.
bool makeUnculled(const fs::path& content, const fs::path& out, std::string& error) {
    std::error_code ec;
    fs::copy(content, out, fs::copy_options::recursive | fs::copy_options::overwrite_existing, ec);
    if (ec) {
        error = "cannot copy " + content.string() + ": " + ec.message();
        return false;
    }
    const fs::path scenePath = out / "scenes" / (std::string(kLevel) + ".json");
    engine::Json scene;
    if (!readJson(scenePath, scene, error)) return false;
    for (auto& o : scene["objects"]) {
        if (!o.contains("components")) continue;  // a prefab instance has none of its own
        auto& cs = o["components"];
        cs.erase(std::remove_if(cs.begin(), cs.end(),
                                [](const engine::Json& c) { return c.value("type", "") == kCulling; }),
                 cs.end());
    }
    std::ofstream f(scenePath);
    f << scene.dump(1);
    if (f) return true;
    error = "cannot write " + scenePath.string();
    return false;
}

struct Run {
    double seconds = -1;  // negative: the level did not load
    double allocsPerFrame = 0;
    int liveBefore = 0, liveAfter = 0, objects = 0;
    float planeX = 0;
    std::string scene;
};

Run oneRun(const Settings& s, const fs::path& content) {
    Run r;
    TempFolder prefs;  // a fresh store each run: no checkpoint carried over
    bramko::Options o;
    o.mode = bramko::Options::Mode::Headless;
    o.content = content.string();
    o.prefs = prefs.path().string();
    o.scene = kLevel;
    bramko::Game g;
    std::string error;
    if (prefs.path().empty() || !bramko::makeGame(g, o, true, error)) {
        std::fprintf(stderr, "fly_bench: %s\n", error.empty() ? "no temporary folder" : error.c_str());
        return r;
    }
    engine::World& w = *g.world;
    if (!key(w, "RightArrow", true)) return r;
    auto frame = [&](int f) {
        if (s.fire && f % kFireEveryFrames == 0) key(w, "X", true);
        if (s.fire && f % kFireEveryFrames == 1) key(w, "X", false);
        w.runFrame(float(kFrameSeconds));
    };
    int f = 0;
    for (; f < s.warmup; ++f) frame(f);
    r.liveBefore = liveEnemies(w);
    const long allocsBefore = bench_support::allocations.load();
    auto t0 = std::chrono::steady_clock::now();
    for (int end = f + s.frames; f < end && !w.quitRequested(); ++f) frame(f);
    r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    r.allocsPerFrame = double(bench_support::allocations.load() - allocsBefore) / s.frames;
    r.liveAfter = liveEnemies(w);
    r.objects = int(w.allObjects().size());
    r.scene = w.activeScene().name;
    engine::GameObject* plane = w.findWithTag("Player");
    r.planeX = plane ? plane->transform().position().x : 0;
    return r;
}

bool measure(const char* label, const Settings& s, const fs::path& content) {
    std::printf("%s:\n", label);
    std::vector<double> rates, allocs;
    for (int i = 0; i < s.runs; ++i) {
        Run r = oneRun(s, content);
        if (r.seconds < 0) return false;
        double fps = s.frames / r.seconds;
        rates.push_back(fps);
        allocs.push_back(r.allocsPerFrame);
        std::printf(
            "  run %d: %.0f frames/s, %.1fx real time, %.1f us/frame, %.2f allocations/frame; enemies "
            "alive %d -> %d, %d objects, the craft ends at x %.1f in \"%s\"\n",
            i + 1, fps, fps * kFrameSeconds, 1e6 / fps, r.allocsPerFrame, r.liveBefore, r.liveAfter,
            r.objects, r.planeX, r.scene.c_str());
    }
    double m = median(rates);
    std::printf("  median: %.0f frames/s, %.1fx real time, %.1f us/frame, %.2f allocations/frame\n", m,
                m * kFrameSeconds, 1e6 / m, median(allocs));
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    Settings s;
    if (!parse(argc, argv, s)) return 1;
    engine::log::setLevel(engine::log::Level::Warning);
    const fs::path shipped = bramko::contentFolder(bramko::Options{});
    std::printf("\"%s\": %d warm-up frames then %d frames of 1/60 s per run, flying right%s\n", kLevel,
                s.warmup, s.frames, s.fire ? " and firing" : "");
    if (s.withCulling && !measure("with My_Fly_Optimization (as shipped)", s, shipped)) return 1;
    if (s.withoutCulling) {
        TempFolder content;
        std::string error;
        if (content.path().empty() || !makeUnculled(shipped, content.path(), error)) {
            std::fprintf(stderr, "fly_bench: %s\n", error.empty() ? "no temporary folder" : error.c_str());
            return 1;
        }
        if (!measure("without My_Fly_Optimization (every wave awake)", s, content.path())) return 1;
    }
    return 0;
}
