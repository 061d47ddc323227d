/*
 * Builds a world in which render tests can run without a window. RenderWorld's constructor
 * registers the types, reads the project settings and installs the content and the render module;
 * tests then place cameras and sprites with its helpers, run frames and look at what the null
 * backend recorded. rs is not owned here: it is looked up from the world.
 */
#pragma once
// A world with the render module on the fixture content (tests/render/fixtures/content).

#include <filesystem>

#include "engine/core/Log.h"
#include "engine/data/Diagnostics.h"
#include "engine/data/SceneReader.h"
#include "engine/render/Camera.h"
#include "engine/render/NullBackend.h"
#include "engine/render/RenderModule.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/support/Recorder.h"

namespace testing_support {

// Starts from the source folder macro, not from the current directory.
inline std::filesystem::path renderFixtureContent() {
    return std::filesystem::path(BRAMKO_SOURCE_DIR) / "tests/render/fixtures/content";
}

/// Counts the visibility moments it gets; they arrive whether it is switched on or not.
class VisibilityProbe : public engine::Behaviour {
public:
    int seen = 0, lost = 0;
    void onBecameVisible() override { ++seen; }
    void onBecameInvisible() override { ++lost; }
};

struct RenderWorld : TestWorld {
    engine::render::RenderSystem* rs = nullptr;

    RenderWorld() {
        engine::render::registerTypes(registry);
        registry.add<VisibilityProbe>("VisibilityProbe", "tests");
        auto content = renderFixtureContent();
        engine::ProjectSettings project;
        engine::data::Diagnostics diag;
        engine::data::readProjectSettings(content, project, diag);
        w().setProject(project);
        engine::data::installContent(w(), content);
        // The render subsystem is there from here on, so rs can be looked up only after this.
        engine::render::install(w(), true);
        rs = w().subsystem<engine::render::RenderSystem>();
    }
    // The cast is unchecked: call this only while the null backend is in place, not after
    // setBackend has put another one there.
    engine::render::NullBackend& null() { return static_cast<engine::render::NullBackend&>(rs->backend()); }

    // The default size 4.5 is half the view's height: 9 units on 90 pixel rows makes 10 pixels a
    // unit.
    engine::render::Camera& camera(const std::string& name, engine::Vec3 pos, float size = 4.5f) {
        auto& o = w().createObject(name);
        o.transform().setPosition(pos);
        auto* c = o.addComponent<engine::render::Camera>();
        c->orthographicSize = size;
        return *c;
    }
    // frame names a sheet, then "#", then a frame in that sheet.
    engine::render::SpriteRenderer& sprite(const std::string& name, engine::Vec3 pos,
                                           const std::string& frame = "sprites/colors#red") {
        auto& o = w().createObject(name);
        o.transform().setPosition(pos);
        auto* r = o.addComponent<engine::render::SpriteRenderer>();
        std::string err;
        r->setSprite(w().assets().load<engine::render::Sprite>(frame, err));
        return *r;
    }
};

}  // namespace testing_support
