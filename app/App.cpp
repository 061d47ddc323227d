#include "app/App.h"

#include <cmath>
#include <cstdio>
#include <fstream>

#include "app/Bridges.h"
#include "app/Modules.h"
#include "app/Timeline.h"
#include "app/Window.h"
#include "engine/core/Log.h"
#include "engine/core/Store.h"
#include "engine/data/SceneReader.h"
#include "engine/input/Input.h"

#ifndef BRAMKO_CONTENT_DIR
#define BRAMKO_CONTENT_DIR "content"
#endif

namespace bramko {
namespace fs = std::filesystem;

fs::path contentFolder(const Options& o) {
    if (!o.content.empty()) return o.content;
    if (const char* env = std::getenv("BRAMKO_CONTENT"); env && *env) return env;
    return BRAMKO_CONTENT_DIR;
}

namespace {

int fail(const std::string& message) {
    std::fprintf(stderr, "bramko: %s\n", message.c_str());
    return 1;
}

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

bool makeGame(Game& g, const Options& o, bool headless, std::string& error) {
    registerAllTypes(g.registry);
    fs::path content = contentFolder(o);
    engine::ProjectSettings project;
    engine::data::Diagnostics diag;
    if (!engine::data::readProjectSettings(content, project, diag)) {
        error = diag.format();
        if (!error.empty() && error.back() == '\n') error.pop_back();
        return false;
    }
    g.world = std::make_unique<engine::World>(g.registry);
    engine::World& w = *g.world;
    w.random().seed(o.seed);
    w.setProject(project);
    engine::data::installContent(w, content);
    installSubsystems(w, headless);
    fs::path prefs = o.prefs.empty() ? engine::Store::defaultFolder() : fs::path(o.prefs);
    w.setStore(std::make_unique<engine::Store>(engine::Store::open(prefs)));
    std::string scene = o.scene.empty() ? project.startupScene : o.scene;
    if (scene.empty()) {
        error = "no scene to start: the project has an empty build list";
        return false;
    }
    return w.loadSceneNow(scene, &error);
}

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
    for (std::int64_t f = 0; f < frames && !w.quitRequested(); ++f) {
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

int runValidate(const Options& o) {
    fs::path content = contentFolder(o);
    engine::Registry registry;
    registerAllTypes(registry);
    engine::ProjectSettings project;
    engine::data::Diagnostics projectDiag;
    engine::data::readProjectSettings(content, project, projectDiag);  // validate reports its errors
    auto diag = engine::data::validateContent(content, [&] {
        auto w = std::make_unique<engine::World>(registry);
        w->setProject(project);
        installSubsystems(*w, true);
        return w;
    });
    std::string text = diag.format();
    if (!text.empty()) std::fputs(text.c_str(), stderr);
    if (diag.hasErrors()) {
        std::fprintf(stderr, "bramko: %zu error(s) in %s\n", diag.errorCount(), content.string().c_str());
        return 1;
    }
    std::printf("content is valid: %s\n", content.string().c_str());
    return 0;
}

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
        if (!timeline.load(o.input, o.dt, error)) return fail(error);
        connectTimeline(w, timeline);
        wo.fixedDt = float(o.dt);
        wo.beforeFrame = [&](std::int64_t frame) {
            if (timeline.runFrame(w, frame, error)) return true;
            std::fprintf(stderr, "bramko: %s\n", error.c_str());
            return false;
        };
    }
    return runWindowed(w, wo);
}

int runMain(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto o = parseOptions(args, error);
    if (!o) {
        std::fprintf(stderr, "bramko: %s\n%s", error.c_str(), usageText());
        return 1;
    }
    try {
        switch (o->mode) {
            case Options::Mode::Help: std::fputs(usageText(), stdout); return 0;
            case Options::Mode::Headless: return runHeadless(*o);
            case Options::Mode::Validate: return runValidate(*o);
            case Options::Mode::Play: return runPlay(*o);
        }
    } catch (const std::exception& e) {
        return fail(std::string("unexpected failure: ") + e.what());
    }
    return 1;
}

}  // namespace bramko
