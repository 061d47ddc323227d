#pragma once
// The route through the second boss's arena, as a player takes it: in past the paper and the
// checkpoint, wait out of the boss's reach, dash in to shoot it point-blank whenever it can be hit,
// back off, until it falls. Its playthrough and the whole-road bot share it.

#include <gtest/gtest.h>

#include <cmath>

#include "tests/scenario/Boss2Arena.h"

namespace scenario {

inline constexpr float kBoss2WaitAt = 8.5f;       // units from the boss: it neither fires nor bombs there
inline constexpr float kBoss2ShootFrom = 1.4f;    // units from the boss: inside the gun's reach
inline constexpr float kBoss2FightSeconds = 120;  // game seconds the fight may take at most
inline constexpr float kBoss2JumpBombAt = 1.6f;   // units: a bomb this close ahead is jumped

struct Boss2Fight {
    Level& l;
    Player& p;
    bool left = false;

    GameObject* boss() { return l.w().find("Boss2"); }
    bramko::Boss2HP& health() { return *boss()->getComponent<bramko::Boss2HP>(); }
    float gap() { return boss()->transform().position().x - l.heroAt().x; }
    bool hittable() { return boss()->getComponent<physics::CapsuleCollider>()->enabled(); }

    void holdLeft(bool on) {
        if (on != left) p.press(on, "LeftArrow", "PadLeft", 3, 100);
        left = on;
    }
    bool alive() { return l.hero() && l.hp() > 0; }
    /// A bomb flying at the hero, closer than `within` units ahead of him.
    bool bombAhead(float within) {
        const Vec3 h = l.heroAt();
        for (bramko::bossBullet* b : l.w().findAll<bramko::bossBullet>()) {
            const Vec3 at = b->transform().position();
            if (!b->conner && at.x > h.x && at.x - h.x < within && std::abs(at.y - h.y) < 1) return true;
        }
        return false;
    }
    /// One frame, jumping first when a bomb is about to reach him: the bombs fly on at the pace they
    /// were thrown with until they meet something.
    void step() {
        if (p.standing() && bombAhead(kBoss2JumpBombAt))
            p.jump();
        else
            p.frames(1);
    }
    /// Runs toward the boss (or away from it) until the gap is reached, jumping the bombs thrown at him
    /// on the way in; false when the hero died.
    bool moveTo(float wantedGap) {
        const bool in = gap() > wantedGap;
        for (int f = 0; f < 600 && alive(); ++f) {
            if (in ? gap() <= wantedGap : gap() >= wantedGap) break;
            p.holdRight(in);
            holdLeft(!in);
            step();
        }
        p.holdRight(false);
        holdLeft(false);
        return alive();
    }
    /// One round: wait out the guard, dash in, shoot until it counts, back off.
    bool round() {
        if (!moveTo(kBoss2WaitAt)) return false;
        for (int f = 0; f < 600 && !hittable() && alive(); ++f) step();
        if (!moveTo(kBoss2ShootFrom)) return false;
        const int before = health().hp;
        for (int f = 0; f < 60 && health().hp == before && alive(); ++f) {
            if (f % Player::kFramesPerShot == 0)
                p.fire();
            else
                step();
        }
        return alive();
    }
};

/// Plays the arena from its start until the boss is dead (the exit is the caller's).
inline void playBoss2Arena(Level& l, Player& p) {
    Boss2Fight fight{l, p};
    p.frames(5);
    // In past the paper and the checkpoint, up to where the boss comes into view.
    ASSERT_TRUE(p.stopAt(fight.boss()->transform().position().x - 10));
    EXPECT_TRUE(l.paperTaken("Paper 1"));
    EXPECT_TRUE(l.w().store().hasKey("X")) << "the checkpoint before the fight was taken";
    const double start = l.w().time().time;
    while (!fight.health().isDead && l.w().time().time < start + kBoss2FightSeconds)
        ASSERT_TRUE(fight.round()) << "the hero fell with the boss at " << fight.health().hp << " hit points";
    ASSERT_TRUE(fight.health().isDead);
}

}  // namespace scenario
