#pragma once
// A world with every engine module and the game's types, reading the fixture content of this folder.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "tests/support/GameFixture.h"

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

struct GameWorld : testing_support::GameFixture {
    GameWorld()
        : GameFixture(fixtureContent(), [](engine::Registry& r) {
              r.add<Target>("Target", "tests")
                  .op("MakeDamage", &Target::MakeDamage)
                  .op("Health", &Target::Health);
          }) {}

    /// Presses a named button for exactly one frame.
    void tapButton(const std::string& name) {
        input().setVirtualButton(name, true);
        frames(1);
        input().setVirtualButton(name, false);
    }
    /// A box on the ground's level; with a body when it should move or be moved.
    engine::GameObject& box(const std::string& name, const std::string& tag, engine::Vec2 at,
                            engine::Vec2 size, bool trigger = false);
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
