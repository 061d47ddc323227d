// A level crowded with enemies, headless, as the program runs it: a generated map 640 units long with
// the first level's scene around it (camera, UI, menus), the hero at its left end and 200 enemies of
// every shipped kind spread along the ground and above it, each awake as if it had been seen. The
// chasers come for the hero, the patrollers walk their stretch, the gunners, turrets and flyers shoot,
// the firemen burn, the hero runs right firing and hopping, and the ones he meets die. Timed from the frame
// after the warm-up to the last (loading excluded): frames per second, how many times faster than real time,
// heap allocations per frame, per run and the median.
//   horde_bench [--enemies N] [--frames N] [--warmup N] [--runs R] [--route fight|stand] [--wake all|seen]
//               [--margin UNITS]
// "fight" holds right and fire and hops three times a second; "stand" leaves the hero where he starts.
// "--wake seen" leaves the enemies as the level would: each wakes when the camera first sees it.
// "--margin" replaces the project's simulation margin (0: every body simulated wherever it is).
// Build it with the bench preset and pin it to one core (taskset -c N) for figures to compare.

#include <box2d/box2d.h>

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
#include "engine/physics/PhysicsWorld.h"

namespace fs = std::filesystem;

namespace {

using bench_support::key;
using bench_support::liveEnemies;
using bench_support::median;
using bench_support::readJson;
using bench_support::TempFolder;
using bench_support::writeJson;

constexpr double kFrameSeconds = 1.0 / 60;
constexpr int kJumpEveryFrames = 20;
constexpr int kJumpHoldFrames = 6;

constexpr int kMapWidth = 640;            // tiles (one unit each)
constexpr int kTilePixels = 32;           // as the shipped maps
constexpr int kGroundRow = 12;            // the top row of the ground, as on the first level
constexpr int kFirstEnemyX = 14;          // units: clear of the hero's start at x 4
constexpr float kEnemySpacing = 3;        // units of ground between neighbours
constexpr float kPatrolHalfWidth = 2.5f;  // units either side of a patroller's start
constexpr const char* kSourceMap = "maps/Scene1.json";
constexpr const char* kSourceScene = "scenes/Scene1.json";

// What each enemy kind needs to be awake and where to walk; every kind takes its turn along the level.
struct Kind {
    const char* prefab;
    std::vector<const char*> wake;  // bool fields ("Component.field") that wake it as if it were seen
    const char* patrol;             // the component with left and right bounds, or null
    int rowsUp;                     // tiles above the ground where it is placed (fliers in the air)
};
const Kind kKinds[] = {
    {"Dog", {"Dog.isActive"}, "Dog", 1},
    {"DogMove", {"DogMove.isActive"}, "DogMove", 1},
    {"Fish", {}, "Fish", 1},
    {"Fish2", {"Fish2.isActive"}, nullptr, 1},
    {"FireMan", {"FireMan.isActive"}, nullptr, 1},
    {"Pingvin", {"Pingvin.isActive"}, nullptr, 1},
    {"ExplosiveDepot", {}, nullptr, 1},
    {"New", {}, nullptr, 1},
    {"FlyEnemy", {}, nullptr, 4},
    {"MashinGun", {"MashinGun.isActive"}, nullptr, 1},
    {"Bear", {"BearFire.isActive", "MashinGun.isActive"}, "Fish", 1},
    {"Velo", {"MashinGun.isActive"}, nullptr, 1},
    {"EnemyRunner", {"EnemyRunner.isVisible"}, nullptr, 1},
    {"SpeedGun", {"SpeedGun.isVisible"}, nullptr, 1},
    {"Turret", {"EnemyShooting2.isActive"}, nullptr, 1},
    {"CornerTurret", {"EnemyShooting2.isActive"}, nullptr, 1},
    {"Tower", {"EnemyShooting2.isActive"}, nullptr, 1},
    {"NLO", {"NLO_Fire.isActive"}, nullptr, 5},
};

struct Settings {
    int enemies = 200;
    int frames = 1200;
    int warmup = 60;
    int runs = 5;
    bool fight = true;
    bool wakeAll = true;
    float margin = -1;  // negative: the project's own
};

bool parseUnits(const char* v, float& out) {
    char* end = nullptr;
    float f = std::strtof(v, &end);
    if (end == v || *end || !(f >= 0) || f > 1e6f) return false;
    out = f;
    return true;
}

bool parse(int argc, char** argv, Settings& s) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        const char* v = nullptr;
        if (a == "--enemies" && (v = value())) {
            s.enemies = std::atoi(v);
        } else if (a == "--frames" && (v = value())) {
            s.frames = std::atoi(v);
        } else if (a == "--warmup" && (v = value())) {
            s.warmup = std::atoi(v);
        } else if (a == "--runs" && (v = value())) {
            s.runs = std::atoi(v);
        } else if (a == "--route" && (v = value()) &&
                   (std::string(v) == "fight" || std::string(v) == "stand")) {
            s.fight = std::string(v) == "fight";
        } else if (a == "--wake" && (v = value()) && (std::string(v) == "all" || std::string(v) == "seen")) {
            s.wakeAll = std::string(v) == "all";
        } else if (a == "--margin" && (v = value()) && parseUnits(v, s.margin)) {
        } else {
            std::fprintf(stderr,
                         "usage: horde_bench [--enemies N] [--frames N] [--warmup N] [--runs R] "
                         "[--route fight|stand] [--wake all|seen] [--margin UNITS]\n");
            return false;
        }
    }
    const int room = int((kMapWidth - 2 * kFirstEnemyX) / kEnemySpacing);
    if (s.frames < 1 || s.runs < 1 || s.warmup < 0 || s.enemies < 0 || s.enemies > room) {
        std::fprintf(stderr, "horde_bench: --frames and --runs at least 1, --enemies 0 to %d\n", room);
        return false;
    }
    return true;
}

