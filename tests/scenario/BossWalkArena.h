#pragma once
// The walking boss's arena, "(8) BossWalkArena", played headless: where the boss and the hero are,
// and the moves a player makes against him.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/physics/Body.h"
#include "engine/physics/BoxCollider.h"
#include "game/bosses/BossMove.h"
#include "game/bosses/My_BossHP.h"
#include "game/bosses/bossAttack.h"
#include "game/enemies/EnemySupport.h"
#include "tests/scenario/LevelRun.h"

namespace scenario {

inline const char* const kArena = "(8) BossWalkArena";

struct Arena {
    Level l{kArena};
    World& w() { return l.w(); }

    /// Past the hero's first frame, which puts him at the level's start.
    Arena() { l.frames(2); }

    GameObject* boss() { return w().findPath("Boss"); }
    bramko::bossAttack& attack() { return *boss()->getComponent<bramko::bossAttack>(); }
    bramko::BossMove& legs() { return *boss()->getComponent<bramko::BossMove>(); }
    bramko::My_BossHP& health() { return *boss()->getComponent<bramko::My_BossHP>(); }
    physics::Body& bossBody() { return *boss()->getComponent<physics::Body>(); }
    Vec3 bossAt() { return boss()->transform().position(); }
    float distance() { return bramko::planeDistance(bossAt(), l.heroAt()); }
    /// Whether the laser barrier at path blocks the way (its box collider is on).
    bool closed(const char* path) {
        return w().findPath(path)->getComponent<physics::BoxCollider>()->enabled();
    }
    bool lasersClosed() { return closed("Laser Left") && closed("Laser Right"); }
    bool lasersOpen() { return !closed("Laser Left") && !closed("Laser Right"); }
    GameObject* sword() {
        return boss()->transform().child(0) ? &boss()->transform().child(0)->gameObject() : nullptr;
    }

    /// Puts the hero at x on the floor and lets him settle there.
    void heroTo(float x) {
        l.hero()->transform().setPosition({x, 4.5f, 0});
        l.hero()->getComponent<physics::Body>()->setVelocity({0, 0});
        l.frames(3);
    }
    /// Puts the boss on the floor at x, standing still.
    void bossTo(float x) {
        boss()->transform().setPosition({x, 6.05f, 0});
        bossBody().setVelocity({0, 0});
    }
    /// Wakes the boss as his coming into view does, without the view (nor the gates).
    void wake() {
        attack().isActive = true;
        legs().isActive = true;
    }
    /// Runs frames until done() holds or maxFrames pass; whether it held.
    template <class F>
    bool until(F&& done, int maxFrames) {
        for (int f = 0; f < maxFrames; ++f) {
            if (done()) return true;
            l.frames(1);
        }
        return done();
    }
};

}  // namespace scenario
