#pragma once
// A headless world with the engine modules the framework's services use (input, audio, platform, UI)
// and the framework's types; scenes made in code by name.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioModule.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/InputModule.h"
#include "engine/platform/PlatformModule.h"
#include "engine/ui/UiModule.h"
#include "game/framework/core/FrameworkModule.h"

namespace fwtest {

struct ServiceWorld {
    engine::Registry registry;
    std::unique_ptr<engine::World> world;
    std::optional<engine::World::Scope> current;
    /// Builds each scene's objects by its name; set before loading.
    std::function<void(engine::World&, engine::Scene&, const std::string&)> build;

    ServiceWorld() {
        engine::input::registerTypes(registry);
        engine::audio::registerTypes(registry);
        engine::platform::registerTypes(registry);
        engine::ui::registerTypes(registry);
        OrvexEngine::registerFrameworkTypes(registry);
        world = std::make_unique<engine::World>(registry);
        current.emplace(*world);
        world->setProject({{"One", "Two", "Three"}, "One", {}});
        engine::SceneSource s;
        s.prepare = [](const std::string& name, std::string&) -> std::shared_ptr<void> {
            return std::make_shared<std::string>(name);
        };
        s.build = [this](engine::World& w, engine::Scene& into, const std::shared_ptr<void>& p,
                         std::string&) {
            if (build) build(w, into, *std::static_pointer_cast<std::string>(p));
            return true;
        };
        world->setSceneSource(std::move(s));
        engine::input::install(*world, true);
        engine::audio::install(*world, true);
        engine::platform::install(*world, true);
        engine::ui::install(*world, true);
    }
    ~ServiceWorld() {
        world.reset();
        current.reset();
    }
    engine::World& w() { return *world; }
    engine::input::Input& input() { return *engine::input::Input::of(*world); }
    void load(const std::string& name) { world->loadSceneNow(name); }
    void frames(int n, float dt = 0.02f) {
        for (int i = 0; i < n; ++i) world->runFrame(dt);
    }
    /// Runs frames of dt until `seconds` of game time have passed.
    void seconds(double s, float dt = 0.02f) {
        const double end = world->time().time + s - 1e-6;
        while (world->time().time < end) world->runFrame(dt);
    }
    /// Feeds one timeline event (applied at the next frame's poll).
    void feed(const std::string& kind, const engine::Json& event) {
        std::string error;
        if (!input().feedScripted(kind, event, "test", error)) throw std::runtime_error(error);
    }
};

}  // namespace fwtest
