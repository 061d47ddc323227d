#pragma once
// A small yard with ground, a camera and the hero, where the walkers are made from this folder's
// fixture prefabs with their fields set before their creation calls, as a level's data would.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "game/player/SkarnHP.h"
#include "tests/support/GameFixture.h"

namespace walkertest {

/// Stands for the machine gun of the shooters where the game has none registered yet: only the
/// fields the walkers read or switch.
class GunStandIn : public engine::Behaviour {
public:
    bool look_onPlayer = false;
};

inline void registerGunStandIn(engine::Registry& r) {
    if (!r.find("MashinGun"))
        r.add<GunStandIn>("MashinGun", "tests").field("look_onPlayer", &GunStandIn::look_onPlayer);
}

struct Yard : testing_support::GameFixture {
    explicit Yard(const std::string& scene = "Yard")
        : GameFixture(std::filesystem::path(BRAMKO_SOURCE_DIR) / "tests/game/walkers/fixtures/content",
                      registerGunStandIn) {
        load(scene);
        frames(1);
    }

    engine::GameObject& hero() { return obj("Hero"); }
    int heroHp() { return hero().getComponent<bramko::SkarnHP>()->hp; }
    /// Puts the hero at x on the ground at once.
    void heroTo(float x) { hero().transform().setPosition({x, 0.5f, 0}); }

    /// Makes the fixture prefab "Test<kind>" at x on the ground; set runs before its creation calls.
    template <class T>
    T& spawn(const std::string& kind, float x, const std::function<void(T&)>& set = {},
             const std::string& name = "") {
        std::string error;
        auto prefab = world->assets().load<engine::Prefab>("Test" + kind, error);
        if (!prefab) throw std::runtime_error(error);
        engine::GameObject& o = world->instantiateDeferred(*prefab->root, nullptr, &world->activeScene());
        if (!name.empty()) o.name = name;
        o.transform().setPosition({x, 0.5f, 0});
        T* c = o.getComponent<T>();
        if (!c) throw std::runtime_error("Test" + kind + " has no such component");
        if (set) set(*c);
        world->finishConstruction(o);
        return *c;
    }
    static bool flag(const engine::Component& c, const std::string& name) {
        return c.gameObject().getComponent<engine::anim::Animator>()->getBool(name);
    }
    static float scaleX(const engine::Component& c) { return c.transform().localScale().x; }
    static float x(const engine::Component& c) { return c.transform().position().x; }
    static bool triggerOn(const engine::Component& c) {
        return c.gameObject()
            .transform()
            .find("Bite")
            ->gameObject()
            .getComponent<engine::physics::BoxCollider>()
            ->enabled();
    }
};

}  // namespace walkertest
