#include <cmath>
#include <fstream>

#include "app/App.h"
#include "app/Bridges.h"
#include "app/Recorder.h"
#include "app/StateHash.h"
#include "app/Timeline.h"
#include "engine/data/SceneReader.h"

namespace bramko {
namespace fs = std::filesystem;

namespace {

bool writeFileAtomically(const fs::path& file, const std::string& text, std::string& error) {
    fs::path tmp = file;
    tmp += ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out << text;
        out.flush();
        if (!out) {
            error = "cannot write " + tmp.string();
            return false;
        }
    }
    std::error_code ec;
    fs::rename(tmp, file, ec);
    if (ec) {
        error = "cannot write " + file.string() + ": " + ec.message();
        return false;
    }
    return true;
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
    RunWatch watch(o, timeline, false);
    // The timeline is read and checked whole before the start scene loads.
    auto beforeScene = [&](engine::World& world, std::string& why) {
        connectTimeline(world, timeline);
        if (!o.input.empty() && !timeline.load(o.input, o.dt, world.registry(), why)) return false;
        useRecordedStore(world, timeline);
        watch.begin(world);
        return true;
    };
    if (!makeGame(g, o, true, error, beforeScene)) return fail(error);
    engine::World& w = *g.world;
    std::int64_t frames = 600;
    if (!timeline.frameTimes().empty()) frames = std::int64_t(timeline.frameTimes().size());  // a recording
    if (o.frames) frames = *o.frames;
    if (o.seconds) frames = std::int64_t(std::ceil(*o.seconds / o.dt - 1e-9));
    for (std::int64_t f = 0; f < frames && !w.quitRequested(); ++f) {
        if (!timeline.runFrame(w, f, error)) {
            std::string ignored;
            watch.finish(ignored);  // what was recorded up to the error is kept
            return fail(error);
        }
        const float dt = float(timeline.frameTime(f, o.dt));
        w.runFrame(dt);
        if (!watch.afterFrame(w, f, dt, error)) return fail(error);
    }
    w.quit();
    if (!watch.finish(error)) return fail(error);
    if (!o.dump.empty()) {
        engine::Json dump = engine::data::dumpWorld(w);
        dump["hash"] = hashText(stateHash(w));
        std::string text = dump.dump(2) + "\n";
        if (!writeFileAtomically(o.dump, text, error)) return fail(error);
    }
    return 0;
}

}  // namespace bramko
