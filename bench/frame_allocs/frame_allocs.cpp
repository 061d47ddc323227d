// Heap allocations per frame of a real scene run headless, in steady state.
//
//   frame_allocs [--scene NAME] [--warmup N] [--frames N] [--sites N] [--hold X Y]
//
// Build it with the bench preset for figures to compare (the time per frame is only meaningful there).
//
// Every operator new on the main thread is counted while the measured frames run, by the phase of
// the frame it happened in (marked by a probe subsystem that runs after all the others) and by the
// first engine or game function on its call stack.
#include <cxxabi.h>
#include <dlfcn.h>
#include <execinfo.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <new>
#include <string>
#include <vector>

#include "app/App.h"
#include "engine/input/Input.h"

namespace {

constexpr int kStackDepth = 40;         // return addresses kept per allocation
constexpr int kSkippedFrames = 2;       // the recorder and operator new itself
constexpr size_t kMaxSamples = 200000;  // allocations whose stacks are kept

enum Phase { Poll, Simulate, Render, Gui, kPhases };
const char* const kPhaseNames[kPhases] = {
    "poll (input, UI pointers and hold buttons)", "physics steps, frame, sequences, late frame",
    "destroys, scene loads, render (visibility, sprites, UI)", "immediate-mode GUI pass"};

struct Sample {
    std::array<void*, kStackDepth> stack;
    int depth = 0;
};

bool counting = false;
thread_local bool mainThread = false;
Phase phase = Poll;
long perPhase[kPhases] = {};
std::vector<Sample>* samples = nullptr;  // reserved up front, so recording never allocates
bool inRecorder = false;

void record() {
    if (!counting || !mainThread || inRecorder) return;
    inRecorder = true;
    ++perPhase[phase];
    if (samples && samples->size() < samples->capacity()) {
        Sample& s = samples->emplace_back();
        s.depth = backtrace(s.stack.data(), kStackDepth);
    }
    inRecorder = false;
}

void* allocate(std::size_t n) {
    record();
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}

void* allocateAligned(std::size_t n, std::align_val_t a) {
    record();
    std::size_t al = std::max(std::size_t(a), sizeof(void*));
    if (void* p = std::aligned_alloc(al, (n + al - 1) / al * al)) return p;
    throw std::bad_alloc();
}

// Marks where each phase of the frame ends: added last, it runs after every other subsystem.
class PhaseProbe final : public engine::Subsystem {
public:
    void pollInput(engine::World&) override { phase = Simulate; }
    void lateFrame(engine::World&) override { phase = Render; }
    void render(engine::World&) override { phase = Gui; }
};

std::string symbolOf(void* address) {
    Dl_info info{};
    if (!dladdr(address, &info) || !info.dli_sname) return {};
    int status = 0;
    char* plain = abi::__cxa_demangle(info.dli_sname, nullptr, nullptr, &status);
    std::string out = status == 0 && plain ? plain : info.dli_sname;
    std::free(plain);
    return out;
}

bool isOurs(const std::string& s) {
    for (const char* ns : {"engine::", "bramko::", "OrvexEngine::", "game::"})
        if (s.rfind(ns, 0) == 0) return true;
    // The game's components live in the global namespace: anything not from a library or std.
    return !s.empty() && s.rfind("std::", 0) != 0 && s.rfind("__gnu_cxx::", 0) != 0 &&
           s.rfind("nlohmann::", 0) != 0 && s.rfind("operator new", 0) != 0 &&
           s.find("::") != std::string::npos;
}

// The allocating site: the innermost function of ours, named with the one that called it.
std::string siteOf(const Sample& s) {
    std::string site;
    int found = 0;
    for (int i = kSkippedFrames; i < s.depth && found < 2; ++i) {
        std::string name = symbolOf(s.stack[size_t(i)]);
        if (!isOurs(name)) continue;
        if (auto paren = name.find('('); paren != std::string::npos) name.resize(paren);
        site += (found ? "  <-  " : "") + name;
        ++found;
    }
    return site.empty() ? "(outside our code)" : site;
}

int argInt(int argc, char** argv, const char* name, int fallback) {
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], name) == 0) return std::atoi(argv[i + 1]);
    return fallback;
}

std::string argText(int argc, char** argv, const char* name, const char* fallback) {
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], name) == 0) return argv[i + 1];
    return fallback;
}

}  // namespace

void* operator new(std::size_t n) { return allocate(n); }
void* operator new[](std::size_t n) { return allocate(n); }
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    try {
        return allocate(n);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t n, const std::nothrow_t& t) noexcept { return operator new(n, t); }
