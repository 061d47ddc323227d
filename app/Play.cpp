#include "app/App.h"
#include "app/Bridges.h"
#include "app/Recorder.h"
#include "app/Timeline.h"
#include "app/Window.h"
#include "engine/input/Input.h"

namespace bramko {
namespace fs = std::filesystem;

int runPlay(const Options& o) {
    Game g;
    std::string error;
    Timeline timeline;
    RunWatch watch(o, timeline, true);
    // A scripted windowed run's timeline is read and checked whole before the start scene loads.
    auto beforeScene = [&](engine::World& world, std::string& why) {
        connectTimeline(world, timeline);
        if (!o.input.empty() && !timeline.load(o.input, o.dt, world.registry(), why)) return false;
        watch.begin(world);
        return true;
    };
    if (!makeGame(g, o, false, error, beforeScene)) return fail(error);
    engine::World& w = *g.world;
    WindowOptions wo;
    wo.fullscreen = o.fullscreen;
    wo.frames = o.frames;
    wo.screenshot = o.screenshot;
    wo.onEvent = [&w](const SDL_Event& e) { engine::input::handleSdlEvent(w, e); };
    if (!o.input.empty()) {
        // A scripted windowed run: the timeline plays at the fixed frame time, as headless.
        wo.fixedDt = float(o.dt);
        wo.beforeFrame = [&](std::int64_t frame) {
            if (timeline.runFrame(w, frame, error)) return true;
            std::fprintf(stderr, "bramko: %s\n", error.c_str());
            return false;
        };
    }
    wo.afterFrame = [&](std::int64_t frame, float dt) {
        if (watch.afterFrame(w, frame, dt, error)) return true;
        std::fprintf(stderr, "bramko: %s\n", error.c_str());
        return false;
    };
    int rc = runWindowed(w, wo);
    if (!watch.finish(error)) return fail(error);
    return rc;
}

}  // namespace bramko
