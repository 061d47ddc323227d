/*
 * Aims and fires a single-shot gun at long range. Once active, onFrame measures the hero's
 * distance from Enemy, which may be a different point from the gun, and calls shoot when the range
 * and canShoot allow it. shoot clears canShoot, turns the gun, launches, and leaves it to the
 * shared firePause to open the gun again.
 */
#include "game/bosses/bossShoot.h"

#include <cmath>
#include <numbers>

#include "engine/core/World.h"
#include "game/enemies/EnemySupport.h"
#include "game/enemies/ShooterSupport.h"
#include "game/foundation/My_Play_Sound.h"
#include "game/foundation/Names.h"

namespace bramko {

void bossShoot::onFirstFrame() {
    if (!player) player = world().findWithTag(tags::Player);
    takeOwn(anim, gameObject());
    // The fallback guarantees a point to measure from, since onFrame uses Enemy without a check.
    if (!Enemy) Enemy = &transform();
}

void bossShoot::onFrame() {
    if (!isActive || !player) return;
    const engine::Vec3 hero = player->transform().position();
    Distance = planeDistance(Enemy->position(), hero);
    // A hero at exactly 15 units is still too near. Distance is refreshed even while the gun is
    // pausing.
    if (canShoot && Distance > kMinRange) shoot(hero);
}

void bossShoot::shoot(engine::Vec3 hero) {
    canShoot = false;
    // The gun's +x axis points away from the hero: its -x side, the barrel, faces him.
    const engine::Vec3 v = hero - transform().position();
    // Both components are negated to get the direction away from the hero. With the hero straight
    // above, v = (0, 5) gives -90 degrees: +x points down and the barrel up.
    const float away = std::atan2(-v.y, -v.x) * 180 / std::numbers::pi_v<float>;
    // Turned before the launch, so a muzzle attached to the gun is already in its new place.
    transform().setEulerAngles({0, 0, away});
    launchProjectile(*this, bullet, FirePoint);
    My_Play_Sound::PlayClip(world(), fire, transform().position(), 0);
    // No burst flag, no extra shots and no delay between shots: a burst of one, followed by
    // fireDelay as the silence after it.
    startSequence(firePause(canShoot, nullptr, 0, 0, fireDelay));
}

void bossShoot::registerType(engine::Registry& r) {
    r.add<bossShoot>("bossShoot", "game")
        .field("speed", &bossShoot::speed)
        .field("bullet", &bossShoot::bullet)
        .field("gunPoint", &bossShoot::gunPoint)
        .field("fireRate", &bossShoot::fireRate)
        .field("curTimeout", &bossShoot::curTimeout)
        .field("fireDelay", &bossShoot::fireDelay)
        .field("fire", &bossShoot::fire)
        .field("Enemy", &bossShoot::Enemy)
        .field("Distance", &bossShoot::Distance)
        .field("canShoot", &bossShoot::canShoot)
        .field("player", &bossShoot::player)
        .field("isVisible", &bossShoot::isVisible)
        .field("FirePoint", &bossShoot::FirePoint)
        .field("anim", &bossShoot::anim)
        .field("isActive", &bossShoot::isActive);
}

}  // namespace bramko
