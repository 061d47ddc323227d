#pragma once
// A world with every engine module, the game's types and this folder's fixture content.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/anim/AnimModule.h"
#include "engine/audio/AudioModule.h"
#include "engine/core/World.h"
#include "engine/data/SceneReader.h"
#include "engine/input/Input.h"
#include "engine/input/InputModule.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/platform/PlatformModule.h"
#include "engine/render/RenderModule.h"
#include "engine/ui/UiModule.h"
#include "game/GameModule.h"
#include "game/world/WorldModule.h"

namespace worldtest {

/// Counts the damage it is sent.
class Receiver : public engine::Behaviour {
public:
    int damage = 0, messages = 0;
    void MakeDamage(int d) {
        damage += d;
        ++messages;
    }
};

struct Level {
    engine::Registry registry;
    std::unique_ptr<engine::World> world;

    Level() {
        engine::physics::registerTypes(registry);
        engine::render::registerTypes(registry);
        engine::anim::registerTypes(registry);
        engine::audio::registerTypes(registry);
        engine::input::registerTypes(registry);
        engine::platform::registerTypes(registry);
        engine::ui::registerTypes(registry);
        bramko::registerGameTypes(registry);
        // The game's list may already carry these once it is wired in.
        if (!registry.find("PauseMenu")) bramko::registerWorldTypes(registry);
        registry.add<Receiver>("Receiver", "tests").op("MakeDamage", &Receiver::MakeDamage);
        world = std::make_unique<engine::World>(registry);
        auto content = std::filesystem::path(BRAMKO_SOURCE_DIR) / "tests/game/world/fixtures/content";
        engine::ProjectSettings project;
        engine::data::Diagnostics diag;
        EXPECT_TRUE(engine::data::readProjectSettings(content, project, diag));
        world->setProject(project);
        engine::data::installContent(*world, content);
        engine::physics::install(*world, true);
        engine::input::install(*world, true);
        engine::render::install(*world, true);
        engine::anim::install(*world, true);
        engine::audio::install(*world, true);
        engine::platform::install(*world, true);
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
        frames(1);
    }
    /// Presses a key for exactly one frame.
    void tapKey(const std::string& name) {
        std::string error;
        ASSERT_TRUE(input().feedScripted("key", {{"key", name}, {"down", true}}, "test", error)) << error;
        frames(1);
        ASSERT_TRUE(input().feedScripted("key", {{"key", name}, {"down", false}}, "test", error)) << error;
        frames(1);
    }
    engine::GameObject& obj(const std::string& path) {
        engine::GameObject* o = world->findPath(path);
        if (!o) throw std::runtime_error("no object " + path);
        return *o;
    }
    engine::Vec3 pos(const std::string& path) { return obj(path).transform().position(); }
    double now() const { return world->time().time; }
};

}  // namespace worldtest