engine::Json property(const char* name, const char* type, engine::Json value) {
    return {{"name", name}, {"type", type}, {"value", std::move(value)}};
}

// A tile layer of the first level stretched to kMapWidth: its two left columns (the wall) kept, the
// rest of each row repeating the tiles of the first stretch of ground (columns 1 to 27), and the
// wall again at the right end. Of the ground layer only the ground itself is repeated, not the
// steps on it: the level is flat, and no enemy starts inside a block.
engine::Json stretched(const engine::Json& layer) {
    const int w = layer["width"].get<int>(), h = layer["height"].get<int>();
    const bool flat = layer.value("name", "") == "ground";
    const auto& data = layer["data"];
    engine::Json out = layer;
    engine::Json cells = engine::Json::array();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < kMapWidth; ++x) {
            const bool wall = x < 2 || x >= kMapWidth - 2;
            int from = x < 2 ? x : x >= kMapWidth - 2 ? kMapWidth - 1 - x : 1 + (x - 1) % 27;
            cells.push_back(flat && !wall && y < kGroundRow ? engine::Json(0)
                                                            : data[size_t(y * w + std::min(from, w - 1))]);
        }
    out["data"] = std::move(cells);
    out["width"] = kMapWidth;
    return out;
}

// The first level's map with its tile layers stretched, its objects cut down to the level bounds, the
// start and the hero, and the enemies added along the ground.
bool makeMap(const fs::path& content, const fs::path& to, const Settings& s, std::string& error) {
    engine::Json map;
    if (!readJson(content / kSourceMap, map, error)) return false;
    map["width"] = kMapWidth;
    for (auto& layer : map["layers"]) {
        if (layer["type"] == "tilelayer") layer = stretched(layer);
        if (layer["type"] != "objectgroup") continue;
        engine::Json objects = engine::Json::array();
        for (auto& o : layer["objects"]) {
            std::string name = o.value("name", "");
            if (name == "Bounds") o["width"] = kMapWidth * kTilePixels;
            if (name == "Bounds" && std::getenv("NOBOUNDS"))
                o["properties"].push_back(property("BoxCollider.enabled", "bool", false));
            if (name == "Bounds" || name == "Start" || name == "Player") objects.push_back(o);
        }
        for (int i = 0; i < s.enemies; ++i) {
            const Kind& k = kKinds[size_t(i) % std::size(kKinds)];
            const float x = float(kFirstEnemyX) + float(i) * kEnemySpacing;
            engine::Json props = engine::Json::array();
            if (s.wakeAll)
                for (const char* field : k.wake) props.push_back(property(field, "bool", true));
            if (k.patrol) {
                const std::string c = k.patrol;
                props.push_back(property((c + ".left").c_str(), "float", x - kPatrolHalfWidth));
                props.push_back(property((c + ".right").c_str(), "float", x + kPatrolHalfWidth));
            }
            objects.push_back({{"id", 1000 + i},
                               {"name", std::string(k.prefab) + " " + std::to_string(i)},
                               {"type", k.prefab},
                               {"x", x * kTilePixels},
                               {"y", (kGroundRow - k.rowsUp) * kTilePixels},
                               {"width", 0},
                               {"height", 0},
                               {"point", true},
                               {"properties", props}});
        }
        layer["objects"] = std::move(objects);
    }
    return writeJson(to, map, error);
}

