#pragma once
// The zip boss's arena, "(9) === Scene3 (BOSS_fly)", played headless: where its boss, turret, missiles
// and the hero are, what the boss aims for, and the missiles that come and go.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/Body.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/SpriteRenderer.h"
#include "game/bosses/My_Enemy_Zip_Attack.h"
#include "game/bosses/My_Enemy_Zip_Hp.h"
#include "game/bosses/My_Enemy_Zip_Rocket.h"
#include "game/player/Skarn.h"
#include "tests/scenario/LevelRun.h"

namespace scenario {

inline constexpr const char* kZipArena = "(9) === Scene3 (BOSS_fly)";
inline constexpr const char* kHorizontalMissile = "Zip_Missle_Horrizontal (copy)";
inline constexpr const char* kVerticalMissile = "Zip_Missle_Vertical (copy)";
inline constexpr const char* kTurretShot = "Bullet_Boss (copy)";

struct ZipArena : Level {
    ZipArena() : Level(kZipArena) {}

    engine::GameObject* boss() { return w().findPath("Zip/Boss"); }
    bramko::My_Enemy_Zip_Hp* health() {
        return boss() ? boss()->getComponent<bramko::My_Enemy_Zip_Hp>() : nullptr;
    }
    bramko::My_Enemy_Zip_Attack* attack() {
        return boss() ? boss()->getComponent<bramko::My_Enemy_Zip_Attack>() : nullptr;
    }
    engine::GameObject* turret() { return w().findPath("Zip/Boss/Turret"); }
    engine::Vec3 bossAt() { return boss() ? boss()->transform().position() : engine::Vec3{}; }
    bramko::Skarn* skarn() { return hero() ? hero()->getComponent<bramko::Skarn>() : nullptr; }
    double now() { return w().time().time; }
    /// A hit as the hero's bullet gives it: "MakeDamage" sent to the boss.
    void hit(int damage) { w().sendMessage(*boss(), "MakeDamage", damage); }
    /// Runs frames until the game clock reaches t seconds.
    void until(double t) {
        while (now() < t - 1e-6) frames(1);
    }
    /// Live copies named name, in creation order.
    std::vector<engine::GameObject*> copies(const std::string& name) {
        std::vector<engine::GameObject*> out;
        for (engine::GameObject* o : w().allObjects())
            if (o->name == name && !o->destroyPending() && o->activeInHierarchy()) out.push_back(o);
        return out;
    }
    /// Holds the hero at (x, y), still, for this frame.
    void holdHero(engine::Vec2 at) {
        hero()->transform().setPosition({at.x, at.y, 0});
        hero()->getComponent<engine::physics::Body>()->setVelocity({0, 0});
    }
    /// A missile that has been set off: its box is gone.
    static bool blasted(const engine::GameObject& missile) {
        return missile.getComponent<engine::physics::BoxCollider>() == nullptr;
    }
};

}  // namespace scenario
