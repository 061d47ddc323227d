#pragma once
// A world with every engine module and the game's types, reading the fixture content of this folder.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/anim/AnimModule.h"
#include "engine/audio/AudioModule.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/SceneReader.h"
#include "engine/input/Input.h"
#include "engine/input/InputModule.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/render/RenderModule.h"
#include "engine/ui/UiModule.h"
#include "game/GameModule.h"

namespace gametest {

/// A damage and heal receiver for targets in tests.
class Target : public engine::Behaviour {
public:
    int damage = 0, messages = 0, healed = 0;
    void MakeDamage(int d) {
        damage += d;
        ++messages;
    }
    void Health(int h) { healed += h; }
};

inline std::filesystem::path fixtureContent() {
    return std::filesystem::path(BRAMKO_SOURCE_DIR) / "tests/game/fixtures/content";
}

struct GameWorld {
    engine::Registry registry;
    std::unique_ptr<engine::World> world;

    GameWorld() {
        engine::physics::registerTypes(registry);
        engine::render::registerTypes(registry);
        engine::anim::registerTypes(registry);
        engine::audio::registerTypes(registry);
        engine::input::registerTypes(registry);
        engine::ui::registerTypes(registry);
        bramko::registerGameTypes(registry);
        registry.add<Target>("Target", "tests")
            .op("MakeDamage", &Target::MakeDamage)
            .op("Health", &Target::Health);
        world = std::make_unique<engine::World>(registry);
        engine::ProjectSettings project;
        engine::data::Diagnostics diag;
        EXPECT_TRUE(engine::data::readProjectSettings(fixtureContent(), project, diag));
        world->setProject(project);
        engine::data::installContent(*world, fixtureContent());
        engine::physics::install(*world, true);
        engine::render::install(*world, true);
        engine::anim::install(*world, true);
        engine::audio::install(*world, true);
        engine::input::install(*world, true);
        engine::ui::install(*world, true);
    }

    engine::World& w() { return *world; }
    engine::input::Input& input() { return *engine::input::Input::of(*world); }

    void load(const std::string& scene = "Scene1") {
        std::string error;
        ASSERT_TRUE(world->loadSceneNow(scene, &error)) << error;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) world->runFrame(0.02f);
    }
    /// Runs frames until pred holds (true) or max frames pass (false).
    template <class P>
    bool runUntil(P pred, int max = 500) {
        for (int i = 0; i < max; ++i) {
            if (pred()) return true;
            world->runFrame(0.02f);
        }
        return pred();
    }
    /// Presses a named button for exactly one frame.
    void tapButton(const std::string& name) {
        input().setVirtualButton(name, true);
        frames(1);
        input().setVirtualButton(name, false);
    }
    /// Holds or lets go of a key from the next frame on.
    void setKey(const std::string& name, bool down) {
        std::string error;
        ASSERT_TRUE(input().feedScripted("key", {{"key", name}, {"down", down}}, "test", error)) << error;
    }
    /// A box on the ground's level; with a body when it should move or be moved.
    engine::GameObject& box(const std::string& name, const std::string& tag, engine::Vec2 at,
                            engine::Vec2 size, bool trigger = false);
    double now() const { return world->time().time; }
    engine::GameObject& obj(const std::string& path) {
        engine::GameObject* o = world->findPath(path);
        if (!o) throw std::runtime_error("no object " + path);
        return *o;
    }
};

inline engine::GameObject& GameWorld::box(const std::string& name, const std::string& tag, engine::Vec2 at,
                                          engine::Vec2 size, bool trigger) {
    engine::GameObject& o = world->createObject(name);
    o.tag = tag;
    o.transform().setPosition({at.x, at.y, 0});
    auto* c = static_cast<engine::physics::BoxCollider*>(world->addComponent(o, "BoxCollider"));
    c->setSize(size);
    c->setTrigger(trigger);
    return o;
}

/// Counts error lines while it lives.
struct ErrorCount {
    int errors = 0;
    int id;
    ErrorCount() {
        id = engine::log::addSink([this](engine::log::Level l, std::string_view) {
            if (l >= engine::log::Level::Error) ++errors;
        });
    }
    ~ErrorCount() { engine::log::removeSink(id); }
};

}  // namespace gametest
