#include <cmath>
#include <csignal>

#include "app/App.h"
#include "app/Bridges.h"
#include "app/OutputFile.h"
#include "app/Timeline.h"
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

std::int64_t framesToRun(const Options& o) {
    if (o.frames) return *o.frames;
    if (o.seconds) return std::int64_t(std::ceil(*o.seconds / o.dt - 1e-9));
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
    if (!makeGame(g, o, true, error)) return fail(error);
    engine::World& w = *g.world;
    Timeline timeline;
    if (!o.input.empty() && !timeline.load(o.input, o.dt, error)) return finishRun(w, fail(error));
    connectTimeline(w, timeline);
    StopSignals signals;
    const std::int64_t frames = framesToRun(o);
    for (std::int64_t f = 0; f < frames && !w.quitRequested(); ++f) {
        if (stopSignal) {
            int sig = stopSignal;
            fail(std::string("stopped by ") + (sig == SIGINT ? "SIGINT" : "SIGTERM"));
            return finishRun(w, 128 + sig);
        }
        if (!timeline.runFrame(w, f, error)) return finishRun(w, fail(error));
        w.runFrame(float(o.dt));
    }
    int code = finishRun(w, 0);
    if (!o.dump.empty()) {
        std::string text = engine::data::dumpWorld(w).dump(2) + "\n";
        if (!writeOutputFile(o.dump, text, error)) return fail(error);
    }
    return code;
}

}  // namespace bramko
