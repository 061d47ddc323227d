/*
 * Fires whenever canShoot is set and a hero is known, then leaves it to firePause to set the flag
 * again after fireDelay. The first frame fills in only those of player, Enemy and anim that the
 * scene left empty. Distance is updated each frame but has no say in the firing.
 */
#include "game/enemies/SpeedGun.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"
#include "game/enemies/EnemySupport.h"
#include "game/enemies/ShooterSupport.h"
#include "game/player/HeroLookup.h"

namespace bramko {

void SpeedGun::onFirstFrame() {
    takeOwn(rb, gameObject());
    if (!player) takeHero(player, findHeroOnFoot(world()));
    // Must come before the next line, which looks for the animator on Enemy.
    if (!Enemy) Enemy = &gameObject();
    if (!anim) anim = Enemy->getComponent<engine::anim::Animator>();
}

void SpeedGun::onFrame() {
    Distance = player ? spaceDistance(Enemy->transform().position(), player->position()) : kNoHeroDistance;
    if (!canShoot || !player) return;
    // Cleared before the pause starts, or the gun would fire again on the next frame.
    canShoot = false;
    // With no bullet this logs an error and returns null; the trigger, the sound and the pause
    // still follow.
    launchProjectile(*this, bullet, FirePoint);
    fireTrigger(anim.get());
    if (auto* audio = world().subsystem<engine::audio::AudioSystem>())
        audio->playAt(world(), fire, transform().position());
    // Zero pauses skip the burst loop, leaving one wait: a fireDelay of 2 gives a shot about every
    // 2 seconds.
    startSequence(firePause(canShoot, nullptr, 0, 0, fireDelay));
}

void SpeedGun::registerType(engine::Registry& r) {
    r.add<SpeedGun>("SpeedGun", "game")
        .field("rb", &SpeedGun::rb)
        .field("bullet", &SpeedGun::bullet)
        .field("fireDelay", &SpeedGun::fireDelay)
        .field("fire", &SpeedGun::fire)
        .field("canShoot", &SpeedGun::canShoot)
        .field("isVisible", &SpeedGun::isVisible)
        .field("speed", &SpeedGun::speed)
        .field("anim", &SpeedGun::anim)
        .field("FirePoint", &SpeedGun::FirePoint)
        .field("player", &SpeedGun::player)
        .field("Enemy", &SpeedGun::Enemy)
        .field("Distance", &SpeedGun::Distance);
}

}  // namespace bramko
