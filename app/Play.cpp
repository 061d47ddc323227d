/*
 * Plays the game in a window, with an optional scripted timeline, recording, hash comparison and
 * scene watching. Control runs through callbacks: one reads the timeline and starts the trace
 * before the start scene loads, one plays the timeline's due events before a frame, and one hands
 * the finished frame to the trace. Both frame callbacks print the error and return false on
 * failure.
 */
#include "app/App.h"
#include "app/Bridges.h"
#include "app/Recorder.h"
#include "app/Timeline.h"
#include "app/Watch.h"
#include "app/Window.h"
#include "engine/input/Input.h"

namespace bramko {
namespace fs = std::filesystem;

int runPlay(const Options& o) {
    Game g;
    std::string error;
    Timeline timeline;
    RunTrace trace(o, timeline, true);
    // A scripted windowed run's timeline is read and checked whole before the start scene loads.
    auto beforeScene = [&](engine::World& world, std::string& why) {
        connectTimeline(world, timeline);
        if (!o.input.empty() && !timeline.load(o.input, o.dt, world.registry(), why)) return false;
        // Must follow the load: the trace takes the timeline's hashes here.
        trace.begin(world);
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
        if (trace.afterFrame(w, frame, dt, error)) return true;
        std::fprintf(stderr, "bramko: %s\n", error.c_str());
        return false;
    };
    std::unique_ptr<SceneWatcher> watcher;
    if (o.watch) {
        watcher = std::make_unique<SceneWatcher>(w, contentFolder(o), true);
        // The earlier callback is copied into the new one, since the assignment replaces it. It is
        // empty without a scripted timeline, and then the frame goes ahead after the poll.
        wo.beforeFrame = [&watcher, step = wo.beforeFrame](std::int64_t frame) {
            watcher->poll();
            return !step || step(frame);
        };
    }
    int rc = runWindowed(w, wo);
    // Finishing comes after a failed run too, so the frames up to the failure still reach the
    // recording.
    if (!trace.finish(error)) rc = fail(error);
    return finishRun(w, rc);
}

}  // namespace bramko
