// What the world state hash costs on the shipped first level (about 700 objects), against the frame
// it follows: a recording hashes after every frame unless told otherwise (--hash-every).
//   app_bench

#include <benchmark/benchmark.h>

#include <filesystem>

#include "app/App.h"
#include "app/StateHash.h"
#include "engine/core/Log.h"

namespace {

struct Level {
    bramko::Game game;
    std::filesystem::path prefs;
    Level() {
        engine::log::setLevel(engine::log::Level::Off);
        std::string tmpl = (std::filesystem::temp_directory_path() / "bramko-app-bench-XXXXXX").string();
        if (!mkdtemp(tmpl.data())) std::abort();
        prefs = tmpl;
        bramko::Options o;
        o.content = std::string(BRAMKO_SOURCE_DIR) + "/content";
        o.scene = "Scene1";
        o.prefs = prefs.string();
        std::string error;
        if (!bramko::makeGame(game, o, true, error)) std::abort();
    }
    ~Level() {
        game.world.reset();
        std::filesystem::remove_all(prefs);
    }
};

void StateHashOfTheFirstLevel(benchmark::State& state) {
    Level level;
    engine::World& w = *level.game.world;
    w.runFrame(1.0f / 60.0f);
    for (auto _ : state) benchmark::DoNotOptimize(bramko::stateHash(w));
    state.counters["objects"] = double(w.allObjects().size());
}
BENCHMARK(StateHashOfTheFirstLevel)->Unit(benchmark::kMicrosecond);

void FrameOfTheFirstLevel(benchmark::State& state) {
    Level level;
    engine::World& w = *level.game.world;
    for (auto _ : state) w.runFrame(1.0f / 60.0f);
}
BENCHMARK(FrameOfTheFirstLevel)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
