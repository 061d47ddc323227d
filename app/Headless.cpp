#include <cmath>
#include <csignal>

#include "app/App.h"
#include "app/Bridges.h"
#include "app/OutputFile.h"
#include "app/Recorder.h"
#include "app/StateHash.h"
#include "app/Timeline.h"
#include "app/Watch.h"
#include "engine/data/SceneReader.h"

namespace bramko {

namespace {

volatile std::sig_atomic_t stopSignal = 0;

extern "C" void onStopSignal(int sig) { stopSignal = sig; }

// SIGINT and SIGTERM end the frame loop between frames, so the run still saves on its way out.
class StopSignals {
public:
    StopSignals() {
        stopSignal = 0;
        previousInt_ = std::signal(SIGINT, onStopSignal);
        previousTerm_ = std::signal(SIGTERM, onStopSignal);
    }
    ~StopSignals() {
        std::signal(SIGINT, previousInt_);
        std::signal(SIGTERM, previousTerm_);
    }
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

private:
    void (*previousInt_)(int);
    void (*previousTerm_)(int);
};

// A recording runs for as many frames as it holds, unless the command line says otherwise.
std::int64_t framesToRun(const Options& o, const Timeline& timeline) {
    if (o.frames) return *o.frames;
    if (o.seconds) return std::int64_t(std::ceil(*o.seconds / o.dt - 1e-9));
    if (!timeline.frameTimes().empty()) return std::int64_t(timeline.frameTimes().size());
    return 600;
}

}  // namespace

int runHeadless(const Options& o) {
    if (!o.screenshot.empty())
        return fail(
            "--screenshot needs the window: run without --headless (under Xvfb on a machine without a "
            "display)");
    Game g;
    std::string error;
    Timeline timeline;
    RunTrace trace(o, timeline, false);
    // The timeline is read and checked whole before the start scene loads.
    auto beforeScene = [&](engine::World& world, std::string& why) {
        connectTimeline(world, timeline);
        if (!o.input.empty() && !timeline.load(o.input, o.dt, world.registry(), why)) return false;
        useRecordedStore(world, timeline);
        trace.begin(world);
        return true;
    };
    if (!makeGame(g, o, true, error, beforeScene)) return fail(error);
    engine::World& w = *g.world;
    // Whatever ends the run, what was recorded up to then is kept and progress is saved.
    auto stop = [&](int code) {
        std::string why;
        if (!trace.finish(why)) fail(why);
        return finishRun(w, code);
    };
    StopSignals signals;
    const std::int64_t frames = framesToRun(o, timeline);
    std::unique_ptr<SceneWatcher> watcher;
    if (o.watch) watcher = std::make_unique<SceneWatcher>(w, contentFolder(o), false);
    for (std::int64_t f = 0; f < frames && !w.quitRequested(); ++f) {
        if (stopSignal) {
            int sig = stopSignal;
            fail(std::string("stopped by ") + (sig == SIGINT ? "SIGINT" : "SIGTERM"));
            return stop(128 + sig);
        }
        if (watcher) watcher->poll();
        if (!timeline.runFrame(w, f, error)) return stop(fail(error));
        const float dt = float(timeline.frameTime(f, o.dt));
        w.runFrame(dt);
        if (!trace.afterFrame(w, f, dt, error)) return stop(fail(error));
    }
    if (!trace.finish(error)) return finishRun(w, fail(error));
    int code = finishRun(w, 0);
    if (!o.dump.empty()) {
        engine::Json dump = engine::data::dumpWorld(w);
        dump["hash"] = hashText(stateHash(w));
        std::string text = dump.dump(2) + "\n";
        if (!writeOutputFile(o.dump, text, error)) return fail(error);
    }
    return code;
}

}  // namespace bramko
