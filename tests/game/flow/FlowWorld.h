#pragma once
// A world with every engine module, the game's types and this folder's small fixture content: flat
// ground, a box for the hero, and the hazards and flow components built object by object.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/World.h"
#include "engine/physics/Body.h"
#include "engine/physics/BoxCollider.h"
#include "tests/support/GameFixture.h"

namespace flowtest {

struct Flow : testing_support::GameFixture {
    Flow() : GameFixture(std::filesystem::path(BRAMKO_SOURCE_DIR) / "tests/game/flow/fixtures/content") {}
    template <class T>
    T& add(engine::GameObject& o, const char* type) {
        return *static_cast<T*>(world->addComponent(o, type));
    }
    /// A box at a place; with a body when it moves; a trigger when asked.
    engine::GameObject& box(const std::string& name, const std::string& tag, engine::Vec2 at,
                            engine::Vec2 size, bool trigger = false, const char* body = nullptr) {
        engine::GameObject& o = world->createObject(name);
        o.tag = tag;
        o.transform().setPosition({at.x, at.y, 0});
        if (body) {
            auto& b = add<engine::physics::Body>(o, "Body");
            b.setType(std::string(body) == "Kinematic" ? engine::physics::BodyType::Kinematic
                                                       : engine::physics::BodyType::Dynamic);
        }
        auto& c = add<engine::physics::BoxCollider>(o, "BoxCollider");
        c.setSize(size);
        c.setTrigger(trigger);
        return o;
    }
    /// The "hero": a dynamic box tagged "Player".
    engine::GameObject& hero(engine::Vec2 at) {
        return box("Hero", "Player", at, {0.6f, 1}, false, "Dynamic");
    }
};

}  // namespace flowtest
