/*
 * Measures the hero's distance once per frame, after the bear has first been seen, and uses that
 * value for patrol, walking and firing in turn. References to the hero, the measuring point and
 * the patrol are filled on the first frame only where the scene left them empty. A shot changes
 * later frames through two fields: speed drops to 0, and canShoot blocks the next shot until it is
 * true again.
 */
#include "game/enemies/BearFire.h"

#include "engine/core/World.h"
#include "game/enemies/EnemySupport.h"
#include "game/enemies/ShooterSupport.h"
#include "game/foundation/My_Play_Sound.h"
#include "game/player/HeroLookup.h"

namespace bramko {

void BearFire::onFirstFrame() {
    takeOwn(anim, gameObject());
    takeOwn(rb, gameObject());
    if (!player) takeHero(player, findHeroOnFoot(world()));
    if (!Enemy) Enemy = &transform();
    if (!fish) fish = behaviourOfType(gameObject(), enemy_types::Fish);
}

void BearFire::onFrame() {
    if (!isActive) return;
    Distance = player ? planeDistance(Enemy->position(), player->position()) : kNoHeroDistance;
    // At exactly 10 units the patrol is enabled but the bear does not walk, because this test is
    // >= and the next one is >.
    if (fish) fish->setEnabled(Distance >= kNear);
    const bool walks = Distance > kNear;
    if (walks && rb) runAlongFacing(*rb, transform(), speed);
    setFlag(anim.get(), "run", walks);
    // Range and walking are tested separately: with dis at 12, a hero at 11 units is shot at in a
    // frame that also walked.
    if (canShoot && player && Distance < dis) {
        launchProjectile(*this, bullet, FirePoint);
        fireTrigger(anim.get());
        // The walking branch still runs in later frames, but at speed 0; nothing here restores the
        // old value.
        speed = 0;
        My_Play_Sound::PlayClip(world(), fire, transform().position(), 0);
        canShoot = false;
        if (!isShooting) startSequence(firePause(canShoot, &isShooting, burstCounter, fireDelay, burstDelay));
    }
    if (player) mirrorTowardHero(transform(), player->position().x, Flip);
}

void BearFire::registerType(engine::Registry& r) {
    r.add<BearFire>("BearFire", "game")
        .field("fireDelay", &BearFire::fireDelay)
        .field("burstCounter", &BearFire::burstCounter)
        .field("burstDelay", &BearFire::burstDelay)
        .field("canShoot", &BearFire::canShoot)
        .field("isShooting", &BearFire::isShooting)
        .field("bullet", &BearFire::bullet)
        .field("anim", &BearFire::anim)
        .field("Flip", &BearFire::Flip)
        .field("fire", &BearFire::fire)
        .field("FirePoint", &BearFire::FirePoint)
        .field("player", &BearFire::player)
        .field("Enemy", &BearFire::Enemy)
        .field("Distance", &BearFire::Distance)
        .field("isActive", &BearFire::isActive)
        .field("rb", &BearFire::rb)
        .field("speed", &BearFire::speed)
        .field("fish", &BearFire::fish)
        .field("dis", &BearFire::dis);
}

}  // namespace bramko
