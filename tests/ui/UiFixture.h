#pragma once
// A world with the UI module on an 800 × 600 screen, scenes written on the fly, and the fonts map of
// the game's content.

#include <gtest/gtest.h>

#include "engine/data/SceneReader.h"
#include "engine/ui/UiModule.h"
#include "engine/ui/UiSystem.h"
#include "tests/support/Recorder.h"
#include "tests/support/TempDir.h"

namespace ui_tests {

struct UiWorld {
    testing_support::TestWorld t;
    testing_support::TempDir dir;
    engine::ui::UiSystem* ui = nullptr;

    UiWorld() {
        engine::ui::registerTypes(t.registry);
        engine::ui::install(t.w(), true);
        ui = t.w().subsystem<engine::ui::UiSystem>();
        ui->setScreenSize({800, 600});
        ui->fonts().setMapFile(std::string(BRAMKO_SOURCE_DIR) + "/content/fonts/fonts.json");
    }
    /// Loads a scene made of these objects (the inside of "objects": [...]).
    void load(const std::string& objects) {
        std::string err = tryLoad(objects);
        ASSERT_TRUE(err.empty()) << err;
    }
    /// The same; returns the load's error ("" when it loaded).
    std::string tryLoad(const std::string& objects) {
        dir.write("project.json", R"({"buildList": ["S"]})");
        dir.write("scenes/S.json", "{\"objects\": [" + objects + "]}");
        engine::data::installContent(t.w(), dir.path());
        t.w().assets().setContentRoot(dir.path());
        t.w().setProject({{"S"}, "S", {}});
        std::string err;
        return t.w().loadSceneNow("S", &err) ? std::string() : err;
    }
    engine::GameObject& obj(const std::string& path) {
        engine::GameObject* o = t.w().findPath(path);
        if (!o) throw std::runtime_error("no object " + path);
        return *o;
    }
    void down(int id, float x, float y) { ui->pointer({id, engine::ui::PointerEvent::Down, {x, y}}); }
    void move(int id, float x, float y) { ui->pointer({id, engine::ui::PointerEvent::Move, {x, y}}); }
    void up(int id, float x, float y) { ui->pointer({id, engine::ui::PointerEvent::Up, {x, y}}); }
};

/// A canvas object holding the given children.
inline std::string canvas(const std::string& children, const std::string& extra = "") {
    return R"({"name": "Canvas", "components": [{"type": "Canvas"})" + extra + R"(], "children": [)" +
           children + "]}";
}

/// A UI element of size w × h at anchored position (x, y) from the centre, with more components.
inline std::string element(const std::string& name, float x, float y, float w, float h,
                           const std::string& comps, const std::string& children = "") {
    return "{\"name\": \"" + name + "\", \"transform\": {\"position\": [" + std::to_string(x) + ", " +
           std::to_string(y) + "]}, \"components\": [{\"type\": \"UiRect\", \"sizeDelta\": [" +
           std::to_string(w) + ", " + std::to_string(h) + "]}" + (comps.empty() ? "" : ", " + comps) +
           "], \"children\": [" + children + "]}";
}

}  // namespace ui_tests
