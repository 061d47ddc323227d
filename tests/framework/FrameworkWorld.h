#pragma once
// A registry with the framework's and the test types, a world on it, and scenes made by name.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/framework/core/FrameworkModule.h"
#include "game/framework/core/Orvex.h"
#include "tests/support/Recorder.h"

namespace fwtest {

/// A service that is a plain singleton.
class Service : public OrvexEngine::Singleton<Service> {};

/// A service whose enabling step skips the lookup, so several can sit in a scene before anyone asks.
class Silent : public OrvexEngine::Singleton<Silent> {
protected:
    void onEnable() override {}
};

/// The world is the current one for the fixture's life, so a test body may call the framework's
/// statics between frames, as a game's own moments do during them.
struct FrameworkWorld {
    engine::Registry registry;
    std::unique_ptr<engine::World> world;
    std::optional<engine::World::Scope> current;

    FrameworkWorld() {
        OrvexEngine::registerFrameworkTypes(registry);
        testing_support::registerTestTypes(registry);
        registry.add<Service>("Service", "tests");
        world = std::make_unique<engine::World>(registry);
        current.emplace(*world);
    }
    ~FrameworkWorld() {
        world.reset();
        current.reset();
    }
    engine::World& w() { return *world; }
    engine::Time& time() { return world->time(); }
    void frames(int n, float dt = 0.02f) {
        for (int i = 0; i < n; ++i) world->runFrame(dt);
    }
    /// Scenes "One", "Two" and "Three"; each has a root "<name>Root" with the components named in
    /// `components` (by registered type name).
    void useScenes(std::vector<std::string> components = {}) {
        world->setProject({{"One", "Two", "Three"}, "One", {}});
        engine::SceneSource s;
        s.prepare = [](const std::string& name, std::string&) -> std::shared_ptr<void> {
            return std::make_shared<std::string>(name);
        };
        s.build = [components](engine::World& w, engine::Scene& into, const std::shared_ptr<void>& p,
                               std::string&) {
            const std::string& name = *std::static_pointer_cast<std::string>(p);
            engine::GameObject& o = w.createObjectDeferred(name + "Root", nullptr, &into);
            for (const std::string& c : components) w.addComponent(o, c);
            return true;
        };
        world->setSceneSource(std::move(s));
    }
};

}  // namespace fwtest
