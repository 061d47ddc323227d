/*
 * Turns each MakeDamage call into lost hit points, a sound, animation triggers and a timed loss of
 * the capsule collider, and at zero hit points into a corpse. The timed parts run as sequences,
 * guard and invulnerable, so the calls that start them return at once. Death also reaches into
 * Boss2Fire, which is switched off so that the body stops acting.
 */
#include "game/bosses/Boss2HP.h"

#include "engine/core/World.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/enemies/EnemyHealth.h"
#include "game/foundation/My_Play_Sound.h"
#include "game/foundation/Names.h"

namespace bramko {

void Boss2HP::onFirstFrame() {
    takeOwn(anim, gameObject());
    takeOwn(B2F, gameObject());
    takeOwn(bc, gameObject());
    if (strelochka) strelochka->setActive(false);
}

// Does nothing when the object has no capsule collider.
void Boss2HP::capsule(bool on) {
    if (auto* c = gameObject().getComponent<engine::physics::CapsuleCollider>()) c->setEnabled(on);
}

// No death guard: a hit through another collider while the capsule is away counts all the same.
void Boss2HP::MakeDamage(int damage) {
    capsule(false);
    hp -= damage;
    My_Play_Sound::PlayClip(world(), hit, transform().position(), 0);
    if (anim) anim->setTrigger("hit");
    isHit = true;
    if (anim) anim->setTrigger("bomb");
    startSequence(guard());
    // Exactly 0 counts as death: 3 hit points less 3 damage goes on to the lines below, while 1
    // left returns here.
    if (hp > 0) return;
    isDead = true;
    My_Play_Sound::PlayClip(world(), die, transform().position(), 0);
    if (anim) anim->setBool("die", true);
    // Boss2Fire stays enabled when layCorpse reports false.
    if (!layCorpse(*this, Boss.get(), kCorpseDrawOrder)) return;
    if (B2F) B2F->setEnabled(false);
}

engine::Task Boss2HP::guard() {
    co_await engine::wait::seconds(kGuardSeconds);
    if (anim) anim->setTrigger("idle_trigger");
    capsule(true);
}

void Boss2HP::GetInvulnerable() { startSequence(invulnerable()); }

// The layer pair is switched for the whole physics world, so it affects everything on those two
// layers and not just this boss. Without a physics world the wait still runs and isHit still
// clears.
engine::Task Boss2HP::invulnerable() {
    auto* physics = engine::physics::PhysicsWorld::of(world());
    if (physics) physics->ignoreLayerCollision(layers::BossShieldA, layers::BossShieldB, true);
    co_await engine::wait::seconds(hpDeley);
    if (physics) physics->ignoreLayerCollision(layers::BossShieldA, layers::BossShieldB, false);
    isHit = false;
}

void Boss2HP::registerType(engine::Registry& r) {
    r.add<Boss2HP>("Boss2HP", "game")
        .field("isDead", &Boss2HP::isDead)
        .field("isHit", &Boss2HP::isHit)
        .field("anim", &Boss2HP::anim)
        .field("hp", &Boss2HP::hp)
        .field("Boss", &Boss2HP::Boss)
        .field("B2F", &Boss2HP::B2F)
        .field("FirePoint", &Boss2HP::FirePoint)
        .field("bc", &Boss2HP::bc)
        .field("hit", &Boss2HP::hit)
        .field("die", &Boss2HP::die)
        .field("hpDeley", &Boss2HP::hpDeley)
        .field("strelochka", &Boss2HP::strelochka)
        .field("fireRate", &Boss2HP::fireRate)
        .field("nextFire", &Boss2HP::nextFire)
        .op("MakeDamage", &Boss2HP::MakeDamage)
        .op("GetInvulnerable", &Boss2HP::GetInvulnerable);
}

}  // namespace bramko
