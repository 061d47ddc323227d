#pragma once
// The second boss's arena, run headless: the boss, its health and its machines by name, and a hero
// that a test may stand at an exact distance from the boss (his body out of physics, so nothing
// moves or hurts him there).

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <set>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Body.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "game/bosses/Boss2Fire.h"
#include "game/bosses/Boss2HP.h"
#include "game/bosses/Laser2.h"
#include "game/bosses/My_2ndBoss_Turrets.h"
#include "game/enemies/My_Lazer.h"
#include "game/enemies/My_bossBullet.h"
#include "game/enemies/bossBullet.h"
#include "tests/scenario/LevelRun.h"

namespace scenario {

inline constexpr const char* kBoss2Arena = "(6) Boss2Arena";
inline constexpr float kFrame = 1.0f / 60;

struct Arena : Level {
    // Where the tests keep the boss: a round x, so that distances to it come out exact.
    static constexpr float kBossX = 36;

    Arena() : Level(kBoss2Arena) { frames(2); }

    GameObject* boss() { return w().find("Boss2"); }
    bramko::Boss2Fire& fire() { return *boss()->getComponent<bramko::Boss2Fire>(); }
    bramko::Boss2HP& health() { return *boss()->getComponent<bramko::Boss2HP>(); }
    anim::Animator& bossAnim() { return *boss()->getComponent<anim::Animator>(); }
    physics::CapsuleCollider& capsule() { return *boss()->getComponent<physics::CapsuleCollider>(); }
    Vec3 bossAt() { return boss()->transform().position(); }
    GameObject* object(const char* path) { return w().findPath(path); }
    bool active(const char* path) { return object(path)->activeInHierarchy(); }
    bool barrierClosed(const char* path) {
        return object(path)->getComponent<physics::BoxCollider>()->enabled();
    }
    double now() { return w().time().time; }

    /// The hero taken out of physics and put at (x, y).
    void holdHero(Vec2 at) {
        hero()->getComponent<physics::Body>()->setSimulated(false);
        hero()->transform().setPosition({at.x, at.y, 0});
    }
    /// The boss at kBossX, and the hero level with it, d units to its left (side -1) or right.
    void standHero(float d, float side = -1) {
        Vec3 b = bossAt();
        boss()->transform().setPosition({kBossX, b.y, b.z});
        holdHero({kBossX + side * d, b.y});
    }
    /// The hero stood in the quiet band (no walking, fans or bombs) until the boss has seen him.
    void wakeBoss() {
        standHero(8.5f);
        for (int f = 0; f < 120 && !fire().isActive; ++f) frames(1);
        ASSERT_TRUE(fire().isActive) << "the boss never came into view";
    }
    /// Frames until cond holds or limit seconds pass; true when it held.
    template <class F>
    bool runUntil(F&& cond, float limit) {
        for (double end = now() + limit; now() < end; frames(1))
            if (cond()) return true;
        return cond();
    }
    /// Kills the boss as the hero's shots would: through the damage message, once per guard.
    void killBoss() {
        w().sendMessage(*boss(), "MakeDamage", engine::Arg(health().hp));
        frames(1);
    }
};

/// A projectile as it was when first seen (the end of the frame that made it).
struct ShotSeen {
    Vec2 launch;  // its conner_poss
    Vec3 at;
    double time;
};

/// Counts the projectiles of one kind made since it started watching.
template <class Shot>
struct ShotWatch {
    Level& l;
    std::function<bool(const Shot&)> which = [](const Shot&) { return true; };
    std::set<std::uint64_t> seen;
    std::vector<ShotSeen> shots;  // in the order first seen

    void look() {
        for (Shot* s : l.w().findAll<Shot>(true))
            if (which(*s) && seen.insert(s->instanceId()).second)
                shots.push_back({s->conner_poss, s->transform().position(), l.w().time().time});
    }
    /// Runs n frames, looking after each.
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            l.frames(1);
            look();
        }
    }
    int count() const { return int(shots.size()); }
};

inline std::function<bool(const bramko::bossBullet&)> fanShots() {
    return [](const bramko::bossBullet& b) { return b.conner; };
}
inline std::function<bool(const bramko::bossBullet&)> bombs() {
    return [](const bramko::bossBullet& b) { return !b.conner; };
}

}  // namespace scenario
