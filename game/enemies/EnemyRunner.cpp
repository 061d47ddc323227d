/*
 * Drives a ground enemy that alternates between running and shooting, decided each frame from its
 * distance to the hero. The speed field carries the state between frames: a shot sets it to 0, and
 * only distance beyond kNear restores it.
 */
#include "game/enemies/EnemyRunner.h"

#include "engine/core/World.h"
#include "game/enemies/EnemySupport.h"
#include "game/enemies/ShooterSupport.h"
#include "game/player/HeroLookup.h"

namespace bramko {

void EnemyRunner::onFirstFrame() {
    takeOwn(rb, gameObject());
    takeOwn(anim, gameObject());
    if (!player) takeHero(player, findHeroOnFoot(world()));
    if (!Enemy) Enemy = &transform();
}

void EnemyRunner::onFrame() {
    // With no hero the distance is the largest float, so the runner counts as far and keeps
    // running the way it faces.
    Distance = player ? spaceDistance(Enemy->position(), player->position()) : kNoHeroDistance;
    if (speed > 0) {
        if (rb) runAlongFacing(*rb, transform(), speed);
        setFlag(anim.get(), "run", true);
    }
    if (canShoot && player && Distance < kNear && isVisible) {
        speed = 0;
        setFlag(anim.get(), "run", false);
        // Cleared before the shot so the next frame cannot fire again; the flag then goes to
        // firePause with fireDelay.
        canShoot = false;
        launchProjectile(*this, bullet, FirePoint);
        fireTrigger(anim.get());
        startSequence(firePause(canShoot, nullptr, 0, 0, fireDelay));
    }
    // At exactly 10 units neither branch applies and speed keeps its value.
    if (Distance > kNear) speed = kRunSpeed;
    // Mirroring comes after the movement, so a turn changes the running direction from the next
    // frame.
    if (player) mirrorTowardHero(transform(), player->position().x, Flip);
}

void EnemyRunner::registerType(engine::Registry& r) {
    r.add<EnemyRunner>("EnemyRunner", "game")
        .field("rb", &EnemyRunner::rb)
        .field("bullet", &EnemyRunner::bullet)
        .field("fireDelay", &EnemyRunner::fireDelay)
        .field("canShoot", &EnemyRunner::canShoot)
        .field("isVisible", &EnemyRunner::isVisible)
        .field("speed", &EnemyRunner::speed)
        .field("Flip", &EnemyRunner::Flip)
        .field("anim", &EnemyRunner::anim)
        .field("FirePoint", &EnemyRunner::FirePoint)
        .field("player", &EnemyRunner::player)
        .field("Enemy", &EnemyRunner::Enemy)
        .field("Distance", &EnemyRunner::Distance);
}

}  // namespace bramko
