// A whole level, headless, as the program runs it: the real scene through makeGame, frames of 1/60 s,
// timed from the first frame to the last (loading excluded). Prints frames per second and how many
// times faster than real time, per run and the median.
//   scene_bench [--scene NAME] [--frames N] [--runs R] [--route stand|run]
// "stand" leaves the hero where he starts; "run" holds right and hops three times a second, so the camera
// sweeps the level and the hero meets what is in it.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/App.h"
#include "bench/support/SceneRun.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"

namespace {

using bench_support::key;
using bench_support::median;
using bench_support::TempFolder;

constexpr double kFrameSeconds = 1.0 / 60;
constexpr int kJumpEveryFrames = 20;
constexpr int kJumpHoldFrames = 6;

struct Settings {
    std::string scene = "Scene1";
    int frames = 1800;
    int runs = 5;
    bool run = true;
};

bool parse(int argc, char** argv, Settings& s) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        const char* v = nullptr;
        if (a == "--scene" && (v = value())) {
            s.scene = v;
        } else if (a == "--frames" && (v = value())) {
            s.frames = std::atoi(v);
        } else if (a == "--runs" && (v = value())) {
            s.runs = std::atoi(v);
        } else if (a == "--route" && (v = value()) &&
                   (std::string(v) == "stand" || std::string(v) == "run")) {
            s.run = std::string(v) == "run";
        } else {
            std::fprintf(stderr,
                         "usage: scene_bench [--scene NAME] [--frames N] [--runs R] [--route stand|run]\n");
            return false;
        }
    }
    if (s.frames < 1 || s.runs < 1) {
        std::fprintf(stderr, "scene_bench: --frames and --runs must be at least 1\n");
        return false;
    }
    return true;
}

// Seconds for the frames of one run, or a negative number when the scene does not load. heroX is
// where the hero ended (to show how much of the level the run covered).
double oneRun(const Settings& s, float& heroX) {
    TempFolder prefs;  // a fresh store each run: no checkpoint carried over
    bramko::Options o;
    o.mode = bramko::Options::Mode::Headless;
    o.scene = s.scene;
    o.prefs = prefs.path().string();
    bramko::Game g;
    std::string error;
    if (prefs.path().empty() || !bramko::makeGame(g, o, true, error)) {
        std::fprintf(stderr, "scene_bench: %s\n", error.empty() ? "no temporary folder" : error.c_str());
        return -1;
    }
    engine::World& w = *g.world;
    if (s.run && !key(w, "RightArrow", true)) return -1;
    auto t0 = std::chrono::steady_clock::now();
    for (int f = 0; f < s.frames && !w.quitRequested(); ++f) {
        if (s.run && f % kJumpEveryFrames == 0) key(w, "Space", true);
        if (s.run && f % kJumpEveryFrames == kJumpHoldFrames) key(w, "Space", false);
        w.runFrame(float(kFrameSeconds));
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    engine::GameObject* hero = w.findWithTag("Player");
    heroX = hero ? hero->transform().position().x : 0;
    return seconds;
}

}  // namespace

int main(int argc, char** argv) {
    Settings s;
    if (!parse(argc, argv, s)) return 1;
    engine::log::setLevel(engine::log::Level::Warning);
    std::printf("%s, route %s, %d frames of 1/60 s per run\n", s.scene.c_str(), s.run ? "run" : "stand",
                s.frames);
    std::vector<double> rates;
    for (int r = 0; r < s.runs; ++r) {
        float heroX = 0;
        double seconds = oneRun(s, heroX);
        if (seconds < 0) return 1;
        double fps = s.frames / seconds;
        rates.push_back(fps);
        std::printf("run %d: %.0f frames/s, %.1fx real time, %.1f us/frame (the hero ends at x %.1f)\n",
                    r + 1, fps, fps * kFrameSeconds, 1e6 / fps, heroX);
    }
    const double m = median(rates);
    std::printf("median: %.0f frames/s, %.1fx real time, %.1f us/frame\n", m, m * kFrameSeconds, 1e6 / m);
    return 0;
}
