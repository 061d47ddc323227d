#include "app/App.h"
#include "app/Bridges.h"
#include "app/Timeline.h"
#include "app/Window.h"
#include "engine/input/Input.h"

namespace bramko {
namespace fs = std::filesystem;

int runPlay(const Options& o) {
    Game g;
    std::string error;
    if (!makeGame(g, o, false, error)) return fail(error);
    engine::World& w = *g.world;
    WindowOptions wo;
    wo.fullscreen = o.fullscreen;
    wo.frames = o.frames;
    wo.screenshot = o.screenshot;
    wo.onEvent = [&w](const SDL_Event& e) { engine::input::handleSdlEvent(w, e); };
    Timeline timeline;
    if (!o.input.empty()) {
        // A scripted windowed run: the timeline plays at the fixed frame time, as headless.
        if (!timeline.load(o.input, o.dt, error)) return finishRun(w, fail(error));
        connectTimeline(w, timeline);
        wo.fixedDt = float(o.dt);
        wo.beforeFrame = [&](std::int64_t frame) {
            if (timeline.runFrame(w, frame, error)) return true;
            std::fprintf(stderr, "bramko: %s\n", error.c_str());
            return false;
        };
    }
    return finishRun(w, runWindowed(w, wo));
}

}  // namespace bramko