void* operator new(std::size_t n, std::align_val_t a) { return allocateAligned(n, a); }
void* operator new[](std::size_t n, std::align_val_t a) { return allocateAligned(n, a); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }

int main(int argc, char** argv) {
    mainThread = true;
    const std::string scene = argText(argc, argv, "--scene", "Scene1");
    const int warmup = argInt(argc, argv, "--warmup", 120);
    const int frames = std::max(1, argInt(argc, argv, "--frames", 300));
    const int shownSites = argInt(argc, argv, "--sites", 40);
    constexpr float kFrameSeconds = 1.0f / 60.0f;

    std::filesystem::path prefs = std::filesystem::temp_directory_path() / "bramko-frame-allocs";
    std::filesystem::remove_all(prefs);
    bramko::Options o;
    o.mode = bramko::Options::Mode::Headless;
    o.scene = scene;
    o.prefs = prefs.string();
    bramko::Game game;
    std::string error;
    if (!bramko::makeGame(game, o, true, error)) {
        std::fprintf(stderr, "frame_allocs: %s\n", error.c_str());
        return 1;
    }
    engine::World& w = *game.world;
    w.addSubsystem(std::make_unique<PhaseProbe>());
    // --hold X Y: a finger held on the screen from the start (pixels from the bottom left), as a player
    // holds an on-screen control.
    for (int i = 1; i + 2 < argc; ++i)
        if (std::strcmp(argv[i], "--hold") == 0) {
            engine::Json touch = {{"touch",
                                   {{"id", 0},
                                    {"phase", "began"},
                                    {"x", std::atof(argv[i + 1])},
                                    {"y", std::atof(argv[i + 2])}}}};
            auto* in = engine::input::Input::of(w);
            if (!in || !in->feedScripted("touch", touch, "--hold", error)) {
                std::fprintf(stderr, "frame_allocs: %s\n", in ? error.c_str() : "no input");
                return 1;
            }
        }
    for (int i = 0; i < warmup; ++i) w.runFrame(kFrameSeconds);

    std::vector<Sample> kept;
    kept.reserve(kMaxSamples);
    samples = &kept;
    std::vector<long> perFrame(size_t(frames), 0);
    void* warm[1];
    backtrace(warm, 1);  // loads the unwinder before counting starts
    for (int f = 0; f < frames; ++f) {
        long before = 0;
        for (long c : perPhase) before += c;
        phase = Poll;
        counting = true;
        w.runFrame(kFrameSeconds);
        counting = false;
        long after = 0;
        for (long c : perPhase) after += c;
        perFrame[size_t(f)] = after - before;
    }
    samples = nullptr;
    // The same frames' cost without the counting (the stacks above are slow to take).
    auto start = std::chrono::steady_clock::now();
    for (int f = 0; f < frames; ++f) w.runFrame(kFrameSeconds);
    double usPerFrame =
        std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count() / frames;

    long total = 0;
    for (long c : perFrame) total += c;
    auto [lo, hi] = std::minmax_element(perFrame.begin(), perFrame.end());
    std::printf("scene %s: %d warm-up frames, then %d frames of %.4f s\n", scene.c_str(), warmup, frames,
                double(kFrameSeconds));
    std::printf("heap allocations per frame: %.2f (min %ld, max %ld; %ld in all)\n", double(total) / frames,
                *lo, *hi, total);
    std::printf("time per frame, not counting: %.1f us\n", usPerFrame);
    std::printf("\nby phase (per frame):\n");
    for (int p = 0; p < kPhases; ++p)
        std::printf("  %8.2f  %s\n", double(perPhase[p]) / frames, kPhaseNames[p]);

    std::map<std::string, long> sites;
    for (const Sample& s : kept) ++sites[siteOf(s)];
    std::vector<std::pair<long, std::string>> ranked;
    for (auto& [site, n] : sites) ranked.emplace_back(n, site);
    std::sort(ranked.rbegin(), ranked.rend());
    std::printf("\nby site (per frame; innermost function of ours  <-  its caller):\n");
    for (int i = 0; i < int(ranked.size()) && i < shownSites; ++i)
        std::printf("  %8.2f  %s\n", double(ranked[size_t(i)].first) / frames,
                    ranked[size_t(i)].second.c_str());
    if (kept.size() == kMaxSamples)
        std::printf("  (only the first %zu allocations have sites)\n", kMaxSamples);
    std::filesystem::remove_all(prefs);
    return 0;
}
