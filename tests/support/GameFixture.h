#pragma once
// A headless world with every engine module and the game's types, as the program makes it, reading
// a fixture content folder; plus the small helpers game tests share.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "app/Modules.h"
#include "engine/core/World.h"
#include "engine/data/SceneReader.h"
#include "engine/input/Input.h"

namespace testing_support {

struct GameFixture {
    engine::Registry registry;
    std::unique_ptr<engine::World> world;

    /// extraTypes registers test-only types next to the game's.
    explicit GameFixture(const std::filesystem::path& content,
                         const std::function<void(engine::Registry&)>& extraTypes = {}) {
        bramko::registerAllTypes(registry);
        if (extraTypes) extraTypes(registry);
        world = std::make_unique<engine::World>(registry);
        engine::ProjectSettings project;
        engine::data::Diagnostics diag;
        EXPECT_TRUE(engine::data::readProjectSettings(content, project, diag)) << diag.format();
        world->setProject(project);
        engine::data::installContent(*world, content);
        bramko::installSubsystems(*world, true);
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
    /// Holds or lets go of a key from the next frame on.
    void setKey(const std::string& name, bool down) {
        std::string error;
        ASSERT_TRUE(input().feedScripted("key", {{"key", name}, {"down", down}}, "test", error)) << error;
    }
    engine::GameObject& obj(const std::string& path) {
        engine::GameObject* o = world->findPath(path);
        if (!o) throw std::runtime_error("no object " + path);
        return *o;
    }
    engine::Vec3 pos(const std::string& path) { return obj(path).transform().position(); }
    double now() const { return world->time().time; }
};

}  // namespace testing_support
