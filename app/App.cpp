/*
 * Carries a run from the command line to its exit code. runMain parses the arguments and picks the
 * mode, makeGame builds a world up to its loaded start scene, and finishRun quits that world and
 * turns unsaved progress into exit code 1. Errors travel as text in an `error` string until fail
 * prints them, and a std::exception that escapes a mode is printed the same way.
 */
#include "app/App.h"

#include <cstdio>

#include "app/Modules.h"
#include "engine/core/Log.h"
#include "engine/core/Store.h"
#include "engine/data/SceneReader.h"

#ifndef BRAMKO_CONTENT_DIR
#define BRAMKO_CONTENT_DIR "content"
#endif

namespace bramko {
namespace fs = std::filesystem;

fs::path contentFolder(const Options& o) {
    if (!o.content.empty()) return o.content;
    // A variable that is set but empty counts as not set, so the built-in folder is used.
    if (const char* env = std::getenv("BRAMKO_CONTENT"); env && *env) return env;
    return BRAMKO_CONTENT_DIR;
}

int fail(const std::string& message) {
    std::fprintf(stderr, "bramko: %s\n", message.c_str());
    return 1;
}

int finishRun(engine::World& w, int code) {
    w.quit();
    // quit() saved once; a store still marked unsaved means that save failed (the log says why).
    if (w.store().dirty() && !w.store().flush())
        return fail("progress could not be saved to " + w.store().filePath().string());
    return code;
}

bool makeGame(Game& g, const Options& o, bool headless, std::string& error, const BeforeScene& beforeScene) {
    registerAllTypes(g.registry);
    fs::path content = contentFolder(o);
    engine::ProjectSettings project;
    engine::data::Diagnostics diag;
    if (!engine::data::readProjectSettings(content, project, diag)) {
        error = diag.format();
        // fail ends its message with a newline of its own, so the report's last one would leave a
        // blank line.
        if (!error.empty() && error.back() == '\n') error.pop_back();
        return false;
    }
    g.world = std::make_unique<engine::World>(g.registry);
    engine::World& w = *g.world;
    // Seeded before modules, content and scene are in place, so a random number drawn while they
    // load already follows the seed.
    w.random().seed(o.seed);
    w.setProject(project);
    engine::data::installContent(w, content);
    installSubsystems(w, headless);
    fs::path prefs = o.prefs.empty() ? engine::Store::defaultFolder() : fs::path(o.prefs);
    w.setStore(std::make_unique<engine::Store>(engine::Store::open(prefs)));
    if (o.reset) {
        w.store().deleteAll();
        // Flushed now rather than at the end of the run, so a store that cannot be written stops
        // the start before a scene loads.
        if (!w.store().flush()) {
            error = "could not clear the progress in " + w.store().filePath().string();
            return false;
        }
    }
    if (beforeScene && !beforeScene(w, error)) return false;
    std::string scene = o.scene.empty() ? project.startupScene : o.scene;
    if (scene.empty()) {
        error = "no scene to start: the project has an empty build list";
        return false;
    }
    return w.loadSceneNow(scene, &error);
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
