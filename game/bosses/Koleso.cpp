/*
 * Runs the wheel's cycle of hits and rest. MakeDamage takes the points, turns the wheel and resets
 * the hint timer; when the points reach 0 it shuts the collider and starts Pause, which waits and
 * then restores collider and points. onFrame measures the time since the last hit and shows or
 * hides the hint from it.
 */
#include "game/bosses/Koleso.h"

#include "engine/core/World.h"
#include "game/enemies/EnemySupport.h"
#include "game/foundation/My_Play_Sound.h"

namespace bramko {

void Koleso::onFirstFrame() {
    takeOwn(cc, gameObject());
    takeOwn(anim, gameObject());
    if (!es) es = behaviourOfType(gameObject(), enemy_types::MashinGun);
    if (koleso) koleso->setActive(false);
}

void Koleso::onFrame() {
    no_damage += world().time().frameTime;
    if (!koleso) return;
    koleso->setActive(no_damage > kHintAfter);
    koleso->transform().setRotation(koleso->transform().rotation() * engine::Quat::euler({0, 0, kHintTurn}));
}

void Koleso::MakeDamage(int damage) {
    hp -= damage;
    round = true;
    My_Play_Sound::PlayClip(world(), hit, transform().position(), 0);
    if (rotation_object) {
        engine::Transform& t = rotation_object->transform();
        t.setRotation(t.rotation() * engine::Quat::euler({X, Y, Z}));
    }
    // From the fresh 9 points, nine hits of 1 lead here. The collider goes off before the rest
    // starts, and Pause is what switches it on again.
    if (hp == 0) {
        isAttack = true;
        canShoot = false;
        if (cc) cc->setEnabled(false);
        startSequence(Pause());
    }
    no_damage = 0;
}

engine::Task Koleso::Pause() {
    for (int i = 0; i < burstCounter; ++i) {
        co_await engine::wait::seconds(fireDelay);
        canShoot = true;
        isAttack = false;
    }
    // The rest lasts about burstCounter * fireDelay + burstDelay: 3 pauses of 0.5 s and a
    // burstDelay of 2 s make 3.5 s.
    co_await engine::wait::seconds(burstDelay);
    canShoot = true;
    isAttack = false;
    // Collider and hit points come back with no wait between them, so the wheel is not open to
    // hits while still at 0.
    if (cc) cc->setEnabled(true);
    hp = kFreshHp;
}

void Koleso::DieAudio() { My_Play_Sound::PlayClip(world(), die, transform().position(), 0); }

void Koleso::registerType(engine::Registry& r) {
    r.add<Koleso>("Koleso", "game")
        .field("rotation_object", &Koleso::rotation_object)
        .field("round", &Koleso::round)
        .field("anim", &Koleso::anim)
        .field("X", &Koleso::X)
        .field("Y", &Koleso::Y)
        .field("Z", &Koleso::Z)
        .field("hp", &Koleso::hp)
        .field("enemy", &Koleso::enemy)
        .field("es", &Koleso::es)
        .field("FirePoint", &Koleso::FirePoint)
        .field("die", &Koleso::die)
        .field("hit", &Koleso::hit)
        .field("isAttack", &Koleso::isAttack)
        .field("cc", &Koleso::cc)
        .field("burstCounter", &Koleso::burstCounter)
        .field("burstDelay", &Koleso::burstDelay)
        .field("canShoot", &Koleso::canShoot)
        .field("fireDelay", &Koleso::fireDelay)
        .field("no_damage", &Koleso::no_damage)
        .field("koleso", &Koleso::koleso)
        .op("MakeDamage", &Koleso::MakeDamage)
        .op("DieAudio", &Koleso::DieAudio);
}

}  // namespace bramko
