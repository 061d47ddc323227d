/*
 * Runs a turret that shoots while active and switches itself off when it leaves the view or when
 * the boss health on its object reports death. Visibility callbacks control the enabled flag, and
 * private flags remember why it was cleared. onFrame decides whether a shot is due, and shoot
 * launches it and starts the next pause.
 */
#include "game/enemies/EnemyShooting2.h"

#include "engine/core/World.h"
#include "game/enemies/EnemySupport.h"
#include "game/enemies/ShooterSupport.h"
#include "game/enemies/bossBullet.h"
#include "game/foundation/My_Play_Sound.h"
#include "game/player/HeroLookup.h"

namespace bramko {

void EnemyShooting2::onFirstFrame() {
    takeHero(player, findHeroOnFoot(world()));
    ES2 = this;
    if (!vorgan) vorgan = behaviourOfType(gameObject(), kBossHealthType);
    takeOwn(rb, gameObject());
    if (!Enemy) Enemy = &gameObject();
    // Enemy must be settled first, since the animator is taken from it and not from this object.
    if (!anim) anim = Enemy->getComponent<engine::anim::Animator>();
}

void EnemyShooting2::onEnable() {
    // Runs at every switch-on, so a corner turret that left the view between shots gets a new
    // pause on its return.
    if (conner_turret) startSequence(firePause(canShoot, nullptr, 0, 0, fireDelay));
}

// Coming back into view switches the turret on again only when leaving the view switched it off: a
// turret its health or its boss switched off stays off.
void EnemyShooting2::onBecameVisible() {
    // The !seen_ case lets a turret that starts disabled come on at first sight. One switched off
    // in view by its boss's death has all three tests false and stays off.
    if (enabled() || offScreen_ || !seen_) setEnabled(true);
    seen_ = true;
    offScreen_ = false;
    isActive = true;
}

void EnemyShooting2::onBecameInvisible() {
    // A turret that is already off must not set offScreen_, or its next appearance would switch it
    // on again.
    if (!enabled()) return;
    offScreen_ = true;
    setEnabled(false);
}

void EnemyShooting2::onFrame() {
    if (!isActive) return;
    if (conner_turret) {
        Distance = player ? spaceDistance(player->position(), transform().position()) : kNoHeroDistance;
        // With dist at 15, a hero at 14 units holds fire and one at 15 does not. The return also
        // skips the isDead test below.
        if (Distance < dist) return;
    }
    if (canShoot && player) shoot();
    // A partner without a bool isDead reads as false and leaves the turret on.
    if (vorgan && registeredBool(*vorgan, "isDead", false)) setEnabled(false);
}

void EnemyShooting2::shoot() {
    canShoot = false;
    engine::GameObject* shot = launchProjectile(*this, bullet, FirePoint);
    // Only a shot that carries bossBullet takes the impulse; others fly as launched.
    if (shot && conner_turret)
        if (auto* b = shot->getComponent<bossBullet>()) b->conner_poss = conner_poss;
    My_Play_Sound::PlayClip(world(), fire, transform().position(), 0);
    startSequence(firePause(canShoot, nullptr, 0, 0, fireDelay));
}

void EnemyShooting2::registerType(engine::Registry& r) {
    r.add<EnemyShooting2>("EnemyShooting2", "game")
        .field("rb", &EnemyShooting2::rb)
        .field("bullet", &EnemyShooting2::bullet)
        .field("fireDelay", &EnemyShooting2::fireDelay)
        .field("canShoot", &EnemyShooting2::canShoot)
        .field("speed", &EnemyShooting2::speed)
        .field("Flip", &EnemyShooting2::Flip)
        .field("fire", &EnemyShooting2::fire)
        .field("anim", &EnemyShooting2::anim)
        .field("FirePoint", &EnemyShooting2::FirePoint)
        .field("player", &EnemyShooting2::player)
        .field("Enemy", &EnemyShooting2::Enemy)
        .field("Distance", &EnemyShooting2::Distance)
        .field("isActive", &EnemyShooting2::isActive)
        .field("vorgan", &EnemyShooting2::vorgan)
        .field("ES2", &EnemyShooting2::ES2)
        .field("conner_turret", &EnemyShooting2::conner_turret)
        .field("dist", &EnemyShooting2::dist)
        .field("conner_poss", &EnemyShooting2::conner_poss)
        .field("visible", &EnemyShooting2::visible);
}

}  // namespace bramko