// A copy of the shipped content folder with one level added, "Horde": the first level's scene with the
// generated map. (Copied, not linked: the content readers refuse paths that leave the folder.)
bool makeContent(const fs::path& content, const fs::path& out, const Settings& s, std::string& error) {
    std::error_code ec;
    fs::copy(content, out, fs::copy_options::recursive | fs::copy_options::overwrite_existing, ec);
    if (ec) {
        error = "cannot copy " + content.string() + ": " + ec.message();
        return false;
    }
    engine::Json project, scene;
    if (!readJson(content / "project.json", project, error) ||
        !readJson(content / kSourceScene, scene, error))
        return false;
    project["buildList"] = {"Horde"};
    project["startupScene"] = "Horde";
    if (s.margin >= 0) project["physics"]["simulationMargin"] = s.margin;
    for (auto& o : scene["objects"])
        for (auto& c : o["components"])
            if (c.value("type", "") == "Tilemap") c["map"] = "maps/Horde.json";
    return writeJson(out / "project.json", project, error) &&
           writeJson(out / "scenes/Horde.json", scene, error) &&
           makeMap(content, out / "maps/Horde.json", s, error);
}

// Dynamic bodies Box2D is simulating (not asleep, not resting out of the cameras' range), of all
// dynamic bodies.
std::pair<int, int> awakeBodies(engine::World& w) {
    int awake = 0, all = 0;
    if (auto* p = engine::physics::PhysicsWorld::of(w))
        for (b2Body* b = p->box2d().GetBodyList(); b; b = b->GetNext())
            if (b->GetType() == b2_dynamicBody) {
                ++all;
                awake += b->IsAwake() && b->IsEnabled() ? 1 : 0;
            }
    return {awake, all};
}

struct Run {
    double seconds = -1;  // negative: the level did not load
    double allocsPerFrame = 0;
    int liveBefore = 0, liveAfter = 0;
    std::pair<int, int> awake;
    int resting = 0;
    float margin = 0;
    float heroX = 0;
};

Run oneRun(const Settings& s, const fs::path& content) {
    Run r;
    TempFolder prefs;  // a fresh store each run: no checkpoint carried over
    bramko::Options o;
    o.mode = bramko::Options::Mode::Headless;
    o.content = content.string();
    o.prefs = prefs.path().string();
    bramko::Game g;
    std::string error;
    if (prefs.path().empty() || !bramko::makeGame(g, o, true, error)) {
        std::fprintf(stderr, "horde_bench: %s\n", error.empty() ? "no temporary folder" : error.c_str());
        return r;
    }
    engine::World& w = *g.world;
    if (s.fight && (!key(w, "RightArrow", true) || !key(w, "LeftControl", true))) return r;
    auto frame = [&](int f) {
        if (s.fight && f % kJumpEveryFrames == 0) key(w, "Space", true);
        if (s.fight && f % kJumpEveryFrames == kJumpHoldFrames) key(w, "Space", false);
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
    r.awake = awakeBodies(w);
    if (auto* p = engine::physics::PhysicsWorld::of(w)) {
        r.resting = p->restingBodies();
        r.margin = p->simulationMargin();
    }
    engine::GameObject* hero = w.findWithTag("Player");
    r.heroX = hero ? hero->transform().position().x : 0;
    return r;
}

}  // namespace

int main(int argc, char** argv) {
    Settings s;
    if (!parse(argc, argv, s)) return 1;
    engine::log::setLevel(engine::log::Level::Warning);
    TempFolder content;
    std::string error;
    if (content.path().empty() ||
        !makeContent(bramko::contentFolder(bramko::Options{}), content.path(), s, error)) {
        std::fprintf(stderr, "horde_bench: %s\n", error.empty() ? "no temporary folder" : error.c_str());
        return 1;
    }
    std::printf("%d enemies (%s), route %s, %d warm-up frames then %d frames of 1/60 s per run\n", s.enemies,
                s.wakeAll ? "all awake" : "awake once seen", s.fight ? "fight" : "stand", s.warmup, s.frames);
    std::vector<double> rates, allocs;
    for (int i = 0; i < s.runs; ++i) {
        Run r = oneRun(s, content.path());
        if (r.seconds < 0) return 1;
        double fps = s.frames / r.seconds;
        rates.push_back(fps);
        allocs.push_back(r.allocsPerFrame);
        std::printf(
            "run %d: %.0f frames/s, %.1fx real time, %.1f us/frame, %.2f allocations/frame; "
            "enemies alive %d -> %d, %d of %d dynamic bodies awake, %d bodies resting beyond %.0f units of "
            "the view, the hero ends at x %.1f\n",
            i + 1, fps, fps * kFrameSeconds, 1e6 / fps, r.allocsPerFrame, r.liveBefore, r.liveAfter,
            r.awake.first, r.awake.second, r.resting, r.margin, r.heroX);
    }
    double m = median(rates);
    std::printf("median: %.0f frames/s, %.1fx real time, %.1f us/frame, %.2f allocations/frame\n", m,
                m * kFrameSeconds, 1e6 / m, median(allocs));
    return 0;
}
