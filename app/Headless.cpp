#include <cmath>
#include <fstream>

#include "app/App.h"
#include "app/Bridges.h"
#include "app/Timeline.h"
#include "app/Watch.h"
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
    if (!makeGame(g, o, true, error)) return fail(error);
    engine::World& w = *g.world;
    Timeline timeline;
    if (!o.input.empty() && !timeline.load(o.input, o.dt, error)) return fail(error);
    connectTimeline(w, timeline);
    std::int64_t frames = 600;
    if (o.frames) frames = *o.frames;
    if (o.seconds) frames = std::int64_t(std::ceil(*o.seconds / o.dt - 1e-9));
    std::unique_ptr<SceneWatcher> watcher;
    if (o.watch) watcher = std::make_unique<SceneWatcher>(w, contentFolder(o), false);
    for (std::int64_t f = 0; f < frames && !w.quitRequested(); ++f) {
        if (watcher) watcher->poll();
        if (!timeline.runFrame(w, f, error)) return fail(error);
        w.runFrame(float(o.dt));
    }
    w.quit();
    if (!o.dump.empty()) {
        std::string text = engine::data::dumpWorld(w).dump(2) + "\n";
        if (!writeFileAtomically(o.dump, text, error)) return fail(error);
    }
    return 0;
}

}  // namespace bramko
